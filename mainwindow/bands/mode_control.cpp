// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/bands/mode_control.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/radio.h"
#include "core/version.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/cycle/tx_messages.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

namespace
{
  QString mwTr(char const *text)
  {
    // Strings are translated in the MainWindow context, so they share that window's translations.
    return QCoreApplication::translate("MainWindow", text);
  }

  bool is_wspr(QString const &mode)
  {
    // This is a prefix test, so both the WSPR-2 mode name and the WSPR Tx submode name match.
    return mode.startsWith(QLatin1String("WSPR"));
  }
}

ModeControl::ModeControl(View const &view, StationState &state, Configuration &config,
                         window_settings::Common &common, AllTxtLines &allTxt, TxHalt &halt)
  : m_view {view}
  , m_state {state}
  , m_config {config}
  , m_common {common}
  , m_allTxt {allTxt}
  , m_halt {halt}
{
  connect(m_view.TxMinuteButton, &QPushButton::clicked, this,
          [this](bool checked) { txMinuteClicked(checked); });
  // The Hint button shows the window's setting; the operator's click sets it.
  connect(m_view.hintButton, &QAbstractButton::clicked, this,
          [this](bool checked) { m_common.hint = checked; });
  // The button shows the state's period (its check is bound to it); its
  // face follows whoever changes it.
  connect(&m_state, &StationState::txFirstChanged, this, [this] { setMinButton(); });
  // The Mode menu's entries are one family: the entry chosen runs its row's
  // switch.
  if (auto *first = modeAction(QStringLiteral("FT8")))
    if (auto *group = first->actionGroup())
      connect(group, &QActionGroup::triggered, this, [this](QAction *action) {
        // The triggered action is mapped back to its table row by comparing it with each row's
        // menu action; an action that matches no row is ignored.
        for (auto const &row : mode_table::rows())
          if (modeAction(QLatin1String(row.name)) == action) {
            switchTo(QLatin1String(row.name));
            return;
          }
      });
}

bool ModeControl::run(QString const &name)
{
  // Only MSK144 can be refused here, when its setting is off; an unknown name fails inside
  // switchTo.
  if (name == QLatin1String("MSK144") && !m_common.msk144Enabled)
    return false;
  return switchTo(name);
}

void ModeControl::runOrFt8(QString const &name)
{
  // This falls back to FT8 for a refused MSK144 and for any name the mode table does not know.
  if (!run(name))
    switchTo(QStringLiteral("FT8"));
}

bool ModeControl::modeOffered(QString const &name) const
{
  return name != QLatin1String("MSK144") || m_common.msk144Enabled;
}

bool ModeControl::available(QString const &name) const
{
  if (!modeOffered(name))
    return false;
  // A known mode with no Mode menu entry still counts as available. An entry's enabled state
  // reflects any contest lock set by modeEntriesEnable.
  if (auto *action = modeAction(name))
    return action->isEnabled();
  return true;
}

void ModeControl::modeEntriesEnable(bool contestLock)
{
  bool const ft8Only = m_config.contest().ft8_only;
  for (auto const &row : mode_table::rows()) {
    QString const name = QLatin1String(row.name);
    // Under a contest lock, only the modes that contest_mode accepts (given the contest's FT8-only
    // rule) stay selectable; without the lock, every offered mode does.
    if (auto *action = modeAction(name))
      action->setEnabled(modeOffered(name) &&
                         (!contestLock || mode_table::contest_mode(name, ft8Only)));
  }
}

void ModeControl::flipTxSubmode()
{
  emit txSubmodeToFlip();
}

void ModeControl::checkAction(QString const &mode)
{
  if (auto *action = modeAction(mode))
    action->setChecked(true);
}

QAction *ModeControl::modeAction(QString const &mode) const
{
  // The name resolves through the table's action object name, so an unknown name, or an entry
  // missing from the menu, gives nullptr and callers skip it.
  auto const *row = mode_table::find(mode);
  if (!row)
    return nullptr;
  for (auto *action : m_view.menuMode->actions())
    if (action->objectName() == QLatin1String(row->action))
      return action;
  return nullptr;
}

