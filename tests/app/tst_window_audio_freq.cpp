// SPDX-License-Identifier: GPL-3.0-or-later
// The two audio frequencies on the running window: the Tx lock button ties
// Tx to Rx (its look, the waterfall's clicks, a greyed Tx box left alone),
// the copy buttons and the waterfall's F11/F12 keys, the modulator hearing
// the Tx frequency less the XIT offset of a split rig, and a SuperFox Hound
// whose receive frequency stays pinned while the lock stands aside.

#include <QAction>
#include <QApplication>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "core/radio.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"
#include "widgets/plotter.h"
#include "widgets/widegraph.h"

class TestWindowAudioFreq : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values = {})
  {
    kova_test::name_application(QStringLiteral("audio freq"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    if (!values.contains("Configuration/Rig"))
      values.insert("Configuration/Rig", "None");
    if (!values.contains("Common/Mode"))
      values.insert("Common/Mode", "FT8");
    return kova_test::start_station(m_dir.filePath(QStringLiteral("a%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  // The window's waterfall (one window at a time here).
  static WideGraph *waterfall()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *graph = qobject_cast<WideGraph *>(widget))
        return graph;
    return nullptr;
  }

  static QString sheetColour(QWidget const *button, char const *what)
  {
    return button->styleSheet()
        .section(QStringLiteral("%1: ").arg(QLatin1String(what)), 1)
        .section(';', 0, 0);
  }

  static QString shown(kova_test::Station const &station, char const *colour)
  {
    return Radio::convert_dark(QLatin1String(colour),
                               station.child<QAction>("actionUse_dark_style")->isChecked());
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  // The lock button: its look for each state, Tx brought to Rx as it locks,
  // each box then carrying the other along, a greyed Tx box left where it
  // is, and nothing tied once split again. The lock is kept at exit.
  void lock_button_ties_tx_to_rx()
  {
    auto station = start();
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *tx = station.child<QSpinBox>("TxFreqSpinBox");
    auto *lock = station.child<QPushButton>("pbTxLock");
    rx->setValue(1200);
    tx->setValue(1500);
    QCOMPARE(lock->text(), QStringLiteral("Tx/Rx Split"));
    QVERIFY(!lock->isChecked());
    QCOMPARE(sheetColour(lock, "background"), shown(station, "#00ff00"));
    QVERIFY(!lock->styleSheet().contains(QStringLiteral("border-radius")));
    QVERIFY(lock->toolTip().contains(QStringLiteral("lock Tx frequency to the Rx AF frequency")));

    lock->click();
    QCOMPARE(lock->text(), QStringLiteral("Lockd Tx=Rx"));
    QCOMPARE(sheetColour(lock, "background"), shown(station, "#ffff88"));
    QCOMPARE(sheetColour(lock, "border-color"), shown(station, "#000000"));
    QVERIFY(lock->styleSheet().contains(QStringLiteral("border-radius: 5px")));
    QVERIFY(lock->toolTip().contains(QStringLiteral("allow Tx/Rx AF frequencies split")));
    QVERIFY(station.child<QAction>("actionLockTxFreq")->isChecked());
    QCOMPARE(tx->value(), 1200);
    QCOMPARE(station.window->stationState().txFrequency(), 1200);

    rx->setValue(900);
    QCOMPARE(tx->value(), 900);
    tx->setValue(1700);
    QCOMPARE(rx->value(), 1700);
    QCOMPARE(station.window->stationState().rxFrequency(), 1700);
    // The waterfall marks both where the boxes are.
    auto *plot = waterfall()->findChild<CPlotter *>();
    QCOMPARE(plot->rxFreq(), 1700);
    QCOMPARE(plot->txFreq(), 1700);

    // The Tx box's grey shows the state's hold on the Tx frequency.
    station.window->stationState().setTxFrequencyMovable(false);
    QVERIFY(!tx->isEnabled());
    rx->setValue(1000);
    QCOMPARE(tx->value(), 1700);
    station.window->stationState().setTxFrequencyMovable(true);

    lock->click();
    QCOMPARE(lock->text(), QStringLiteral("Tx/Rx Split"));
    rx->setValue(800);
    QCOMPARE(tx->value(), 1700);
    tx->setValue(2100);
    QCOMPARE(rx->value(), 800);
    QCOMPARE(plot->rxFreq(), 800);
    QCOMPARE(plot->txFreq(), 2100);

    lock->click();
    station.window->close();
    QVERIFY(station.settings->value("Common/LockTxFreq").toBool());
  }

  // A lock kept from the last run is in force at start, with its look and
  // the waterfall's mark; a change of style redraws the button in the new
  // style's colours and keeps the lock.
  void kept_lock_starts_locked_and_follows_the_style()
  {
    auto station = start({{"Common/LockTxFreq", true}});
    auto *lock = station.child<QPushButton>("pbTxLock");
    QVERIFY(lock->isChecked());
    QCOMPARE(lock->text(), QStringLiteral("Lockd Tx=Rx"));
    QVERIFY(station.child<QAction>("actionLockTxFreq")->isChecked());
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    rx->setValue(1777);
    QCOMPARE(station.child<QSpinBox>("TxFreqSpinBox")->value(), 1777);
    auto *graph = waterfall();
    graph->show();
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    auto *plot = graph->findChild<CPlotter *>();
    QSignalSpy clicked {plot, &CPlotter::setFreq1};
    QTest::mouseClick(plot, Qt::RightButton, {}, QPoint {plot->width() / 3, plot->height() / 2});
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(0), clicked.first().at(1));
    graph->hide();

    auto *dark = station.child<QAction>("actionUse_dark_style");
    for (int round = 0; round < 2; ++round) {
      dark->trigger();
      QVERIFY(lock->isChecked());
      QCOMPARE(sheetColour(lock, "background"),
               Radio::convert_dark(QStringLiteral("#ffff88"), dark->isChecked()));
      QCOMPARE(sheetColour(lock, "color"),
               Radio::convert_dark(QStringLiteral("#000000"), dark->isChecked()));
    }
  }

  // A click on the waterfall as the lock stands: unlocked, the left button
  // moves Rx, the right one Tx and Ctrl with the left both; locked, every
  // click moves both.
  void waterfall_clicks_follow_the_lock_data()
  {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("rxMoves");
    QTest::addColumn<bool>("txMoves");
    QTest::newRow("split, left") << false << false << false << true << false;
    QTest::newRow("split, right") << false << true << false << false << true;
    QTest::newRow("split, Ctrl left") << false << false << true << true << true;
    QTest::newRow("locked, left") << true << false << false << true << true;
    QTest::newRow("locked, right") << true << true << false << true << true;
  }

  void waterfall_clicks_follow_the_lock()
  {
    QFETCH(bool, locked);
    QFETCH(bool, right);
    QFETCH(bool, ctrl);
    QFETCH(bool, rxMoves);
    QFETCH(bool, txMoves);
    auto station = start();
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *tx = station.child<QSpinBox>("TxFreqSpinBox");
    auto *lock = station.child<QPushButton>("pbTxLock");
    if (locked)
      lock->click();
    QCOMPARE(lock->isChecked(), locked);
    rx->setValue(4700);
    if (!locked)
      tx->setValue(4800);
    int const rxBefore = rx->value();
    int const txBefore = tx->value();
    auto *graph = waterfall();
    QVERIFY(graph);
    graph->show();
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    auto *plot = graph->findChild<CPlotter *>();
    QSignalSpy clicked {plot, &CPlotter::setFreq1};
    QTest::mouseClick(plot, right ? Qt::RightButton : Qt::LeftButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier,
                      QPoint {plot->width() / 3, plot->height() / 2});
    QCOMPARE(clicked.size(), 1);
    int const at = clicked.first().at(locked || !right ? 0 : 1).toInt();
    QVERIFY(at != rxBefore && at != txBefore);
    QCOMPARE(rx->value(), rxMoves ? at : rxBefore);
    QCOMPARE(tx->value(), txMoves ? at : txBefore);
    graph->hide();
  }

  // The copy buttons and the waterfall's F11/F12 keys, a greyed target
  // left alone; in WSPR Ctrl+F12 sets the WSPR Tx frequency even greyed
  // (and so the Tx box, which follows it).
  void copies_and_nudges_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("act");  // a button's name, or F11/F12 with C for Ctrl
    QTest::addColumn<QString>("greyed");
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("tx");
    QTest::addColumn<int>("wspr");
    // Before: Rx 1200, Tx 1300, WSPR 1450.
    QTest::newRow("Rx to Tx") << "FT8"
                              << "pbR2T"
                              << "" << 1200 << 1200 << 1450;
    QTest::newRow("Tx to Rx") << "FT8"
                              << "pbT2R"
                              << "" << 1300 << 1300 << 1450;
    QTest::newRow("Rx to a greyed Tx") << "FT8"
                                       << "pbR2T"
                                       << "TxFreqSpinBox" << 1200 << 1300 << 1450;
    QTest::newRow("Tx to a greyed Rx") << "FT8"
                                       << "pbT2R"
                                       << "RxFreqSpinBox" << 1200 << 1300 << 1450;
    QTest::newRow("F11") << "FT8"
                         << "F11"
                         << "" << 1199 << 1300 << 1450;
    QTest::newRow("F12") << "FT8"
                         << "F12"
                         << "" << 1201 << 1300 << 1450;
    QTest::newRow("Ctrl+F11") << "FT8"
                              << "CF11"
                              << "" << 1199 << 1199 << 1450;
    QTest::newRow("Ctrl+F12, Tx greyed") << "FT8"
                                         << "CF12"
                                         << "TxFreqSpinBox" << 1201 << 1300 << 1450;
    QTest::newRow("Ctrl+F12, Rx greyed") << "FT8"
                                         << "CF12"
                                         << "RxFreqSpinBox" << 1200 << 1200 << 1450;
    QTest::newRow("Ctrl+F12 in WSPR, its box greyed") << "WSPR"
                                                      << "CF12"
                                                      << "WSPRfreqSpinBox" << 1501 << 1501 << 1501;
  }

  void copies_and_nudges()
  {
    QFETCH(QString, mode);
    QFETCH(QString, act);
    QFETCH(QString, greyed);
    QFETCH(int, rx);
    QFETCH(int, tx);
    QFETCH(int, wspr);
    auto station = start({{"Common/Mode", mode}});
    QVERIFY(station.window->stationState().mode().startsWith(mode));
    auto *rxBox = station.child<QSpinBox>("RxFreqSpinBox");
    auto *txBox = station.child<QSpinBox>("TxFreqSpinBox");
    auto *wsprBox = station.child<QSpinBox>("WSPRfreqSpinBox");
    QVERIFY(!station.child<QPushButton>("pbTxLock")->isChecked());
    // The WSPR box brings Tx along: it goes first.
    wsprBox->setValue(1450);
    // In WSPR the Rx box starts where the WSPR one is.
    rxBox->setValue(mode == QLatin1String("WSPR") ? 1500 : 1200);
    txBox->setValue(1300);
    // The Tx box's grey shows the state's hold on the Tx frequency; the
    // others are greyed themselves.
    if (greyed == QLatin1String("TxFreqSpinBox"))
      station.window->stationState().setTxFrequencyMovable(false);
    else if (!greyed.isEmpty())
      station.child<QWidget>(qPrintable(greyed))->setEnabled(false);
    if (act.startsWith(QLatin1String("pb"))) {
      auto *button = station.child<QPushButton>(qPrintable(act));
      button->setEnabled(true);
      button->click();
    } else {
      auto *graph = waterfall();
      QVERIFY(graph);
      bool const ctrl = act.startsWith(QLatin1Char('C'));
      QTest::keyClick(graph, act.endsWith(QLatin1String("11")) ? Qt::Key_F11 : Qt::Key_F12,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier);
    }
    QCOMPARE(rxBox->value(), rx);
    QCOMPARE(txBox->value(), tx);
    QCOMPARE(wsprBox->value(), wspr);
  }

  // The modulator hears the Tx frequency less the XIT offset a split rig
  // asks for (its 500 Hz steps above 1,500 Hz), never the bare box value.
  void modulator_hears_tx_less_xit_data()
  {
    QTest::addColumn<QString>("rig");
    QTest::addColumn<QString>("split");
    QTest::addColumn<int>("tx");
    QTest::addColumn<double>("heard");
    QString const net = QStringLiteral("Hamlib NET rigctl");
    QTest::newRow("no rig") << "None"
                            << "split_mode_none" << 2345 << 2345.0;
    QTest::newRow("rig without split") << net << "split_mode_none" << 2345 << 2345.0;
    QTest::newRow("rig split, 2,345 Hz") << net << "split_mode_rig" << 2345 << 1845.0;
    QTest::newRow("fake split, 1,234 Hz") << net << "split_mode_emulate" << 1234 << 1734.0;
  }

  void modulator_hears_tx_less_xit()
  {
    QFETCH(QString, rig);
    QFETCH(QString, split);
    QFETCH(int, tx);
    QFETCH(double, heard);
    auto station = start({{"Configuration/Rig", rig},
                          {"Configuration/SplitMode", split},
                          {"Configuration/CATNetworkPort", "127.0.0.1:1"}});
    QVERIFY(station.window->stationState().dialFrequency() != 0);
    QSignalSpy sent {station.window->transmitControl(), &TransmitControl::transmitFrequency};
    station.child<QSpinBox>("TxFreqSpinBox")->setValue(tx);
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last().at(0).toDouble(), heard);
  }

  // MSK144 holds both boxes at 1,500 Hz. A waterfall click or a
  // companion's request for another frequency leaves the shared value, the
  // boxes, the waterfall's marks and the modulator all at 1,500 Hz: the
  // tick must not send (or decode) where the boxes do not show.
  void msk144_keeps_both_frequencies_at_1500_data()
  {
    QTest::addColumn<QString>("request");
    QTest::newRow("waterfall, left") << "left";
    QTest::newRow("waterfall, right") << "right";
    QTest::newRow("waterfall, Ctrl left") << "ctrl";
    QTest::newRow("state written") << "state";
  }

  void msk144_keeps_both_frequencies_at_1500()
  {
    QFETCH(QString, request);
    auto station = start({{"Common/Mode", "MSK144"}, {"Common/MSK144Enabled", true}});
    auto &state = station.window->stationState();
    QCOMPARE(state.mode(), QStringLiteral("MSK144"));
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *tx = station.child<QSpinBox>("TxFreqSpinBox");
    QCOMPARE(rx->value(), 1500);
    QCOMPARE(tx->value(), 1500);
    QSignalSpy sent {station.window->transmitControl(), &TransmitControl::transmitFrequency};
    auto *graph = waterfall();
    QVERIFY(graph);
    auto *plot = graph->findChild<CPlotter *>();
    if (request == QLatin1String("state")) {
      state.setRxFrequency(1200);
      state.setTxFrequency(2200);
    } else {
      graph->show();
      QVERIFY(QTest::qWaitForWindowExposed(graph));
      QSignalSpy clicked {plot, &CPlotter::setFreq1};
      QTest::mouseClick(plot, request == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton,
                        request == QLatin1String("ctrl") ? Qt::ControlModifier : Qt::NoModifier,
                        QPoint {plot->width() / 3, plot->height() / 2});
      QCOMPARE(clicked.size(), 1);
      QVERIFY(clicked.first().at(0).toInt() != 1500 || clicked.first().at(1).toInt() != 1500);
      graph->hide();
    }
    QCOMPARE(state.rxFrequency(), 1500);
    QCOMPARE(state.txFrequency(), 1500);
    QCOMPARE(rx->value(), 1500);
    QCOMPARE(tx->value(), 1500);
    QCOMPARE(plot->rxFreq(), 1500);
    QCOMPARE(plot->txFreq(), 1500);
    for (auto const &heard : sent)
      QCOMPARE(heard.at(0).toDouble(), 1500.0);
  }

  // A SuperFox Hound in FT8 listens on the pinned frequency: the Rx box
  // and the shared value come back to it, the lock neither moves nor marks
  // Tx, which moves on its own; out of SuperFox reception the lock acts
  // again.
  void superfox_hound_pins_rx()
  {
    auto station = start({{"Common/SuperFoxMode", true}});
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *tx = station.child<QSpinBox>("TxFreqSpinBox");
    auto *lock = station.child<QPushButton>("pbTxLock");
    lock->click();
    QVERIFY(lock->isChecked());
    station.child<QPushButton>("HoundButton")->click();
    QCOMPARE(station.child<QPushButton>("HoundButton")->text(), QStringLiteral("S-Hound"));
    int const pinned = rx->value();
    QCOMPARE(pinned, 750);

    rx->setEnabled(true);
    rx->setValue(1333);
    QCOMPARE(rx->value(), pinned);
    station.window->stationState().setRxFrequency(1444);
    QCOMPARE(rx->value(), pinned);
    QCOMPARE(station.window->stationState().rxFrequency(), pinned);
    rx->setEnabled(false);

    tx->setValue(2222);
    QCOMPARE(tx->value(), 2222);
    QCOMPARE(rx->value(), pinned);
    auto *plot = waterfall()->findChild<CPlotter *>();
    QCOMPARE(plot->txFreq(), 2222);
    QCOMPARE(plot->rxFreq(), pinned);
    // The waterfall's lock mark stands aside too: a left click there
    // moves no Tx.
    auto *graph = waterfall();
    graph->show();
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QSignalSpy clicked {plot, &CPlotter::setFreq1};
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint {plot->width() / 3, plot->height() / 2});
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(1).toInt(), 2222);
    QCOMPARE(tx->value(), 2222);
    graph->hide();

    station.child<QPushButton>("HoundButton")->click();
    QVERIFY(rx->isEnabled());
    rx->setValue(1111);
    QCOMPARE(tx->value(), 1111);
  }
};

QTEST_MAIN(TestWindowAudioFreq)
#include "tst_window_audio_freq.moc"
