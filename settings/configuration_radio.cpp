// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's Radio and Audio pages: what they show and what OK takes of them.
#include "settings/configuration_impl.h"
#include "ui_configuration.h"

void Configuration::impl::setup_radio() {}

bool Configuration::impl::validate()
{
  return true;
}

void Configuration::impl::fill_port_list() {}

void Configuration::impl::fill_rig() {}

void Configuration::impl::fill_rig_invariants() {}

void Configuration::impl::commit_rig(TransceiverFactory::ParameterPack const &gathered)
{
  m_rigParams = gathered;
}

void Configuration::impl::commit_audio() {}
