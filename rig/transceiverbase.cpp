// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/transceiverbase.h"

#include <exception>

#include <QCoreApplication>
#include <QThread>

#include "rig/logging.h"

namespace
{
  // How long a tuner the operator started may keep the transmitter keyed.
  constexpr qint64 tuner_keying_ms {60000};
  // The pause before push-to-talk off is sent again as the link closes.
  constexpr unsigned long release_retry_ms {300};
}

QString TransceiverBase::keyed_warning()
{
  return QCoreApplication::translate("TransceiverBase",
                                     "The transmitter may still be keyed: check the rig.");
}

bool TransceiverBase::says_keyed(QString const &text)
{
  // A driver may have said so in its own words.
  return text.contains(keyed_warning()) ||
         text.contains(QLatin1String("may still be keyed"), Qt::CaseInsensitive);
}

QString TransceiverBase::joined(QString const &first, QString const &second)
{
  auto const head = first.trimmed();
  if (head.isEmpty())
    return second;
  if (second.isEmpty())
    return head;
  // Two sentences, whatever the first one ended with.
  auto const last = head.back();
  bool const closed = last == QLatin1Char('.') || last == QLatin1Char('!') ||
                      last == QLatin1Char('?') || last == QLatin1Char(':');
  return head + (closed ? QStringLiteral(" ") : QStringLiteral(". ")) + second;
}

QString TransceiverBase::with_keyed_warning(QString const &reason)
{
  return says_keyed(reason) ? reason : joined(reason, keyed_warning());
}

QString TransceiverBase::exception_text(std::exception_ptr caught)
{
  try {
    std::rethrow_exception(caught);
  } catch (std::exception const &e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QCoreApplication::translate("TransceiverBase", "Unexpected rig error");
  }
}

namespace
{
  // Counts a start or set on this thread's stack, however it ends.
  class Running
  {
  public:
    explicit Running(int &depth)
      : m_depth {depth}
    {
      ++m_depth;
    }
    ~Running() { --m_depth; }
    Running(Running const &) = delete;
    Running &operator=(Running const &) = delete;

  private:
    int &m_depth;
  };

  // Hands a wanted value to the driver when it differs from the one held,
  // and holds it once the driver took it (a driver that throws leaves the
  // old one). A NaN never equals itself, so it is always handed on.
  template <typename Driver, typename Value, typename Argument>
  bool hand_on(Driver &driver, void (Driver::*operation)(Argument), Value const &wanted,
               Value &held)
  {
    if (wanted == held)
      return false;
    (driver.*operation)(wanted);
    held = wanted;
    return true;
  }
}

void TransceiverBase::start(unsigned sequence_number, KOVADateTime *kovatime)
{
  {
    Running const running {m_running};
    m_lastSequenceNumber = sequence_number;
    m_clock = kovatime;
    QString message;
    try {
      shutdown();
      startup();
    } catch (...) {
      message = exception_text(std::current_exception());
    }
    emit_update(true);
    if (!message.isEmpty()) {
      offline(message);
    }
  }
  stop_if_asked();
}

void TransceiverBase::set(TransceiverState const &state, unsigned sequence_number)
{
  {
    Running const running {m_running};
    m_lastSequenceNumber = sequence_number;
    QString message;
    try {
      apply(state);
    } catch (...) {
      message = exception_text(std::current_exception());
    }
    emit_update(true);
    if (!message.isEmpty()) {
      offline(message);
    }
  }
  stop_if_asked();
}

void TransceiverBase::stop_if_asked()
{
  if (!m_running && m_stopPending) {
    m_stopPending = false;
    stop_now();
  }
}

