// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/rig_link.h"

#include <cmath>
#include <exception>
#include <limits>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include "core/kovadatetime.h"
#include "core/stationlist.h"
#include "core/thread_shutdown.h"
#include "rig/transceiverbase.h"

namespace
{
  // Rounded to whole hertz, halves away from zero. A frequency never wraps:
  // below 0 is no frequency at all (0, which a wanted state reads as "no
  // change"), and above the range is clamped.
  Radio::Frequency to_frequency(double hz)
  {
    if (!(hz > 0.))
      return 0;
    if (hz >= static_cast<double>(std::numeric_limits<qint64>::max()))
      return static_cast<Radio::Frequency>(std::numeric_limits<qint64>::max());
    return static_cast<Radio::Frequency>(std::llround(hz));
  }
}

struct RigLink::Closing
{
  QMutex mutex;
  bool ended {false};
  QString failure;
  bool may_be_keyed {false};
};

RigLink::RigLink(std::function<Setup()> setup, TransceiverFactory *factory,
                 StationList const *stations, unsigned long stop_timeout_ms,
                 std::function<void(QThread *)> rig_thread_started)
  : m_setup {std::move(setup)}
  , m_stations {stations}
  , m_stopTimeoutMs {stop_timeout_ms}
  , m_transceiverFactory {factory}
{
  m_rigThread = new QThread;
  m_rigThread->setObjectName(QStringLiteral("Rig control"));
  m_rigThread->start();
  if (rig_thread_started)
    rig_thread_started(m_rigThread);
}

RigLink::~RigLink()
{
  shut_down();
}

QString RigLink::shut_down()
{
  if (!m_rigThread)
    return {};
  // The stop is queued ahead of the thread's quit: the rig unkeys and closes
  // its link before the thread ends.
  close();
  if (thread_shutdown::quit_and_wait(m_rigThread, m_stopTimeoutMs, "Rig control"))
    delete m_rigThread;
  else
    // The abandoned thread may still use the Hamlib back ends; keep them
    // registered, and leave the QThread alive since it is still running.
    m_transceiverFactory->set_unregister_on_destruction(false);
  m_rigThread = nullptr;
  if (!m_closing)
    return {};
  QMutexLocker const lock {&m_closing->mutex};
  if (!m_closing->ended)
    return m_closing->may_be_keyed ? TransceiverBase::keyed_warning() : QString {};
  return TransceiverBase::says_keyed(m_closing->failure) ? m_closing->failure : QString {};
}

void RigLink::set_clock(KOVADateTime *clock)
{
  m_kovatime = clock;
}

void RigLink::set_maker(Maker maker)
{
  m_maker = std::move(maker);
}

// Connection

bool RigLink::open(bool force)
{
  auto const setup = m_setup();
  auto const &params = setup.params;
  if (!force && m_active && params == m_openedRigParams)
    return true;
  Q_EMIT reopening();
  if (setup.is_tci && m_active && setup.tci_audio)
    m_restartTci = true;
  close();
  m_openedRigParams = params;

  // Whatever a driver throws, also what is no std::exception, is a rig
  // failure: nothing may escape into the event loop and end the program.
  std::unique_ptr<Transceiver> rig;
  QString reason;
  auto failed = false;
  try {
    rig =
        m_maker ? m_maker(params, m_rigThread) : m_transceiverFactory->create(params, m_rigThread);
    if (rig) {
      connect_rig(rig.get());
    } else {
      reason = QCoreApplication::translate("Configuration::impl", "No rig was made");
      failed = true;
    }
  } catch (std::exception const &e) {
    reason = QString::fromUtf8(e.what());
    failed = true;
  } catch (...) {
    reason = QCoreApplication::translate("Configuration::impl", "Unexpected rig error");
    failed = true;
  }
  if (failed) {
    // A rig made before the failure goes in its own thread; nothing of it
    // stays connected.
    for (auto const &connection : m_rigConnections)
      disconnect(connection);
    m_rigConnections.clear();
    ++m_closedRigs;
    if (rig)
      rig.release()->deleteLater();
    handle_transceiver_failure(reason);
    return false;
  }

  // From here the rig deletes itself in its own thread once stopped, or
  // when the rig thread ends.
  auto *const r = rig.release();
  connect(m_rigThread, &QThread::finished, r, &QObject::deleteLater);
  connect(r, &Transceiver::finished, r, &QObject::deleteLater, Qt::QueuedConnection);
  m_cachedRigState = Transceiver::TransceiverState {};
  m_rig = r;
  m_seenKeyed = false;
  m_active = true;
  Q_EMIT started();
  Q_EMIT start_transceiver(++m_transceiverCommandNumber, m_kovatime);
  return true;
}

