# SPDX-License-Identifier: GPL-3.0-or-later
"""The Filters page: messages hidden by continent, country prefix and callsign,
the content words passed to the Rx frequency window, the show-only and hide
switches, and the marks of likely phantom decodes."""

TREE = '''
filters_tab QWidget
  verticalLayout_430 QVBoxLayout
    continent_groupBox QGroupBox
      gridLayout_431 QGridLayout
        Africa_check_box QCheckBox @0,0
        Antarctica_check_box QCheckBox @0,1
        Asia_check_box QCheckBox @0,2
        Europe_check_box QCheckBox @0,3
        Oceania_check_box QCheckBox @1,0
        NAmerica_check_box QCheckBox @1,1
        SAmerica_check_box QCheckBox @1,2
    countries_groupBox QGroupBox
      horizontalLayout_432 QHBoxLayout
        enableCountryFilter_check_box QCheckBox
        countries_line_edit QLineEdit
        countries_clear_push_button QPushButton
    groupBox_10 QGroupBox
      horizontalLayout_433 QHBoxLayout
        enableCallsignFilter_check_box QCheckBox
        callsigns_line_edit QLineEdit p.maxLength=32766
        callsigns_clear_push_button QPushButton
    groupBox_8 QGroupBox
      horizontalLayout_434 QHBoxLayout
        enableContent_check_box QCheckBox
        content_line_edit QLineEdit
        content_reset_push_button QPushButton
    ShowCQ_check_box QCheckBox
    ShowCQRRR73_check_box QCheckBox
    ShowCQ73_check_box QCheckBox
    HideFree_check_box QCheckBox
    Hide2ndHash_check_box QCheckBox
    HideOwnContinent_check_box QCheckBox
    phantomDecodes_group_box QGroupBox
      phantomDecodes_grid_layout QGridLayout
        phantomDecodeGridMark_check_box QCheckBox @0,0
        phantomDecodeGridNoAnswer_check_box QCheckBox @0,1
        phantomDecodeRoverMark_check_box QCheckBox @1,0
        phantomDecodeRoverNoAnswer_check_box QCheckBox @1,1
        phantomDecodePortableMark_check_box QCheckBox @2,0
        phantomDecodeWhereMark_check_box QCheckBox @3,0
        spacer 40x20 Horizontal Expanding @0,2,4,1 name=horizontalSpacer_443
    spacer 20x40 Vertical Expanding name=verticalSpacer_444
'''

# The three hiding groups act only while the main window's bypass switches are
# off; the tip says so on each of them.
_BYPASS_TIP = ('rich', "This filter hides a message only while 'Bypass all text filters' in the "
                       "'Misc' menu (the 'Bypass' button, Alt+F) is off, and in the 'Rx "
                       "Frequency' window only while 'Bypass text filters on RX frequency' is "
                       "off too. Both are on to begin with.")

