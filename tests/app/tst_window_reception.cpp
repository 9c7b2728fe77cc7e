// SPDX-License-Identifier: GPL-3.0-or-later
// The reception map as the operator meets it in the station window: View >
// Reception map follows the live feed of a real Mosquitto broker on
// loopback. Reports of our signal and of other receivers reach the map and
// its status strip, receivers we are heard by tell what they run, a killed
// broker shows in the status until it is back, the map follows the station
// to another mode, the feed's confirmed nonstandard calls reach the
// decoder's file at most once a minute and whole when the map closes, and
// a map open at exit opens again at the next start. A scripted broker then
// feeds it hostile packets.
//
// With KOVA_SCREENSHOT_DIR set, the window's picture is written there.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QRect>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "maps/feed_calls.h"
#include "maps/reception_map.h"
#include "maps/reception_status.h"
#include "maps/worldmap_view.h"
#include "network/reception_feed.h"
#include "settings/configuration.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/network/mqttpeers.h"
#include "tests/support/window_fixture.h"

using reception_spots::Station;

namespace
{
  ReceptionMap *mapWindow()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *map = qobject_cast<ReceptionMap *>(widget))
        return map;
    return nullptr;
  }

  // A report as the service publishes it, sent now.
  QByteArray spotJson(QString const &sender, QString const &receiver, QString const &locator,
                      int report = -12, QString const &mode = QStringLiteral("FT8"))
  {
    qint64 const t = QDateTime::currentSecsSinceEpoch();
    return QStringLiteral(R"({"sq":1,"f":14075500,"md":"%4","rp":%5,"t":%6,"t_tx":%6,)"
                          R"("sc":"%1","sl":"JO65","rc":"%2","rl":"%3","sa":1,"ra":2,"b":"20m"})")
        .arg(sender, receiver, locator, mode)
        .arg(report)
        .arg(t)
        .toUtf8();
  }

  QString topic(QString const &sender, QString const &receiver,
                QString const &mode = QStringLiteral("FT8"))
  {
    return QStringLiteral("pskr/filter/v2/20m/%1/%2/%3").arg(mode, sender, receiver);
  }

  Station const *find(ReceptionMap *map, QString const &call)
  {
    for (auto const &s : map->view->stations())
      if (s.call == call)
        return &s;
    return nullptr;
  }

  QString readAll(QString const &path)
  {
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString {};
  }
}

