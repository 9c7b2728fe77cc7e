// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_POLLINGTRANSCEIVER_H
#define KOVA_RIG_POLLINGTRANSCEIVER_H

#include "rig/transceiverbase.h"

class QTimer;

// The base of every driver: reads the radio on a timer aligned to the UTC
// second of the program clock, with a fast schedule for FT4 that puts the
// reads into the quiet half of each second around the 7.5 s periods.
//
// After each command the radio gets three polls of grace: a state that does
// not yet show the command is not reported, so the dial does not flicker
// back to the old frequency while the radio is still tuning.
class PollingTransceiver : public TransceiverBase
{
  Q_OBJECT

public:
  // Only bits 0-14 of poll_interval count: seconds, 0 meaning every 500 ms.
  explicit PollingTransceiver(int poll_interval, QObject *parent = nullptr);

  // The interval the poll timer runs with now, in ms; for tests.
  int poll_timer_interval() const { return m_interval; }

protected:
  void do_post_start(KOVADateTime *) override;
  void do_post_stop() override;
  void do_post_frequency(Radio::Frequency, MODE) override;
  void do_post_tx_frequency(Radio::Frequency, MODE) override;
  void do_post_mode(MODE) override;
  void do_post_ptt(bool) override;
  void do_post_ft4_mode(bool) override;
  bool do_pre_update() override;

  // Reads the radio and reports through the update_* calls; throws error.
  virtual void do_poll() = 0;

private:
  Q_SLOT void handle_timeout();

  void start_timer();
  void read_clock(int &second, int &millisecond) const;
  bool actual_matches_cache() const;

  int m_interval;
  int m_pollInterval;
  QTimer *m_timer {nullptr};
  bool m_fastSchedule {false};
  bool m_halfSecondPolling;
  TransceiverState m_lastPollState;
  TransceiverState m_cachedState;
  int m_retries {0};
  KOVADateTime *m_pollClock {nullptr};
  // A radio read unkeyed at one poll and keyed at the next, with no
  // push-to-talk command of ours between, was keyed by hand: its grace is
  // for commands still under way, and this is none.
  bool m_polled {false};
  bool m_polledPtt {false};
  bool m_pttCommanded {false};
};

#endif
