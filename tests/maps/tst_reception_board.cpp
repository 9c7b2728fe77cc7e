// SPDX-License-Identifier: GPL-3.0-or-later
// The reception map's board: which feed reports it takes, how it files
// them, what it forgets after half an hour, and how it merges them with our
// own decodes into the stations drawn and the status counts.

#include <QtTest>

#include "maps/heardlog.h"
#include "maps/reception_board.h"

using reception_spots::Board;
using reception_spots::Counts;
using reception_spots::HeardLog;
using reception_spots::Spot;
using reception_spots::Station;

namespace
{
  constexpr qint64 now = 1765600000;

  Spot spot(QString const &sender, QString const &receiver, QString const &locator,
            qint64 time = now, qint64 frequency = 14075000)
  {
    Spot s;
    s.band = "20m";
    s.mode = "FT8";
    s.senderCall = sender;
    s.receiverCall = receiver;
    s.receiverLocator = locator;
    s.frequency = frequency;
    s.time = time;
    return s;
  }

  Station const *find(QVector<Station> const &list, QString const &call)
  {
    for (Station const &s : list)
      if (s.call == call)
        return &s;
    return nullptr;
  }

  QStringList calls(QVector<Station> const &list)
  {
    QStringList out;
    for (Station const &s : list)
      out << s.call;
    return out;
  }
}

class TestReceptionBoard : public QObject
{
  Q_OBJECT

private slots:
  void sound_data()
  {
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<QString>("boardBand");
    QTest::addColumn<bool>("sound");
    Spot const good = spot("Q1ABC", "Q9XYZ", "JO65ab");
    auto with = [&](auto change) {
      Spot s = good;
      change(s);
      return s;
    };
    QTest::newRow("good") << good << "20m" << true;
    QTest::newRow("feed 2200m, board 2190m")
        << with([](Spot &s) { s.band = "2200m"; }) << "2190m" << true;
    QTest::newRow("feed 2200m, board 2200m")
        << with([](Spot &s) { s.band = "2200m"; }) << "2200m" << true;
    QTest::newRow("feed 2190m, board 2200m")
        << with([](Spot &s) { s.band = "2190m"; }) << "2200m" << false;
    QTest::newRow("band in other case") << with([](Spot &s) { s.band = "20M"; }) << "20m" << true;
    QTest::newRow("mode in other case") << with([](Spot &s) { s.mode = "ft8"; }) << "20m" << true;
    QTest::newRow("other mode") << with([](Spot &s) { s.mode = "FT4"; }) << "20m" << false;
    QTest::newRow("other band") << good << "40m" << false;
    QTest::newRow("21-character receiver")
        << with([](Spot &s) { s.receiverCall = "ABCDEFGHIJ0123456789X"; }) << "20m" << false;
    QTest::newRow("20-character receiver")
        << with([](Spot &s) { s.receiverCall = "ABCDEFGHIJ0123456789"; }) << "20m" << true;
    QTest::newRow("underscore in sender")
        << with([](Spot &s) { s.senderCall = "Q1_ABC"; }) << "20m" << false;
    QTest::newRow("empty sender") << with([](Spot &s) { s.senderCall = ""; }) << "20m" << false;
    QTest::newRow("compound sender")
        << with([](Spot &s) { s.senderCall = "q/z-1.a"; }) << "20m" << true;
    QTest::newRow("AA00") << with([](Spot &s) { s.receiverLocator = "AA00"; }) << "20m" << false;
    QTest::newRow("AA00AA") << with([](Spot &s) { s.receiverLocator = "AA00AA"; }) << "20m"
                            << false;
    QTest::newRow("ZZ99") << with([](Spot &s) { s.receiverLocator = "ZZ99"; }) << "20m" << false;
    QTest::newRow("frequency 0") << with([](Spot &s) { s.frequency = 0; }) << "20m" << false;
    QTest::newRow("frequency 1") << with([](Spot &s) { s.frequency = 1; }) << "20m" << true;
    QTest::newRow("frequency 10^12")
        << with([](Spot &s) { s.frequency = 1000000000000; }) << "20m" << false;
    QTest::newRow("report -61") << with([](Spot &s) { s.hasReport = true, s.report = -61; })
                                << "20m" << false;
    QTest::newRow("report -60") << with([](Spot &s) { s.hasReport = true, s.report = -60; })
                                << "20m" << true;
    QTest::newRow("report 100") << with([](Spot &s) { s.hasReport = true, s.report = 100; })
                                << "20m" << false;
    QTest::newRow("no report, any value ignored")
        << with([](Spot &s) { s.report = 500; }) << "20m" << true;
    QTest::newRow("120 s ahead") << with([](Spot &s) { s.time = now + 120; }) << "20m" << true;
    QTest::newRow("121 s ahead") << with([](Spot &s) { s.time = now + 121; }) << "20m" << false;
    QTest::newRow("1800 s ago") << with([](Spot &s) { s.time = now - 1800; }) << "20m" << true;
    QTest::newRow("1801 s ago") << with([](Spot &s) { s.time = now - 1801; }) << "20m" << false;
  }