void ModeControl::restore(QString const &name)
{
  // m_restoring is passed on to completeModeSwitch. A saved mode that no longer switches, such as
  // MSK144 with its setting off, falls back to FT8.
  m_restoring = true;
  if (!switchTo(name))
    switchTo(QStringLiteral("FT8"));
  m_restoring = false;
}

void ModeControl::reapply(QString const &name)
{
  // Unlike restore there is no fallback: a refused switch leaves the current mode in place.
  m_restoring = true;
  switchTo(name);
  m_restoring = false;
}

bool ModeControl::switchTo(QString const &name)
{
  auto const *row = mode_table::find(name);
  if (!row)
    return false;
  // WSPR and MSK144 take their own paths and skip the table-driven steps below.
  if (row->mode == Modes::WSPR) {
    switchToWspr();
    return true;
  }
  if (row->mode == Modes::MSK144) {
    if (!m_common.msk144Enabled) {
      // The current mode's action is checked again so the menu does not show the refused MSK144 as
      // chosen.
      checkAction(m_state.mode());
      return false;
    }
    msk144();
    return true;
  }
  QString const old = m_state.mode();
  // When a press_to_jt65 row is entered from a 77-bit mode, T10 or WSPR, the Tx submode is first
  // set to JT9 and a flip is requested, before the new mode takes effect.
  if (row->txMode == mode_table::TxMode::press_to_jt65 &&
      (messages_77bit(old) || old == QLatin1String("T10") || is_wspr(old))) {
    m_state.setModeTx(QStringLiteral("JT9"));
    flipTxSubmode();
  }
  m_state.setMode(QLatin1String(row->name));
  // This puts back the QSO layout whatever mode was left, including WSPR.
  WSPR_config(false);
  markRigFt4();
  // Each row sets how its Tx submode follows: its own name, a fixed JT65, a flip toward JT65 or
  // JT9 only when not already there, or no change for wspr.
  switch (row->txMode) {
  case mode_table::TxMode::own:
    m_state.setModeTx(QLatin1String(row->name));
    break;
  case mode_table::TxMode::jt65:
    m_state.setModeTx(QStringLiteral("JT65"));
    break;
  case mode_table::TxMode::press_to_jt65:
    if (m_state.modeTx() != QLatin1String("JT65"))
      flipTxSubmode();
    break;
  case mode_table::TxMode::press_to_jt9:
    if (m_state.modeTx() != QLatin1String("JT9"))
      flipTxSubmode();
    break;
  case mode_table::TxMode::wspr:
    break;
  }
  checkAction(m_state.mode());
  m_view.pbTxMode->setText(QLatin1String(row->txModeText));
  m_view.pbTxMode->setEnabled(row->txModeEnabled);
  m_state.setPeriod(row->period);
  bool const ft4ft2 = row->mode == Modes::FT4 || row->mode == Modes::FT2;
  if (ft4ft2)
    hintOn();
  // commonActions runs before the FT8 block so the FT8 settings win. For FT8 it enables the Hint
  // button, which the block then disables and hides.
  commonActions();
  if (row->mode == Modes::FT8) {
    hintOn();
    m_view.hintButton->setEnabled(false);
    m_view.hintButton->hide();
    m_view.candListSpinBox->setEnabled(true);
    m_view.DTCenterSpinBox->setEnabled(true);
    m_view.DTCenterSpinBox->show();
    m_view.pbTxMode->hide();
    // Hound and SuperFox are offered in FT8 only, and not during a contest.
    bool const contest = m_config.contest().active;
    m_view.actionEnable_hound_mode->setEnabled(!contest);
    m_view.actionSuperFox_mode->setEnabled(!contest);
    m_view.HoundButton->setEnabled(!contest);
  } else {
    // Any other mode loses Hound and SuperFox access.
    houndOff();
  }
  // This comes last, once every widget reflects the new mode.
  m_state.completeModeSwitch(m_restoring);
  return true;
}

