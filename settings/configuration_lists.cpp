// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's tables: working and contest frequencies, stations, the region.
#include "settings/configuration_impl.h"
#include "ui_configuration.h"

void Configuration::impl::setup_lists() {}

void Configuration::impl::fill_lists() {}

void Configuration::impl::commit_lists() {}

void Configuration::impl::show_contest_frequencies(int) {}
