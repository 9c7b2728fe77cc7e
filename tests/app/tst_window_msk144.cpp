// SPDX-License-Identifier: GPL-3.0-or-later
// MSK144 on the running station window: a signal played live into a
// private PulseAudio null sink is decoded while its period runs, the
// sequencer runs once per period and "Save decoded" keeps each decoded
// period as one whole period's recording; a recording opened from disk
// decodes through the same path; and a message the MSK144 receiver could
// never report is refused when the transmission would start.

#include <cmath>
#include <random>

#include <QAction>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "lib/msk144/msk144_codec.h"
#include "logbook/logqso.h"
#include "mainwindow/automation/automation.h"
#include "mainwindow/cycle/msk144_control.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/full_disk.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"
#include "widgets/signalmeter.h"

namespace
{
  // The program's own MSK144 tones (1,000 and 2,000 Hz, 2,000 bits per
  // second, continuous phase), frames back to back, in light noise.
  QVector<qint16> msk144_audio(std::string const &message, int rate, double seconds)
  {
    int tones[144];
    std::string sent;
    int mtype = 0;
    genmsk_128_90(message, 0, sent, tones, mtype);
    int const bits = tones[40] == -40 ? 40 : 144;
    int const perBit = rate / 2000;
    std::mt19937 rng {144};
    std::normal_distribution<double> noise {0.0, 300.0};
    QVector<qint16> out(static_cast<int>(seconds * rate));
    double phase = 0.0;
    for (int i = 0; i < out.size(); ++i) {
      int const tone = tones[(i / perBit) % bits];
      phase += 2.0 * M_PI * (tone ? 2000.0 : 1000.0) / rate;
      out[i] = static_cast<qint16>(std::lround(6000.0 * std::cos(phase) + noise(rng)));
    }
    return out;
  }

  QByteArray bytes_of(QVector<qint16> const &samples)
  {
    return QByteArray(reinterpret_cast<char const *>(samples.constData()), samples.size() * 2);
  }

  // One message sent over and over into the null sink at 48 kHz; the window
  // hears it through the sink's monitor.
  struct LivePlayer
  {
    LivePlayer(QAudioDeviceInfo const &sink, std::string const &message, double seconds)
      : audio {bytes_of(msk144_audio(message, 48000, seconds))}
      , player {sink, kova_test::pcm_format(48000)}
    {
      if (source.open(QIODevice::ReadOnly))
        player.start(&source);
    }
    bool playing() const { return source.isOpen(); }

    QByteArray audio;
    QBuffer source {&audio};
    QAudioOutput player;
  };

  // Ten seconds of one message at 12 kHz, as a recording on disk.
  bool write_recording(QString const &path, std::string const &message)
  {
    BWFFile file {kova_test::pcm_format(12000), path};
    if (!file.open(QIODevice::WriteOnly))
      return false;
    QByteArray const bytes = bytes_of(msk144_audio(message, 12000, 10.0));
    return file.write(bytes) == bytes.size();
  }

  QStringList lines(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QString allTxt(MainWindow &window)
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    return data.filePath(window.programClock()->currentDateTimeUtc2().toString("yyyyMM") +
                         QStringLiteral("_ALL.TXT"));
  }