void RigLink::connect_rig(Transceiver *r)
{
  m_rigConnections << connect(this, &RigLink::set_transceiver, r, &Transceiver::set);
  m_rigConnections << connect(r, &Transceiver::resolution, this,
                              [this](int code) { m_resolution = code; });
  m_rigConnections << connect(r, &Transceiver::tciframeswritten, this,
                              &RigLink::tci_frames_written);
  m_rigConnections << connect(r, &Transceiver::tci_mod_active, this,
                              &RigLink::tci_modulator_active);
  // Disconnecting does not take back what the rig queued before its close.
  auto const rig = m_closedRigs;
  m_rigConnections << connect(
      r, &Transceiver::update, this,
      [this, rig](Transceiver::TransceiverState const &state, unsigned sequence_number) {
        if (rig == m_closedRigs)
          handle_transceiver_update(state, sequence_number);
      });
  m_rigConnections << connect(r, &Transceiver::failure, this, [this, rig](QString const &reason) {
    if (rig == m_closedRigs)
      handle_transceiver_failure(reason);
  });
  m_rigConnections << connect(this, &RigLink::start_transceiver, r, &Transceiver::start);
  m_rigConnections << connect(this, &RigLink::stop_transceiver, r, &Transceiver::stop);
}

void RigLink::close()
{
  auto const active = m_active;
  Q_EMIT closing(active);
  if (!active)
    return;
  // How the stop ends is learnt in the rig thread, where it ends: at the
  // program's end no event loop here would take a queued word.
  auto closing = std::make_shared<Closing>();
  closing->may_be_keyed = m_seenKeyed || m_cachedRigState.ptt;
  m_closing = closing;
  if (m_rig) {
    auto const end = [closing](QString const &failure) {
      QMutexLocker const lock {&closing->mutex};
      if (!closing->ended) {
        closing->ended = true;
        closing->failure = failure;
      }
    };
    connect(m_rig, &Transceiver::failure, m_rig, end, Qt::DirectConnection);
    connect(
        m_rig, &Transceiver::finished, m_rig, [end] { end({}); }, Qt::DirectConnection);
    m_rig = nullptr;
  }
  // Queued behind every command already sent: the rig unkeys and ends a
  // split before it closes its link.
  Q_EMIT stop_transceiver();
  if (m_setup().is_tci)
    QThread::msleep(100);
  for (auto const &connection : m_rigConnections)
    disconnect(connection);
  m_rigConnections.clear();
  ++m_closedRigs;
  m_active = false;
}

// Commands

Radio::Frequency RigLink::apply_calibration(Radio::Frequency f) const
{
  auto const setup = m_setup();
  return to_frequency(static_cast<double>(f) * (1. + setup.calibration_slope_ppm / 1e6) +
                      setup.calibration_intercept);
}

Radio::Frequency RigLink::remove_calibration(Radio::Frequency f) const
{
  auto const setup = m_setup();
  return to_frequency((static_cast<double>(f) - setup.calibration_intercept) /
                      (1. + setup.calibration_slope_ppm / 1e6));
}

Radio::Frequency RigLink::to_rig(Radio::Frequency dial, Radio::FrequencyDelta offset) const
{
  if (!dial)
    return 0;
  // Signed: a negative offset larger than the dial frequency gives no
  // frequency (0, "no change" to the rig), not a wrap to the top of the range.
  auto const tuned = static_cast<double>(dial) + static_cast<double>(offset);
  return tuned > 0. ? apply_calibration(to_frequency(tuned)) : 0;
}

Radio::Frequency RigLink::to_dial(Radio::Frequency rig, Radio::FrequencyDelta offset) const
{
  // A rig that reports no frequency (off line) reports none to the window.
  if (!rig)
    return 0;
  return to_frequency(static_cast<double>(remove_calibration(rig)) - static_cast<double>(offset));
}

void RigLink::set_cached_mode(DataMode data_mode)
{
  switch (data_mode) {
  case DataMode::usb:
    m_cachedRigState.mode = Transceiver::USB;
    break;
  case DataMode::data:
    m_cachedRigState.mode = Transceiver::DIG_U;
    break;
  case DataMode::none:
    m_cachedRigState.mode = Transceiver::UNK;
    break;
  }
}

void RigLink::prologue()
{
  m_cachedRigState.online = true;
  set_cached_mode(m_setup().data_mode);
}

void RigLink::send_cached_state()
{
  // Queued: the rig gets a copy, later edits of the cache do not reach it.
  Q_EMIT set_transceiver(m_cachedRigState, ++m_transceiverCommandNumber);
}

void RigLink::transceiver_frequency(Radio::Frequency f)
{
  m_cachedRigState.online = true;
  auto const data_mode = m_setup().data_mode;
  auto const mode_changed =
      (DataMode::usb == data_mode && Transceiver::USB != m_cachedRigState.mode) ||
      (DataMode::data == data_mode && Transceiver::DIG_U != m_cachedRigState.mode);
  set_cached_mode(data_mode);
  auto const offset = m_stations->offset(f);
  auto const rig_frequency = to_rig(f, offset);
  if (offset == m_currentOffset && rig_frequency == m_cachedRigState.rx_frequency && !mode_changed)
    return;
  m_currentOffset = offset;
  m_cachedRigState.rx_frequency = rig_frequency;
  send_cached_state();
}