void ModeControl::houndOff()
{
  m_state.setHoundMode(false);
  m_view.actionEnable_hound_mode->setEnabled(false);
  m_view.HoundButton->setEnabled(false);
  m_view.actionUse_TX_frequency_jumps->setChecked(false);
  m_view.actionSuperFox_mode->setEnabled(false);
}

void ModeControl::msk144()
{
  // Tx enable is turned off through the signal only when arriving from another mode; re-running
  // MSK144 keeps it.
  if (m_state.mode() != QLatin1String("MSK144") && m_state.txEnabled())
    emit enableTxToSwitch(false);
  m_state.setMode(QStringLiteral("MSK144"));
  WSPR_config(false);
  int period = m_common.msk144TrPeriod;
  // The period follows the band of the dial frequency. For example, a band the table keys as
  // twoMetre uses msk144TrPeriod2m, and a general band keeps msk144TrPeriod.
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
  m_state.setMsk144Period(period);
  m_state.setPeriod(period);
  markRigFt4();
  m_state.setPeriod(period);
  m_state.setModeTx(QStringLiteral("MSK144"));
  checkAction(m_state.mode());
  // && shows as a single ampersand on a button label.
  m_view.pbTxMode->setText(QStringLiteral("Tx MSK144 &&"));
  m_view.pbTxMode->setEnabled(false);
  houndOff();
  commonActions();
  houndOff();
  m_state.completeModeSwitch(m_restoring);
}

void ModeControl::switchToWspr()
{
  // As in msk144, Tx enable is dropped only when arriving from another mode.
  if (m_state.mode() != QLatin1String("WSPR-2") && m_state.txEnabled())
    emit enableTxToSwitch(false);
  m_state.setMode(QStringLiteral("WSPR-2"));
  WSPR_config(true);
  markRigFt4();
  // The transmit side, the companions and the event log know the WSPR
  // submode by this name.
  m_state.setModeTx(QStringLiteral("WSPR"));
  m_state.setPeriod(120.0);
  checkAction(m_state.mode());
  m_state.setTxFrequency(m_view.WSPRfreqSpinBox->value());
  m_view.pbTxMode->setText(mwTr("Tx WSPR"));
  m_view.pbTxMode->setEnabled(false);
  houndOff();
  // The minute button's face is updated and then the button is disabled, so it shows the period
  // but cannot change it in WSPR.
  setMinButton();
  m_view.TxMinuteButton->setEnabled(false);
  m_view.candListSpinBox->setEnabled(false);
  m_view.DTCenterSpinBox->setEnabled(false);
  m_view.DTCenterSpinBox->hide();
  // commonActions is not run here, so the WSPR column header set by WSPR_config stays.
  m_state.completeModeSwitch(m_restoring);
}

// FT4, FT2 and FT8 decode with hints always.
void ModeControl::hintOn()
{
  // Both the window setting and the button face are set, because setChecked does not emit clicked
  // and so does not reach the constructor's handler.
  m_common.hint = true;
  m_view.hintButton->setChecked(true);
}

void ModeControl::markRigFt4()
{
  QString const current = m_state.mode();
  // This acts only on a change of mode: leaving FT4 turns the rig's FT4 mode off and entering FT4
  // turns it on. So FT8 to FT4 sends true, FT4 to FT2 sends false, and FT8 to JT65 sends nothing.
  if (m_lastMode != current) {
    if (m_lastMode == QLatin1String("FT4"))
      m_config.transceiver_ft4_mode(false);
    else if (current == QLatin1String("FT4"))
      m_config.transceiver_ft4_mode(true);
    m_lastMode = current;
  }
}

