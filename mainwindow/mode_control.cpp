// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mode_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/radio.h"
#include "decodes/qsohistory.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/window_settings.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

namespace
{
  // Switches the window between operating modes, shapes its controls for each, and locks or
  // restores controls as a contest comes and goes. switchTo looks a name up in mode_table. WSPR
  // and MSK144 take their own paths; any other mode sets the state's mode, lays out the QSO
  // controls through WSPR_config, refilters the frequency list in switch_mode, settles the Tx
  // submode by the row's TxMode and finishes in commonActions. restore and reapply wrap switchTo
  // with m_restoring set, which stops a mode's auto-sequence default from overriding restored
  // settings. refreshSpecialOp parks the operator's own choices in the shared Common block on
  // entering a contest and puts them back on leaving it, while applyContestLock enables or
  // disables the affected controls.
  QString tr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }

  bool is_wspr(QString const &mode)
  {
    return mode.startsWith(QLatin1String("WSPR"));
  }
}

ModeControl::ModeControl(Ui::MainWindow &ui, StationState &state, Configuration &config,
                         window_settings::Common &common, Host &host)
  : ui {&ui}
  , m_state {state}
  , m_config {config}
  , m_common {common}
  , m_host {host}
{
  // Seeds the 77-bit flag from the starting mode, so commonActions reacts only to a real change of
  // message kind.
  m_cqWord77 = messages_77bit(m_state.mode());
}

void ModeControl::checkAction(QString const &mode)
{
  if (auto *action = modeAction(mode))
    action->setChecked(true);
}

QAction *ModeControl::modeAction(QString const &mode) const
{
  // The table row names the menu action by object name; an unknown mode, or a row whose action is
  // not in the menu, gives null, and checkAction then does nothing.
  auto const *row = mode_table::find(mode);
  if (!row)
    return nullptr;
  for (auto *action : ui->menuMode->actions())
    if (action->objectName() == QLatin1String(row->action))
      return action;
  return nullptr;
}

void ModeControl::restore(QString const &name)
{
  m_restoring = true;
  // Falls back to FT8 when the name is unknown, or when it is MSK144 while MSK144 is disabled.
  if (!switchTo(name))
    switchTo(QStringLiteral("FT8"));
  m_restoring = false;
}

void ModeControl::reapply(QString const &name)
{
  m_restoring = true;
  // Unlike restore there is no fallback: a failed switch leaves the current mode in place.
  switchTo(name);
  m_restoring = false;
}

