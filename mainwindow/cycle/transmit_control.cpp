// SPDX-License-Identifier: GPL-3.0-or-later
// Keying the transmitter: the tick asks the rig for push-to-talk, the rig's
// report of the keyed transmitter starts the audio a moment later, the end
// of the transmission stops the audio and releases push-to-talk after it.
// Halt Tx, Enable Tx and Tune act on the same state. The decisions of the
// tick live in tx_cycle; this reads the widgets into it and carries out what
// it asks, never opening a box from inside the tick.

#include "mainwindow/cycle/transmit_control.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolTip>

#include "audio/modulator.h"
#include "audio/soundoutput.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/version.h"
#include "decodes/displaytext.h"
#include "lib/morse.h"
#include "lib/txdata.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/wspr_files.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/cycle_clock.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/std_messages.h"
#include "mainwindow/station/tx_keying.h"
#include "rig/transceiverbase.h"
#include "settings/configuration.h"
#include "widgets/signalmeter.h"

namespace
{
  bool isWspr(QString const &mode)
  {
    return mode.startsWith(QLatin1String("WSPR"));
  }
}

TransmitControl::TransmitControl(View const &view, QMainWindow &window, StationState &state,
                                 Configuration &config, KOVADateTime &clock, QDir const &dataDir,
                                 Modulator *modulator, SoundOutput *soundOutput,
                                 window_settings::Common &common, AllTxtLines &allTxt)
  : m_view {view}
  , m_window {window}
  , m_state {state}
  , m_config {&config}
  , m_clock {&clock}
  , m_dataDir {dataDir}
  , m_modulator {modulator}
  , m_soundOutput {soundOutput}
  , m_common {common}
  , m_allTxt {allTxt}
  , m_txCycle {std::make_unique<tx_cycle::Cycle>()}
{
  m_minuteTimer.setSingleShot(true);
  connect(&m_minuteTimer, &QTimer::timeout, this, &TransmitControl::on_the_minute);
  m_ptt1Timer.setSingleShot(true);
  connect(&m_ptt1Timer, &QTimer::timeout, this, &TransmitControl::startTx2);
  m_txStopTimer.setSingleShot(true);
  connect(&m_txStopTimer, &QTimer::timeout, this, &TransmitControl::stopTx2);
  m_tuneTimer.setSingleShot(true);
  connect(&m_tuneTimer, &QTimer::timeout, this, &TransmitControl::stop_tuning);
  m_tuneHaltTimer.setSingleShot(true);
  m_tuneHaltTimer.setInterval(250);
  connect(&m_tuneHaltTimer, &QTimer::timeout, this, &TransmitControl::haltTxTuneTimer);
  m_enableTxOffTimer.setSingleShot(true);
  connect(&m_enableTxOffTimer, &QTimer::timeout, this, &TransmitControl::enableTxButton_off);
  m_pttAnswerTimer.setSingleShot(true);
  m_pttAnswerTimer.setInterval(1000);
  connect(&m_pttAnswerTimer, &QTimer::timeout, this, [this] {
    if (!m_pttAwaited)
      return;
    m_pttWaitShown = true;
    m_window.statusBar()->showMessage(
        m_pttAwaitedOn
            ? QCoreApplication::translate("MainWindow",
                                          "Waiting for the rig to confirm push-to-talk: the "
                                          "transmitter may already be keyed")
            : QCoreApplication::translate("MainWindow",
                                          "Waiting for the rig to confirm push-to-talk off: the "
                                          "transmitter may still be keyed"));
    showSecond();
  });
  // The modulator (or the TCI radio) hears each new Tx audio frequency,
  // whoever set it.
  connect(&m_state, &StationState::txFrequencyChanged, this,
          [this] { sendTxAudioFrequency(m_state.txFrequency()); });
  connect(&m_state, &StationState::modeSwitched, this, [this] { resetToneSpacing(); });
  // Before the dial, which the rig's reports reach after the keying.
  connect(&m_state, &StationState::rigReported, this, &TransmitControl::handle_transceiver_update);
  connect(m_view.enableTxButton, &QAbstractButton::clicked, this,
          &TransmitControl::enableTxClicked);
  // Before Wait and Reply's hold, which the window wires to the same click.
  connect(m_view.stopTxButton, &QAbstractButton::clicked, this, &TransmitControl::stopTxClicked);
  connect(m_view.tuneButton, &QAbstractButton::clicked, this, &TransmitControl::tuneClicked);
  connect(m_view.outAttenuation, &QAbstractSlider::valueChanged, this,
          &TransmitControl::on_outAttenuation_valueChanged);
  connect(m_view.pbTxMode, &QAbstractButton::clicked, this, &TransmitControl::on_pbTxMode_clicked);
  if (!m_modulator || !m_soundOutput)
    return;
  QTimer::singleShot(0, this, [this] { wireTransmitAudio(tx_audio_all); });
  // A right click on Tune asks the radio's own antenna tuner.
  m_view.tuneButton->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view.tuneButton, &QWidget::customContextMenuRequested, this, &TransmitControl::atuTune);
  // The modulator's state as the window last heard it: reading it across
  // threads would race the audio thread.
  connect(m_modulator, &Modulator::stateChanged, this,
          [this](Modulator::ModulatorState s) { m_modulatorIdle = s == Modulator::Idle; });
  connect(m_soundOutput, &SoundOutput::error, this, &TransmitControl::audioOutputFailed);
}

void TransmitControl::setCwIdCall(QString const &call)
{
  auto const latin = call.toLatin1();
  m_icwCount =
      morse(std::string_view {latin.constData(), static_cast<std::size_t>(latin.size())}, icw);
}

TransmitControl::~TransmitControl() = default;

void TransmitControl::wireTransmitAudio(int wanted)
{
  // Each signal is wired once, when the window is complete or at its first
  // use before that: a second connection would start the modulator twice.
  // Only our own record says what is wired; other listeners on the same
  // signals (a monitor, a test) must not keep the modulator off them.
  if (!m_modulator || !m_soundOutput)
    return;
  wanted &= ~m_transmitAudioWired;
  m_transmitAudioWired |= wanted;
  auto const wire = [this, wanted](int which, auto signal, auto *receiver, auto slot) {
    if (wanted & which)
      connect(this, signal, receiver, slot);
  };
  wire(tx_audio_message, &TransmitControl::sendMessage, m_modulator, &Modulator::start);
  wire(tx_audio_frequency, &TransmitControl::transmitFrequency, m_modulator,
       &Modulator::setFrequency);
  wire(tx_audio_tune, &TransmitControl::tune, m_modulator, &Modulator::tune);
  wire(tx_audio_attenuation, &TransmitControl::outAttenuationChanged, m_soundOutput,
       &SoundOutput::setAttenuation);
}