void TransceiverBase::apply(TransceiverState const &state)
{
  bool const was_online = m_requested.online;
  if (!state.online && was_online) {
    shutdown();
  } else if (state.online && !was_online) {
    shutdown();
    startup();
  }
  if (!m_requested.online) {
    return;
  }

  // Link parameters first; a set that changes any of them touches nothing
  // else, the radio state follows with the next set that carries it. Each
  // is handed on whether or not one before it changed.
  bool changed {false};
  changed |= hand_on(*this, &TransceiverBase::do_blocksize, state.blocksize, m_requested.blocksize);
  changed |= hand_on(*this, &TransceiverBase::do_period, state.period, m_requested.period);
  changed |= hand_on(*this, &TransceiverBase::do_spread, state.spread, m_requested.spread);
  changed |= hand_on(*this, &TransceiverBase::do_nsym, state.nsym, m_requested.nsym);
  changed |=
      hand_on(*this, &TransceiverBase::do_trfrequency, state.trfrequency, m_requested.trfrequency);
  changed |= hand_on(*this, &TransceiverBase::do_txvolume, state.volume, m_requested.volume);
  changed |= hand_on(*this, &TransceiverBase::do_audio, state.audio, m_requested.audio);
  if (state.tx_audio != m_requested.tx_audio) {
    if (state.tx_audio) {
      do_modulator_start(state.symbolslength, state.framespersymbol, state.trfrequency,
                         state.tonespacing, state.synchronize, state.dbsnr, state.trperiod);
      m_requested.symbolslength = state.symbolslength;
      m_requested.framespersymbol = state.framespersymbol;
      m_requested.trfrequency = state.trfrequency;
      m_requested.tonespacing = state.tonespacing;
      m_requested.synchronize = state.synchronize;
      m_requested.dbsnr = state.dbsnr;
      m_requested.trperiod = state.trperiod;
    } else {
      do_modulator_stop(state.quick);
      m_requested.quick = state.quick;
    }
    m_requested.tx_audio = state.tx_audio;
    changed = true;
  }

  if (state.tune != m_requested.tune) {
    do_tune(state.tune);
    m_requested.tune = state.tune;
    if (state.tune)
      m_tunerStarted.start();
    return;
  }
  if (changed) {
    return;
  }

  if (state.fast_mode != m_requested.fast_mode) {
    do_post_ft4_mode(state.fast_mode);
    m_requested.fast_mode = state.fast_mode;
  }
  bool const ptt_on = state.ptt && !m_requested.ptt;
  // A radio that reports itself keyed is unkeyed by every wish for receive,
  // whatever was commanded before.
  bool const ptt_off = !state.ptt && (m_requested.ptt || keyed_unasked());
  if (ptt_on || ptt_off)
    m_tunerStarted.invalidate();
  if (ptt_off) {
    do_ptt(false);
    do_post_ptt(false);
    if (!m_requested.audio) {
      // let the radio drop out of transmit before it is retuned
      QThread::msleep(100);
    }
  }
  if (state.rx_frequency && (state.rx_frequency != m_requested.rx_frequency ||
                             (state.mode != UNK && state.mode != m_requested.mode))) {
    m_requested.rx_frequency = state.rx_frequency;
    m_requested.mode = state.mode;
    do_frequency(state.rx_frequency, state.mode, ptt_off);
    do_post_frequency(state.rx_frequency, state.mode);
    m_requested.rx_frequency = m_actual.rx_frequency;
    m_requested.mode = m_actual.mode;
  } else if (state.tx_frequency == 0 || state.tx_frequency > 10000) {
    // 1 to 10,000 Hz is an audio offset, never a split frequency
    if (state.tx_frequency != m_requested.tx_frequency ||
        (state.mode != UNK && state.mode != m_requested.mode) || (state.tx_frequency && ptt_on)) {
      m_requested.tx_frequency = state.tx_frequency;
      m_requested.split = state.tx_frequency ? 2 : 1;
      do_tx_frequency(state.tx_frequency, state.mode, ptt_on);
      do_post_tx_frequency(state.tx_frequency, state.mode);
      m_requested.tx_frequency = m_actual.tx_frequency;
      m_requested.split = 2 == m_actual.split ? 2 : 1;
    }
  }
  if (ptt_on) {
    do_ptt(true);
    do_post_ptt(true);
  }
  if (ptt_on || ptt_off) {
    m_requested.ptt = m_actual.ptt;
  }
}

void TransceiverBase::stop()
{
  if (m_running) {
    m_stopPending = true;
    return;
  }
  stop_now();
}

