// SPDX-License-Identifier: GPL-3.0-or-later
// The station window with a radio run by Ham Radio Deluxe, a fake of it on
// 127.0.0.1 speaking the old text protocol: answers with or without a zero
// byte after them, and answers that come in pieces with pauses between
// them, keep the link up and ask the operator nothing.

#include <QApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/fakehrd.h"
#include "tests/support/window_fixture.h"

class TestWindowHrd : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("hrd"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/SoundOutName", "no such device");
    auto const path = m_dir.filePath(QStringLiteral("h%1.ini").arg(m_run));
    QFile::remove(path);
    auto station = kova_test::start_station(path, &m_network, values, kova_test::Show::yes);
    station.window->programClock()->pin_system_time(
        QDateTime {QDate {2026, 12, 13}, QTime {21, 0, 7}, Qt::UTC}.toMSecsSinceEpoch());
    return station;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void cleanup()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
        box->close();
  }

  // A server that ends each answer with a zero byte and one that does not,
  // in one piece and in pieces 50 ms to 250 ms apart: the rig comes on
  // line on the window's dial, follows the window to another, and stays
  // on line through its next poll, with no failure and no box. The pieces
  // 250 ms apart come once the rig is on line, as a start in them takes
  // long.
  void answers_in_any_framing_keep_the_link_data()
  {
    QTest::addColumn<bool>("end_mark");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("gap");
    QTest::newRow("zero byte, two pieces 150 ms apart, then three 250 ms apart")
        << true << 2 << 150;
    QTest::newRow("no zero byte, one piece, then three 250 ms apart") << false << 1 << 0;
    QTest::newRow("no zero byte, two pieces 50 ms apart, then three 250 ms apart")
        << false << 2 << 50;
  }

  void answers_in_any_framing_keep_the_link()
  {
    QFETCH(bool, end_mark);
    QFETCH(int, pieces);
    QFETCH(int, gap);
    // Its own thread, as a real server: the window's busy start must not
    // hold back the pieces of its answers.
    FakeHrdThread hrd;
    auto const address = hrd.with([=](FakeHrd &fake) {
      fake.version4 = true;
      fake.version4_end_mark = end_mark;
      fake.pieces = pieces;
      fake.gap_ms = gap;
      fake.buttons = QStringList {"TX", "Spl On", "Spl Off"};
      fake.add_dropdown("Main Mode", {"USB", "LSB", "CW", "DATA-U"}, "USB");
      fake.add_dropdown("Sub Mode", {"USB", "LSB", "CW", "DATA-U"}, "USB");
      return fake.listen() ? fake.address() : QString {};
    });
    QVERIFY(!address.isEmpty());
    auto s = start({{"Configuration/Rig", "Ham Radio Deluxe"},
                    {"Configuration/CATNetworkPort", address},
                    {"Configuration/PTTMethod", "PTT_method_CAT"},
                    {"Common/DialFreq", 7074000}});
    QSignalSpy failures {s.window->configuration(), &Configuration::transceiver_failure};
    QSignalSpy updates {s.window->configuration(), &Configuration::transceiver_update};
    auto const on_dial = [&](quint64 f) {
      return !updates.isEmpty() &&
             f == updates.last().at(0).value<Transceiver::TransceiverState>().rx_frequency;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(on_dial(7074000), qPrintable(failures.value(0).value(0).toString()),
                              90000);
    QCOMPARE(hrd.with([](FakeHrd &fake) { return fake.vfo_a; }), quint64 {7074000});

    hrd.with([](FakeHrd &fake) {
      fake.pieces = 3;
      fake.gap_ms = 250;
    });
    QVERIFY(s.window->dial()->qsyTo(QStringLiteral("FT8"), 7076000, QString {},
                                    QStringLiteral("test")));
    QTRY_VERIFY2_WITH_TIMEOUT(on_dial(7076000), qPrintable(failures.value(0).value(0).toString()),
                              60000);
    QCOMPARE(hrd.with([](FakeHrd &fake) { return fake.vfo_a; }), quint64 {7076000});
    auto const polls = [&hrd] {
      return hrd.with([](FakeHrd &fake) { return fake.commands().count("get frequencies"); });
    };
    int const before = polls();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= before + 1, 60000);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0).value(0).toString()));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(updates.last().at(0).value<Transceiver::TransceiverState>().online);
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {7076000});
    s.window->configuration()->transceiver_offline();
    QTRY_VERIFY_WITH_TIMEOUT(hrd.with([](FakeHrd &fake) { return fake.link_closed(); }), 30000);
  }
};

QTEST_MAIN(TestWindowHrd)
#include "tst_window_hrd.moc"
