// SPDX-License-Identifier: GPL-3.0-or-later
// Band hopping's pure part: the keys ticked frequencies are stored under,
// the offers of each mode and their labels, the visiting order, the first
// refusal in the fixed order, and the minutes the timer and a hop by hand
// mark.

#include <QtTest>

#include "mainwindow/station/hop_list.h"

using band_hopping::Entry;
using band_hopping::Refusal;
using band_hopping::Row;

// Q_DECLARE_METATYPE lets Gates and Refusal serve as QTest data columns and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(band_hopping::Gates)
Q_DECLARE_METATYPE(band_hopping::Refusal)

class TestHopList : public QObject
{
  Q_OBJECT

private slots:
  void keys_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<quint64>("frequency");  // 0: no entry
    QTest::addColumn<QString>("mode");
    QTest::newRow("FT8 on 20 m") << "FT8@14074000" << quint64 {14074000} << "FT8";
    QTest::newRow("FT2") << "FT2@7047500" << quint64 {7047500} << "FT2";
    // Rejected keys include a leading or missing @, a zero frequency, and anything other than
    // plain decimal digits after the @: a point, a sign, a blank or nothing at all.
    QTest::newRow("begins with @") << "@14074000" << quint64 {0} << "";
    QTest::newRow("no @") << "FT8 14074000" << quint64 {0} << "";
    QTest::newRow("frequency 0") << "FT8@0" << quint64 {0} << "";
    QTest::newRow("decimal point") << "FT8@14.074" << quint64 {0} << "";
    QTest::newRow("sign") << "FT8@+14074000" << quint64 {0} << "";
    QTest::newRow("blank") << "FT8@ 14074000" << quint64 {0} << "";
    QTest::newRow("empty frequency") << "FT8@" << quint64 {0} << "";
    // Modes are matched case-sensitively against the hop modes: JT65, WSPR and lower-case ft8 are
    // all refused.
    QTest::newRow("no hop mode") << "JT65@14076000" << quint64 {0} << "";
    QTest::newRow("WSPR") << "WSPR@14095600" << quint64 {0} << "";
    QTest::newRow("lower case") << "ft8@14074000" << quint64 {0} << "";
    // A frequency past quint64's range gives no entry, rather than a wrapped value.
    QTest::newRow("beyond 64 bits") << "FT8@99999999999999999999" << quint64 {0} << "";
  }
  void keys()
  {
    QFETCH(QString, key);
    QFETCH(quint64, frequency);
    QFETCH(QString, mode);
    auto const e = band_hopping::from_key(key);
    QCOMPARE(e.frequency, frequency);
    QCOMPARE(e.mode, mode);
    // Only accepted keys are checked to rebuild exactly through key(), since a rejected key yields
    // an empty entry.
    if (frequency)
      QCOMPARE(band_hopping::key(e), key);
  }

  void order()
  {
    // column gives each mode's place in the visiting order: FT4 is 1, while WSPR and an empty mode
    // both get 3.
    QCOMPARE(band_hopping::column("FT4"), 1);
    QCOMPARE(band_hopping::column("WSPR"), 3);
    QCOMPARE(band_hopping::column(""), 3);
    // before compares the column first and the frequency second. FT8 on 28 MHz thus precedes FT4
    // on 3.5 MHz, and an entry is never before itself.
    QVERIFY(band_hopping::before({28074000, "FT8"}, {3575000, "FT4"}));
    QVERIFY(band_hopping::before({7074000, "FT8"}, {14074000, "FT8"}));
    QVERIFY(!band_hopping::before({14074000, "FT8"}, {14074000, "FT8"}));
    // in_order sorts with before and drops the repeated 14074000 FT8, leaving three entries.
    QList<Entry> const ordered = band_hopping::in_order(
        {{7047500, "FT4"}, {14074000, "FT8"}, {7074000, "FT8"}, {14074000, "FT8"}});
    QCOMPARE(ordered, (QList<Entry> {{7074000, "FT8"}, {14074000, "FT8"}, {7047500, "FT4"}}));
    // From FT8 on 20 m to FT4 on 40 m, then round to FT8 on 40 m; from a
    // frequency not ticked to the next one after it.
    QCOMPARE(band_hopping::next_after(ordered, {14074000, "FT8"}), (Entry {7047500, "FT4"}));
    QCOMPARE(band_hopping::next_after(ordered, {7047500, "FT4"}), (Entry {7074000, "FT8"}));
    // 10136000 FT8 is not ticked, so the entry following its place in the order, 14074000 FT8, is
    // taken.
    QCOMPARE(band_hopping::next_after(ordered, {10136000, "FT8"}), (Entry {14074000, "FT8"}));
    // JT65 sorts after every ticked entry, so the search wraps round to the first, 7074000 FT8.
    QCOMPARE(band_hopping::next_after(ordered, {10136000, "JT65"}), (Entry {7074000, "FT8"}));
    // An empty list yields a default-constructed Entry.
    QCOMPARE(band_hopping::next_after({}, {10136000, "FT8"}), Entry {});
  }

  void offers()
  {
    // Each Row gives frequency, mode, preferred flag and band name, in that order.
    QList<Row> const rows {
        {14090000, "FT8", true, "20m"},  {7074000, "FT8", true, "40m"},
        {14074000, "FT8", true, "20m"},  {14074000, "FT8", false, "20m"},
        {10136000, "FT8", false, "30m"}, {10136000, "FT8", false, "30m"},
        {13000000, "FT8", true, ""},     {7047500, "FT4", false, "40m"},
        {7074000, "", true, "40m"},
    };
    // 7074000 is the only preferred FT8 row on 40m, so it is labelled by band. 20m holds two
    // preferred rows, 14074000 and 14090000, so both go by frequency, as does 13000000 with no
    // band name. 14074000, listed both preferred and not, becomes one preferred offer, and the
    // doubled 10136000 shows once.
    auto const ft8 = band_hopping::offered(rows, "FT8");
    QStringList seen;
    // Each offer is written as its frequency, p or - for preferred, and b or f for labelled by
    // band or by frequency.
    for (auto const &o : ft8)
      seen << QStringLiteral("%1 %2%3")
                  .arg(o.frequency)
                  .arg(o.preferred ? "p" : "-")
                  .arg(o.by_frequency ? "f" : "b");
    // Preferred first by frequency, then the others; one offer per
    // frequency; a single preferred one on its band by its band name.
    QCOMPARE(seen, (QStringList {"7074000 pb", "13000000 pf", "14074000 pf", "14090000 pf",
                                 "10136000 -f"}));
    // FT4 has one row; FT2 has none and gives an empty list.
    QCOMPARE(band_hopping::offered(rows, "FT4").size(), 1);
    QVERIFY(band_hopping::offered(rows, "FT2").isEmpty());
  }

  void refusal_data()
  {
    QTest::addColumn<band_hopping::Gates>("gates");
    QTest::addColumn<Refusal>("refusal");
    // ok sets the three flags that must be true for Refusal::none; every other flag is left at its
    // default.
    band_hopping::Gates ok;
    ok.any_ticked = true;
    ok.rig_control = true;
    ok.monitoring = true;
    QTest::newRow("free") << ok << Refusal::none;
    // From here each row sets two refusing causes and expects the earlier one in the fixed order.
    // That order is nothing_ticked, no_rig_control, transmitting, tuning, enable_tx,
    // decoding_file, monitor_off, hound_mode, contest, band_scheduler.
    auto g = ok;
    g.any_ticked = false;
    g.rig_control = false;
    QTest::newRow("nothing ticked first") << g << Refusal::nothing_ticked;
    g = ok;
    g.rig_control = false;
    g.transmitting = true;
    QTest::newRow("rig before transmitting") << g << Refusal::no_rig_control;
    g = ok;
    g.transmitting = true;
    g.enable_tx = true;
    g.tuning = true;
    QTest::newRow("transmitting before Tune and Enable Tx") << g << Refusal::transmitting;
    g.transmitting = false;
    QTest::newRow("Tune before Enable Tx") << g << Refusal::tuning;
    g.tuning = false;
    g.decoding_file = true;
    g.monitoring = false;
    QTest::newRow("Enable Tx before a file") << g << Refusal::enable_tx;
    g.enable_tx = false;
    QTest::newRow("a file before Monitor off") << g << Refusal::decoding_file;
    g.decoding_file = false;
    g.hound_mode = true;
    QTest::newRow("Monitor off before Hound") << g << Refusal::monitor_off;
    g.monitoring = true;
    g.contest = true;
    QTest::newRow("Hound before a contest") << g << Refusal::hound_mode;
    g.hound_mode = false;
    g.band_scheduler = true;
    QTest::newRow("a contest before the scheduler") << g << Refusal::contest;
    g.contest = false;
    QTest::newRow("the scheduler") << g << Refusal::band_scheduler;
  }
  void refusal()
  {
    QFETCH(band_hopping::Gates, gates);
    QTEST(band_hopping::refusal(gates), "refusal");
  }

  // Twelve ticks in each of the first three seconds hop once; every two
  // minutes only at even minutes.
  void timer_minutes()
  {
    // hops calls hop_minute four times each second through every second of the given minutes. It
    // feeds each returned stamp back as last and lists the moment of every hop; a result below 0
    // means no hop.
    auto const hops = [](int interval, int fromMinute, int toMinute) {
      QStringList at;
      int last = -1;
      for (int m = fromMinute; m <= toMinute; ++m)
        for (int s = 0; s < 60; ++s)
          for (int tick = 0; tick < 4; ++tick) {
            // The stamp is hour times 60 plus minute, so 10:07 gives 607.
            int const now = band_hopping::hop_minute(10, m, s, last, interval);
            if (now >= 0) {
              last = now;
              at << QStringLiteral("%1:%2").arg(m).arg(s);
            }
          }
      return at;
    };
    // With interval 2, only minutes 6 and 8 hop, each once at second 0, despite twelve calls in
    // the first three seconds.
    QCOMPARE(hops(2, 6, 9), (QStringList {"6:0", "8:0"}));
    QCOMPARE(hops(1, 6, 8), (QStringList {"6:0", "7:0", "8:0"}));
    // Second 3 lies past those first three seconds, so nothing hops even with no earlier stamp.
    QCOMPARE(band_hopping::hop_minute(10, 7, 3, -1, 1), -1);
  }

  void hand_hop_minutes()
  {
    // A hop by hand at second 58 stamps the coming minute, 10:07 as 607. At 23:59:59 the coming
    // minute 1440 wraps to 0.
    QCOMPARE(band_hopping::hand_hop_minute(10, 6, 58, -1), 607);
    QCOMPARE(band_hopping::hand_hop_minute(23, 59, 59, -1), 0);
    // Early in the minute the current one is stamped: 10:06 gives 606.
    QCOMPARE(band_hopping::hand_hop_minute(10, 6, 1, -1), 606);
    // At second 30 the earlier stamp 605 is handed back unchanged.
    QCOMPARE(band_hopping::hand_hop_minute(10, 6, 30, 605), 605);
    // After a hop by hand at second 58 the coming top of the minute stays.
    QCOMPARE(band_hopping::hop_minute(10, 7, 0, 607, 1), -1);
    // After one at second 30 it hops again.
    QCOMPARE(band_hopping::hop_minute(10, 7, 0, 605, 1), 607);
  }

  void refusal_texts()
  {
    // refusal_source gives each refusal's text. Refusal::none, and a value outside the enum such
    // as 42, both give an empty text.
    QCOMPARE(QString {band_hopping::refusal_source(Refusal::no_rig_control)},
             "it needs rig control (CAT)");
    QCOMPARE(QString {band_hopping::refusal_source(Refusal::none)}, "");
    QCOMPARE(QString {band_hopping::refusal_source(static_cast<Refusal>(42))}, "");
  }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication before running the slots.
QTEST_GUILESS_MAIN(TestHopList)
#include "tst_hop_list.moc"