bool ModeControl::switchTo(QString const &name)
{
  auto const *row = mode_table::find(name);
  if (!row)
    return false;
  if (row->mode == Modes::WSPR) {
    switchToWspr();
    return true;
  }
  if (row->mode == Modes::MSK144) {
    // With MSK144 disabled, the menu's check goes back to the current mode's action and the switch
    // reports failure.
    if (!m_common.msk144Enabled) {
      checkAction(m_state.mode());
      return false;
    }
    msk144();
    return true;
  }
  QString const old = m_state.mode();
  if (old == QLatin1String("WSPR-2"))
    m_host.killFile();
  // For a row whose Tx button presses to JT65, coming from a 77-bit mode, T10 or WSPR sets the
  // submode to JT9 and flips it through the transmit side; the press_to_jt65 case below flips
  // again only if the result is not JT65.
  if (row->txMode == mode_table::TxMode::press_to_jt65 &&
      (messages_77bit(old) || old == QLatin1String("T10") || is_wspr(old))) {
    m_state.setModeTx(QStringLiteral("JT9"));
    m_host.flipTxSubmode();
  }
  // The new mode must be in the state before WSPR_config and switch_mode, which read it for the
  // header, the FT4 rig switch and the history reset.
  m_state.setMode(QLatin1String(row->name));
  WSPR_config(false);
  switch_mode(row->mode);
  // own takes the mode's own name and jt65 sets JT65 outright. The press cases flip through the
  // transmit side only when the submode differs, and wspr leaves the submode as it is.
  switch (row->txMode) {
  case mode_table::TxMode::own:
    m_state.setModeTx(QLatin1String(row->name));
    break;
  case mode_table::TxMode::jt65:
    m_state.setModeTx(QStringLiteral("JT65"));
    break;
  case mode_table::TxMode::press_to_jt65:
    if (m_state.modeTx() != QLatin1String("JT65"))
      m_host.flipTxSubmode();
    break;
  case mode_table::TxMode::press_to_jt9:
    if (m_state.modeTx() != QLatin1String("JT9"))
      m_host.flipTxSubmode();
    break;
  case mode_table::TxMode::wspr:
    break;
  }
  m_host.setModeLabelStyle(m_state.mode());
  checkAction(m_state.mode());
  ui->pbTxMode->setText(QLatin1String(row->txModeText));
  ui->pbTxMode->setEnabled(row->txModeEnabled);
  // A mode that asks for auto sequencing switches it on, except while restoring, so a saved off
  // setting survives.
  if (row->autoSeq && !m_restoring) {
    m_state.setAutoSeq(true);
    m_host.autoSeqClicked(true);
  }
  m_state.setPeriod(row->period);
  bool const ft4ft2 = row->mode == Modes::FT4 || row->mode == Modes::FT2;
  // The hint button is clicked rather than just checked, so its handler runs.
  if (ft4ft2 && !ui->hintButton->isChecked())
    ui->hintButton->click();
  // commonActions re-enables the hint button for FT8, so the FT8 block after it, which forces hint
  // on and then disables and hides the button, has the last word.
  commonActions();
  if (row->mode == Modes::FT8) {
    if (!ui->hintButton->isChecked())
      ui->hintButton->click();
    ui->hintButton->setEnabled(false);
    ui->hintButton->hide();
    ui->candListSpinBox->setEnabled(true);
    ui->DTCenterSpinBox->setEnabled(true);
    ui->DTCenterSpinBox->show();
    ui->pbTxMode->hide();
    // Hound and SuperFox are offered in FT8 only, and not during a contest.
    bool const contest = m_config.contest().active;
    ui->actionEnable_hound_mode->setEnabled(!contest);
    ui->actionSuperFox_mode->setEnabled(!contest);
    ui->HoundButton->setEnabled(!contest);
  } else {
    // Every mode other than FT8 leaves hound mode off and its entries disabled; only FT8 outside a
    // contest enables them again, here or in applyContestLock.
    houndOff();
  }
  return true;
}

void ModeControl::houndOff()
{
  ui->actionEnable_hound_mode->setChecked(false);
  ui->actionEnable_hound_mode->setEnabled(false);
  m_common.enableHoundMode = false;
  ui->HoundButton->setEnabled(false);
  ui->actionUse_TX_frequency_jumps->setChecked(false);
  ui->actionSuperFox_mode->setEnabled(false);
}

