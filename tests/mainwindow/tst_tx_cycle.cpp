// The transmit side of the cycle tick stepped through pinned times at the
// timer's 100 ms pace: the transmitter is keyed only inside the mode's own
// window, each transmission leaves its line in ALL.TXT, a message the
// encoder refuses is never keyed, and the guards and halts hold.

#include <QtTest>

#include "lib/txdata.h"
#include "mainwindow/tx_cycle.h"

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
    QVERIFY(a.pttOn);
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
    QTest::newRow("WSPR") << "WSPR-2" << 120.0 << "Q1ABC FN42";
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
  // once; with Enable Tx off nothing starts again in that window.
  void halt_tx_stops_at_once()
  {
    tx_cycle::Cycle cycle;
    auto in = station("FT8", 15.0, true);
    in.nowMs = msAt(12, 0, 0, 37);
    QVERIFY(cycle.tick(in).pttOn);
    in.nowMs += 100;
    in.stopRequested = true;
    in.txEnabled = false;
    QVERIFY(cycle.tick(in).stopTx);
    in.stopRequested = false;
    for (int i = 0; i < 50; ++i) {
      in.nowMs += 100;
      auto const a = cycle.tick(in);
      QVERIFY(!a.pttOn);
    }
    QVERIFY(!cycle.transmitting());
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
    in.nowMs += 100;
    QVERIFY(!cycle.tick(in).guardWarning);
    // A frequency inside the WSPR sub-band refuses FT8.
    in.txFrequencyJumps = false;
    in.txHz = 1500;
    in.dialHz = 14094200;
    in.subBand = {14095600, 14095800};
    in.nowMs += 100;
    auto const wspr = cycle.tick(in);
    QVERIFY(!wspr.pttOn);
    QCOMPARE(wspr.guardWarning->text, QStringLiteral("WSPR Guard Band"));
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
};

QTEST_APPLESS_MAIN(TestTxCycle)
#include "tst_tx_cycle.moc"
