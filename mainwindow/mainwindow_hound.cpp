// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QPushButton>

#include "mainwindow/automation/hound_control.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/bands/mode_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "ui_mainwindow.h"

// Hound and SuperFox operation is HoundControl's; these are the window's
// forwards into it and what it asks of the window.

void MainWindow::setupHound()
{
  // Lists the form's widgets that HoundControl switches: the Hound button, the SuperFox and
  // frequency-jump actions, the Tx-minute button, the skip boxes, the message rows and their
  // buttons, the quick-send buttons, free text and the Rx frequency box.
  HoundControl::View const view {ui->HoundButton,
                                 ui->actionSuperFox_mode,
                                 ui->actionUse_TX_frequency_jumps,
                                 ui->TxMinuteButton,
                                 ui->skipTx1,
                                 ui->skipGrid,
                                 ui->tx1,
                                 ui->tx2,
                                 ui->txb2,
                                 ui->tx4,
                                 ui->txb4,
                                 ui->tx5,
                                 ui->txb5,
                                 ui->tx6,
                                 ui->txb6,
                                 ui->genMsg,
                                 ui->txrb1,
                                 ui->txrb2,
                                 ui->pbCallCQ,
                                 ui->pbAnswerCaller,
                                 ui->pbSendRRR,
                                 ui->pbSend73,
                                 ui->freeTextMsg,
                                 ui->rbFreeText,
                                 ui->RxFreqSpinBox};
  // HoundControl holds references to the window, state, configuration, clock, ALL.TXT writer and
  // wide graph. The dereferences here need m_config, m_clock and m_wideGraph made before
  // setupHound.
  m_hound = std::make_unique<HoundControl>(*this, view, m_state, *m_config, m_common, *m_clock,
                                           m_allTxt, *m_wideGraph);
  HoundControl *hound = m_hound.get();
  // These receivers (m_modes, m_txMessages, m_decodeMenus) must already exist, or Qt makes no
  // connection.
  connect(hound, &HoundControl::txPeriodToForce, m_modes.get(), &ModeControl::forceTxPeriod);
  connect(hound, &HoundControl::messageToChoose, m_txMessages.get(), &TxMessages::choose);
  connect(hound, &HoundControl::decodePresetToPark, m_decodeMenus.get(),
          &DecodeMenus::parkDecodePreset);
  // The wanted fields go before Hound operation as the window closes.
  connect(hound, &HoundControl::spotToFollow, this, [this](QString const &comment) {
    // Unlike the other forwards, this one checks m_wanted, so a spot raised while the window
    // closes is dropped.
    if (m_wanted)
      m_wanted->spotTextChanged(comment);
  });
  // m_hound is the context object, so these lambdas are disconnected with HoundControl and never
  // call it after it is gone.
  connect(&m_state, &StationState::modeChanged, m_hound.get(),
          [this] { m_hound->applySuperFoxMode(); });
  connect(&m_state, &StationState::dialFrequencyChanged, m_hound.get(),
          [this](quint64 hz) { m_hound->dialChanged(hz); });
  connect(&m_state, &StationState::darkStyleChanged, m_hound.get(),
          &HoundControl::setHoundButtonStyle);
  // The settings checked the actions before there was anyone to act on them.
  if (m_state.houndMode()) {
    // With Hound already on from the settings, the full toggle path runs.
    m_hound->houndToggled(true);
  } else {
    // Otherwise only the button style and the SuperFox state are brought in line with the
    // settings.
    m_hound->setHoundButtonStyle();
    m_hound->applySuperFoxMode();
  }
}