void ModeControl::msk144()
{
  if (m_state.mode() == QLatin1String("WSPR-2"))
    m_host.killFile();
  // Entering MSK144 from another mode turns Enable Tx off by clicking it, so its handler runs.
  if (m_state.mode() != QLatin1String("MSK144") && m_state.txEnabled())
    ui->enableTxButton->click();
  m_state.setMode(QStringLiteral("MSK144"));
  WSPR_config(false);
  int period = m_common.msk144TrPeriod;
  // The period follows the band the dial is in: a dial on a band the table keys as sixMetre takes
  // msk144TrPeriod6m, and a band keyed general keeps msk144TrPeriod.
  switch (mode_table::msk_period_key(m_config.bands()->find(m_state.dialFrequency()))) {
  case mode_table::MskPeriodKey::twoMetre:
    period = m_common.msk144TrPeriod2m;
    break;
  case mode_table::MskPeriodKey::sixMetre:
    period = m_common.msk144TrPeriod6m;
    break;
  case mode_table::MskPeriodKey::general:
    break;
  }
  m_host.setMsk144Period(period);
  m_state.setPeriod(period);
  switch_mode(Modes::MSK144);
  // The period is set again after switch_mode, which may move the band combo and activate another
  // band, so the MSK144 period is what the state holds at the end.
  m_state.setPeriod(period);
  m_state.setModeTx(QStringLiteral("MSK144"));
  m_host.setModeLabelStyle(m_state.mode());
  checkAction(m_state.mode());
  // The doubled ampersand shows as one, since a single one would mark a mnemonic.
  ui->pbTxMode->setText(QStringLiteral("Tx MSK144 &&"));
  ui->pbTxMode->setEnabled(false);
  if (!m_restoring) {
    m_state.setAutoSeq(true);
    m_host.autoSeqClicked(true);
  }
  houndOff();
  commonActions();
  houndOff();
  m_host.mskMenuMark();
}

void ModeControl::switchToWspr()
{
  if (m_state.mode() != QLatin1String("WSPR-2") && m_state.txEnabled())
    ui->enableTxButton->click();
  m_state.setMode(QStringLiteral("WSPR-2"));
  WSPR_config(true);
  switch_mode(Modes::WSPR);
  // The transmit side, the companions and the event log know the WSPR
  // submode by this name.
  m_state.setModeTx(QStringLiteral("WSPR"));
  // WSPR-2 has a fixed 120 s period; the progress bar below counts to 120 and shows value over
  // maximum.
  m_state.setPeriod(120.0);
  m_host.applyReceiveMode();
  m_host.setAudioPeriod(120.0);
  m_host.resetToneSpacing();
  m_host.setModeLabelStyle(m_state.mode());
  if (auto *label = m_host.modeLabel())
    label->setText(m_state.mode());
  checkAction(m_state.mode());
  // WSPR transmits at the WSPR spin box's frequency.
  m_state.setTxFrequency(ui->WSPRfreqSpinBox->value());
  ui->pbTxMode->setText(tr("Tx WSPR"));
  ui->pbTxMode->setEnabled(false);
  houndOff();
  setMinButton();
  ui->TxMinuteButton->setEnabled(false);
  ui->candListSpinBox->setEnabled(false);
  ui->DTCenterSpinBox->setEnabled(false);
  ui->DTCenterSpinBox->hide();
  m_host.setClockStyle(true);
  if (auto *bar = m_host.periodProgress()) {
    bar->setMaximum(120);
    bar->setFormat(QStringLiteral("%v/%m"));
  }
  m_host.modeSwitched();
  m_host.statusChanged();
  m_host.reapplySpotText();
}

void ModeControl::switch_mode(Modes::Mode mode)
{
  QString const current = m_state.mode();
  // Only a real change of mode flips the rig's FT4 setting and resets the QSO history. Leaving FT4
  // turns the setting off and entering FT4 turns it on; a change between two other modes only
  // resets the history.
  if (m_lastMode != current) {
    if (m_lastMode == QLatin1String("FT4"))
      m_config.transceiver_ft4_mode(false);
    else if (current == QLatin1String("FT4"))
      m_config.transceiver_ft4_mode(true);
    if (auto *history = m_host.roadHistory())
      history->init();
    m_lastMode = current;
    if (m_config.write_decoded_debug())
      m_host.writeToALLTXT(QStringLiteral("QSO history initialized by switch_mode"));
  }
  // The list is filtered to region and mode, and the band combo moves to the best working entry
  // for the dial; a negative index, or one past the combo's rows, leaves the band alone.
  if (auto *list = m_config.frequencies()) {
    list->filter(m_config.region(), mode);
    int const index = list->best_working_frequency(m_state.dialFrequency());
    if (index >= 0 && index < ui->bandComboBox->count()) {
      ui->bandComboBox->setCurrentIndex(index);
      m_host.bandActivated(index);
    }
  }
  // WSPR keeps no QSO count. In other modes prompt-to-log colours the count label green and wins
  // when both options are set; logging by itself colours it blue.
  if (!is_wspr(current)) {
    m_host.countQSOs();
    // Green when each contact asks before it is logged, blue when it is
    // logged by itself.
    QString const colour = m_config.prompt_to_log() ? QStringLiteral("#99ff99")
                           : m_config.autolog()     ? QStringLiteral("#9999ff")
                                                    : QStringLiteral("#ffffff");
    if (auto *label = m_host.qsoCountLabel())
      label->setStyleSheet(QStringLiteral("QLabel{background: %1}")
                               .arg(Radio::convert_dark(colour, m_host.darkStyle())));
  }
  m_host.refreshDecodePreset();
  // While a Tx again is pending, the Enable Tx face is left as it is.
  if (!m_host.txAgainPending())
    m_host.setEnableTxButtonStyle();
}

