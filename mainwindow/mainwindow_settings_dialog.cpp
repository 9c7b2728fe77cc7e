// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's OK carried into the window: what SettingsAcceptance
// asks of the window's other concerns.

#include <QAction>
#include <QActionGroup>

#include "core/version.h"
#include "lib/txdata.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/receive_control.h"
#include "maps/reception_map.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupSettingsAcceptance()
{
  // Built once every concern it asks is.
  if (!m_config || !m_clock || !m_bands || !m_reply || !m_audio)
    return;
  SettingsAcceptance::Host &host = *this;
  m_settingsAcceptance = std::make_unique<SettingsAcceptance>(
      SettingsAcceptance::View {ui->skipTx1, ui->skipGrid, ui->genStdMsgsPushButton,
                                ui->enableTxButton, ui->S_meter_button, ui->PWRlabel,
                                ui->bandComboBox, ui->SWRlabel},
      m_state, *m_config, *m_clock, m_common, *m_bands,
      SettingsAcceptance::Concerns {*m_look, *m_modes, *m_dial, *m_transmit, m_allTxt,
                                    *m_txMessages, *m_automation, *m_companions, m_receive.get(),
                                    m_wideGraph.get(), *m_decodeMenus, *m_reply, *m_audio,
                                    *m_wanted},
      host);
  m_concerns.settingsAcceptance = m_settingsAcceptance.get();
}

void MainWindow::refreshSpecialOp(bool initial)
{
  if (m_modes)
    m_modes->refreshSpecialOp(initial);
}

void MainWindow::ownCallChanged(QString const &call)
{
  if (m_transmit)
    m_transmit->setCwIdCall(call);
  if (m_reply)
    m_reply->ownCallChanged(call);
}

void MainWindow::ownLocatorChanged()
{
  // An open reception map draws the own station and its distances from the
  // own locator, which may have changed to the last character.
  if (m_receptionMaps)
    m_receptionMaps->followOwnLocator();
}
