// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit side of the cycle tick stepped through pinned times at the
// timer's 100 ms pace: the transmitter is keyed only inside the mode's own
// window, each transmission leaves its line in ALL.TXT, a message the
// encoder refuses is never keyed, and the guards and halts hold.

#include <QSet>
#include <QtTest>

#include <string>
#include <vector>

#include "lib/ft4/genft4.h"
#include "lib/ft8v2/genft8.h"
#include "lib/jt/gen65.h"
#include "lib/jt/gen9.h"
#include "lib/txdata.h"
#include "mainwindow/station/tx_cycle.h"

namespace
{
  qint64 msAt(int h, int m, int s, int ms)
  {
    return QDateTime {QDate {2026, 12, 12}, QTime {h, m, s, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  tx_cycle::Inputs station(QString const &mode, double period, bool txFirst)
  {
    tx_cycle::Inputs in;
    in.mode = mode;
    in.modeTx = mode;
    in.period = period;
    in.txFirst = txFirst;
    in.txEnabled = true;
    in.dialHz = 14074000;
    in.txHz = 1500;
    in.rxHz = 1200;
    in.ntx = 6;
    in.fields.tx6 = QStringLiteral("CQ K1ABC FN42");
    in.myCall = QStringLiteral("K1ABC");
    return in;
  }

  // The tones the mode's own generator makes of the text.
  std::vector<int> tonesOf(QString const &modeTx, QString const &text)
  {
    std::string const msg = text.leftJustified(37).toStdString();
    std::string sent;
    int8_t bits[77] {};
    int tones[kova::itone_size] {};
    int type = 0;
    int i3 = 0, n3 = 0;
    std::size_t n = 0;
    if (modeTx == QLatin1String("JT9")) {
      gen9(msg.substr(0, 22), 0, sent, tones, type);
      n = 85;
    } else if (modeTx == QLatin1String("JT65")) {
      gen65(msg.substr(0, 22), 0, sent, tones, type);
      n = 126;
    } else if (modeTx == QLatin1String("FT4")) {
      genft4(msg, 0, 1, sent, bits, tones);
      n = 103;
    } else if (modeTx == QLatin1String("FT8")) {
      genft8(msg, i3, n3, 1, sent, bits, tones);
      n = 79;
    }
    return {tones, tones + n};
  }

  std::vector<int> itoneHead(std::size_t n)
  {
    return {itone, itone + n};
  }

  struct Run
  {
    QList<qint64> keyed;    // ticks that started a transmission
    QList<qint64> stopped;  // ticks that ended one
    QList<qint64> sending;  // ticks with the transmitter on
    QStringList lines;      // ALL.TXT lines
    QStringList halts;
    QStringList notices;
  };

  // Ticks every 100 ms from start for the given time, on a clock that does
  // not fall on whole ticks (the timer never does).
  Run run(tx_cycle::Cycle &cycle, tx_cycle::Inputs in, qint64 start, qint64 span)
  {
    Run r;
    for (qint64 t = start; t < start + span; t += 100) {
      in.nowMs = t;
      auto const a = cycle.tick(in);
      if (a.pttOn)
        r.keyed << t;
      if (a.stopTx)
        r.stopped << t;
      if (cycle.ptt())
        r.sending << t;
      r.lines << a.allTxtLines;
      if (a.wsprTxNextTaken)
        in.wsprTxNext = false;  // the window lets go of the button
      if (!a.haltReason.isEmpty()) {
        r.halts << a.haltReason;
        in.txEnabled = false;  // a halt switches Enable Tx off
      }
      if (!a.statusMessage.isEmpty())
        r.notices << a.statusMessage;
    }
    return r;
  }
}

class TestTxCycle : public QObject
{
  Q_OBJECT

private slots:
  void keyed_only_inside_the_window_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("txFirst");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::newRow("FT8 first") << "FT8" << 15.0 << true << 0.0 << 13.64;
    QTest::newRow("FT8 second") << "FT8" << 15.0 << false << 15.0 << 28.64;
    QTest::newRow("FT2 first") << "FT2" << 3.75 << true << 0.0 << 3.02;
    QTest::newRow("FT2 second") << "FT2" << 3.75 << false << 3.75 << 6.77;
    QTest::newRow("FT4 second") << "FT4" << 7.5 << false << 7.5 << 13.54;
  }
  void keyed_only_inside_the_window()
  {
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(bool, txFirst);
    QFETCH(double, start);
    QFETCH(double, end);
    tx_cycle::Cycle cycle;
    qint64 const base = msAt(12, 0, 0, 37);  // a cycle starts at 12:00:00
    double const cycleLength = 2 * period;
    // Three whole cycles.
    Run const r = run(cycle, station(mode, period, txFirst), base,
                      static_cast<qint64>(3 * cycleLength * 1000));
    QCOMPARE(r.keyed.size(), 3);
    QCOMPARE(r.stopped.size(), 3);
    for (qint64 t : r.sending) {
      double const tc = std::fmod((t - msAt(12, 0, 0, 0)) / 1000.0, cycleLength);
      QVERIFY2(tc >= start && tc < end, qPrintable(QString::number(tc)));
    }
    for (int i = 0; i < 3; ++i) {
      // Keyed on the first tick of the window, released on the first tick past it.
      double const keyedAt = std::fmod((r.keyed[i] - msAt(12, 0, 0, 0)) / 1000.0, cycleLength);
      double const stoppedAt = std::fmod((r.stopped[i] - msAt(12, 0, 0, 0)) / 1000.0, cycleLength);
      QVERIFY2(keyedAt >= start && keyedAt < start + 0.1, qPrintable(QString::number(keyedAt)));
      QVERIFY2(stoppedAt >= end && stoppedAt < end + 0.1, qPrintable(QString::number(stoppedAt)));
    }
    QCOMPARE(r.lines.size(), 3);
  }

  void transmitting_line_is_byte_exact()
  {
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, false);
    in.nowMs = msAt(12, 0, 15, 40);
    auto const a = cycle.tick(in);
    QVERIFY(a.pttOn && !a.retransmitted);
    QCOMPARE(a.allTxtLines,
             QStringList {"20261212_120015.040(0)  Transmitting 14.074 MHz + 1500Hz  FT8:  "
                          "CQ K1ABC FN42                        "});
    QCOMPARE(a.lastTx, QStringLiteral("LastTx: CQ K1ABC FN42"));
    // A change of message while sending is sent again and logged as such.
    in.nowMs += 100;
    in.reencode = true;
    in.fields.tx6 = QStringLiteral("CQ DX K1ABC FN42");
    in.clockOffset = -0.25;
    auto const again = cycle.tick(in);
    QVERIFY(!again.pttOn && !again.stopTx);
    QVERIFY(again.retransmitted);
    QCOMPARE(again.allTxtLines.value(0),
             QStringLiteral("20261212_120015.140(-0.25)  Retransmitting 14.074 MHz "
                            "+1500Hz  FT8:  CQ DX K1ABC FN42                     "));
  }

  // The encoder refuses the message: the transmitter is never keyed, the
  // operator is told once, no Transmitting line is written and the tones
  // that a modulator might play are cleared.
  void unencodable_message_is_never_keyed_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<QString>("message");
    QTest::newRow("FT8") << "FT8" << 15.0 << "CQ K1A#C FN42";
    QTest::newRow("FT2") << "FT2" << 3.75 << "CQ K1ABC/. FN42";
    QTest::newRow("WSPR, from the own call") << "WSPR-2" << 120.0 << "K1A#C";
  }
  void unencodable_message_is_never_keyed()
  {
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(QString, message);
    std::fill(std::begin(itone), std::end(itone), 2);
    tx_cycle::Cycle cycle;
    auto in = station(mode, period, true);
    in.fields.tx6 = message;
    in.wsprPercent = 100;  // WSPR transmits in every period
    if (mode.startsWith("WSPR"))
      in.myCall = message;  // the station's own message
    Run const r = run(cycle, in, msAt(12, 0, 0, 37), static_cast<qint64>(2 * period * 1000));
    QVERIFY(r.keyed.isEmpty());
    QVERIFY(r.sending.isEmpty());
    QVERIFY(r.stopped.isEmpty());
    QCOMPARE(r.halts, QStringList {"Transmission halted: the message cannot be encoded "});
    QCOMPARE(r.notices, QStringList {"The message cannot be encoded: transmission halted"});
    QVERIFY(r.lines.isEmpty());
    QVERIFY(std::all_of(std::begin(itone), std::end(itone), [](int t) { return t == 0; }));
  }