  void sound()
  {
    QFETCH(Spot, spot);
    QFETCH(QString, boardBand);
    QFETCH(bool, sound);
    QCOMPARE(reception_spots::sound(spot, boardBand, "FT8", now), sound);
    Board board;
    board.setStation("Q5OWN", boardBand, "FT8");
    QCOMPARE(board.addSpot(spot, now), sound);
    QCOMPARE(board.reporterCount(), sound ? 1 : 0);
  }

  void refines_data()
  {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("refines");
    QTest::newRow("subsquare of square") << "FN42AB"
                                         << "FN42" << true;
    QTest::newRow("any case") << "fn42ab"
                              << "FN42" << true;
    QTest::newRow("other square") << "FN42AB"
                                  << "FN31" << false;
    QTest::newRow("same length") << "FN42"
                                 << "FN42" << false;
    QTest::newRow("empty b") << "FN42AB"
                             << "" << false;
    QTest::newRow("unplaceable a") << "FN42AZ"
                                   << "FN42" << false;
  }

  void refines()
  {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(reception_spots::refines(a, b), "refines");
  }

  void filing_keeps_the_newest()
  {
    Board board;
    board.setStation("q5own", "20m", "FT8");
    QCOMPARE(board.call(), QString("Q5OWN"));
    // Our own reports only tell when we sent.
    QVERIFY(board.addSpot(spot("Q1ABC", "q5own", "FN42"), now));
    QCOMPARE(board.reporterCount(), 0);
    // Newer, then older, then equally old reports of one receiver.
    Spot first = spot("Q5OWN", "Q9XYZ", "JO65", now - 100, 14074100);
    first.hasReport = true;
    first.report = -10;
    QVERIFY(board.addSpot(first, now));
    Spot older = spot("Q5OWN", "q9xyz", "JO22", now - 200, 14074200);
    QVERIFY(board.addSpot(older, now));
    HeardLog log;
    Counts counts;
    auto list = board.stations(log, {}, now, &counts);
    QCOMPARE(calls(list), QStringList {"Q9XYZ"});
    QCOMPARE(list[0].locator, QString("JO65"));
    QCOMPARE(list[0].kind, qint32(Station::HearsUs));
    QCOMPARE(list[0].report, -10);
    QCOMPARE(list[0].hearsUsFrequency, qint64(14074100));
    Spot same = spot("Q5OWN", "Q9XYZ", "JO65ab", now - 100, 14074300);
    QVERIFY(board.addSpot(same, now));
    list = board.stations(log, {}, now, &counts);
    QCOMPARE(list[0].locator, QString("JO65ab"));
    QVERIFY(!list[0].hasReport);
    QCOMPARE(list[0].hearsUsFrequency, qint64(14074300));
    QCOMPARE(list[0].latitude, 55.0 + 3.0 / 48);
    QCOMPARE(list[0].longitude, 12.0 + 1.0 / 24);
    // The sender we filed from our own report has no station: it is no
    // receiver.
    QVERIFY(!find(list, "Q1ABC"));

    // A new band starts afresh; the same station again changes nothing.
    QVERIFY(!board.setStation("Q5OWN", "20m", "FT8"));
    QCOMPARE(board.reporterCount(), 1);
    QVERIFY(board.setStation("Q5OWN", "40m", "FT8"));
    QCOMPARE(board.reporterCount(), 0);
    QCOMPARE(board.window(), qint64(900));
  }

