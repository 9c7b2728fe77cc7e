// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_CONTEST_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_CONTEST_TAB_H

#include "form_row.h"

// clang-format off
inline FormRows const contest_tab_rows {
  {"gbSpecialOpActivity", "QGroupBox", "title", "Contest"},
  {"gbSpecialOpActivity", "QGroupBox", "toolTip", "Contest and event modes. Only one may be active at a time. Modes shown greyed out are declared but not implemented in this build."},
  {"rbSpecialOpNone", "QRadioButton", "text", "None"},
  {"rbSpecialOpNone", "QRadioButton", "checked", "true"},
  {"rbSpecialOpNone", "QRadioButton", "enabled", "true"},
  {"rbSpecialOpWWDigi", "QRadioButton", "text", "WW Digi contest"},
  {"rbSpecialOpWWDigi", "QRadioButton", "checked", "false"},
  {"rbSpecialOpWWDigi", "QRadioButton", "enabled", "true"},
  {"rbSpecialOpWWDigi", "QRadioButton", "toolTip", "<html><head/><body><p>World Wide Digi DX Contest. The exchange is the 4 character grid instead of a signal report, and the multiplier is the 2 character grid field.</p><p>While this is selected the grid highlighting below is set to per band on the grid field, and cannot be changed by hand. Your own settings are restored when you switch back to None.</p></body></html>"},
  {"rbSpecialOpARRLDigi", "QRadioButton", "text", "ARRL Digi contest"},
  {"rbSpecialOpARRLDigi", "QRadioButton", "checked", "false"},
  {"rbSpecialOpARRLDigi", "QRadioButton", "enabled", "true"},
  {"rbSpecialOpARRLDigi", "QRadioButton", "toolTip", "<html><head/><body><p>ARRL International Digital Contest. The exchange is the 4 character grid instead of a signal report. A QSO scores 1 point plus 1 for each started 500 km, a station counts once per band, and there are no multipliers.</p><p>While this is selected the grid highlighting below is off, new calls are highlighted per band, and neither can be changed by hand. Your own settings are restored when you switch back to None.</p></body></html>"},
  {"rbSpecialOpYBDXPI", "QRadioButton", "text", "YBDXPI FT8 contest"},
  {"rbSpecialOpYBDXPI", "QRadioButton", "enabled", "true"},
  {"rbSpecialOpYBDXPI", "QRadioButton", "toolTip", "<html><head/><body><p>YBDXPI FT8 contest, FT8 only. The exchange is the 4 character grid instead of a signal report. A QSO scores 5 points with a YBDXPI member, otherwise 1 in your own country, 2 on your continent and 3 on another. A station counts once per band. Each prefix and each DXCC country on each band is a multiplier.</p><p>While this is selected new calls, prefixes and countries are highlighted, overall and per band, the grid highlighting below is off, and none of it can be changed by hand. Your own settings are restored when you switch back to None.</p></body></html>"},
  {"rbSpecialOpFTChallenge", "QRadioButton", "text", "International FT Challenge"},
  {"rbSpecialOpFTChallenge", "QRadioButton", "enabled", "true"},
  {"rbSpecialOpFTChallenge", "QRadioButton", "toolTip", "<html><head/><body><p>International FT Challenge, FT8 and FT4 on 80, 40, 20, 15 and 10 m. The normal QSO: your grid in Tx1, then the signal reports, so Skip Tx 1 is off and cannot be switched on. A QSO scores 1 point plus 1 for each full 3000 km. Without the other station's grid it scores 1 point, and the contest log gets ZZ00 for the grid. A station counts once per band. The multiplier is the 2 character grid field on each band.</p><p>While this is selected the grid highlighting below is set to per band on the grid field, and cannot be changed by hand. Your own settings are restored when you switch back to None.</p></body></html>"},
  {"rbSpecialOpNAVHF", "QRadioButton", "text", "NA VHF contest"},
  {"rbSpecialOpNAVHF", "QRadioButton", "enabled", "false"},
  {"rbSpecialOpNAVHF", "QRadioButton", "checked", "false"},
  {"rbSpecialOpEUVHF", "QRadioButton", "text", "EU VHF contest"},
  {"rbSpecialOpEUVHF", "QRadioButton", "enabled", "false"},
  {"rbSpecialOpFieldDay", "QRadioButton", "text", "ARRL Field Day"},
  {"rbSpecialOpFieldDay", "QRadioButton", "enabled", "false"},
  {"rbSpecialOpRTTY", "QRadioButton", "text", "ARRL RTTY Roundup"},
  {"rbSpecialOpRTTY", "QRadioButton", "enabled", "false"},
  {"rbSpecialOpRTTY", "QRadioButton", "checked", "false"},
  {"gbContestFrequencies", "QGroupBox", "title", "Contest working frequencies"},
  {"gbContestFrequencies", "QGroupBox", "toolTip", "The frequencies offered by the band selector while a contest is running. Only FT8 and FT4 are accepted. Right click the table to insert, delete, load, save, merge or reset. The everyday list on the Frequencies tab is left alone."},
  {"contest_frequencies_table_view", "QTableView", "contextMenuPolicy", "2"}, // Qt::ActionsContextMenu
  {"contest_frequencies_table_view", "QTableView", "editTriggers", "30"}, // double click 2, selected click 4, edit key 8, any key 16
  {"contest_frequencies_table_view", "QTableView", "selectionBehavior", "1"}, // QAbstractItemView::SelectRows
  {"contest_frequencies_table_view", "QTableView", "sortingEnabled", "true"},
  {"pbContestDefaults", "QPushButton", "text", "Contest &defaults"},
  {"pbContestDefaults", "QPushButton", "toolTip", "Replace the table with the published default frequencies of the selected contest."},
};
// clang-format on

#endif
