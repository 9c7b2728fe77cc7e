// SPDX-License-Identifier: GPL-3.0-or-later
// The country of a call, from the log book in use: the contest session's
// while a contest is on, else the main log. The settings get the same
// lookup for their own-station check, and the decode road judges doubtful
// decodes with it.

#include "core/radio.h"
#include "decodes/verdictruns.h"
#include "mainwindow/logging/logging_control.h"
#include "mainwindow/mainwindow.h"
#include "network/foxverifier.h"
#include "settings/configuration.h"

QString MainWindow::dxccOf(QString const &call) const
{
  return m_logging ? m_logging->dxccOf(call) : QString {};
}

bool MainWindow::countryUnknown(QString const &call) const
{
  return m_logging && m_logging->countryUnknown(FoxVerifier::bare_call(call));
}

phantom_decodes::Settings MainWindow::phantomDecodeSettings() const
{
  return phantom_decodes::settingsFrom(*m_config, m_logging && m_logging->countryDataLoaded(),
                                       Radio::base_callsign(m_config->my_callsign()));
}

phantom_decodes::Verdict MainWindow::windowVerdict(QString const &line) const
{
  auto const *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr;
  if (!road || !m_config)
    return {};
  return phantom_decodes::windowVerdict(
      line, m_state.dialFrequency(), phantomDecodeSettings(),
      [this](QString const &call) { return dxccOf(call); }, road->phantomJudge());
}

void MainWindow::setupCountryLookup()
{
  // Installed before the log book exists: until then there is nothing to
  // check against.
  m_config->set_country_lookup([this](QString const &call) {
    return m_logging ? m_logging->settingsCountryOf(call) : QString {};
  });
  // Asked afresh for every line, so a changed switch acts on the next one.
  if (auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr)
    road->setPhantomRules([this] { return phantomDecodeSettings(); },
                          [this](QString const &call) { return dxccOf(call); });
}