void ModeControl::commonActions()
{
  QString const mode = m_state.mode();
  m_host.setAutoSeqButtonStyle(m_state.autoSeq());
  // The period, block size, FFT size and stop step reach the receive path,
  // the detector and the waterfall together.
  m_host.applyReceiveMode();
  m_host.setAudioPeriod(m_state.period());
  m_host.resetToneSpacing();
  if (auto *graph = m_host.wideGraph())
    graph->setModeTx(m_state.modeTx());
  if (auto *label = m_host.modeLabel())
    label->setText(mode);
  QString const header = mode_table::header_columns(mode) + tr("Freq   Message");
  ui->decodedTextLabel->setTextFormat(Qt::PlainText);
  ui->decodedTextLabel->setText(header);
  m_host.setBandLabelColour(QStringLiteral("#fdedc5"));
  ui->label_6->setText(tr("Band"));
  ui->decodedTextLabel2->setText(header);
  ui->label_7->setText(tr("Rx Frequency"));
  ui->TxMinuteButton->setEnabled(true);
  setMinButton();
  m_host.setClockStyle(true);
  if (auto *bar = m_host.periodProgress()) {
    // The maximum takes the period's whole seconds, so a 7.5 s period gives a bar of 7.
    bar->setMaximum(static_cast<int>(m_state.period()));
    bar->setFormat(mode_table::progress_format(m_state.period()));
  }
  m_host.statusChanged();
  m_host.reapplySpotText();

  bool const ft4ft2 = mode == QLatin1String("FT4") || mode == QLatin1String("FT2");
  if (ft4ft2) {
    // Entering FT4 or FT2 clicks RRR off and locks it. m_rrrAutoCleared remembers that it was on,
    // so the next mode that frees the box outside a contest clicks it back on.
    if (ui->rrrCheckBox->isChecked()) {
      m_rrrAutoCleared = true;
      ui->rrrCheckBox->click();
    }
    ui->rrrCheckBox->setEnabled(false);
    ui->rrr1CheckBox->setEnabled(false);
    if (!ui->hintButton->isChecked())
      ui->hintButton->click();
    ui->hintButton->setEnabled(false);
  } else {
    if (!m_config.contest().active) {
      ui->rrrCheckBox->setEnabled(true);
      ui->rrr1CheckBox->setEnabled(true);
      if (m_rrrAutoCleared) {
        m_rrrAutoCleared = false;
        ui->rrrCheckBox->click();
      }
    }
    // Only FT8 re-enables the hint button here; FT4 and FT2 lock it on above.
    if (mode == QLatin1String("FT8"))
      ui->hintButton->setEnabled(true);
  }
  if (mode == QLatin1String("FT8")) {
    ui->syncButton->show();
  } else {
    ui->candListSpinBox->setEnabled(false);
    ui->DTCenterSpinBox->setEnabled(false);
    ui->DTCenterSpinBox->hide();
    ui->pbTxMode->show();
    ui->hintButton->show();
    ui->syncButton->hide();
  }

  bool const words77 = messages_77bit(mode);
  // A switch between 77-bit and other messages refreshes the CQ word only when a word of at least
  // three characters is set; the flag is updated either way.
  if (m_host.cqWord().size() >= 3 && words77 != m_cqWord77) {
    m_host.showCqWord();
    m_host.cqMessageKindChanged();
  }
  m_cqWord77 = words77;
  // The background transmit work is aborted with the dial and the new mode.
  m_host.abortTxBackground(QStringLiteral("mode change"), m_state.dialFrequency(), mode);
  m_host.modeSwitched();
}