void ModeControl::commonActions()
{
  QString const mode = m_state.mode();
  // The header's leading columns come from the mode table; the Rx-frequency pane gets the same
  // header.
  QString const header = mode_table::header_columns(mode) + mwTr("Freq   Message");
  m_view.decodedTextLabel->setTextFormat(Qt::PlainText);
  m_view.decodedTextLabel->setText(header);
  m_view.label_6->setText(mwTr("Band"));
  m_view.decodedTextLabel2->setText(header);
  m_view.label_7->setText(mwTr("Rx Frequency"));
  m_view.TxMinuteButton->setEnabled(true);
  setMinButton();

  bool const ft4ft2 = mode == QLatin1String("FT4") || mode == QLatin1String("FT2");
  if (ft4ft2) {
    // FT4 and FT2 send no RRR, so a set RRR is cleared through rrrToChoose and m_rrrAutoCleared
    // remembers this. For example, with RRR on in FT8, switching to FT4 leaves it off and the flag
    // set.
    if (m_state.rrr()) {
      m_rrrAutoCleared = true;
      emit rrrToChoose(false);
    }
    m_view.rrrCheckBox->setEnabled(false);
    m_view.rrr1CheckBox->setEnabled(false);
    hintOn();
    m_view.hintButton->setEnabled(false);
  } else {
    if (!m_config.contest().active) {
      m_view.rrrCheckBox->setEnabled(true);
      m_view.rrr1CheckBox->setEnabled(true);
      // Back in another mode outside a contest, the cleared RRR is restored: with rrr now false,
      // rrrToChoose(true) is emitted and the flag drops. During a contest the flag is kept for
      // later.
      if (m_rrrAutoCleared) {
        m_rrrAutoCleared = false;
        emit rrrToChoose(!m_state.rrr());
      }
    }
    if (mode == QLatin1String("FT8"))
      m_view.hintButton->setEnabled(true);
  }
  if (mode == QLatin1String("FT8")) {
    m_view.syncButton->show();
  } else {
    // Non-FT8 modes lose the candidate and DT centre spin boxes; switchTo's FT8 branch shows them
    // again.
    m_view.candListSpinBox->setEnabled(false);
    m_view.DTCenterSpinBox->setEnabled(false);
    m_view.DTCenterSpinBox->hide();
    m_view.pbTxMode->show();
    m_view.hintButton->show();
    m_view.syncButton->hide();
  }
}

void ModeControl::setMinButton()
{
  // The face's text and colour come from the mode table for the current mode and Tx-first choice;
  // the colour is converted for the dark style.
  auto const face = mode_table::min_button(m_state.mode(), m_state.txFirst());
  m_view.TxMinuteButton->setText(face.text);
  m_view.TxMinuteButton->setStyleSheet(
      QStringLiteral("QPushButton {background: %1}")
          .arg(Radio::convert_dark(face.colour, m_state.darkStyle())));
}

