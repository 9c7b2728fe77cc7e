// SPDX-License-Identifier: GPL-3.0-or-later
// The station window's receive side: the waterfall window it owns, and a
// live period captured from a private PulseAudio null sink's monitor,
// handed to the stand-in decoder once at its stop step and recorded, kept
// or deleted as the Save menu says.

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QBuffer>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSharedMemory>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/support/full_disk.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

namespace
{
  QStringList recorded(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // 2025-12-12 12:00:03.300 UTC: 3.3 s into an FT2 period, past the
  // late-start window, so the period runs to its stop step.
  constexpr qint64 first_period = 1765540803300;
}

class TestReceiveWindow : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;

  std::unique_ptr<QSettings> settings(QString const &name, QByteArray const &text)
  {
    QFile ini {m_dir.filePath(name + ".ini")};
    if (!ini.open(QIODevice::WriteOnly))
      return {};
    ini.write(text);
    ini.close();
    return std::make_unique<QSettings>(ini.fileName(), settings_store::format());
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

  // View > Waterfall shows the window's waterfall; its display settings
  // are saved as the station window closes and read by the next one.
  void waterfall_is_shown_and_kept()
  {
    auto const name =
        QStringLiteral("KOVA - waterfall test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto s = settings("waterfall", "[Configuration]\nMyCall=K1ABC\nMonitorOFF=true\n");
    QVERIFY(s);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    {
      MainWindow window {true, s.get(),    &memory,
                         4u,   &m_network, QProcessEnvironment::systemEnvironment()};
      kova_test::settle_start(window);
      QVERIFY(window.wideGraph());
      QVERIFY(!window.wideGraph()->isVisible());
      window.findChild<QAction *>("actionWide_Waterfall")->trigger();
      QVERIFY(window.wideGraph()->isVisible());
      auto *start = window.wideGraph()->findChild<QSpinBox *>("fStartSpinBox");
      QVERIFY(start);
      start->setValue(400);
      QCOMPARE(window.wideGraph()->nStartFreq(), 400);
      window.close();
    }
    s->sync();
    QCOMPARE(s->value("WideGraph/StartFreq").toInt(), 400);
    MainWindow again {true, s.get(),    &memory,
                      4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(again);
    QCOMPARE(again.wideGraph()->nStartFreq(), 400);
  }

  // Live FT2 on the null sink's monitor, the program clock pinned: each
  // period is handed over once, at its stop step, with the record's
  // fields for a live period; "Save decoded" keeps the recording of a
  // period with a decode and deletes that of a period without one, and
  // "None" records nothing.
  void live_period_is_decoded_and_recorded()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QAudioDeviceInfo const sink = kova_test::audio_device(QAudio::AudioOutput, "kova_null");
    // The daemon runs and Qt's plugin is installed: the sink must be listed.
    QVERIFY2(!sink.isNull() &&
                 !kova_test::audio_device(QAudio::AudioInput, "kova_null.monitor").isNull(),
             "Qt Multimedia does not list the running null sink");

    QString const script = m_dir.filePath("live.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n@period\n@period\n");
    }
    QString const record = m_dir.filePath("live-record.txt");
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    QDir const save {m_dir.filePath("save")};
    QVERIFY(QDir {m_dir.path()}.mkpath("save"));

    auto const name = QStringLiteral("KOVA - live test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto s = settings("live", "[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nMonitorOFF=true\n"
                              "SoundInName=kova_null.monitor\nSoundOutName=kova_null\nSaveDir=" +
                                  save.absolutePath().toUtf8() + "\n[Common]\nMode=FT2\n");
    QVERIFY(s);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));

    // A steady 1,000 Hz tone into the sink, heard on its monitor.
    QByteArray tone = kova_test::steady_tone(1000.0, 40);
    QBuffer source {&tone};
    QVERIFY(source.open(QIODevice::ReadOnly));
    QAudioOutput player {sink, kova_test::pcm_format(48000)};
    player.start(&source);

    MainWindow window {true, s.get(),    &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    KOVADateTime *clock = window.programClock();
    auto *monitor = window.findChild<QPushButton *>("monitorButton");
    auto periods = [&] { return recorded(record).filter("period:"); };
    auto fields = [&] { return recorded(record).filter("fields:"); };

    // Period 0, "Save decoded", one decode: handed over once, kept.
    clock->pin_system_time(first_period);
    window.findChild<QAction *>("actionSave_decoded")->trigger();
    monitor->click();
    QTRY_VERIFY_WITH_TIMEOUT(periods().size() == 1, 15000);
    QVERIFY2(periods().first().contains("utc:120000"), qPrintable(periods().first()));
    // FT2 (code 52) new live samples, stopped at step 22: 22 steps of
    // 1,728 samples, over 8; the decode range of the stored bandwidth row.
    QString const first = fields().first();
    QVERIFY2(
        first.startsWith("fields:0 mode:52 new:1 disk:0 over8:4752 low:100 high:3100 stop:22 "),
        qPrintable(first));
    QVERIFY2(first.section("samples:", 1).toInt() >= 22 * 1728, qPrintable(first));
    QString const kept = save.filePath("251212_120000.wav");
    QTRY_VERIFY2_WITH_TIMEOUT(
        QFile::exists(kept),
        qPrintable(QDir {m_dir.path()}.entryList().join(' ') + " | " + save.entryList().join(' ')),
        5000);
    // The steps go on past the stop without a second request, and the
    // clean-up after the decode leaves the decoded period's recording.
    QTest::qWait(3500);
    QCOMPARE(periods().size(), 1);
    QVERIFY(QFile::exists(kept));
    {
      QAudioFormat any;
      BWFFile file {any, kept};
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.size(), qint64 {38016 * 2});
      QByteArray const bytes = file.read(file.size());
      auto const *v = reinterpret_cast<qint16 const *>(bytes.constData());
      double sum = 0;
      for (int i = 1000; i < 37000; ++i)
        sum += double(v[i]) * v[i];
      QVERIFY2(std::sqrt(sum / 36000) > 500, "the recording holds the played tone");
    }

    // Period 1, nothing decoded: its recording goes after the decode.
    // The clock moves back within the period, which the capture takes as
    // the start of the next one.
    clock->advance_pinned_time(3650);  // 12:00:06.950, named 12:00:04.950
    QTRY_VERIFY_WITH_TIMEOUT(periods().size() == 2, 15000);
    QString const dropped = save.filePath("251212_120004.wav");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dropped), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dropped), 6000);
    QVERIFY(QFile::exists(kept));

    // Period 2, "None": handed over, nothing written.
    window.findChild<QAction *>("actionNone")->trigger();
    clock->advance_pinned_time(3650);  // 12:00:10.600
    QTRY_VERIFY_WITH_TIMEOUT(periods().size() == 3, 15000);
    QTest::qWait(1000);  // and nothing is written within the time
    QCOMPARE(save.entryList({"*.wav"}, QDir::Files), QStringList {"251212_120000.wav"});
    clock->unpin_system_time();
    player.stop();
  }

  // "Save all" onto a disk that has room for all but the last few
  // kilobytes of the period's recording: the operator is told why it was
  // not written, and no broken recording is left behind.
  void live_recording_without_room_is_told()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    test_support::FullDisk disk;
    QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));
    QString const script = m_dir.filePath("full.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n@period\n");
    }
    QString const record = m_dir.filePath("full-record.txt");
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    auto const name = QStringLiteral("KOVA - full test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto s = settings("full", "[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nMonitorOFF=true\n"
                              "SoundInName=kova_null.monitor\nSoundOutName=kova_null\nSaveDir=" +
                                  disk.path().toUtf8() + "\n[Common]\nMode=FT2\n");
    QVERIFY(s);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, s.get(),    &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    kova_test::BoxCloser boxes {&window};
    QStringList const &told = boxes.texts;
    // The FT2 recording is 76,032 bytes of samples: 72 KiB of room takes
    // all but its last few kilobytes.
    QVERIFY(disk.fill(72 * 1024));
    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(first_period);
    window.findChild<QAction *>("actionSave_all")->trigger();
    window.findChild<QPushButton *>("monitorButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(record).filter("period:").isEmpty(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 5000);
    QVERIFY2(told.first().startsWith(QStringLiteral("Error Writing WAV File|")) &&
                 told.first().contains(disk.reason()),
             qPrintable(told.first()));
    QCOMPARE(QDir {disk.path()}.entryList({QStringLiteral("*.wav")}, QDir::Files), QStringList {});
    clock->unpin_system_time();
    disk.release();
  }

  // Listening that begins just after a Halt Tx counts as starting 0.2 s
  // later in its period than the clock says, as the receiver settles after
  // the transmitter; the decoder is told where the period's audio began.
  void monitoring_after_a_halt_starts_later()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QString const script = m_dir.filePath("late.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n");
    }
    QString const record = m_dir.filePath("late-record.txt");
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    auto const name = QStringLiteral("KOVA - late test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto s = settings("late", "[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nMonitorOFF=true\n"
                              "SoundInName=kova_null.monitor\nSoundOutName=kova_null\n"
                              "[Common]\nMode=FT2\n");
    QVERIFY(s);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, s.get(),    &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(first_period - 3300 + 200);  // 12:00:00.200
    auto *tune = window.findChild<QPushButton *>("tuneButton");
    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.stationState().transmitting(), 3000);
    // The second press ends the tune through Halt Tx.
    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().tuning() && !tune->isChecked(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().transmitting(), 3000);

    clock->pin_system_time(first_period - 3300 + 1200);  // 1.2 s into the period
    window.findChild<QPushButton *>("monitorButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(record).filter("late_start:").isEmpty(), 15000);
    QCOMPARE(recorded(record).filter("late_start:").first(), QStringLiteral("late_start:14"));
    clock->unpin_system_time();
  }
};

QTEST_MAIN(TestReceiveWindow)
#include "tst_receive_window.moc"
