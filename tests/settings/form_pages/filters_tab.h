// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_FILTERS_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_FILTERS_TAB_H

#include "form_row.h"

// clang-format off
inline FormRows const filters_tab_rows {
  {"continent_groupBox", "QGroupBox", "title", "Hide messages from continents"},
  {"continent_groupBox", "QGroupBox", "toolTip", "<html><head/><body><p>This filter hides a message only while 'Bypass all text filters' in the 'Misc' menu (the 'Bypass' button, Alt+F) is off, and in the 'Rx Frequency' window only while 'Bypass text filters on RX frequency' is off too. Both are on to begin with.</p></body></html>"},
  {"countries_groupBox", "QGroupBox", "title", "Hide messages from countries"},
  {"countries_groupBox", "QGroupBox", "toolTip", "<html><head/><body><p>This filter hides a message only while 'Bypass all text filters' in the 'Misc' menu (the 'Bypass' button, Alt+F) is off, and in the 'Rx Frequency' window only while 'Bypass text filters on RX frequency' is off too. Both are on to begin with.</p></body></html>"},
  {"groupBox_10", "QGroupBox", "title", "Hide messages from callsigns"},
  {"groupBox_10", "QGroupBox", "toolTip", "<html><head/><body><p>This filter hides a message only while 'Bypass all text filters' in the 'Misc' menu (the 'Bypass' button, Alt+F) is off, and in the 'Rx Frequency' window only while 'Bypass text filters on RX frequency' is off too. Both are on to begin with.</p></body></html>"},
  {"Africa_check_box", "QCheckBox", "text", "Africa"},
  {"Africa_check_box", "QCheckBox", "checked", "false"},
  {"Antarctica_check_box", "QCheckBox", "text", "Antarctica"},
  {"Antarctica_check_box", "QCheckBox", "checked", "false"},
  {"Asia_check_box", "QCheckBox", "text", "Asia"},
  {"Asia_check_box", "QCheckBox", "checked", "false"},
  {"Europe_check_box", "QCheckBox", "text", "Europe"},
  {"Europe_check_box", "QCheckBox", "checked", "false"},
  {"Oceania_check_box", "QCheckBox", "text", "Oceania"},
  {"Oceania_check_box", "QCheckBox", "checked", "false"},
  {"NAmerica_check_box", "QCheckBox", "text", "North America"},
  {"NAmerica_check_box", "QCheckBox", "checked", "false"},
  {"SAmerica_check_box", "QCheckBox", "text", "South America"},
  {"SAmerica_check_box", "QCheckBox", "checked", "false"},
  {"enableCountryFilter_check_box", "QCheckBox", "text", "Hide"},
  {"enableCountryFilter_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Enable option</p></body></html>"},
  {"enableCountryFilter_check_box", "QCheckBox", "checked", "false"},
  {"countries_line_edit", "QLineEdit", "toolTip",
     "<html><head/><body><p>Comma separated list of country prefixes based on cty.dat file.<br>\n"
     "Gaps are not allowed. Accepatble values are: 1A,1S,3A,3B6,3B8,3B9,3C,3C0,3D2,3D2/C,<br>\n"
     "3D2/R,3DA,3V,3W,3X,3Y/B,3Y/P,4J,4L,4O,4S,4U1I,4U1U,*4U1V,4W,4X,5A,5B,5H,5N,5R,5T,<br>\n"
     "5U,5V,5W,5X,5Z,6W,6Y,7O,7P,7Q,7X,8P,8Q,8R,9A,9G,9H,9J,9K,9L,9M2,9M6,9N,9Q,9U,9V,9X,<br>\n"
     "9Y,A2,A3,A4,A5,A6,A7,A9,AP,BS7,BV,BV9P,BY,C2,C3,C5,C6,C9,CE,CE0X,CE0Y,CE0Z,CE9,CM,<br>\n"
     "CN,CP,CT,CT3,CU,CX,CY0,CY9,D2,D4,D6,DL,DU,E3,E4,E5/N,E5/S,E6,E7,EA,EA6,EA8,EA9,EI,<br>\n"
     "EK,EL,EP,ER,ES,ET,EU,EX,EY,EZ,F,FG,FH,FJ,FK,FK/C,FM,FO,FO/A,FO/C,FO/M,FP,FR,FS,<br>\n"
     "FT/G,FT/J,FT/T,FT/W,FT/X,FT/Z,FW,FY,G,GD,GI,GJ,*GM/S,GM,GU,GW,H4,H40,HA,HB,HB0,HC,<br>\n"
     "HC8,HH,HI,HK,HK0/A,HK0/M,HL,HP,HR,HS,HV,HZ,I,*IG9,IS,*IT9,J2,J3,J5,J6,J7,J8,JA,<br>\n"
     "JD/M,JD/O,JT,JW,*JW/B,JX,JY,K,KG4,KH0,KH1,KH2,KH3,KH4,KH5,KH6,KH7K,KH8,KH8/S,KH9,KL,<br>\n"
     "KP1,KP2,KP4,KP5,LA,LU,LX,LY,LZ,OA,OD,OE,OH,OH0,OJ0,OK,OM,ON,OX,OY,OZ,P2,P4,P5,PA,<br>\n"
     "PJ2,PJ4,PJ5,PJ7,PY,PY0F,PY0S,PY0T,PZ,R1FJ,S0,S2,S5,S7,S9,SM,SP,ST,SU,SV,SV/A,SV5,<br>\n"
     "SV9,T2,T30,T31,T32,T33,T5,T7,T8,TA,*TA1,TF,TG,TI,TI9,TJ,TK,TL,TN,TR,TT,TU,TY,TZ,UA,<br>\n"
     "UA2,UA9,UK,UN,UR,V2,V3,V4,V5,V6,V7,V8,VE,VK,VK0H,VK0M,VK9C,VK9L,VK9M,VK9N,VK9W,VK9X,<br>\n"
     "VP2E,VP2M,VP2V,VP5,VP6,VP6/D,VP8,VP8/G,VP8/H,VP8/O,VP8/S,VP9,VQ9,VR,VU,VU4,VU7,XE,<br>\n"
     "XF4,XT,XU,XW,XX9,XZ,YA,YB,YI,YJ,YK,YL,YN,YO,YS,YU,YV,YV0,Z2,Z3,Z6,Z8,ZA,ZB,ZC4,ZD7,<br>\n"
     "ZD8,ZD9,ZF,ZK3,ZL,ZL7,ZL8,ZL9,ZP,ZS,ZS8</p></body></html>"},
  {"countries_line_edit", "QLineEdit", "maxLength", "32767"},
  {"countries_clear_push_button", "QPushButton", "text", "Clear"},
  {"countries_clear_push_button", "QPushButton", "toolTip", "<html><head/><body><p>Clear country list</p></body></html>"},
  {"enableCallsignFilter_check_box", "QCheckBox", "text", "Hide"},
  {"enableCallsignFilter_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Enable option</p></body></html>"},
  {"enableCallsignFilter_check_box", "QCheckBox", "checked", "false"},
  {"callsigns_line_edit", "QLineEdit", "maxLength", "32766"},
  {"callsigns_line_edit", "QLineEdit", "toolTip", "<html><head/><body><p>Comma separated list of callsigns,\ngaps are not allowed, base callsign shall be\nused for compound callsigns, for instance:\nK1ABC,DL2XYZ,VK3QRM</p></body></html>"},
  {"callsigns_clear_push_button", "QPushButton", "text", "Clear"},
  {"callsigns_clear_push_button", "QPushButton", "toolTip", "<html><head/><body><p>Clear callsign list</p></body></html>"},
  {"groupBox_8", "QGroupBox", "title", "Show content related messages in RX frequency window "},
  {"groupBox_8", "QGroupBox", "toolTip", ""},
  {"enableContent_check_box", "QCheckBox", "text", "Enable"},
  {"enableContent_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Pass content related free messages to the RX frequency messages window.</p></body></html>"},
  {"enableContent_check_box", "QCheckBox", "checked", "false"},
  {"content_line_edit", "QLineEdit", "toolTip", "<html><head/><body><p>Comma separated list of content names.</p></body></html>"},
  {"content_line_edit", "QLineEdit", "text", ""},
  {"content_reset_push_button", "QPushButton", "text", "Reset"},
  {"content_reset_push_button", "QPushButton", "toolTip", "<html><head/><body><p>Reset content name list to default value.</p></body></html>"},
  {"ShowCQ_check_box", "QCheckBox", "text", "Show CQ messages only"},
  {"ShowCQ_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Filter will be applied out of the RX frequency.</p></body></html>"},
  {"ShowCQ_check_box", "QCheckBox", "checked", "false"},
  {"ShowCQRRR73_check_box", "QCheckBox", "text", "Show CQ/RRR/RR73/73 messages only"},
  {"ShowCQRRR73_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Filter will be applied out of the RX frequency.</p></body></html>"},
  {"ShowCQRRR73_check_box", "QCheckBox", "checked", "false"},
  {"ShowCQ73_check_box", "QCheckBox", "text", "Show CQ/RR73/73 messages only"},
  {"ShowCQ73_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Filter will be applied out of the RX frequency.</p></body></html>"},
  {"ShowCQ73_check_box", "QCheckBox", "checked", "false"},
  {"HideFree_check_box", "QCheckBox", "text", "Hide decoded free messages"},
  {"HideFree_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Hide decoded free messages located out of the RX frequency.</p></body></html>"},
  {"Hide2ndHash_check_box", "QCheckBox", "text", "Hide messages with not associated hash for 2nd callsign"},
  {"Hide2ndHash_check_box", "QCheckBox", "toolTip", ""},
  {"HideOwnContinent_check_box", "QCheckBox", "text", "Hide messages with own continent callsign"},
  {"HideOwnContinent_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Hide message exchange between operators of own continent. This option allows user to ease monitoring of communication across intercontinental distances.</p></body></html>"},
  {"phantomDecodes_group_box", "QGroupBox", "title", "Phantom decodes"},
  {"phantomDecodes_grid_layout", "QGridLayout", "", ""},
  {"phantomDecodeGridMark_check_box", "QCheckBox", "text", "Mark decodes whose grid is outside the callsign's country"},
  {"phantomDecodeGridMark_check_box", "QCheckBox", "toolTip", "A decode whose grid square lies outside the DXCC entity of the station that sent it (CE3ABC sending a grid square in Germany, or CE3ABC/DL and DL/CE3ABC sending one in Chile) is kept, but the grid is underlined in red and the country is shown between question marks, as ?Chile? or ?Germany?. Its ALL.TXT line ends with lc:grid and the entity's prefix, and it is sent to UDP clients as a low-confidence decode."},
  {"phantomDecodeGridNoAnswer_check_box", "QCheckBox", "text", "Do not answer automatically"},
  {"phantomDecodeGridNoAnswer_check_box", "QCheckBox", "toolTip", "The automatic sequencer does not pick such a decode on its own; a double click still answers it. A station heard with the same doubtful grid in two different periods is most likely operating away from home, and is answered again - phantom decodes do not repeat."},
  {"phantomDecodeRoverMark_check_box", "QCheckBox", "text", "Mark /R (rover) calls on HF"},
  {"phantomDecodeRoverMark_check_box", "QCheckBox", "toolTip", "Below 30 MHz a call signing /R (rover) is almost always a phantom decode: /R is a single bit of the message. The decode is kept, with the /R call underlined in red. Its ALL.TXT line ends with lc:rover, and it is sent to UDP clients as a low-confidence decode."},
  {"phantomDecodeRoverNoAnswer_check_box", "QCheckBox", "text", "Do not answer automatically"},
  {"phantomDecodeRoverNoAnswer_check_box", "QCheckBox", "toolTip", "The automatic sequencer does not pick such a decode on its own; a double click still answers it."},
  {"phantomDecodePortableMark_check_box", "QCheckBox", "text", "Mark weak decodes where both calls sign /P"},
  {"phantomDecodePortableMark_check_box", "QCheckBox", "toolTip", "Below 30 MHz, a decode in which both calls sign /P (portable) is almost always a phantom decode when it is weak (-20 dB or below): /P is a single bit per call of the message type portable calls use, while genuine park-to-park contacts are stronger. The decode is kept, with the /P calls underlined in red, and is never answered automatically - a double click still answers it. Its ALL.TXT line ends with lc:portable, and it is sent to UDP clients as a low-confidence decode."},
  {"phantomDecodeWhereMark_check_box", "QCheckBox", "text", "Mark calls with no known country (where?)"},
  {"phantomDecodeWhereMark_check_box", "QCheckBox", "toolTip", "A call whose prefix belongs to no country in cty.dat - shown as where? in the country column - is most likely a phantom decode, on any band. The decode is kept, with the call and where? underlined in red, and is never answered automatically - a double click still answers it. Its ALL.TXT line ends with lc:where, and it is sent to UDP clients as a low-confidence decode. A maritime or aeronautical mobile call (/MM, /AM) shows where? too, and is judged by the call before the suffix: DL1ABC/MM is a German call and is never marked."},
  {"phantomDecodeGridMark_check_box", "QCheckBox", "checked", "false"},
  {"phantomDecodeGridNoAnswer_check_box", "QCheckBox", "checked", "false"},
  {"phantomDecodeRoverMark_check_box", "QCheckBox", "checked", "false"},
  {"phantomDecodeRoverNoAnswer_check_box", "QCheckBox", "checked", "false"},
  {"phantomDecodePortableMark_check_box", "QCheckBox", "checked", "false"},
  {"phantomDecodeWhereMark_check_box", "QCheckBox", "checked", "false"},
};
// clang-format on

#endif
