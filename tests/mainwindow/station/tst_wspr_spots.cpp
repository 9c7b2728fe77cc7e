// SPDX-License-Identifier: GPL-3.0-or-later
// The WSPR decoder's spot lines as the band activity pane shows them, the
// texts of a period's end, and the PSK Reporter host setting.

#include <QtTest>

#include "mainwindow/station/wspr_spots.h"

class TestWsprSpots : public QObject
{
  Q_OBJECT

private slots:
  // "fields" is the number of split fields when the line counts as a spot, and 0 when it is passed
  // through as plain text.
  void format_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("myGrid");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("fields");

    // FN42 to KN22 is about 7,400 km.
    QString const located = "1200  -22   0.3   14.097071    0   LZ2HV         KN22     37";
    // The miles row turns the same 7411 km into 4605, which is about 0.6214 miles per km. The
    // distance is right-aligned after the locator column.
    QTest::newRow("located, km") << "1200 -22  0.3  14.097071  0  LZ2HV KN22 37"
                                 << "FN42" << false << located + "   7411" << 8;
    QTest::newRow("located, miles") << "1200 -22  0.3  14.097071  0  LZ2HV KN22 37"
                                    << "FN42" << true << located + "   4605" << 8;
    // With no own grid the distance column shows 0, but the line is still a spot of 8 fields.
    QTest::newRow("no own grid") << "1200 -22  0.3  14.097071  0  LZ2HV KN22 37"
                                 << "" << false << located + "      0" << 8;
    // Without a locator there are 7 fields. The power lines up further right, and no distance is
    // appended.
    QTest::newRow("no locator") << "1200 -9 -1.1  14.097050 -1  <PJ4/K1ABC> 23"
                                << "FN42" << false
                                << "1200   -9  -1.1   14.097050   -1   <PJ4/K1ABC>            23"
                                << 7;
    QTest::newRow("long call kept whole")
        << "1200 -9 0.1 14.097050 0 <VERYLONG/CALLSIGN> 23"
        << "" << false << "1200   -9   0.1   14.097050    0   <VERYLONG/CALLSIGN>           23"
        << 7;
    // "%1%2" must come out literally, so the fields may never be fed through QString::arg
    // placeholders.
    QTest::newRow("percent in a field")
        << "1200 -9 0.1 14.097050 0 %1%2 23"
        << "" << false << "1200   -9   0.1   14.097050    0   %1%2                   23" << 7;
    // A line that is no spot is only trimmed, and its field list stays empty.
    QTest::newRow("diagnostic") << "  decoder: 3 candidates  "
                                << "FN42" << false << "decoder: 3 candidates" << 0;
    // A leading blank makes an empty first field: nine fields are no spot.
    QTest::newRow("leading blank") << " 1200 -22 0.3 14.097071 0 LZ2HV KN22 37"
                                   << "" << false << "1200 -22 0.3 14.097071 0 LZ2HV KN22 37" << 0;
  }

  void format()
  {
    QFETCH(QString, line);
    QFETCH(QString, myGrid);
    QFETCH(bool, miles);
    QFETCH(QString, shown);
    QFETCH(int, fields);
    auto const out = wspr_spots::format(line, myGrid, miles);
    QCOMPARE(out.text, shown);
    // out.spot and a non-empty field list must agree in every row.
    QCOMPARE(out.spot, fields != 0);
    QCOMPARE(out.fields.size(), fields);
  }

  // The call must match as a whole word or inside angle brackets. The match is case-sensitive, so
  // "k1abc" and "K1ABCD" are misses.
  void own_call_filter_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("named");
    QTest::newRow("word") << "1200 -22 0.3 14.097071 0 K1ABC FN42 37" << true;
    QTest::newRow("hashed") << "1200 -22 0.3 14.097071 0 <K1ABC> 37" << true;
    QTest::newRow("part of a call") << "1200 -22 0.3 14.097071 0 K1ABCD FN42 37" << false;
    QTest::newRow("other case") << "1200 -22 0.3 14.097071 0 k1abc FN42 37" << false;
  }

  void own_call_filter()
  {
    QFETCH(QString, line);
    QFETCH(bool, named);
    QCOMPARE(wspr_spots::names_call(line, "K1ABC"), named);
    // An empty own call never matches any line.
    QVERIFY(!wspr_spots::names_call(line, ""));
  }

  void period_texts()
  {
    // 71 characters: 67 dashes followed by " 20m".
    QString const separator = wspr_spots::band_separator("20m");
    QCOMPARE(separator.size(), 71);
    QVERIFY(separator.endsWith("---- 20m"));
    QCOMPARE(separator.count('-'), 67);

    // The offset of -60 goes back to 00:00:30, and the period began at the even minute, so 0000.
    QDateTime const now {QDate {2026, 12, 12}, QTime {0, 1, 30}, Qt::UTC};
    // A minute back is 00:00:30; the period began at the even minute.
    QCOMPARE(wspr_spots::period_hhmm(now, -60), QStringLiteral("0000"));
    // 00:03:30 minus 60 s is 00:02:30, so the even minute gives 0002.
    QCOMPARE(wspr_spots::period_hhmm(now.addSecs(120), -60), QStringLiteral("0002"));
    // 00:00:30 minus 60 s crosses midnight to 23:59:30, so the period is 2358 of the day before.
    QCOMPARE(
        wspr_spots::period_hhmm(QDateTime {QDate {2026, 12, 12}, QTime {0, 0, 30}, Qt::UTC}, -60),
        QStringLiteral("2358"));

    // The "0000 " prefix is followed by the band text right-justified to 66 characters with dashes
    // filling on the left.
    QString const receiving = wspr_spots::receiving_line("0000", "WSPR-2", "20m");
    QCOMPARE(receiving,
             QStringLiteral("0000 ") +
                 QString(" Receiving WSPR-2 ----------------------- 20m").rightJustified(66, '-'));

    // The frequency comes in Hz, so 14095600 shows as 14.095600 MHz. "R" carries the spot count,
    // and -1 gives "T" with no count. Both dated rows fit going back a minute and down to the even
    // minute: 00:01:30 gives 0000, and 00:00:10 gives 2358 of the day before.
    QCOMPARE(wspr_spots::history_line(now, 14095600, 3),
             QStringLiteral("261212 0000    14.095600  R   3"));
    QCOMPARE(wspr_spots::history_line(now, 14095600, -1),
             QStringLiteral("261212 0000    14.095600  T"));
    // The period before midnight is dated the day before.
    QCOMPARE(wspr_spots::history_line(QDateTime {QDate {2026, 12, 13}, QTime {0, 0, 10}, Qt::UTC},
                                      7038600, 0),
             QStringLiteral("261212 2358     7.038600  R   0"));
  }

  // Blanks around the setting are trimmed. A port is split off only when it is a number in range.
  // Otherwise the whole text stays the host with port 4739, and "::1" is not cut at its colons.
  void psk_reporter_address_data()
  {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("name") << "report.pskreporter.info"
                          << "report.pskreporter.info" << 4739;
    QTest::newRow("loopback with port") << " 127.0.0.1:40123 "
                                        << "127.0.0.1" << 40123;
    QTest::newRow("port out of range") << "127.0.0.1:70000"
                                       << "127.0.0.1:70000" << 4739;
    QTest::newRow("port not a number") << "host:abc"
                                       << "host:abc" << 4739;
    QTest::newRow("IPv6 literal") << "::1"
                                  << "::1" << 4739;
  }

  void psk_reporter_address()
  {
    QFETCH(QString, setting);
    QFETCH(QString, host);
    QFETCH(int, port);
    auto const a = pskreporter_address::parse(setting);
    QCOMPARE(a.host, host);
    // The brace conversion to int lets QCOMPARE compare two values of the same type.
    QCOMPARE(int {a.port}, port);
  }
};

QTEST_MAIN(TestWsprSpots)
#include "tst_wspr_spots.moc"
