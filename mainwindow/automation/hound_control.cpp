// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/automation/hound_control.h"

#include <initializer_list>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/station/band_change.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "widgets/widegraph.h"

namespace
{
  // The window's own texts, translated as they were there.
  QString mwTr(char const *text)
  {
    // Uses the MainWindow context, so these strings find the translations they already have.
    return QCoreApplication::translate("MainWindow", text);
  }

  // How long a confirmed Fox counts as heard, and how far the dial may move
  // meanwhile.
  constexpr qint64 heard_ms = 300000;
  constexpr qint64 dial_slack_hz = 50;
  // Signatures still waiting for the service's verdict are forgotten after
  // this long: the service has answered or given up by then.
  constexpr qint64 pending_ms = 600000;
}

// Both conditions must hold: with the rig named "None" there is no rig control, so no jumps happen
// even off the standard FT8 frequencies.
bool hound_rules::jumps_possible(quint64 dialHz, QString const &rigName)
{
  return !band_change::on_standard_ft8(dialHz) && rigName != QLatin1String("None");
}

// Warns only where jumps would otherwise be possible and split is off. On a standard FT8 dial, or
// with no rig, this is false whatever the split setting says.
bool hound_rules::split_missing(bool splitMode, quint64 dialHz, QString const &rigName)
{
  return !splitMode && jumps_possible(dialHz, rigName);
}

bool hound_rules::use_jumps(bool hound, bool splitMode, quint64 dialHz, QString const &rigName)
{
  return hound && splitMode && jumps_possible(dialHz, rigName);
}

bool hound_rules::dial_moved(quint64 dialHz, quint64 resetDialHz)
{
  // Both values are converted to signed 64-bit, so a dial below the reset point gives a negative
  // difference instead of wrapping round. For example, dial 14090020 and reset 14090080 give -60,
  // which is below -50, so the dial has moved.
  qint64 const moved = static_cast<qint64>(dialHz) - static_cast<qint64>(resetDialHz);
  // The slack is inclusive on both sides: a difference of exactly +50 or -50 Hz still counts as
  // not moved.
  return moved > dial_slack_hz || moved < -dial_slack_hz;
}

bool hound_rules::heard_recently(Gate const &gate)
{
  // The dial check comes first, so a moved dial closes the gate even for a Fox confirmed a moment
  // ago.
  if (gate.checkDial && dial_moved(gate.dialHz, gate.resetDialHz))
    return false;
  // -1 means no confirmed decode. Otherwise the confirmation holds for heard_ms inclusive:
  // confirmed at 1000000 with now at 1300000 passes, while now at 1300001 does not.
  return gate.confirmedAtMs >= 0 && gate.nowMs - gate.confirmedAtMs <= heard_ms;
}

bool hound_rules::superfox_period(int utcTime)
{
  // %100 keeps the seconds and %30 gives the place in the half minute. 123400 and 123430 give 0,
  // so they are SuperFox periods; 123415 and 123445 give 15, so they are not. Negative stamps are
  // rejected.
  return utcTime >= 0 && (utcTime % 100) % 30 < 15;
}

int hound_rules::superfox_search_freq(int requestsSinceDecoded, int followHz, int configuredHz)
{
  int const n = requestsSinceDecoded;
  // The count starts at 0 after each decode: requests 0, 1, 3 and 5 use followHz, and requests 2,
  // 4 and 6 use configuredHz.
  return n >= 2 && n % 2 == 0 ? configuredHz : followHz;
}

QString hound_rules::button_style(bool hound, int foxOutcome, bool dark)
{
  // Each colour goes through Radio::convert_dark, so the same names serve both the light and the
  // dark style.
  auto const colour = [dark](char const *name) {
    return Radio::convert_dark(QString::fromLatin1(name), dark);
  };
  // Only the Hound style has a rounded border. foxOutcome 2 (showFoxInvalid passes it) picks the
  // other background; any other value picks the Hound one.
  if (hound)
    return QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;border-width: "
                          "1px;border-radius: 5px;border-color: %3;min-width: 5em;padding: 3px}")
        .arg(colour("#000000"), colour(foxOutcome == 2 ? "#ff3c3c" : "#00ff00"), colour("#000000"));
  return QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;border-width: "
                        "1px;border-color: %3;min-width: 5em;padding: 3px}")
      .arg(colour("#000000"), colour("#e1e1e1"), colour("#adadad"));
}