tx_cycle::Inputs TransmitControl::cycleInputs() const
{
  tx_cycle::Inputs in;
  in.nowMs = m_clock->currentMSecsSinceEpoch2();
  in.clockOffset = m_clock->offset_seconds;
  in.mode = m_state.mode();
  in.modeTx = m_state.modeTx();
  in.period = m_state.period();
  in.txFirst = m_state.txFirst();
  in.txEnabled = m_state.txEnabled();
  in.tune = m_state.tuning();
  in.stopRequested = m_stopTxRequested;
  in.reencode = m_reencodeTx;
  in.dialHz = m_state.dialFrequency();
  in.txHz = m_state.txFrequency();
  in.rxHz = m_state.rxFrequency();
  in.xit = tx_keying::xit_hz(m_config->split_mode(), m_state.tciAudio(), in.txHz);
  in.ntx = m_state.selectedMessage();
  in.fields.tx1 = m_state.message(1);
  in.fields.tx2 = m_state.message(2);
  in.fields.tx3 = m_state.message(3);
  in.fields.tx4 = m_state.message(4);
  in.fields.tx5 = m_state.message(5);
  in.fields.tx6 = m_state.message(6);
  in.fields.genMsg = m_state.message(StationState::GeneratedMessage);
  in.fields.freeText = m_state.message(StationState::FreeTextMessage);
  in.myCall = m_config->my_callsign();
  in.qsoStep = m_state.qsoProgress();
  in.writeDebug = m_config->write_decoded_debug();
  in.decoderBusy = m_state.decoderBusy();
  in.decodeStartMs = m_state.decodeStartMs();
  in.hisCall = m_state.dxCall();
  in.wsprPercent = m_view.sbTxPercent->value();
  in.myGrid = m_config->my_grid();
  in.wsprDbm = m_state.wsprPowerDbm();
  in.wsprTxNext = m_view.pbTxNext->isChecked();
  in.wsprTxScheduled = m_state.wsprTxScheduled();
  // A WSPR period's decode is done once the decoder is no longer busy.
  in.wsprDecodeDone = !in.decoderBusy;
  in.cwIdElements = m_icwCount;
  in.idAfter73 = m_config->id_after_73();
  in.idIntervalMin = m_config->id_interval();
  in.lastLoggedCall = m_state.lastLoggedCall();
  // The guards: the WSPR sub-band of the on-air frequency, and the Hound's
  // calls kept above 1000 Hz while its Tx frequency jumps.
  in.subBand = tx_step::wspr_sub_band(in.dialHz + static_cast<quint64>(qMax(0, in.txHz)), in.mode);
  in.houndMode = m_state.houndMode();
  in.superFoxNotHeard = superFoxTxHeld(in.hisCall, m_state.transmitting());
  in.txFrequencyJumps = m_state.txFrequencyJumps();
  // The switches as the debug lines of a transmission record them.
  in.flags.version = version() + revision();
  in.flags.autoSeqLevel = static_cast<char>('0' + std::max(0, m_state.autoSeqLevel()));
  in.flags.autoSeq = m_state.autoSeq();
  in.flags.autoTx = m_state.autoTx();
  in.flags.singleShot = m_state.singleShot();
  in.flags.houndMode = in.houndMode;
  in.flags.skipTx1 = m_state.skipTx1();
  in.flags.haltTxReplyOther = m_config->halttxreplyother();
  auto &common = m_common;
  in.filterOn = common.filter;
  in.switchFilterOff = common.switchFilterOff;
  in.rrrOrShort = m_state.rrr() || msk144::sh_in_effect(common.msk144ShMsgs, m_state.mode(),
                                                        m_config->my_callsign(), m_state.dxCall());
  in.autoSeq = in.flags.autoSeq;
  in.disableTxAfter73 = common.disableTx73;
  in.colourTxButtons = common.colorTxMessageButtons;
  return in;
}

void TransmitControl::cycleToState()
{
  m_state.setTxActive(m_txCycle->txOk() || m_txCycle->ptt() != 0);
  m_state.setMsgSent(m_txCycle->msgSent());
}

bool TransmitControl::txActive() const
{
  return m_state.txActive();
}

bool TransmitControl::txOffDuringDxQso() const
{
  return m_state.txOffDuringDxQso();
}

void TransmitControl::clearTxOffDuringDxQso()
{
  m_state.setTxOffDuringDxQso(false);
}

