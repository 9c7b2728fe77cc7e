// The rig bridge of the settings: the one rig object of the run, the wanted
// rig state the window's commands edit, and the way back of the rig's
// answers. Everything here runs on the GUI thread; the rig object lives in
// the rig thread and is reached only through queued signals carrying the
// state by value.
#include <cmath>
#include <exception>
#include <limits>

#include <QMessageBox>
#include <QThread>

#include "core/kovadatetime.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"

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

// Facade

void Configuration::add_callsign_hideFilter(QString const &callsign)
{
  auto &list = m_->m_callsigns;
  if (list.isEmpty()) {
    list = callsign;
    m_->m_enableCallsignFilter = true;
    return;
  }
  // Whole entries only: K1AB is not hidden by an entry K1ABC or WK1AB.
  for (auto const &entry : list.splitRef(QLatin1Char(',')))
    if (entry == callsign)
      return;
  list += QLatin1Char(',') + callsign;
}

void Configuration::set_kovatime(KOVADateTime *clock)
{
  m_->m_kovatime = clock;
}

bool Configuration::transceiver_online()
{
  return m_->have_rig();
}

void Configuration::transceiver_offline()
{
  m_->close_rig();
}

int Configuration::transceiver_resolution() const
{
  return m_->m_rigResolution;
}

void Configuration::transceiver_frequency(Radio::Frequency f)
{
  m_->transceiver_frequency(f);
}

void Configuration::transceiver_tx_frequency(Radio::Frequency f)
{
  m_->transceiver_tx_frequency(f);
}

void Configuration::transceiver_mode(Transceiver::MODE mode)
{
  m_->transceiver_mode(mode);
}

void Configuration::transceiver_ptt(bool on)
{
  m_->transceiver_ptt(on);
}

void Configuration::transceiver_ft4_mode(bool on)
{
  m_->transceiver_ft4_mode(on);
}

void Configuration::transceiver_audio(bool on)
{
  m_->transceiver_audio(on);
}

void Configuration::transceiver_tune(bool on)
{
  m_->transceiver_tune(on);
}

void Configuration::transceiver_period(double seconds)
{
  m_->transceiver_period(seconds);
}

void Configuration::transceiver_blocksize(int frames)
{
  m_->transceiver_blocksize(frames);
}

void Configuration::transceiver_modulator_start(unsigned symbolslength, double framespersymbol,
                                                double trfrequency, double tonespacing,
                                                bool synchronize, double dbsnr, double trperiod)
{
  m_->transceiver_modulator_start(symbolslength, framespersymbol, trfrequency, tonespacing,
                                  synchronize, dbsnr, trperiod);
}

void Configuration::transceiver_modulator_stop(bool quick)
{
  m_->transceiver_modulator_stop(quick);
}

void Configuration::transceiver_spread(double spread)
{
  m_->transceiver_spread(spread);
}

void Configuration::transceiver_nsym(int nsym)
{
  m_->transceiver_nsym(nsym);
}

void Configuration::transceiver_trfrequency(double hz)
{
  m_->transceiver_trfrequency(hz);
}

void Configuration::transceiver_txvolume(double volume)
{
  m_->transceiver_txvolume(volume);
}

void Configuration::sync_transceiver(bool force_signal, bool enforce_mode_and_split)
{
  m_->sync_transceiver(force_signal, enforce_mode_and_split);
}

// Connection

TransceiverFactory::ParameterPack Configuration::impl::gather_rig_data() const
{
  // The radio page's form joins later; until then the committed settings
  // are what the form would show. The poll word carries the interval and,
  // above it, the rig options that have settings of their own.
  using TF = TransceiverFactory;
  auto params = m_rigParams;
  params.poll_interval =
      (m_rigParams.poll_interval & TF::poll_interval_bits) | (m_doSnr ? TF::s_meter : 0u) |
      (m_doPwr ? TF::output_power : 0u) | (m_rigPower ? TF::rig_power : 0u) |
      (m_rigPowerOff ? TF::rig_power_off : 0u) | (m_rigPttShare ? TF::ptt_share : 0u) |
      (m_isTci && m_tciAudio ? TF::tci_audio : 0u);
  return params;
}