void ModeControl::setMinButton()
{
  // The table chooses text and colour from the mode and tx-first; the colour is converted for the
  // dark style.
  auto const face = mode_table::min_button(m_state.mode(), m_host.txFirst());
  ui->TxMinuteButton->setText(face.text);
  ui->TxMinuteButton->setStyleSheet(QStringLiteral("QPushButton {background: %1}")
                                        .arg(Radio::convert_dark(face.colour, m_host.darkStyle())));
}

void ModeControl::txMinuteClicked(bool checked)
{
  // In FT8 with SuperFox and hound both on, the operator cannot change the period: the check is
  // put back from txFirst, unless m_forcingTxPeriod is set.
  if (m_state.mode() == QLatin1String("FT8") && m_common.superFoxMode && m_common.enableHoundMode &&
      !m_forcingTxPeriod) {
    ui->TxMinuteButton->setChecked(m_host.txFirst());
    return;
  }
  m_host.setTxFirst(checked);
  if (m_state.transmitting() && m_config.write_decoded_debug())
    m_host.writeToALLTXT(QStringLiteral("Tx halted: period changed via TX period button"));
  // A period that no longer matches the standard messages' tx-first, while Tx is enabled with auto
  // sequencing on, clears the DX call.
  if (checked != m_host.stdMsgsTxFirst() && m_state.txEnabled() && m_state.autoSeq())
    m_host.clearDX(QStringLiteral(" cleared, Tx Minute button clicked"));
  setMinButton();
}

void ModeControl::WSPR_config(bool wspr)
{
  ui->decodedTextBrowser2->setVisible(!wspr);
  ui->decodedTextLabel2->setVisible(!wspr);
  // Without the Rx-frequency pane beside it the button column keeps its own
  // width at the right instead of stretching over the whole half.
  ui->horizontalLayout_2->setAlignment(ui->verticalLayout_2,
                                       wspr ? Qt::AlignRight : Qt::Alignment {});
  // Page 1 of the stack holds the WSPR controls, page 0 the QSO controls.
  ui->controls_stack_widget->setCurrentIndex(wspr ? 1 : 0);
  ui->QSO_controls_widget->setVisible(!wspr);
  ui->DX_controls_widget->setEnabled(!wspr);
  ui->WSPR_controls_widget->setVisible(wspr);
  // The Band label shows outside WSPR only while cbMenus is checked.
  ui->label_6->setVisible(!wspr && ui->cbMenus->isChecked());
  ui->label_7->setVisible(!wspr);
  for (QWidget *button :
       {static_cast<QWidget *>(ui->logQSOButton), static_cast<QWidget *>(ui->DecodeButton),
        static_cast<QWidget *>(ui->filterButton), static_cast<QWidget *>(ui->AGCcButton),
        static_cast<QWidget *>(ui->swlButton), static_cast<QWidget *>(ui->ClearDxButton),
        static_cast<QWidget *>(ui->hintButton), static_cast<QWidget *>(ui->AutoSeqButton),
        static_cast<QWidget *>(ui->bypassButton), static_cast<QWidget *>(ui->syncButton)})
    button->setEnabled(!wspr);
  ui->syncButton->setVisible(!wspr);
  // These four buttons also stay disabled during a contest.
  bool const contest = m_config.contest().active;
  for (QWidget *button :
       {static_cast<QWidget *>(ui->HoundButton), static_cast<QWidget *>(ui->AutoTxButton),
        static_cast<QWidget *>(ui->singleQSOButton), static_cast<QWidget *>(ui->AnsB4Button)})
    button->setEnabled(!wspr && !contest);
  if (wspr) {
    ui->decodedTextLabel->setText(QStringLiteral("UTC    dB   DT ") +
                                  tr("    Freq     Drift  Call          Grid    dBm   Dist"));
  } else {
    ui->decodedTextLabel->setText(mode_table::header_columns(m_state.mode()) +
                                  tr("Freq   Message"));
  }
  ui->decodedTextLabel->setTextFormat(Qt::PlainText);
  m_host.setBandLabelColour(QStringLiteral("#fdedc5"));
  ui->label_6->setText(tr("Band"));
  // The split transmit frequency is a QSO mode's; WSPR transmits on the
  // dial.
  if (wspr && m_config.is_transceiver_online())
    m_config.transceiver_tx_frequency(0);
  // applyContestLock reads this so that a lifted lock does not enable QSO buttons in the WSPR
  // layout.
  m_wsprLayout = wspr;
  m_host.enable_DXCC_entity();
}

