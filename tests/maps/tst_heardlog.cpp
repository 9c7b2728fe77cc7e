// SPDX-License-Identifier: GPL-3.0-or-later
// The stations this station decoded, for the reception map: who sent a
// message and with which grid, the latest decode per band and mode for half
// an hour, and the last grid of each call for a day.

#include <QtTest>

#include "maps/heardlog.h"

using reception_spots::HeardLog;

class TestHeardLog : public QObject
{
  Q_OBJECT

private slots:
  // Each row gives a decoded message and the sender's call and grid expected back. The sender is
  // the second word after a call, or the word after CQ or CQ DX, with angle brackets stripped and
  // an R before the grid skipped. Reports, RR73 and the filler AA00 give no grid, and free text
  // gives no call.
  void sender_of_a_message_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::newRow("CQ with grid") << "CQ Q1ABC FN42"
                                  << "Q1ABC"
                                  << "FN42";
    QTest::newRow("R before the grid") << "Q9XYZ Q1ABC R FN42"
                                       << "Q1ABC"
                                       << "FN42";
    QTest::newRow("report") << "Q1ABC Q9XYZ -12"
                            << "Q9XYZ"
                            << "";
    QTest::newRow("RR73 is no grid") << "Q1ABC Q9XYZ RR73"
                                     << "Q9XYZ"
                                     << "";
    QTest::newRow("hashed sender") << "Q1ABC <Q9XYZ/P> JO65"
                                   << "Q9XYZ/P"
                                   << "JO65";
    QTest::newRow("filler grid") << "CQ Q1ABC AA00"
                                 << "Q1ABC"
                                 << "";
    QTest::newRow("directed CQ") << "CQ DX Q1ABC FN42"
                                 << "Q1ABC"
                                 << "FN42";
    QTest::newRow("bracketed sender, R, grid") << "Q9XYZ <Q1ABC> R FN42"
                                               << "Q1ABC"
                                               << "FN42";
    QTest::newRow("filler after a report") << "Q1ABC Q9XYZ AA00"
                                           << "Q9XYZ"
                                           << "";
    QTest::newRow("free text") << "TNX FOR QSO"
                               << ""
                               << "";
  }

  void sender_of_a_message()
  {
    QFETCH(QString, message);
    QFETCH(QString, call);
    QFETCH(QString, grid);
    auto const sender = reception_spots::line(message);
    QCOMPARE(sender.call, call);
    QCOMPARE(sender.grid, grid);
  }

  // Only 4, 6 or 10 characters count, in either case. Fields run A to R and subsquares A to X, so
  // SN42 and FN42AY fail. AA00 is refused as filler even though its letters are in range.
  void placed_data()
  {
    QTest::addColumn<QString>("locator");
    QTest::addColumn<bool>("placed");
    QTest::newRow("square") << "FN42" << true;
    QTest::newRow("subsquare, lower case") << "fn42ab" << true;
    QTest::newRow("ten characters") << "FN42AB12CD" << true;
    QTest::newRow("five characters") << "FN42A" << false;
    QTest::newRow("field past R") << "SN42" << false;
    QTest::newRow("subsquare past X") << "FN42AY" << false;
    QTest::newRow("filler") << "AA00" << false;
    QTest::newRow("empty") << "" << false;
  }

  void placed()
  {
    QFETCH(QString, locator);
    QFETCH(bool, placed);
    QCOMPARE(reception_spots::placed(locator), placed);
  }

  // Q1ABC's grid comes from the decode at 1000, but time, SNR and frequency come from the one at
  // 1015: "-10" is no grid, so it keeps FN42. The decode at 990 is older and changes nothing. An
  // empty band and a call with a space are dropped, as the single 20m entry shows.
  void latest_decode_and_grid()
  {
    HeardLog log;
    log.hear("q1abc", "20m", "FT8", "FN42", 1000, -12, 14075504);
    log.hear("Q1ABC", "20m", "FT8", "-10", 1015, -8, 14075510);   // no grid in this one
    log.hear("Q1ABC", "20m", "FT8", "FN31", 990, -20, 14075000);  // older: ignored
    log.hear("Q9XYZ", "40M", "ft8", "", 1010, 3, 7074431);
    log.hear("Q1ABC", "", "FT8", "FN42", 1020, 0, 0);      // no band
    log.hear("Q1 ABC", "20m", "FT8", "FN42", 1020, 0, 0);  // no call
    // The key upper-cases band and mode and joins them with a slash, so lookups ignore case.
    QCOMPARE(HeardLog::key("20m", "ft8"), QStringLiteral("20M/FT8"));

    auto const heard = log.heard("20M", "FT8", 1030, 1800);
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].call, QStringLiteral("Q1ABC"));
    QCOMPARE(heard[0].locator, QStringLiteral("FN42"));
    QCOMPARE(heard[0].time, 1015);
    QCOMPARE(heard[0].snr, -8);
    QCOMPARE(heard[0].frequency, 14075510);
    // Q9XYZ was stored as 40M/ft8 and is found as 40m/FT8, so the query's case doesn't matter.
    QCOMPARE(log.heard("40m", "FT8", 1030, 1800).size(), 1);
  }

  // With now 100000 and a window of 900, a decode at now - 900 is in and one at now - 901 is out.
  // Decodes up to 120 s ahead count, 121 s does not. The 21-character call is dropped, and the 40m
  // decode of Q1A lands under its own key.
  void heard_window_and_order()
  {
    HeardLog log;
    qint64 const now = 100000;
    log.hear("Q1B", "20m", "FT8", "", now - 100, -1, 1);
    log.hear("Q1A", "20m", "FT8", "", now - 100, -2, 2);
    log.hear("Q1", "20m", "FT8", "", now - 100, -3, 3);
    log.hear("Q2OLD", "20m", "FT8", "", now - 901, -4, 4);
    log.hear("Q2EDGE", "20m", "FT8", "", now - 900, -5, 5);
    log.hear("Q2SOON", "20m", "FT8", "", now + 120, -6, 6);
    log.hear("Q2LATE", "20m", "FT8", "", now + 121, -7, 7);
    log.hear("ABCDEFGHIJ0123456789X", "20m", "FT8", "", now, 0, 0);
    log.hear("Q1A", "40m", "FT8", "", now, 0, 0);
    QStringList calls;
    for (auto const &h : log.heard("20m", "ft8", now, 900))
      calls << h.call;
    // Oldest first; equal times by call, a proper prefix first.
    QCOMPARE(calls, (QStringList {"Q2EDGE", "Q1", "Q1A", "Q1B", "Q2SOON"}));
    QCOMPARE(log.heard("40M", "FT8", now, 900).size(), 1);
    QCOMPARE(log.heard("20m", "FT4", now, 900).size(), 0);
  }

  // Pruning keeps a decode 1800 s old and drops one 1801 s old. A grid is kept 86400 s from the
  // decode that sent it. JO65 was sent at 1000, so it survives pruning at 87400 but not at 87401.
  // Q9XYZ's grid-less decode at 86000 is still listed after that, only without a locator.
  void prune_keeps_half_an_hour_and_grids_a_day()
  {
    HeardLog log;
    log.hear("Q1ABC", "20m", "FT8", "FN42", 0, -12, 14075504);
    log.hear("Q9XYZ", "20m", "FT8", "JO65", 1000, -12, 14075504);
    log.prune(1800);
    QCOMPARE(log.heard("20m", "FT8", 1800, 100000).size(), 2);
    log.prune(1801);
    QCOMPARE(log.heard("20m", "FT8", 1801, 100000).size(), 1);
    // A later decode without a grid still shows the grid sent earlier.
    log.hear("Q9XYZ", "20m", "FT8", "", 86000, -3, 14075504);
    log.prune(86400 + 1000);
    auto heard = log.heard("20m", "FT8", 86400 + 1000, 1800);
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].locator, QStringLiteral("JO65"));
    log.prune(86400 + 1001);
    heard = log.heard("20m", "FT8", 86400 + 1001, 1800);
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].locator, QString {});
  }
};

QTEST_MAIN(TestHeardLog)
#include "tst_heardlog.moc"
