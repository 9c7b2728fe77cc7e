// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/pollingtransceiver.h"

#include <exception>

#include <QCoreApplication>
#include <QTimer>

#include "core/kovadatetime.h"

namespace
{
  // Polls a commanded state may take to show on the radio before the radio's own reading is
  // reported anyway.
  constexpr int grace_polls {3};
}

PollingTransceiver::PollingTransceiver(int poll_interval, QObject *parent)
  : TransceiverBase {parent}
{
  // Bits 15 and up are dropped: 0x8002 gives 2 s, i.e. 2000 ms; 0 gives 500 ms and half-second
  // polling.
  int const seconds = poll_interval & 0x7fff;
  m_pollInterval = seconds ? seconds * 1000 : 500;
  m_interval = m_pollInterval;
  m_halfSecondPolling = 0 == seconds;
}

void PollingTransceiver::read_clock(int &second, int &millisecond) const
{
  second = m_pollClock->currentDateTimeUtc2().time().second();
  // The millisecond comes from the epoch count and is kept in 0..999 even if the remainder is
  // negative.
  millisecond = static_cast<int>(m_pollClock->currentMSecsSinceEpoch2() % 1000);
  if (millisecond < 0) {
    millisecond += 1000;
  }
}

// The timer is created on first need, parented to this object; an interval of 0 stops it.
void PollingTransceiver::start_timer()
{
  if (m_interval) {
    if (!m_timer) {
      m_timer = new QTimer {this};
      connect(m_timer, &QTimer::timeout, this, &PollingTransceiver::handle_timeout);
    }
    m_timer->start(m_interval);
  } else if (m_timer) {
    m_timer->stop();
  }
}

// Aligns the first tick: normally a start past 500 ms into the second, e.g. at 700 ms, gives a 500
// ms interval; in the fast schedule an early start in seconds 7 to 13 of each 15 does. Coming
// online grants the grace polls.
void PollingTransceiver::do_post_start(KOVADateTime *clock)
{
  m_pollClock = clock;
  if (m_pollClock) {
    int s, m;
    read_clock(s, m);
    if (m_fastSchedule && s % 15 >= 7 && s % 15 <= 13) {
      if (m <= 499) {
        m_interval = 500;
      }
    } else if (m >= 501) {
      m_interval = 500;
    }
  }
  start_timer();
  if (!m_cachedState.online) {
    m_cachedState.online = true;
    m_retries = grace_polls;
  }
}

void PollingTransceiver::do_post_stop()
{
  m_polled = false;
  if (m_timer) {
    m_timer->stop();
  }
}

// Same frequency: grace only for a new known mode; a new frequency always gets grace, with the
// mode taken if known.
void PollingTransceiver::do_post_frequency(Radio::Frequency f, MODE mode)
{
  if (f == m_cachedState.rx_frequency) {
    if (mode != UNK && mode != m_cachedState.mode) {
      m_cachedState.mode = mode;
      m_retries = grace_polls;
    }
  } else {
    m_cachedState.rx_frequency = f;
    if (mode != UNK) {
      m_cachedState.mode = mode;
    }
    m_retries = grace_polls;
  }
}

void PollingTransceiver::do_post_tx_frequency(Radio::Frequency f, MODE)
{
  if (f != m_cachedState.tx_frequency) {
    m_cachedState.tx_frequency = f;
    // Split state 2 for a transmit frequency, 1 for none (0).
    m_cachedState.split = f ? 2 : 1;
    m_retries = grace_polls;
  }
}

void PollingTransceiver::do_post_mode(MODE mode)
{
  if (mode != UNK && mode != m_cachedState.mode) {
    m_cachedState.mode = mode;
    m_retries = grace_polls;
  }
}

void PollingTransceiver::do_post_ptt(bool on)
{
  // Marks the next keyed reading as commanded here, not keyed by hand.
  m_pttCommanded = true;
  if (on != m_cachedState.ptt) {
    m_cachedState.ptt = on;
    m_retries = grace_polls;
  }
}