void RigLink::transceiver_tx_frequency(Radio::Frequency f)
{
  auto const setup = m_setup();
  if (setup.is_dummy || TransceiverFactory::split_mode_none == setup.params.split_mode)
    return;
  prologue();
  if (!f) {
    if (2 != m_cachedRigState.split && !m_cachedRigState.tx_frequency)
      return;
    m_cachedRigState.split = 1;
    m_cachedRigState.tx_frequency = 0;
  } else {
    // Sent on every call: the rig may have left split by itself.
    m_cachedRigState.split = 2;
    m_currentTxOffset = m_stations->offset(f);
    m_cachedRigState.tx_frequency = to_rig(f, m_currentTxOffset);
  }
  send_cached_state();
}

void RigLink::transceiver_mode(Transceiver::MODE mode)
{
  m_cachedRigState.online = true;
  if (mode == m_cachedRigState.mode)
    return;
  m_cachedRigState.mode = mode;
  send_cached_state();
}

void RigLink::transceiver_ptt(bool on)
{
  prologue();
  m_cachedRigState.ptt = on;
  send_cached_state();
}

void RigLink::transceiver_ft4_mode(bool on)
{
  prologue();
  if (on == m_cachedRigState.fast_mode)
    return;
  m_cachedRigState.fast_mode = on;
  send_cached_state();
}

void RigLink::transceiver_audio(bool on)
{
  prologue();
  if (on == m_cachedRigState.audio)
    return;
  m_cachedRigState.audio = on;
  send_cached_state();
}

void RigLink::transceiver_tune(bool on)
{
  prologue();
  if (on == m_cachedRigState.tune)
    return;
  m_cachedRigState.tune = on;
  send_cached_state();
}

// The double fields: a NaN never compares equal, so it is always sent.

void RigLink::transceiver_period(double seconds)
{
  prologue();
  if (seconds == m_cachedRigState.period)
    return;
  m_cachedRigState.period = seconds;
  send_cached_state();
}

void RigLink::transceiver_blocksize(int frames)
{
  prologue();
  if (frames == m_cachedRigState.blocksize)
    return;
  m_cachedRigState.blocksize = frames;
  send_cached_state();
}

void RigLink::transceiver_modulator_start(unsigned symbolslength, double framespersymbol,
                                          double trfrequency, double tonespacing, bool synchronize,
                                          double dbsnr, double trperiod)
{
  prologue();
  if (m_cachedRigState.tx_audio)
    return;
  m_cachedRigState.tx_audio = true;
  m_cachedRigState.symbolslength = symbolslength;
  m_cachedRigState.framespersymbol = framespersymbol;
  m_cachedRigState.trfrequency = trfrequency;
  m_cachedRigState.tonespacing = tonespacing;
  m_cachedRigState.synchronize = synchronize;
  m_cachedRigState.dbsnr = dbsnr;
  m_cachedRigState.trperiod = trperiod;
  send_cached_state();
}

void RigLink::transceiver_modulator_stop(bool quick)
{
  prologue();
  if (!m_cachedRigState.tx_audio)
    return;
  m_cachedRigState.tx_audio = false;
  m_cachedRigState.quick = quick;
  send_cached_state();
}

void RigLink::transceiver_spread(double spread)
{
  prologue();
  if (spread == m_cachedRigState.spread)
    return;
  m_cachedRigState.spread = spread;
  send_cached_state();
}

void RigLink::transceiver_nsym(int nsym)
{
  prologue();
  if (nsym == m_cachedRigState.nsym)
    return;
  m_cachedRigState.nsym = nsym;
  send_cached_state();
}

void RigLink::transceiver_trfrequency(double hz)
{
  prologue();
  if (hz == m_cachedRigState.trfrequency)
    return;
  m_cachedRigState.trfrequency = hz;
  send_cached_state();
}

void RigLink::transceiver_txvolume(double volume)
{
  prologue();
  if (volume == m_cachedRigState.volume)
    return;
  m_cachedRigState.volume = volume;
  send_cached_state();
}

void RigLink::sync_transceiver(bool force_signal, bool enforce_mode_and_split)
{
  Q_UNUSED(force_signal)
  if (!enforce_mode_and_split)
    transceiver_tx_frequency(0);
}

// Answers

void RigLink::handle_transceiver_update(Transceiver::TransceiverState const &state,
                                        unsigned sequence_number)
{
  Q_EMIT answered(state);
  m_seenKeyed = state.online && state.ptt;
  auto const newest = sequence_number == m_transceiverCommandNumber;
  if (!newest)
    // It tells where the radio was before the commands sent since: taken
    // into the wanted state, the next command of any kind would send the
    // radio back there.
    return;
  // A dial moved by hand must make the next command with the old frequency
  // go out again.
  m_cachedRigState.online = state.online;
  m_cachedRigState.rx_frequency = state.rx_frequency;
  m_cachedRigState.split = 2 == state.split ? 2 : 1;
  if (!state.online)
    close();
  auto reported = state;
  reported.rx_frequency = to_dial(state.rx_frequency, m_currentOffset);
  reported.tx_frequency = to_dial(state.tx_frequency, m_currentTxOffset);
  Q_EMIT update(reported);
}

void RigLink::handle_transceiver_failure(QString const &reason)
{
  close();
  Q_EMIT failure(reason);
}
