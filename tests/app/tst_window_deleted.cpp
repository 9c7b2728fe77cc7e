// SPDX-License-Identifier: GPL-3.0-or-later
// The decodes the decoder deleted, in the running window: live FT2 periods
// from a private PulseAudio null sink's monitor write each deleted decode
// once per period into the month's file in the data directory, with the
// dial it was heard on, also when the background pass reports it again; a
// replayed recording writes nothing.

#include <cmath>

#include <QAction>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QBuffer>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{
  // The rig reports the dial frequency.
  void tune_to(MainWindow &window, quint64 dial)
  {
    Transceiver::TransceiverState state;
    state.online = true;
    state.rx_frequency = dial;
    state.split = 1;
    emit window.configuration()->transceiver_update(state);
  }
  QByteArray read(QString const &path)
  {
    QFile f {path};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
  }

  QStringList recorded(QString const &path)
  {
    return QString::fromUtf8(read(path)).split('\n', Qt::SkipEmptyParts);
  }

  // A "<DecodeDeleted>" line: the time at column 15, the message at 38, the
  // reason at 76.
  QByteArray deleted(QByteArray const &time, QByteArray const &snr, QByteArray const &message,
                     QByteArray const &reason)
  {
    return "<DecodeDeleted>" + time + (" " + snr + "  0.2 1204 ~ ").rightJustified(17, ' ') +
           message.leftJustified(37, ' ') + ' ' + reason + '\n';
  }

  // 2025-12-12 12:00:03.300 UTC: 3.3 s into an FT2 period, past the
  // late-start window, so the period runs to its stop step.
  constexpr qint64 first_period = 1765540803300;

  QByteArray const header =
      "# Decodes the prefix-to-grid table deleted: UTC, SNR, DT, audio frequency, mode, message, "
      "reason, dial.\n"
      "# grid/n: the square is not in the table for that prefix. prefix/n: the prefix is not "
      "allocated.\n"
      "# n is the check that deleted it. A real station in this file means the table is wrong for "
      "it.\n";
}

class TestWindowDeleted : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  int m_run {0};

  static QString dataFile(QString const &name)
  {
    return QDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}.filePath(name);
  }

  QString script(QByteArray const &text)
  {
    QString const path = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    QFile f {path};
    if (f.open(QIODevice::WriteOnly))
      f.write(text);
    qputenv("KOVA_STANDIN_SCRIPT", path.toLocal8Bit());
    return path;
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

  void cleanup() { qunsetenv("KOVA_STANDIN_RECORD"); }

  // Two live periods. The first deletes two decodes, and its background
  // pass reports one of them again: two file lines. The second deletes the
  // first one again: a line of its own.
  void live_periods_write_each_deleted_decode_once()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QAudioDeviceInfo const sink = kova_test::audio_device(QAudio::AudioOutput, "kova_null");
    QVERIFY2(!sink.isNull() &&
                 !kova_test::audio_device(QAudio::AudioInput, "kova_null.monitor").isNull(),
             "Qt Multimedia does not list the running null sink");
    ++m_run;
    script("@period\n" + deleted("120000", "-7", "CQ UA0ZZZ JO62", "grid/2") +
           "120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n" + "!background\n" +
           deleted("120000", "-9", "CQ UA0ZZZ JO62", "grid/4") +
           deleted("120000", "-15", "CQ UA9AAA MO06", "prefix/3") + "@period\n" +
           deleted("120004", "-8", "CQ UA0ZZZ JO62", "grid/2") + "@period\n@period\n");
    QString const record = m_dir.filePath(QStringLiteral("record%1.txt").arg(m_run));
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());

    kova_test::name_application(QStringLiteral("deleted"), m_run);
    auto station = kova_test::start_station(
        m_dir.filePath(QStringLiteral("deleted%1.ini").arg(m_run)), &m_network,
        {
            {"Configuration/MyCall", "K1ABC"},
            {"Configuration/MyGrid", "FN42"},
            {"Configuration/MonitorOFF", true},
            {"Configuration/SoundInName", "kova_null.monitor"},
            {"Configuration/SoundOutName", "kova_null"},
            {"Common/Mode", "FT2"},
        },
        kova_test::Show::no);
    QVERIFY(station.window);
    // The test speaks for the rig.
    kova_test::take_rig_off_line(*station.window);
    QString const file = dataFile(QStringLiteral("202512_DELETED.TXT"));
    QFile::remove(file);

    // A steady tone into the sink, heard on its monitor.
    QByteArray tone = kova_test::steady_tone(1000.0, 40);
    QBuffer source {&tone};
    QVERIFY(source.open(QIODevice::ReadOnly));
    QAudioOutput player {sink, kova_test::pcm_format(48000)};
    player.start(&source);

    KOVADateTime *clock = station.window->programClock();
    auto periods = [&] { return recorded(record).filter("period:"); };
    clock->pin_system_time(first_period);
    station.child<QAction>("actionNone")->trigger();
    station.child<QPushButton>("monitorButton")->click();
    // With no rig of its own, Monitor switched on takes the station back to
    // the dial it last listened on: the rig is put on its dial after that.
    tune_to(*station.window, 14074000);
    QTRY_VERIFY_WITH_TIMEOUT(periods().size() == 1, 15000);
    QString const first = "20251212_120000  -7  0.2 1204 ~ CQ UA0ZZZ JO62  grid/2  14.074 MHz\n"
                          "20251212_120000 -15  0.2 1204 ~ CQ UA9AAA MO06  prefix/3  14.074 MHz\n";
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromLatin1(read(file)), QString::fromLatin1(header) + first,
                              10000);

    clock->advance_pinned_time(3650);
    QTRY_VERIFY_WITH_TIMEOUT(periods().size() == 2, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(
        QString::fromLatin1(read(file)),
        QString::fromLatin1(header) + first +
            "20251212_120004  -8  0.2 1204 ~ CQ UA0ZZZ JO62  grid/2  14.074 MHz\n",
        10000);
    station.child<QPushButton>("monitorButton")->click();
    clock->unpin_system_time();
    player.stop();
  }

  // A replayed recording's deleted decodes are not the band's today.
  void a_replay_writes_nothing()
  {
    ++m_run;
    script("@period\n" + deleted("120015", "-7", "CQ UA0ZZZ JO62", "grid/2") +
           "120015 -12  0.2 1504 ~  CQ LZ2HV KN22\n");
    kova_test::name_application(QStringLiteral("deleted"), m_run);
    auto station = kova_test::start_station(
        m_dir.filePath(QStringLiteral("deleted%1.ini").arg(m_run)), &m_network,
        {{"Configuration/MyCall", "K1ABC"}, {"Common/Mode", "FT8"}}, kova_test::Show::no,
        kova_test::LogBookRead::done);
    QVERIFY(station.window);
    QDir data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    for (auto const &name : data.entryList({QStringLiteral("*_DELETED.TXT")}))
      QVERIFY(data.remove(name));
    QString const wav = m_dir.filePath(QStringLiteral("replay/261213_120015.wav"));
    QVERIFY(QDir {}.mkpath(QFileInfo {wav}.absolutePath()));
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    station.window->fileMenu()->openRecording(wav);
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("LZ2HV"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(station.child<QWidget>("DecodeButton")->isEnabled(), 10000);
    QVERIFY(!band->toPlainText().contains("UA0ZZZ"));
    QCOMPARE(data.entryList({QStringLiteral("*_DELETED.TXT")}), QStringList {});
  }
};

QTEST_MAIN(TestWindowDeleted)
#include "tst_window_deleted.moc"