void TransceiverBase::stop_now()
{
  QString refusal;
  bool released = release(&refusal);
  if (!released) {
    // The link closes after this, and with it the last chance to unkey:
    // a radio that refused once is asked once more before anyone is told.
    QThread::msleep(release_retry_ms);
    released = release(&refusal);
  }
  QString message;
  try {
    shutdown(false);
  } catch (...) {
    message = exception_text(std::current_exception());
  }
  if (!released) {
    message = with_keyed_warning(message.isEmpty() ? refusal : message);
  }
  if (message.isEmpty()) {
    Q_EMIT finished();
  } else {
    offline(message);
  }
}

void TransceiverBase::startup()
{
  m_actual.online = true;
  m_requested.online = true;
  try {
    int const resolution_code = do_start(m_clock);
    do_post_start(m_clock);
    Q_EMIT resolution(resolution_code);
  } catch (...) {
    auto const reason = exception_text(std::current_exception());
    bool const released = release();
    Q_EMIT failure(released ? reason : with_keyed_warning(reason));
    try {
      shutdown(false);
    } catch (...) {
    }
  }
}

bool TransceiverBase::release(QString *refusal)
{
  if (!m_requested.online) {
    return true;
  }
  bool const may_be_keyed = m_requested.ptt || m_actual.ptt;
  bool released {true};
  // Unkey first whatever else fails: a transmitter must never stay keyed
  // because the link went away; if it may, the operator has to be told.
  try {
    do_ptt(false);
    do_post_ptt(false);
  } catch (...) {
    released = !may_be_keyed;
    auto const why = exception_text(std::current_exception());
    qCCritical(lcRig, "push-to-talk off failed as the link closed: %s", qUtf8Printable(why));
    if (refusal)
      *refusal = why;
  }
  if (2 == m_requested.split) {
    try {
      do_tx_frequency(0, UNK, true);
      do_post_tx_frequency(0, UNK);
    } catch (...) {
    }
  }
  return released;
}

void TransceiverBase::shutdown(bool release_first)
{
  if (release_first) {
    if (!release()) {
      // No caller to tell: the link is closing, the log keeps it.
      qCCritical(lcRig, "the transmitter may still be keyed");
    }
  }
  std::exception_ptr stop_error;
  try {
    do_stop();
    do_post_stop();
  } catch (...) {
    stop_error = std::current_exception();
  }
  m_actual = TransceiverState {};
  m_requested = TransceiverState {};
  emit_update(false);
  if (stop_error) {
    std::rethrow_exception(stop_error);
  }
}

void TransceiverBase::offline(QString const &reason)
{
  // Unkeyed before the failure goes out, so that it can say whether the
  // transmitter may still be keyed.
  bool const released = release();
  Q_EMIT failure(released ? reason : with_keyed_warning(reason));
  try {
    shutdown(false);
  } catch (...) {
  }
}

bool TransceiverBase::keyed_unasked() const
{
  bool const tuner_keys = m_tunerStarted.isValid() && m_tunerStarted.elapsed() < tuner_keying_ms;
  return m_requested.online && m_actual.ptt && !m_requested.ptt && !tuner_keys;
}

void TransceiverBase::emit_update(bool force)
{
  bool const ready = do_pre_update();
  if (force || (ready && m_actual != m_last)) {
    Q_EMIT update(m_actual, m_lastSequenceNumber);
    m_last = m_actual;
  }
}

void TransceiverBase::update_complete(bool force)
{
  emit_update(force);
}

void TransceiverBase::update_rx_frequency(Radio::Frequency f)
{
  if (f) {
    m_actual.rx_frequency = f;
    m_requested.rx_frequency = f;
  }
}

void TransceiverBase::update_other_frequency(Radio::Frequency f)
{
  m_actual.tx_frequency = f;
}

void TransceiverBase::update_split(bool on)
{
  m_actual.split = on ? 2 : 1;
}

void TransceiverBase::update_mode(MODE m)
{
  m_actual.mode = m;
  m_requested.mode = m;
}

void TransceiverBase::update_PTT(bool on)
{
  m_actual.ptt = on;
}

void TransceiverBase::update_level(int level)
{
  m_actual.level = level;
}

void TransceiverBase::update_power(unsigned mw)
{
  m_actual.power = mw;
}

void TransceiverBase::update_swr(unsigned swr)
{
  m_actual.swr = swr;
}

void TransceiverBase::update_tuner(bool on)
{
  m_actual.tuner = on;
}
