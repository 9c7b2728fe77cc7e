// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "logbook/licensestates.h"
#include "logbook/logqso.h"
#include "logbook/sat_log.h"

// The small rules of logging: QO-100 satellite defaults, the typed receive
// frequency, the period of a logged mode and the US state suffix.
class TestLogHelpers : public QObject
{
  Q_OBJECT

private slots:
  void prefill_data();
  void prefill();
  void freq_rx_data();
  void freq_rx();
  void period_data();
  void period();
  void state_suffix_data();
  void state_suffix();
};

// The uplink range is inclusive at both ends, 2400.000 to 2400.500 MHz. Inside it the receive
// frequency is shown in MHz with six decimals, 8089.5 MHz higher: 2400.0015 MHz becomes
// 10489.501500, and 2400.5 MHz becomes 10490.000000.
void TestLogHelpers::prefill_data()
{
  QTest::addColumn<quint64>("tx");
  QTest::addColumn<quint64>("rx");
  QTest::addColumn<bool>("active");
  QTest::addColumn<QString>("rxText");
  QTest::newRow("lower uplink edge") << 2400000000ull << 2400001500ull << true << "10489.501500";
  QTest::newRow("upper uplink edge") << 2400500000ull << 2400500000ull << true << "10490.000000";
  // One hertz outside either edge turns the defaults off and leaves every field empty.
  QTest::newRow("one hertz below") << 2399999999ull << 2400001500ull << false << "";
  QTest::newRow("one hertz above") << 2400500001ull << 2400001500ull << false << "";
  QTest::newRow("20 m") << 14075500ull << 14075500ull << false << "";
  QTest::newRow("zero") << 0ull << 0ull << false << "";
}

void TestLogHelpers::prefill()
{
  QFETCH(quint64, tx);
  QFETCH(quint64, rx);
  QFETCH(bool, active);
  QFETCH(QString, rxText);
  // Propagation mode, satellite name and satellite mode are filled only when the uplink is in
  // range; otherwise all stay empty.
  const auto p = sat_log::prefill(tx, rx);
  QCOMPARE(p.active, active);
  QCOMPARE(p.propMode, active ? QStringLiteral("SAT") : QString {});
  QCOMPARE(p.satName, active ? QStringLiteral("QO-100") : QString {});
  QCOMPARE(p.satMode, active ? QStringLiteral("SX") : QString {});
  QCOMPARE(p.rxFrequency, rxText);
}

// Input is trimmed and takes a comma as decimal point; output has six decimals. Accepted values
// lie above zero and at most 300000; zero, negatives, non-numbers, infinity and empty input give
// an empty string.
void TestLogHelpers::freq_rx_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("logged");
  QTest::newRow("comma and blanks") << " 10489,5015 "
                                    << "10489.501500";
  QTest::newRow("point") << "145.9"
                         << "145.900000";
  QTest::newRow("upper limit") << "300000"
                               << "300000.000000";
  QTest::newRow("above the limit") << "300000.000001"
                                   << "";
  QTest::newRow("far above") << "400000"
                             << "";
  QTest::newRow("zero") << "0"
                        << "";
  QTest::newRow("negative") << "-145.9"
                            << "";
  QTest::newRow("not a number") << "abc"
                                << "";
  QTest::newRow("infinite") << "inf"
                            << "";
  QTest::newRow("empty") << ""
                         << "";
}

void TestLogHelpers::freq_rx()
{
  QFETCH(QString, typed);
  QFETCH(QString, logged);
  QCOMPARE(sat_log::freq_rx(typed), logged);
}

// Mode names are trimmed and compared without case. Most modes have a fixed period; MSK144 takes
// the given period when it is positive and falls back to 15000 ms otherwise, while other modes
// ignore it, as FT4 with 15000 giving 7500 shows.
void TestLogHelpers::period_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<qint64>("msk");
  QTest::addColumn<qint64>("ms");
  QTest::addColumn<QString>("text");
  // The text is seconds with a plus sign and no trailing zeros, as 7500 ms giving "+7.5 s" shows.
  QTest::newRow("ft8 lower case, blank") << "ft8 " << qint64 {15000} << qint64 {15000} << "+15 s";
  QTest::newRow("FT4") << "FT4" << qint64 {15000} << qint64 {7500} << "+7.5 s";
  QTest::newRow("FT2") << "FT2" << qint64 {15000} << qint64 {3750} << "+3.75 s";
  QTest::newRow("JT65") << "JT65" << qint64 {15000} << qint64 {60000} << "+60 s";
  QTest::newRow("WSPR-2") << "WSPR-2" << qint64 {15000} << qint64 {120000} << "+120 s";
  QTest::newRow("MSK144 own period") << "MSK144" << qint64 {5000} << qint64 {5000} << "+5 s";
  QTest::newRow("MSK144 no period") << "MSK144" << qint64 {0} << qint64 {15000} << "+15 s";
  QTest::newRow("MSK144 negative") << "msk144" << qint64 {-1} << qint64 {15000} << "+15 s";
}

void TestLogHelpers::period()
{
  QFETCH(QString, mode);
  QFETCH(qint64, msk);
  QFETCH(qint64, ms);
  QFETCH(QString, text);
  QCOMPARE(log_period_ms(mode, msk), ms);
  QCOMPARE(log_period_text(ms), text);
}

// When the licence state is among the square's states it alone is shown, after a comma and blank.
void TestLogHelpers::state_suffix_data()
{
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("grid");
  QTest::addColumn<QString>("licence");
  QTest::addColumn<QString>("suffix");
  // FN20 touches several states, NJ and PA first; BL11 lies in Hawaii only.
  QTest::newRow("shared square, licence among them") << "K"
                                                     << "FN20"
                                                     << "PA"
                                                     << ", PA";
  // Only the first four grid characters choose the square.
  QTest::newRow("shared square, longer grid") << "K"
                                              << "FN20xb"
                                              << "NY"
                                              << ", NY";
  // Without a matching licence every state of the square is shown, in the order given, joined by
  // slashes.
  QTest::newRow("shared square, no licence") << "K"
                                             << "FN20"
                                             << ""
                                             << ", NJ/PA/NY";
  QTest::newRow("shared square, licence elsewhere") << "K"
                                                    << "FN20"
                                                    << "TX"
                                                    << ", NJ/PA/NY";
  // A square inside one state shows that state, even against a licence elsewhere.
  QTest::newRow("one state whatever the licence") << "KH6"
                                                  << "BL11"
                                                  << "CA"
                                                  << ", HI";
  // A prefix outside the US entities, a grid shorter than a square, or a square in no state all
  // give no suffix.
  QTest::newRow("outside the US entities") << "DL"
                                           << "FN20"
                                           << "PA"
                                           << "";
  QTest::newRow("two-character grid") << "K"
                                      << "FN"
                                      << "PA"
                                      << "";
  QTest::newRow("square of no state") << "K"
                                      << "JO22"
                                      << ""
                                      << "";
}

void TestLogHelpers::state_suffix()
{
  QFETCH(QString, prefix);
  QFETCH(QString, grid);
  QFETCH(QString, licence);
  QFETCH(QString, suffix);
  QCOMPARE(us_states::suffix(prefix, grid, licence), suffix);
}

QTEST_GUILESS_MAIN(TestLogHelpers)
#include "tst_loghelpers.moc"
