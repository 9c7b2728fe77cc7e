// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_TX_MACROS_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_TX_MACROS_TAB_H

#include "form_row.h"

inline FormRows const tx_macros_tab_rows {};

#endif