void ModeControl::txMinuteClicked(bool checked)
{
  // A SuperFox Hound in FT8 does not pick its own period unless forced: the button is reset to the
  // state's txFirst and nothing else happens.
  if (m_state.mode() == QLatin1String("FT8") && m_common.superFoxMode && m_state.houndMode() &&
      !m_state.txPeriodForced()) {
    m_view.TxMinuteButton->setChecked(m_state.txFirst());
    return;
  }
  m_state.setTxFirst(checked);
  // The ALL.TXT note is written only while transmitting with decoded-debug output on.
  if (m_state.transmitting() && m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Tx halted: period changed via TX period button"));
  emit txPeriodTaken(checked);
  setMinButton();
}

void ModeControl::txPeriodAsked(bool first)
{
  // Requests are dropped while the button is disabled, as it is in WSPR.
  if (m_view.TxMinuteButton->isEnabled())
    txMinuteClicked(first);
}

void ModeControl::adoptTxFirst(bool txFirst)
{
  // Unlike txMinuteClicked this emits no txPeriodTaken, and a value equal to the current one does
  // nothing.
  if (txFirst == m_state.txFirst())
    return;
  // The Hound's transmit period is the SuperFox's to set.
  if (m_common.superFoxMode && m_state.houndMode() && m_state.mode() == QLatin1String("FT8") &&
      !m_state.txPeriodForced())
    return;
  m_state.setTxFirst(txFirst);
  setMinButton();
}

void ModeControl::WSPR_config(bool wspr)
{
  m_view.decodedTextBrowser2->setVisible(!wspr);
  m_view.decodedTextLabel2->setVisible(!wspr);
  // Without the Rx-frequency pane beside it the button column keeps its own
  // width at the right instead of stretching over the whole half.
  m_view.horizontalLayout_2->setAlignment(m_view.verticalLayout_2,
                                          wspr ? Qt::AlignRight : Qt::Alignment {});
  m_view.controls_stack_widget->setCurrentIndex(wspr ? 1 : 0);
  m_view.QSO_controls_widget->setVisible(!wspr);
  m_view.DX_controls_widget->setEnabled(!wspr);
  m_view.WSPR_controls_widget->setVisible(wspr);
  m_view.label_6->setVisible(!wspr && m_view.cbMenus->isChecked());
  m_view.label_7->setVisible(!wspr);
  for (QWidget *button :
       {static_cast<QWidget *>(m_view.logQSOButton), static_cast<QWidget *>(m_view.DecodeButton),
        static_cast<QWidget *>(m_view.filterButton), static_cast<QWidget *>(m_view.AGCcButton),
        static_cast<QWidget *>(m_view.swlButton), static_cast<QWidget *>(m_view.ClearDxButton),
        static_cast<QWidget *>(m_view.hintButton), static_cast<QWidget *>(m_view.AutoSeqButton),
        static_cast<QWidget *>(m_view.bypassButton), static_cast<QWidget *>(m_view.syncButton)})
    button->setEnabled(!wspr);
  m_view.syncButton->setVisible(!wspr);
  bool const contest = m_config.contest().active;
  // These also stay disabled during a contest, in line with applyContestLock.
  for (QWidget *button :
       {static_cast<QWidget *>(m_view.HoundButton), static_cast<QWidget *>(m_view.AutoTxButton),
        static_cast<QWidget *>(m_view.singleQSOButton), static_cast<QWidget *>(m_view.AnsB4Button)})
    button->setEnabled(!wspr && !contest);
  if (wspr) {
    m_view.decodedTextLabel->setText(QStringLiteral("UTC    dB   DT ") +
                                     mwTr("    Freq     Drift  Call          Grid    dBm   Dist"));
  } else {
    m_view.decodedTextLabel->setText(mode_table::header_columns(m_state.mode()) +
                                     mwTr("Freq   Message"));
  }
  m_view.decodedTextLabel->setTextFormat(Qt::PlainText);
  m_view.label_6->setText(mwTr("Band"));
  // The split transmit frequency is a QSO mode's; WSPR transmits on the
  // dial.
  if (wspr && m_config.is_transceiver_online())
    m_config.transceiver_tx_frequency(0);
  // applyContestLock reads m_wsprLayout so that lifting a lock keeps WSPR's disabled buttons off.
  m_wsprLayout = wspr;
}

void ModeControl::refreshSpecialOp(bool initial)
{
  // The title, contest lock and mode entries are refreshed on every call. The parking, switching
  // and Tx halt below run only when the special-op id actually changed and this is not the initial
  // call.
  int const old = m_specialOp;
  m_specialOp = static_cast<int>(m_config.special_op_id());
  auto const rules = m_config.contest();
  emit activityRefreshed();
  m_view.controls_stack_widget->window()->setWindowTitle(program_title(revision()));
  applyContestLock(rules.active);
  if (initial || old == m_specialOp)
    return;
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(
        QStringLiteral("Special operating activity changed, TX halted and messages cleared"));
  m_view.directionLineEdit->setText(m_config.special_op_cq_direction());
  bool const ft8Only = rules.ft8_only;
  if (rules.active) {
    // State is parked once per contest. If it is already parked with no parked mode and the
    // current mode is not a contest mode, the current mode is recorded so that leaving the contest
    // returns to it.
    if (!m_common.contestParked) {
      parkContestState();
    } else if (m_common.parkedMode.isEmpty() &&
               !mode_table::contest_mode(m_state.mode(), ft8Only)) {
      m_common.parkedMode = m_state.mode();
    }
    // contest_selects_ft8 decides from the current and parked modes whether the contest moves to
    // FT8.
    if (mode_table::contest_selects_ft8(m_state.mode(), m_common.parkedMode, ft8Only))
      switchTo(QStringLiteral("FT8"));
    forceContestControls();
    applyContestLock(true);
  } else if (m_common.contestParked) {
    applyContestLock(false);
    // mode_to_restore chooses between the parked mode and the current one; runOrFt8 falls back to
    // FT8 if that mode is refused.
    QString const mode = mode_table::mode_to_restore(m_common.parkedMode, m_state.mode());
    if (mode != m_state.mode())
      runOrFt8(mode);
    m_state.setAutoTx(m_common.parkedAutoTx);
    emit contestGaveBackControls();
    m_view.actionReport_message_priority->setChecked(m_common.parkedRprtPriority);
    m_view.actionMaxDistance->setChecked(m_common.parkedMaxDistance);
    m_view.actionHide_FT_contest_messages->setChecked(m_common.parkedHideFTContest);
    m_view.actionAnswerWorkedB4->setChecked(m_common.parkedAnswerWorkedB4);
    QString const now = m_state.mode();
    // A restored FT4 or FT2 cannot carry RRR, so a parked RRR only sets m_rrrAutoCleared, and
    // commonActions brings RRR back when that mode is left.
    if (now == QLatin1String("FT4") || now == QLatin1String("FT2")) {
      if (m_common.parkedRrr)
        m_rrrAutoCleared = true;
    } else if (m_state.rrr() != m_common.parkedRrr) {
      emit rrrToChoose(m_common.parkedRrr);
    }
    // Parking ends here so the next contest parks afresh.
    m_common.contestParked = false;
    m_common.parkedMode.clear();
  }
  emit activityChanged();
  bool const txBusy = m_state.transmitting() || m_state.pttRequested();
  // Tx is halted if it is merely enabled, already transmitting or has a PTT request pending.
  if (m_state.txEnabled() || txBusy)
    m_halt.haltTx(QStringLiteral("special operating activity changed "));
}

void ModeControl::parkContestState()
{
  m_common.parkedAutoTx = m_state.autoTx();
  m_common.parkedSkipTx1 = m_state.skipTx1();
  // An RRR cleared automatically by FT4 or FT2 still parks as on.
  m_common.parkedRrr = m_state.rrr() || m_rrrAutoCleared;
  m_common.parkedMaxDistance = m_view.actionMaxDistance->isChecked();
  m_common.parkedRprtPriority = m_view.actionReport_message_priority->isChecked();
  m_common.parkedAnswerWorkedB4 = m_view.actionAnswerWorkedB4->isChecked();
  m_common.parkedHideFTContest = m_view.actionHide_FT_contest_messages->isChecked();
  bool const ft8Only = m_config.contest().ft8_only;
  // A mode the contest allows parks as empty.
  m_common.parkedMode =
      mode_table::contest_mode(m_state.mode(), ft8Only) ? QString {} : m_state.mode();
  m_common.contestParked = true;
}

void ModeControl::forceContestControls()
{
  // A contest answers by itself, sends no RRR and keeps its own priorities.
  m_state.setHoundMode(false);
  m_state.setAutoTx(true);
  if (m_view.actionSingleShot->isChecked())
    m_view.actionSingleShot->setChecked(false);
  emit contestTookControls();
  if (m_state.rrr())
    emit rrrToChoose(false);
  // Each priority option is cleared and Answer Worked B4 is forced on; their former states are
  // held in the parked settings.
  for (QAction *action : {m_view.actionMaxDistance, m_view.actionReport_message_priority,
                          m_view.actionHide_FT_contest_messages, m_view.actionAutoFilter})
    if (action->isChecked())
      action->setChecked(false);
  if (!m_view.actionAnswerWorkedB4->isChecked())
    m_view.actionAnswerWorkedB4->setChecked(true);
}

void ModeControl::applyContestLock(bool lock)
{
  auto const rules = m_config.contest();
  QString const mode = m_state.mode();
  // Hound access is an FT8 affair and never a contest's.
  if (lock) {
    // A lock removes Hound access; lifting the lock restores that access only in FT8.
    houndOff();
  } else if (mode == QLatin1String("FT8")) {
    m_view.actionEnable_hound_mode->setEnabled(true);
    m_view.actionSuperFox_mode->setEnabled(true);
    m_view.HoundButton->setEnabled(true);
  }
  m_view.AutoTxButton->setEnabled(!lock && !m_wsprLayout);

  // Call priority with CQ search: a contest suspends it but keeps its check
  // for the day the contest is over.
  int const priority = m_state.callMode() >= 2 ? m_state.callMode() : 0;
  bool const suspended = lock && rules.suspend_priority_search_cq;
  auto *search = m_view.actionCallPriorityAndSearchCQ;
  if (priority == 0 && !suspended && search->isChecked())
    search->setChecked(false);
  search->setEnabled(priority != 0 && !suspended);

  m_view.actionHide_FT_contest_messages->setEnabled(!lock);
  m_view.actionAnswerWorkedB4->setEnabled(!lock);
  m_view.AnsB4Button->setEnabled(!lock && !m_wsprLayout);
  m_view.actionSingleShot->setEnabled(!lock);
  m_view.singleQSOButton->setEnabled(!lock && !m_wsprLayout);

  bool const rrrFixed = mode == QLatin1String("FT4") || mode == QLatin1String("FT2");
  m_view.rrrCheckBox->setEnabled(!lock && !rrrFixed);
  m_view.rrr1CheckBox->setEnabled(!lock && !rrrFixed);
  m_view.actionMaxDistance->setEnabled(!lock);
  m_view.actionReport_message_priority->setEnabled(!lock);
  // Auto filter is unavailable while priority-with-CQ-search is checked.
  m_view.actionAutoFilter->setEnabled(!lock && !search->isChecked());

  // The lamp tells which contest holds the controls.
  bool const dark = m_state.darkStyle();
  // The contest lamp is enabled and coloured (converted for the dark style) only while locked;
  // unlocked, it keeps only a grey border.
  m_view.labelContest->setAutoFillBackground(true);
  m_view.labelContest->setEnabled(lock);
  if (lock) {
    m_view.labelContest->setStyleSheet(
        QStringLiteral("QLabel{color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 3px; padding: 1px 4px}")
            .arg(Radio::convert_dark(QStringLiteral("#000000"), dark),
                 Radio::convert_dark(QStringLiteral("#99ff99"), dark),
                 Radio::convert_dark(QStringLiteral("#005400"), dark)));
  } else {
    m_view.labelContest->setStyleSheet(
        QStringLiteral("QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}"));
  }
  QString tip = QCoreApplication::translate(
      "MainWindow", "Lit while a contest is selected on the Contest tab of the settings");
  QString const name = m_config.special_op_name();
  // While locked, the contest's name tops the tooltip.
  if (lock && !name.isEmpty())
    tip = name + QLatin1Char('\n') + tip;
  m_view.labelContest->setToolTip(tip);

  // Contests run in FT8, and in FT4 where the contest allows it.
  modeEntriesEnable(lock);
  emit contestLockApplied(lock);
}

void ModeControl::takeTxPeriod(bool first)
{
  // This is ignored in WSPR modes, whose period the minute button does not set.
  if (!is_wspr(m_state.mode()))
    txMinuteClicked(first);
}

void ModeControl::forceTxPeriod(bool first)
{
  // The forced flag lets txMinuteClicked pass the SuperFox Hound guard for this one call, and is
  // cleared afterwards.
  m_state.setTxPeriodForced(true);
  txMinuteClicked(first);
  m_state.setTxPeriodForced(false);
}
