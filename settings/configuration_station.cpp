// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's own station, data files, band schedule and small options.
#include "settings/configuration_impl.h"
#include "ui_configuration.h"

void Configuration::impl::setup_station() {}

bool Configuration::impl::own_station_confirmed()
{
  return true;
}

void Configuration::impl::fill_station() {}

void Configuration::impl::fill_schedule() {}

void Configuration::impl::fill_general() {}

void Configuration::impl::commit_schedule() {}

void Configuration::impl::commit_general() {}