  void merge_with_our_decodes()
  {
    Board board;
    board.setStation("Q5OWN", "20m", "FT8");
    HeardLog log;
    // A plain reporter.
    board.addSpot(spot("Q7AAA", "Q1REP", "FN42ab", now - 50), now);
    // Hears us, and we decoded it too.
    Spot us = spot("Q5OWN", "Q2BTH", "IO91", now - 40, 14074500);
    us.hasReport = true;
    us.report = -3;
    board.addSpot(us, now);
    log.hear("Q2BTH", "20m", "FT8", "", now - 30, -7, 14075100);
    // Hears us only.
    board.addSpot(spot("Q5OWN", "Q3HRS", "PM95", now - 60), now);
    // Decoded with a grid that its reports refine: keeps FN42AB.
    board.addSpot(spot("Q7AAA", "Q4REF", "FN42AB", now - 10), now);
    log.hear("Q4REF", "20m", "FT8", "FN42", now - 20, -1, 14075200);
    // Decoded with another grid than its reports: moves there.
    board.addSpot(spot("Q7AAA", "Q4MOV", "FN42AB", now - 10), now);
    log.hear("Q4MOV", "20m", "FT8", "FN31", now - 25, -2, 14075300);
    // Decoded without grid, found by the lookup.
    log.hear("Q6LKP", "20m", "FT8", "", now - 70, -9, 14075400);
    // Decoded, no grid, no lookup answer, no reports: counted, not drawn.
    log.hear("Q6NON", "20m", "FT8", "", now - 80, -9, 14075500);
    // A reporter we decoded without grid keeps its place and kind.
    board.addSpot(spot("Q7AAA", "Q1DEC", "KP20", now - 90), now);
    log.hear("Q1DEC", "20m", "FT8", "", now - 85, -11, 14075600);
    // Ourselves among the decodes: neither counted nor shown.
    log.hear("Q5OWN", "20m", "FT8", "JO65", now - 5, 0, 14075000);
    // Another band's decode is not ours here.
    log.hear("Q6OTH", "40m", "FT8", "JO65", now - 5, 0, 7075000);
    // Out of the window: a reporter 1000 s ago.
    board.addSpot(spot("Q7AAA", "Q1OLD", "JN48", now - 1000), now);
    board.setInfo("q1rep", {"dec", "yagi"});

    Counts counts;
    auto const list = board.stations(
        log, [](QString const &call) { return call == "Q6LKP" ? QString("KN22") : QString(); }, now,
        &counts);
    QCOMPARE(calls(list),
             (QStringList {"Q1DEC", "Q1REP", "Q6LKP", "Q4MOV", "Q4REF", "Q3HRS", "Q2BTH"}));
    QCOMPARE(counts.reporting, 6);
    QCOMPARE(counts.heardBy, 2);
    QCOMPARE(counts.hears, 6);
    QCOMPARE(counts.hearsOnMap, 4);
    QCOMPARE(counts.bothWays, 1);

    Station const *both = find(list, "Q2BTH");
    QCOMPARE(both->kind, qint32(Station::HearsUs));
    QVERIFY(both->bothWays && both->heardByUs && both->hearsUs);
    QCOMPARE(both->heardSnr, -7);
    QCOMPARE(both->heardTime, now - 30);
    QCOMPARE(both->report, -3);
    // Never reported as a sender: its transmission is our decode.
    QCOMPARE(both->txFrequency, qint64(14075100));
    QCOMPARE(find(list, "Q4REF")->locator, QString("FN42AB"));
    QCOMPARE(find(list, "Q4REF")->kind, qint32(Station::Heard));
    QCOMPARE(find(list, "Q4MOV")->locator, QString("FN31"));
    QCOMPARE(find(list, "Q4MOV")->latitude, 41.5);
    QCOMPARE(find(list, "Q6LKP")->locator, QString("KN22"));
    Station const *dec = find(list, "Q1DEC");
    QCOMPARE(dec->kind, qint32(Station::Reporter));
    QVERIFY(dec->heardByUs);
    QCOMPARE(dec->locator, QString("KP20"));
    Station const *rep = find(list, "Q1REP");
    QVERIFY(rep->hasInfo);
    QCOMPARE(rep->antenna, QString("yagi"));
    QVERIFY(!rep->heardByUs && !rep->hasTx);
    // The feed's report of a sender gives its transmission.
    Station const *hrs = find(list, "Q3HRS");
    QVERIFY(!hrs->hasTx && !hrs->heardByUs && !hrs->bothWays);

    // A copy equals its source field by field.
    Station const copy(*rep);
    QCOMPARE(copy.decoder, rep->decoder);
    QCOMPARE(copy.antenna, rep->antenna);
    QCOMPARE(copy.latitude, rep->latitude);
    Counts const none;
    QCOMPARE(none.heardBy + none.hears + none.hearsOnMap + none.bothWays + none.reporting, 0);

    // Thirty minutes on show the old reporter; nothing else moved.
    board.setWindow(1800);
    QVERIFY(find(board.stations(log, {}, now), "Q1OLD"));
  }

