// SPDX-License-Identifier: GPL-3.0-or-later
// Mode switching in the station window, through the Mode menu's actions:
// each mode's period, transmit submode, texts and controls, the decoder's
// record of the next request, the WSPR layout and the filter it greys, the
// RRR box FT4 fixes, and the modes a contest activity selects and gives
// back.

#include <cstring>
#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAudioFormat>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/radio.h"
#include "lib/dec_data.h"
#include "mainwindow/cycle/msk144_control.h"
#include "mainwindow/look/style/clock_style.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/mode_table.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

class TestWindowModes : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  QString m_recording;
  int m_run {0};

  kova_test::Station start(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("modes"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    return kova_test::start_station(m_dir.filePath(QStringLiteral("m%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  // Replays the silent period and returns the record of the request it
  // made, as the decoder finds it in the shared block.
  static bool request(kova_test::Station const &station, QString const &recording,
                      dec_params_t &params)
  {
    auto const *block = static_cast<char const *>(station.memory->constData());
    auto const count = [block] {
      dec_params_t p;
      std::memcpy(&p, block + decoder_exchange::params_offset, sizeof p);
      return p.request_count;
    };
    auto const before = count();
    station.window->fileMenu()->openRecording(recording);
    if (!QTest::qWaitFor([&] { return count() != before; }, 10000))
      return false;
    std::memcpy(&params, block + decoder_exchange::params_offset, sizeof params);
    auto *decode = station.child<QPushButton>("DecodeButton");
    return QTest::qWaitFor([decode] { return decode->isEnabled(); }, 10000);
  }

  static QProgressBar *periodBar(kova_test::Station const &station)
  {
    return station.window->statusBar()->findChild<QProgressBar *>();
  }

  // A colour of the window as the style in use shows it.
  static QString colour(kova_test::Station const &station, char const *light)
  {
    bool const dark = station.child<QAction>("actionUse_dark_style")->isChecked();
    return Radio::convert_dark(QLatin1String(light), dark);
  }

  static bool shown(kova_test::Station const &station, char const *name)
  {
    return station.child<QWidget>(name)->isVisibleTo(station.window.get());
  }

  // Opens the settings dialog from the File menu, lets edit change it and
  // closes it with OK.
  static void settings(kova_test::Station const &station,
                       std::function<void(QDialog *)> const &edit)
  {
    kova_test::edit_settings(*station.window, edit);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qputenv("KOVA_STANDIN_RECORD", m_dir.filePath("standin.txt").toLocal8Bit());
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(12000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    QVERIFY(QDir {m_dir.path()}.mkpath("rec"));
    m_recording = m_dir.filePath("rec/261212_120000.wav");
    BWFFile file {format, m_recording};
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray const zeros(15 * 12000 * 2, '\0');
    QCOMPARE(file.write(zeros), qint64 {zeros.size()});
  }

  // Every row of the mode table chosen from the Mode menu of a window in
  // another mode, with AutoSeq off and transmitting in the first period:
  // the state the tick and the decoder read, the menu's mark, the Tx-mode
  // and TX period buttons, the pane headers, the period bar, the controls
  // only FT8 shows, and the record of the next decode request.
  void every_mode_switches_data()
  {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<double>("period");
    QTest::addColumn<QString>("txModeText");
    QTest::addColumn<bool>("txModeEnabled");
    QTest::addColumn<bool>("autoSeq");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("modeCode");  // -1: the zaruvu9 decoder has no part in it
    QTest::addColumn<int>("txModeCode");
    auto const row = [](char const *action, char const *from, char const *mode, char const *modeTx,
                        double period, char const *txText, bool txEnabled, bool autoSeq,
                        char const *first, char const *second, char const *header, char const *bar,
                        int code, int txCode) {
      QTest::newRow(mode) << QString {action} << QString {from} << QString {mode}
                          << QString {modeTx} << period << QString {txText} << txEnabled << autoSeq
                          << QString {first} << QString {second}
                          << QString {header} + "Freq   Message" << QString {bar} << code << txCode;
    };
    char const *const ft = "UTC     dB   DT ";
    char const *const slow = "UTC   dB   DT ";
    row("actionFT8", "JT9", "FT8", "FT8", 15.0, "Tx FT8 ~", false, true, "TX 00/30", "TX 15/45", ft,
        "%v/15", 8, 9);
    row("actionFT4", "FT8", "FT4", "FT4", 7.5, "Tx FT4 :", false, true, "TX 00", "TX 7.5", ft,
        "%v/7.5", 4, 0);
    row("actionFT2", "FT8", "FT2", "FT2", 3.75, "Tx FT2 ;", false, true, "TX 0.0", "TX 3.75", ft,
        "%v/3.75", 52, 0);
    row("actionJT65", "FT8", "JT65", "JT65", 60.0, "Tx JT65  #", false, false, "TX Even", "TX Odd",
        slow, "%v/60", 65, 65);
    row("actionJT9_JT65", "FT8", "JT9+JT65", "JT65", 60.0, "Tx JT65  #", true, false, "TX Even",
        "TX Odd", slow, "%v/60", 74, 65);
    row("actionJT9", "FT8", "JT9", "JT9", 60.0, "Tx JT9  @", false, false, "TX Even", "TX Odd",
        slow, "%v/60", 9, 9);
    row("actionT10", "FT8", "T10", "T10", 60.0, "Tx T10  +", false, false, "TX Even", "TX Odd",
        slow, "%v/60", 10, 10);
    row("actionMSK144", "FT8", "MSK144", "MSK144", 15.0, "Tx MSK144 &&", false, true, "TX 1st",
        "TX 2nd", "UTC     dB    T ", "%v/15", -1, 0);
  }
  void every_mode_switches()
  {
    QFETCH(QString, action);
    QFETCH(QString, from);
    QFETCH(QString, mode);
    QFETCH(QString, modeTx);
    QFETCH(double, period);
    QFETCH(QString, txModeText);
    QFETCH(bool, txModeEnabled);
    QFETCH(bool, autoSeq);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, header);
    QFETCH(QString, bar);
    QFETCH(int, modeCode);
    QFETCH(int, txModeCode);
    auto station = start({{"Common/Mode", from},
                          {"Common/AutoSequence", false},
                          {"Common/MSK144Enabled", true},
                          {"Common/MSK144TRperiod", 15},
                          {"MainWindow/TxFirst", true}});
    auto &state = station.window->stationState();
    QCOMPARE(state.mode(), from);
    // The decoder has taken the mode of the start.
    dec_params_t params {};
    if (modeCode >= 0)
      QVERIFY(request(station, m_recording, params));

    auto *chosen = station.child<QAction>(qPrintable(action));
    chosen->trigger();
    QCOMPARE(state.mode(), mode);
    QCOMPARE(state.modeTx(), modeTx);
    QCOMPARE(state.period(), period);
    QVERIFY(chosen->isChecked());
    for (auto *other : chosen->actionGroup()->actions())
      QCOMPARE(other->isChecked(), other == chosen);
    auto *txMode = station.child<QPushButton>("pbTxMode");
    QCOMPARE(txMode->text(), txModeText);
    QCOMPARE(txMode->isEnabled(), txModeEnabled);
    QCOMPARE(shown(station, "pbTxMode"), mode != "FT8");
    QCOMPARE(station.child<QAbstractButton>("AutoSeqButton")->isChecked(), autoSeq);
    QCOMPARE(station.child<QLabel>("decodedTextLabel")->text(), header);
    QCOMPARE(station.child<QLabel>("decodedTextLabel2")->text(), header);
    QStringList statusTexts;
    for (auto *label : station.window->statusBar()->findChildren<QLabel *>())
      statusTexts << label->text();
    QVERIFY2(statusTexts.contains(mode) && !statusTexts.contains(from),
             qPrintable(statusTexts.join('|')));
    QCOMPARE(periodBar(station)->format(), bar);
    QCOMPARE(periodBar(station)->maximum(), int(period));
    // Controls only FT8 offers.
    QCOMPARE(shown(station, "syncButton"), mode == "FT8");
    QCOMPARE(shown(station, "DTCenterSpinBox"), mode == "FT8");
    QCOMPARE(station.child<QWidget>("candListSpinBox")->isEnabled(), mode == "FT8");
    QCOMPARE(station.child<QAction>("actionEnable_hound_mode")->isEnabled(), mode == "FT8");
    QCOMPARE(station.child<QWidget>("HoundButton")->isEnabled(), mode == "FT8");
    // FT4 and FT2 fix the hint on.
    auto *hint = station.child<QAbstractButton>("hintButton");
    if (mode == "FT4" || mode == "FT2" || mode == "FT8") {
      QVERIFY(hint->isChecked());
      QVERIFY(!hint->isEnabled());
    }
    QCOMPARE(shown(station, "hintButton"), mode != "FT8");

    auto *minute = station.child<QPushButton>("TxMinuteButton");
    QVERIFY(minute->isEnabled());
    QCOMPARE(minute->text(), first);
    QCOMPARE(minute->styleSheet(),
             QStringLiteral("QPushButton {background: %1}").arg(colour(station, "#96ffff")));
    minute->click();
    QCOMPARE(minute->text(), second);
    QCOMPARE(minute->styleSheet(),
             QStringLiteral("QPushButton {background: %1}").arg(colour(station, "#ffff96")));

    if (modeCode < 0)
      return;
    QVERIFY(request(station, m_recording, params));
    QCOMPARE(params.mode_code, modeCode);
    if (txModeCode)
      QCOMPARE(params.tx_mode_code, txModeCode);
    QCOMPARE(params.period_s, int(period));
    QCOMPARE(params.mode_changed, true);
    // Told once: the next request of the same mode is no switch.
    QVERIFY(request(station, m_recording, params));
    QCOMPARE(params.mode_changed, false);
    QCOMPARE(params.mode_code, modeCode);
  }

  // Choosing the mode in force again runs the switch once more: the
  // decoder is told of it, the texts stay.
  void the_same_mode_again_is_a_switch()
  {
    auto station = start({{"Common/Mode", "FT4"}});
    dec_params_t params {};
    QVERIFY(request(station, m_recording, params));
    QVERIFY(request(station, m_recording, params));
    QCOMPARE(params.mode_changed, false);
    station.child<QAction>("actionFT4")->trigger();
    QCOMPARE(station.child<QPushButton>("TxMinuteButton")->text(), QStringLiteral("TX 00"));
    QVERIFY(request(station, m_recording, params));
    QCOMPARE(params.mode_changed, true);
    QCOMPARE(params.mode_code, 4);
  }

  // The TX period button shows the state's period, whoever sets it: the
  // stored choice at start, the program through the state, and the
  // operator's click, which the state takes.
  void the_tx_period_button_shows_the_state_data()
  {
    QTest::addColumn<bool>("stored");
    QTest::newRow("first stored") << true;
    QTest::newRow("second stored") << false;
  }
  void the_tx_period_button_shows_the_state()
  {
    QFETCH(bool, stored);
    auto station = start({{"Common/Mode", "FT8"}, {"MainWindow/TxFirst", stored}});
    auto &state = station.window->stationState();
    auto *minute = station.child<QPushButton>("TxMinuteButton");
    auto const face = [](bool first) {
      return first ? QStringLiteral("TX 00/30") : QStringLiteral("TX 15/45");
    };
    QCOMPARE(state.txFirst(), stored);
    QCOMPARE(minute->isChecked(), stored);
    QCOMPARE(minute->text(), face(stored));
    state.setTxFirst(!stored);
    QCOMPARE(minute->isChecked(), !stored);
    QCOMPARE(minute->text(), face(!stored));
    minute->click();
    QCOMPARE(state.txFirst(), stored);
    QCOMPARE(minute->isChecked(), stored);
    QCOMPARE(minute->text(), face(stored));
  }

  // WSPR-2 brings its layout, and any QSO mode takes it away again.
  void wspr_layout_comes_and_goes()
  {
    auto station = start({{"Common/Mode", "FT8"}, {"Common/WSPRfreq", 1520}});
    auto &state = station.window->stationState();
    auto *stack = station.child<QStackedWidget>("controls_stack_widget");
    QCOMPARE(stack->currentIndex(), 0);
    station.child<QAction>("actionWSPR_2")->trigger();
    QCOMPARE(state.mode(), QStringLiteral("WSPR-2"));
    QCOMPARE(state.modeTx(), QStringLiteral("WSPR"));
    QCOMPARE(state.period(), 120.0);
    QVERIFY(station.child<QAction>("actionWSPR_2")->isChecked());
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(!shown(station, "decodedTextBrowser2"));
    QVERIFY(!shown(station, "decodedTextLabel2"));
    QVERIFY(shown(station, "WSPR_controls_widget"));
    QVERIFY(!station.child<QWidget>("DX_controls_widget")->isEnabled());
    for (char const *off : {"logQSOButton", "DecodeButton", "AutoSeqButton", "hintButton",
                            "AutoTxButton", "TxMinuteButton", "ClearDxButton"})
      QVERIFY2(!station.child<QWidget>(off)->isEnabled(), off);
    QCOMPARE(station.child<QLabel>("decodedTextLabel")->text(),
             QStringLiteral("UTC    dB   DT     Freq     Drift  Call          Grid    dBm   Dist"));
    auto *minute = station.child<QPushButton>("TxMinuteButton");
    QCOMPARE(minute->text(), QStringLiteral("N/A"));
    // Grey, as the clock's WSPR style leaves it after the button's own.
    QCOMPARE(minute->styleSheet(),
             clock_style::wspr_button_sheet(
                 station.child<QAction>("actionUse_dark_style")->isChecked()));
    QCOMPARE(periodBar(station)->format(), QStringLiteral("%v/%m"));
    QCOMPARE(periodBar(station)->maximum(), 120);
    QCOMPARE(station.child<QPushButton>("pbTxMode")->text(), QStringLiteral("Tx WSPR"));
    QCOMPARE(station.child<QSpinBox>("TxFreqSpinBox")->value(),
             station.child<QSpinBox>("WSPRfreqSpinBox")->value());

    station.child<QAction>("actionJT9")->trigger();
    QCOMPARE(state.mode(), QStringLiteral("JT9"));
    QCOMPARE(state.modeTx(), QStringLiteral("JT9"));
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(shown(station, "decodedTextBrowser2"));
    QVERIFY(!shown(station, "WSPR_controls_widget"));
    QVERIFY(station.child<QWidget>("DX_controls_widget")->isEnabled());
    for (char const *on : {"logQSOButton", "DecodeButton", "AutoSeqButton", "AutoTxButton",
                           "TxMinuteButton", "ClearDxButton"})
      QVERIFY2(station.child<QWidget>(on)->isEnabled(), on);
    QCOMPARE(station.child<QLabel>("decodedTextLabel")->text(),
             QStringLiteral("UTC   dB   DT Freq   Message"));
    QCOMPARE(minute->text(), QStringLiteral("TX Even"));
  }

  // WSPR greys the filter button: the waterfall's filter clicks leave the
  // filter off there, and switch it again in a QSO mode.
  void waterfall_filter_clicks_follow_the_layout()
  {
    auto station = start({{"Common/Mode", "FT8"}});
    WideGraph *graph = station.window->wideGraph();
    QVERIFY(graph);
    auto *filter = station.child<QPushButton>("filterButton");
    if (filter->isChecked())
      filter->click();
    QVERIFY(!filter->isChecked());
    station.child<QAction>("actionWSPR_2")->trigger();
    emit graph->filter_on3();
    QVERIFY(!filter->isChecked());
    emit graph->toggle_filter3();
    QVERIFY(!filter->isChecked());
    station.child<QAction>("actionFT8")->trigger();
    emit graph->filter_on3();
    QVERIFY(filter->isChecked());
    emit graph->toggle_filter3();
    QVERIFY(!filter->isChecked());
  }

  // The buttons beside the hidden Rx-frequency pane keep their width in
  // WSPR instead of stretching over the right half of the window.
  void wspr_keeps_the_button_column_narrow()
  {
    auto station = start({{"Common/Mode", "FT8"}});
    station.window->resize(1400, 800);
    station.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(station.window.get()));
    auto *tune = station.child<QWidget>("tuneButton");
    QTRY_VERIFY(tune->width() > 0);
    int const narrow = tune->width();
    station.child<QAction>("actionWSPR_2")->trigger();
    QTest::qWait(100);  // the button does not widen within the time
    QVERIFY2(tune->width() < 2 * narrow, qPrintable(QString::number(tune->width())));
    station.child<QAction>("actionFT8")->trigger();
    QTRY_COMPARE(tune->width(), narrow);
  }

  // FT4 fixes RR73 and remembers that RRR was on; FT8 gives RRR back.
  void rrr_is_parked_by_ft4()
  {
    auto station = start({{"Common/Mode", "FT8"}, {"MainWindow/RRR/RR73", true}});
    auto *rrr = station.child<QCheckBox>("rrrCheckBox");
    if (!rrr->isChecked())
      rrr->click();
    QVERIFY(rrr->isChecked());
    station.child<QAction>("actionFT4")->trigger();
    QVERIFY(!rrr->isChecked());
    QVERIFY(!rrr->isEnabled());
    QVERIFY(!station.child<QWidget>("rrr1CheckBox")->isEnabled());
    station.child<QAction>("actionFT2")->trigger();
    QVERIFY(!rrr->isChecked());
    station.child<QAction>("actionFT8")->trigger();
    QVERIFY(rrr->isChecked());
    QVERIFY(rrr->isEnabled());

    // Unchecked on entering FT4: nothing to give back.
    rrr->click();
    station.child<QAction>("actionFT4")->trigger();
    station.child<QAction>("actionFT8")->trigger();
    QVERIFY(!rrr->isChecked());
  }

  // What FT4 parks and FT8 gives back is the station's RRR choice, not the
  // first tab's box alone: the second tab's box and the sign-off button
  // follow it both ways.
  void rrr_parked_by_ft4_is_the_station_choice()
  {
    auto station = start({{"Common/Mode", "FT8"}, {"MainWindow/RRR/RR73", true}});
    StationState const &state = station.window->stationState();
    struct Step
    {
      char const *mode;
      bool rrr;
      char const *signOff;
    } const steps[] = {
        {"actionFT8", true, "RRR"}, {"actionFT4", false, "RR73"}, {"actionFT8", true, "RRR"}};
    for (auto const &step : steps) {
      station.child<QAction>(step.mode)->trigger();
      QString const where = QString::fromLatin1(step.mode);
      QVERIFY2(state.rrr() == step.rrr, qPrintable(where));
      QVERIFY2(station.child<QCheckBox>("rrrCheckBox")->isChecked() == step.rrr, qPrintable(where));
      QVERIFY2(station.child<QCheckBox>("rrr1CheckBox")->isChecked() == step.rrr,
               qPrintable(where));
      QCOMPARE(station.child<QPushButton>("pbSendRRR")->text(), QLatin1String(step.signOff));
    }
  }

  // A switch to FT4 turns the hint on for the decoder too, not only on the
  // button: the next request asks for it.
  void ft4_turns_the_hint_on_for_the_decoder()
  {
    auto station = start({{"Common/Mode", "JT65"}, {"Common/Hint", false}});
    auto *hint = station.child<QAbstractButton>("hintButton");
    QVERIFY(!hint->isChecked());
    dec_params_t params {};
    QVERIFY(request(station, m_recording, params));
    QCOMPARE(int(params.hint), 0);
    station.child<QAction>("actionFT4")->trigger();
    QVERIFY(hint->isChecked());
    QVERIFY(request(station, m_recording, params));
    QCOMPARE(int(params.hint), 1);
  }

  // The dual mode chosen from the menu starts on JT65; a click on the
  // waterfall in the other half turns the Tx submode over, the Tx frequency
  // following. In JT65 alone the same click turns nothing over.
  void dual_mode_follows_the_waterfall()
  {
    auto station = start({{"Common/Mode", "FT8"}, {"WideGraph/Fmin", 2400}});
    auto &state = station.window->stationState();
    auto *graph = station.window->wideGraph();
    QVERIFY(graph);
    auto *button = station.child<QPushButton>("pbTxMode");
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *tx = station.child<QSpinBox>("TxFreqSpinBox");
    station.child<QAction>("actionJT9_JT65")->trigger();
    QCOMPARE(state.modeTx(), QStringLiteral("JT65"));
    rx->setValue(2700);
    emit graph->setRxFreq3(2700);
    QCOMPARE(state.modeTx(), QStringLiteral("JT9"));
    QCOMPARE(button->text(), QStringLiteral("Tx JT9  @"));
    QCOMPARE(tx->value(), 2700);
    rx->setValue(2000);
    emit graph->setRxFreq3(2000);
    QCOMPARE(state.modeTx(), QStringLiteral("JT65"));
    QCOMPARE(button->text(), QStringLiteral("Tx JT65  #"));
    QCOMPARE(tx->value(), 2000);

    station.child<QAction>("actionJT65")->trigger();
    rx->setValue(2700);
    emit graph->setRxFreq3(2700);
    QCOMPARE(state.modeTx(), QStringLiteral("JT65"));
    QCOMPARE(button->text(), QStringLiteral("Tx JT65  #"));
  }

  // MSK144 while not enabled: the mode and its mark stay.
  void msk144_needs_enabling()
  {
    auto station = start({{"Common/Mode", "JT65"}});
    auto &state = station.window->stationState();
    auto *msk = station.child<QAction>("actionMSK144");
    msk->trigger();
    QCOMPARE(state.mode(), QStringLiteral("JT65"));
    QCOMPARE(state.period(), 60.0);
    QVERIFY(!msk->isChecked());
    QVERIFY(station.child<QAction>("actionJT65")->isChecked());
    QVERIFY(!station.window->runModeSlot(QStringLiteral("MSK144")));
    QVERIFY(!station.window->runModeSlot(QStringLiteral("jt9")));
    QCOMPARE(state.mode(), QStringLiteral("JT65"));
    QVERIFY(station.window->runModeSlot(QStringLiteral("T10")));
    QCOMPARE(state.mode(), QStringLiteral("T10"));
    QVERIFY(station.child<QAction>("actionT10")->isChecked());
  }

  // Every mode switch abandons the MSK144 windows in flight: the receiver
  // starts a new run, whatever the new mode.
  void a_mode_switch_starts_a_new_msk144_run()
  {
    auto station = start({{"Common/Mode", "MSK144"}, {"Common/MSK144Enabled", true}});
    QCOMPARE(station.window->stationState().mode(), QStringLiteral("MSK144"));
    auto const *msk = station.window->msk144();
    QVERIFY(msk);
    for (char const *action : {"actionFT8", "actionMSK144", "actionJT65", "actionFT8"}) {
      int const before = msk->run();
      station.child<QAction>(action)->trigger();
      QVERIFY2(msk->run() > before, action);
    }
  }

  // The mode table lists the nine modes with their menu actions, in menu
  // order, and each entry of the Mode menu runs its own row's switch.
  void mode_table_is_the_menu()
  {
    auto station = start({{"Common/MSK144Enabled", true}});
    auto &state = station.window->stationState();
    QStringList names;
    QStringList actions;
    for (auto const &row : mode_table::rows()) {
      names << row.name;
      actions << row.action;
    }
    QCOMPARE(names, (QStringList {"FT8", "FT4", "FT2", "JT65", "JT9+JT65", "JT9", "T10", "MSK144",
                                  "WSPR-2"}));
    QStringList menu;
    for (auto *action : station.child<QAction>("actionFT8")->actionGroup()->actions())
      menu << action->objectName();
    QCOMPARE(actions, menu);
    // Backwards, so that each entry leaves another mode than its own.
    for (auto row = mode_table::rows().rbegin(); row != mode_table::rows().rend(); ++row) {
      auto *action = station.child<QAction>(row->action);
      action->trigger();
      QCOMPARE(state.mode(), QString::fromLatin1(row->name));
      QVERIFY2(action->isChecked(), row->action);
    }
  }

  // A contest activity chosen in the settings selects FT8 from JT65 and
  // parks JT65 with the operator's controls; None gives JT65 back.
  void contest_parks_and_restores_the_mode()
  {
    auto station = start({{"Common/Mode", "JT65"}, {"Common/AutoSequence", false}});
    auto &state = station.window->stationState();
    auto *autoTx = station.child<QAbstractButton>("AutoTxButton");
    bool const operatorsAutoTx = autoTx->isChecked();
    settings(station, [](QDialog *dialog) {
      kova_test::child<QAbstractButton>(dialog, "rbSpecialOpWWDigi")->click();
    });
    QCOMPARE(state.mode(), QStringLiteral("FT8"));
    QVERIFY(station.child<QAction>("actionFT8")->isChecked());
    QVERIFY(!station.child<QAction>("actionJT65")->isEnabled());
    QVERIFY(station.child<QAction>("actionFT4")->isEnabled());
    QCOMPARE(station.child<QLineEdit>("directionLineEdit")->text(), QStringLiteral("WW"));

    settings(station, [](QDialog *dialog) {
      kova_test::child<QAbstractButton>(dialog, "rbSpecialOpNone")->click();
    });
    QCOMPARE(state.mode(), QStringLiteral("JT65"));
    QCOMPARE(state.period(), 60.0);
    QVERIFY(station.child<QAction>("actionJT65")->isChecked());
    QVERIFY(station.child<QAction>("actionJT65")->isEnabled());
    QCOMPARE(autoTx->isChecked(), operatorsAutoTx);
  }
};

QTEST_MAIN(TestWindowModes)
#include "tst_window_modes.moc"