void ModeControl::refreshSpecialOp(bool initial)
{
  // Rules, contest log, window title and lock are refreshed on every call. The rest runs only
  // after startup, and only when the special-op id changed, for example from none to a contest.
  int const old = m_specialOp;
  m_specialOp = static_cast<int>(m_config.special_op_id());
  auto const rules = m_config.contest();
  m_host.contestRulesChanged();
  m_host.refreshContestLog(false);
  m_host.setWindowTitleNow();
  applyContestLock(rules.active);
  if (initial || old == m_specialOp)
    return;
  if (m_config.write_decoded_debug())
    m_host.writeToALLTXT(
        QStringLiteral("Special operating activity changed, TX halted and messages cleared"));
  m_host.clearContestIgnore();
  ui->directionLineEdit->setText(m_config.special_op_cq_direction());
  bool const ft8Only = rules.ft8_only;
  if (rules.active) {
    // The operator's settings are parked only once. Moving between contests keeps the first
    // parking, and if no mode was parked, a current non-contest mode is parked now.
    if (!m_common.contestParked) {
      parkContestState();
    } else if (m_common.parkedMode.isEmpty() &&
               !mode_table::contest_mode(m_state.mode(), ft8Only)) {
      m_common.parkedMode = m_state.mode();
    }
    if (mode_table::contest_selects_ft8(m_state.mode(), m_common.parkedMode, ft8Only))
      switchTo(QStringLiteral("FT8"));
    forceContestControls();
    // The lock is applied again now that the mode and the forced controls are in place, since the
    // lock reads the mode for hound and RRR.
    applyContestLock(true);
  } else if (m_common.contestParked) {
    // Unlocking comes first because a click on a disabled box does nothing, and restoring RRR
    // below needs the box enabled.
    applyContestLock(false);
    QString const mode = mode_table::mode_to_restore(m_common.parkedMode, m_state.mode());
    // The restored mode goes through the host's mode slot by name, as a menu choice would.
    if (mode != m_state.mode())
      m_host.runModeSlotByName(mode);
    if (m_state.autoTx() != m_common.parkedAutoTx) {
      m_state.setAutoTx(m_common.parkedAutoTx);
      m_host.autoTxClicked(m_common.parkedAutoTx);
    }
    if (ui->skipTx1->isChecked() != m_common.parkedSkipTx1) {
      ui->skipTx1->setChecked(m_common.parkedSkipTx1);
      m_host.skipTx1Clicked(m_common.parkedSkipTx1);
    }
    ui->actionReport_message_priority->setChecked(m_common.parkedRprtPriority);
    ui->actionMaxDistance->setChecked(m_common.parkedMaxDistance);
    ui->actionHide_FT_contest_messages->setChecked(m_common.parkedHideFTContest);
    ui->actionAnswerWorkedB4->setChecked(m_common.parkedAnswerWorkedB4);
    QString const now = m_state.mode();
    // FT4 and FT2 keep RRR locked off, so a parked RRR is remembered in m_rrrAutoCleared for the
    // next mode that frees the box.
    if (now == QLatin1String("FT4") || now == QLatin1String("FT2")) {
      if (m_common.parkedRrr)
        m_rrrAutoCleared = true;
    } else if (ui->rrrCheckBox->isChecked() != m_common.parkedRrr) {
      ui->rrrCheckBox->click();
    }
    // Clearing the parking lets the next contest park fresh settings.
    m_common.contestParked = false;
    m_common.parkedMode.clear();
  }
  // Entering and leaving both clear the DX call, and halt Tx when it is enabled or busy.
  m_host.clearDX(QStringLiteral(" cleared, special operating activity changed"));
  if (m_state.txEnabled() || m_host.txBusy())
    m_host.haltTx(QStringLiteral("special operating activity changed "));
}

