// SPDX-License-Identifier: GPL-3.0-or-later
// The Mode menu's slots, the mode table they make up, and what mode
// switching (ModeControl) asks of the rest of the window.

#include <QAction>
#include <QPushButton>

#include "audio/detector.h"
#include "audio/modulator.h"
#include "core/version.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/mode_table.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupModes()
{
  if (!m_config)
    return;
  ModeControl::Host &host = *this;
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
                                ui->actionCallEnd,
                                ui->actionCallMid,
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
                                ui->enableTxButton,
                                ui->filterButton,
                                ui->label_6,
                                ui->menuMode,
                                ui->singleQSOButton,
                                ui->skipGrid,
                                ui->skipTx1,
                                ui->swlButton,
                                ui->syncButton,
                                ui->tx1,
                                ui->txb1,
                                ui->txrb1};
  m_modes = std::make_unique<ModeControl>(view, m_state, *m_config, m_common, host);
  m_concerns.modes = m_modes.get();
}

std::vector<MainWindow::ModeEntry> const &MainWindow::modeTable() const
{
  if (m_modeTable.empty()) {
    using Slot = void (MainWindow::*)();
    // In the order of the mode table's rows.
    Slot const switches[] = {
        &MainWindow::on_actionFT8_triggered,      &MainWindow::on_actionFT4_triggered,
        &MainWindow::on_actionFT2_triggered,      &MainWindow::on_actionJT65_triggered,
        &MainWindow::on_actionJT9_JT65_triggered, &MainWindow::on_actionJT9_triggered,
        &MainWindow::on_actionT10_triggered,      &MainWindow::on_actionMSK144_triggered,
        &MainWindow::on_actionWSPR_2_triggered};
    auto const &rows = mode_table::rows();
    for (std::size_t i = 0; i < rows.size() && i < std::size(switches); ++i)
      m_modeTable.push_back(
          {rows[i].name, findChild<QAction *>(QLatin1String(rows[i].action)), switches[i]});
  }
  return m_modeTable;
}

void MainWindow::reapplyMode()
{
  if (m_modes)
    m_modes->reapply(m_state.mode());
}

bool MainWindow::runModeSlot(QString const &name)
{
  if (name == QLatin1String("MSK144") && !m_common.msk144Enabled)
    return false;
  for (auto const &entry : modeTable())
    if (name == QLatin1String(entry.name)) {
      (this->*entry.slot)();
      return true;
    }
  return false;
}

void MainWindow::modeChosen(QAction *action)
{
  for (auto const &entry : modeTable())
    if (entry.action == action) {
      (this->*entry.slot)();
      return;
    }
}

void MainWindow::on_actionFT8_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("FT8"));
}

void MainWindow::on_actionFT4_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("FT4"));
}

void MainWindow::on_actionFT2_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("FT2"));
}

void MainWindow::on_actionJT65_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("JT65"));
}

void MainWindow::on_actionJT9_JT65_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("JT9+JT65"));
}

void MainWindow::on_actionJT9_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("JT9"));
}

void MainWindow::on_actionT10_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("T10"));
}

void MainWindow::on_actionMSK144_triggered()
{
  if (m_modes)
    m_modes->switchTo(QStringLiteral("MSK144"));
}

void MainWindow::on_actionWSPR_2_triggered()
{
  if (m_modes)
    m_modes->switchToWspr();
}

void MainWindow::switch_mode(Modes::Mode mode)
{
  m_modes->switch_mode(mode);
}

void MainWindow::commonActions()
{
  m_modes->commonActions();
}

void MainWindow::setMinButton()
{
  if (m_modes)
    m_modes->setMinButton();
}

void MainWindow::WSPR_config(bool wspr)
{
  m_modes->WSPR_config(wspr);
}

void MainWindow::setAudioPeriod(double seconds)
{
  if (m_tciAudio) {
    m_config->transceiver_period(seconds);
    return;
  }
  // Atomic stores: the audio thread reads the period from its next block.
  if (m_detector)
    m_detector->m_period = seconds;
  if (m_modulator)
    m_modulator->m_period = seconds;
}

void MainWindow::resetToneSpacing()
{
  if (m_transmit)
    m_transmit->resetToneSpacing();
}

void MainWindow::autoSeqClicked(bool on)
{
  if (m_txMessages)
    m_txMessages->autoSeqClicked(on);
}

void MainWindow::cqMessageKindChanged()
{
  genCQMsg();
  // A generated message that was the CQ follows it.
  if (m_state.message(StationState::GeneratedMessage).startsWith(QLatin1String("CQ ")))
    m_state.setMessage(StationState::GeneratedMessage, m_state.message(6));
}

void MainWindow::modeSwitched()
{
  // Every mode switch abandons the MSK144 windows in flight.
  mskModeState();
  mskNewRun();
  if (m_decoderSession)
    m_decoderSession->modeSwitched();
}

void MainWindow::bandActivated(int index)
{
  on_bandComboBox_activated(index);
}

void MainWindow::setMsk144Period(int seconds)
{
  m_msk144Period = seconds;
}

void MainWindow::contestRulesChanged()
{
  auto const rules = m_config->contest();
  if (m_decoderSession)
    m_decoderSession->setContestRules(rules);
}

void MainWindow::setWindowTitleNow()
{
  setWindowTitle(program_title(revision()));
}

void MainWindow::runModeSlotByName(QString const &name)
{
  if (!runModeSlot(name))
    on_actionFT8_triggered();
}

void MainWindow::autoTxClicked(bool on)
{
  if (m_txMessages)
    m_txMessages->autoTxClicked(on);
}

void MainWindow::skipTx1Clicked(bool on)
{
  on_skipTx1_clicked(on);
}

void MainWindow::setTxFirst(bool first)
{
  m_txFirst = first;
}

void MainWindow::clearContestIgnore()
{
  m_contestIgnore.clear();
}

QAction *MainWindow::modeAction(QString const &name) const
{
  for (auto const &entry : modeTable())
    if (name == QLatin1String(entry.name))
      return entry.action;
  return nullptr;
}

bool MainWindow::modeOffered(QString const &name) const
{
  return name != QLatin1String("MSK144") || m_common.msk144Enabled;
}

void MainWindow::modeEntriesEnable(bool contestLock)
{
  bool const ft8Only = m_config && m_config->contest().ft8_only;
  for (auto const &entry : modeTable()) {
    if (!entry.action)
      continue;
    QString const name = QLatin1String(entry.name);
    entry.action->setEnabled(modeOffered(name) &&
                             (!contestLock || mode_table::contest_mode(name, ft8Only)));
  }
}

void MainWindow::buildModeButtons()
{
  // One refresh marks the entries of all three preset menus.
  auto const refresh = [this] { refreshDecodePreset(); };
  m_modeButtons = std::make_unique<ModeButtons>(
      *this, ModeButtons::View {ui->menuMode,
                                ui->modeButtonsLayout,
                                {{ui->actionFT8, ui->menuFT8_preset, refresh},
                                 {ui->actionFT4, ui->menuFT4_preset, refresh},
                                 {ui->actionFT2, ui->menuFT2_preset, refresh}}});
  m_concerns.modeButtons = m_modeButtons.get();
  m_modeButtons->build();
}

void MainWindow::showModePresets(QWidget *widget, QAction *action, QPoint const &pos)
{
  if (m_modeButtons)
    m_modeButtons->showModePresets(widget, action, pos);
}