bool Configuration::impl::open_rig(bool force)
{
  auto const params = gather_rig_data();
  if (!force && m_rigActive && params == m_openedRigParams)
    return true;
  if (m_isTci && m_rigActive && m_tciAudio)
    m_restartTci = true;
  close_rig();

  bool opened {false};
  try {
    auto rig = m_transceiverFactory->create(params, m_rigThread);
    auto *const r = rig.get();
    m_cachedRigState = Transceiver::TransceiverState {};
    m_rigConnections << connect(this, &impl::set_transceiver, r, &Transceiver::set);
    m_rigConnections << connect(r, &Transceiver::resolution, this,
                                [this](int code) { m_rigResolution = code; });
    m_rigConnections << connect(r, &Transceiver::tciframeswritten, this,
                                &impl::handle_transceiver_tciframeswritten);
    m_rigConnections << connect(r, &Transceiver::tci_mod_active, this,
                                &impl::handle_transceiver_tci_mod_active);
    m_rigConnections << connect(r, &Transceiver::update, this, &impl::handle_transceiver_update);
    m_rigConnections << connect(r, &Transceiver::failure, this, &impl::handle_transceiver_failure);
    m_rigConnections << connect(this, &impl::start_transceiver, r, &Transceiver::start);
    m_rigConnections << connect(this, &impl::stop_transceiver, r, &Transceiver::stop);
    // From here the rig deletes itself in its own thread once stopped, or
    // when the rig thread ends.
    connect(m_rigThread, &QThread::finished, r, &QObject::deleteLater);
    connect(r, &Transceiver::finished, r, &QObject::deleteLater, Qt::QueuedConnection);
    rig.release();
    m_rigActive = true;
    Q_EMIT start_transceiver(++m_transceiverCommandNumber, m_kovatime);
    opened = true;
  } catch (std::exception const &e) {
    handle_transceiver_failure(QString::fromUtf8(e.what()));
  } catch (...) {
    // Whatever a driver throws must not escape into the event loop.
    handle_transceiver_failure(tr("Unexpected rig error"));
  }
  m_openedRigParams = params;
  m_rigChanged = true;
  return opened;
}

void Configuration::impl::close_rig()
{
  if (!m_rigActive)
    return;
  // Queued behind every command already sent: the rig unkeys and ends a
  // split before it closes its link.
  Q_EMIT stop_transceiver();
  if (m_isTci)
    QThread::msleep(100);
  for (auto const &connection : m_rigConnections)
    disconnect(connection);
  m_rigConnections.clear();
  m_rigActive = false;
}

bool Configuration::impl::have_rig()
{
  if (!open_rig(false)) {
    // The window shows it from its own event loop, also when the open was
    // asked from a timer.
    QMetaObject::invokeMethod(
        this,
        [this] { Q_EMIT m_self->transceiver_failure(tr("Failed to open connection to rig")); },
        Qt::QueuedConnection);
  }
  return m_rigActive;
}

// Commands

Radio::Frequency Configuration::impl::apply_calibration(Radio::Frequency f) const
{
  return to_frequency(static_cast<double>(f) * (1. + m_frequencyCalibrationSlopePpm / 1e6) +
                      m_frequencyCalibrationIntercept);
}

Radio::Frequency Configuration::impl::remove_calibration(Radio::Frequency f) const
{
  return to_frequency((static_cast<double>(f) - m_frequencyCalibrationIntercept) /
                      (1. + m_frequencyCalibrationSlopePpm / 1e6));
}

Radio::Frequency Configuration::impl::to_rig(Radio::Frequency dial,
                                             Radio::FrequencyDelta offset) const
{
  if (!dial)
    return 0;
  // Signed: a negative offset larger than the dial frequency gives no
  // frequency (0, "no change" to the rig), not a wrap to the top of the range.
  auto const tuned = static_cast<double>(dial) + static_cast<double>(offset);
  return tuned > 0. ? apply_calibration(to_frequency(tuned)) : 0;
}

Radio::Frequency Configuration::impl::to_dial(Radio::Frequency rig,
                                              Radio::FrequencyDelta offset) const
{
  // A rig that reports no frequency (off line) reports none to the window.
  if (!rig)
    return 0;
  return to_frequency(static_cast<double>(remove_calibration(rig)) - static_cast<double>(offset));
}

void Configuration::impl::set_cached_mode()
{
  switch (m_dataMode) {
  case Configuration::data_mode_USB:
    m_cachedRigState.mode = Transceiver::USB;
    break;
  case Configuration::data_mode_data:
    m_cachedRigState.mode = Transceiver::DIG_U;
    break;
  default:
    m_cachedRigState.mode = Transceiver::UNK;
    break;
  }
}

void Configuration::impl::prologue()
{
  m_cachedRigState.online = true;
  set_cached_mode();
}

void Configuration::impl::send_cached_state()
{
  // Queued: the rig gets a copy, later edits of the cache do not reach it.
  Q_EMIT set_transceiver(m_cachedRigState, ++m_transceiverCommandNumber);
}

void Configuration::impl::transceiver_frequency(Radio::Frequency f)
{
  m_cachedRigState.online = true;
  auto const mode_changed =
      (Configuration::data_mode_USB == m_dataMode && Transceiver::USB != m_cachedRigState.mode) ||
      (Configuration::data_mode_data == m_dataMode && Transceiver::DIG_U != m_cachedRigState.mode);
  set_cached_mode();
  auto const offset = m_stations->offset(f);
  auto const rig_frequency = to_rig(f, offset);
  if (offset == m_currentOffset && rig_frequency == m_cachedRigState.rx_frequency && !mode_changed)
    return;
  m_currentOffset = offset;
  m_cachedRigState.rx_frequency = rig_frequency;
  send_cached_state();
}

