// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_FREQUENCIES_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_FREQUENCIES_TAB_H

#include "form_row.h"

// Enumerations read as their numbers (named beside them); an alignment of
// right (0x2) and vertically centred (0x80) reads 130.
// clang-format off
inline FormRows const frequencies_tab_rows {
  {"groupBox", "QGroupBox", "title", "Working Frequencies"},
  {"groupBox_2", "QGroupBox", "title", "Station Information"},
  {"groupBox_3", "QGroupBox", "title", "Frequency Calibration"},
  {"groupBox_3", "QGroupBox", "toolTip", "See WSPR documentation Appendix C for details of how to determine these factors for your radio."},
  {"label_7", "QLabel", "text", "Intercept:"},
  {"label_8", "QLabel", "text", "Slope:"},
  {"calibration_intercept_spin_box", "QDoubleSpinBox", "decimals", "2"},
  {"calibration_intercept_spin_box", "QDoubleSpinBox", "minimum", "-99999.99"},
  {"calibration_intercept_spin_box", "QDoubleSpinBox", "maximum", "99999.99"},
  {"calibration_intercept_spin_box", "QDoubleSpinBox", "singleStep", "0.1"},
  {"calibration_intercept_spin_box", "QDoubleSpinBox", "suffix", " Hz"},
  {"calibration_intercept_spin_box", "QDoubleSpinBox", "alignment", "130"},
  {"calibration_slope_ppm_spin_box", "QDoubleSpinBox", "decimals", "4"},
  {"calibration_slope_ppm_spin_box", "QDoubleSpinBox", "minimum", "-999.9999"},
  {"calibration_slope_ppm_spin_box", "QDoubleSpinBox", "maximum", "999.9999"},
  {"calibration_slope_ppm_spin_box", "QDoubleSpinBox", "singleStep", "0.1"},
  {"calibration_slope_ppm_spin_box", "QDoubleSpinBox", "suffix", " ppm"},
  {"calibration_slope_ppm_spin_box", "QDoubleSpinBox", "alignment", "130"},
  {"frequencies_table_view", "QTableView", "toolTip", "<html><head/><body><p>Right click to maintain the working frequencies list. Reset option allows to bring frequency list back to the default values.</p></body></html>"},
  {"frequencies_table_view", "QTableView", "contextMenuPolicy", "2"},  // Qt::ActionsContextMenu
  {"frequencies_table_view", "QTableView", "dragDropMode", "1"},  // DragOnly
  {"frequencies_table_view", "QTableView", "alternatingRowColors", "true"},
  {"frequencies_table_view", "QTableView", "selectionBehavior", "1"},  // SelectRows
  {"frequencies_table_view", "QTableView", "sortingEnabled", "true"},
  {"stations_table_view", "QTableView", "toolTip", "Items may be edited.\nRight click for insert and delete options."},
  {"stations_table_view", "QTableView", "contextMenuPolicy", "2"},  // Qt::ActionsContextMenu
  {"stations_table_view", "QTableView", "acceptDrops", "true"},
  {"stations_table_view", "QTableView", "dragEnabled", "true"},
  {"stations_table_view", "QTableView", "dragDropMode", "3"},  // DragDrop
  {"stations_table_view", "QTableView", "dragDropOverwriteMode", "true"},
  {"stations_table_view", "QTableView", "defaultDropAction", "2"},  // Qt::MoveAction
  {"stations_table_view", "QTableView", "alternatingRowColors", "true"},
  {"stations_table_view", "QTableView", "selectionMode", "3"},  // ExtendedSelection
  {"stations_table_view", "QTableView", "selectionBehavior", "1"},  // SelectRows
  {"stations_table_view", "QTableView", "sortingEnabled", "true"},
  {"stations_table_view", "QTableView", "wordWrap", "true"},
};
// clang-format on

#endif