bool TransmitControl::tick()
{
  auto const a = m_txCycle->tick(cycleInputs(), [this](tx_cycle::Inputs &in) {
    bool changed = false;
    emit txStartingAsked(changed);
    if (!changed)
      return false;
    in = cycleInputs();
    return true;
  });
  m_state.setPttRequested(m_txCycle->ptt() == 1);
  cycleToState();
  m_stopTxRequested = false;
  m_reencodeTx = false;
  if (icw[0] != m_txCycle->cwElements())
    icw[0] = m_txCycle->cwElements();
  if (a.wsprTxNextTaken)
    m_view.pbTxNext->setChecked(false);
  if (a.wsprTransmitted)
    emit wsprHistoryToWrite(m_state.dialFrequency(), -1);
  if (a.wsprPeriodDecided)
    emit wsprTunePeriodEnded();
  if (a.pttOn) {
    keyTransmitter();
    emit transmissionStarted(a.first73, m_state.qsoProgress(), m_state.selectedMessage());
    emit sentMessageShown(m_txCycle->msgSent().trimmed());
  }
  if (a.retransmitted)
    showRetransmitted();
  if (a.colourTxButton)
    emit txMessageButtonToMark(a.resetTxButtons);
  if (a.disableTxAfter73 && !m_enableTxOffTimer.isActive())
    m_enableTxOffTimer.start(100);
  if (a.disableTx) {
    on_enableTxButton_clicked(false);
  }
  if (!a.haltReason.isEmpty()) {
    haltTx(a.haltReason);
    m_stopTxRequested = false;
  }
  if (!a.statusMessage.isEmpty()) {
    QTimer::singleShot(300, this, [this, text = a.statusMessage] {
      m_window.statusBar()->showMessage(text, 10000);
    });
  }
  if (a.tuneRefused)
    stop_tuning();
  if (a.guardWarning) {
    // Not modal: Halt Tx and the frequency controls stay in reach while
    // it is open, and a later warning takes the place of one still shown.
    QTimer::singleShot(0, this, [this, w = *a.guardWarning] {
      auto *box = m_window.findChild<KOVAMessageBox *>(QStringLiteral("txGuardWarning"),
                                                       Qt::FindDirectChildrenOnly);
      if (!box) {
        box = new KOVAMessageBox {&m_window};
        box->setObjectName(QStringLiteral("txGuardWarning"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->setIcon(QMessageBox::Warning);
        box->setStandardButtons(QMessageBox::Ok);
        box->translate_buttons();
      }
      box->setText(w.text);
      box->setInformativeText(w.informative);
      box->show();
      box->raise();
    });
  }
  showLastTx(a.lastTx);
  if (a.decodeRecovered)
    emit decodeToRecover();
  m_allTxt.appendToAllTxt(a.allTxtLines);
  if (a.pttOn) {
    // A new message resets the watchdog; the same one keeps counting.
    bool const wasTripped = m_watchdog.tripped;
    tx_watchdog::message_sent(m_watchdog, m_config->watchdog(), m_state.mode().startsWith("WSPR"),
                              m_txCycle->msgSent());
    if (wasTripped != m_watchdog.tripped || m_watchdog.idleMinutes == 0)
      update_watchdog_label();
    if (wasTripped && !m_watchdog.tripped)
      emit statusToUpdate();
  }
  // Replay: the next file of the folder when a decode asked for it.
  emit replayNextMayOpen();
  if (a.stopTx) {
    stopTx();
  } else if (m_txCycle->transmitting() && !m_state.transmitting()) {
    // A tune carrier is no message; a message sent stands for its QSO step
    // (the CQ for none).
    int const ntx = m_state.selectedMessage();
    if (m_state.tuning())
      m_state.setDecoderTxMessage(0);
    if (ntx >= 1 && ntx <= 5)
      m_state.setQsoProgress(ntx);
    else if (ntx == 6)
      m_state.setQsoProgress(0);
    m_state.setTransmitting(true);
    // The period this transmission belongs to: its own decode is skipped.
    m_state.setTxPeriodIndex(
        cycle_clock::period_index(m_clock->currentMSecsSinceEpoch2() % 86400000, m_state.period()));
    if (!m_config->tx_QSY_allowed())
      m_state.setTxFrequencyMovable(false);
    transmitDisplay(true);
    if (a.filterOff)
      emit filterToSet(false);
    emit statusToUpdate();
  }
  if (m_state.transmitting() && !m_state.tuning()) {
    qint64 const now = m_clock->currentMSecsSinceEpoch2();
    int const second = cycle_clock::position(now, m_state.period()).secInPeriod;
    if (second == 10 || second == 11) {
      m_state.setTxRecently(true);
      m_state.setLastTxMarkMs(now);
    }
  }
  if (a.newSecond && m_state.tuning() && m_config->tunetimer() != 0 && m_tuneTimer.isActive() &&
      !m_state.wsprTunePeriod())
    m_view.tuneButton->setText(QString::asprintf("%.0f s", m_tuneTimer.remainingTime() / 1000.0));
  if (a.newSecond && tx_watchdog::due(m_watchdog, m_config->watchdog(), m_state.transmitting(),
                                      m_state.mode().startsWith("WSPR")))
    txwatchdog(true);
  if (a.wsprPlanNext)
    emit wsprPlanDue();
  if (a.newSecond)
    showSecond();
  return a.newSecond;
}

void TransmitControl::showSecond()
{
  bool const transmitting = m_state.transmitting();
  bool const monitoring = m_state.monitoring();
  {
    double const T = m_state.period() > 0.0 ? m_state.period() : 60.0;
    double const t = static_cast<double>(m_clock->currentMSecsSinceEpoch2() % 86400000) * 0.001;
    emit periodProgressShown(monitoring || transmitting ? static_cast<int>(std::fmod(t, T)) : 0);
  }
  // Restyled only when the colour changes: a style sheet re-polishes the label.
  auto const statusColour = [this](QString const &colour) { emit txStatusColourShown(colour); };
  if (!transmitting && m_pttWaitShown && !m_pttAwaitedOn) {
    // Not "Receiving" while the rig may still send.
    statusColour(QStringLiteral("#ffa500"));
    emit txStatusShown(QCoreApplication::translate("MainWindow", "Tx: release unconfirmed"));
  } else if (transmitting) {
    if (m_watchdog.tripped)
      return;
    statusColour(QStringLiteral("#ffff33"));
    emit txStatusShown(m_state.tuning() ? QCoreApplication::translate("MainWindow", "Tx: TUNE")
                                        : QCoreApplication::translate("MainWindow", "Tx: ") +
                                              m_txCycle->msgSent().trimmed());
  } else if (monitoring) {
    if (m_watchdog.tripped)
      return;
    statusColour(QStringLiteral("#00ff00"));
    emit txStatusShown(QCoreApplication::translate("MainWindow", "Receiving "));
  } else if (!m_state.diskData() && !m_watchdog.tripped) {
    // Neither sending nor listening; a replay keeps the recording's name.
    statusColour(QString {});
    emit txStatusShown(QString {});
  }
}

void TransmitControl::writeHaltTxEvent(QString const &reason, bool transmitting)
{
  if (!m_config->write_decoded_debug())
    return;
  QString const prefix = alltxt::prefix(m_clock->currentDateTimeUtc2(), m_clock->offset_seconds);
  m_allTxt.appendToAllTxt(
      {alltxt::halt_line(prefix, reason, transmitting,
                         !transmitting && m_txCycle && m_txCycle->ptt(), m_state.dialFrequency(),
                         m_state.modeTx(), m_txCycle ? m_txCycle->currentMessage() : QString {})});
}

void TransmitControl::applyModePeriod()
{
  // The stored mode's period and transmit submode, until the mode is
  // switched from the menu.
  if (m_state.mode() == QLatin1String("FT8"))
    m_state.setPeriod(15.0);
  else if (m_state.mode() == QLatin1String("FT4"))
    m_state.setPeriod(7.5);
  else if (m_state.mode() == QLatin1String("FT2"))
    m_state.setPeriod(3.75);
  else if (m_state.mode() == QLatin1String("MSK144"))
    m_state.setPeriod(m_state.msk144Period());
  else if (m_state.mode().startsWith(QLatin1String("WSPR")))
    m_state.setPeriod(120.0);
  else
    m_state.setPeriod(60.0);
  if (m_state.mode() == QLatin1String("JT9+JT65"))
    m_state.setModeTx(m_view.pbTxMode->text().contains(QLatin1String("JT65"))
                          ? QStringLiteral("JT65")
                          : QStringLiteral("JT9"));
  else if (m_state.mode().startsWith(QLatin1String("WSPR")))
    m_state.setModeTx(QStringLiteral("WSPR"));
  else
    m_state.setModeTx(m_state.mode());
}

void TransmitControl::keyTransmitter()
{
  settlePending(tx_keying::TxEvent::keyed);
  setRig();
  setXIT(m_state.txFrequency(), 0);
  askPtt(true);
  m_state.setKeyed(true);
  m_tx_when_ready = true;
}

void TransmitControl::settlePending(tx_keying::TxEvent event)
{
  using tx_keying::Pending;
  struct Step
  {
    Pending step;
    QTimer *timer;
    void (TransmitControl::*run)();
    void (TransmitControl::*dropped)();  // may be null
  };
  // The release dropped for a new transmission leaves the rig keyed for
  // it; the rest of the end of the one before still happens.
  Step const steps[] {
      {Pending::audioStart, &m_ptt1Timer, &TransmitControl::startTx2, nullptr},
      {Pending::release, &m_txStopTimer, &TransmitControl::stopTx2, &TransmitControl::txEnded},
      {Pending::tuneHalt, &m_tuneHaltTimer, &TransmitControl::haltTxTuneTimer, nullptr},
      {Pending::enableTxOff, &m_enableTxOffTimer, &TransmitControl::enableTxButton_off, nullptr}};
  for (auto const &s : steps) {
    if (!s.timer->isActive())
      continue;
    switch (tx_keying::pending_fate(s.step, event)) {
    case tx_keying::Fate::keep:
      break;
    case tx_keying::Fate::drop:
      s.timer->stop();
      if (s.dropped)
        (this->*s.dropped)();
      break;
    case tx_keying::Fate::runNow:
      s.timer->stop();
      (this->*s.run)();
      break;
    }
  }
  // The return after a settings change's pause is the automation's step;
  // it is never carried out early.
  if (m_state.txAgainPending() &&
      tx_keying::pending_fate(Pending::txAgain, event) == tx_keying::Fate::drop)
    emit txAgainToDrop();
}

bool TransmitControl::pttKeyed() const
{
  return m_state.keyed();
}

bool TransmitControl::keyingSettled() const
{
  return !m_ptt1Timer.isActive() && !m_txStopTimer.isActive() && !m_tuneHaltTimer.isActive() &&
         !m_enableTxOffTimer.isActive() && !m_pttAwaited && !m_stopTxRequested &&
         !m_state.txAgainPending();
}

void TransmitControl::askPtt(bool on)
{
  // A rig that is not open answers nothing: no wait is shown for it.
  bool const answers = m_config->is_transceiver_online();
  m_config->transceiver_ptt(on);
  if (!answers && !on)
    return;
  pttAnswered();
  m_pttAwaited = true;
  m_pttAwaitedOn = on;
  m_pttAnswerTimer.start();
}

void TransmitControl::pttAnswered()
{
  m_pttAwaited = false;
  m_pttAnswerTimer.stop();
  if (m_pttWaitShown) {
    m_pttWaitShown = false;
    m_window.statusBar()->clearMessage();
    showSecond();
  }
}

void TransmitControl::startTx2()
{
  if (!m_state.transmitting() && !m_state.tuning())
    return;
  // No audio can go out: push-to-talk must not stay keyed on a silent
  // carrier until the window ends.
  QString refusal;
  if (!m_state.tciAudio() && !m_modulatorIdle)
    refusal = QStringLiteral("the modulator is still active");
  else if (!m_state.tciAudio() && m_config->audio_output_device().isNull())
    refusal = QStringLiteral("no audio output device is configured");
  if (!refusal.isEmpty()) {
    if (m_config->write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("MainWindow::startTx2() failed to start modulator: ") +
                             refusal);
    releaseWithoutAudio(refusal);
    return;
  }
  // The tones go out in the mode in force now: a mode or Tx submode may have
  // changed since the message was encoded at the keying (the dual mode's Tx
  // submode follows the Tx frequency just after it).
  if (!m_state.tuning() && !encodeForModeInForce())
    return;
  double const spread = tx_keying::test_spread(m_state.message(5));
  if (m_state.tciAudio())
    m_config->transceiver_spread(spread);
  else
    m_modulator->m_fSpread = spread;
  transmit(tx_keying::test_snr(m_state.message(6)));
  if (m_config->write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Modulator started"));
  m_view.signal_meter_widget->setValue(0);
  if (isWspr(m_state.mode()) && !m_state.tuning())
    logWsprTransmission();
}

bool TransmitControl::encodeForModeInForce()
{
  auto const a = m_txCycle->audioStarting(cycleInputs());
  cycleToState();
  m_allTxt.appendToAllTxt(a.allTxtLines);
  showLastTx(a.lastTx);
  if (!a.haltReason.isEmpty()) {
    // Nothing is played; the next tick releases push-to-talk.
    haltTx(a.haltReason);
    if (!a.statusMessage.isEmpty())
      QTimer::singleShot(300, this, [this, text = a.statusMessage] {
        m_window.statusBar()->showMessage(text, 10000);
      });
    return false;
  }
  if (a.retransmitted)
    showRetransmitted();
  if (a.colourTxButton)
    emit txMessageButtonToMark(a.resetTxButtons);
  return true;
}

void TransmitControl::showLastTx(QString const &text)
{
  if (!text.isEmpty())
    emit lastTxShown(text);
}

void TransmitControl::showRetransmitted()
{
  emit sentMessageShown(m_txCycle->msgSent().trimmed());
}

void TransmitControl::logWsprTransmission()
{
  QDateTime const now = m_clock->currentDateTimeUtc2();
  QString const message = m_txCycle ? m_txCycle->currentMessage().trimmed() : QString {};
  QString const mhz = QString::number(m_state.dialFrequency() / 1e6, 'g', 12);
  if (m_config->TX_messages()) {
    // The period's start, as the WSPR lines of the pane give it.
    qint64 const ms = now.toMSecsSinceEpoch();
    QString const hhmm = QDateTime::fromMSecsSinceEpoch(ms - ms % 120000, Qt::UTC).toString("hhmm");
    QString const band = m_config->bands()->find(m_state.dialFrequency());
    m_view.decodedTextBrowser->appendText(
        hhmm + QLatin1Char(' ') +
            (QStringLiteral(" Transmitting ") + m_state.mode() +
             QStringLiteral(" ----------------------- ") + band)
                .rightJustified(66, QLatin1Char('-')),
        Radio::convert_dark(QStringLiteral("#ffffff"), m_state.darkStyle()),
        Radio::convert_dark(QStringLiteral("#000000"), m_state.darkStyle()));
  }
  wspr_files::all_wspr(&m_window, m_dataDir,
                       now.toString(QStringLiteral("yyMMdd hhmm")) +
                           QStringLiteral("  Transmitting ") + mhz + QStringLiteral(" MHz:  ") +
                           message + QStringLiteral("  ") + m_state.mode());
}

void TransmitControl::transmit(double dBSNR)
{
  auto const m = tx_keying::modulator_start(m_state.modeTx(), m_state.mode(), m_state.txFrequency(),
                                            m_XIT, m_state.symbolSamples(), m_toneSpacing);
  // The decoder learns what is being sent, whether or not a modulator runs.
  if (m_state.decoderTxMessage() == 0 && !m_state.tuning())
    m_state.setDecoderTxMessage(m_state.selectedMessage());
  if (!m.start)
    return;
  if (m_state.modeTx() == QLatin1String("JT9") || m_state.modeTx() == QLatin1String("T10"))
    m_toneSpacing = m.toneSpacing;
  if (m_state.tciAudio()) {
    m_config->transceiver_modulator_start(m.symbols, m.framesPerSymbol, m.frequency, m.toneSpacing,
                                          true, dBSNR, m_state.period());
  } else {
    // The modulator times the start of the message against the period.
    m_modulator->m_period = m_state.period();
    wireTransmitAudio(tx_audio_message);
    emit sendMessage(m.symbols, m.framesPerSymbol, m.frequency, m.toneSpacing, m_soundOutput,
                     m_config->audio_output_channel(), true, dBSNR,
                     static_cast<int>(m_state.period()));
  }
  m_modulatorIdle = false;
}

void TransmitControl::releaseWithoutAudio(QString const &why)
{
  haltTx(QStringLiteral("Transmission halted: the audio output did not start (%1) ").arg(why));
  QTimer::singleShot(300, this, [this, why] {
    m_window.statusBar()->showMessage(
        QCoreApplication::translate("MainWindow", "No transmit audio (%1): push-to-talk released")
            .arg(why),
        10000);
  });
}

void TransmitControl::audioOutputFailed(QString const &message)
{
  if (m_state.transmitting() || m_state.tuning() || (m_txCycle && m_txCycle->ptt()))
    releaseWithoutAudio(message);
}

void TransmitControl::stopTx()
{
  if (m_state.tciAudio())
    m_config->transceiver_modulator_stop(false);
  else
    emit endTransmitMessage(false);
  m_state.setTransmitting(false);
  m_state.setTxFrequencyMovable(true);
  if (!m_watchdog.tripped) {
    emit txStatusColourToSet(QString {});
    emit txStatusShown(QString {});
  }
  m_txEndSec = m_clock->currentMSecsSinceEpoch2() / 1000;
  m_txStopTimer.start(m_state.tciAudio() ? 0 : 200);
  if (m_resumeMonitorAfterTx) {
    m_resumeMonitorAfterTx = false;
    emit monitorToSwitch(true);
  }
  emit statusToUpdate();
  emit transmissionStopped();
  settlePending(tx_keying::TxEvent::stopped);
}

void TransmitControl::stopTx2()
{
  askPtt(false);
  m_state.setKeyed(false);
  m_tx_when_ready = false;
  txEnded();
}

void TransmitControl::txEnded()
{
  // The waterfall marks a period this station sent in WSPR.
  if (isWspr(m_state.mode()) && !m_state.tuning() && !m_state.wsprTunePeriod())
    emit wsprPeriodSent();
  if (m_txCycle && !m_txCycle->currentMessage().isEmpty())
    emit lastTxShown(QStringLiteral("LastTx: ") + m_txCycle->currentMessage().trimmed());
  transmitDisplay(false);
}

void TransmitControl::transmitDisplay(bool transmitting)
{
  if (transmitting != m_state.transmitting())
    return;
  bool enable = true;
  if (transmitting) {
    m_view.signal_meter_widget->setValue(0);
    // The receiver would hear the station's own signal: it pauses for the
    // transmission and resumes after it.
    if (m_state.monitoring()) {
      m_resumeMonitorAfterTx = true;
      emit monitorToSwitch(false);
    }
    if (!m_config->tx_QSY_allowed())
      enable = !m_config->split_mode();
  }
  if (m_state.txLock()) {
    m_view.RxFreqSpinBox->setEnabled(enable);
    m_view.pbT2R->setEnabled(enable);
  }
  if (!isWspr(m_state.mode())) {
    m_state.setTxFrequencyMovable(enable);
    m_view.pbR2T->setEnabled(enable);
    m_view.pbTxLock->setEnabled(enable);
  }
  m_view.menuMode->setEnabled(!transmitting);
  if (transmitting)
    m_view.pbTxMode->setEnabled(false);
  else if (m_state.mode() == QLatin1String("JT9+JT65"))
    m_view.pbTxMode->setEnabled(true);
}

void TransmitControl::haltTx(QString const &reason)
{
  m_haltByProgram = true;
  writeHaltTxEvent(reason, m_state.transmitting());
  on_stopTxButton_clicked();
}

void TransmitControl::haltTxTuneTimer()
{
  if (m_config->write_decoded_debug()) {
    m_allTxt.writeToALLTXT(QStringLiteral("Halt Tx triggered: tuning stopped"));
    m_haltByProgram = true;
  }
  on_stopTxButton_clicked();
}

void TransmitControl::escapeHalt()
{
  haltTx(QStringLiteral("TX halted via Escape button from widegraph "));
}

void TransmitControl::on_enableTxButton_clicked(bool checked)
{
  switchEnableTx(checked, sender() == m_view.enableTxButton);
}

void TransmitControl::switchEnableTx(bool checked, bool pressed)
{
  if (checked && pressed && m_atuTuneClock.isValid() && m_atuTuneClock.elapsed() < 6000) {
    // The radio's antenna tuner is working on the carrier it was asked for:
    // the button shows the state again, which the click did not change.
    m_view.enableTxButton->setChecked(m_state.txEnabled());
    m_window.statusBar()->showMessage(
        QCoreApplication::translate(
            "MainWindow", "Enable Tx stays off for %1 s after a right click on Tune, while "
                          "the radio's antenna tuner works")
            .arg(6),
        10000);
    if (m_config->write_decoded_debug())
      m_allTxt.writeToALLTXT(
          QStringLiteral("Enable Tx held: a right click on Tune asked the radio's antenna tuner"));
    return;
  }
  // What is still due from before (a tune's halt, the end after a 73)
  // acts first: it must not switch off what is switched on now.
  if (checked)
    settlePending(tx_keying::TxEvent::enableTxOn);
  emit enableTxSwitching(checked, m_state.txEnabled());
  if (checked)
    m_state.setTxOffDuringDxQso(false);
  else if (m_state.txEnabled())
    txDisabled();
  // The tick reads it at its next run: a transmission under way finishes
  // its period, and no new one starts once it is off.
  m_state.setTxEnabled(checked);
  emit statusToUpdate();
  showTxPercentState();
  if (!checked && !m_state.transmitting()) {
    m_reencodeTx = false;
    m_view.pbTxNext->setChecked(false);
  }
  emit enableTxFaceToRefresh();
}

void TransmitControl::txDisabled()
{
  QString const dxCall = m_state.dxCall();
  if (!dxCall.isEmpty() && m_txCycle && m_txCycle->msgSent().startsWith(dxCall + QLatin1Char(' ')))
    m_state.setTxOffDuringDxQso(true);
}

void TransmitControl::showTxPercentState()
{
  if (!isWspr(m_state.mode()))
    return;
  bool const waiting = !m_state.txEnabled() && m_view.sbTxPercent->value() != 0;
  // The sheet first: taking a sheet away gives back the palette the box had
  // before it.
  m_view.sbTxPercent->setStyleSheet(window_style::tx_percent_sheet(waiting, m_state.darkStyle()));
  auto palette = m_view.sbTxPercent->palette();
  palette.setColor(QPalette::Base, waiting ? Qt::yellow : Qt::white);
  m_view.sbTxPercent->setPalette(palette);
}

void TransmitControl::enableTx_mode(bool on)
{
  on_enableTxButton_clicked(on);
}

void TransmitControl::enableTxButton_off()
{
  enableTx_mode(false);
}

void TransmitControl::on_stopTxButton_clicked()
{
  // Halt Tx: the transmitter is released at the next tick, and Enable Tx
  // goes off so that nothing starts again in this window; the end of a
  // WSPR hop's tune leaves it on for the periods after it.
  if (m_state.transmitting() || m_state.tuning())
    emit lateStartToAdjust(-1);
  if (m_state.tuning())
    stop_tuning();
  // This halt is the one a tune switched off waits for, also the one its
  // own end above asked for.
  settlePending(tx_keying::TxEvent::halted);
  if (!m_state.wsprTunePeriod()) {
    bool const wasEnabled = m_state.txEnabled();
    if (m_state.txEnabled())
      txDisabled();
    m_state.setTxEnabled(false);
    emit enableTxFaceToRefresh();
    if (wasEnabled) {
      emit statusToUpdate();
      showTxPercentState();
    }
  }
  // The contact the Filter was kept for ends with the halt.
  auto const &common = m_common;
  if (tx_keying::halt_switches_filter_off(common.filter, common.switchFilterOff))
    emit filterToSet(false);
  m_stopTxRequested = true;
  // The rig may be keyed although this window does not key it (a link that
  // came back, a rig keyed by hand): Halt Tx always asks for receive. A
  // transmission of this window is released by the tick, after its audio,
  // and one whose release is due has it coming.
  if (!m_state.transmitting() && !(m_txCycle && m_txCycle->ptt()) && !m_txStopTimer.isActive())
    askPtt(false);
  m_state.setDecoderTxMessage(0);
  if (!m_haltByProgram)
    writeHaltTxEvent(QStringLiteral("Halt Tx button clicked "), m_state.transmitting());
  else
    m_haltByProgram = false;
  if (tx_keying::halt_drops_partner(m_state.transmitting(), m_state.skipTx1(), m_state.dxCall(),
                                    m_state.selectedMessage(), m_state.qsoProgress()))
    emit partnerToForget(m_state.dxCall());
  m_tx_when_ready = false;
  m_reencodeTx = false;
  m_view.pbTxNext->setChecked(false);
}

void TransmitControl::on_tuneButton_clicked(bool checked)
{
  // The same state twice is one press: stop_tuning's own call after a halt
  // must not start a second halt.
  if (checked == m_tuneLastChecked)
    return;
  // A halt still due from the tune switched off before ends that one
  // now, not this one; its own stop_tuning is then no press.
  if (checked)
    settlePending(tx_keying::TxEvent::tuneOn);
  m_tuneLastChecked = checked;
  if (!checked)
    emit lateStartToAdjust(-2);
  else
    emit waitCallToEnd(QStringLiteral("Tune"));
  rememberTunePower(checked);
  if (m_state.tuning()) {
    if (!m_tuneHaltTimer.isActive())
      m_tuneHaltTimer.start();
  } else {
    m_state.setTuning(true);
  }
  if (m_state.tciAudio()) {
    m_config->transceiver_tune(checked);
  } else {
    wireTransmitAudio(tx_audio_tune);
    emit tune(checked);
  }
  // A WSPR hop's tune runs for its own short time.
  if (checked && m_config->tunetimer() != 0 && !m_state.wsprTunePeriod())
    m_tuneTimer.start(m_config->tunetimer() * 1000);
}

void TransmitControl::atuTune()
{
  auto const &rig = m_state.rigReport();
  bool const able = m_rigOk && rig.online && rig.tuner;
  bool const busy =
      m_state.transmitting() || m_state.tuning() || (m_txCycle && m_txCycle->ptt()) || rig.ptt;
  if (!able) {
    m_window.statusBar()->showMessage(
        QCoreApplication::translate(
            "MainWindow", "The rig control in use cannot start the radio's antenna tuner - "
                          "a rig controlled through Hamlib that has one, or flrig, can"),
        10000);
    return;
  }
  if (busy) {
    m_window.statusBar()->showMessage(
        QCoreApplication::translate(
            "MainWindow", "The antenna tuner is not started while transmitting or tuning"),
        10000);
    return;
  }
  // The rig starts its tuner on the pulse.
  m_config->transceiver_tune(true);
  m_config->transceiver_tune(false);
  m_atuTuneClock.start();
  m_window.statusBar()->showMessage(
      QCoreApplication::translate("MainWindow", "The radio was asked to start its antenna tuner"),
      10000);
}

void TransmitControl::stop_tuning()
{
  m_tuneTimer.stop();
  on_tuneButton_clicked(false);
  m_view.tuneButton->setText(QCoreApplication::translate("MainWindow", "&Tune"));
  m_state.setTuning(false);
}

void TransmitControl::rememberTunePower(bool on)
{
  QString const key = tx_keying::power_key(m_state.shownBand(), m_state.mode(), m_state.modeTx());
  auto &txMemory = m_common.pwrBandTxMemory;
  auto &tuneMemory = m_common.pwrBandTuneMemory;
  auto const move = [this](int value) {
    m_storePwr = false;
    m_view.outAttenuation->setValue(value);
    m_storePwr = true;
  };
  if (!on || m_state.tuning()) {
    if (m_config->pwrBandTuneMemory() || m_config->pwrBandTxMemory()) {
      if (m_pwrKnown)
        tuneMemory[key] = m_view.outAttenuation->value();
      if (txMemory.contains(key))
        move(txMemory.value(key).toInt());
      else if (m_savedTxPower >= 0)
        move(m_savedTxPower);
      m_savedTxPower = -1;
    }
    return;
  }
  m_savedTxPower = m_view.outAttenuation->value();
  if (m_config->pwrBandTuneMemory()) {
    if (m_pwrKnown)
      txMemory[key] = m_view.outAttenuation->value();
    if (tuneMemory.contains(key))
      move(tuneMemory.value(key).toInt());
  }
}

void TransmitControl::on_outAttenuation_valueChanged(int value)
{
  if (m_storePwr)
    m_pwrKnown = true;
  bool const tuneGain = m_state.tuning() && m_config->pwrBandTuneMemory();
  QToolTip::showText(QCursor::pos(), tx_keying::gain_tip(value, tuneGain), m_view.outAttenuation);
  if (m_storePwr) {
    QString const key = tx_keying::power_key(m_state.shownBand(), m_state.mode(), m_state.modeTx());
    if (!m_state.tuning() && m_config->pwrBandTxMemory())
      m_common.pwrBandTxMemory[key] = value;
    else if (m_state.tuning() && m_config->pwrBandTuneMemory())
      m_common.pwrBandTuneMemory[key] = value;
  }
  double const dB = (450 - value) / 10.0;
  if (m_state.tciAudio()) {
    m_config->transceiver_txvolume(dB);
  } else {
    wireTransmitAudio(tx_audio_attenuation);
    emit outAttenuationChanged(dB);
  }
}

void TransmitControl::takeSavedTxPower()
{
  int const saved = m_common.outAttenuation;
  if (m_pwrKnown)
    return;
  // 1 is the form's own start value, no level anybody chose.
  if (m_view.outAttenuation->value() == 1) {
    m_storePwr = false;
    m_view.outAttenuation->setValue(saved);
    m_storePwr = true;
  }
  m_pwrKnown = true;
}

std::optional<int> TransmitControl::txPowerKnown() const
{
  if (!m_pwrKnown)
    return std::nullopt;
  return m_view.outAttenuation->value();
}

void TransmitControl::bandTxPower(QString const &band)
{
  if (!m_config->pwrBandTxMemory() || m_state.tuning())
    return;
  QString const key = tx_keying::power_key(band, m_state.mode(), m_state.modeTx());
  auto &txMemory = m_common.pwrBandTxMemory;
  if (txMemory.contains(key)) {
    m_storePwr = false;
    m_view.outAttenuation->setValue(txMemory.value(key).toInt());
    m_storePwr = true;
  } else if (m_pwrKnown) {
    txMemory[key] = m_view.outAttenuation->value();
  }
}

// The transmit watchdog: the minute timer counts, the tick trips it, a new
// message or the operator resets it.

void TransmitControl::txwatchdog(bool triggered)
{
  bool const changed = m_watchdog.tripped != triggered;
  m_watchdog.tripped = triggered;
  if (triggered) {
    if (m_state.txEnabled()) {
      on_enableTxButton_clicked(false);
    }
    emit txStatusColourToSet(QStringLiteral("#ff8080"));
    emit txStatusShown(QCoreApplication::translate("MainWindow", "Tx watchdog expired"));
  } else {
    m_watchdog.idleMinutes = 0;
    update_watchdog_label();
  }
  if (changed)
    emit statusToUpdate();
}

void TransmitControl::resetWatchdog()
{
  bool const wasTripped = m_watchdog.tripped;
  m_watchdog.tripped = false;
  m_watchdog.idleMinutes = 0;
  update_watchdog_label();
  if (wasTripped)
    emit statusToUpdate();
}

QString TransmitControl::txMessageNow() const
{
  auto const in = cycleInputs();
  return tx_step::tx_message(in.ntx, in.fields);
}

void TransmitControl::update_watchdog_label()
{
  emit watchdogShown(tx_watchdog::label(m_watchdog, m_config->watchdog(), isWspr(m_state.mode())));
}

void TransmitControl::startMinuteTimer(int ms)
{
  m_minuteTimer.start(ms);
}

void TransmitControl::on_the_minute()
{
  auto const rearm = tx_watchdog::rearm_minute_timer(
      m_minuteTimer.isSingleShot(),
      tx_watchdog::ms_minute_error(m_clock->currentDateTime2().time()));
  if (rearm.restart) {
    m_minuteTimer.setSingleShot(rearm.singleShot);
    m_minuteTimer.start(rearm.intervalMs);
  }
  int const limit = m_config->watchdog();
  if (limit != 0 && !isWspr(m_state.mode())) {
    if (tx_watchdog::count_minute(m_watchdog, limit, m_state.modeTx(), m_txEndSec,
                                  m_clock->currentMSecsSinceEpoch2() / 1000))
      update_watchdog_label();
  } else {
    resetWatchdog();
  }
  if (!m_state.transmitting() && m_state.mode() == QLatin1String("FT8") &&
      static_cast<quint64>(m_clock->currentMSecsSinceEpoch2() - m_state.lastTxMarkMs()) > 120000)
    m_state.setTxRecently(false);
}

void TransmitControl::reencodeIfTransmitting()
{
  if (m_state.transmitting())
    m_reencodeTx = true;
}

// The rig's side: its state reports (the keyed transmitter that starts the
// audio, a high SWR; the dial they carry is DialControl's), its failures,
// and the dial and split frequencies pushed to it.

Transceiver::TransceiverState const &TransmitControl::rigState() const
{
  return m_state.rigReport();
}

void TransmitControl::handle_transceiver_update(Transceiver::TransceiverState const &state,
                                                Transceiver::TransceiverState const &previous)
{
  m_rigOk = true;
  // The rig answers again: a question about its failure is moot.
  m_heldFailure.reset();
  // The link is back with the transmitter released: the failure told
  // before, and its warning, are over.
  if (state.online && !state.ptt) {
    m_mayBeKeyed = false;
    if (!m_failureShown.isEmpty() && m_window.statusBar()->currentMessage() == m_failureShown)
      m_window.statusBar()->clearMessage();
    m_failureShown.clear();
  }
  // The bridge passes only answers to the newest command: the rig has
  // answered the window's latest wish.
  pttAnswered();
  if (state.ptt && !previous.ptt)
    m_state.setSwrHalted(false);
  // Only the push-to-talk this window asked for starts the audio, once. Its
  // answer may find the rig keyed before it: a new transmission keyed while
  // the release of the one before was still due.
  if (state.ptt && m_tx_when_ready && m_txCycle && m_txCycle->ptt()) {
    m_tx_when_ready = false;
    m_ptt1Timer.start(tx_keying::ptt_delay_ms(m_state.mode(), m_config->txDelay()));
    if (m_config->write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("ptt1Timer started"));
  }
  // A release the rig reports after the window's own (also one that
  // reaches it after a new keying) is no drop by the rig.
  if (tx_keying::rig_dropped_ptt(previous.ptt, state.ptt, state.online,
                                 m_state.keyed() && pttRequested(),
                                 m_state.transmitting() || m_state.tuning())) {
    // Going on would send into an unkeyed rig until the period or the tune
    // ends.
    haltTx(QStringLiteral("Halt Tx from rig detected "));
    QTimer::singleShot(300, this, [this] {
      m_window.statusBar()->showMessage(
          QCoreApplication::translate("MainWindow",
                                      "The rig released push-to-talk by itself: Tx halted"),
          10000);
    });
  }
  if (state.swr != previous.swr && m_config->check_SWR() && state.swr >= 251 &&
      (m_state.transmitting() || m_state.tuning() || (m_txCycle && m_txCycle->ptt())) &&
      !m_state.swrHalted())
    swrHalt(state.swr);
}

void TransmitControl::handle_transceiver_failure(QString const &reason)
{
  rigFailure(QCoreApplication::translate("MainWindow", "Rig Control Error"), reason);
}

void TransmitControl::swrHalt(unsigned swr)
{
  m_state.setSwrHalted(true);
  QString const s = QString::number(swr / 100.0, 'f', 2);
  m_haltByProgram = true;
  writeHaltTxEvent(QStringLiteral("SWR ") + s + QStringLiteral(" above 2.5 "),
                   m_state.transmitting());
  stopTxClicked();
  if (m_swrBoxOpen)
    return;
  m_swrBoxOpen = true;
  QTimer::singleShot(0, this, [this, s] {
    auto *box = new KOVAMessageBox {&m_window};
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setText(QCoreApplication::translate("MainWindow", "SWR %1 - above 2.5").arg(s));
    box->setInformativeText(QCoreApplication::translate(
        "MainWindow", "The transmission was stopped, as by Halt Tx. Check the antenna."));
    box->setStandardButtons(QMessageBox::Ok);
    box->translate_buttons();
    connect(box, &QMessageBox::finished, this, [this] { m_swrBoxOpen = false; });
    box->open();
  });
}

void TransmitControl::setRig()
{
  if (m_state.transmitting() && !m_config->tx_QSY_allowed())
    return;
  if (!m_state.transmitting() && !m_state.monitoring() && !(m_txCycle && m_txCycle->ptt()))
    return;
  if (!m_config->transceiver_online())
    return;
  if (m_state.transmitting() && m_config->split_mode())
    m_config->transceiver_tx_frequency(m_txDialFreq);
  else
    m_config->transceiver_frequency(m_state.dialFrequency());
  m_config->transceiver_ft4_mode(m_state.mode() == QLatin1String("FT4"));
}

void TransmitControl::setXIT(int txFreq, quint64 dial)
{
  if (m_state.mode() == QLatin1String("JT9+JT65")) {
    std::optional<int> fMin;
    emit waterfallLowEdgeAsked(fMin);
    if (fMin &&
        tx_keying::tx_submode_flips(m_state.modeTx(), txFreq, *fMin, m_config->ntopfreq65())) {
      on_pbTxMode_clicked();
      if (m_view.RxFreqSpinBox->isEnabled())
        m_state.setRxFrequency(m_state.txFrequency());
    }
  }
  if (dial == 0)
    dial = m_state.dialFrequency();
  m_XIT = 0;
  if (dial != 0 && !m_state.mode().startsWith(QLatin1String("WSPR"))) {
    m_XIT = tx_keying::xit_hz(m_config->split_mode(), m_state.tciAudio(), txFreq);
    quint64 const txDial = tx_keying::tx_dial_hz(dial, m_XIT, m_common.crossband160mHL, m_myPrefix);
    Bands const *bands = m_config->bands();
    bool const allowed = m_XIT == 0 || tx_keying::tx_dial_allowed(dial, txDial, [bands](quint64 f) {
                           return bands ? bands->find(f) : QString {};
                         });
    if (!allowed) {
      // The offset would take the rig out of the dial's band: no split, the
      // audio at its own frequency on the dial.
      if (m_config->write_decoded_debug())
        m_allTxt.writeToALLTXT(
            QStringLiteral("Split transmit frequency %1 Hz outside the band of the dial %2 Hz: "
                           "not sent")
                .arg(txDial)
                .arg(dial));
      m_XIT = 0;
    }
    if ((m_state.monitoring() || m_state.transmitting()) && m_config->is_transceiver_online() &&
        m_config->split_mode()) {
      m_txDialFreq = allowed ? txDial : 0;
      m_config->transceiver_tx_frequency(m_txDialFreq);
    }
  }
  double const f = m_state.txFrequency() - m_XIT;
  if (m_state.tciAudio()) {
    m_config->transceiver_trfrequency(f);
  } else {
    wireTransmitAudio(tx_audio_frequency);
    emit transmitFrequency(f);
  }
  if (m_state.transmitting())
    m_reencodeTx = true;
}

void TransmitControl::sendTxAudioFrequency(int hz)
{
  double const f = hz - m_XIT;
  if (m_state.tciAudio()) {
    m_config->transceiver_trfrequency(f);
  } else {
    wireTransmitAudio(tx_audio_frequency);
    emit transmitFrequency(f);
  }
}

void TransmitControl::sendTransmitFrequency()
{
  wireTransmitAudio(tx_audio_frequency);
  emit transmitFrequency(m_state.txFrequency() - m_XIT);
}

void TransmitControl::chooseTxMode(QString const &mode)
{
  m_state.setModeTx(mode);
  m_view.pbTxMode->setText(mode == QLatin1String("JT9") ? QStringLiteral("Tx JT9  @")
                                                        : QStringLiteral("Tx JT65  #"));
  emit txSubmodeShown(mode);
}

void TransmitControl::on_pbTxMode_clicked()
{
  if (m_state.modeTx() == QLatin1String("JT9")) {
    m_state.setModeTx(QStringLiteral("JT65"));
    m_view.pbTxMode->setText(QStringLiteral("Tx JT65  #"));
  } else {
    m_state.setModeTx(QStringLiteral("JT9"));
    m_view.pbTxMode->setText(QStringLiteral("Tx JT9  @"));
  }
  // Each submode keeps its own output level on the band.
  if (m_config->pwrBandTxMemory() && !m_state.tuning()) {
    QString const key = tx_keying::power_key(m_state.shownBand(), m_state.mode(), m_state.modeTx());
    auto &txMemory = m_common.pwrBandTxMemory;
    if (txMemory.contains(key))
      m_view.outAttenuation->setValue(txMemory.value(key).toInt());
    else if (m_pwrKnown)
      txMemory[key] = m_view.outAttenuation->value();
  }
  emit txSubmodeShown(m_state.modeTx());
  // The status file and the spot line carry the transmit submode.
  emit txSubmodeFlipped();
}

void TransmitControl::rigOpen()
{
  m_heldFailure.reset();
  m_config->transceiver_online();
}

void TransmitControl::rigFailure(QString const &reason, QString const &failure)
{
  pttAnswered();
  // A transmitter that may still be keyed stays told, through the failures
  // of the retries after it, until the rig reports it released.
  m_mayBeKeyed = m_mayBeKeyed || TransceiverBase::says_keyed(failure);
  QString const details = m_mayBeKeyed ? TransceiverBase::with_keyed_warning(failure) : failure;
  // Also a failure retried quietly is told: it may have left the
  // transmitter keyed.
  m_failureShown = details.isEmpty() ? reason : QStringLiteral("%1: %2").arg(reason, details);
  m_window.statusBar()->showMessage(m_failureShown);
  // The first failure is retried quietly; only a second one in a row asks
  // the operator.
  if (!m_rigFailedOnce) {
    m_rigFailedOnce = true;
    QTimer::singleShot(0, this, &TransmitControl::rigOpen);
    return;
  }
  m_rigFailedOnce = false;
  m_heldFailure = {reason, details};
  showHeldFailure();
}

void TransmitControl::showHeldFailure()
{
  if (!m_heldFailure)
    return;
  // Never over a dialog the operator has open (the settings, a file
  // dialog), nor before the window is shown: the question waits for it.
  if (!m_window.isVisible() || QApplication::activeModalWidget()) {
    QTimer::singleShot(300, this, &TransmitControl::showHeldFailure);
    return;
  }
  auto const [reason, details] = *m_heldFailure;
  m_heldFailure.reset();
  // Not run in a nested loop: the failure arrives from the rig's thread.
  auto *box = new KOVAMessageBox {&m_window};
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Critical);
  box->setText(reason);
  auto const question =
      QCoreApplication::translate("MainWindow", "Do you want to reconfigure the radio interface?");
  // The keyed transmitter in plain view, not only behind Show Details.
  box->setInformativeText(TransceiverBase::says_keyed(details)
                              ? TransceiverBase::joined(TransceiverBase::keyed_warning(), question)
                              : question);
  box->setDetailedText(details);
  box->setStandardButtons(QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Ok);
  box->translate_buttons();
  connect(box, &QMessageBox::finished, this, [this](int result) {
    if (result == QMessageBox::Ok)
      QTimer::singleShot(0, this, [this] { emit radioSettingsAsked(); });
    else if (result == QMessageBox::Cancel)
      QTimer::singleShot(0, &m_window, &QWidget::close);
    else if (result == QMessageBox::Retry)
      QTimer::singleShot(0, this, &TransmitControl::rigOpen);
  });
  box->open();
}

void TransmitControl::transceiverModulatorStop(bool quick)
{
  m_config->transceiver_modulator_stop(quick);
}

void TransmitControl::enableTxClicked(bool checked)
{
  if (checked)
    emit hoppingToStop(QCoreApplication::translate("MainWindow", "Enable Tx is on"));
  switchEnableTx(checked, true);
}

void TransmitControl::stopTxClicked()
{
  // A hop or the program's own change of band may halt a transmission on
  // its way: that is no reason to stop hopping.
  if (!m_state.hopInProgress() && !m_state.programQsy())
    emit hoppingToStop(QCoreApplication::translate("MainWindow", "Halt Tx was pressed"));
  on_stopTxButton_clicked();
  emit haltTxPressed();
}

void TransmitControl::tuneClicked(bool checked)
{
  if (checked)
    emit hoppingToStop(QCoreApplication::translate("MainWindow", "Tune is on"));
  on_tuneButton_clicked(checked);
}

bool TransmitControl::superFoxTxHeld(QString const &hisCall, bool transmitting) const
{
  bool held = false;
  emit superFoxHoldAsked(hisCall, transmitting, held);
  return held;
}
