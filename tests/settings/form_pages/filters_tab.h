// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_FILTERS_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_FILTERS_TAB_H

#include "form_row.h"

inline FormRows const filters_tab_rows {};

#endif
