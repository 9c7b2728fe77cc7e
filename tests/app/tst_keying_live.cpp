// SPDX-License-Identifier: GPL-3.0-or-later
// The station keying a real transmitter path: a private PulseAudio null
// sink as the sound card, Hamlib's dummy rig ("None") echoing push-to-talk,
// and the program clock pinned and moved along with real time. In FT2 the
// station keys only inside its own transmit window, writes its Transmitting
// line, plays the tones of its message into the sink (checked against the
// project's own generator), stops on Halt Tx and stays off once the
// watchdog has tripped. Without an audio output the push-to-talk it asked
// for is released again. After JT9, WSPR goes out at its own tone spacing.

#include <QAction>
#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QSharedMemory>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <string>
#include <vector>

#include "audio/soundoutput.h"
#include "core/kovadatetime.h"
#include "lib/ft4/genft4.h"
#include "lib/jt/gen65.h"
#include "lib/jt/gen9.h"
#include "lib/txdata.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

namespace
{
  // 12:00:00 UTC starts an FT2 cycle (7.5 s) and an FT2 period (3.75 s).
  qint64 const base = QDateTime {QDate {2026, 12, 12}, QTime {12, 0}, Qt::UTC}.toMSecsSinceEpoch();
  int const nsps = 1152;  // FT2 samples per symbol at 48 kHz
  QString const message = QStringLiteral("CQ K1ABC FN42");

  struct PttEdge
  {
    qint64 at;  // pinned program-clock ms since base
    bool on;
  };

  double goertzel(std::vector<float> const &x, std::size_t from, std::size_t n, double f)
  {
    double const w = 2.0 * M_PI * f / 48000.0;
    double const c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      double const s0 = x[i] + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
  }

  QStringList lines(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
}

class TestKeyingLive : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;