void Configuration::impl::transceiver_tx_frequency(Radio::Frequency f)
{
  if (m_rigIsDummy || TransceiverFactory::split_mode_none == m_rigParams.split_mode)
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

void Configuration::impl::transceiver_mode(Transceiver::MODE mode)
{
  m_cachedRigState.online = true;
  if (mode == m_cachedRigState.mode)
    return;
  m_cachedRigState.mode = mode;
  send_cached_state();
}

void Configuration::impl::transceiver_ptt(bool on)
{
  prologue();
  m_cachedRigState.ptt = on;
  send_cached_state();
}

void Configuration::impl::transceiver_ft4_mode(bool on)
{
  prologue();
  if (on == m_cachedRigState.fast_mode)
    return;
  m_cachedRigState.fast_mode = on;
  send_cached_state();
}

void Configuration::impl::transceiver_audio(bool on)
{
  prologue();
  if (on == m_cachedRigState.audio)
    return;
  m_cachedRigState.audio = on;
  send_cached_state();
}

void Configuration::impl::transceiver_tune(bool on)
{
  prologue();
  if (on == m_cachedRigState.tune)
    return;
  m_cachedRigState.tune = on;
  send_cached_state();
}

// The double fields: a NaN never compares equal, so it is always sent.

void Configuration::impl::transceiver_period(double seconds)
{
  prologue();
  if (seconds == m_cachedRigState.period)
    return;
  m_cachedRigState.period = seconds;
  send_cached_state();
}

void Configuration::impl::transceiver_blocksize(int frames)
{
  prologue();
  if (frames == m_cachedRigState.blocksize)
    return;
  m_cachedRigState.blocksize = frames;
  send_cached_state();
}

void Configuration::impl::transceiver_modulator_start(unsigned symbolslength,
                                                      double framespersymbol, double trfrequency,
                                                      double tonespacing, bool synchronize,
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

void Configuration::impl::transceiver_modulator_stop(bool quick)
{
  prologue();
  if (!m_cachedRigState.tx_audio)
    return;
  m_cachedRigState.tx_audio = false;
  m_cachedRigState.quick = quick;
  send_cached_state();
}

void Configuration::impl::transceiver_spread(double spread)
{
  prologue();
  if (spread == m_cachedRigState.spread)
    return;
  m_cachedRigState.spread = spread;
  send_cached_state();
}

void Configuration::impl::transceiver_nsym(int nsym)
{
  prologue();
  if (nsym == m_cachedRigState.nsym)
    return;
  m_cachedRigState.nsym = nsym;
  send_cached_state();
}

void Configuration::impl::transceiver_trfrequency(double hz)
{
  prologue();
  if (hz == m_cachedRigState.trfrequency)
    return;
  m_cachedRigState.trfrequency = hz;
  send_cached_state();
}

void Configuration::impl::transceiver_txvolume(double volume)
{
  prologue();
  if (volume == m_cachedRigState.volume)
    return;
  m_cachedRigState.volume = volume;
  send_cached_state();
}

void Configuration::impl::sync_transceiver(bool force_signal, bool enforce_mode_and_split)
{
  Q_UNUSED(force_signal)
  if (!enforce_mode_and_split)
    transceiver_tx_frequency(0);
}

// Answers

void Configuration::impl::handle_transceiver_update(Transceiver::TransceiverState const &state,
                                                    unsigned sequence_number)
{
  // Also from older answers: a dial moved by hand must make the next
  // command with the old frequency go out again.
  m_cachedRigState.online = state.online;
  m_cachedRigState.rx_frequency = state.rx_frequency;
  m_cachedRigState.split = 2 == state.split ? 2 : 1;

  auto const newest = sequence_number == m_transceiverCommandNumber;
  if (!state.online && newest)
    close_rig();
  if (!newest)
    return;
  auto reported = state;
  reported.rx_frequency = to_dial(state.rx_frequency, m_currentOffset);
  reported.tx_frequency = to_dial(state.tx_frequency, m_currentTxOffset);
  Q_EMIT m_self->transceiver_update(reported);
}

void Configuration::impl::handle_transceiver_failure(QString const &reason)
{
  close_rig();
  if (isVisible()) {
    // Over the dialog, without a nested event loop: this runs from the
    // rig's queued report.
    auto *const box = new QMessageBox {QMessageBox::Critical, windowTitle(), tr("Rig failure"),
                                       QMessageBox::Ok, this};
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!reason.isEmpty())
      box->setDetailedText(reason);
    box->open();
    return;
  }
  // Queued, so that no caller of open_rig (a timer, a peer's request) ever
  // has the window's box opened inside it.
  QMetaObject::invokeMethod(
      this, [this, reason] { Q_EMIT m_self->transceiver_failure(reason); }, Qt::QueuedConnection);
}

void Configuration::impl::handle_transceiver_tciframeswritten(qint64 frames)
{
  Q_EMIT m_self->transceiver_TCIframesWritten(frames);
}

void Configuration::impl::handle_transceiver_tci_mod_active(bool active)
{
  Q_EMIT m_self->transceiver_TCImodActive(active);
}