  qint64 at(int hh, int mm, int ss, int ms = 0)
  {
    return QDateTime {QDate {2026, 12, 12}, QTime {hh, mm, ss, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  QByteArray const msk144_ini = "[Common]\nMode=MSK144\nMSK144Enabled=true\nMSK144TRperiod=%1\n"
                                "MSK144TRperiod2m=%1\nMSK144TRperiod6m=%1\n";
}

class TestWindowMsk144 : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  int m_run {0};

  kova_test::Station start(QByteArray const &configuration, int period)
  {
    kova_test::name_application(QStringLiteral("msk144"), ++m_run);
    QString const path = m_dir.filePath(QStringLiteral("msk144-%1.ini").arg(m_run));
    QFile file {path};
    if (!file.open(QIODevice::WriteOnly))
      return {};
    file.write("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nMonitorOFF=true\n"
               "WriteDecodedDebugALLTXT=true\n" +
               configuration + QString::fromLatin1(msk144_ini).arg(period).toLatin1());
    file.close();
    return kova_test::start_station(path, &m_network);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  void live_signal_decodes_within_its_period()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QAudioDeviceInfo const sink = kova_test::audio_device(QAudio::AudioOutput, "kova_null");
    QVERIFY2(!sink.isNull() &&
                 !kova_test::audio_device(QAudio::AudioInput, "kova_null.monitor").isNull(),
             "Qt Multimedia does not list the running null sink");
    QDir const save {m_dir.filePath("save")};
    QVERIFY(QDir {m_dir.path()}.mkpath("save"));
    int const period = 10;
    auto station = start("SoundInName=kova_null.monitor\nSoundOutName=kova_null\nSaveDir=" +
                             save.absolutePath().toUtf8() + "\n",
                         period);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    QCOMPARE(window.stationState().mode(), QStringLiteral("MSK144"));

    // W9XYZ works another station: the DX call is his, the sequencer looks
    // at him at every period's end and answers nothing.
    LivePlayer live {sink, "W9XYZ K9ABC EN37", 60.0};
    QVERIFY(live.playing());

    station.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); !autoSeq->isChecked())
      autoSeq->click();
    station.child<QAction>("actionSave_decoded")->trigger();
    int const before = lines(allTxt(window)).size();
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    QElapsedTimer listening;
    station.child<QPushButton>("monitorButton")->click();
    listening.start();
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("W9XYZ K9ABC EN37"), 3 * period * 1000);
    QVERIFY2(listening.elapsed() < period * 1000, qPrintable(QString::number(listening.elapsed())));
    // The line as the panes show MSK144: time to the second, the marker.
    QString const shown = band->toPlainText();
    QVERIFY2(
        shown.contains(QRegularExpression {R"(\d{6} +-?\d+ +\d+\.\d 1500 & W9XYZ K9ABC EN37)"}),
        qPrintable(shown));
    // The signal meter shows the level of the windows as they are cut.
    auto *meter = station.child<SignalMeter>("signal_meter_widget");
    QTRY_VERIFY2_WITH_TIMEOUT(meter->meter()->value() >= 40,
                              qPrintable(QString::number(meter->meter()->value())), 5000);

    // Three whole periods more.
    auto periods = [&] { return lines(allTxt(window)).mid(before).filter("MSK144 period "); };
    QTRY_VERIFY_WITH_TIMEOUT(periods().filter(" decoded: ").size() >= 4, 6 * period * 1000);
    // A period's "saved" line follows its whole file, a moment after its end.
    QTRY_VERIFY_WITH_TIMEOUT(periods().filter("MSK144 period saved: ").size() >= 3, 5000);
    live.player.stop();
    QStringList const written = lines(allTxt(window)).mid(before);

    // Between two period ends the sequencer ran once: his line each time.
    int runs = -1;  // the first period may have begun before the listening
    int checked = 0;
    for (QString const &line : written) {
      if (line.contains(" decoded: ")) {
        if (runs >= 0) {
          QVERIFY2(runs == 1, qPrintable(written.join('\n')));
          ++checked;
        }
        runs = 0;
      } else if (line.contains("hisCall:W9XYZ ") && runs >= 0) {
        ++runs;
      }
    }
    QVERIFY(checked >= 3);

