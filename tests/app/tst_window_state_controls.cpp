// SPDX-License-Identifier: GPL-3.0-or-later
// The controls that show a value of the station state, on the running
// window: each shows what the state holds, whoever set it, and the
// operator's change of a control is the state's new value; the companions
// hear each change once.

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "network/networkmessage.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"
#include "widgets/plotter.h"
#include "widgets/widegraph.h"

using Get = std::function<int(StationState const &)>;
using Set = std::function<void(StationState &, int)>;
Q_DECLARE_METATYPE(Get)
Q_DECLARE_METATYPE(Set)

class TestWindowStateControls : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values = {})
  {
    kova_test::name_application(QStringLiteral("state controls"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    values.insert("Configuration/Rig", "None");
    values.insert("Common/Mode", "FT8");
    return kova_test::start_station(m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  // What a control shows: a spin box its number, a button or an action its
  // check mark.
  static int shown(QObject *control)
  {
    if (auto *box = qobject_cast<QSpinBox *>(control))
      return box->value();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
      return button->isChecked();
    return qobject_cast<QAction *>(control)->isChecked();
  }

  // The operator's change: a number typed into a box, a click.
  static void operate(QObject *control, int value)
  {
    if (auto *box = qobject_cast<QSpinBox *>(control)) {
      box->selectAll();
      QTest::keyClicks(box, QString::number(value));
      QTest::keyClick(box, Qt::Key_Return);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
      if (button->isChecked() != bool(value))
        button->click();
    } else if (auto *action = qobject_cast<QAction *>(control)) {
      if (action->isChecked() != bool(value))
        action->trigger();
    }
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void each_control_shows_its_state_value_data()
  {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Get>("get");
    QTest::addColumn<Set>("set");
    QTest::addColumn<int>("fromState");
    QTest::addColumn<int>("fromOperator");
    auto const row = [](char const *name, char const *control, Get get, Set set, int fromState,
                        int fromOperator) {
      QTest::newRow(name) << QString::fromLatin1(control) << get << set << fromState
                          << fromOperator;
    };
    row(
        "Rx", "RxFreqSpinBox", [](StationState const &s) { return s.rxFrequency(); },
        [](StationState &s, int v) { s.setRxFrequency(v); }, 1234, 2345);
    row(
        "Tx", "TxFreqSpinBox", [](StationState const &s) { return s.txFrequency(); },
        [](StationState &s, int v) { s.setTxFrequency(v); }, 1777, 888);
    row(
        "report", "rptSpinBox", [](StationState const &s) { return s.report(); },
        [](StationState &s, int v) { s.setReport(v); }, -7, 12);
    row(
        "AutoSeq", "AutoSeqButton", [](StationState const &s) { return int(s.autoSeq()); },
        [](StationState &s, int v) { s.setAutoSeq(v); }, 1, 0);
    row(
        "Auto Tx", "AutoTxButton", [](StationState const &s) { return int(s.autoTx()); },
        [](StationState &s, int v) { s.setAutoTx(v); }, 1, 0);
    row(
        "Tx lock button", "pbTxLock", [](StationState const &s) { return int(s.txLock()); },
        [](StationState &s, int v) { s.setTxLock(v); }, 1, 0);
    row(
        "Tx lock action", "actionLockTxFreq", [](StationState const &s) { return int(s.txLock()); },
        [](StationState &s, int v) { s.setTxLock(v); }, 1, 0);
    // Enable Tx: the operator's click goes through its handler, which
    // writes the state.
    row(
        "Enable Tx", "enableTxButton", [](StationState const &s) { return int(s.txEnabled()); },
        [](StationState &s, int v) { s.setTxEnabled(v); }, 0, 1);
  }

  void each_control_shows_its_state_value()
  {
    QFETCH(QString, control);
    QFETCH(Get, get);
    QFETCH(Set, set);
    QFETCH(int, fromState);
    QFETCH(int, fromOperator);
    auto station = start();
    auto &state = station.window->stationState();
    QObject *shownBy = station.window->findChild<QObject *>(control);
    QVERIFY(shownBy);
    // The value the window started with is the one the control shows.
    QCOMPARE(shown(shownBy), get(state));

    operate(shownBy, fromOperator);
    QCOMPARE(get(state), fromOperator);
    QCOMPARE(shown(shownBy), fromOperator);

    set(state, fromState);
    QCOMPARE(shown(shownBy), fromState);
    QCOMPARE(get(state), fromState);
  }

  // The companions hear each change of a value the state holds once, in a
  // Status of its own, whoever made it: a click on the waterfall (which
  // reaches the state, not a box), the operator's report, Enable Tx. The
  // status file carries the report too.
  void status_follows_each_change_once()
  {
    QUdpSocket companion;
    QVERIFY(companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));
    auto station = start({{"Configuration/UDPServer", "127.0.0.1"},
                          {"Configuration/UDPServerPort", companion.localPort()}});
    auto &state = station.window->stationState();
    struct Seen
    {
      QByteArray report;
      bool txEnabled {false};
      qint32 rx {0};
      qint32 tx {0};
    };
    QList<Seen> seen;
    auto const receive = [&companion, &seen] {
      while (companion.hasPendingDatagrams()) {
        QByteArray const raw = companion.receiveDatagram().data();
        NetworkMessage::Reader in {raw};
        if (in.type() != NetworkMessage::Status)
          continue;
        quint64 dial = 0;
        QByteArray mode, dx, txMode;
        Seen s;
        bool transmitting = false;
        bool decoding = false;
        in >> dial >> mode >> dx >> s.report >> txMode >> s.txEnabled >> transmitting >> decoding >>
            s.rx >> s.tx;
        if (in.status() == QDataStream::Ok)
          seen.append(s);
      }
    };
    // The start's own Status, and one for a report set once the start is
    // done: nothing of the start comes after it.
    auto *report = station.child<QSpinBox>("rptSpinBox");
    QTRY_VERIFY_WITH_TIMEOUT((receive(), !seen.isEmpty()), 5000);
    report->setValue(-10);
    QTRY_VERIFY_WITH_TIMEOUT((receive(), !seen.isEmpty() && seen.last().report == "-10"), 5000);
    int const rx = state.rxFrequency();
    QCOMPARE(seen.last().rx, rx);
    seen.clear();

    auto *graph = station.window->findChild<WideGraph *>();
    if (!graph)
      for (auto *widget : QApplication::topLevelWidgets())
        if ((graph = qobject_cast<WideGraph *>(widget)))
          break;
    QVERIFY(graph);
    graph->show();
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    auto *plot = graph->findChild<CPlotter *>();
    // The marks are the state's from the start, not the waterfall's own.
    QCOMPARE(plot->rxFreq(), rx);
    QCOMPARE(plot->txFreq(), state.txFrequency());
    QSignalSpy clicked {plot, &CPlotter::setFreq1};
    QTest::mouseClick(plot, Qt::RightButton, {}, QPoint {plot->width() / 3, plot->height() / 2});
    QCOMPARE(clicked.size(), 1);
    int const tx = clicked.first().at(1).toInt();
    QVERIFY(tx != rx);
    QCOMPARE(station.child<QSpinBox>("TxFreqSpinBox")->value(), tx);
    graph->hide();

    report->setValue(-21);
    QCOMPARE(state.report(), -21);
    // The last change, awaited: every Status before it has arrived then.
    station.child<QPushButton>("enableTxButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT((receive(), !seen.isEmpty() && seen.last().txEnabled), 5000);

    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(0).tx, tx);
    QCOMPARE(seen.at(0).rx, rx);
    QCOMPARE(seen.at(0).report, QByteArray {"-10"});
    QCOMPARE(seen.at(1).report, QByteArray {"-21"});
    QCOMPARE(seen.at(1).txEnabled, false);
    QCOMPARE(seen.at(2).tx, tx);
    QStringList const file = kova_test::file_lines(
        station.window->configuration()->temp_dir().filePath(QStringLiteral("vuvid_status.txt")));
    QVERIFY(!file.isEmpty());
    QCOMPARE(file.first().section(QLatin1Char(';'), 3, 3), QStringLiteral("-21"));
  }
};

QTEST_MAIN(TestWindowStateControls)
#include "tst_window_state_controls.moc"
