// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_TX_MACROS_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_TX_MACROS_TAB_H

#include "form_row.h"

// clang-format off
inline FormRows const tx_macros_tab_rows {
  {"add_macro_line_edit", "QLineEdit", "maxLength", "19"},
  {"add_macro_line_edit", "QLineEdit", "text", ""},
  {"add_macro_line_edit", "QLineEdit", "toolTip", "<html><head/><body><p>Maximum 13 characters for free message<br/><br/>Maximum 19 characters for directional CQ standard message.</p></body></html>"},
  {"add_macro_push_button", "QPushButton", "text", "&Add"},
  {"add_macro_push_button", "QPushButton", "toolTip", ""},
  {"delete_macro_push_button", "QPushButton", "text", "&Delete"},
  {"delete_macro_push_button", "QPushButton", "toolTip", ""},
  {"macros_list_view", "QListView", "toolTip", "<html><head/><body><p>Drag and drop items to rearrange order. Right click for item specific actions. Click, SHIFT+Click and CTRL+Click to select items. @ symbol is being substituted with DX call, & symbol with user's base callsign, # symbol with report to be transmitted, ^ symbol with correspondent's name retrieved from the log where name shall not exceed 7 chars.</p></body></html>"},
  {"macros_list_view", "QListView", "contextMenuPolicy", "2"},  // Qt::ActionsContextMenu
  {"macros_list_view", "QListView", "dragDropMode", "4"},  // QAbstractItemView::InternalMove
  {"macros_list_view", "QListView", "dragEnabled", "true"},
  {"macros_list_view", "QListView", "acceptDrops", "true"},
  {"macros_list_view", "QListView", "defaultDropAction", "2"},  // Qt::MoveAction
  {"macros_list_view", "QListView", "alternatingRowColors", "true"},
  {"macros_list_view", "QListView", "selectionMode", "3"},  // QAbstractItemView::ExtendedSelection
  {"macros_list_view", "QListView", "uniformItemSizes", "true"},
  {"macros_list_view", "QListView", "styleSheet", "QListView { show-decoration-selected: 1; } QListView::item:alternate { background: #eeeeee; } QListView::item:selected { border: 1px solid #6a6ea9; } QListView::item:selected:!active { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #abafe5, stop: 1 #8588b2); } QListView::item:selected:active { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #6a6ea9, stop: 1 #888dd9); } QListView::item:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fafbfe, stop: 1 #dcdef1); }"},
};
// clang-format on

#endif
