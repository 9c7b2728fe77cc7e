// SPDX-License-Identifier: GPL-3.0-or-later
// Mode switching (ModeControl) set up, and what it asks of the rest of the
// window.

#include <QAction>
#include <QPushButton>

#include "core/version.h"
#include "mainwindow/automation/reply_control.h"
#include "mainwindow/automation/sequencer.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/cycle/decoder_session.h"
#include "mainwindow/cycle/tx_messages.h"
#include "mainwindow/logging/contest_session.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/mode_table.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Without a configuration no ModeControl is made, and runModeSlot then returns false.
void MainWindow::setupModes()
{
  if (!m_config)
    return;
  // The View lists every stack page, layout, label, button, spin box, action and menu that a mode
  // switch may show, hide, enable or relabel.
  ModeControl::View const view {ui->controls_stack_widget,
                                ui->QSO_controls_widget,
                                ui->WSPR_controls_widget,
                                ui->DX_controls_widget,
                                ui->horizontalLayout_2,
                                ui->verticalLayout_2,
                                ui->labelContest,
                                ui->label_7,
                                ui->decodedTextLabel2,
                                ui->logQSOButton,
                                ui->pbTxMode,
                                ui->hintButton,
                                ui->TxMinuteButton,
                                ui->candListSpinBox,
                                ui->DTCenterSpinBox,
                                ui->rrrCheckBox,
                                ui->rrr1CheckBox,
                                ui->actionHide_FT_contest_messages,
                                ui->actionAnswerWorkedB4,
                                ui->actionAutoFilter,
                                ui->actionCallPriorityAndSearchCQ,
                                ui->actionMaxDistance,
                                ui->actionReport_message_priority,
                                ui->AGCcButton,
                                ui->AnsB4Button,
                                ui->AutoSeqButton,
                                ui->AutoTxButton,
                                ui->ClearDxButton,
                                ui->DecodeButton,
                                ui->HoundButton,
                                ui->TxFreqSpinBox,
                                ui->WSPRfreqSpinBox,
                                ui->actionEnable_hound_mode,
                                ui->actionSingleShot,
                                ui->actionSuperFox_mode,
                                ui->actionUse_TX_frequency_jumps,
                                ui->bandComboBox,
                                ui->bypassButton,
                                ui->cbMenus,
                                ui->decodedTextBrowser2,
                                ui->decodedTextLabel,
                                ui->directionLineEdit,
                                ui->filterButton,
                                ui->label_6,
                                ui->menuMode,
                                ui->singleQSOButton,
                                ui->swlButton,
                                ui->syncButton};
  // ModeControl is made after TransmitControl, since its two signals below connect straight to
  // m_transmit.
  m_modes = std::make_unique<ModeControl>(view, m_state, *m_config, m_common, m_allTxt, m_txHalt);
  // A switch asks the keying, made before it, for the Tx submode and
  // Enable Tx.
  connect(m_modes.get(), &ModeControl::txSubmodeToFlip, m_transmit.get(),
          &TransmitControl::on_pbTxMode_clicked);
  connect(m_modes.get(), &ModeControl::enableTxToSwitch, m_transmit.get(),
          &TransmitControl::enableTxClicked);
  // The log book and the own station's country catch up with the settings
  // changed in WSPR; the window's layout, whose controls the switch showed
  // or hid, works out its geometry again.
  connect(&m_state, &StationState::modeSwitched, this, &MainWindow::enable_DXCC_entity);
}

// Connects ModeControl's events once their listeners exist: the decoder session, contest,
// sequencer, reply, Tx messages, look and wanted fields. Each lambda uses its receiver as the
// context object, so it is dropped if that receiver is destroyed first.
void MainWindow::connectModeEvents()
{
  // Made before most of the concerns that hear its events: wired once they
  // are all in place.
  auto *modes = m_modes.get();
  // A refreshed activity reaches two listeners. The decoder session takes the configured contest
  // rules, and the contest log reloads with false.
  connect(modes, &ModeControl::activityRefreshed, m_decoderSession.get(),
          [this] { m_decoderSession->setContestRules(m_config->contest()); });
  connect(modes, &ModeControl::activityRefreshed, m_contest.get(),
          [this] { m_contest->refreshContestLog(false); });
  // A changed activity empties the sequencer's contest ignore list and clears the DX call, logging
  // the reason.
  connect(modes, &ModeControl::activityChanged, m_sequencer.get(),
          [this] { m_sequencer->contestIgnore().clear(); });
  connect(modes, &ModeControl::activityChanged, m_reply.get(), [this] {
    m_reply->clearDX(QStringLiteral(" cleared, special operating activity changed"));
  });
  connect(modes, &ModeControl::txPeriodTaken, m_txMessages.get(), &TxMessages::txPeriodTaken);
  connect(modes, &ModeControl::contestTookControls, m_txMessages.get(),
          &TxMessages::contestTookControls);
  connect(modes, &ModeControl::contestGaveBackControls, m_txMessages.get(),
          &TxMessages::contestGaveBackControls);
  // The contest lock goes both to the look and to the message controls, so buttons and message
  // rows follow it together.
  connect(modes, &ModeControl::contestLockApplied, m_look.get(), &WindowLook::followContestLock);
  connect(modes, &ModeControl::contestLockApplied, m_txMessages.get(),
          &TxMessages::followContestLock);
  // The RRR choice, from rrrToChoose, is handed to TxMessages.
  connect(modes, &ModeControl::rrrToChoose, m_txMessages.get(), &TxMessages::chooseRrr);
  // The spot line carries the transmit submode of each switch.
  connect(&m_state, &StationState::modeSwitched, this, [this] { m_wanted->respot(); });
}

// Returns false when ModeControl is missing; otherwise it returns what run reports for that name.
bool MainWindow::runModeSlot(QString const &name)
{
  return m_modes && m_modes->run(name);
}

// Each entry pairs a mode action with its preset menu and the same refresh callback, so choosing
// any mode refreshes the marks of all three preset menus.
void MainWindow::buildModeButtons()
{
  // One refresh marks the entries of all three preset menus.
  auto const refresh = [this] { m_decodeMenus->refreshDecodePreset(); };
  m_modeButtons = std::make_unique<ModeButtons>(
      *this, ModeButtons::View {ui->menuMode,
                                ui->modeButtonsLayout,
                                {{ui->actionFT8, ui->menuFT8_preset, refresh},
                                 {ui->actionFT4, ui->menuFT4_preset, refresh},
                                 {ui->actionFT2, ui->menuFT2_preset, refresh}}});
  // The buttons are built into the mode buttons layout only after the View is complete.
  m_modeButtons->build();
}