# Lines of the country list's tip; each but the last ends in a line break.
_COUNTRY_LINES = [
    'Comma separated list of country prefixes based on cty.dat file.',
    'Gaps are not allowed. Accepatble values are: 1A,1S,3A,3B6,3B8,3B9,3C,3C0,3D2,3D2/C,',
    '3D2/R,3DA,3V,3W,3X,3Y/B,3Y/P,4J,4L,4O,4S,4U1I,4U1U,*4U1V,4W,4X,5A,5B,5H,5N,5R,5T,',
    '5U,5V,5W,5X,5Z,6W,6Y,7O,7P,7Q,7X,8P,8Q,8R,9A,9G,9H,9J,9K,9L,9M2,9M6,9N,9Q,9U,9V,9X,',
    '9Y,A2,A3,A4,A5,A6,A7,A9,AP,BS7,BV,BV9P,BY,C2,C3,C5,C6,C9,CE,CE0X,CE0Y,CE0Z,CE9,CM,',
    'CN,CP,CT,CT3,CU,CX,CY0,CY9,D2,D4,D6,DL,DU,E3,E4,E5/N,E5/S,E6,E7,EA,EA6,EA8,EA9,EI,',
    'EK,EL,EP,ER,ES,ET,EU,EX,EY,EZ,F,FG,FH,FJ,FK,FK/C,FM,FO,FO/A,FO/C,FO/M,FP,FR,FS,',
    'FT/G,FT/J,FT/T,FT/W,FT/X,FT/Z,FW,FY,G,GD,GI,GJ,*GM/S,GM,GU,GW,H4,H40,HA,HB,HB0,HC,',
    'HC8,HH,HI,HK,HK0/A,HK0/M,HL,HP,HR,HS,HV,HZ,I,*IG9,IS,*IT9,J2,J3,J5,J6,J7,J8,JA,',
    'JD/M,JD/O,JT,JW,*JW/B,JX,JY,K,KG4,KH0,KH1,KH2,KH3,KH4,KH5,KH6,KH7K,KH8,KH8/S,KH9,KL,',
    'KP1,KP2,KP4,KP5,LA,LU,LX,LY,LZ,OA,OD,OE,OH,OH0,OJ0,OK,OM,ON,OX,OY,OZ,P2,P4,P5,PA,',
    'PJ2,PJ4,PJ5,PJ7,PY,PY0F,PY0S,PY0T,PZ,R1FJ,S0,S2,S5,S7,S9,SM,SP,ST,SU,SV,SV/A,SV5,',
    'SV9,T2,T30,T31,T32,T33,T5,T7,T8,TA,*TA1,TF,TG,TI,TI9,TJ,TK,TL,TN,TR,TT,TU,TY,TZ,UA,',
    'UA2,UA9,UK,UN,UR,V2,V3,V4,V5,V6,V7,V8,VE,VK,VK0H,VK0M,VK9C,VK9L,VK9M,VK9N,VK9W,VK9X,',
    'VP2E,VP2M,VP2V,VP5,VP6,VP6/D,VP8,VP8/G,VP8/H,VP8/O,VP8/S,VP9,VQ9,VR,VU,VU4,VU7,XE,',
    'XF4,XT,XU,XW,XX9,XZ,YA,YB,YI,YJ,YK,YL,YN,YO,YS,YU,YV,YV0,Z2,Z3,Z6,Z8,ZA,ZB,ZC4,ZD7,',
    'ZD8,ZD9,ZF,ZK3,ZL,ZL7,ZL8,ZL9,ZP,ZS,ZS8',
]

_SHOW_ONLY_TIP = ('rich', 'Filter will be applied out of the RX frequency.')

