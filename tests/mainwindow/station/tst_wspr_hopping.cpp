// SPDX-License-Identifier: GPL-3.0-or-later
// WSPR band hopping's choice for a period: the rotation band when it is
// enabled and has a working frequency, else a draw in which every enabled
// band comes once before any comes again; the receive-only bands never
// transmit, and tune and transmit follow Enable Tx and the transmit slot.

#include <random>

#include <QtTest>

#include "core/bands.h"
#include "mainwindow/station/wspr_hopping.h"

using wspr_hopping::Inputs;
using wspr_hopping::NextHop;
using wspr_hopping::Queues;

namespace
{
  // The working frequencies' rows of the bands that have a preferred WSPR
  // frequency here.
  QHash<QString, int> const rows {{"160m", 0}, {"80m", 1}, {"40m", 2},
                                  {"30m", 3},  {"20m", 4}, {"17m", 5}};

  // Rotation band 5 (20m) comes up; the bands of the list are enabled in
  // the day row, the receive-only ones also in their row.
  Inputs station(QStringList const &day, QStringList const &rxOnly = {},
                 QStringList const &tune = {})
  {
    static Bands const table;
    Inputs in;
    in.part = wspr_hopping::day;
    in.rotation = 5;
    in.tx_slot = true;
    in.enable_tx = true;
    for (auto it = table.begin(); it != table.end(); ++it)
      in.band_names << *it;
    for (int r = 0; r < wspr_hopping::row_count; ++r)
      in.bands << QBitArray {in.band_names.size()};
    auto const set = [&in](int row, QStringList const &names) {
      for (auto const &name : names)
        in.bands[row].setBit(in.band_names.indexOf(name));
    };
    set(wspr_hopping::day, day);
    set(wspr_hopping::rx_only, rxOnly);
    set(wspr_hopping::tune, tune);
    in.wspr_bands = rows.keys();
    in.best_working_frequency = [](QString const &band) { return rows.value(band, -1); };
    return in;
  }

  // A draw that always keeps the order: the queues come out sorted.
  int first(int)
  {
    return 0;
  }

  QString band_of(NextHop const &hop)
  {
    return rows.key(hop.frequency_row);
  }
}

class TestWsprHopping : public QObject
{
  Q_OBJECT

private slots:
  void one_hop_data()
  {
    QTest::addColumn<QStringList>("day");
    QTest::addColumn<QStringList>("rxOnly");
    QTest::addColumn<QStringList>("tune");
    QTest::addColumn<bool>("txSlot");
    QTest::addColumn<bool>("enableTx");
    QTest::addColumn<QString>("band");  // empty: the band stays
    QTest::addColumn<bool>("tuned");
    QTest::addColumn<bool>("transmits");
    QTest::newRow("nothing enabled now") << QStringList {} << QStringList {} << QStringList {}
                                         << true << true << "" << false << false;
    QTest::newRow("the rotation band") << QStringList {"20m", "40m"} << QStringList {}
                                       << QStringList {} << true << true << "20m" << false << true;
    QTest::newRow("rotation band without a frequency: a draw")
        << QStringList {"10m", "40m"} << QStringList {} << QStringList {} << true << true << "40m"
        << false << true;
    QTest::newRow("receive only never transmits")
        << QStringList {"20m"} << QStringList {"20m"} << QStringList {} << true << true << "20m"
        << false << false;
    QTest::newRow("Enable Tx off") << QStringList {"20m"} << QStringList {} << QStringList {"20m"}
                                   << true << false << "20m" << false << false;
    QTest::newRow("tune before a listening period")
        << QStringList {"20m"} << QStringList {} << QStringList {"20m"} << false << true << "20m"
        << true << false;
    QTest::newRow("no tune in a transmit slot")
        << QStringList {"20m"} << QStringList {} << QStringList {"20m"} << true << true << "20m"
        << false << true;
    QTest::newRow("no tune on a receive-only band")
        << QStringList {"20m"} << QStringList {"20m"} << QStringList {"20m"} << false << true
        << "20m" << false << false;
  }
  void one_hop()
  {
    QFETCH(QStringList, day);
    QFETCH(QStringList, rxOnly);
    QFETCH(QStringList, tune);
    auto in = station(day, rxOnly, tune);
    QFETCH(bool, txSlot);
    QFETCH(bool, enableTx);
    in.tx_slot = txSlot;
    in.enable_tx = enableTx;
    if (day.contains(QStringLiteral("10m")))
      in.rotation = 9;  // 10m has no WSPR frequency here
    Queues queues;
    auto const hop = wspr_hopping::next_hop(in, queues, first);
    QCOMPARE(hop.period, QStringLiteral("Day"));
    QFETCH(QString, band);
    QCOMPARE(band_of(hop), band);
    QCOMPARE(hop.frequency_row < 0, band.isEmpty());
    QTEST(hop.tune, "tuned");
    QTEST(hop.transmit, "transmits");
  }

