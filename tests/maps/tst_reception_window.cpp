// SPDX-License-Identifier: GPL-3.0-or-later
// The reception map window's decisions: which server the feed talks to
// (the stored one, the environment's over it, or none at all) and the four
// status lines of a refresh.

#include <QtTest>

#include "maps/reception_window.h"

using reception_window::chooseServer;

// Each data row drives one call of the slot of the same name without the _data suffix. The column
// names must match the QFETCH and QTEST names exactly, or the row fails.
class TestReceptionWindow : public QObject
{
  Q_OBJECT

private slots:
  // In these rows, portOk false means the stored port was not a number. A set environment value
  // beats the stored host and port only when it splits into a host and a port of 1 to 65535.
  // Otherwise it disables the feed.
  void server_data()
  {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("portOk");
    QTest::addColumn<qint64>("port");
    QTest::addColumn<bool>("envSet");
    QTest::addColumn<QString>("env");
    QTest::addColumn<QString>("wantHost");
    QTest::addColumn<int>("wantPort");
    QTest::addColumn<bool>("disabled");
    // The stored host comes back without its leading and trailing blanks.
    QTest::newRow("stored") << " feed.example " << true << 8883LL << false << ""
                            << "feed.example" << 8883 << false;
    // A blank stored host falls back to the default host given in server(). A stored port that did
    // not parse falls back to the default 1883.
    QTest::newRow("empty host, port not a number") << "  " << false << 0LL << false << ""
                                                   << "default.host" << 1883 << false;
    // Port 0 and port 65536 are outside 1..65535, so both fall back to 1883. 65535 is the largest
    // port kept.
    QTest::newRow("port 0") << "h" << true << 0LL << false << ""
                            << "h" << 1883 << false;
    QTest::newRow("port 65536") << "h" << true << 65536LL << false << ""
                                << "h" << 1883 << false;
    QTest::newRow("port 65535") << "h" << true << 65535LL << false << ""
                                << "h" << 65535 << false;
    // The environment value is trimmed before it is split.
    QTest::newRow("environment over the stored")
        << "h" << true << 8883LL << true << " 127.0.0.1:4711 "
        << "127.0.0.1" << 4711 << false;
    // The split is at the last colon, so "::1:4711" gives the host "::1" and port 4711.
    QTest::newRow("environment with an IPv6 address, last colon")
        << "h" << true << 8883LL << true << "::1:4711"
        << "::1" << 4711 << false;
    // A valid environment value wins even over an unusable stored port. Port 1 is the smallest
    // accepted.
    QTest::newRow("environment takes a bad stored port's place")
        << "h" << false << 0LL << true << "q:1"
        << "q" << 1 << false;
    // In this row and every row below, a set environment value that cannot be split into a host
    // and a valid port disables the feed. The result then keeps the stored host and port, not the
    // defaults.
    QTest::newRow("host alone disables, not the default port")
        << "h" << true << 8883LL << true << "127.0.0.1"
        << "h" << 8883 << true;
    QTest::newRow("colon first") << "h" << true << 8883LL << true << ":4711"
                                 << "h" << 8883 << true;
    QTest::newRow("port 0 in the environment") << "h" << true << 8883LL << true << "q:0"
                                               << "h" << 8883 << true;
    QTest::newRow("port 65536 in the environment") << "h" << true << 8883LL << true << "q:65536"
                                                   << "h" << 8883 << true;
    // 4294967297 is 2^32 + 1, so a 32-bit parse would wrap it to the valid port 1. The row expects
    // a refusal instead.
    QTest::newRow("a port that wraps round 2^32") << "h" << true << 8883LL << true << "q:4294967297"
                                                  << "h" << 8883 << true;
    // A leading plus sign is refused, as is a blank inside the port.
    QTest::newRow("signed port") << "h" << true << 8883LL << true << "q:+80"
                                 << "h" << 8883 << true;
    QTest::newRow("empty port") << "h" << true << 8883LL << true << "q:"
                                << "h" << 8883 << true;
    QTest::newRow("blank inside") << "h" << true << 8883LL << true << "q: 80"
                                  << "h" << 8883 << true;
    // envSet true with an empty value still counts as set, so it disables the feed. The earlier
    // rows pass envSet false with the same empty string to mean unset.
    QTest::newRow("set but empty") << "h" << true << 8883LL << true << ""
                                   << "h" << 8883 << true;
  }

  void server()
  {
    QFETCH(QString, host);
    QFETCH(bool, portOk);
    QFETCH(qint64, port);
    QFETCH(bool, envSet);
    QFETCH(QString, env);
    // The last two arguments are the fallbacks for a blank host and a bad stored port.
    auto const got =
        chooseServer(host, portOk, port, envSet, env, QStringLiteral("default.host"), 1883);
    QTEST(got.host, "wantHost");
    QTEST(int(got.port), "wantPort");
    QTEST(got.disabled, "disabled");
  }

  // Each row expects four lines, longest first. The second drops the own call and the age. The
  // third also drops the reporting count. The fourth also drops the time. A feed state, when
  // given, ends every line.
  void status_lines_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("band");
    QTest::addColumn<int>("hears");
    QTest::addColumn<int>("onMap");
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("every station we hear on the map")
        << "Q0ME"
        << "20m" << 4 << 4 << ""
        << QStringList {"20m  FT8   Q0ME heard by 3, hears 4, both ways 1   7 reporting   15 min   "
                        "18:05 UTC",
                        "20m  FT8   heard by 3, hears 4, both ways 1   7 reporting   18:05 UTC",
                        "20m  FT8   heard by 3, hears 4, both ways 1   18:05 UTC",
                        "20m  FT8   heard by 3, hears 4, both ways 1"};
    // With hearsOnMap below hears, the hears count gains "(2 on the map)". An empty call and an
    // empty band drop their parts, so each line starts with the mode.
    QTest::newRow("some off the map, no call, no band, a feed state")
        << ""
        << "" << 4 << 2 << "connecting"
        << QStringList {"FT8   heard by 3, hears 4 (2 on the map), both ways 1   7 reporting   "
                        "15 min   18:05 UTC   connecting",
                        "FT8   heard by 3, hears 4 (2 on the map), both ways 1   7 reporting   "
                        "18:05 UTC   connecting",
                        "FT8   heard by 3, hears 4 (2 on the map), both ways 1   18:05 UTC   "
                        "connecting",
                        "FT8   heard by 3, hears 4 (2 on the map), both ways 1   connecting"};
  }

  void status_lines()
  {
    QFETCH(QString, call);
    QFETCH(QString, band);
    QFETCH(int, hears);
    QFETCH(int, onMap);
    QFETCH(QString, feed);
    reception_window::StatusInput in;
    in.ownCall = call;
    in.band = band;
    in.mode = QStringLiteral("FT8");
    // Only hears and hearsOnMap vary between rows, so every expected line reads heard by 3, both
    // ways 1 and 7 reporting.
    in.counts.heardBy = 3;
    in.counts.hears = hears;
    in.counts.hearsOnMap = onMap;
    in.counts.bothWays = 1;
    in.counts.reporting = 7;
    in.age = QStringLiteral("15 min");
    in.time = QStringLiteral("18:05 UTC");
    in.feedState = feed;
    // The whole QStringList is compared with the row's "lines" column in one step.
    QTEST(reception_window::statusLines(in), "lines");
  }
};

QTEST_MAIN(TestReceptionWindow)
#include "tst_reception_window.moc"
