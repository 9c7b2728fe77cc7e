// SPDX-License-Identifier: GPL-3.0-or-later
// The controls that show a value of the station state, on the running
// window: each shows what the state holds, whoever set it, and the
// operator's change of a control is the state's new value; the companions
// hear each change once.

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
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
using Read = std::function<QVariant(StationState const &)>;
Q_DECLARE_METATYPE(Get)
Q_DECLARE_METATYPE(Set)
Q_DECLARE_METATYPE(Read)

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

  // What an option's control shows: a box its number, an entry or a combo
  // box its text, a button or an action its check mark.
  static QVariant optionShown(QObject *control)
  {
    if (auto *box = qobject_cast<QSpinBox *>(control))
      return box->value();
    if (auto *box = qobject_cast<QDoubleSpinBox *>(control))
      return box->value();
    if (auto *line = qobject_cast<QLineEdit *>(control))
      return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
      return combo->currentText();
    return shown(control) != 0;
  }

  // The operator's choice: a number typed, a text typed, an item picked, a
  // click.
  static void chooseOption(QObject *control, QVariant const &value)
  {
    if (qobject_cast<QSpinBox *>(control) || qobject_cast<QDoubleSpinBox *>(control)) {
      auto *box = qobject_cast<QAbstractSpinBox *>(control);
      box->selectAll();
      QTest::keyClicks(box, value.toString());
      QTest::keyClick(box, Qt::Key_Return);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
      line->selectAll();
      QTest::keyClicks(line, value.toString());
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
      combo->setCurrentIndex(combo->findText(value.toString()));
    } else {
      operate(control, value.toBool());
    }
  }

  static bool same(QVariant const &got, QVariant const &want)
  {
    if (want.type() == QVariant::Double)
      return qAbs(got.toDouble() - want.toDouble()) < 1e-9;
    return got == want;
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

  // The decode road's, the decoder's and the companions' options: the
  // stored one is what the state holds once the window has started, and the
  // operator's change on the control is the state's new value. The rules
  // that use them read the state, never the control.
  void each_option_is_the_states_as_stored_and_as_chosen_data()
  {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<Read>("read");
    QTest::addColumn<QVariant>("fromSettings");
    QTest::addColumn<QVariant>("fromOperator");
    auto const row = [](char const *name, char const *control, QVariantMap const &stored, Read read,
                        QVariant const &fromSettings, QVariant const &fromOperator) {
      QTest::newRow(name) << QString::fromLatin1(control) << stored << read << fromSettings
                          << fromOperator;
    };
    // Not stored: the band average is asked for one period at a time.
    row(
        "Sync", "syncButton", {}, [](StationState const &s) { return QVariant {s.syncArmed()}; },
        false, true);
    row(
        "SWL", "swlButton", {{"Common/SWLMode", true}},
        [](StationState const &s) { return QVariant {s.swlMode()}; }, true, false);
    row(
        "bypass on the Rx frequency", "actionBypass_text_filters_on_RX_frequency",
        {{"Common/BypassRXFreqTextFilters", false}},
        [](StationState const &s) { return QVariant {s.bypassRxFilters()}; }, false, true);
    row(
        "bypass all", "actionBypass_all_text_filters", {{"Common/BypassAllTextFilters", false}},
        [](StationState const &s) { return QVariant {s.bypassAllFilters()}; }, false, true);
    row(
        "own call to the Rx pane", "actionMyCallRXFwindow",
        {{"Common/ShowMyCallMessagesRxWindow", false}},
        [](StationState const &s) { return QVariant {s.myCallRxfWindow()}; }, false, true);
    row(
        "wanted call to the Rx pane", "actionWantedCallRXFwindow",
        {{"Common/ShowWantedCallMessagesRxWindow", false}},
        [](StationState const &s) { return QVariant {s.wantedCallRxfWindow()}; }, false, true);
    row(
        "window popup", "actionEnable_main_window_popup", {{"Common/EnableMainwindowPopup", true}},
        [](StationState const &s) { return QVariant {s.mainWindowPopup()}; }, true, false);
    row(
        "Fox verified online", "actionVerify_Fox_online", {{"Common/FoxVerify", false}},
        [](StationState const &s) { return QVariant {s.verifyFoxOnline()}; }, false, true);
    row(
        "early start", "actionFT8EarlyStart", {{"Common/FT8DecoderEarlyStart", "false"}},
        [](StationState const &s) { return QVariant {s.ft8EarlyStart()}; }, false, true);
    row(
        "candidate list", "candListSpinBox", {{"Common/NCandidateListThinning", 45}},
        [](StationState const &s) { return QVariant {s.candidateThinning()}; }, 45, 60);
    row(
        "DT centre", "DTCenterSpinBox", {{"Common/DTCenterInt", -30}},
        [](StationState const &s) { return QVariant {s.dtCenter()}; }, -0.3, 0.5);
    row(
        "own call left out of WSPR spots", "cbNoOwnCall", {{"Common/NoOwnCallWSPR", true}},
        [](StationState const &s) { return QVariant {s.noOwnCallWspr()}; }, true, false);
    row(
        "WSPR spots uploaded", "cbUploadWSPR_Spots", {{"Common/UploadSpots", true}},
        [](StationState const &s) { return QVariant {s.uploadWsprSpots()}; }, true, false);
    row(
        "WSPR power", "TxPowerComboBox", {{"Common/dBm", 30}},
        [](StationState const &s) { return QVariant {s.txPowerText()}; },
        QStringLiteral("30 dBm  1 W"), QStringLiteral("-30 dBm  1 uW"));
    row(
        "WSPR Tx percent", "sbTxPercent", {{"Common/PctTx", 40}},
        [](StationState const &s) { return QVariant {s.txPercent()}; }, 40, 10);
    row(
        "spot text", "spotLineEdit", {{"Common/SpotText", "#H TNX"}},
        [](StationState const &s) { return QVariant {s.spotText()}; }, QStringLiteral("#H TNX"),
        QStringLiteral("QRP"));
  }

  void each_option_is_the_states_as_stored_and_as_chosen()
  {
    QFETCH(QString, control);
    QFETCH(QVariantMap, stored);
    QFETCH(Read, read);
    QFETCH(QVariant, fromSettings);
    QFETCH(QVariant, fromOperator);
    auto station = start(stored);
    auto &state = station.window->stationState();
    QObject *chosenOn = station.window->findChild<QObject *>(control);
    QVERIFY(chosenOn);
    QVERIFY2(same(read(state), fromSettings), qPrintable(read(state).toString()));
    QVERIFY2(same(optionShown(chosenOn), fromSettings),
             qPrintable(optionShown(chosenOn).toString()));

    chooseOption(chosenOn, fromOperator);
    QVERIFY2(same(read(state), fromOperator), qPrintable(read(state).toString()));
    QVERIFY2(same(optionShown(chosenOn), fromOperator),
             qPrintable(optionShown(chosenOn).toString()));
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