void ModeControl::parkContestState()
{
  m_common.parkedAutoTx = m_state.autoTx();
  m_common.parkedSkipTx1 = ui->skipTx1->isChecked();
  // An RRR that FT4 or FT2 cleared by itself still counts as on.
  m_common.parkedRrr = ui->rrrCheckBox->isChecked() || m_rrrAutoCleared;
  m_common.parkedMaxDistance = ui->actionMaxDistance->isChecked();
  m_common.parkedRprtPriority = ui->actionReport_message_priority->isChecked();
  m_common.parkedAnswerWorkedB4 = ui->actionAnswerWorkedB4->isChecked();
  m_common.parkedHideFTContest = ui->actionHide_FT_contest_messages->isChecked();
  bool const ft8Only = m_config.contest().ft8_only;
  // A mode the contest accepts is parked as an empty name.
  m_common.parkedMode =
      mode_table::contest_mode(m_state.mode(), ft8Only) ? QString {} : m_state.mode();
  m_common.contestParked = true;
}

void ModeControl::forceContestControls()
{
  // A contest answers by itself, sends no RRR and keeps its own priorities.
  if (ui->actionEnable_hound_mode->isChecked())
    ui->actionEnable_hound_mode->setChecked(false);
  // Auto Tx is set in the state and the host's handler runs, as a click would.
  if (!m_state.autoTx()) {
    m_state.setAutoTx(true);
    m_host.autoTxClicked(true);
  }
  if (ui->actionSingleShot->isChecked())
    ui->actionSingleShot->setChecked(false);
  auto const rules = m_config.contest();
  if (rules.force_skip_tx1 && !ui->skipTx1->isChecked()) {
    ui->skipTx1->setChecked(true);
    m_host.skipTx1Clicked(true);
  }
  // If a contest both forces and forbids Skip Tx1, the forbid runs last and wins.
  if (rules.forbid_skip_tx1 && ui->skipTx1->isChecked()) {
    ui->skipTx1->setChecked(false);
    m_host.skipTx1Clicked(false);
  }
  // RRR is clicked off so its handler runs.
  if (ui->rrrCheckBox->isChecked())
    ui->rrrCheckBox->click();
  for (QAction *action : {ui->actionMaxDistance, ui->actionReport_message_priority,
                          ui->actionHide_FT_contest_messages, ui->actionAutoFilter})
    if (action->isChecked())
      action->setChecked(false);
  if (!ui->actionAnswerWorkedB4->isChecked())
    ui->actionAnswerWorkedB4->setChecked(true);
}