    // Each period with a decode is kept whole, under its own start.
    QStringList const decoded = written.filter(QRegularExpression {" decoded: [1-9]"});
    QStringList const saved = written.filter("MSK144 period saved: ");
    QVERIFY2(saved.size() >= 3, qPrintable(written.join('\n')));
    QStringList const files = save.entryList({"*.wav"}, QDir::Files);
    for (QString const &line : saved) {
      QString const name = QFileInfo {line.section("MSK144 period saved: ", 1)}.fileName();
      QVERIFY2(files.contains(name), qPrintable(name + " | " + files.join(' ')));
      QVERIFY2(QRegularExpression {R"(^\d{6}_\d{4}[0-5]0\.wav$)"}.match(name).hasMatch(),
               qPrintable(name));
      QString const utc = name.mid(7, 6);
      QVERIFY2(!decoded.filter("MSK144 period " + utc + " decoded: ").isEmpty(),
               qPrintable(utc + '\n' + written.join('\n')));
      QAudioFormat any;
      BWFFile file {any, save.filePath(name)};
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.size(), qint64 {period * 12000 * 2});
    }
  }

  // A period that cannot be kept on a full disk is told once by the error
  // box; ALL.TXT never says it was saved, and no part of it stays.
  void period_not_saved_on_a_full_disk()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QAudioDeviceInfo const sink = kova_test::audio_device(QAudio::AudioOutput, "kova_null");
    QVERIFY2(!sink.isNull() &&
                 !kova_test::audio_device(QAudio::AudioInput, "kova_null.monitor").isNull(),
             "Qt Multimedia does not list the running null sink");
    test_support::FullDisk disk;
    QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));
    int const period = 10;
    auto station = start("SoundInName=kova_null.monitor\nSoundOutName=kova_null\nSaveDir=" +
                             disk.path().toUtf8() + "\n",
                         period);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    kova_test::BoxCloser boxes {&window};
    QStringList const &told = boxes.texts;
    // A ten-second period is 240,000 bytes of samples: 72 KiB of room
    // cannot take it.
    QVERIFY(disk.fill(72 * 1024));

    LivePlayer live {sink, "CQ K9ABC FN31", 40.0};
    QVERIFY(live.playing());
    station.child<QAction>("actionSave_decoded")->trigger();
    int const before = lines(allTxt(window)).size();
    station.child<QPushButton>("monitorButton")->click();
    auto written = [&] { return lines(allTxt(window)).mid(before); };
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 4 * period * 1000);
    QVERIFY2(told.first().startsWith(QStringLiteral("Error Writing WAV File|")) &&
                 told.first().contains(disk.reason()),
             qPrintable(told.first()));
    // The next period's end comes after the failed save has been told.
    int const ends = written().filter(" decoded: ").size();
    QTRY_VERIFY_WITH_TIMEOUT(written().filter(" decoded: ").size() > ends, 2 * period * 1000);
    live.player.stop();
    QCOMPARE(written().filter("MSK144 period saved").join('\n'), QString {});
    QCOMPARE(QDir {disk.path()}.entryList({QStringLiteral("*.wav")}, QDir::Files), QStringList {});
    disk.release();
  }

  // A recording loaded from disk in MSK144 is decoded as one period with
  // the time from its name; it is never saved again.
  void replayed_recording_decodes()
  {
    QDir const folder {m_dir.filePath("rec")};
    QVERIFY(QDir {m_dir.path()}.mkpath("rec"));
    QString const path = folder.filePath("261212_120010.wav");
    QVERIFY(write_recording(path, "CQ K9ABC FN31"));
    QDir const save {m_dir.filePath("save-replay")};
    QVERIFY(QDir {m_dir.path()}.mkpath("save-replay"));
    auto station = start("SaveDir=" + save.absolutePath().toUtf8() + "\n", 10);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    station.child<QAction>("actionSave_all")->trigger();
    int const before = lines(allTxt(window)).size();
    window.fileMenu()->openRecording(path);
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ K9ABC FN31"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        !lines(allTxt(window)).mid(before).filter("MSK144 period 120010 decoded: ").isEmpty(),
        5000);
    QString const shown = band->toPlainText();
    QVERIFY2(shown.contains(QRegularExpression {R"(120010 +-?\d+ +\d+\.\d 1500 & CQ K9ABC FN31)"}),
             qPrintable(shown));
    QVERIFY2(shown.contains("wav file"), qPrintable(shown));
    QTest::qWait(500);  // nothing more is written within the time
    QStringList const written = lines(allTxt(window)).mid(before);
    QCOMPARE(written.filter("MSK144 period ").filter(" decoded: ").size(), 1);
    QCOMPARE(written.filter("MSK144 period saved").size(), 0);
    QCOMPARE(save.entryList({"*.wav"}, QDir::Files), QStringList {});
  }

  // A short message decoded from a recording reads, when double-clicked,
  // as the two calls and the report: an R report is answered with RR73.
  void double_clicked_short_message_is_answered()
  {
    QDir const folder {m_dir.filePath("rec-short")};
    QVERIFY(QDir {m_dir.path()}.mkpath("rec-short"));
    QString const path = folder.filePath("261212_120020.wav");
    QVERIFY(write_recording(path, "<K1ABC W9XYZ> R+06"));
    auto station = start("[Common]\nMSK144ShMsgs=true\n", 10);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    station.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    window.fileMenu()->openRecording(path);
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("<K1ABC W9XYZ> R+06"), 10000);
    QVERIFY(window.stationState().selectedMessage() != 4);
    QTextBlock block;
    for (auto b = band->document()->begin(); b.isValid(); b = b.next())
      if (b.text().contains("<K1ABC W9XYZ> R+06"))
        block = b;
    QTextCursor cursor {block};
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        block.text().indexOf("W9XYZ") + 2);
    band->ensureCursorVisible();
    QTest::mouseDClick(band->viewport(), Qt::LeftButton, Qt::NoModifier,
                       band->cursorRect(cursor).center());
    QTRY_COMPARE_WITH_TIMEOUT(window.stationState().selectedMessage(), 4, 2000);
  }

  // Switching short messages mid-contact rewrites the messages in the
  // other form and nothing else: the row chosen, the sequencer's step and
  // the message number the decoder is told stay, and so does the DX call's
  // colour the logged contact gave it.
  void short_messages_switch_keeps_the_contact()
  {
    auto station = start("PromptToLog=true\n", 30);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    auto *dxCall = station.child<QLineEdit>("dxCallEntry");
    dxCall->setText(QStringLiteral("W9XYZ"));
    station.child<QPushButton>("genStdMsgsPushButton")->click();
    station.child<QPushButton>("logQSOButton")->click();
    auto *dialog = window.findChild<LogQSO *>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QString const green = dxCall->styleSheet();
    QVERIFY2(green == window_style::dx_call_sheet(QStringLiteral("#7fff7f"), false) ||
                 green == window_style::dx_call_sheet(QStringLiteral("#7fff7f"), true),
             qPrintable(green));
    QCOMPARE(dxCall->text(), QStringLiteral("W9XYZ"));

    station.child<QPushButton>("txb3")->click();
    auto *automation = window.automation();
    int const step = automation->qsoProgress();
    int const decoderMessage = automation->decoderTxMessage();
    QCOMPARE(decoderMessage, 3);
    QCOMPARE(window.stationState().selectedMessage(), 3);
    auto *tx3 = station.child<QLineEdit>("tx3");
    QVERIFY(!tx3->text().startsWith(QLatin1Char('<')));

    for (bool on : {true, false}) {
      auto *shortMessages = station.child<QAction>("actionMSK144_Sh");
      shortMessages->trigger();
      QCOMPARE(shortMessages->isChecked(), on);
      QCOMPARE(tx3->text().startsWith(QStringLiteral("<W9XYZ K1ABC> R")), on);
      QVERIFY(station.child<QRadioButton>("txrb3")->isChecked());
      QCOMPARE(window.stationState().selectedMessage(), 3);
      QCOMPARE(automation->qsoProgress(), step);
      QCOMPARE(automation->decoderTxMessage(), decoderMessage);
      QCOMPARE(dxCall->styleSheet(), green);
    }
  }

  // The transmit path encodes MSK144 and sends what its receivers can
  // report; what they never report is refused as a bad message, nothing
  // keyed, Enable Tx off.
  void transmit_sends_only_what_can_be_received_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sent");  // empty: refused
    QTest::newRow("standard message") << "CQ K1ABC FN42"
                                      << "CQ K1ABC FN42";
    QTest::newRow("short message") << "<K1ABC W9XYZ> R+06"
                                   << "K1ABC W9XYZ R+06";
    QTest::newRow("telemetry") << "123456789ABCDEF012" << QString {};
    QTest::newRow("field day exchange") << "W9XYZ K1ABC 6A WI" << QString {};
  }
  void transmit_sends_only_what_can_be_received()
  {
    QFETCH(QString, message);
    QFETCH(QString, sent);
    auto station = start("[MainWindow]\nTxFirst=true\n", 15);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(at(12, 0, 29, 500));
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    station.child<QLineEdit>("tx1")->setText(message);
    station.child<QRadioButton>("txrb1")->click();
    int const before = lines(allTxt(window)).size();
    auto *enable = station.child<QPushButton>("enableTxButton");
    enable->click();
    QVERIFY(enable->isChecked());
    for (int i = 0; i < 3; ++i)
      QVERIFY(kova_test::tick_at(window, clock->currentMSecsSinceEpoch2() + 1000));
    QStringList written;
    if (!sent.isEmpty()) {
      QTRY_VERIFY_WITH_TIMEOUT(
          !lines(allTxt(window)).mid(before).filter(" Transmitting ").isEmpty(), 3000);
      written = lines(allTxt(window)).mid(before);
      QString const line = written.filter(" Transmitting ").first();
      QVERIFY2(line.trimmed().endsWith("MSK144:  " + sent), qPrintable(line));
      QVERIFY(written.filter("cannot be encoded").isEmpty());
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(!enable->isChecked(), 3000);
      QTest::qWait(300);  // no transmission starts within the time
      written = lines(allTxt(window)).mid(before);
      QVERIFY2(written.filter(" Transmitting ").isEmpty(), qPrintable(written.join('\n')));
      QCOMPARE(written.filter("Transmission halted: the message cannot be encoded").size(), 1);
      QTRY_COMPARE_WITH_TIMEOUT(
          window.statusBar()->currentMessage(),
          QStringLiteral("The message cannot be encoded: transmission halted"), 2000);
    }
    station.child<QPushButton>("stopTxButton")->click();
    clock->unpin_system_time();
  }

  // A stored depth outside Fast, Normal and Deep is read as Deep and said
  // so: one depth is ticked, and Deep is what the next start finds.
  void stored_depth_out_of_range_reads_as_deep()
  {
    QTest::ignoreMessage(QtWarningMsg,
                         "Settings: MSK144Depth=0 in [Common] is out of range, 3 used");
    auto station = start("[Common]\nMSK144Depth=0\n", 15);
    QVERIFY(station.window);
    QVERIFY(station.child<QAction>("actionMSK144_Deep")->isChecked());
    QVERIFY(!station.child<QAction>("actionMSK144_Normal")->isChecked());
    QVERIFY(!station.child<QAction>("actionMSK144_Fast")->isChecked());
    station.window->close();
    QCOMPARE(station.settings->value("Common/MSK144Depth").toInt(), 3);
  }

  // A new T/R period halts what this station sends while push-to-talk is
  // still keyed, also in the moment between the end of the audio and the
  // release of push-to-talk; once released it halts nothing.
  void period_change_halts_while_keyed()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    auto station = start("", 15);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    auto choosePeriod = [&](int seconds) {
      for (auto *action : station.child<QMenu>("menuMSK144_TR")->actions())
        if (action->data().toInt() == seconds)
          action->trigger();
    };
    auto halts = [&] {
      return lines(allTxt(window)).filter("Halt Tx triggered").filter("MSK144 T/R period changed");
    };
    QCOMPARE(window.stationState().period(), 15.0);
    int const before = halts().size();

    // The period chosen at the moment the tune's audio has ended, push-to-
    // talk not yet released.
    int chosenWhileReleasing = 0;
    connect(&window.stationState(), &StationState::transmittingChanged, this, [&](bool on) {
      if (!on && !chosenWhileReleasing) {
        chosenWhileReleasing = 10;
        QTimer::singleShot(0, this, [&] { choosePeriod(10); });
      }
    });
    auto *tune = station.child<QPushButton>("tuneButton");
    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.stationState().transmitting(), 5000);
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(window.stationState().period(), 10.0, 5000);
    QCOMPARE(chosenWhileReleasing, 10);
    QTRY_COMPARE_WITH_TIMEOUT(halts().size(), before + 1, 5000);

    // Released: another period halts nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!window.transmitControl()->pttKeyed(), 5000);
    choosePeriod(5);
    QCOMPARE(window.stationState().period(), 5.0);
    QCOMPARE(halts().size(), before + 1);
  }

  // The T/R period is kept for 2 m, for 6 m and 4 m together and for the
  // other bands, follows the dial, and a new one starts a new run; the
  // audio frequencies stay at 1,500 Hz in MSK144 and come back after it;
  // the fast plot is offered in MSK144 only; "Short messages (Sh)" turns
  // the RR73 button to RRR while the calls fit.
  void options_follow_the_band_and_the_mode()
  {
    auto station = start("", 30);
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    auto rig = [&](quint64 dial) {
      Transceiver::TransceiverState state;
      state.online = true;
      state.rx_frequency = dial;
      state.split = 1;
      emit window.configuration()->transceiver_update(state);
      QTRY_COMPARE_WITH_TIMEOUT(window.stationState().dialFrequency(), dial, 2000);
    };
    auto checkedPeriod = [&] {
      for (auto *action : station.child<QMenu>("menuMSK144_TR")->actions())
        if (action->isChecked())
          return action->data().toInt();
      return 0;
    };
    auto choosePeriod = [&](int seconds) {
      for (auto *action : station.child<QMenu>("menuMSK144_TR")->actions())
        if (action->data().toInt() == seconds)
          action->trigger();
    };

    rig(50260000);
    choosePeriod(10);  // 6 m: also the 4 m period
    QCOMPARE(window.stationState().period(), 10.0);
    int run = window.msk144()->run();
    rig(70150000);  // 4 m: the same period, nothing restarts
    QCOMPARE(window.stationState().period(), 10.0);
    QCOMPARE(window.msk144()->run(), run);
    rig(144150000);  // 2 m keeps its own
    QCOMPARE(window.stationState().period(), 30.0);
    QCOMPARE(checkedPeriod(), 30);
    QVERIFY(window.msk144()->run() > run);
    choosePeriod(15);
    rig(14080000);  // any other band: the general period, untouched by 2 m
    QCOMPARE(window.stationState().period(), 30.0);
    rig(144150000);
    QCOMPARE(window.stationState().period(), 15.0);
    rig(50260000);
    QCOMPARE(window.stationState().period(), 10.0);
    QCOMPARE(checkedPeriod(), 10);

    // The operator's audio frequencies wait outside MSK144.
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *tx = station.child<QSpinBox>("TxFreqSpinBox");
    auto *fast = station.child<QAction>("actionFast_Graph");
    QCOMPARE(rx->value(), 1500);
    QCOMPARE(tx->maximum(), 1500);
    QVERIFY(fast->isEnabled());
    station.child<QAction>("actionFT8")->trigger();
    QVERIFY(!fast->isEnabled());
    rx->setValue(1200);
    tx->setValue(1310);
    station.child<QAction>("actionMSK144")->trigger();
    QCOMPARE(window.stationState().mode(), QStringLiteral("MSK144"));
    QCOMPARE(rx->value(), 1500);
    QCOMPARE(tx->value(), 1500);
    station.child<QAction>("actionMSK144")->trigger();  // again: nothing saved twice
    station.child<QAction>("actionFT8")->trigger();
    // The operator's Tx frequency is back; the switch's move to the FT8
    // working frequency is a band change, which puts Rx on it.
    QCOMPARE(tx->value(), 1310);
    QCOMPARE(rx->value(), 1310);
    station.child<QAction>("actionMSK144")->trigger();

    // Short messages: RRR while the calls fit, RR73 for a pair too long.
    auto *rrr = station.child<QPushButton>("pbSendRRR");
    auto *shortMessages = station.child<QAction>("actionMSK144_Sh");
    QCOMPARE(rrr->text(), QStringLiteral("RR73"));
    shortMessages->trigger();
    QVERIFY(shortMessages->isChecked());
    QCOMPARE(rrr->text(), QStringLiteral("RRR"));
    station.child<QLineEdit>("dxCallEntry")
        ->setText(QStringLiteral("VP2E/KA1ABCD"));  // 5 + 12 characters
    QTRY_COMPARE_WITH_TIMEOUT(rrr->text(), QStringLiteral("RR73"), 1000);
    station.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    QTRY_COMPARE_WITH_TIMEOUT(rrr->text(), QStringLiteral("RRR"), 1000);
  }
};

QTEST_MAIN(TestWindowMsk144)
#include "tst_window_msk144.moc"