  void halts_before_keying_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("myCall");
    QTest::addColumn<bool>("hound");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty message")
        << "   "
        << "K1ABC" << false << "Transmission of the empty message is not allowed ";
    QTest::newRow("no callsign") << "CQ K1ABC FN42"
                                 << "" << false
                                 << "Transmission halted: user callsign is not configured ";
    QTest::newRow("CQ in Hound mode")
        << "CQ K1ABC FN42"
        << "K1ABC" << true << "Transmission of CQ message is not allowed in the Hound mode ";
  }
  void halts_before_keying()
  {
    QFETCH(QString, message);
    QFETCH(QString, myCall);
    QFETCH(bool, hound);
    QFETCH(QString, reason);
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.fields.tx6 = message;
    in.myCall = myCall;
    in.houndMode = hound;
    Run const r = run(cycle, in, msAt(12, 0, 0, 37), 15000);
    QVERIFY(r.keyed.isEmpty());
    QCOMPARE(r.halts, QStringList {reason});
  }

  // Halt Tx in the middle of a transmission releases the transmitter at
  // once; with Enable Tx off nothing starts again in that window. A message
  // chosen or edited between the halt and that release never goes out: it
  // is neither sent again nor recorded as sent.
  void halt_tx_stops_at_once_data()
  {
    QTest::addColumn<bool>("changed");
    QTest::newRow("message kept") << false;
    QTest::newRow("message changed before the release") << true;
  }
  void halt_tx_stops_at_once()
  {
    QFETCH(bool, changed);
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.nowMs = msAt(12, 0, 0, 37);
    QVERIFY(cycle.tick(in).pttOn);
    in.nowMs += 100;
    in.stopRequested = true;
    in.txEnabled = false;
    if (changed) {
      in.fields.tx5 = QStringLiteral("GL OM CU AGN");
      in.ntx = 5;
      in.reencode = true;
    }
    auto const halted = cycle.tick(in);
    QVERIFY(halted.stopTx);
    QVERIFY(!halted.retransmitted);
    QCOMPARE(halted.allTxtLines, QStringList {});
    QCOMPARE(halted.lastTx, QString {});
    QCOMPARE(cycle.msgSent().trimmed(), QStringLiteral("CQ K1ABC FN42"));
    in.stopRequested = false;
    in.reencode = false;
    for (int i = 0; i < 50; ++i) {
      in.nowMs += 100;
      auto const a = cycle.tick(in);
      QVERIFY(!a.pttOn);
    }
    QVERIFY(!cycle.transmitting());
  }

  // The audio starts a moment after push-to-talk. A mode or Tx submode
  // switched in between (the dual mode's Tx submode follows the Tx
  // frequency at the keying itself) sends the message in its own tones, as
  // the next message of the transmission; a mode that cannot send the
  // message halts it, and the next tick releases the transmitter.
  void audio_start_sends_in_the_mode_in_force_data()
  {
    QTest::addColumn<QString>("keyedMode");
    QTest::addColumn<QString>("keyedTx");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outcome");  // kept, encoded again, halted
    QTest::newRow("nothing switched") << "JT9+JT65"
                                      << "JT65"
                                      << "JT9+JT65"
                                      << "JT65"
                                      << "CQ K1ABC FN42"
                                      << "kept";
    QTest::newRow("Tx submode switched after keying") << "JT9+JT65"
                                                      << "JT65"
                                                      << "JT9+JT65"
                                                      << "JT9"
                                                      << "CQ K1ABC FN42"
                                                      << "encoded again";
    QTest::newRow("mode switched after keying") << "FT8"
                                                << "FT8"
                                                << "FT4"
                                                << "FT4"
                                                << "CQ K1ABC FN42"
                                                << "encoded again";
    QTest::newRow("switched to a mode that cannot send it") << "JT65"
                                                            << "JT65"
                                                            << "FT8"
                                                            << "FT8"
                                                            << "CQ K1A#C FN42"
                                                            << "halted";
  }
  void audio_start_sends_in_the_mode_in_force()
  {
    QFETCH(QString, keyedMode);
    QFETCH(QString, keyedTx);
    QFETCH(QString, mode);
    QFETCH(QString, modeTx);
    QFETCH(QString, text);
    QFETCH(QString, outcome);
    tx_cycle::Cycle cycle;
    auto in = station(keyedMode, keyedMode.startsWith("FT") ? 15.0 : 60.0, true);
    in.modeTx = keyedTx;
    in.fields.tx6 = text;
    in.nowMs = msAt(12, 0, 0, 37);
    QVERIFY(cycle.tick(in).pttOn);
    auto const keyedTones = tonesOf(keyedTx, text);
    QCOMPARE(itoneHead(keyedTones.size()), keyedTones);

    in.nowMs += 150;
    in.mode = mode;
    in.modeTx = modeTx;
    auto const a = cycle.audioStarting(in);
    if (outcome == QLatin1String("halted")) {
      QVERIFY(!a.retransmitted);
      QVERIFY2(a.haltReason.contains("cannot be encoded"), qPrintable(a.haltReason));
      QCOMPARE(itoneHead(79), std::vector<int>(79, 0));
      in.nowMs += 50;
      QVERIFY(cycle.tick(in).stopTx);
      QCOMPARE(cycle.ptt(), 0);
      return;
    }
    QVERIFY2(a.haltReason.isEmpty(), qPrintable(a.haltReason));
    QCOMPARE(a.retransmitted, outcome == QLatin1String("encoded again"));
    QCOMPARE(a.allTxtLines.size(), a.retransmitted ? 1 : 0);
    if (a.retransmitted)
      QVERIFY2(a.allTxtLines[0].contains(modeTx + ":  CQ K1ABC FN42"),
               qPrintable(a.allTxtLines[0]));
    auto const tones = tonesOf(modeTx, text);
    QCOMPARE(itoneHead(tones.size()), tones);
    // Asked again, nothing is left to do; the transmission goes on.
    QVERIFY(!cycle.audioStarting(in).retransmitted);
    in.nowMs += 50;
    QVERIFY(!cycle.tick(in).stopTx);
    QCOMPARE(cycle.ptt(), 1);
  }

  // A tune carrier has no tones of a mode: a mode switched under it leaves
  // it as it is.
  void audio_start_of_a_tune_encodes_nothing()
  {
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.txEnabled = false;
    in.tune = true;
    in.nowMs = msAt(12, 0, 0, 37);
    QVERIFY(cycle.tick(in).pttOn);
    in.mode = in.modeTx = QStringLiteral("FT4");
    auto const a = cycle.audioStarting(in);
    QVERIFY(!a.retransmitted);
    QVERIFY(a.haltReason.isEmpty());
    QCOMPARE(cycle.currentMessage(), QStringLiteral("TUNE"));
  }

  // A stop asked while nothing was keyed (Halt Tx, then Tune or Enable Tx
  // on before the next tick) is not the end of the transmission that tick
  // keys: it goes on until its own end.
  void stop_asked_before_a_start_spares_it_data()
  {
    QTest::addColumn<bool>("tune");
    QTest::addRow("Tune") << true;
    QTest::addRow("Enable Tx in the window") << false;
  }
  void stop_asked_before_a_start_spares_it()
  {
    QFETCH(bool, tune);
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.nowMs = msAt(12, 0, 0, 37);
    in.tune = tune;
    in.txEnabled = !tune;
    in.stopRequested = true;
    auto const a = cycle.tick(in);
    QVERIFY(a.pttOn);
    QVERIFY(!a.stopTx);
    in.stopRequested = false;
    for (int i = 0; i < 20; ++i) {
      in.nowMs += 100;
      QVERIFY(!cycle.tick(in).stopTx);
    }
    QCOMPARE(cycle.ptt(), 1);
    // A stop asked now is for it.
    in.nowMs += 100;
    in.stopRequested = true;
    in.tune = in.txEnabled = false;
    QVERIFY(cycle.tick(in).stopTx);
    QCOMPARE(cycle.ptt(), 0);
  }

  // A tune in a WSPR period that listens (a band hop's), halted with Enable
  // Tx left on: nothing is keyed after it in that period.
  void wspr_tune_halted_keys_nothing_after_it()
  {
    tx_cycle::Cycle cycle;
    auto in = station("WSPR", 120.0, true);
    in.mode = in.modeTx = QStringLiteral("WSPR");
    in.myCall = QStringLiteral("K1ABC");
    in.myGrid = QStringLiteral("FN42");
    in.wsprPercent = 0;
    in.wsprDecodeDone = false;
    in.dialHz = 14095600;
    in.subBand = tx_step::wspr_sub_band(in.dialHz + 1500, in.mode);
    in.nowMs = msAt(12, 10, 0, 0);
    QVERIFY(!cycle.tick(in).pttOn);  // the period listens
    in.tune = true;
    in.nowMs += 100;
    QVERIFY(cycle.tick(in).pttOn);
    in.tune = false;
    in.stopRequested = true;
    in.nowMs += 100;
    QVERIFY(cycle.tick(in).stopTx);
    in.stopRequested = false;
    for (int i = 0; i < 50; ++i) {
      in.nowMs += 100;
      QVERIFY(!cycle.tick(in).pttOn);
    }
    QCOMPARE(cycle.ptt(), 0);
  }

  void guard_refuses_and_warns_once_per_frequency()
  {
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.txFrequencyJumps = true;
    in.ntx = 1;
    in.fields.tx1 = QStringLiteral("LZ2HV K1ABC FN42");
    in.txHz = 999;
    in.nowMs = msAt(12, 0, 0, 37);
    auto const first = cycle.tick(in);
    QVERIFY(!first.pttOn);
    QVERIFY(first.disableTx);
    QVERIFY(first.guardWarning);
    QCOMPARE(first.guardWarning->text, QStringLiteral("FT8 F/H Tx Guard"));
    QString const belowOff {"Enable Tx switched off: no call below 1000 Hz in DXped mode"};
    QCOMPARE(first.statusMessage, belowOff);
    // Enable Tx pressed again on the same frequency: no second box, but
    // never switched off without a word.
    in.nowMs += 100;
    auto const again = cycle.tick(in);
    QVERIFY(!again.guardWarning);
    QVERIFY(again.disableTx);
    QCOMPARE(again.statusMessage, belowOff);
    // A frequency inside the WSPR sub-band refuses FT8.
    in.txFrequencyJumps = false;
    in.txHz = 1500;
    in.dialHz = 14094200;
    in.subBand = {14095600, 14095800};
    in.nowMs += 100;
    auto const wspr = cycle.tick(in);
    QVERIFY(!wspr.pttOn);
    QCOMPARE(wspr.guardWarning->text, QStringLiteral("WSPR Guard Band"));
    QString const wsprOff {"Enable Tx switched off: the Tx frequency lies in the WSPR sub-band"};
    QCOMPARE(wspr.statusMessage, wsprOff);
    in.nowMs += 100;
    auto const wsprAgain = cycle.tick(in);
    QVERIFY(!wsprAgain.guardWarning);
    QCOMPARE(wsprAgain.statusMessage, wsprOff);
    // Enable Tx already off: nothing is switched off, nothing said.
    in.txEnabled = false;
    in.nowMs += 100;
    QCOMPARE(cycle.tick(in).statusMessage, QString {});
    in.txEnabled = true;
    // At 1000 Hz outside the sub-band the call goes out.
    in.dialHz = 14074000;
    in.txFrequencyJumps = true;
    in.txHz = 1000;
    in.nowMs += 100;
    QVERIFY(cycle.tick(in).pttOn);
  }

  void hung_decode_is_recovered_once_per_second()
  {
    tx_cycle::Cycle cycle;
    auto in = station("FT2", 3.75, true);
    in.txEnabled = false;
    in.decoderBusy = true;
    in.decodeStartMs = msAt(12, 0, 0, 0);
    in.nowMs = msAt(12, 0, 15, 0);  // 15,000 ms: not yet
    QVERIFY(!cycle.tick(in).decodeRecovered);
    in.nowMs = msAt(12, 0, 16, 0);
    auto const a = cycle.tick(in);
    QVERIFY(a.decodeRecovered);
    QCOMPARE(a.allTxtLines, QStringList {"20261212_120016.000(0)  Decoding forcibly recovered"});
    in.nowMs += 100;  // same second
    QVERIFY(!cycle.tick(in).decodeRecovered);
    in.mode = in.modeTx = QStringLiteral("WSPR-2");
    in.nowMs = msAt(12, 10, 0, 0);
    QVERIFY(!cycle.tick(in).decodeRecovered);
  }

  void tune_keys_without_a_message()
  {
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.txEnabled = false;
    in.tune = true;
    in.fields.tx6.clear();
    in.nowMs = msAt(12, 0, 20, 0);  // outside the Tx window: tune goes anyway
    auto const a = cycle.tick(in);
    QVERIFY(a.pttOn);
    QVERIFY(a.allTxtLines.isEmpty());
    QCOMPARE(cycle.currentMessage(), QStringLiteral("TUNE"));
    in.tune = false;
    in.nowMs += 100;
    QVERIFY(cycle.tick(in).stopTx);
  }

  // A tune is a signal on the air like a message: inside the WSPR sub-band
  // it is refused before push-to-talk is asked, and the window is told to
  // switch Tune off; on the sub-band's edge, in WSPR itself (a band hop's
  // tune) and under the Hound's calling guard (a tune is no call) it keys.
  void tune_in_the_wspr_sub_band_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<quint64>("dialHz");
    QTest::addColumn<int>("txHz");
    QTest::addColumn<bool>("jumps");
    QTest::addColumn<bool>("keyed");
    QTest::newRow("FT8 inside") << "FT8" << quint64 {14095600} << 1500 << false << false;
    QTest::newRow("FT8 on the low edge") << "FT8" << quint64 {14095430} << 1500 << false << true;
    QTest::newRow("FT8 below") << "FT8" << quint64 {14074000} << 1500 << false << true;
    QTest::newRow("WSPR inside") << "WSPR-2" << quint64 {14095600} << 1500 << false << true;
    QTest::newRow("Hound below 1000 Hz") << "FT8" << quint64 {14074000} << 600 << true << true;
  }
  void tune_in_the_wspr_sub_band()
  {
    QFETCH(QString, mode);
    QFETCH(quint64, dialHz);
    QFETCH(int, txHz);
    QFETCH(bool, jumps);
    QFETCH(bool, keyed);
    tx_cycle::Cycle cycle;
    auto in = station(mode, mode == QLatin1String("FT8") ? 15.0 : 120.0, true);
    in.txEnabled = false;
    in.tune = true;
    in.dialHz = dialHz;
    in.txHz = txHz;
    in.txFrequencyJumps = jumps;
    in.ntx = 1;
    in.subBand = tx_step::wspr_sub_band(dialHz + static_cast<quint64>(txHz), mode);
    bool refusedOnce = false;
    for (int i = 0; i < 5; ++i) {
      in.nowMs = msAt(12, 0, 20, 100 * i);
      auto const a = cycle.tick(in);
      QCOMPARE(a.pttOn, keyed && i == 0);
      QCOMPARE(a.tuneRefused, !keyed);
      QCOMPARE(a.statusMessage.isEmpty(), keyed);
      refusedOnce = refusedOnce || a.tuneRefused;
      QCOMPARE(a.stopTx, false);
    }
    QCOMPARE(cycle.ptt(), keyed ? 1 : 0);
    QCOMPARE(cycle.txOk(), keyed);
    QCOMPARE(refusedOnce, !keyed);
  }

  // A tune keyed below the sub-band whose on-air frequency moves into it
  // (the rig's dial turned) is released at once and Tune goes off.
  void tune_released_when_it_moves_into_the_sub_band()
  {
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.txEnabled = false;
    in.tune = true;
    in.dialHz = 14094600;  // 14,097,100 Hz at 2,500 Hz: inside; 14,096,100 at 1,500 Hz: below
    in.txHz = 1500;
    in.subBand = tx_step::wspr_sub_band(in.dialHz + 1500u, in.mode);
    in.nowMs = msAt(12, 0, 20, 0);
    QVERIFY(cycle.tick(in).pttOn);
    in.nowMs += 100;
    QVERIFY(!cycle.tick(in).stopTx);
    in.txHz = 2500;
    in.nowMs += 100;
    auto const a = cycle.tick(in);
    QVERIFY(a.tuneRefused);
    QVERIFY(a.stopTx);
    QVERIFY(!a.pttOn);
    QCOMPARE(a.guardWarning->text, QStringLiteral("WSPR Guard Band"));
    QCOMPARE(cycle.ptt(), 0);
  }

  // WSPR decides at the first second of a period, for the whole period:
  // every period at 100 %, once for Tx Next, never with Enable Tx off or
  // while a lower share waits for the schedule. A transmission lasts its
  // 112.6 s and ends in the period's 113th second.
  void wspr_decides_each_period_data()
  {
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("txNext");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("periods");
    QTest::newRow("every period") << 100 << false << true << 3;
    QTest::newRow("Tx Next once") << 0 << true << true << 1;
    QTest::newRow("Enable Tx off") << 100 << true << false << 0;
    QTest::newRow("a share waits for the schedule") << 50 << false << true << 0;
  }
  void wspr_decides_each_period()
  {
    QFETCH(int, percent);
    QFETCH(bool, txNext);
    QFETCH(bool, enabled);
    QFETCH(int, periods);
    tx_cycle::Cycle cycle;
    auto in = station("WSPR-2", 120.0, false);
    in.modeTx = QStringLiteral("WSPR");
    in.fields.tx6.clear();  // WSPR sends its own message
    in.myGrid = QStringLiteral("FN42");
    in.wsprPercent = percent;
    in.wsprTxNext = txNext;
    in.txEnabled = enabled;
    qint64 const base = msAt(12, 0, 0, 37);
    Run const r = run(cycle, in, base, 3 * 120000);
    QVERIFY2(r.halts.isEmpty(), qPrintable(r.halts.join('|')));
    QCOMPARE(r.keyed.size(), periods);
    QCOMPARE(r.stopped.size(), periods);
    for (int i = 0; i < periods; ++i) {
      QCOMPARE(r.keyed[i] - base, qint64 {i * 120000});
      QCOMPARE(r.stopped[i] - base, qint64 {i * 120000 + 113000});
    }
  }

  // No tick in a transmission's last seconds (the clock set forward, a
  // window busy past the period's end): the first tick after the gap ends
  // it, in whatever period it falls; the rig is never left keyed into a
  // period nobody decided to send in. A period whose first second was
  // missed listens; the next one sends again.
  void wspr_transmission_ends_with_its_period_data()
  {
    QTest::addColumn<qint64>("gapFrom");  // ms after the first period's start
    QTest::addColumn<qint64>("gapTo");
    QTest::addColumn<qint64>("stopped");
    QTest::addColumn<qint64>("keyedAgain");
    QTest::newRow("resumed late in its own period")
        << qint64 {100000} << qint64 {119000} << qint64 {119000} << qint64 {120000};
    QTest::newRow("resumed in the next period")
        << qint64 {100000} << qint64 {121000} << qint64 {121000} << qint64 {240000};
    QTest::newRow("resumed at the next period's first second")
        << qint64 {100000} << qint64 {120000} << qint64 {120000} << qint64 {120100};
    QTest::newRow("resumed two periods on")
        << qint64 {100000} << qint64 {250000} << qint64 {250000} << qint64 {360000};
  }
  void wspr_transmission_ends_with_its_period()
  {
    QFETCH(qint64, gapFrom);
    QFETCH(qint64, gapTo);
    QFETCH(qint64, stopped);
    QFETCH(qint64, keyedAgain);
    tx_cycle::Cycle cycle;
    auto in = station("WSPR-2", 120.0, false);
    in.modeTx = QStringLiteral("WSPR");
    in.fields.tx6.clear();
    in.myGrid = QStringLiteral("FN42");
    in.wsprPercent = 100;
    qint64 const base = msAt(12, 0, 0, 0);
    QList<qint64> keyed;
    QList<qint64> stops;
    for (qint64 t = 0; t < 4 * 120000 && keyed.size() < 2; t += 100) {
      if (t >= gapFrom && t < gapTo)
        continue;
      in.nowMs = base + t;
      auto const a = cycle.tick(in);
      if (a.pttOn)
        keyed << t;
      if (a.stopTx)
        stops << t;
    }
    QCOMPARE(keyed.value(0, -1), qint64 {0});
    QCOMPARE(stops.value(0, -1), stopped);
    QCOMPARE(keyed.value(1, -1), keyedAgain);
  }

  // A share below 100 % transmits in the periods the window planned for
  // it: the plan is asked for once a period, five seconds before its end
  // (after the transmission has ended), a plan only counts for the period
  // it was made for, and each period's decision is told in its first second. Each transmission that filled its period is
  // reported once for the history.
  void wspr_follows_the_plan_data()
  {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QList<bool>>("plan");  // the window's answer for periods 1, 2, ...
    QTest::addColumn<QList<int>>("sent");   // periods transmitted, from 0
    QTest::newRow("planned periods")
        << 50 << QList<bool> {true, false, true, true} << QList<int> {1, 3, 4};
    QTest::newRow("nothing planned")
        << 50 << QList<bool> {false, false, false, false} << QList<int> {};
    QTest::newRow("0 % ignores a stale plan")
        << 0 << QList<bool> {true, true, true, true} << QList<int> {};
  }
  void wspr_follows_the_plan()
  {
    QFETCH(int, percent);
    QFETCH(QList<bool>, plan);
    QFETCH(QList<int>, sent);
    tx_cycle::Cycle cycle;
    auto in = station("WSPR-2", 120.0, false);
    in.modeTx = QStringLiteral("WSPR");
    in.fields.tx6.clear();
    in.myGrid = QStringLiteral("FN42");
    in.wsprPercent = percent;
    qint64 const base = msAt(12, 0, 0, 37);
    QList<qint64> asked;
    QList<int> keyed;
    QSet<int> decided;
    int transmitted = 0;
    for (qint64 t = base; t < base + 5 * 120000; t += 100) {
      in.nowMs = t;
      auto const a = cycle.tick(in);
      int const period = static_cast<int>((t - base) / 120000);
      if (a.wsprPlanNext) {
        asked << t - base;
        in.wsprTxScheduled = period < plan.size() && plan[period];
      }
      if (a.pttOn)
        keyed << period;
      if (a.wsprTransmitted)
        ++transmitted;
      if (a.wsprPeriodDecided) {
        QVERIFY2((t - base) % 120000 < 1000, qPrintable(QString::number(t - base)));
        decided << period;
      }
    }
    QCOMPARE(keyed, sent);
    QCOMPARE(decided.size(), 5);
    QCOMPARE(transmitted, sent.size());
    QCOMPARE(asked.size(), 5);
    for (int i = 0; i < asked.size(); ++i)
      QCOMPARE(asked[i], qint64 {i * 120000 + 115000});
  }

  // Enable Tx switched on a few seconds into a WSPR period waits for the
  // next period: the decision was made at its first second.
  void wspr_waits_for_the_next_period()
  {
    tx_cycle::Cycle cycle;
    auto in = station("WSPR-2", 120.0, false);
    in.modeTx = QStringLiteral("WSPR");
    in.wsprPercent = 100;
    in.myGrid = QStringLiteral("FN42");
    in.txEnabled = false;
    qint64 const base = msAt(12, 0, 0, 37);
    Run first = run(cycle, in, base, 5000);
    in.txEnabled = true;
    Run const rest = run(cycle, in, base + 5000, 120000);
    QVERIFY(first.keyed.isEmpty());
    QCOMPARE(rest.keyed, (QList<qint64> {base + 120000}));
  }

  // The CW identifier follows the message in the modes without seconds in
  // their lines: after the first 73 to a station not yet logged, or when
  // its interval has passed; the transmit window grows by its length.
  void cw_identifier_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("ntx");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("after73");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("elements");
    QTest::newRow("first 73") << "JT65" << 5 << "W9XYZ K1ABC 73"
                              << "" << true << 0 << 50;
    QTest::newRow("first 73, option off") << "JT65" << 5 << "W9XYZ K1ABC 73"
                                          << "" << false << 0 << 0;
    QTest::newRow("already logged") << "JT65" << 5 << "W9XYZ K1ABC 73"
                                    << "W9XYZ" << true << 0 << 0;
    QTest::newRow("no 73") << "JT65" << 1 << "W9XYZ K1ABC FN42"
                           << "" << true << 0 << 0;
    QTest::newRow("interval passed") << "JT65" << 1 << "CQ K1ABC FN42"
                                     << "" << false << 10 << 50;
    QTest::newRow("JT9 first 73") << "JT9" << 5 << "W9XYZ K1ABC 73"
                                  << "" << true << 0 << 50;
    QTest::newRow("FT8 never") << "FT8" << 5 << "W9XYZ K1ABC 73"
                               << "" << true << 1 << 0;
  }
  void cw_identifier()
  {
    QFETCH(QString, mode);
    QFETCH(int, ntx);
    QFETCH(QString, text);
    QFETCH(int, elements);
    bool const ft8 = mode == QLatin1String("FT8");
    double const period = ft8 ? 15.0 : 60.0;
    tx_cycle::Cycle cycle;
    auto in = station(mode, period, true);
    in.ntx = ntx;
    in.fields.tx1 = in.fields.tx5 = text;
    in.hisCall = QStringLiteral("W9XYZ");
    in.qsoStep = ntx == 5 ? 4 : 0;
    in.cwIdElements = 50;
    QFETCH(QString, logged);
    QFETCH(bool, after73);
    QFETCH(int, interval);
    in.lastLoggedCall = logged;
    in.idAfter73 = after73;
    in.idIntervalMin = interval;
    qint64 const base = msAt(12, 0, 0, 37);
    Run const r = run(cycle, in, base, static_cast<qint64>(period * 1000));
    QCOMPARE(r.keyed, (QList<qint64> {base}));
    QCOMPARE(cycle.cwElements(), elements);
    QCOMPARE(r.stopped.size(), 1);
    double const d0 = tx_duration_s(mode, mode, period) + elements * 2560.0 / 48000.0;
    // The first tick at or past the end of the window ends it.
    qint64 const end = static_cast<qint64>(std::ceil((d0 - 0.037) * 10.0)) * 100 + 37;
    QCOMPARE(r.stopped[0] - base + 37, end);
  }

  // Just before a transmission starts the sequencer may change the message
  // or switch Enable Tx off; the transmission goes by what it left.
  void sequencer_runs_just_before_keying_data()
  {
    QTest::addColumn<QString>("change");  // none, message, off
    QTest::addColumn<QString>("sent");    // empty: nothing keyed
    QTest::newRow("nothing changed") << "none"
                                     << "CQ K1ABC FN42";
    QTest::newRow("the next message") << "message"
                                      << "W9XYZ K1ABC -12";
    QTest::newRow("Enable Tx off") << "off"
                                   << "";
  }
  void sequencer_runs_just_before_keying()
  {
    QFETCH(QString, change);
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.fields.tx2 = QStringLiteral("W9XYZ K1ABC -12");
    int calls = 0;
    QStringList lines;
    QList<bool> keyed;
    qint64 const base = msAt(11, 59, 59, 537);
    for (qint64 t = base; t < base + 30000; t += 100) {
      in.nowMs = t;
      auto const a = cycle.tick(in, [&](tx_cycle::Inputs &again) {
        ++calls;
        if (change == QLatin1String("none"))
          return false;
        again = in;
        if (change == QLatin1String("message"))
          again.ntx = 2;
        else
          again.txEnabled = false;
        return true;
      });
      if (a.pttOn)
        keyed << a.first73;
      lines << a.allTxtLines;
    }
    QFETCH(QString, sent);
    QCOMPARE(keyed.size(), sent.isEmpty() ? 0 : 1);
    QCOMPARE(lines.filter(" Transmitting ").size(), sent.isEmpty() ? 0 : 1);
    if (!sent.isEmpty()) {
      QVERIFY2(lines.first().trimmed().endsWith(sent), qPrintable(lines.first()));
      QVERIFY(!keyed.first());
    }
    // Asked once at the start of the window it keyed in; a refused window
    // asks at every tick until it ends, and the next window asks again.
    if (change == QLatin1String("off"))
      QVERIFY(calls > 2);
    else
      QCOMPARE(calls, 1);
  }

  void first_73_of_a_contact_data()
  {
    QTest::addColumn<int>("ntx");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("first73");
    QTest::newRow("RR73") << 4 << "W9XYZ K1ABC RR73"
                          << "" << true;
    QTest::newRow("73") << 5 << "W9XYZ K1ABC 73"
                        << "" << true;
    QTest::newRow("already logged") << 5 << "W9XYZ K1ABC 73"
                                    << "W9XYZ" << false;
    QTest::newRow("a report") << 2 << "W9XYZ K1ABC -12"
                              << "" << false;
  }
  void first_73_of_a_contact()
  {
    QFETCH(int, ntx);
    QFETCH(QString, text);
    QFETCH(QString, logged);
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.ntx = ntx;
    in.fields.tx2 = in.fields.tx4 = in.fields.tx5 = text;
    in.hisCall = QStringLiteral("W9XYZ");
    in.qsoStep = ntx - 1;
    in.lastLoggedCall = logged;
    in.nowMs = msAt(12, 0, 0, 37);
    auto const a = cycle.tick(in);
    QVERIFY(a.pttOn);
    QTEST(a.first73, "first73");
  }

  // A transmission's start switches the Filter off at the moment chosen:
  // the own sign-off (73, or RR73 unless RRR or a short message stands for
  // it) or the CQ after the contact. The generated and free texts keep the
  // QSO step reached.
  void start_switches_the_filter_off_data()
  {
    QTest::addColumn<bool>("filterOn");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("ntx");
    QTest::addColumn<int>("qsoStep");  // before the start
    QTest::addColumn<bool>("rrrOrShort");
    QTest::addColumn<bool>("off");
    QTest::newRow("RR73, at sending 73") << true << 1 << 4 << 2 << false << true;
    QTest::newRow("RRR, at sending 73") << true << 1 << 4 << 2 << true << false;
    QTest::newRow("73, at sending 73") << true << 1 << 5 << 4 << false << true;
    QTest::newRow("73 with RRR, at sending 73") << true << 1 << 5 << 4 << true << true;
    QTest::newRow("report, at sending 73") << true << 1 << 2 << 1 << false << false;
    QTest::newRow("CQ, at sending 73") << true << 1 << 6 << 5 << false << false;
    QTest::newRow("CQ, at getting 73") << true << 2 << 6 << 5 << false << true;
    QTest::newRow("73, at getting 73") << true << 2 << 5 << 4 << false << false;
    QTest::newRow("free text after 73, at sending 73") << true << 1 << 8 << 5 << false << true;
    QTest::newRow("free text after a report") << true << 1 << 8 << 2 << false << false;
    QTest::newRow("never") << true << 0 << 5 << 4 << false << false;
    QTest::newRow("Filter already off") << false << 1 << 5 << 4 << false << false;
  }
  void start_switches_the_filter_off()
  {
    QFETCH(int, ntx);
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    QFETCH(bool, filterOn);
    QFETCH(int, choice);
    QFETCH(bool, rrrOrShort);
    in.filterOn = filterOn;
    in.switchFilterOff = choice;
    in.rrrOrShort = rrrOrShort;
    in.ntx = ntx;
    QFETCH(int, qsoStep);
    in.qsoStep = qsoStep;
    in.hisCall = QStringLiteral("W9XYZ");
    in.fields.tx2 = QStringLiteral("W9XYZ K1ABC -12");
    in.fields.tx4 = QStringLiteral("W9XYZ K1ABC RR73");
    in.fields.tx5 = QStringLiteral("W9XYZ K1ABC 73");
    in.fields.freeText = QStringLiteral("TNX QSO 73");
    in.nowMs = msAt(12, 0, 0, 37);
    auto const a = cycle.tick(in);
    QVERIFY(a.pttOn);
    QTEST(a.filterOff, "off");
    // Only the start decides; the ticks of the transmission leave it.
    in.nowMs += 100;
    QVERIFY(!cycle.tick(in).filterOff);
  }

  // With AutoSeq off and "Disable Tx after 73" on, a 73 going out (at its
  // start or as the message changed under way) ends Enable Tx; the button
  // of the message is marked at both, not in WSPR, and a changed message's
  // mark moves.
  void start_of_a_73_and_the_button_mark_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("ntx");
    QTest::addColumn<bool>("autoSeq");
    QTest::addColumn<bool>("disable73");
    QTest::addColumn<bool>("colour");  // "Color Tx message buttons"
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("marked");
    QTest::newRow("73 by hand") << "FT8" << 5 << false << true << true << true << true;
    QTest::newRow("RR73 by hand") << "FT8" << 4 << false << true << true << true << true;
    QTest::newRow("73, option off") << "FT8" << 5 << false << false << true << false << true;
    QTest::newRow("73 under AutoSeq") << "FT8" << 5 << true << true << true << false << true;
    QTest::newRow("report") << "FT8" << 2 << false << true << true << false << true;
    QTest::newRow("report, no colours") << "FT8" << 2 << false << true << false << false << false;
    QTest::newRow("WSPR") << "WSPR-2" << 6 << false << true << true << false << false;
  }
  void start_of_a_73_and_the_button_mark()
  {
    QFETCH(QString, mode);
    QFETCH(int, ntx);
    tx_cycle::Cycle cycle;
    auto in = station(mode, mode == QLatin1String("FT8") ? 15.0 : 120.0, true);
    QFETCH(bool, autoSeq);
    QFETCH(bool, disable73);
    in.autoSeq = autoSeq;
    in.disableTxAfter73 = disable73;
    QFETCH(bool, colour);
    in.colourTxButtons = colour;
    in.wsprPercent = 100;
    in.myGrid = QStringLiteral("FN42");
    in.ntx = ntx;
    in.fields.tx2 = QStringLiteral("W9XYZ K1ABC -12");
    in.fields.tx4 = QStringLiteral("W9XYZ K1ABC RR73");
    in.fields.tx5 = QStringLiteral("W9XYZ K1ABC 73");
    in.nowMs = msAt(12, 0, 0, 37);
    auto const a = cycle.tick(in);
    QVERIFY(a.pttOn);
    QTEST(a.disableTxAfter73, "ends");
    QTEST(a.colourTxButton, "marked");
    QVERIFY(!a.resetTxButtons);
    if (mode != QLatin1String("FT8"))
      return;
    // Changed under way: from the report to the 73, or back to the report.
    in.ntx = ntx == 2 ? 5 : 2;
    in.reencode = true;
    in.nowMs += 2000;
    auto const b = cycle.tick(in);
    QVERIFY(b.retransmitted);
    QCOMPARE(b.disableTxAfter73, !autoSeq && disable73 && ntx == 2);
    QCOMPARE(b.colourTxButton, colour);
    QCOMPARE(b.resetTxButtons, colour);
  }
};

QTEST_APPLESS_MAIN(TestTxCycle)
#include "tst_tx_cycle.moc"