  void equal_times_order_by_call_and_transmits_prefer_our_decode()
  {
    Board board;
    board.setStation("Q5OWN", "20m", "FT8");
    HeardLog log;
    board.addSpot(spot("Q5OWN", "Q2B", "IO91", now - 10), now);
    board.addSpot(spot("Q5OWN", "Q2AB", "IO91", now - 10), now);
    board.addSpot(spot("Q5OWN", "Q2A", "IO91", now - 10), now);
    board.addSpot(spot("Q5OWN", "Q3A", "IO91", now - 10), now);
    board.addSpot(spot("Q5OWN", "Q3", "IO91", now - 10), now);
    // Q2A sent at the same time as our decode of it: our frequency wins.
    board.addSpot(spot("Q2A", "Q1R", "IO91", now - 20, 14070000), now);
    log.hear("Q2A", "20m", "FT8", "", now - 20, 0, 14071111);
    // Q2B's own transmission is newer than our decode.
    board.addSpot(spot("Q2B", "Q1R", "IO91", now - 5, 14072222), now);
    log.hear("Q2B", "20m", "FT8", "", now - 20, 0, 14073333);
    auto const list = board.stations(log, {}, now);
    // Equal rank and time: by call, a proper prefix first.
    QCOMPARE(calls(list), (QStringList {"Q1R", "Q2AB", "Q3", "Q3A", "Q2A", "Q2B"}));
    QCOMPARE(find(list, "Q2A")->txFrequency, qint64(14071111));
    QCOMPARE(find(list, "Q2B")->txFrequency, qint64(14072222));
    QCOMPARE(find(list, "Q1R")->hasTx, false);
  }

  void prune_and_info_requests()
  {
    Board board;
    board.setStation("Q5OWN", "20m", "FT8");
    board.addSpot(spot("Q5OWN", "Q9OLD", "JO65", now - 1000), now);
    board.addSpot(spot("Q5OWN", "Q9NEW", "JO65", now - 10), now);
    board.addSpot(spot("Q7AAA", "Q9REP", "JO65", now - 10), now);
    // Only who heard us within the window, each once.
    QCOMPARE(board.infoToAsk(now), QStringList {"Q9NEW"});
    QCOMPARE(board.infoToAsk(now), QStringList {});
    // Under the mouse: a current reporter not asked yet.
    QVERIFY(board.infoWanted("q9rep"));
    QVERIFY(!board.infoWanted("Q9REP"));
    QVERIFY(!board.infoWanted("Q9NEW"));
    QVERIFY(!board.infoWanted("Q9NONE"));
    QVERIFY(board.infoWanted("Q9OLD"));
    board.setInfo("Q9OLD", {"d", "a"});
    board.setInfo("Q9NEW", {"d", "a"});
    board.setInfo("Q9GHOST", {"d", "a"});  // no reporter: kept until a prune

    // 1800 s after its report the old reporter stays, 1801 s after it goes
    // with its information and its mark.
    QCOMPARE(board.prune(now + 800), QStringList {});
    QCOMPARE(board.reporterCount(), 3);
    QCOMPARE(board.prune(now + 801), QStringList {"Q9OLD"});
    QCOMPARE(board.reporterCount(), 2);
    HeardLog log;
    board.setWindow(1800);
    auto const list = board.stations(log, {}, now + 801);
    QVERIFY(!find(list, "Q9OLD"));
    QVERIFY(find(list, "Q9NEW")->hasInfo);
    // The ghost's information went with the first prune.
    board.addSpot(spot("Q7AAA", "Q9GHOST", "JO65", now + 800), now + 801);
    QVERIFY(!find(board.stations(log, {}, now + 801), "Q9GHOST")->hasInfo);
    // dropInfo forgets the text but not the mark.
    board.dropInfo("q9new");
    QVERIFY(!find(board.stations(log, {}, now + 801), "Q9NEW")->hasInfo);
    QVERIFY(!board.infoWanted("Q9NEW"));
  }

  void empty_own_call_files_no_hearing()
  {
    Board board;
    board.setStation("", "20m", "FT8");
    QVERIFY(board.addSpot(spot("Q5OWN", "Q9XYZ", "JO65"), now));
    Counts counts;
    auto const list = board.stations(HeardLog {}, {}, now, &counts);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].kind, qint32(Station::Reporter));
    QCOMPARE(counts.heardBy, 0);
    QCOMPARE(board.infoToAsk(now), QStringList {});
  }
};

QTEST_APPLESS_MAIN(TestReceptionBoard)
#include "tst_reception_board.moc"
