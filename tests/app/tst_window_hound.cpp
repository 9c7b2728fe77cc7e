// SPDX-License-Identifier: GPL-3.0-or-later
// Working a DXpedition as a Hound on the running window: the Hound button
// refuses without split rig control off the FT8 frequencies, Hound mode parks
// Skip Tx1 and the messages a Hound does not send, SuperFox reception takes
// over the transmit period and the receive frequency and gives them back, and
// a SuperFox Hound transmits only to a Fox the verification service
// confirmed; a move to another band ends Hound mode.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "lib/dec_data.h"
#include "mainwindow/automation/hound_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/network/fakehttpserver.h"
#include "tests/support/message_boxes.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 at(int hh, int mm, int ss, int ms = 0)
  {
    return QDateTime {QDate {2026, 12, 12}, QTime {hh, mm, ss, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  // Closes every message box the window opens and remembers its texts; the
  // Hound frequency's warnings among them.
  class Boxes : public kova_test::BoxCloser
  {
  public:
    using BoxCloser::BoxCloser;
    QStringList hound() const { return texts.filter(QStringLiteral("Hound TX frequency")); }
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

  // The receive frequencies of the records the stand-in decoder was handed,
  // in request order.
  QList<int> requestRxFreqs(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QList<int> out;
    for (auto const &line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
      if (!line.startsWith(QLatin1String("params:")))
        continue;
      QByteArray const bytes = QByteArray::fromHex(line.section(' ', 1).toLatin1());
      dec_params_t p;
      if (bytes.size() != static_cast<int>(sizeof p))
        qFatal("a record of %d bytes", static_cast<int>(bytes.size()));
      std::memcpy(&p, bytes.constData(), sizeof p);
      out << p.rx_freq;
    }
    return out;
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
    auto station = kova_test::start_station(m_dir.filePath(QStringLiteral("h%1.ini").arg(m_run)),
                                            &m_network, values, kova_test::Show::no);
    // The tests speak for the rig.
    if (station.window)
      kova_test::take_rig_off_line(*station.window);
    return station;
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
    // The rig comes on line, and the window applies FT8 again, which tunes
    // it to 14.074 MHz; then the operator turns its knob to the row's dial.
    rigReports(*station.window, dial);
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

  // Skip Tx1, Hound mode, the AutoSeq level and whether the Tx frequency
  // may move are the station state's: whoever writes one, its controls show
  // it and Hound operation follows it; the operator's click writes it.
  void the_skip_boxes_hound_autoseq_and_tx_frequency_show_the_state()
  {
    auto station = start();
    QVERIFY(station.window);
    autoSeqOff(station);
    auto &state = station.window->stationState();
    auto *skipTx1 = station.child<QCheckBox>("skipTx1");
    auto *skipGrid = station.child<QCheckBox>("skipGrid");
    auto *hound = station.child<QAction>("actionEnable_hound_mode");
    auto *houndButton = station.child<QPushButton>("HoundButton");
    auto *autoSeq = station.child<QPushButton>("AutoSeqButton");
    auto *txFrequency = station.child<QSpinBox>("TxFreqSpinBox");
    state.setSkipTx1(false);
    struct
    {
      char const *what;
      std::function<void()> write;
      bool skip;
      bool skipOffered;
      bool hound;
      char const *level;
      bool txMovable;
    } const steps[] = {
        {"call priority first", [&] { station.child<QAction>("actionCallFirst")->trigger(); },
         false, true, false, "AutoSeq1", true},
        {"Skip Tx1 written", [&] { state.setSkipTx1(true); }, true, true, false, "AutoSeq1", true},
        {"Skip Tx1 taken away", [&] { state.setSkipTx1(false); }, false, true, false, "AutoSeq1",
         true},
        {"SkpGrid clicked", [&] { skipGrid->click(); }, true, true, false, "AutoSeq1", true},
        {"Hound mode written", [&] { state.setHoundMode(true); }, false, false, true, "AutoSeq1",
         true},
        {"Hound mode ended", [&] { state.setHoundMode(false); }, true, true, false, "AutoSeq1",
         true},
        {"the Hound button clicked", [&] { houndButton->click(); }, false, false, true, "AutoSeq1",
         true},
        {"the Hound action unchecked", [&] { hound->setChecked(false); }, true, true, false,
         "AutoSeq1", true},
        {"call priority mid", [&] { station.child<QAction>("actionCallMid")->trigger(); }, true,
         true, false, "AutoSeq2", true},
        {"the Tx frequency held", [&] { state.setTxFrequencyMovable(false); }, true, true, false,
         "AutoSeq2", false},
        {"the Tx frequency free", [&] { state.setTxFrequencyMovable(true); }, true, true, false,
         "AutoSeq2", true},
        {"call priority first again", [&] { station.child<QAction>("actionCallFirst")->trigger(); },
         true, true, false, "AutoSeq1", true},
    };
    for (auto const &step : steps) {
      step.write();
      QByteArray const what {step.what};
      QVERIFY2(state.skipTx1() == step.skip, what);
      QVERIFY2(skipTx1->isChecked() == step.skip && skipGrid->isChecked() == step.skip, what);
      QVERIFY2(skipTx1->isEnabled() == step.skipOffered, what);
      QVERIFY2(state.houndMode() == step.hound, what);
      QVERIFY2(hound->isChecked() == step.hound && houndButton->isChecked() == step.hound, what);
      QCOMPARE(autoSeq->text() + '|' + what, QLatin1String(step.level) + '|' + what);
      QCOMPARE(state.autoSeqLevel(), autoSeq->text().right(1).toInt());
      QVERIFY2(state.txFrequencyMovable() == step.txMovable, what);
      QVERIFY2(txFrequency->isEnabled() == step.txMovable, what);
    }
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
    for (int i = 0; i < 3; ++i)
      QVERIFY(kova_test::tick_at(window, clock->currentMSecsSinceEpoch2() + 1000));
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

  // A SuperFox Hound's decoder searches the Fox's period where his signal
  // was last decoded, and every other request from the third on at the
  // configured frequency; the receive frequency follows his signal. A dial
  // moved since starts the search again. A recording is searched at the
  // configured frequency until the Fox is decoded in it; a period the Fox
  // does not send in takes the station's own receive frequency.
  void superfox_search_sets_the_request_frequency()
  {
    QString const script = m_dir.filePath(QStringLiteral("superfox-search.txt"));
    QString const record = m_dir.filePath(QStringLiteral("superfox-record.txt"));
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      // A period per request; the Fox is decoded at 820 Hz live in the
      // second and at 900 Hz in the recording of the ninth.
      QByteArray text = "@period\n@period\n120000 -12  0.2  820 ~ $VERIFY$ K1FOX\n";
      for (int i = 0; i < 6; ++i)
        text += "@period\n";
      text += "@period\n120000 -12  0.2  900 ~ $VERIFY$ K1FOX\n@period\n@period\n@period\n";
      f.write(text);
    }
    QFile::remove(record);
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    // Off the standard FT8 frequencies, where a Hound works his Fox.
    auto station = start({{"Common/EnableHoundMode", true},
                          {"Common/SuperFoxMode", true},
                          {"Common/SuperFoxFreq", 750},
                          {"Common/DialFreq", 14090000}});
    qunsetenv("KOVA_STANDIN_SCRIPT");
    qunsetenv("KOVA_STANDIN_RECORD");
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    rigReports(window, 14090000);
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *decode = station.child<QPushButton>("DecodeButton");
    QCOMPARE(window.houndControl()->superFoxActive(), true);
    QCOMPARE(rx->value(), 750);

    auto const requests = [&](int count) {
      QTRY_COMPARE_WITH_TIMEOUT(int(requestRxFreqs(record).size()), count, 10000);
      QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
    };
    auto const replay = [&](QString const &name, int count) {
      QString const wav = m_dir.filePath(name);
      QVERIFY(kova_test::write_silent_recording(wav, 15));
      window.fileMenu()->openRecording(wav);
      requests(count);
    };
    // A recording of the Fox's period brings data to decode; the Monitor
    // button makes the station's data live again.
    replay(QStringLiteral("261212_120000.wav"), 1);
    auto *monitor = station.child<QPushButton>("monitorButton");
    monitor->click();
    monitor->click();
    QVERIFY(!monitor->isChecked());
    int count = 1;
    auto const decodeLive = [&] {
      decode->click();
      requests(++count);
    };
    decodeLive();  // the Fox decoded at 820 Hz
    QCOMPARE(rx->value(), 820);
    QVERIFY(!rx->isEnabled());
    for (int i = 0; i < 5; ++i)
      decodeLive();
    QCOMPARE(requestRxFreqs(record), (QList<int> {750, 750, 820, 820, 750, 820, 750}));

    // A period the Fox does not send in: the station's own receive
    // frequency.
    replay(QStringLiteral("261212_120015.wav"), ++count);
    QCOMPARE(requestRxFreqs(record).last(), 820);
    // A recording of the Fox's period: the configured frequency until he
    // is decoded in it (at 900 Hz), then there; the receive frequency stays
    // on the Fox heard live.
    replay(QStringLiteral("261212_120030.wav"), ++count);
    QCOMPARE(requestRxFreqs(record).last(), 750);
    decode->click();
    requests(++count);
    QCOMPARE(requestRxFreqs(record).last(), 900);
    QCOMPARE(rx->value(), 820);
    // The next recording starts at the configured frequency again.
    replay(QStringLiteral("261212_120100.wav"), ++count);
    QCOMPARE(requestRxFreqs(record).last(), 750);

    // Live again, with the dial moved 100 Hz: the search starts again at
    // 750 Hz.
    monitor->click();
    monitor->click();
    auto const moved = [&] {
      return allTxt(window).filter("SuperFox: dial moved, the Fox is to be decoded anew").size();
    };
    int const movedBefore = moved();
    rigReports(window, 14090100);
    decodeLive();
    QCOMPARE(requestRxFreqs(record).last(), 750);
    QCOMPARE(rx->value(), 750);
    QCOMPARE(moved(), movedBefore + 1);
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

  // The Hound button tells the last verification of a Fox decoded live: red
  // after the service called his code invalid, green again after a verified
  // one or a minute without another answer. The answer about a replayed
  // recording writes its line and leaves the button alone.
  void hound_button_shows_the_fox_verification()
  {
    FakeHttpServer service;
    QVERIFY(service.listen());
    service.set_handler([](FakeRequest const &request) {
      return FakeAnswer::ok(request.path().contains("/111111.") ? "K1FOX INVALID\n"
                                                                : "K1FOX VERIFIED\n");
    });
    // One period per decode: the replay's invalid, then live invalid,
    // verified, invalid.
    QString const script = m_dir.filePath(QStringLiteral("fox-colours.txt"));
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n120145 -12  0.2  750 ~ $VERIFY$ K1FOX 111111\n"
              "@period\n120015 -12  0.2  750 ~ $VERIFY$ K1FOX 111111\n"
              "@period\n120045 -12  0.2  750 ~ $VERIFY$ K1FOX 222222\n"
              "@period\n120115 -12  0.2  750 ~ $VERIFY$ K1FOX 111111\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    auto station = start({{"Common/EnableHoundMode", true},
                          {"Common/FoxVerify", true},
                          {"Common/OTPUrl", service.url()},
                          {"Common/DialFreq", 14090000}});
    qunsetenv("KOVA_STANDIN_SCRIPT");
    QVERIFY(station.window);
    auto *button = station.child<QPushButton>("HoundButton");
    auto *decode = station.child<QPushButton>("DecodeButton");
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    QVERIFY(station.child<QAction>("actionEnable_hound_mode")->isChecked());
    QCOMPARE(background(button), shown(station, "#00ff00"));
    auto *clock = station.window->programClock();
    int answers = 0;
    auto const answered = [&] {
      ++answers;
      QTRY_COMPARE_WITH_TIMEOUT(int(service.requests().size()), answers, 10000);
      QTRY_COMPARE_WITH_TIMEOUT(band->toPlainText().count(QStringLiteral("K1FOX ")), answers, 5000);
      QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
    };

    // A recording of another day: its invalid answer is shown, not worn.
    QString const wav = m_dir.filePath(QStringLiteral("261211_120145.wav"));
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    station.window->fileMenu()->openRecording(wav);
    answered();
    QVERIFY(band->toPlainText().contains("120145   0  0.0  750 ~ K1FOX invalid"));
    QTest::qWait(300);  // and the button stays green
    QCOMPARE(background(button), shown(station, "#00ff00"));

    // The Monitor button makes the station's data live again; the Decode
    // button then decodes it as heard.
    auto *monitor = station.child<QPushButton>("monitorButton");
    monitor->click();
    monitor->click();
    auto const decodeLive = [&](int hh, int mm, int ss) {
      clock->pin_system_time(at(hh, mm, ss));
      decode->click();
      answered();
    };

    decodeLive(12, 0, 29);
    QVERIFY(band->toPlainText().contains("120015   0  0.0  750 ~ K1FOX invalid"));
    QTRY_COMPARE_WITH_TIMEOUT(background(button), shown(station, "#ff3c3c"), 2000);

    decodeLive(12, 0, 59);
    QVERIFY(band->toPlainText().contains("120045   0  0.0  750 ~ K1FOX verified"));
    QTRY_COMPARE_WITH_TIMEOUT(background(button), shown(station, "#00ff00"), 2000);

    // Red again, and green once a minute passes without another answer.
    decodeLive(12, 1, 29);
    QTRY_COMPARE_WITH_TIMEOUT(background(button), shown(station, "#ff3c3c"), 2000);
    // The minute is the program clock's.
    clock->advance_pinned_time(59000);
    QTest::qWait(1500);  // still red until the minute is over
    QCOMPARE(background(button), shown(station, "#ff3c3c"));
    clock->advance_pinned_time(1000);
    QTRY_COMPARE_WITH_TIMEOUT(background(button), shown(station, "#00ff00"), 5000);
    clock->unpin_system_time();
  }
  // A move to another band by the band combo leaves Hound mode on a
  // standard FT8 frequency, and empties both decode panes where the
  // operator asked for it, keeping them otherwise.
  void band_change_ends_hound_mode_data()
  {
    QTest::addColumn<bool>("erase");
    QTest::newRow("panes erased") << true;
    QTest::newRow("panes kept") << false;
  }

  void band_change_ends_hound_mode()
  {
    QFETCH(bool, erase);
    auto station = start({{"Common/EraseWindowsAtBandChange", erase}});
    QVERIFY(station.window);
    rigReports(*station.window, 14080000);
    rigReports(*station.window, 14080000);
    QCOMPARE(station.window->stationState().dialFrequency(), quint64 {14080000});
    auto *button = station.child<QPushButton>("HoundButton");
    auto *action = station.child<QAction>("actionEnable_hound_mode");
    button->click();
    QVERIFY(action->isChecked());
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    auto *rx = station.child<DisplayText>("decodedTextBrowser2");
    band->setPlainText(QStringLiteral("120015 -10  0.1 1200 ~ CQ K1FOX FN42"));
    rx->setPlainText(QStringLiteral("120015 -10  0.1 1200 ~ K1ABC K1FOX -10"));

    auto *combo = station.child<QComboBox>("bandComboBox");
    int const row =
        kova_test::combo_row(combo, station.window->configuration()->frequencies(), 7074000);
    QVERIFY(row >= 0);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    QVERIFY(!action->isChecked());
    QVERIFY(!button->isChecked());
    QCOMPARE(band->toPlainText().isEmpty(), erase);
    QCOMPARE(rx->toPlainText().isEmpty(), erase);
  }
};

QTEST_MAIN(TestWindowHound)
#include "tst_window_hound.moc"
