// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's worked-before tiers and the special activity that locks them.
#include "settings/configuration_impl.h"
#include "ui_configuration.h"

void Configuration::impl::setup_tiers() {}

Configuration::impl::Snapshot Configuration::impl::take_snapshot() const
{
  return {m_specialOpId, {}};
}

void Configuration::impl::fill_tiers() {}

void Configuration::impl::commit_tiers() {}

void Configuration::impl::commit_special_activity(Snapshot const &) {}
