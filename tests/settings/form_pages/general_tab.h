// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_GENERAL_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_GENERAL_TAB_H

#include "form_row.h"

// clang-format off
inline FormRows const general_tab_rows {
  // Station details
  {"station_group_box", "QGroupBox", "title", "Station Details"},
  {"callsign_label", "QLabel", "text", "My C&all:"},
  {"callsign_line_edit", "QLineEdit", "toolTip", "Station callsign."},
  {"grid_label", "QLabel", "text", "M&y Grid:"},
  {"grid_line_edit", "QLineEdit", "toolTip", "Maidenhead locator (only the first four characters are required)."},
  {"label_121", "QLabel", "text", "IARU Region:"},
  {"region_combo_box", "QComboBox", "toolTip", "<html><head/><body><p>Select your IARU region.</p></body></html>"},
  {"label_5", "QLabel", "text", "Message generation for type 2 compound callsign holders:"},
  {"label_5", "QLabel", "alignment", "130"}, // Qt::AlignRight | Qt::AlignVCenter
  {"type_2_msg_gen_combo_box", "QComboBox", "items", "Full call in Tx1\nFull call in Tx3\nFull call in Tx5 only"},
  {"type_2_msg_gen_combo_box", "QComboBox", "currentIndex", "1"},
  {"type_2_msg_gen_combo_box", "QComboBox", "toolTip", "<html><head/><body>"
     "<p>Type 2 compound callsigns are those with prefixes or suffixes not included in the allowed shortlist (See Help-&gt;Add-on prefixes and suffixes).</p>"
     "<p>This option determines which generated messages should contain your full type 2 compound call sign rather than your base callsign. It only applies if you have a type 2 compound callsign.</p>"
     "<p>This option controls the way the messages that are used to answer CQ calls are generated. Generated messages 6 (CQ) and 5 (73) will always contain your full callsign. The JT65 and JT9 protocols allow for some standard messages with your full call at the expense of another piece of information such as the DX call or your locator.</p>"
     "<p>Choosing message 1 omits the DX callsign which may be an issue when replying to CQ calls. Choosing message 3 also omits the DX callsign and many versions of this and other software will not extract the report. Choosing neither means that your full callsign only goes in your message 5 (73) so your QSO partner my log the wrong callsign.</p>"
     "<p>None of these options are perfect, message 3 is best but be aware your QSO partner may not log the report you send them.</p>"
     "</body></html>"},

  // Logbook filtering: no tool tips at all
  {"groupBox_13", "QGroupBox", "title", "Logbook filtering"},
  {"groupBox_13", "QGroupBox", "minimumHeight", "60"},
  {"callNotif_check_box", "QCheckBox", "text", "Use current &callsign"},
  {"callNotif_check_box", "QCheckBox", "toolTip", ""},
  {"gridNotif_check_box", "QCheckBox", "text", "Use curr&ent grid"},
  {"gridNotif_check_box", "QCheckBox", "toolTip", ""},
  {"label_25", "QLabel", "text", "Filter logbook starting from date/time (YYYYMMDDHHMMSS)"},
  {"logTime_line_edit", "QLineEdit", "maxLength", "14"},
  {"logTime_line_edit", "QLineEdit", "toolTip", ""},

  // Display
  {"display_group_box", "QGroupBox", "title", "Display"},
  {"insert_blank_check_box", "QCheckBox", "text", "&Blank line between decoding periods"},
  {"insert_blank_check_box", "QCheckBox", "toolTip", "Include a separator line between periods in the band activity window."},
  {"useDarkStyle_check_box", "QCheckBox", "text", "Use dar&k style"},
  {"useDarkStyle_check_box", "QCheckBox", "toolTip", ""},
  {"font_push_button", "QPushButton", "text", "Application Font..."},
  {"font_push_button", "QPushButton", "toolTip", "Set the font characteristics for the application."},
  {"miles_check_box", "QCheckBox", "text", "Display dista&nce in miles"},
  {"miles_check_box", "QCheckBox", "toolTip", "Show distance to DX station in miles rather than kilometers."},
  {"scroll_check_box", "QCheckBox", "text", "&Scroll message windows down"},
  {"scroll_check_box", "QCheckBox", "toolTip", "Scroll message windows down not up."},
  {"decoded_text_font_push_button", "QPushButton", "text", "Decoded Text Font..."},
  {"decoded_text_font_push_button", "QPushButton", "toolTip", "Set the font characteristics for the Band Activity and Rx Frequency areas."},
  {"hide_TX_messages_check_box", "QCheckBox", "text", "&Hide partially transmitted messages"},
  {"hide_TX_messages_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>When TX message is changed previous message will not be shown if it was transmitted for less than 2 seconds.</p></body></html>"},
  {"TX_messages_check_box", "QCheckBox", "text", "&Tx messages to Rx frequency window"},
  {"TX_messages_check_box", "QCheckBox", "toolTip", "Show outgoing transmitted messages in the Rx frequency window."},
  {"countryName_check_box", "QCheckBox", "text", "Show &DXCC names"},
  {"countryName_check_box", "QCheckBox", "toolTip", "Append DXCC names to decoded messages."},
  {"countryPrefix_check_box", "QCheckBox", "text", "Show &prefix not name"},
  {"countryPrefix_check_box", "QCheckBox", "toolTip", "Append prefix instead of name."},
  {"countryNameTranslated_check_box", "QCheckBox", "text", "Translate DXCC na&mes"},
  {"countryNameTranslated_check_box", "QCheckBox", "toolTip", "Show DXCC names in the language of the user interface. When off, the English names are shown."},
  {"usStates_check_box", "QCheckBox", "text", "Sh&ow US states"},
  {"usStates_check_box", "QCheckBox", "toolTip", "Append the US state of a US station's grid square to its DXCC name or prefix, as in USA, CA. A square shared by several states names them all, the one with the most people first: USA, NY/MA - or only the state of the station's US license, when that is one of them: USA, MA."},
  {"showDistance_check_box", "QCheckBox", "text", "Show distance in messages with grid"},
  {"showDistance_check_box", "QCheckBox", "toolTip", "In the Band Activity window, after the country of a message that carries a grid: the distance from My Grid to that grid, in km or in miles as chosen above. The column is the same on every line; a country too long for it is followed by one space."},
  {"showAzimuth_check_box", "QCheckBox", "text", "Show azimuth in messages with grid"},
  {"showAzimuth_check_box", "QCheckBox", "toolTip", "In the Band Activity window, after the country of a message that carries a grid: the azimuth from My Grid to that grid, in degrees."},

  // Behavior
  {"behaviour_group_box", "QGroupBox", "title", "Behavior"},
  {"monitor_off_check_box", "QCheckBox", "text", "Mon&itor off at startup"},
  {"monitor_off_check_box", "QCheckBox", "toolTip", "Don't start decoding until the monitor button is clicked."},
  {"label_30", "QLabel", "text", "Tx watchdog timer"},
  {"tx_watchdog_spin_box", "QSpinBox", "minimum", "0"},
  {"tx_watchdog_spin_box", "QSpinBox", "maximum", "999"},
  {"tx_watchdog_spin_box", "QSpinBox", "singleStep", "1"},
  {"tx_watchdog_spin_box", "QSpinBox", "specialValueText", "Disabled"},
  {"tx_watchdog_spin_box", "QSpinBox", "suffix", " minutes"},
  {"tx_watchdog_spin_box", "QSpinBox", "toolTip", "<html><head/><body><p>Number of minutes before unattended transmissions are aborted</p></body></html>"},
  {"decode_at_52s_check_box", "QCheckBox", "text", "Decode at t = 52 s"},
  {"decode_at_52s_check_box", "QCheckBox", "toolTip", ""},
  {"label_32", "QLabel", "text", "Tune timer"},
  {"tune_timer_spin_box", "QSpinBox", "minimum", "0"},
  {"tune_timer_spin_box", "QSpinBox", "maximum", "300"},
  {"tune_timer_spin_box", "QSpinBox", "singleStep", "5"},
  {"tune_timer_spin_box", "QSpinBox", "specialValueText", "Disabled"},
  {"tune_timer_spin_box", "QSpinBox", "suffix", " seconds"},
  {"tune_timer_spin_box", "QSpinBox", "toolTip", "<html><head/><body><p>Number of seconds before tune is aborted</p></body></html>"},
  {"tx_QSY_check_box", "QCheckBox", "text", "Allo&w Tx frequency changes while transmitting"},
  {"tx_QSY_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Some rigs are not able to process CAT commands while transmitting. This means that if you are operating in split mode you may have to uncheck this option.</p></body></html>"},
  {"monitor_last_used_check_box", "QCheckBox", "text", "Monitor returns to last used fre&quency"},
  {"monitor_last_used_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Check this if you wish to automatically return to the last monitored frequency when monitor is enabled, leave it unchecked if you wish to have the current rig frequency maintained.</p></body></html>"},
  {"CW_id_after_73_check_box", "QCheckBox", "text", "CW ID a&fter 73"},
  {"CW_id_after_73_check_box", "QCheckBox", "toolTip", "Send a CW ID after every 73 or free text message."},
  {"label", "QLabel", "text", "Periodic CW ID Inter&val:"},
  {"CW_id_interval_spin_box", "QSpinBox", "minimum", "0"},
  {"CW_id_interval_spin_box", "QSpinBox", "maximum", "99"},
  {"CW_id_interval_spin_box", "QSpinBox", "singleStep", "1"},
  {"CW_id_interval_spin_box", "QSpinBox", "suffix", ""},
  {"CW_id_interval_spin_box", "QSpinBox", "specialValueText", ""},
  {"CW_id_interval_spin_box", "QSpinBox", "toolTip", "Send a CW ID periodically every few minutes.\nThis might be required under your countries licence regulations.\nIt will not interfere with other users as it is always sent in the\nquiet period when decoding is done."},

  // Data files
  {"data_files_group_box", "QGroupBox", "title", "Data files"},
  {"cty_file_label", "QLabel", "text", "cty.dat:"},
  {"lotw_file_label", "QLabel", "text", "LoTW users:"},
  {"license_file_label", "QLabel", "text", "US licenses:"},
  {"call3_file_label", "QLabel", "text", "CALL3.TXT:"},
  {"cty_file_status_label", "QLabel", "text", ""},
  {"cty_file_status_label", "QLabel", "toolTip", "The newer of the downloaded copy and the copy bundled with this release is used."},
  {"lotw_file_status_label", "QLabel", "text", ""},
  {"lotw_file_status_label", "QLabel", "toolTip", "The newer of the downloaded copy and the copy bundled with this release is used."},
  {"license_file_status_label", "QLabel", "text", ""},
  {"license_file_status_label", "QLabel", "toolTip", "The newer of the downloaded copy and the copy bundled with this release is used."},
  {"call3_file_status_label", "QLabel", "text", ""},
  {"call3_file_status_label", "QLabel", "toolTip", "The copy in the log directory is used. The one bundled with this release is copied there at the first start only."},
  {"cty_download_push_button", "QPushButton", "text", "Download latest"},
  {"cty_download_push_button", "QPushButton", "toolTip", "Download the latest cty.dat from the web site of its publisher. The DXCC entities, CQ and ITU zones and continents shown for each call come from it."},
  {"lotw_download_push_button", "QPushButton", "text", "Download latest"},
  {"lotw_download_push_button", "QPushButton", "toolTip", "Download the latest LoTW user activity file from ARRL. Stations that uploaded to LoTW during the last 365 days are treated as LoTW users."},
  {"license_download_push_button", "QPushButton", "text", "Download latest"},
  {"license_download_push_button", "QPushButton", "toolTip", "Download the latest list of US license states from this program's web site, built from the FCC's amateur license file. In a grid square several states share, a US station counts for the state of its license when that state is one of the square's."},
  {"call3_download_push_button", "QPushButton", "text", "Download latest"},
  {"call3_download_push_button", "QPushButton", "toolTip", "Download the latest CALL3.TXT, from the same source as the main program of this program's family: the calls and grid squares behind the JT65 and JT9 Hint decoders and the Lookup button. The copy replaced is kept as CALL3_backup.TXT, with any calls added by Add. The decoder reads the new list at the program's next start."},
};
// clang-format on

#endif
