// SPDX-License-Identifier: GPL-3.0-or-later
// The companions' object and what it asks of the window and the
// settings-change pause.

#include <QAction>
#include <QPushButton>

#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{}

void MainWindow::setupCompanion()
{
  if (!m_config)
    return;
  Companions::Host &host = *this;
  Companions::View const view {ui->txb5,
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
                               ui->actionVerify_Fox_online};
  m_companions = std::make_unique<Companions>(*this, view, m_state, *m_config, *m_clock, m_dataDir,
                                              m_allTxt, m_txHalt, m_concerns, host);
  m_concerns.companions = m_companions.get();
  // What the companions' Status and the status file follow of the DX
  // station and the messages.
  auto *reply = m_reply.get();
  auto *companions = m_companions.get();
  connect(reply, &ReplyControl::dxCallTaken, companions, &Companions::statusChanged);
  connect(reply, &ReplyControl::messagesRebuiltForGrid, companions, &Companions::statusChanged);
  connect(reply, &ReplyControl::dxGridTaken, companions,
          [companions] { companions->statusUpdate(); });
  connect(reply, &ReplyControl::replyNamesDxCall, companions,
          [companions] { companions->statusUpdate(true); });
}
