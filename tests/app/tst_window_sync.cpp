// SPDX-License-Identifier: GPL-3.0-or-later
// Station sync on the running window: Ctrl + click on Sync syncs the program
// clock to the station in DX Call from his newest line, refusals show in the
// status bar, the clock moves only at a safe moment and never further than
// the bound, the event log carries the offsets, and the sync ends on another
// call, another band or a right click.

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/automation/station_sync.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

class TestWindowSync : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QString const &mode = QStringLiteral("FT8"))
  {
    kova_test::name_application(QStringLiteral("sync"), ++m_run);
    QVariantMap values;
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    values.insert("Configuration/WriteDecodedDebugALLTXT", true);
    values.insert("Common/Mode", mode);
    return kova_test::start_station(m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  static void ctrlClick(kova_test::Station const &station)
  {
    QTest::mouseClick(station.child<QPushButton>("syncButton"), Qt::LeftButton,
                      Qt::ControlModifier);
  }

  static QString message(kova_test::Station const &station)
  {
    return station.window->statusBar()->currentMessage();
  }

  static QString allTxt()
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QString text;
    for (auto const &name : data.entryList({"*ALL.TXT"}, QDir::Files)) {
      QFile file {data.filePath(name)};
      if (file.open(QIODevice::ReadOnly))
        text += QString::fromUtf8(file.readAll());
    }
    return text;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void requests_are_refused_with_their_reason_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<QString>("shown");
    QTest::newRow("FT4") << "FT4"
                         << "W9XYZ"
                         << "Station sync is for FT8";
    QTest::newRow("no DX call") << "FT8"
                                << ""
                                << "Station sync: put the station in DX Call first";
    QTest::newRow("never heard") << "FT8"
                                 << "W9XYZ"
                                 << "No recent decode of W9XYZ";
  }

  void requests_are_refused_with_their_reason()
  {
    QFETCH(QString, mode);
    QFETCH(QString, dxCall);
    QFETCH(QString, shown);
    auto station = start(mode);
    station.window->stationState().setDxCall(dxCall);
    ctrlClick(station);
    QCOMPARE(message(station), shown);
    QCOMPARE(station.window->programClock()->offset_msecs.load(), qint64 {0});
    QVERIFY(station.window->stationSync()->stationSyncCall().isEmpty());
  }

  // His line at DT +0.42 under an unmoved clock: the clock goes back 420 ms
  // at once (not monitoring, not transmitting), the button and its tip say
  // so, a plain click is not taken for the band average, and the event log
  // carries the offsets. A wild DT stops at the bound.
  void ctrl_click_syncs_to_the_dx_station()
  {
    auto station = start();
    auto *sync = station.window->stationSync();
    auto *button = station.child<QPushButton>("syncButton");
    auto *clock = station.window->programClock();
    sync->heard("W9XYZ", 0.42, 12 * 3600);
    station.window->stationState().setDxCall("W9XYZ/P");
    ctrlClick(station);
    QCOMPARE(message(station), QStringLiteral("Syncing to W9XYZ: -0.42 s"));
    QCOMPARE(clock->offset_msecs.load(), qint64 {-420});
    QVERIFY(!button->isChecked());
    QVERIFY(button->styleSheet().contains("border-style: outset"));
    QVERIFY2(button->toolTip().contains("Synced to W9XYZ: -0.42 s (average offset +0.00 s)"),
             qPrintable(button->toolTip()));
    // Repaints do not grow the tip.
    auto const tip = button->toolTip();
    sync->paint();
    QCOMPARE(button->toolTip(), tip);
    // Arming the band average now is refused.
    button->click();
    QVERIFY(!button->isChecked());
    QCOMPARE(message(station),
             QStringLiteral("Station sync active - right click on Sync to end it"));
    auto const log = allTxt();
    QVERIFY2(log.contains("Station sync to W9XYZ: his line at DT +0.42 s under the offset +0.00 s"
                          " - the station part -0.42 s, the base +0.00 s"),
             qPrintable(log));
    QVERIFY2(log.contains("Clock offset -0.42 s (base +0.00 s, station -0.42 s): moved -420 ms"),
             qPrintable(log));

    sync->heard("W9XYZ", 40.0, 12 * 3600);
    ctrlClick(station);
    QCOMPARE(clock->offset_msecs.load(), qint64 {-5000});
  }

  // A click on Sync arms the band average for the decoder's next request;
  // during a sync to one station the click is refused and the button
  // unchecked again without a signal of its own: the request must not ask
  // for the average either.
  void the_request_asks_the_band_average_only_while_sync_shows_armed_data()
  {
    QTest::addColumn<bool>("syncing");
    QTest::addColumn<bool>("armed");
    QTest::newRow("no sync to a station") << false << true;
    QTest::newRow("a sync to a station runs") << true << false;
  }

  void the_request_asks_the_band_average_only_while_sync_shows_armed()
  {
    QFETCH(bool, syncing);
    QFETCH(bool, armed);
    auto station = start();
    auto &state = station.window->stationState();
    auto *button = station.child<QPushButton>("syncButton");
    if (syncing) {
      station.window->stationSync()->heard("W9XYZ", 0.42, 12 * 3600);
      state.setDxCall("W9XYZ");
      ctrlClick(station);
      QCOMPARE(station.window->stationSync()->stationSyncCall(), QStringLiteral("W9XYZ"));
    }
    button->click();
    QCOMPARE(button->isChecked(), armed);
    QCOMPARE(state.syncArmed(), armed);
  }

  // The end of a sync: another DX call, another band, a right click; the
  // station part then goes back to 0 at the next safe moment.
  void a_sync_ends_on_another_call_band_or_a_right_click_data()
  {
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another DX call") << 0 << "another DX call";
    QTest::newRow("another band") << 1 << "another band";
    QTest::newRow("right click") << 2 << "right click";
  }

  void a_sync_ends_on_another_call_band_or_a_right_click()
  {
    QFETCH(int, how);
    QFETCH(QString, reason);
    auto station = start();
    auto &state = station.window->stationState();
    state.setDialFrequency(14074000);
    station.window->stationSync()->heard("W9XYZ", 0.3, 12 * 3600);
    state.setDxCall("W9XYZ");
    ctrlClick(station);
    QCOMPARE(station.window->programClock()->offset_msecs.load(), qint64 {-300});
    // A dial change inside the band keeps it.
    state.setDialFrequency(14075000);
    QCOMPARE(station.window->stationSync()->stationSyncCall(), QStringLiteral("W9XYZ"));
    auto *button = station.child<QPushButton>("syncButton");
    if (how == 0)
      state.setDxCall("DL1AA");
    else if (how == 1)
      state.setDialFrequency(7074000);
    else
      emit button->customContextMenuRequested({2, 2});
    QCOMPARE(message(station), QStringLiteral("Station sync to W9XYZ ended: %1").arg(reason));
    QVERIFY(station.window->stationSync()->stationSyncCall().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(station.window->programClock()->offset_msecs.load(), qint64 {0},
                              3000);
    QVERIFY(button->styleSheet().startsWith("QPushButton:checked{background: "));
  }

  // A pending move waits while Enable Tx is on and the move would land in
  // the own transmission, and while transmitting.
  void the_clock_waits_for_a_safe_moment()
  {
    auto station = start();
    auto &state = station.window->stationState();
    auto *clock = station.window->programClock();
    auto *sync = station.window->stationSync();
    // A second into the own first-period transmission.
    qint64 const period = 15000;
    qint64 const start = (QDateTime::currentMSecsSinceEpoch() / (2 * period) + 1) * 2 * period;
    clock->pin_system_time(start + 1000);
    auto const unpin = qScopeGuard([clock] { clock->unpin_system_time(); });
    auto *txFirst = station.child<QPushButton>("TxMinuteButton");
    if (!txFirst->isChecked())
      txFirst->click();
    state.setTransmitting(true);
    sync->heard("W9XYZ", -0.5, 12 * 3600);
    state.setDxCall("W9XYZ");
    ctrlClick(station);
    QCOMPARE(clock->offset_msecs.load(), qint64 {0});
    QVERIFY(station.child<QPushButton>("syncButton")->toolTip().contains("at the next safe"));
    state.setTransmitting(false);
    state.setTxEnabled(true);
    // +500 ms lands inside the transmission.
    sync->moment();
    QCOMPARE(clock->offset_msecs.load(), qint64 {0});
    state.setTxEnabled(false);
    sync->moment();
    QCOMPARE(clock->offset_msecs.load(), qint64 {500});
  }
};

QTEST_MAIN(TestWindowSync)
#include "tst_window_sync.moc"