HoundControl::HoundControl(QWidget &window, View const &view, StationState &state,
                           Configuration &config, window_settings::Common &common,
                           KOVADateTime &clock, AllTxtLines &allTxt, WideGraph &waterfall)
  : m_window {window}
  , m_view {view}
  , m_state {state}
  , m_config {config}
  , m_common {common}
  , m_clock {clock}
  , m_allTxt {allTxt}
  , m_waterfall {waterfall}
{
  // Both search frequencies and the state's SuperFox receive frequency start at the configured
  // frequency. The reset dial is the current dial, so dial_moved measures from here.
  m_followFreq = m_replayFreq = m_common.superFoxFreq;
  m_state.setSuperFoxRxFreq(m_common.superFoxFreq);
  m_resetDial = m_state.dialFrequency();
  // With no band table, m_band stays empty, and dialChanged compares later bands against that
  // empty name.
  if (auto const *bands = m_config.bands())
    m_band = bands->find(m_state.dialFrequency());
}

bool HoundControl::houndSplitMissing() const
{
  return hound_rules::split_missing(m_config.split_mode(), m_state.dialFrequency(),
                                    m_config.rig_name());
}

bool HoundControl::houndTxControl(bool on, bool updateJumps)
{
  // The split check is skipped while the SuperFox action is checked. In that case
  // applySuperFoxMode turns the jumps off anyway.
  if (on && !m_view.actionSuperFox_mode->isChecked() && houndSplitMissing()) {
    KOVAMessageBox::warning_message(
        &m_window, QString {}, mwTr("Hound TX frequency control warning"),
        mwTr("Hound mode TX frequency control requires *Split* rig control (either *Rig* or "
             "*Fake It* set in the *Settings | Radio* tab.)"));
    // Hound mode is turned off in the state itself, and the false return makes houndToggled stop
    // before changing anything else.
    m_state.setHoundMode(false);
    return false;
  }
  // When Hound mode is off, the jumps are always turned off.
  m_useTxFrequencyJumps = hound_rules::use_jumps(on, m_config.split_mode(), m_state.dialFrequency(),
                                                 m_config.rig_name());
  m_view.actionUse_TX_frequency_jumps->setChecked(m_useTxFrequencyJumps);
  // The action's enabled state is only recomputed when updateJumps is set. houndToggled passes
  // false and sets it itself later.
  if (updateJumps)
    m_view.actionUse_TX_frequency_jumps->setEnabled(
        hound_rules::jumps_possible(m_state.dialFrequency(), m_config.rig_name()));
  return true;
}