// The fast schedule applies with 1 s or half-second polling; with 1 s polling the timer is
// realigned to the clock both on and off.
void PollingTransceiver::do_post_ft4_mode(bool on)
{
  m_cachedState.fast_mode = on;
  if (on) {
    if (1000 == m_interval) {
      m_fastSchedule = true;
      if (!m_halfSecondPolling && m_pollClock) {
        do_post_start(m_pollClock);
      }
    } else {
      m_fastSchedule = m_halfSecondPolling;
    }
  } else {
    m_fastSchedule = false;
    if (1000 == m_interval && !m_halfSecondPolling && m_pollClock) {
      do_post_start(m_pollClock);
    }
  }
}

bool PollingTransceiver::actual_matches_cache() const
{
  // the meters move on their own and say nothing about a command
  auto state = actual_state();
  state.level = m_cachedState.level;
  state.power = m_cachedState.power;
  state.swr = m_cachedState.swr;
  return state == m_cachedState;
}

bool PollingTransceiver::do_pre_update()
{
  // An update passes when no grace is pending or the radio already shows the cached state.
  return 0 == m_retries || actual_matches_cache();
}

void PollingTransceiver::handle_timeout()
{
  if (!m_pollClock) {
    offline(QCoreApplication::translate("PollingTransceiver", "Polling destroyed"));
    return;
  }
  QString message;
  try {
    int s, m;
    read_clock(s, m);
    int next;
    if (m_fastSchedule) {
      // r is the second within 15: second 21 gives r 6, so at 300 ms the next tick comes in 1500
      // ms, at 700 ms after the poll interval.
      int const r = s % 15;
      bool const early = m <= 499;
      if (r <= 5 || 14 == r) {
        next = early ? m_pollInterval : 500;
      } else if (6 == r) {
        next = early ? 1500 : m_pollInterval;
      } else if (r <= 12) {
        next = early ? 500 : m_pollInterval;
      } else {
        next = early ? m_pollInterval : 1500;
      }
    } else if (m_halfSecondPolling) {
      next = m_interval;
    } else {
      // A tick early in the second waits the poll interval, a late one 500 ms.
      next = m < 500 ? m_pollInterval : 500;
    }
    // The timer restarts only when the interval changes, so a steady schedule is not restarted on
    // every tick.
    if (next != m_interval) {
      m_interval = next;
      if (m_timer) {
        m_timer->stop();
      }
      start_timer();
    }

    do_poll();

    bool const ptt = actual_state().ptt;
    bool const keyed_by_hand = m_polled && !m_polledPtt && ptt && !m_pttCommanded;
    m_polled = true;
    m_polledPtt = ptt;
    m_pttCommanded = false;

    bool report {false};
    // Within grace the state is reported once it matches the cache or on the last grace poll;
    // after grace, whenever it differs from the last report.
    if (m_retries) {
      --m_retries;
      report = actual_matches_cache() || 0 == m_retries;
    } else {
      report = actual_state() != m_lastPollState;
    }
    if (report) {
      m_retries = 0;
      m_cachedState = actual_state();
      m_lastPollState = actual_state();
      update_complete(true);
    }
    // Past its grace the radio's word counts, and at once for a transmitter
    // keyed by hand: a transmitter keyed that nothing here keyed is
    // released, and the operator is told. Within the grace a keyed report
    // can still be the radio's late word on a release we sent.
    if ((0 == m_retries || keyed_by_hand) && keyed_unasked()) {
      message = QCoreApplication::translate(
          "PollingTransceiver",
          "The rig reported its transmitter keyed although it was not asked to: push-to-talk "
          "off was sent.");
    }
  } catch (...) {
    // Any exception from the poll takes the rig offline with its text.
    message = exception_text(std::current_exception());
  }
  if (!message.isEmpty()) {
    offline(message);
  }
}
