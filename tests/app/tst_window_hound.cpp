// SPDX-License-Identifier: GPL-3.0-or-later
// Working a DXpedition as a Hound on the running window: the Hound button
// refuses without split rig control off the FT8 frequencies, Hound mode parks
// Skip Tx1 and the messages a Hound does not send, SuperFox reception takes
// over the transmit period and the receive frequency and gives them back, and
// a SuperFox Hound transmits only to a Fox the verification service
// confirmed.

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "mainwindow/hound_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 at(int hh, int mm, int ss, int ms = 0)
  {
    return QDateTime {QDate {2026, 12, 12}, QTime {hh, mm, ss, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  // Closes every message box the window opens and remembers its texts.
  class Boxes : public QObject
  {
  public:
    explicit Boxes(QWidget *window)
    {
      m_timer.setInterval(20);
      connect(&m_timer, &QTimer::timeout, this, [this, window] {
        for (auto *box : window->findChildren<QMessageBox *>()) {
          if (!box->isVisible())
            continue;
          texts << box->text() + QLatin1Char('|') + box->informativeText();
          box->done(QMessageBox::Ok);
        }
      });
      m_timer.start();
    }
    QStringList hound() const { return texts.filter(QStringLiteral("Hound TX frequency")); }
    QStringList texts;

  private:
    QTimer m_timer;
  };

  // The rig's report of its dial, as its control thread delivers it.
  void rigReports(MainWindow &window, quint64 dial)
  {
    Transceiver::TransceiverState state;
    state.online = true;
    state.rx_frequency = dial;
    state.split = 1;
    emit window.configuration()->transceiver_update(state);
  }

  QStringList allTxt(MainWindow &window)
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QFile f {data.filePath(window.programClock()->currentDateTimeUtc2().toString("yyyyMM") +
                           QStringLiteral("_ALL.TXT"))};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QString background(QWidget const *button)
  {
    return button->styleSheet().section(QStringLiteral("background: "), 1).section(';', 0, 0);
  }

  // A colour as the window shows it in its present style.
  QString shown(kova_test::Station const &station, char const *colour)
  {
    return Radio::convert_dark(QLatin1String(colour),
                               station.child<QAction>("actionUse_dark_style")->isChecked());
  }
}

class TestWindowHound : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values = {})
  {
    kova_test::name_application(QStringLiteral("hound"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    values.insert("Configuration/WriteDecodedDebugALLTXT", true);
    if (!values.contains("Configuration/Rig"))
      values.insert("Configuration/Rig", "None");
    values.insert("Common/Mode", "FT8");
    return kova_test::start_station(m_dir.filePath(QStringLiteral("h%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  static void autoSeqOff(kova_test::Station const &station)
  {
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
  }

  // A rig that is to move the Hound's transmit frequency needs split
  // control; on the FT8 frequencies, without a rig or in SuperFox operation
  // nothing moves. The jumps follow the rig's split.
  void hound_button_checks_the_rig_control_data()
  {
    QTest::addColumn<QString>("rig");
    QTest::addColumn<QString>("split");
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<bool>("superFox");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("jumps");
    QTest::addColumn<bool>("jumpsOffered");
    QString const net = QStringLiteral("Hamlib NET rigctl");
    QTest::newRow("no rig") << "None"
                            << "split_mode_none" << quint64 {14080000} << false << false << false
                            << false;
    QTest::newRow("rig without split")
        << net << "split_mode_none" << quint64 {14080000} << false << true << false << false;
    QTest::newRow("rig without split on 14.074")
        << net << "split_mode_none" << quint64 {14074000} << false << false << false << false;
    QTest::newRow("rig with split")
        << net << "split_mode_rig" << quint64 {14080000} << false << false << true << true;
    QTest::newRow("rig with fake split on 14.074")
        << net << "split_mode_emulate" << quint64 {14074000} << false << false << false << false;
    QTest::newRow("SuperFox, rig without split")
        << net << "split_mode_none" << quint64 {14080000} << true << false << false << false;
  }

  void hound_button_checks_the_rig_control()
  {
    QFETCH(QString, rig);
    QFETCH(QString, split);
    QFETCH(quint64, dial);
    QFETCH(bool, superFox);
    QFETCH(bool, warned);
    QFETCH(bool, jumps);
    QFETCH(bool, jumpsOffered);
    auto station = start({{"Configuration/Rig", rig},
                          {"Configuration/SplitMode", split},
                          {"Configuration/CATNetworkPort", "127.0.0.1:1"},
                          {"Common/SuperFoxMode", superFox}});
    QVERIFY(station.window);
    Boxes boxes {station.window.get()};
    rigReports(*station.window, dial);
    QCOMPARE(station.window->stationState().dialFrequency(), dial);
    auto *button = station.child<QPushButton>("HoundButton");
    auto *action = station.child<QAction>("actionEnable_hound_mode");
    QCOMPARE(background(button), shown(station, "#e1e1e1"));
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.hound().size(), warned ? 1 : 0, 1000);
    QCOMPARE(action->isChecked(), !warned);
    QCOMPARE(button->isChecked(), !warned);
    QCOMPARE(background(button), shown(station, warned ? "#e1e1e1" : "#00ff00"));
    auto *jumpAction = station.child<QAction>("actionUse_TX_frequency_jumps");
    QCOMPARE(jumpAction->isChecked(), jumps);
    QCOMPARE(jumpAction->isEnabled(), jumpsOffered);
    if (warned)
      QCOMPARE(boxes.hound().first(),
               QStringLiteral("Hound TX frequency control warning|Hound mode TX frequency control "
                              "requires *Split* rig control (either *Rig* or *Fake It* set in the "
                              "*Settings | Radio* tab.)"));
    // A Hound moved off the FT8 frequency by his rig is checked again.
    if (!warned && rig != QLatin1String("None") && split == QLatin1String("split_mode_none") &&
        !superFox) {
      rigReports(*station.window, 14080000);
      QTRY_COMPARE_WITH_TIMEOUT(boxes.hound().size(), 1, 1000);
      QVERIFY(!action->isChecked());
      QVERIFY(!button->isChecked());
    }
  }

  // Hound mode calls with Tx1 and nothing else: Skip Tx1 goes off and is
  // given back, the messages a Hound never sends are greyed; the spot
  // comment's Hound token follows.
  void hound_mode_parks_skip_tx1_and_the_messages_it_does_not_send()
  {
    auto station = start();
    QVERIFY(station.window);
    autoSeqOff(station);
    auto *skipTx1 = station.child<QCheckBox>("skipTx1");
    auto *skipGrid = station.child<QCheckBox>("skipGrid");
    auto *txrb1 = station.child<QRadioButton>("txrb1");
    auto *txrb2 = station.child<QRadioButton>("txrb2");
    if (!skipTx1->isChecked())
      skipTx1->click();
    QVERIFY(skipTx1->isChecked() && skipGrid->isChecked());
    station.child<QLineEdit>("dxCallEntry")->setText("W9XYZ");
    station.child<QPushButton>("genStdMsgsPushButton")->click();
    txrb2->click();
    QCOMPARE(station.window->stationState().selectedMessage(), 2);
    QStringList const greyed {"tx2",       "txb2",     "tx4",         "txb4",      "tx5",
                              "txb5",      "tx6",      "txb6",        "pbCallCQ",  "pbAnswerCaller",
                              "pbSendRRR", "pbSend73", "freeTextMsg", "rbFreeText"};

    station.child<QPushButton>("HoundButton")->click();
    QVERIFY(!skipTx1->isChecked() && !skipGrid->isChecked());
    QVERIFY(!skipTx1->isEnabled() && !skipGrid->isEnabled());
    QVERIFY(txrb1->isChecked());
    QCOMPARE(station.window->stationState().selectedMessage(), 1);
    for (auto const &name : greyed)
      QVERIFY2(!station.child<QWidget>(name.toLatin1().constData())->isEnabled(), qPrintable(name));

    station.child<QLineEdit>("genMsg")->setText(station.child<QLineEdit>("tx1")->text());
    station.child<QPushButton>("HoundButton")->click();
    QVERIFY(!station.child<QAction>("actionEnable_hound_mode")->isChecked());
    QVERIFY(skipTx1->isChecked() && skipGrid->isChecked());
    QVERIFY(skipTx1->isEnabled() && skipGrid->isEnabled());
    QVERIFY(txrb2->isChecked());
    QCOMPARE(station.window->stationState().selectedMessage(), 2);
    QCOMPARE(station.child<QLineEdit>("genMsg")->text(), station.child<QLineEdit>("tx2")->text());
    for (auto const &name : greyed)
      QVERIFY2(station.child<QWidget>(name.toLatin1().constData())->isEnabled(), qPrintable(name));
  }

  // SuperFox reception (Hound, SuperFox and FT8 together) sends in the
  // second period on a locked period button, listens on the SuperFox
  // frequency and parks the decoding preset; whichever of the three goes
  // gives the period and the receive frequency back.
  void superfox_reception_takes_the_period_and_receive_frequency_data()
  {
    QTest::addColumn<QString>("leave");
    QTest::newRow("Hound off") << "HoundButton";
    QTest::newRow("SuperFox off") << "actionSuperFox_mode";
    QTest::newRow("FT4") << "actionFT4";
  }

  void superfox_reception_takes_the_period_and_receive_frequency()
  {
    QFETCH(QString, leave);
    auto station = start();
    QVERIFY(station.window);
    auto *period = station.child<QPushButton>("TxMinuteButton");
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *button = station.child<QPushButton>("HoundButton");
    auto *preset = station.child<QAction>("actionFT8PresetDefault");
    if (!period->isChecked())
      period->click();
    QVERIFY(period->isChecked());
    rx->setValue(1234);
    station.child<QAction>("actionSuperFox_mode")->setChecked(true);
    QCOMPARE(button->text(), QStringLiteral("Hound"));
    QVERIFY(period->isEnabled() && rx->isEnabled());

    button->click();
    QCOMPARE(button->text(), QStringLiteral("S-Hound"));
    QVERIFY(!period->isChecked());
    QVERIFY(!period->isEnabled());
    QCOMPARE(rx->value(), 750);
    QCOMPARE(station.window->stationState().rxFrequency(), 750);
    QVERIFY(!rx->isEnabled());
    QVERIFY(!preset->isEnabled());
    QVERIFY(!station.child<QAction>("actionUse_TX_frequency_jumps")->isChecked());
    // The period is not the operator's to choose meanwhile.
    period->setEnabled(true);
    period->click();
    QVERIFY(!period->isChecked());
    period->setEnabled(false);
    QVERIFY(allTxt(*station.window)
                .filter("SuperFox mode on: the Fox's slot is decoded by the SuperFox receiver")
                .size() == 1);

    if (leave == QLatin1String("HoundButton"))
      button->click();
    else
      station.child<QAction>(leave.toLatin1().constData())->trigger();
    QCOMPARE(button->text(), QStringLiteral("Hound"));
    QVERIFY(period->isChecked());
    QVERIFY(period->isEnabled());
    if (leave == QLatin1String("actionFT4"))
      // The switch moves to FT4's working frequency: a band change, which
      // puts Rx on Tx.
      QCOMPARE(rx->value(), station.child<QSpinBox>("TxFreqSpinBox")->value());
    else
      QCOMPARE(rx->value(), 1234);
    QVERIFY(rx->isEnabled());
    QVERIFY(preset->isEnabled());
    QVERIFY(allTxt(*station.window).filter("SuperFox mode off").size() == 1);
  }

  // A SuperFox Hound transmits to the DX call only while a signature of his,
  // confirmed by the verification service, was decoded in the last five
  // minutes on this dial. An unconfirmed or invalid one does not count.
  void superfox_hound_transmits_only_to_a_confirmed_fox_data()
  {
    QTest::addColumn<int>("heard");  // 0 nothing, 1 decoded, 2 confirmed, 3 confirmed then invalid
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("sent");
    QTest::newRow("never heard") << 0 << qint64 {0} << false;
    QTest::newRow("decoded, not confirmed") << 1 << qint64 {0} << false;
    QTest::newRow("confirmed") << 2 << qint64 {0} << true;
    QTest::newRow("confirmed five minutes ago") << 2 << qint64 {299000} << true;
    QTest::newRow("confirmed over five minutes ago") << 2 << qint64 {302000} << false;
    QTest::newRow("confirmed, then an invalid one") << 3 << qint64 {0} << false;
  }

  void superfox_hound_transmits_only_to_a_confirmed_fox()
  {
    QFETCH(int, heard);
    QFETCH(qint64, ageMs);
    QFETCH(bool, sent);
    auto station = start({{"Common/SuperFoxMode", true}});
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    rigReports(window, 14090000);
    KOVADateTime *clock = window.programClock();
    // The Hound's own period is the second one: 12:01:15.
    clock->pin_system_time(at(12, 1, 14, 500) - ageMs);
    auto const unpin = qScopeGuard([clock] { clock->unpin_system_time(); });
    station.child<QPushButton>("HoundButton")->click();
    QVERIFY(window.houndControl()->superFoxActive());
    autoSeqOff(station);
    station.child<QLineEdit>("dxCallEntry")->setText("W9XYZ");
    station.child<QPushButton>("genStdMsgsPushButton")->click();
    station.child<QRadioButton>("txrb1")->click();

    auto *hound = window.houndControl();
    QString const slot = QStringLiteral("20261212120045");
    if (heard >= 1)
      hound->foxHeard("W9XYZ", slot);
    if (heard >= 2)
      hound->foxVerdict("W9XYZ", slot, true);
    if (heard == 3) {
      hound->foxHeard("W9XYZ", "20261212120100");
      hound->foxVerdict("W9XYZ", "20261212120100", false);
    }
    clock->advance_pinned_time(ageMs);

    int const before = allTxt(window).size();
    auto *enable = station.child<QPushButton>("enableTxButton");
    enable->click();
    for (int i = 0; i < 3; ++i) {
      clock->advance_pinned_time(1000);
      QTest::qWait(250);
    }
    QStringList const written = allTxt(window).mid(before);
    QCOMPARE(written.filter(" Transmitting ").size(), sent ? 1 : 0);
    // Without a sound card the transmission itself ends at once; only the
    // gate's halt counts here.
    QStringList const halts = written.filter("Halt Tx triggered").filter("SuperFox");
    if (sent) {
      QVERIFY2(halts.isEmpty(), qPrintable(written.join('\n')));
    } else {
      QCOMPARE(halts.size(), 1);
      QVERIFY2(halts.first().endsWith("Transmission halted: SuperFox W9XYZ has not been decoded "
                                      "yet "),
               qPrintable(halts.first()));
      QVERIFY(!enable->isChecked());
    }
  }

  // A dial move of more than 50 Hz closes the gate while not transmitting; a
  // new band starts the search again and forgets the Fox.
  void a_moved_dial_closes_the_superfox_gate()
  {
    auto station = start({{"Common/SuperFoxMode", true}});
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    rigReports(window, 14090000);
    station.child<QPushButton>("HoundButton")->click();
    auto *hound = window.houndControl();
    hound->foxHeard("W9XYZ", "20261212120045");
    hound->foxVerdict("W9XYZ", "20261212120045", true);
    QVERIFY(hound->superFoxHeardRecently("W9XYZ/P", true));
    rigReports(window, 14090050);
    QVERIFY(hound->superFoxHeardRecently("W9XYZ", true));
    rigReports(window, 14090051);
    QVERIFY(!hound->superFoxHeardRecently("W9XYZ", true));
    QVERIFY(hound->superFoxHeardRecently("W9XYZ", false));
    rigReports(window, 7090000);
    QVERIFY(!hound->superFoxHeardRecently("W9XYZ", false));
  }

  // The Hound button's colours follow the window's style.
  void hound_button_follows_the_style()
  {
    auto station = start();
    QVERIFY(station.window);
    auto *button = station.child<QPushButton>("HoundButton");
    auto *dark = station.child<QAction>("actionUse_dark_style");
    button->click();
    QCOMPARE(background(button), shown(station, "#00ff00"));
    bool const wasDark = dark->isChecked();
    dark->trigger();
    QCOMPARE(dark->isChecked(), !wasDark);
    QCOMPARE(background(button), Radio::convert_dark("#00ff00", !wasDark));
    QVERIFY(Radio::convert_dark("#00ff00", true) != Radio::convert_dark("#00ff00", false));
  }
};

QTEST_MAIN(TestWindowHound)
#include "tst_window_hound.moc"