void HoundControl::houndToggled(bool on)
{
  // A refused Hound mode stops here, before the waterfall, the button or the message controls
  // change.
  if (!houndTxControl(on, false))
    return;
  m_waterfall.setHoundFilter(on);
  {
    // The blocker means that checking the button here sends no toggled signal from it.
    QSignalBlocker quiet {m_view.HoundButton};
    m_view.HoundButton->setChecked(on);
  }
  setHoundButtonStyle();
  if (on) {
    // A Hound always calls with its grid: the Fox answers Tx1 alone.
    if (m_state.skipTx1()) {
      // Skip Tx1 is noted as parked so that turning Hound mode off can restore it. Message 1 is
      // chosen because without the skip the sequence starts there.
      m_state.setSkipTx1(false);
      emit messageToChoose(1, 1, 1);
      m_houndParkedSkipTx1 = true;
    }
    m_view.skipTx1->setEnabled(false);
    m_view.skipGrid->setEnabled(false);
    m_view.actionUse_TX_frequency_jumps->setEnabled(
        hound_rules::jumps_possible(m_state.dialFrequency(), m_config.rig_name()));
  } else {
    auto const rules = m_config.contest();
    // The skip boxes stay disabled when the contest rules force or forbid skipping Tx1, or when
    // the own call is not standard.
    bool const fixed = rules.force_skip_tx1 || rules.forbid_skip_tx1 ||
                       !std_call::standard(m_config.my_callsign());
    if (!fixed) {
      m_view.skipTx1->setEnabled(true);
      m_view.skipGrid->setEnabled(true);
    }
    // When Skip Tx1 is restored, a chosen Tx1 row moves to Tx2. A generated message that still
    // holds Tx1's text takes Tx2's text instead.
    if (m_houndParkedSkipTx1) {
      m_houndParkedSkipTx1 = false;
      m_state.setSkipTx1(true);
      if (m_state.chosenRow() == 1)
        emit messageToChoose(2, 2, 2);
      if (m_state.message(StationState::GeneratedMessage) == m_state.message(1))
        m_state.setMessage(StationState::GeneratedMessage, m_state.message(2));
    }
    m_view.actionUse_TX_frequency_jumps->setEnabled(false);
  }
  setHoundAppearance(on);
  // "#H" in the spot comment names the Hound's F/H operation.
  QString const spot = m_state.spotText();
  if (spot.contains(QLatin1String("#H")))
    emit spotToFollow(spot);
  // SuperFox reception depends on Hound mode, so it is worked out again after each Hound toggle.
  applySuperFoxMode();
}

void HoundControl::superFoxToggled(bool on)
{
  // The flag is kept in the shared window settings, where ReplyControl also reads it.
  m_common.superFoxMode = on;
  applySuperFoxMode();
}

void HoundControl::setHoundAppearance(bool hound)
{
  // Each listed control is disabled in Hound mode and enabled outside it. View members left out of
  // the list, such as tx1, genMsg and the Tx radio buttons, keep their state.
  for (QWidget *widget : std::initializer_list<QWidget *> {
           m_view.tx2, m_view.txb2, m_view.tx4, m_view.txb4, m_view.tx5, m_view.txb5, m_view.tx6,
           m_view.txb6, m_view.pbCallCQ, m_view.pbAnswerCaller, m_view.pbSendRRR, m_view.pbSend73,
           m_view.freeTextMsg, m_view.rbFreeText})
    widget->setEnabled(!hound);
}

bool HoundControl::superFoxActive() const
{
  return m_state.superFoxActive();
}

void HoundControl::setHoundButtonStyle()
{
  // An invalid Fox is passed as outcome 2. It changes the colour only while Hound mode is on,
  // because button_style ignores it otherwise.
  m_view.HoundButton->setStyleSheet(
      hound_rules::button_style(m_state.houndMode(), m_foxInvalid ? 2 : 0, m_state.darkStyle()));
}

void HoundControl::showFoxInvalid(bool invalid)
{
  m_foxInvalid = invalid;
  setHoundButtonStyle();
}

void HoundControl::superFoxSearchReset()
{
  // Both Fox tables are emptied, so after a reset no Fox counts as heard until a new signature is
  // confirmed.
  m_heardPending.clear();
  m_foxVerifiedAt.clear();
  m_followFreq = m_replayFreq = m_common.superFoxFreq;
  m_state.setSuperFoxRxFreq(m_common.superFoxFreq);
  m_requests = 0;
  // The reset dial becomes the current dial, so both the next request and the gate's dial check
  // measure from here.
  m_resetDial = m_state.dialFrequency();
  // The station's receive frequency is moved only while SuperFox reception is active.
  if (superFoxActive())
    m_state.setRxFrequency(m_common.superFoxFreq);
}