class TestWindowReception : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  Mosquitto m_broker;
  kova_test::Station m_station;
  ReceptionMap *m_map {nullptr};
  SpotFeed *m_feed {nullptr};
  QString m_feedCalls;
  int m_run {0};

  kova_test::Station start(QVariantMap values = {})
  {
    kova_test::name_application(QStringLiteral("reception"), ++m_run);
    values.insert("Configuration/MyCall", "Q0ME");
    values.insert("Configuration/MyGrid", "JO65MM");
    values.insert("Configuration/MonitorOFF", true);
    auto station = kova_test::start_station(m_dir.filePath(QStringLiteral("r%1.ini").arg(m_run)),
                                            &m_network, values);
    if (station.window)
      tuneTo(*station.window, 14074000);
    return station;
  }

  // Publishes until the map shows the station: a subscription just asked
  // for may not be in force at the broker yet, and Mosquitto drops what
  // nobody subscribed to.
  bool publishUntilShown(QString const &topic, QByteArray const &payload, QString const &call)
  {
    for (int i = 0; i < 20; ++i) {
      if (!m_broker.publish(topic, payload))
        return false;
      if (QTest::qWaitFor([&] { return find(m_map, call) != nullptr; }, 1500))
        return true;
    }
    return false;
  }

  // The rig reports its dial, as it does when it comes on line.
  static void tuneTo(MainWindow &window, quint64 dial)
  {
    Transceiver::TransceiverState state;
    state.online = true;
    state.rx_frequency = dial;
    state.split = 1;
    emit window.configuration()->transceiver_update(state);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    QVERIFY(m_broker.start());
    qputenv("KOVA_RECEPTION_FEED", QByteArray("127.0.0.1:") + QByteArray::number(m_broker.port()));
    m_station = start();
    QVERIFY(m_station.window);
  }

  void cleanupTestCase()
  {
    if (m_station.window)
      m_station.window->close();
    m_station.window.reset();
  }

  // The menu's map listens to the band and mode of the station and shows
  // our reports and the other receivers, with the counts in its strip.
  void reports_reach_the_map()
  {
    QVERIFY(!mapWindow());
    m_station.child<QAction>("actionReception_map")->trigger();
    m_map = mapWindow();
    QVERIFY(m_map);
    QVERIFY(QTest::qWaitForWindowExposed(m_map));
    m_map->resize(1100, 600);
    m_feed = m_map->findChild<SpotFeed *>();
    QVERIFY(m_feed);
    QTRY_COMPARE(m_feed->state(), SpotFeed::Connected);
    QCOMPARE(m_feed->topics().front(), QStringLiteral("pskr/filter/v2/20m/FT8/#"));
    QVERIFY2(m_map->statusText().startsWith(QStringLiteral("20m  FT8   Q0ME heard by 0")),
             qPrintable(m_map->statusText()));
    m_feedCalls = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                      .filePath(QStringLiteral("compound_calls_feed.txt"));

    QVERIFY(m_broker.publish(topic("Q0ME", "Q1AA"), spotJson("Q0ME", "Q1AA", "FN42", -14)));
    QVERIFY(m_broker.publish(topic("Q0ME", "Q2BB"), spotJson("Q0ME", "Q2BB", "PM95", 3)));
    QVERIFY(m_broker.publish(topic("Q3CC", "Q4DD"), spotJson("Q3CC", "Q4DD", "GG66")));
    // Another band and a report without a placeable locator stay off.
    QVERIFY(m_broker.publish("pskr/filter/v2/40m/FT8/Q0ME/Q5EE",
                             spotJson("Q0ME", "Q5EE", "KG33").replace("20m", "40m")));
    QVERIFY(m_broker.publish(topic("Q0ME", "Q6FF"), spotJson("Q0ME", "Q6FF", "ZZ99")));
    QTRY_VERIFY2(m_map->statusText().contains(QStringLiteral("heard by 2, hears 0, both ways 0   "
                                                             "3 reporting   15 min")),
                 qPrintable(m_map->statusText()));
    auto const *fn42 = find(m_map, "Q1AA");
    QVERIFY(fn42);
    QCOMPARE(fn42->kind, int(Station::HearsUs));
    QVERIFY(fn42->hasReport);
    QCOMPARE(fn42->report, -14);
    QCOMPARE(find(m_map, "Q4DD")->kind, int(Station::Reporter));
    QVERIFY(!find(m_map, "Q5EE"));
    QVERIFY(!find(m_map, "Q6FF"));
    // The strip draws the longest line with the legend at this width.
    QTRY_COMPARE(m_map->statusShown(), m_map->statusText());
    QVERIFY(m_map->legendShown());
    QString const dir = qEnvironmentVariable("KOVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
      QVERIFY(m_map->grab().save(QDir(dir).filePath(QStringLiteral("reception_map.png"))));
  }

  // The map's own menu hides the stations we hear and the other
  // receivers, never those that hear us; the counts stay whole.
  void the_menu_filters_the_map()
  {
    auto action = [this](QString const &text) -> QAction * {
      for (auto *a : m_map->findChildren<QAction *>())
        if (a->text() == text)
          return a;
      return nullptr;
    };
    QAction *weHear = action(QStringLiteral("Show stations we hear"));
    QAction *others = action(QStringLiteral("Show other stations"));
    QVERIFY(weHear && others);
    QString const counts = m_map->statusText().section(QStringLiteral("   "), 1, 2);
    others->setChecked(false);
    QVERIFY(!find(m_map, "Q4DD"));
    weHear->setChecked(false);
    QVERIFY(find(m_map, "Q1AA") && find(m_map, "Q2BB"));
    QCOMPARE(m_map->view->stations().size(), std::size_t {2});
    QCOMPARE(m_map->statusText().section(QStringLiteral("   "), 1, 2), counts);
    QCOMPARE(m_station.settings->value("ReceptionMap/showOthers").toBool(), false);
    QCOMPARE(m_station.settings->value("ReceptionMap/showWeHear").toBool(), false);
    others->setChecked(true);
    weHear->setChecked(true);
    QVERIFY(find(m_map, "Q4DD"));
  }

  // A receiver that hears us is asked what it runs; its empty message
  // takes that away again.
  void receivers_tell_what_they_run()
  {
    QTRY_VERIFY(m_feed->topics().contains(QStringLiteral("pskr/rxinfo/Q1AA")));
    QVERIFY(m_broker.publish("pskr/rxinfo/Q1AA",
                             R"({"call":"Q1AA","decoder":"kova 1.0","antenna":"loop"})", true));
    QTRY_VERIFY(find(m_map, "Q1AA")->hasInfo);
    QCOMPARE(find(m_map, "Q1AA")->antenna, QStringLiteral("loop"));
    QVERIFY(m_broker.publish("pskr/rxinfo/Q1AA", {}, true, true));
    QTRY_VERIFY(!find(m_map, "Q1AA")->hasInfo);
  }

  // A killed broker shows as the wait for the next try, and the feed comes
  // back by itself.
  void a_killed_broker_shows_in_the_status()
  {
    m_broker.kill();
    QTRY_VERIFY2(m_map->statusText().contains(QStringLiteral("   no connection - next try in ")),
                 qPrintable(m_map->statusText()));
    // The shortest line carries it too.
    QTRY_VERIFY(m_map->statusText().endsWith(QStringLiteral(" s")));
    QVERIFY(m_broker.start());
    QTRY_VERIFY_WITH_TIMEOUT(m_feed->state() == SpotFeed::Connected, 20000);
    QTRY_VERIFY2(!m_map->statusText().contains(QStringLiteral("no connection")),
                 qPrintable(m_map->statusText()));
  }

  // A mode switch on the station window moves the feed and empties the map.
  void the_map_follows_the_station()
  {
    m_station.child<QAction>("actionFT4")->trigger();
    QTRY_VERIFY2(m_map->statusText().startsWith(QStringLiteral("20m  FT4   Q0ME heard by 0")),
                 qPrintable(m_map->statusText()));
    QTRY_COMPARE(m_feed->topics().value(0), QStringLiteral("pskr/filter/v2/20m/FT4/#"));
    QVERIFY(!find(m_map, "Q1AA"));
    QVERIFY(publishUntilShown(topic("Q0ME", "Q2BB", "FT4"),
                              spotJson("Q0ME", "Q2BB", "PM95", -3, "FT4"), "Q2BB"));
    m_station.child<QAction>("actionFT8")->trigger();
    QTRY_COMPARE(m_feed->topics().value(0), QStringLiteral("pskr/filter/v2/20m/FT8/#"));
  }

  // View > Use dark style recolours the open map and its status strip with
  // the window, and the light style brings them back, without a pass
  // through the settings dialog.
  void the_map_follows_the_dark_style()
  {
    ReceptionStatus *strip = nullptr;
    for (auto *child : m_map->findChildren<QWidget *>())
      if (auto *found = dynamic_cast<ReceptionStatus *>(child))
        strip = found;
    QVERIFY(strip);
    auto *dark = m_station.child<QAction>("actionUse_dark_style");
    bool const before = dark->isChecked();
    QCOMPARE(m_map->view->darkStyle(), before);
    for (bool const wanted : {!before, before}) {
      dark->trigger();
      QCOMPARE(dark->isChecked(), wanted);
      QCOMPARE(m_map->view->darkStyle(), wanted);
      QCOMPARE(strip->dark(), wanted);
    }
  }

  // A nonstandard call that two receivers report reaches the decoder's
  // file with the next refresh; later ones wait out the minute, and the
  // map's closing writes them at once.
  void feed_calls_reach_the_decoder_file()
  {
    QFile::remove(m_feedCalls);
    QVERIFY(publishUntilShown(topic("Q3CC", "Q4DD"), spotJson("Q3CC", "Q4DD", "GG66"), "Q4DD"));
    QVERIFY(m_broker.publish(topic("Q7XYZ/QRP", "Q1AA"), spotJson("Q7XYZ/QRP", "Q1AA", "FN42")));
    QVERIFY(m_broker.publish(topic("Q7XYZ/QRP", "Q4DD"), spotJson("Q7XYZ/QRP", "Q4DD", "GG66")));
    // One receiver alone is not enough.
    QVERIFY(m_broker.publish(topic("QB/Q6AB", "Q1AA"), spotJson("QB/Q6AB", "Q1AA", "FN42")));
    QString const today =
        QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyyMMdd"));
    QTRY_VERIFY(readAll(m_feedCalls).contains(QStringLiteral("\nQ7XYZ/QRP ") + today + '\n'));
    QVERIFY(!readAll(m_feedCalls).contains(QStringLiteral("QB/Q6AB")));

    QVERIFY(m_broker.publish(topic("QB/Q6AB", "Q5EE"), spotJson("QB/Q6AB", "Q5EE", "KG33")));
    QTRY_VERIFY(find(m_map, "Q5EE"));
    // Two refreshes later the minute is not over yet.
    QTest::qWait(2200);
    QVERIFY(!readAll(m_feedCalls).contains(QStringLiteral("QB/Q6AB")));
    m_map->close();
    QVERIFY(readAll(m_feedCalls).contains(QStringLiteral("\nQB/Q6AB ") + today + '\n'));
    QCOMPARE(m_station.settings->value("ReceptionMap/open").toBool(), false);
    QCOMPARE(m_feed->state(), SpotFeed::Idle);
  }

  // Reopened from the menu the map starts empty and listens again; the
  // program's end writes the calls of its last seconds and keeps the map
  // open for the next start, which opens it at once.
  void open_at_exit_opens_at_start()
  {
    m_station.child<QAction>("actionReception_map")->trigger();
    QCOMPARE(mapWindow(), m_map);
    QVERIFY(m_map->isVisible());
    QVERIFY(!find(m_map, "Q1AA"));
    QTRY_COMPARE(m_feed->state(), SpotFeed::Connected);
    QVERIFY(publishUntilShown(topic("Q3CC", "Q4DD"), spotJson("Q3CC", "Q4DD", "GG66"), "Q4DD"));
    QVERIFY(m_broker.publish(topic("Q8/Q9LAST", "Q1AA"), spotJson("Q8/Q9LAST", "Q1AA", "FN42")));
    QVERIFY(m_broker.publish(topic("Q8/Q9LAST", "Q4DD"), spotJson("Q8/Q9LAST", "Q4DD", "GG66")));
    QTRY_VERIFY(find(m_map, "Q4DD") && find(m_map, "Q1AA"));
    QString const ini = m_station.settings->fileName();
    m_station.window->close();
    QVERIFY(readAll(m_feedCalls).contains(QStringLiteral("\nQ8/Q9LAST ")));
    QCOMPARE(m_station.settings->value("ReceptionMap/open").toBool(), true);
    m_station.window.reset();
    QVERIFY(!mapWindow());

    m_station = kova_test::start_station(ini, &m_network);
    tuneTo(*m_station.window, 14074000);
    m_map = mapWindow();
    QVERIFY(m_map);
    QVERIFY(m_map->isVisible());
    m_feed = m_map->findChild<SpotFeed *>();
    QTRY_COMPARE(m_feed->state(), SpotFeed::Connected);
  }

  // A broker that lies: reports with calls no station has, a call list
  // that would climb out of the data folder, then a packet claiming a
  // quarter of a gigabyte. The map keeps what was sound, the decoder's file
  // gets none of it, and the strip tells of the dropped connection.
  void a_hostile_broker_leaves_no_trace()
  {
    ScriptedBroker fake;
    qputenv("KOVA_RECEPTION_FEED", QByteArray("127.0.0.1:") + QByteArray::number(fake.port()));
    m_station.window->close();
    m_station.window.reset();
    m_station = start({{"ReceptionMap/open", true}});
    m_map = mapWindow();
    QVERIFY(m_map && m_map->isVisible());
    m_feed = m_map->findChild<SpotFeed *>();
    // The map may have connected while the window was starting.
    QVERIFY((fake.connections > 0 || fake.waitForClient()) && fake.waitForPackets(1));
    fake.write(ScriptedBroker::connack(0));
    QVERIFY(fake.waitForPackets(2));
    fake.write(ScriptedBroker::suback(fake.packets[1].id(), {0}));
    QTRY_COMPARE(m_feed->state(), SpotFeed::Connected);

    QString const before = readAll(m_feedCalls);
    auto send = [&](QString const &sender, QString const &receiver, QByteArray const &payload) {
      fake.write(ScriptedBroker::publish(topic(sender, receiver).toUtf8(), payload));
    };
    send("Q0ME", "Q1AA", spotJson("Q0ME", "Q1AA", "FN42"));
    for (auto const &receiver : {QStringLiteral("Q2BB"), QStringLiteral("Q4DD")}) {
      send("Q9/../../X", receiver, spotJson("Q9/../../X", receiver, "GG66"));
      send("QB/Q1<B>", receiver, spotJson("QB/Q1<B>", receiver, "GG66"));
      send("Q1A\nQ2", receiver, spotJson("Q1A\nQ2", receiver, "GG66"));
    }
    send("Q0ME", "Q3CC", spotJson("Q0ME", QString(300, 'Q'), "PM95"));
    QTRY_VERIFY(find(m_map, "Q1AA"));
    fake.write(QByteArray::fromHex("30ffffff7f"));
    QTRY_VERIFY2(m_map->statusText().contains(QStringLiteral("no connection - next try in")),
                 qPrintable(m_map->statusText()));
    QVERIFY(!m_feed->lastError().isEmpty());
    QVERIFY(find(m_map, "Q1AA"));
    for (auto const &s : m_map->view->stations())
      QVERIFY2(s.call == "Q1AA" || s.call == "Q2BB" || s.call == "Q4DD", qPrintable(s.call));
    m_map->close();
    QCOMPARE(readAll(m_feedCalls), before);
  }

  // An operator's display choices and feed server: the map shows and uses
  // them, and writes back only the choice the operator changes. A choice
  // that is no flag reads as its default and stays in the file as it was;
  // keys of no option stay too.
  void an_operators_map_file_reads_and_writes_back_the_same()
  {
    QByteArray const feed = qgetenv("KOVA_RECEPTION_FEED");
    auto restoreFeed = qScopeGuard([feed] { qputenv("KOVA_RECEPTION_FEED", feed); });
    qunsetenv("KOVA_RECEPTION_FEED");
    QVariantMap options {{"ReceptionMap/showWeHear", false},
                         {"ReceptionMap/showOthers", false},
                         {"ReceptionMap/showAges", false},
                         {"ReceptionMap/showPrefixes", false},
                         {"ReceptionMap/show30Minutes", QRect {1, 2, 3, 4}},
                         {"ReceptionMap/reducedData", true},
                         {"ReceptionMap/feedHost", "127.0.0.1"},
                         {"ReceptionMap/feedPort", m_broker.port()},
                         {"ReceptionMap/unrelated", "kept"}};
    m_station.window->close();
    m_station.window.reset();
    QVariantMap values = options;
    values.insert("ReceptionMap/open", true);
    m_station = start(values);
    m_map = mapWindow();
    QVERIFY(m_map && m_map->isVisible());
    m_feed = m_map->findChild<SpotFeed *>();
    // The environment names no server: the stored one is used.
    QTRY_COMPARE(m_feed->state(), SpotFeed::Connected);

    QMap<QString, bool> checked;
    for (auto *a : m_map->findChildren<QAction *>())
      if (a->isCheckable())
        checked.insert(a->text(), a->isChecked());
    QMap<QString, bool> const shown {
        {"Show stations we hear", false}, {"Show other stations", false},
        {"Show age labels", false},       {"Show DXCC prefixes", false},
        {"Show 30 minutes", false},       {"Reduced data", true}};
    QCOMPARE(checked, shown);

    auto stored = [this](QString const &key) {
      QSettings file {m_station.settings->fileName(), settings_store::format()};
      return file.value(key);
    };
    auto compareFile = [&] {
      m_station.settings->sync();
      for (auto it = options.cbegin(); it != options.cend(); ++it) {
        QVariant const value = stored(it.key());
        if (it.value().type() == QVariant::Rect)
          QCOMPARE(value.toRect(), it.value().toRect());
        else
          QCOMPARE(value.toString(), it.value().toString());
      }
    };
    compareFile();
    if (QTest::currentTestFailed())
      return;
    for (auto *a : m_map->findChildren<QAction *>())
      if (a->text() == QStringLiteral("Show DXCC prefixes"))
        a->setChecked(true);
    options.insert("ReceptionMap/showPrefixes", true);
    compareFile();
    if (QTest::currentTestFailed())
      return;
    m_station.window->close();
    m_station.window.reset();
    compareFile();
  }
};

QTEST_MAIN(TestWindowReception)
#include "tst_window_reception.moc"
