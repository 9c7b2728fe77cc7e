// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_SCHEDULER_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_SCHEDULER_TAB_H

#include "form_row.h"

// The hour and minute lists start with the blank entry. Centred reads 132
// (0x4 | 0x80); left and vertically centred 129 (0x1 | 0x80).
// clang-format off
#define KOVA_SCHED_HOURS "\n00\n01\n02\n03\n04\n05\n06\n07\n08\n09\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23"
// Twelve five-minute steps after the blank entry, so a scheduled time can only fall on 00, 05, …
// 55 past the hour; entries are separated by newlines, as in the other pages' item lists.
#define KOVA_SCHED_MINUTES "\n00\n05\n10\n15\n20\n25\n30\n35\n40\n45\n50\n55"
// One tip shared by the hour box and the minute box of every schedule line.
#define KOVA_SCHED_TIME_TIP "<html><head/><body><p>Select time</p></body></html>"
#define KOVA_SCHED_BAND_TIP "<html><head/><body><p>Select band</p></body></html>"
// Shared by each line's check box and by the label_20 column header, so the header and the boxes
// below it show the same text.
#define KOVA_SCHED_MIX_TIP "<html><head/><body><p>Scheduler will set JT65+JT9 mode if JT65 frequency is selected.</p></body></html>"
// Expands to eight rows for schedule line n: #n turns the argument into a string literal that
// joins the adjacent name literal, so KOVA_SCHED_ROW(3) yields "hhComboBox_3", "mmComboBox_3",
// "bandComboBox_3" and "band_mix_check_box_3". The band list and the check box text are expected
// empty. The last entry has no trailing comma, so the comma after each use in the list separates
// it from the next.
#define KOVA_SCHED_ROW(n) \
  {"hhComboBox_" #n, "QComboBox", "items", KOVA_SCHED_HOURS}, \
  {"hhComboBox_" #n, "QComboBox", "toolTip", KOVA_SCHED_TIME_TIP}, \
  {"mmComboBox_" #n, "QComboBox", "items", KOVA_SCHED_MINUTES}, \
  {"mmComboBox_" #n, "QComboBox", "toolTip", KOVA_SCHED_TIME_TIP}, \
  {"bandComboBox_" #n, "QComboBox", "items", ""}, \
  {"bandComboBox_" #n, "QComboBox", "toolTip", KOVA_SCHED_BAND_TIP}, \
  {"band_mix_check_box_" #n, "QCheckBox", "text", ""}, \
  {"band_mix_check_box_" #n, "QCheckBox", "toolTip", KOVA_SCHED_MIX_TIP}

inline FormRows const scheduler_tab_rows {
  {"scheduler_groupBox", "QGroupBox", "title", "Band scheduler configuration"},
  {"scheduler_groupBox", "QGroupBox", "toolTip", "<html><head/><body><p>Automatic band switching as per predefined schedule</p></body></html>"},
  {"label_15", "QLabel", "text", "hh"},
  {"label_15", "QLabel", "alignment", "132"},
  {"label_15", "QLabel", "toolTip", ""},
  {"label_16", "QLabel", "text", "mm"},
  {"label_16", "QLabel", "alignment", "132"},
  {"label_17", "QLabel", "text", "Band"},
  {"label_17", "QLabel", "alignment", "132"},
  {"label_20", "QLabel", "text", "JT65+JT9"},
  {"label_20", "QLabel", "alignment", "129"},
  {"label_20", "QLabel", "toolTip", KOVA_SCHED_MIX_TIP},
  KOVA_SCHED_ROW(1),
  KOVA_SCHED_ROW(2),
  KOVA_SCHED_ROW(3),
  KOVA_SCHED_ROW(4),
  KOVA_SCHED_ROW(5),
  {"UseSched_check_box", "QCheckBox", "text", "Use band scheduler"},
  {"UseSched_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Activating band scheduler</p></body></html>"},
  {"UseSched_check_box", "QCheckBox", "checked", "false"},
};

#undef KOVA_SCHED_ROW
#undef KOVA_SCHED_MIX_TIP
#undef KOVA_SCHED_BAND_TIP
#undef KOVA_SCHED_TIME_TIP
#undef KOVA_SCHED_MINUTES
#undef KOVA_SCHED_HOURS
// clang-format on

#endif
