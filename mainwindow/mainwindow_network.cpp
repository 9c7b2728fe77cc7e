// SPDX-License-Identifier: GPL-3.0-or-later
// The window's network side set up: the companions' network, the DX spotter
// and the reception maps, and the decode road's look-ups that go with them.
// Decodes on their way out of the station are the decoder session's.

#include "core/bands.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/companions/dx_spotter.h"
#include "mainwindow/companions/reception_map_control.h"
#include "mainwindow/mainwindow.h"
#include "maps/reception_map.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupNetwork(QNetworkAccessManager *network)
{
  if (!m_config)
    return;
  m_companions->setupNetwork(network, m_common.otpUrls);
  m_dxSpotter =
      new DxSpotter {*this, *ui->pbSpotDXCall, m_state, *m_config, *m_look, *m_wanted, network};
  m_receptionMaps = std::make_unique<ReceptionMapControl>(
      m_settings, m_clock, *m_config, m_state, m_dataDir, [this] { return paneLogBook(); },
      [this](QString const &call) { return m_reply ? m_reply->localGridOf(call) : QString {}; },
      [this](ReceptionMap &map) {
        connect(this, &MainWindow::finished, &map, &ReceptionMap::closeForExit);
      });
  // The reception map follows the station on every Status update.
  connect(m_companions.get(), &Companions::statusSent, this,
          [this] { m_receptionMaps->followStation(); });
  if (auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr) {
    road->setBandOf([this](quint64 hz) { return m_config->bands()->find(hz); });
    road->setHeardLog(&m_receptionMaps->heardLog(),
                      [] { return QDateTime::currentSecsSinceEpoch(); });
    road->setCountryUnknown([this](QString const &call) { return countryUnknown(call); });
  }
}
