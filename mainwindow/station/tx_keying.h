// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_TX_KEYING_H
#define KOVA_MAINWINDOW_STATION_TX_KEYING_H

#include <functional>

#include <QString>
#include <QtGlobal>

// The numbers behind keying the transmitter: how long after the rig reports
// push-to-talk the audio starts, what the modulator is started with for the
// transmit mode, the split offset and the transmit dial, and the test forms
// of the Tx5/Tx6 messages. Kept apart from the window so each rule can be
// checked on its own.
namespace tx_keying
{
  // Milliseconds between the rig's push-to-talk report and the start of the
  // audio: 20 ms in the short-period modes, else the configured delay.
  int ptt_delay_ms(QString const &mode, double txDelaySeconds);

  // What the modulator is started with.
  struct ModulatorStart
  {
    bool start {false};  // false: the transmit mode has nothing to play
    unsigned symbols {0};
    double framesPerSymbol {0.0};  // at 12,000 samples per second
    double frequency {0.0};        // audio Hz
    double toneSpacing {0.0};      // Hz; negative: play the prepared waveform
  };
  // symbolSamples and toneSpacing are the window's JT9/T10 symbol length and
  // its tone spacing (0 = the mode's own), used where the mode needs them.
  ModulatorStart modulator_start(QString const &modeTx, QString const &mode, int txHz, int xit,
                                 int symbolSamples, double toneSpacing);

  // Split operation shifts the audio by a multiple of 500 Hz so it stays in
  // the rig's passband: the offset taken off the Tx audio frequency. The TCI
  // radio takes any offset.
  int xit_hz(bool split, bool tci, int txHz);

  // The rig's transmit dial in split operation, with the 160 m crossband
  // swap between 1,840 and 1,810 kHz (the other way round in Korea).
  quint64 tx_dial_hz(quint64 dialHz, int xit, bool crossband160, QString const &myPrefix);

  // Whether the split transmit dial may be sent to the rig: only inside a
  // band of the band plan, the band of the dial (bandOf gives a frequency's
  // band, empty outside all). A transmit offset never takes the rig out of
  // its band or out of the band plan; the dial itself is the operator's.
  bool tx_dial_allowed(quint64 dialHz, quint64 txHz, std::function<QString(quint64)> const &bandOf);

  // The rig's report released push-to-talk by itself: it was keyed and is
  // no longer, while the window still asks for it and is sending or
  // tuning. The window's own release withdraws its request first, so it
  // never counts; nor does a rig gone off line, whose failure speaks for
  // itself.
  bool rig_dropped_ptt(bool wasKeyed, bool keyed, bool online, bool pttAsked, bool sending);

  // The steps a transmission leaves for later: its audio start once the rig
  // has confirmed push-to-talk, push-to-talk off after its audio, the Halt
  // Tx that ends a tune switched off (also by its timer), Enable Tx's end
  // after a 73 sent by hand, and Enable Tx's return after the pause a
  // settings change made in a transmission.
  enum class Pending
  {
    audioStart,
    release,
    tuneHalt,
    enableTxOff,
    txAgain
  };
  // What may happen while one of them waits.
  enum class TxEvent
  {
    keyed,      // a new transmission asks the rig for push-to-talk
    stopped,    // a transmission's audio ends (the tick's stop)
    halted,     // Halt Tx, pressed or the program's
    tuneOn,     // Tune switched on
    enableTxOn  // Enable Tx switched on
  };
  enum class Fate
  {
    keep,   // it stays due at its time
    drop,   // it is not carried out
    runNow  // it is carried out at once, before the event's own work
  };
  // A step acts only on the transmission it belongs to, never on a later
  // one: a new transmission takes over the rig as it is (its own keying
  // is not undone by the release of the one before, and starts its own
  // audio), the end or halt of a transmission takes its audio start with
  // it, and what the operator switches on comes after the halt still due
  // from what he switched off before; a halt ends the transmission a
  // settings change paused, which then does not come back.
  Fate pending_fate(Pending step, TxEvent event);

  // Halt Tx ends the contact the Filter was kept for, when a 73 was to end
  // it (switchFilterOff 1 or 2): the Filter goes off with the halt.
  bool halt_switches_filter_off(bool filterOn, int switchFilterOff);

  // Halt Tx while sending a report that no Tx1 went before (Skip Tx1): the
  // partner leaves the QSO history, so that a report he never answered
  // leaves no trace of a contact under way.
  bool halt_drops_partner(bool transmitting, bool skipTx1, QString const &dxCall, int ntx,
                          int qsoStep);

  // Test forms: a Tx5 of "#" and a number spreads the tones by that many
  // hertz; a Tx6 of "#" and a number from -50 to 0 adds noise for that SNR.
  // Anything else (also a number that is not finite) means none: spread 0,
  // SNR 99.
  double test_spread(QString const &tx5);
  double test_snr(QString const &tx6);

  // JT9+JT65 shares the waterfall: JT65 below, JT9 above. jt9Start is the
  // waterfall's split frequency, jt65Top the highest JT65 frequency; the two
  // may leave a gap between them or overlap.
  //
  // A Tx frequency moved into the other half switches the transmit submode.
  bool tx_submode_flips(QString const &modeTx, int txHz, int jt9Start, int jt65Top);

  // A click on the waterfall's Rx frequency either switches the submode or,
  // when it lands in the gap between the halves, pulls the Rx frequency to
  // the edge of the submode's own half.
  enum class RxSubmodeStep
  {
    none,
    flip,
    rxToJt65Top,
    rxToJt9Start
  };
  RxSubmodeStep rx_submode_step(QString const &modeTx, int rxHz, int jt9Start, int jt65Top);

  // The output-level memories remember the slider per band and mode: the
  // band text followed by the mode (the JT65 half of JT9+JT65 as JT65).
  QString power_key(QString const &band, QString const &mode, QString const &modeTx);

  // The slider's tool tip: the digital gain in dB for a slider value of 0
  // to 450 (450 is full level), for transmitting or for tuning.
  QString gain_tip(int sliderValue, bool tuneGain);
}

#endif
