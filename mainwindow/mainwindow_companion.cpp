// SPDX-License-Identifier: GPL-3.0-or-later
// The companions' object and what it asks of the window, the decode
// bandwidth actions and the settings-change pause.

#include <QAction>
#include <QActionGroup>
#include <QPushButton>

#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  constexpr int bandwidth_actions = 14;
  constexpr int tx_again_ms = 2000;
}

void MainWindow::setupCompanion()
{
  m_txAgainTimer.setSingleShot(true);
  m_txAgainTimer.setInterval(tx_again_ms);
  connect(&m_txAgainTimer, &QTimer::timeout, this, &MainWindow::TxAgain);
  if (!m_config)
    return;
  Companions::Host &host = *this;
  Companions::View const view {ui->enableTxButton,
                               ui->txb5,
                               ui->rbFreeText,
                               ui->direction1LineEdit,
                               ui->directionLineEdit,
                               ui->txb6,
                               ui->pbCallCQ,
                               ui->TxMinuteButton,
                               ui->decodedTextBrowser,
                               ui->decodedTextBrowser2,
                               ui->cbNoOwnCall,
                               ui->band_hopping_group_box,
                               ui->DecodeButton,
                               ui->cbUploadWSPR_Spots,
                               ui->TxPowerComboBox,
                               ui->sbTxPercent,
                               ui->actionEnable_hound_mode,
                               ui->actionVerify_Fox_online};
  m_companions = std::make_unique<Companions>(*this, view, m_state, *m_config, *m_clock, m_dataDir,
                                              m_concerns, host);
  m_concerns.companions = m_companions.get();
}

bool MainWindow::txFirst() const
{
  return m_txFirst;
}
bool MainWindow::diskData() const
{
  return m_diskData;
}
bool MainWindow::tciAudio() const
{
  return m_tciAudio;
}
void MainWindow::settingsOkPause(bool pause)
{
  if (m_automation)
    m_automation->settingsOkPause(pause);
}

void MainWindow::TxAgain()
{
  settingsOkPause(false);
}

void MainWindow::setupBandwidthActions()
{
  m_bandwidthActions = new QActionGroup {this};
  m_bandwidthActions->setExclusive(true);
  for (int index = 0; index < bandwidth_actions; ++index) {
    auto *action = findChild<QAction *>(QStringLiteral("actionBW%1").arg(index));
    if (!action)
      continue;
    action->setData(index);
    action->setCheckable(true);
    m_bandwidthActions->addAction(action);
  }
  m_decodeBandwidth = m_common.decodeBandwidth;
  for (auto *action : m_bandwidthActions->actions())
    if (action->data().toInt() == m_decodeBandwidth)
      action->setChecked(true);
  connect(m_bandwidthActions, &QActionGroup::triggered, this, [this](QAction *action) {
    m_decodeBandwidth = action->data().toInt();
    m_common.decodeBandwidth = m_decodeBandwidth;
  });
}