std::optional<int> HoundControl::requestRxFreq(int utcTime, bool replay)
{
  // The flag is stored before any return, so superFoxPeriod() describes this latest request even
  // when the answer is nullopt.
  m_superFoxPeriod = m_view.actionSuperFox_mode->isChecked() && m_state.houndMode() &&
                     m_state.mode() == QLatin1String("FT8") &&
                     hound_rules::superfox_period(utcTime);
  if (!m_superFoxPeriod)
    return std::nullopt;
  // A replay searches where the recording was last decoded. It neither checks the dial nor counts
  // a request.
  if (replay)
    return m_replayFreq;
  // A moved dial resets the search before the count is read. This request then gets n=0, and
  // m_followFreq is back at the configured frequency.
  if (hound_rules::dial_moved(m_state.dialFrequency(), m_resetDial)) {
    if (m_config.write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("SuperFox: dial moved, the Fox is to be decoded anew"));
    superFoxSearchReset();
  }
  // Post-increment: the first request after a decode or reset uses n=0, the next one n=1, and so
  // on.
  int const n = m_requests++;
  return hound_rules::superfox_search_freq(n, m_followFreq, m_common.superFoxFreq);
}

void HoundControl::superFoxDecoded(int hz, bool replay, quint64 requestDialHz)
{
  // A replay decode moves only the replay frequency. The live count, follow frequency and reset
  // dial stay as they were.
  if (replay) {
    if (hz > 0) {
      m_replayFreq = hz;
      m_state.setSuperFoxRxFreq(hz);
    }
    return;
  }
  // Any live answer restarts the count and records the dial of the request, not the current dial,
  // as the place the search began.
  m_requests = 0;
  m_resetDial = requestDialHz;
  // Without a frequency, the search keeps following the previous one.
  if (hz <= 0)
    return;
  m_followFreq = hz;
  m_state.setSuperFoxRxFreq(hz);
  if (superFoxActive())
    m_state.setRxFrequency(hz);
}

void HoundControl::recordingOpened()
{
  m_replayFreq = m_common.superFoxFreq;
}

void HoundControl::applySuperFoxMode()
{
  // Reception is active only with the action checked, Hound mode on and FT8 as the mode.
  bool const active = m_view.actionSuperFox_mode->isChecked() && m_state.houndMode() &&
                      m_state.mode() == QLatin1String("FT8");
  bool const was = m_state.superFoxActive();
  m_state.setSuperFoxActive(active);
  m_view.HoundButton->setText(active ? mwTr("S-Hound") : mwTr("Hound"));
  auto *rx = m_view.RxFreqSpinBox;
  // Saving and restoring happen only on a change. Repeated calls with the same result therefore do
  // not overwrite the saved Rx frequency or Tx period.
  if (active != was) {
    if (active) {
      // The operator's Rx frequency and Tx-first choice are saved before reception takes them
      // over, and they are given back when it ends.
      m_savedRxFreq = m_state.rxFrequency();
      m_rxFreqSaved = true;
      superFoxSearchReset();
      m_savedTxFirst = m_state.txFirst();
      m_txFirstSaved = true;
      // The Fox sends in the first period: the Hound answers in the second.
      if (m_state.txFirst())
        emit txPeriodToForce(false);
      emit decodePresetToPark(true);
      m_state.setSuperFoxRxFreq(m_common.superFoxFreq);
      m_state.setRxFrequency(m_common.superFoxFreq);
      rx->setEnabled(false);
    } else {
      superFoxSearchReset();
      if (m_txFirstSaved) {
        m_txFirstSaved = false;
        m_view.TxMinuteButton->setEnabled(true);
        if (m_state.txFirst() != m_savedTxFirst)
          emit txPeriodToForce(m_savedTxFirst);
      }
      emit decodePresetToPark(false);
      if (m_rxFreqSaved) {
        m_rxFreqSaved = false;
        // The Rx box stays disabled during a split transmission with Tx lock on and QSY not
        // allowed. The saved Rx frequency comes back only when Tx lock is off.
        bool const held = m_state.transmitting() && m_state.txLock() &&
                          !m_config.tx_QSY_allowed() && m_config.split_mode();
        rx->setEnabled(!held);
        if (!m_state.txLock())
          m_state.setRxFrequency(m_savedRxFreq);
      }
    }
    if (m_config.write_decoded_debug())
      m_allTxt.writeToALLTXT(
          active ? QStringLiteral(
                       "SuperFox mode on: the Fox's slot is decoded by the SuperFox receiver")
                 : QStringLiteral("SuperFox mode off"));
  }
  // The waterfall's Tx lock is suspended while SuperFox reception is active.
  m_waterfall.setLockTxFreq(m_state.txLock() && !active);
  // On leaving SuperFox reception with Tx lock on and the Rx box enabled, the Rx frequency is set
  // to the Tx frequency.
  if (was && !active && m_state.txLock() && rx->isEnabled())
    m_state.setRxFrequency(m_state.txFrequency());
  // These settings are applied on every call while active, not only on the switch. A dialChanged,
  // which runs houndTxControl first and then comes here, therefore leaves the jumps off and the Rx
  // box disabled.
  if (active) {
    m_view.TxMinuteButton->setEnabled(false);
    rx->setEnabled(false);
    m_useTxFrequencyJumps = false;
    m_view.actionUse_TX_frequency_jumps->setChecked(false);
    m_view.actionUse_TX_frequency_jumps->setEnabled(false);
  } else if (was && m_state.houndMode()) {
    houndTxControl(true, true);
  }
}