TEXTS = {
    'continent_groupBox': {'toolTip': _BYPASS_TIP, 'title': 'Hide messages from continents'},
    'Africa_check_box': {'text': 'Africa'},
    'Antarctica_check_box': {'text': 'Antarctica'},
    'Asia_check_box': {'text': 'Asia'},
    'Europe_check_box': {'text': 'Europe'},
    'Oceania_check_box': {'text': 'Oceania'},
    'NAmerica_check_box': {'text': 'North America'},
    'SAmerica_check_box': {'text': 'South America'},
    'countries_groupBox': {'toolTip': _BYPASS_TIP, 'title': 'Hide messages from countries'},
    'enableCountryFilter_check_box': {'toolTip': ('rich', 'Enable option'), 'text': 'Hide'},
    'countries_line_edit': {'toolTip': ('rich', '<br>\n'.join(_COUNTRY_LINES))},
    'countries_clear_push_button': {'toolTip': ('rich', 'Clear country list'), 'text': 'Clear'},
    'groupBox_10': {'toolTip': _BYPASS_TIP, 'title': 'Hide messages from callsigns'},
    'enableCallsignFilter_check_box': {'toolTip': ('rich', 'Enable option'), 'text': 'Hide'},
    'callsigns_line_edit': {
        'toolTip': ('rich', 'Comma separated list of callsigns,\n'
                            'gaps are not allowed, base callsign shall be\n'
                            'used for compound callsigns, for instance:\n'
                            'K1ABC,DL2XYZ,VK3QRM'),
    },
    'callsigns_clear_push_button': {'toolTip': ('rich', 'Clear callsign list'), 'text': 'Clear'},
    'groupBox_8': {'title': 'Show content related messages in RX frequency window '},
    'enableContent_check_box': {
        'toolTip': ('rich', 'Pass content related free messages to the RX frequency messages '
                            'window.'),
        'text': 'Enable',
    },
    'content_line_edit': {'toolTip': ('rich', 'Comma separated list of content names.')},
    'content_reset_push_button': {
        'toolTip': ('rich', 'Reset content name list to default value.'),
        'text': 'Reset',
    },
    'ShowCQ_check_box': {'toolTip': _SHOW_ONLY_TIP, 'text': 'Show CQ messages only'},
    'ShowCQRRR73_check_box': {'toolTip': _SHOW_ONLY_TIP,
                              'text': 'Show CQ/RRR/RR73/73 messages only'},
    'ShowCQ73_check_box': {'toolTip': _SHOW_ONLY_TIP, 'text': 'Show CQ/RR73/73 messages only'},
    'HideFree_check_box': {
        'toolTip': ('rich', 'Hide decoded free messages located out of the RX frequency.'),
        'text': 'Hide decoded free messages',
    },
    'Hide2ndHash_check_box': {'text': 'Hide messages with not associated hash for 2nd callsign'},
    'HideOwnContinent_check_box': {
        'toolTip': ('rich', 'Hide message exchange between operators of own continent. This '
                            'option allows user to ease monitoring of communication across '
                            'intercontinental distances.'),
        'text': 'Hide messages with own continent callsign',
    },
    'phantomDecodes_group_box': {'title': 'Phantom decodes'},
    'phantomDecodeGridMark_check_box': {
        'toolTip': "A decode whose grid square lies outside the DXCC entity of the station that "
                   "sent it (CE3ABC sending a grid square in Germany, or CE3ABC/DL and "
                   "DL/CE3ABC sending one in Chile) is kept, but the grid is underlined in red "
                   "and the country is shown between question marks, as ?Chile? or ?Germany?. "
                   "Its ALL.TXT line ends with lc:grid and the entity's prefix, and it is sent "
                   "to UDP clients as a low-confidence decode.",
        'text': "Mark decodes whose grid is outside the callsign's country",
    },
    'phantomDecodeGridNoAnswer_check_box': {
        'toolTip': 'The automatic sequencer does not pick such a decode on its own; a double '
                   'click still answers it. A station heard with the same doubtful grid in two '
                   'different periods is most likely operating away from home, and is answered '
                   'again - phantom decodes do not repeat.',
        'text': 'Do not answer automatically',
    },
    'phantomDecodeRoverMark_check_box': {
        'toolTip': 'Below 30 MHz a call signing /R (rover) is almost always a phantom decode: '
                   '/R is a single bit of the message. The decode is kept, with the /R call '
                   'underlined in red. Its ALL.TXT line ends with lc:rover, and it is sent to '
                   'UDP clients as a low-confidence decode.',
        'text': 'Mark /R (rover) calls on HF',
    },
    'phantomDecodeRoverNoAnswer_check_box': {
        'toolTip': 'The automatic sequencer does not pick such a decode on its own; a double '
                   'click still answers it.',
        'text': 'Do not answer automatically',
    },
    'phantomDecodePortableMark_check_box': {
        'toolTip': 'Below 30 MHz, a decode in which both calls sign /P (portable) is almost '
                   'always a phantom decode when it is weak (-20 dB or below): /P is a single '
                   'bit per call of the message type portable calls use, while genuine '
                   'park-to-park contacts are stronger. The decode is kept, with the /P calls '
                   'underlined in red, and is never answered automatically - a double click '
                   'still answers it. Its ALL.TXT line ends with lc:portable, and it is sent to '
                   'UDP clients as a low-confidence decode.',
        'text': 'Mark weak decodes where both calls sign /P',
    },
    'phantomDecodeWhereMark_check_box': {
        'toolTip': 'A call whose prefix belongs to no country in cty.dat - shown as where? in '
                   'the country column - is most likely a phantom decode, on any band. The '
                   'decode is kept, with the call and where? underlined in red, and is never '
                   'answered automatically - a double click still answers it. Its ALL.TXT line '
                   'ends with lc:where, and it is sent to UDP clients as a low-confidence '
                   'decode. A maritime or aeronautical mobile call (/MM, /AM) shows where? too, '
                   'and is judged by the call before the suffix: DL1ABC/MM is a German call '
                   'and is never marked.',
        'text': 'Mark calls with no known country (where?)',
    },
}
