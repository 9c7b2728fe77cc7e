// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_TRANSCEIVERBASE_H
#define KOVA_RIG_TRANSCEIVERBASE_H

#include <stdexcept>

#include <QElapsedTimer>
#include <QString>

#include "core/radio.h"
#include "rig/transceiver.h"

// The one implementation of the rig slots that every driver shares.
//
// A wanted state is turned into a fixed order of small driver operations
// (the do_* virtuals); the driver reports what it reads back through the
// update_* calls and never emits update or failure itself. Every start and
// every set ends with exactly one update carrying its own sequence number,
// also when the driver threw, so the owner can always pair answers with
// commands. Every exception a driver lets escape becomes failure(text) and
// closes the link, so push-to-talk is released on every error path.
class TransceiverBase : public Transceiver
{
  Q_OBJECT

public:
  // What a driver throws for every failure; the text reaches the operator.
  class error : public std::runtime_error
  {
  public:
    explicit error(QString const &reason)
      : std::runtime_error {reason.toUtf8().constData()}
    {}
  };

  explicit TransceiverBase(QObject *parent = nullptr)
    : Transceiver {parent}
  {}

  // The warning that the transmitter may still be keyed; whether a text
  // says so (in these or a driver's own words); reason with the warning.
  static QString keyed_warning();
  static bool says_keyed(QString const &text);
  static QString with_keyed_warning(QString const &reason);
  // Two texts for the operator as two sentences: the first one closed with
  // a full stop unless it ends in a stop, a question or a colon already.
  static QString joined(QString const &first, QString const &second);

  void set(Transceiver::TransceiverState const &, unsigned sequence_number) final;
  void start(unsigned sequence_number, KOVADateTime *kovatime) final;
  void stop() final;

  // What the base believes the radio is doing; for drivers and tests.
  TransceiverState const &actual_state() const { return m_actual; }
  TransceiverState const &requested_state() const { return m_requested; }

protected:
  virtual int do_start(KOVADateTime *) = 0;
  virtual void do_post_start(KOVADateTime *) {}
  virtual void do_stop() = 0;
  virtual void do_post_stop() {}
  virtual void do_frequency(Radio::Frequency rx, MODE, bool force) = 0;
  virtual void do_post_frequency(Radio::Frequency, MODE) {}
  virtual void do_tx_frequency(Radio::Frequency tx, MODE, bool force) = 0;
  virtual void do_post_tx_frequency(Radio::Frequency, MODE) {}
  virtual void do_mode(MODE) = 0;
  virtual void do_post_mode(MODE) {}
  virtual void do_ptt(bool) = 0;
  virtual void do_post_ptt(bool) {}
  virtual void do_post_ft4_mode(bool) {}
  virtual void do_audio(bool) {}
  virtual void do_tune(bool) {}
  virtual void do_period(double) {}
  virtual void do_blocksize(int) {}
  virtual void do_spread(double) {}
  virtual void do_nsym(int) {}
  virtual void do_trfrequency(double) {}
  virtual void do_txvolume(double) {}
  virtual void do_modulator_start(unsigned symbolslength, double framespersymbol,
                                  double trfrequency, double tonespacing, bool synchronize,
                                  double dbsnr, double trperiod)
  {
    Q_UNUSED(symbolslength)
    Q_UNUSED(framespersymbol)
    Q_UNUSED(trfrequency)
    Q_UNUSED(tonespacing)
    Q_UNUSED(synchronize)
    Q_UNUSED(dbsnr)
    Q_UNUSED(trperiod)
  }
  virtual void do_modulator_stop(bool quick) { Q_UNUSED(quick) }
  // Asked before a conditional update; false holds it back.
  virtual bool do_pre_update() { return true; }

  void update_rx_frequency(Radio::Frequency);  // 0 is ignored
  void update_other_frequency(Radio::Frequency);
  void update_split(bool on);
  void update_mode(MODE);
  void update_PTT(bool on);
  void update_level(int);
  void update_power(unsigned);
  void update_swr(unsigned);
  void update_tuner(bool);
  void update_complete(bool force = false);

  // The link is lost: unkey, report reason (saying so when the transmitter
  // may still be keyed), then close it.
  void offline(QString const &reason);

  // The radio reports its transmitter keyed although nothing here keyed it
  // (a link that went down while keyed, or a rig keyed behind the
  // program's back); a tuner the operator started may key it for a while.
  bool keyed_unasked() const;

  TransceiverState const &last_state() const { return m_last; }
  unsigned last_sequence_number() const { return m_lastSequenceNumber; }
  KOVADateTime *clock() const { return m_clock; }

  // The message of whatever a driver threw.
  static QString exception_text(std::exception_ptr);

private:
  void startup();
  // Unkeys and ends a split first unless `release` is false (the caller did).
  void shutdown(bool release = true);
  // Unkeys and ends a split; false when push-to-talk may still be on: the
  // off command failed on a transmitter that was keyed or reported keyed
  // (what failed goes to `refusal` when given).
  bool release(QString *refusal = nullptr);
  void emit_update(bool force);
  void apply(TransceiverState const &);
  void stop_now();
  void stop_if_asked();

  TransceiverState m_requested;
  TransceiverState m_actual;
  TransceiverState m_last;
  unsigned m_lastSequenceNumber {0};
  KOVADateTime *m_clock {nullptr};
  // A driver may wait for its radio in a nested event loop, where the
  // owner's queued stop can arrive: the stop then waits until the running
  // start or set has returned, so the link is never torn down (nor the
  // driver deleted after its finished) under a call still using it.
  int m_running {0};
  bool m_stopPending {false};
  // Started with the radio's own tuner, which keys the transmitter itself.
  QElapsedTimer m_tunerStarted;
};

#endif
