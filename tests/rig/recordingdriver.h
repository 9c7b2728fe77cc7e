// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_RECORDINGDRIVER_H
#define KOVA_TESTS_RIG_RECORDINGDRIVER_H

#include <functional>

#include <QString>
#include <QStringList>

#include "rig/pollingtransceiver.h"

// A driver that writes down every operation the base asks of it and plays a
// scripted radio: the poll reports whatever `radio` holds. Any operation
// named in `fail_on` throws with the text "<operation> failed".
class RecordingDriver : public PollingTransceiver
{
public:
  explicit RecordingDriver(int poll_interval = 0)
    : PollingTransceiver {poll_interval}
  {}

  QStringList calls;
  QStringList fail_on;
  TransceiverState radio;
  int resolution_code {0};
  // The start reads the radio's frequency and push-to-talk, as a real
  // driver's does.
  bool reads_at_start {false};
  // Runs inside the operation named here, after it is written down: a
  // driver waiting there for its radio in a nested event loop.
  QString wait_in;
  std::function<void()> waiting;

  void poll_now() { QMetaObject::invokeMethod(this, "handle_timeout", Qt::DirectConnection); }

private:
  void record(QString const &call)
  {
    calls << call;
    auto const name = call.section('(', 0, 0);
    if (waiting && name == wait_in) {
      waiting();
    }
    if (fail_on.contains(name)) {
      throw error {name + " failed"};
    }
  }
  static QString yes(bool on) { return on ? "true" : "false"; }

  int do_start(KOVADateTime *) override
  {
    record("start");
    if (reads_at_start) {
      update_rx_frequency(radio.rx_frequency);
      update_PTT(radio.ptt);
    }
    return resolution_code;
  }
  void do_stop() override { record("stop"); }
  void do_frequency(Radio::Frequency f, MODE m, bool force) override
  {
    record(QString {"frequency(%1,%2,%3)"}.arg(f).arg(enum_to_qstring(m), yes(force)));
    update_rx_frequency(f);
    if (m != UNK) {
      update_mode(m);
    }
  }
  void do_tx_frequency(Radio::Frequency f, MODE m, bool force) override
  {
    record(QString {"tx_frequency(%1,%2,%3)"}.arg(f).arg(enum_to_qstring(m), yes(force)));
    update_other_frequency(f);
    update_split(f != 0);
  }
  void do_mode(MODE m) override
  {
    record(QString {"mode(%1)"}.arg(enum_to_qstring(m)));
    update_mode(m);
  }
  void do_ptt(bool on) override
  {
    record(QString {"ptt(%1)"}.arg(yes(on)));
    update_PTT(on);
  }
  void do_audio(bool on) override { record(QString {"audio(%1)"}.arg(yes(on))); }
  void do_tune(bool on) override { record(QString {"tune(%1)"}.arg(yes(on))); }
  void do_period(double p) override { record(QString {"period(%1)"}.arg(p)); }
  void do_blocksize(int n) override { record(QString {"blocksize(%1)"}.arg(n)); }
  void do_spread(double s) override { record(QString {"spread(%1)"}.arg(s)); }
  void do_nsym(int n) override { record(QString {"nsym(%1)"}.arg(n)); }
  void do_trfrequency(double f) override { record(QString {"trfrequency(%1)"}.arg(f)); }
  void do_txvolume(double v) override { record(QString {"txvolume(%1)"}.arg(v)); }
  void do_modulator_start(unsigned n, double, double, double, bool, double, double) override
  {
    record(QString {"modulator_start(%1)"}.arg(n));
  }
  void do_modulator_stop(bool quick) override
  {
    record(QString {"modulator_stop(%1)"}.arg(yes(quick)));
  }
  void do_poll() override
  {
    record("poll");
    update_rx_frequency(radio.rx_frequency);
    update_other_frequency(radio.tx_frequency);
    update_split(2 == radio.split);
    update_mode(radio.mode);
    update_PTT(radio.ptt);
    update_level(radio.level);
    update_power(radio.power);
    update_swr(radio.swr);
  }
};

#endif