void HoundControl::dialChanged(quint64 hz)
{
  QString const band = m_config.bands() ? m_config.bands()->find(hz) : QString {};
  // Only a change of band resets the search. A move within the band is caught by dial_moved at the
  // next request.
  if (band != m_band) {
    m_band = band;
    superFoxSearchReset();
  }
  if (m_state.houndMode())
    houndTxControl(true, true);
  applySuperFoxMode();
}

void HoundControl::foxHeard(QString const &bareCall, QString const &slotKey)
{
  // Entries older than pending_ms are dropped only here, each time a new signature arrives.
  qint64 const now = m_clock.currentMSecsSinceEpoch2();
  for (auto it = m_heardPending.begin(); it != m_heardPending.end();)
    it = now - *it > pending_ms ? m_heardPending.erase(it) : std::next(it);
  // The key joins the call and the slot with '|'. The same call heard in two slots waits for two
  // verdicts, and a repeat in the same slot replaces the time.
  m_heardPending.insert(bareCall + QLatin1Char('|') + slotKey, now);
}

void HoundControl::foxVerdict(QString const &bareCall, QString const &slotKey, bool verified)
{
  auto const it = m_heardPending.find(bareCall + QLatin1Char('|') + slotKey);
  // Confirmations are stored under the base call, so forms of the call with a prefix or suffix
  // share one entry.
  QString const base = Radio::base_callsign(bareCall);
  if (!verified) {
    // A pirate's signature under the Fox's call closes the gate until the
    // next confirmed one.
    if (it != m_heardPending.end())
      m_heardPending.erase(it);
    // The confirmation is removed even when this signature was never pending.
    m_foxVerifiedAt.remove(base);
    return;
  }
  // A confirmation with no pending entry, because it expired or was never heard live, is ignored.
  if (it == m_heardPending.end())
    return;
  qint64 const decodedAt = *it;
  m_heardPending.erase(it);
  // Only a later decode time replaces the stored one, so a late verdict on an older decode cannot
  // move the confirmation back. The default of -1 lets any first confirmation in.
  if (decodedAt > m_foxVerifiedAt.value(base, -1))
    m_foxVerifiedAt.insert(base, decodedAt);
}

bool HoundControl::superFoxHeardRecently(QString const &call, bool checkDial) const
{
  hound_rules::Gate gate;
  gate.confirmedAtMs = m_foxVerifiedAt.value(Radio::base_callsign(call), -1);
  gate.nowMs = m_clock.currentMSecsSinceEpoch2();
  gate.checkDial = checkDial;
  gate.dialHz = m_state.dialFrequency();
  gate.resetDialHz = m_resetDial;
  return hound_rules::heard_recently(gate);
}

bool HoundControl::superFoxTxHeld(QString const &hisCall, bool transmitting) const
{
  if (!m_view.actionSuperFox_mode->isChecked() || !m_state.houndMode() ||
      m_state.mode() != QLatin1String("FT8") || hisCall.isEmpty())
    return false;
  // The dial is checked only when not transmitting. The call is held whenever the gate is closed.
  return !superFoxHeardRecently(hisCall, !transmitting);
}