  // Four bands that may transmit: every four draws hold each once, in an
  // order that changes from round to round.
  void draws_come_in_rounds()
  {
    auto in = station({"160m", "80m", "40m", "30m"});
    Queues queues;
    std::mt19937 generator;
    auto const draw = [&generator](int n) {
      return std::uniform_int_distribution<int> {0, n - 1}(generator);
    };
    QList<QStringList> rounds;
    for (int round = 0; round < 6; ++round) {
      QStringList drawn;
      for (int i = 0; i < 4; ++i) {
        auto const hop = wspr_hopping::next_hop(in, queues, draw);
        QVERIFY(hop.transmit);
        drawn << band_of(hop);
      }
      QStringList sorted = drawn;
      sorted.sort();
      QCOMPARE(sorted, (QStringList {"160m", "30m", "40m", "80m"}));
      rounds << drawn;
    }
    QVERIFY(std::any_of(rounds.begin(), rounds.end(),
                        [&rounds](QStringList const &r) { return r != rounds.first(); }));
  }

  // A period that may transmit takes a transmit band while the queue has
  // one, else a receive-only band; a listening period takes the
  // receive-only bands first.
  void receive_only_bands_fill_listening_periods()
  {
    auto in = station({"40m", "30m", "17m"}, {"17m"});
    Queues queues;
    in.tx_slot = false;
    auto hop = wspr_hopping::next_hop(in, queues, first);
    QCOMPARE(band_of(hop), QStringLiteral("17m"));
    QVERIFY(!hop.transmit);
    in.tx_slot = true;
    hop = wspr_hopping::next_hop(in, queues, first);
    QCOMPARE(band_of(hop), QStringLiteral("30m"));
    QVERIFY(hop.transmit);
    hop = wspr_hopping::next_hop(in, queues, first);
    QCOMPARE(band_of(hop), QStringLiteral("40m"));
    QVERIFY(hop.transmit);
    QVERIFY(queues.tx.isEmpty() && queues.rx_only.isEmpty());
  }

  // A band that lost its WSPR frequency while still queued makes the next
  // draw fill the queues again from what is there now.
  void a_vanished_band_refills_the_queues()
  {
    auto in = station({"160m", "80m", "40m"});
    Queues queues;
    QCOMPARE(band_of(wspr_hopping::next_hop(in, queues, first)), QStringLiteral("160m"));
    QCOMPARE(queues.tx, (QStringList {"40m", "80m"}));
    in.wspr_bands.removeOne(QStringLiteral("80m"));
    QCOMPARE(band_of(wspr_hopping::next_hop(in, queues, first)), QStringLiteral("160m"));
    QCOMPARE(queues.tx, (QStringList {"40m"}));
  }

  // The rotation band chosen leaves the queues, so the draw that follows
  // does not repeat it.
  void the_rotation_band_leaves_the_queues()
  {
    auto in = station({"160m", "20m", "40m"});
    Queues queues;
    in.rotation = 9;  // 10m, not enabled: a draw
    QCOMPARE(band_of(wspr_hopping::next_hop(in, queues, first)), QStringLiteral("160m"));
    QCOMPARE(queues.tx, (QStringList {"20m", "40m"}));
    in.rotation = 5;  // 20m
    QCOMPARE(band_of(wspr_hopping::next_hop(in, queues, first)), QStringLiteral("20m"));
    in.rotation = 9;
    QCOMPARE(band_of(wspr_hopping::next_hop(in, queues, first)), QStringLiteral("40m"));
  }
};

QTEST_GUILESS_MAIN(TestWsprHopping)
#include "tst_wspr_hopping.moc"