  QString allTxt() const
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    return data.filePath(QStringLiteral("202612_ALL.TXT"));
  }

  // A station window on its own settings file and shared block.
  struct Station
  {
    QSettings settings;
    QSharedMemory memory;
    bool created;
    MainWindow window;
    Station(QString const &ini, QString const &key, QNetworkAccessManager *network)
      : settings {ini, settings_store::format()}
      , memory {key}
      , created {memory.create(13692348)}
      , window {true, &settings, &memory, 4u, network, QProcessEnvironment::systemEnvironment()}
    {
      kova_test::settle_start(window);
    }
  };

  QString writeIni(QString const &name, QByteArray const &configuration,
                   QByteArray const &mode = "FT2", QByteArray const &more = {})
  {
    QFile ini {m_dir.filePath(name)};
    if (!ini.open(QIODevice::WriteOnly))
      return {};
    // The Tx level saved at the last exit is applied at start: the full
    // level, so that the sink hears the tones well above its noise.
    ini.write("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nRig=None\n" + configuration +
              "[Common]\nMode=" + mode + "\nOutAttenuation=450\n" + more);
    return ini.fileName();
  }

  static void prepare(MainWindow &window)
  {
    window.findChild<QSpinBox *>("TxFreqSpinBox")->setValue(1500);
    window.findChild<QLineEdit *>("tx1")->setText(message);
    // The tick sends the message the form shows selected; the rows are the
    // operator's to choose only while AutoSeq is off.
    if (auto *autoSeq = window.findChild<QPushButton *>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    window.findChild<QRadioButton *>("txrb1")->click();
  }

  // The dummy rig keeps its last frequency for the whole test program: after
  // a WSPR test a new window may start on the WSPR dial, where the guard
  // refuses a tune at 1,500 Hz (inside the WSPR sub-band) with a warning.
  static void keepClearOfWsprSubBand(MainWindow &window)
  {
    window.findChild<QSpinBox *>("TxFreqSpinBox")->setValue(2500);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
    QCoreApplication::setApplicationName(
        QStringLiteral("KOVA - keying test %1").arg(QCoreApplication::applicationPid()));
  }

  void ft2_keys_its_window_plays_its_tones_and_halts()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QAudioDeviceInfo monitor;
    for (auto const &info : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
      if (info.deviceName() == QLatin1String("kova_null.monitor"))
        monitor = info;
    // The daemon runs and Qt's plugin is installed: the sink must be listed.
    QVERIFY2(!monitor.isNull(), "Qt Multimedia does not list the running null sink's monitor");

    // Half a second of playback buffer, as an operator on a busy machine
    // sets it: the suite runs beside other programs.
    qputenv("KOVA_TX_AUDIO_BUFFER_FRAMES", "24000");
    QString const ini = writeIni("live.ini", "SoundOutName=kova_null\nTxWatchdogTimer=1\n");
    Station station {ini, QCoreApplication::applicationName(), &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    prepare(window);
    auto *enableTx = window.findChild<QPushButton *>("enableTxButton");
    auto *haltTx = window.findChild<QPushButton *>("stopTxButton");

    // Start 1.5 s before a cycle: the other period is running.
    kova_test::ClockDriver clock {window.programClock(), base - 1500};
    QList<PttEdge> ptt;
    connect(window.configuration(), &Configuration::transceiver_update, this,
            [&](Transceiver::TransceiverState const &s) {
              if (ptt.isEmpty() ? s.ptt : ptt.last().on != s.ptt)
                ptt << PttEdge {clock.since(base), s.ptt};
            });

    QAudioInput capture {monitor, kova_test::pcm_format(48000)};
    QBuffer captured;
    captured.open(QIODevice::WriteOnly);
    capture.start(&captured);

    auto *monitorButton = window.findChild<QPushButton *>("monitorButton");
    if (!monitorButton->isChecked())
      monitorButton->click();
    QVERIFY(monitorButton->isChecked());
    enableTx->click();
    QVERIFY(enableTx->isChecked());
    // What the rig reported, for a failure's text.
    auto const edges = [&ptt] {
      QStringList told;
      for (auto const &edge : ptt)
        told << QStringLiteral("%1 at %2").arg(edge.on ? "on" : "off").arg(edge.at);
      return told.join(QStringLiteral(", "));
    };
    // The receiver pauses while the station transmits. Each wait is for the
    // rig's report itself: on a busy machine it can come well after the
    // moment the program clock shows.
    QTRY_VERIFY2_WITH_TIMEOUT(!ptt.isEmpty(), "the rig never reported push-to-talk", 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!monitorButton->isChecked(), 10000);

    // The first cycle: keyed from its start, released before the period ends.
    QTRY_VERIFY2_WITH_TIMEOUT(ptt.size() >= 2, qPrintable(edges()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(clock.since(base) > 3700, 10000);
    capture.stop();
    QTRY_VERIFY_WITH_TIMEOUT(monitorButton->isChecked(), 10000);
    QVERIFY(ptt[0].on);
    QVERIFY2(ptt[0].at >= 0 && ptt[0].at < 700, qPrintable(QString::number(ptt[0].at)));
    QVERIFY(!ptt[1].on);
    QVERIFY2(ptt[1].at >= 3020 && ptt[1].at < 3750, qPrintable(QString::number(ptt[1].at)));

    QStringList sent = lines(allTxt()).filter("Transmitting");
    QCOMPARE(sent.size(), 1);
    QRegularExpression const line {"^(\\d{8}_\\d{6}\\.\\d{3})\\(0\\)  Transmitting [0-9.]+ MHz "
                                   "\\+ 1500Hz  FT2:  CQ K1ABC FN42 *$"};
    auto const match = line.match(sent[0]);
    QVERIFY2(match.hasMatch(), qPrintable(sent[0]));
    auto const at = QDateTime::fromString(match.captured(1), "yyyyMMdd_hhmmss.zzz");
    qint64 const lineAt = QDateTime {at.date(), at.time(), Qt::UTC}.toMSecsSinceEpoch() - base;
    // Stamped when the period's tick decides to key, so not before the
    // period starts and not after the rig reports PTT; how late that tick
    // runs on a loaded machine is bounded by the PTT check above.
    QVERIFY2(lineAt >= 0 && lineAt <= ptt[0].at,
             qPrintable(match.captured(1) + " PTT at " + QString::number(ptt[0].at)));
    bool watchdogShown = false;
    for (auto *label : window.statusBar()->findChildren<QLabel *>())
      watchdogShown = watchdogShown || (!label->isHidden() && label->text() == "WD 1m");
    QVERIFY(watchdogShown);

    // What went into the sink holds the message's tones, as the project's
    // own generator makes them.
    QByteArray const bytes = captured.data();
    std::vector<float> x(static_cast<std::size_t>(bytes.size() / 2));
    auto const *pcm = reinterpret_cast<qint16 const *>(bytes.constData());
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = pcm[i];
    std::string sentText;
    int8_t bits[77];
    int tones[103];
    QVERIFY(genft4(message.leftJustified(37).toStdString(), 0, 1, sentText, bits, tones));
    qint64 onset = 0;
    while (onset < qint64(x.size()) && std::abs(x[onset]) < 3000)
      ++onset;
    QVERIFY2(onset + 90 * nsps < qint64(x.size()), "no transmission reached the sink");
    // The symbol tone heard in the middle half of the symbol that starts at `at`.
    auto heard = [&](qint64 at, double *purity) {
      double p[4], sum = 0;
      int pick = 0;
      for (int t = 0; t < 4; ++t) {
        p[t] = goertzel(x, at + nsps / 4, nsps / 2, 1500.0 + t * 48000.0 / nsps);
        sum += p[t];
        if (p[t] > p[pick])
          pick = t;
      }
      if (purity)
        *purity += p[pick] / sum;
      return pick;
    };
    // Symbol boundaries: where the tones are cleanest.
    qint64 align = 0;
    double cleanest = -1;
    for (qint64 off = 0; off < nsps; off += 24) {
      double purity = 0;
      for (int k = 1; k < 11; ++k)
        heard(onset + off + k * nsps, &purity);
      if (purity > cleanest) {
        cleanest = purity;
        align = off;
      }
    }
    QString played;
    for (qint64 at = onset + align; at + nsps <= qint64(x.size()); at += nsps) {
      if (std::abs(x[at + nsps / 2]) < 1000 && std::abs(x[at + nsps / 2 + 7]) < 1000)
        break;
      played += QChar('0' + heard(at, nullptr));
    }
    QString expected;
    for (int t : tones)
      expected += QChar('0' + t);
    // The audio may start late by the rig's round trip: the head of the
    // message is then missing, the rest must be there tone for tone.
    played.chop(1);  // the closing ramp
    int const skip = expected.indexOf(played.mid(1, 60));
    QVERIFY2(skip >= 0 && played.size() >= 80,
             qPrintable("heard " + played + "\nsent  " + expected));
    QCOMPARE(played.mid(1), expected.mid(skip, played.size() - 1));
    QCOMPARE(skip - 1 + played.size(), 103);

    // Keyed again in the next cycle, inside its window.
    QTRY_VERIFY2_WITH_TIMEOUT(ptt.size() >= 3, qPrintable(edges()), 10000);
    QVERIFY2(ptt.size() == 3 && ptt[2].on && ptt[2].at >= 7500 && ptt[2].at < 7500 + 3750,
             qPrintable(edges()));
    // Halt Tx a second into that transmission: released at once, and Enable
    // Tx goes off.
    QTRY_VERIFY_WITH_TIMEOUT(clock.since(base) > 8500, 10000);
    QVERIFY2(ptt.size() == 3, qPrintable(edges()));
    haltTx->click();
    qint64 const haltedAt = clock.since(base);
    QVERIFY(!enableTx->isChecked());
    QTRY_VERIFY2_WITH_TIMEOUT(ptt.size() == 4, qPrintable(edges()), 10000);
    QVERIFY(!ptt[3].on);
    QVERIFY2(ptt[3].at - haltedAt < 1000, qPrintable(QString::number(ptt[3].at - haltedAt)));

    // Enable Tx again, then the watchdog trips: nothing is keyed any more.
    enableTx->click();
    QVERIFY(enableTx->isChecked());
    QVERIFY(QMetaObject::invokeMethod(&window, "txwatchdog", Q_ARG(bool, true)));
    QVERIFY(!enableTx->isChecked());
    bool expired = false;
    for (auto *label : window.statusBar()->findChildren<QLabel *>())
      expired = expired || label->text() == "Tx watchdog expired";
    QVERIFY(expired);
    QTRY_VERIFY_WITH_TIMEOUT(clock.since(base) > 15800, 10000);
    QCOMPARE(ptt.size(), 4);
    QCOMPARE(lines(allTxt()).filter("Transmitting").size(), 2);
  }

  // FT8 on the air: keyed at the start of its period, released after the
  // message and before the period ends, and silent in the other period.
  void ft8_keys_only_inside_its_window()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    qputenv("KOVA_TX_AUDIO_BUFFER_FRAMES", "24000");
    QString const ini = writeIni("ft8.ini", "SoundOutName=kova_null\n", "FT8");
    Station station {ini, QCoreApplication::applicationName(), &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    prepare(window);
    auto *enableTx = window.findChild<QPushButton *>("enableTxButton");
    kova_test::ClockDriver clock {window.programClock(), base - 1500};
    QList<PttEdge> ptt;
    connect(window.configuration(), &Configuration::transceiver_update, this,
            [&](Transceiver::TransceiverState const &s) {
              if (ptt.isEmpty() ? s.ptt : ptt.last().on != s.ptt)
                ptt << PttEdge {clock.since(base), s.ptt};
            });
    auto *monitorButton = window.findChild<QPushButton *>("monitorButton");
    if (!monitorButton->isChecked())
      monitorButton->click();
    enableTx->click();
    QVERIFY(enableTx->isChecked());
    // Keyed and released, as the rig reports; then nothing more into the
    // other period.
    QTRY_VERIFY2_WITH_TIMEOUT(ptt.size() >= 2, qPrintable(QString::number(ptt.size())), 25000);
    QTRY_VERIFY_WITH_TIMEOUT(clock.since(base) > 16500, 25000);
    enableTx->click();
    QVERIFY2(ptt.size() == 2, qPrintable(QString::number(ptt.size())));
    QVERIFY(ptt[0].on);
    QVERIFY2(ptt[0].at >= 0 && ptt[0].at < 700, qPrintable(QString::number(ptt[0].at)));
    QVERIFY(!ptt[1].on);
    // 79 symbols of 0.16 s: the whole message, and off before the period ends.
    QVERIFY2(ptt[1].at >= 12640 && ptt[1].at < 15000, qPrintable(QString::number(ptt[1].at)));
    QStringList const sent = lines(allTxt()).filter("FT8:  CQ K1ABC FN42");
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent[0].contains(QRegularExpression {
                 "^\\d{8}_120000\\.\\d{3}\\(0\\)  Transmitting [0-9.]+ MHz \\+ 1500Hz  FT8:  "
                 "CQ K1ABC FN42 *$"}),
             qPrintable(sent[0]));
  }

  // No audio output is configured: the push-to-talk asked for at the start
  // of the window is released again instead of holding a silent carrier,
  // Enable Tx goes off and the operator is told.
  void push_to_talk_is_released_without_audio()
  {
    QString const ini = writeIni("silent.ini", "SoundOutName=no such device\n");
    Station station {ini, QCoreApplication::applicationName() + " silent", &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    prepare(window);
    kova_test::ClockDriver clock {window.programClock(), base + 60000 - 500};
    QList<PttEdge> ptt;
    connect(window.configuration(), &Configuration::transceiver_update, this,
            [&](Transceiver::TransceiverState const &s) {
              if (ptt.isEmpty() ? s.ptt : ptt.last().on != s.ptt)
                ptt << PttEdge {clock.since(base) - 60000, s.ptt};
            });
    auto *enableTx = window.findChild<QPushButton *>("enableTxButton");
    enableTx->click();
    QTRY_VERIFY2_WITH_TIMEOUT(ptt.size() >= 2, qPrintable(QString::number(ptt.size())), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(clock.since(base) > 60000 + 1500, 10000);
    QCOMPARE(ptt.size(), 2);
    QVERIFY(ptt[0].on && !ptt[1].on);
    QVERIFY2(ptt[1].at < 1000, qPrintable(QString::number(ptt[1].at)));
    QTRY_VERIFY_WITH_TIMEOUT(!enableTx->isChecked(), 10000);
    QVERIFY2(window.statusBar()->currentMessage().contains("push-to-talk released"),
             qPrintable(window.statusBar()->currentMessage()));
  }

  // The message the tick sends is the one the form shows selected, at the
  // Tx frequency a waterfall click set; and a message selected by the
  // station (as the automation will) shows in the form.
  void the_tick_sends_what_the_form_shows_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sent");
    QTest::newRow("Tx3") << "txrb3"
                         << "K9XYZ K1ABC R-10";
    QTest::newRow("Tx6") << "txrb6"
                         << "CQ K1ABC FN42";
    QTest::newRow("free text") << "rbFreeText"
                               << "TNX 73 GL";
  }

  void the_tick_sends_what_the_form_shows()
  {
    QFETCH(QString, button);
    QFETCH(QString, sent);
    QFile::remove(allTxt());
    QString const ini = writeIni("selected.ini", "SoundOutName=no such device\n", "FT8");
    Station station {ini, QCoreApplication::applicationName() + " selected", &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    char const *const texts[][2] = {{"tx1", "K9XYZ K1ABC FN42"},
                                    {"tx2", "K9XYZ K1ABC -10"},
                                    {"tx3", "K9XYZ K1ABC R-10"},
                                    {"tx4", "K9XYZ K1ABC RRR"},
                                    {"tx6", "CQ K1ABC FN42"}};
    for (auto const &text : texts)
      window.findChild<QLineEdit *>(text[0])->setText(text[1]);
    window.findChild<QComboBox *>("freeTextMsg")->setCurrentText("TNX 73 GL");

    // The rows are the operator's to choose only while AutoSeq is off.
    if (auto *autoSeq = window.findChild<QPushButton *>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    // Selected by a click; the station state and the radio buttons agree.
    auto *selected = window.findChild<QRadioButton *>(button);
    selected->click();
    QVERIFY(selected->isChecked());
    StationState &state = window.stationState();
    window.findChild<QRadioButton *>("txrb2")->click();
    QCOMPARE(state.selectedMessage(), 2);
    selected->click();

    // The Tx frequency from a click on the waterfall, through the one value.
    emit window.wideGraph()->setFreq3(900, 1234);
    QCOMPARE(state.txFrequency(), 1234);
    QCOMPARE(window.findChild<QSpinBox *>("TxFreqSpinBox")->value(), 1234);

    kova_test::ClockDriver clock {window.programClock(), base + 60000 - 500};
    window.findChild<QPushButton *>("enableTxButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!lines(allTxt()).filter("Transmitting").isEmpty(), 10000);
    QString const line = lines(allTxt()).filter("Transmitting").first();
    QVERIFY2(line.contains(QStringLiteral("+ 1234Hz")), qPrintable(line));
    QVERIFY2(
        line.contains(QRegularExpression {"FT8:  " + QRegularExpression::escape(sent) + " *$"}),
        qPrintable(line));

    // Selected by the station: the form shows it.
    QVERIFY(state.setSelectedMessage(4));
    QVERIFY(window.findChild<QRadioButton *>("txrb4")->isChecked());
    QVERIFY(state.setSelectedMessage(StationState::GeneratedMessage));
    QVERIFY(window.findChild<QRadioButton *>("rbGenMsg")->isChecked());
    QVERIFY(!state.setSelectedMessage(9));
    QCOMPARE(state.selectedMessage(), int {StationState::GeneratedMessage});
  }

  // A JT9 transmission keys with JT9's own tone spacing, which the window
  // keeps for the next JT9 message; a switch to WSPR goes back to the
  // mode's own spacing: the WSPR modulator plays its tones 12,000/8,192 Hz
  // apart (a spacing of 0 means the symbol rate), not at JT9's spacing, and
  // so do the tones in the sink.
  void a_mode_switch_resets_the_tone_spacing()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QAudioDeviceInfo monitor;
    for (auto const &info : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
      if (info.deviceName() == QLatin1String("kova_null.monitor"))
        monitor = info;
    QVERIFY2(!monitor.isNull(), "Qt Multimedia does not list the running null sink's monitor");
    qputenv("KOVA_TX_AUDIO_BUFFER_FRAMES", "24000");
    QString const ini = writeIni("spacing.ini", "SoundOutName=kova_null\n", "JT9");
    Station station {ini, QCoreApplication::applicationName() + " spacing", &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    QCOMPARE(window.stationState().mode(), QStringLiteral("JT9"));
    prepare(window);
    // Listening before the window's event loop has run, before the window
    // wires its own modulator: the modulator must be wired all the same.
    struct Start
    {
      unsigned symbols;
      double frequency;
      double spacing;  // as played
    };
    QList<Start> started;
    connect(window.transmitControl(), &TransmitControl::sendMessage, this,
            [&](unsigned symbols, double framesPerSymbol, double frequency, double spacing,
                SoundOutput *, AudioDevice::Channel, bool, double, double) {
              started << Start {symbols, frequency,
                                spacing == 0.0 ? 12000.0 / framesPerSymbol : spacing};
            });
    auto *enableTx = window.findChild<QPushButton *>("enableTxButton");
    auto *menuMode = window.findChild<QMenu *>("menuMode");
    QVERIFY(menuMode);

    // JT9 in its own minute: even or odd as the TX period button says.
    bool const even = window.findChild<QPushButton *>("TxMinuteButton")->isChecked();
    qint64 const jt9 = base + (even ? 120000 : 60000);
    kova_test::ClockDriver clock {window.programClock(), jt9 - 1500};
    enableTx->click();
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 10000);
    QCOMPARE(started[0].symbols, 85u);
    QVERIFY2(qFuzzyCompare(started[0].spacing, 12000.0 / 6912.0),
             qPrintable(QString::number(started[0].spacing)));
    window.findChild<QPushButton *>("stopTxButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().transmitting() && menuMode->isEnabled(), 5000);

    window.findChild<QAction *>("actionWSPR_2")->trigger();
    QCOMPARE(window.stationState().mode(), QStringLiteral("WSPR-2"));
    // Every period transmits; the next one starts 1.5 s from now.
    window.findChild<QSpinBox *>("sbTxPercent")->setValue(100);
    enableTx->click();
    QVERIFY(enableTx->isChecked());
    qint64 const wspr = base + 240000;
    clock.jumpTo(wspr - 1500);

    QAudioInput capture {monitor, kova_test::pcm_format(48000)};
    QBuffer captured;
    captured.open(QIODevice::WriteOnly);
    capture.start(&captured);
    QTRY_VERIFY_WITH_TIMEOUT(started.size() == 2, 10000);
    QCOMPARE(started[1].symbols, 162u);
    QCOMPARE(started[1].spacing, 12000.0 / 8192.0);
    // Nine symbols of 0.68 s from the message's start, a second into the
    // period.
    QTRY_VERIFY_WITH_TIMEOUT(clock.since(base) > 240000 + 1000 + 9 * 683 + 1500, 15000);
    capture.stop();
    window.findChild<QPushButton *>("stopTxButton")->click();

    QByteArray const bytes = captured.data();
    std::vector<float> x(static_cast<std::size_t>(bytes.size() / 2));
    auto const *pcm = reinterpret_cast<qint16 const *>(bytes.constData());
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = pcm[i];
    // The message starts after half a second of silence at least (the
    // capture's first half second may still hold the end of JT9's audio).
    std::size_t onset = 24000;
    while (onset < x.size() && std::abs(x[onset]) < 3000)
      ++onset;
    std::size_t const symbol = 4 * 8192;  // frames at 48 kHz
    QVERIFY2(onset + 8 * symbol < x.size(), "no WSPR transmission reached the sink");
    for (std::size_t i = onset - 24000; i + 200 < onset; ++i)
      QVERIFY2(std::abs(x[i]) < 1000, "no silence before the WSPR message");
    double const f0 = started[1].frequency;
    double const baud = 12000.0 / 8192.0;
    QSet<int> heard;
    for (std::size_t k = 1; k < 8; ++k) {
      std::size_t const from = onset + k * symbol + symbol / 4;
      // The nearest tone, then where its peak lies to a hundredth of a
      // hertz: a spacing left over from JT9 puts tones 1 to 3 a quarter
      // to four fifths of a hertz off.
      int tone = 0;
      for (int t = 1; t < 4; ++t)
        if (goertzel(x, from, symbol / 2, f0 + t * baud) >
            goertzel(x, from, symbol / 2, f0 + tone * baud))
          tone = t;
      double best = 0.0, peak = -1.0;
      for (int i = -100; i <= 100; ++i) {
        double const f = f0 + tone * baud + i * 0.01;
        double const p = goertzel(x, from, symbol / 2, f);
        if (p > peak) {
          peak = p;
          best = f;
        }
      }
      double const off = best - (f0 + tone * baud);
      QVERIFY2(
          std::abs(off) < 0.1,
          qPrintable(QStringLiteral("symbol %1, tone %2: %3 Hz off").arg(k).arg(tone).arg(off)));
      heard << tone;
    }
    QVERIFY2(heard.size() >= 3, qPrintable(QString::number(heard.size())));
  }

  // In JT9+JT65 the Tx submode follows the Tx frequency when the station
  // keys: a message keyed as JT65 above the JT65 top (2,700 Hz, with JT9
  // from 2,400 Hz) goes out as JT9, and the modulator plays the JT9 tones of
  // it at JT9's pace, not the JT65 tones encoded a moment before.
  void a_submode_switched_at_keying_sends_its_own_tones()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    qputenv("KOVA_TX_AUDIO_BUFFER_FRAMES", "24000");
    QString const ini =
        writeIni("dual.ini", "SoundOutName=kova_null\n", "JT9+JT65", "[WideGraph]\nFmin=2400\n");
    Station station {ini, QCoreApplication::applicationName() + " dual", &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    StationState &state = window.stationState();
    QCOMPARE(state.mode(), QStringLiteral("JT9+JT65"));
    prepare(window);
    auto *txMode = window.findChild<QPushButton *>("pbTxMode");
    // Typed in, the Tx frequency switches no submode until the keying; the
    // operator chose JT65.
    window.findChild<QSpinBox *>("TxFreqSpinBox")->setValue(2800);
    if (state.modeTx() != QLatin1String("JT65"))
      txMode->click();
    QCOMPARE(txMode->text(), QStringLiteral("Tx JT65  #"));
    QCOMPARE(state.modeTx(), QStringLiteral("JT65"));
    struct Start
    {
      unsigned symbols;
      double frequency;
      std::vector<int> tones;  // as the modulator finds them when it starts
    };
    QList<Start> started;
    connect(window.transmitControl(), &TransmitControl::sendMessage, this,
            [&](unsigned symbols, double, double frequency, double, SoundOutput *,
                AudioDevice::Channel, bool, double, double) {
              started << Start {symbols, frequency, {itone, itone + symbols}};
            });

    bool const even = window.findChild<QPushButton *>("TxMinuteButton")->isChecked();
    qint64 const minute = base + (even ? 120000 : 60000);
    kova_test::ClockDriver clock {window.programClock(), minute - 1500};
    window.findChild<QPushButton *>("enableTxButton")->click();
    QTRY_VERIFY2_WITH_TIMEOUT(!started.isEmpty(), "the modulator never started", 10000);
    window.findChild<QPushButton *>("stopTxButton")->click();
    QCOMPARE(state.modeTx(), QStringLiteral("JT9"));
    QCOMPARE(txMode->text(), QStringLiteral("Tx JT9  @"));
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].symbols, 85u);
    QCOMPARE(started[0].frequency, 2800.0);
    std::string sent;
    int tones[kova::itone_size] {};
    int type = 0;
    std::string const text = message.leftJustified(22).toStdString();
    gen9(text, 0, sent, tones, type);
    std::vector<int> const jt9 {tones, tones + 85};
    gen65(text, 0, sent, tones, type);
    std::vector<int> const jt65 {tones, tones + 85};
    QVERIFY(started[0].tones != jt65);
    QCOMPARE(started[0].tones, jt9);
    // ALL.TXT tells the message went out again in JT9.
    QTRY_VERIFY_WITH_TIMEOUT(!lines(allTxt()).filter("Retransmitting").isEmpty(), 5000);
    QString const again = lines(allTxt()).filter("Retransmitting").last();
    QVERIFY2(again.contains(QRegularExpression {"\\+2800Hz  JT9:  CQ K1ABC FN42 *$"}),
             qPrintable(again));
  }

  // A WSPR transmission at 100 % starts with the period and leaves its line
  // in ALL_WSPR.TXT: the station's own call, locator and power.
  void wspr_transmission_is_logged()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QFile {QFileInfo {allTxt()}.dir().filePath("ALL_WSPR.TXT")}.remove();
    QString const ini = writeIni("wspr.ini", "SoundOutName=kova_null\n");
    {
      QSettings edit {ini, settings_store::format()};
      edit.setValue("Common/Mode", "WSPR-2");
    }
    Station station {ini, QCoreApplication::applicationName() + " wspr", &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    window.findChild<QSpinBox *>("sbTxPercent")->setValue(100);
    kova_test::ClockDriver clock {window.programClock(), base + 240000 - 500};
    window.findChild<QPushButton *>("enableTxButton")->click();
    QString const log = QFileInfo {allTxt()}.dir().filePath("ALL_WSPR.TXT");
    QTRY_VERIFY_WITH_TIMEOUT(!lines(log).isEmpty(), 5000);
    QStringList const sent = lines(log);
    QCOMPARE(sent.size(), 1);
    QVERIFY2(
        QRegularExpression {"^261212 1204  Transmitting [0-9.]+ MHz:  K1ABC FN42 \\d+  WSPR-2$"}
            .match(sent[0])
            .hasMatch(),
        qPrintable(sent[0]));
    window.findChild<QPushButton *>("stopTxButton")->click();
  }

  // Tune keeps its own output level per band and mode: the slider moves to
  // it when a tune starts and back to the transmit level when it ends.
  void tune_keeps_its_own_level()
  {
    QString const ini = writeIni("power.ini", "SoundOutName=no such device\n");
    Station station {ini, QCoreApplication::applicationName() + " power", &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    keepClearOfWsprSubBand(window);
    auto *tune = window.findChild<QPushButton *>("tuneButton");
    auto *level = window.findChild<QSlider *>("outAttenuation");
    level->setValue(400);
    tune->click();
    QCOMPARE(level->value(), 400);  // nothing remembered for tuning yet
    level->setValue(300);
    tune->click();
    QCOMPARE(level->value(), 400);  // back to the transmit level
    QTRY_VERIFY_WITH_TIMEOUT(
        tune->text() == "&Tune" && !tune->isChecked() && !window.stationState().tuning(), 3000);
    tune->click();
    QCOMPARE(level->value(), 300);  // the tune level remembered
    window.findChild<QPushButton *>("stopTxButton")->click();
    QCOMPARE(level->value(), 400);
  }

  // The rig's reports on the window: a high SWR during a tune halts it with
  // one Halt Tx event line and one warning; the radio's antenna tuner is
  // not asked of a rig that has none.
  void rig_reports_halt_and_refuse()
  {
    QString const ini = writeIni("swr.ini", "SoundOutName=no such device\n"
                                            "ZOVI_vozazed\\CheckSWR=true\n"
                                            "WriteDecodedDebugALLTXT=true\n");
    // The block the decoder attaches to: a decoder that cannot attach
    // reports its failure in a box of its own.
    Station station {ini, QCoreApplication::applicationName(), &m_network};
    QVERIFY(station.created);
    MainWindow &window = station.window;
    keepClearOfWsprSubBand(window);
    auto *tune = window.findChild<QPushButton *>("tuneButton");
    emit tune->customContextMenuRequested(QPoint {});
    QVERIFY2(
        window.statusBar()->currentMessage().contains("cannot start the radio's antenna tuner"),
        qPrintable(window.statusBar()->currentMessage()));

    int const haltsBefore = lines(allTxt()).filter("Halt Tx").size();
    tune->click();
    QVERIFY(tune->isChecked());
    Transceiver::TransceiverState state;
    state.online = true;
    state.swr = 300;
    emit window.configuration()->transceiver_update(state);
    QVERIFY(!tune->isChecked());
    QStringList const halts = lines(allTxt()).filter("Halt Tx").mid(haltsBefore);
    QCOMPARE(halts.size(), 1);
    QVERIFY2(halts[0].endsWith("  Halt Tx triggered at RX: SWR 3.00 above 2.5 "),
             qPrintable(halts[0]));
    QMessageBox *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = window.findChild<QMessageBox *>()) != nullptr, 2000);
    QCOMPARE(box->text(), QStringLiteral("SWR 3.00 - above 2.5"));
    QCOMPARE(window.findChildren<QMessageBox *>().size(), 1);
    box->accept();
  }
};

QTEST_MAIN(TestKeyingLive)
#include "tst_keying_live.moc"