void ModeControl::applyContestLock(bool lock)
{
  auto const rules = m_config.contest();
  QString const mode = m_state.mode();
  // Hound access is an FT8 affair and never a contest's.
  if (lock) {
    houndOff();
  } else if (mode == QLatin1String("FT8")) {
    ui->actionEnable_hound_mode->setEnabled(true);
    ui->actionSuperFox_mode->setEnabled(true);
    ui->HoundButton->setEnabled(true);
  }
  ui->AutoTxButton->setEnabled(!lock && !m_wsprLayout);

  // Call priority with CQ search: a contest suspends it but keeps its check
  // for the day the contest is over.
  int const priority = ui->actionCallMid->isChecked() ? 2 : ui->actionCallEnd->isChecked() ? 3 : 0;
  // Priority is 2 for call mid, 3 for call end and 0 for neither. With no priority the search
  // check is cleared, unless the contest suspends it; a suspension only disables the entry and
  // keeps the check.
  bool const suspended = lock && rules.suspend_priority_search_cq;
  auto *search = ui->actionCallPriorityAndSearchCQ;
  if (priority == 0 && !suspended && search->isChecked())
    search->setChecked(false);
  search->setEnabled(priority != 0 && !suspended);
  if (priority != 0 && search->isChecked())
    m_host.setAutoSeqLabelNow();

  ui->actionHide_FT_contest_messages->setEnabled(!lock);
  ui->actionAnswerWorkedB4->setEnabled(!lock);
  ui->AnsB4Button->setEnabled(!lock && !m_wsprLayout);
  ui->actionSingleShot->setEnabled(!lock);
  ui->singleQSOButton->setEnabled(!lock && !m_wsprLayout);

  // A contest that forces or forbids Skip Tx1 locks it and Skip Grid; otherwise the host sets
  // them.
  if (lock && (rules.force_skip_tx1 || rules.forbid_skip_tx1)) {
    ui->skipTx1->setEnabled(false);
    ui->skipGrid->setEnabled(false);
  } else {
    m_host.toggleSkipTx1Now();
  }
  bool const forced = lock && rules.force_skip_tx1;
  ui->txb1->setEnabled(!forced);
  ui->tx1->setEnabled(!forced);
  // The Tx1 radio button is also off while auto sequencing runs.
  ui->txrb1->setEnabled(!forced && !m_state.autoSeq());

  bool const rrrFixed = mode == QLatin1String("FT4") || mode == QLatin1String("FT2");
  ui->rrrCheckBox->setEnabled(!lock && !rrrFixed);
  ui->rrr1CheckBox->setEnabled(!lock && !rrrFixed);
  ui->actionMaxDistance->setEnabled(!lock);
  ui->actionReport_message_priority->setEnabled(!lock);
  // Auto filter is disabled while the priority CQ search is checked.
  ui->actionAutoFilter->setEnabled(!lock && !search->isChecked());

  // The lamp tells which contest holds the controls.
  bool const dark = m_host.darkStyle();
  ui->labelContest->setAutoFillBackground(true);
  // The enabled state is the lamp: lit under a lock, greyed otherwise.
  ui->labelContest->setEnabled(lock);
  if (lock) {
    ui->labelContest->setStyleSheet(
        QStringLiteral("QLabel{color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 3px; padding: 1px 4px}")
            .arg(Radio::convert_dark(QStringLiteral("#000000"), dark),
                 Radio::convert_dark(QStringLiteral("#99ff99"), dark),
                 Radio::convert_dark(QStringLiteral("#005400"), dark)));
  } else {
    ui->labelContest->setStyleSheet(
        QStringLiteral("QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}"));
  }
  QString tip = QCoreApplication::translate(
      "MainWindow", "Lit while a contest is selected on the Contest tab of the settings");
  QString const name = m_config.special_op_name();
  // The contest's name heads the tooltip while the lock holds.
  if (lock && !name.isEmpty())
    tip = name + QLatin1Char('\n') + tip;
  ui->labelContest->setToolTip(tip);

  // Contests run in FT8, and in FT4 where the contest allows it.
  m_host.modeEntriesEnable(lock);
}
