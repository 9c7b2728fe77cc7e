// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's colour samples and colour sets.
#include "settings/configuration_impl.h"
#include "ui_configuration.h"

void Configuration::impl::setup_samples() {}

void Configuration::impl::fill_colours() {}

void Configuration::impl::commit_colours() {}

void Configuration::impl::commit_colour_sets() {}

void Configuration::impl::refresh_samples() {}

void Configuration::impl::refresh_worked_options() {}

void Configuration::impl::show_colors_of(int) {}
