// SPDX-License-Identifier: GPL-3.0-or-later
// Period recordings: their names, which are kept, which "Delete all" and the
// start-up purge may remove (the program's own names only), what a replay
// may read, and the written file itself.

#include <future>

#include <QtTest>

#include "audio/bwffile.h"
#include "mainwindow/station/recordings.h"
#include "tests/support/full_disk.h"

class TestRecordings : public QObject
{
  Q_OBJECT

  static void touch(QDir const &dir, QString const &name, QDateTime const &modified)
  {
    // Writes a byte and closes, so the flush cannot later overwrite the time. It then reopens,
    // because setFileTime needs an open file, and stamps the row's modification time.
    QFile f {dir.filePath(name)};
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
  }

private slots:
  // Names are the period start in UTC as yyMMdd_hhmmss, or yyMMdd_hhmm for minute-long periods. A
  // stop a second after a boundary still names the period that just ended, even across midnight.
  void period_names_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("expected");
    QTest::newRow("FT8 near the end") << "FT8" << 15.0 << "12:34:14"
                                      << "261212_123400";
    QTest::newRow("FT8 just after a boundary") << "FT8" << 15.0 << "12:34:16"
                                               << "261212_123400";
    QTest::newRow("FT8 over midnight") << "FT8" << 15.0 << "00:00:01"
                                       << "261211_235945";
    QTest::newRow("FT4") << "FT4" << 7.5 << "12:34:22"
                         << "261212_123415";
    // Both WSPR stops, 12:35:50 and 12:34:50, name 12:34, since the two-minute period starts on
    // the even minute.
    QTest::newRow("WSPR odd minute") << "WSPR-2" << 120.0 << "12:35:50"
                                     << "261212_1234";
    QTest::newRow("WSPR even minute") << "WSPR-2" << 120.0 << "12:34:50"
                                      << "261212_1234";
    QTest::newRow("JT65") << "JT65" << 60.0 << "12:35:50"
                          << "261212_1235";
  }
  void period_names()
  {
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(QString, stop);
    QFETCH(QString, expected);
    QDateTime const t {QDate {2026, 12, 12}, QTime::fromString(stop, "hh:mm:ss"), Qt::UTC};
    QCOMPARE(recordings::period_name(t, mode, period), expected);
  }

  // FT8 and WSPR-2 take 12,000 samples per second of period, 180,000 and 1,440,000. FT4 and FT2
  // take their stop steps' worth instead. Settings other than those accepted, like 3 and -1, fall
  // back to 0.
  void samples_and_settings()
  {
    QCOMPARE(recordings::samples_per_period("FT8", 15.0), 180000);
    QCOMPARE(recordings::samples_per_period("FT4", 7.5), 72576);
    QCOMPARE(recordings::samples_per_period("FT2", 3.75), 38016);
    QCOMPARE(recordings::samples_per_period("WSPR-2", 120.0), 1440000);
    QCOMPARE(recordings::save_mode_from_setting(2), 2);
    QCOMPARE(recordings::save_mode_from_setting(3), 0);
    QCOMPARE(recordings::save_mode_from_setting(-1), 0);
  }

  // The current recording is deleted unless save-all is set, decoded-only mode had a decode, the
  // name equals the one the operator kept, or there is no name at all.
  void kill_file_decision_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("saveMode");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<QString>("keep");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("none") << "/s/261212_123400" << 0 << true << "" << true;
    QTest::newRow("decoded only, nothing decoded")
        << "/s/261212_123400" << 1 << false << "" << true;
    QTest::newRow("decoded only, decoded") << "/s/261212_123400" << 1 << true << "" << false;
    QTest::newRow("save all") << "/s/261212_123400" << 2 << false << "" << false;
    QTest::newRow("kept by the operator")
        << "/s/261212_123400" << 0 << false << "/s/261212_123400" << false;
    QTest::newRow("no recording") << "" << 0 << false << "" << false;
  }
  void kill_file_decision()
  {
    QFETCH(QString, name);
    QFETCH(int, saveMode);
    QFETCH(bool, decoded);
    QFETCH(QString, keep);
    QFETCH(bool, deleted);
    QCOMPARE(recordings::delete_current(name, saveMode, decoded, keep), deleted);
  }

  // Only six date digits, an underscore, four or six time digits and a lower-case .wav or .c2
  // ending count as the program's own. An upper-case ending, five digits or anything after the
  // extension do not.
  void own_names_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("own");
    QTest::newRow("FT name") << "261023_153000.wav" << true;
    QTest::newRow("minute name c2") << "261023_1530.c2" << true;
    QTest::newRow("upper-case extension") << "261023_153000.WAV" << false;
    QTest::newRow("five time digits") << "261023_15300.wav" << false;
    QTest::newRow("operator's file") << "my_qso.wav" << false;
    QTest::newRow("trailing text") << "261023_153000.wav.bak" << false;
  }
  void own_names()
  {
    QFETCH(QString, name);
    QFETCH(bool, own);
    QCOMPARE(save_purge::ownName(name), own);
  }

  // Of the top-level files, only the two with an own name, a real date over 30 days back and a
  // modification time just as old are expired. The young name, the recent change, the upper-case
  // file, the foreign name, the impossible date and the one in sub are kept.
  void purge_removes_old_own_recordings_only()
  {
    QTemporaryDir tmp;
    QDir const dir {tmp.path()};
    QDateTime const now {QDate {2026, 12, 12}, QTime {12, 0}, Qt::UTC};
    touch(dir, "261023_153000.wav", now.addDays(-31));
    touch(dir, "261023_1530.c2", now.addDays(-31));
    touch(dir, "261210_153000.wav", now.addDays(-31));  // name too young
    touch(dir, "261023_153015.wav", now.addDays(-2));   // changed lately
    touch(dir, "261023_153030.WAV", now.addDays(-31));
    touch(dir, "my_qso.wav", now.addDays(-31));
    touch(dir, "261399_153000.wav", now.addDays(-31));  // no such date
    QVERIFY(dir.mkdir("sub"));
    touch(QDir {dir.filePath("sub")}, "261023_153000.wav", now.addDays(-31));
    // The expected list is in name order, with the .c2 before the .wav.
    QCOMPARE(save_purge::expiredFiles(dir, now, 30),
             (QStringList {"261023_1530.c2", "261023_153000.wav"}));
    QCOMPARE(save_purge::purge(dir, now, 30), 2);
    QVERIFY(!dir.exists("261023_153000.wav"));
    QVERIFY(dir.exists("261023_153015.wav"));
    QVERIFY(dir.exists("my_qso.wav"));
    QVERIFY(QDir {dir.filePath("sub")}.exists("261023_153000.wav"));
    // A directory that is not there, or an invalid current time, yields no candidates rather than
    // a failure.
    QVERIFY(save_purge::expiredFiles(QDir {dir.filePath("none")}, now, 30).isEmpty());
    QVERIFY(save_purge::expiredFiles(dir, QDateTime {}, 30).isEmpty());
    QVERIFY(!save_purge::nameDay("261399_153000.wav").isValid());
  }

  // Age plays no part here: freshly touched own-named files are listed, sorted, and the interview
  // and notes files are left out.
  void delete_all_spares_other_files()
  {
    QTemporaryDir tmp;
    QDir const dir {tmp.path()};
    QDateTime const now = QDateTime::currentDateTimeUtc();
    touch(dir, "261212_120000.wav", now);
    touch(dir, "261212_1200.c2", now);
    touch(dir, "interview.wav", now);
    touch(dir, "notes.txt", now);
    QCOMPARE(recordings::delete_all_candidates(dir),
             (QStringList {"261212_1200.c2", "261212_120000.wav"}));
  }

  // Replay takes 16-bit mono at 12,000 or 11,025 Hz only.
  void replay_limits_data()
  {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("12 kHz mono 16") << 12000 << 1 << 16 << true;
    QTest::newRow("11025 mono 16") << 11025 << 1 << 16 << true;
    QTest::newRow("11025 stereo") << 11025 << 2 << 16 << false;
    QTest::newRow("11025 8-bit") << 11025 << 1 << 8 << false;
    QTest::newRow("48 kHz") << 48000 << 1 << 16 << false;
  }
  void replay_limits()
  {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(bool, accepted);
    QCOMPARE(recordings::replay_format_supported(rate, channels, bits), accepted);
    // Stretching the samples read from an 11,025 Hz file to 12 kHz stays
    // within the array (the WSPR period is the largest).
    qint64 const capacity = 1440000;
    // At 11,025 Hz the read is limited so that stretching it by 12,000/11,025 still fits the
    // 1,440,000-sample array. At 12 kHz the whole capacity may be read.
    qint64 const read = recordings::replay_read_limit(11025, capacity);
    QVERIFY(read * 12000 / 11025 <= capacity);
    QCOMPARE(recordings::replay_read_limit(12000, capacity), capacity);
  }

  // JT65 adds a fixed Sub Mode=A, JT9+JT65 has none, and WSPR-2 keeps only mode and frequency,
  // dropping call and grid.
  void comment_by_mode()
  {
    QCOMPARE(recordings::comment("JT65", "14.076000", "LZ2HV", "KN22"),
             QStringLiteral("Mode=JT65, Sub Mode=A, Freq=14.076000, DXCall=LZ2HV, DXGrid=KN22"));
    QCOMPARE(recordings::comment("JT9+JT65", "14.076000", "LZ2HV", "KN22"),
             QStringLiteral("Mode=JT9+JT65, Freq=14.076000, DXCall=LZ2HV, DXGrid=KN22"));
    QCOMPARE(recordings::comment("WSPR-2", "14.095600", "LZ2HV", "KN22"),
             QStringLiteral("Mode=WSPR-2, Freq=14.095600"));
  }

  // The writer works from its own copy: the caller's array can be refilled
  // at once without changing what lands in the file.
  void saved_file_holds_the_copied_samples()
  {
    QTemporaryDir tmp;
    QVector<short> shared(12000);
    for (int i = 0; i < shared.size(); ++i)
      shared[i] = static_cast<short>(i);
    // The lambda captures copy by value. Filling shared afterwards detaches it under Qt's implicit
    // sharing, so the writer keeps the original ramp.
    QVector<short> const copy = shared;
    QString const name = tmp.filePath("261212_120000");
    auto future = std::async(std::launch::async, [=] {
      return recordings::save_wave_file(name, copy, "K1ABC", "FN42", "FT8", "14.074000", "", "",
                                        QDateTime::currentDateTime(), "KOVA  test");
    });
    // Overwrites the caller's array while the writer may still be running.
    std::fill(shared.begin(), shared.end(), short {0});
    // An empty string means success; failures come back as a message.
    QCOMPARE(future.get(), QString {});
    QAudioFormat format;
    BWFFile file {format, name + ".wav"};
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.format().sampleRate(), 12000);
    QCOMPARE(file.format().channelCount(), 1);
    QByteArray const data = file.readAll();
    // 12,000 samples at two bytes each. The last sample is checked to be 11,999, from the ramp,
    // not the zeros.
    QCOMPARE(data.size(), 24000);
    QCOMPARE(reinterpret_cast<short const *>(data.constData())[11999], short {11999});
    // The software name in the INFO list has its doubled space reduced to one.
    QCOMPARE(QByteArray {file.list_info().value({'I', 'S', 'F', 'T'}).constData()},
             QByteArray {"KOVA test"});
    // A path inside a directory that does not exist fails with a non-empty message.
    QVERIFY(recordings::save_wave_file(tmp.filePath("none/x"), copy, "", "", "FT8", "", "", "",
                                       QDateTime::currentDateTime(), "")
                .size() > 0);
  }

  // A recording that does not fit on the disk is reported with the
  // system's reason and leaves no broken file behind; with room again the
  // next one is whole and the replay reader takes it.
  void full_disk_is_reported_data()
  {
    // room is the space left free on the 1 MiB disk before the save starts.
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("room");
    // 40,000 samples need 80,000 bytes against 30,000 free, so the write fails mid-data.
    QTest::newRow("in the samples") << 40000 << qint64 {30000};
    // The samples end 10 bytes short of the room: the header's lengths and
    // the metadata, written at the close, find none.
    QTest::newRow("at the close") << (81920 - 44 - 10) / 2 << qint64 {81920};
    // A whole period that runs out of room within the file's write buffer:
    // the last samples are taken without a word and only the close finds
    // no room for them.
    QTest::newRow("in the buffered tail") << 180000 << qint64 {340 * 1024};
  }

  // The first save must fail, report the system's reason and leave no file behind. After release()
  // a second save must succeed and pass the replay format check.
  void full_disk_is_reported()
  {
    QFETCH(int, count);
    QFETCH(qint64, room);
    test_support::FullDisk disk {1024 * 1024};
    QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));
    QVector<short> samples(count);
    for (int i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<short>(i);
    auto save = [&](QString const &name) {
      return recordings::save_wave_file(disk.filePath(name), samples, "K1ABC", "FN42", "FT8",
                                        "14.074000", "", "", QDateTime::currentDateTime(), "KOVA");
    };
    QVERIFY(disk.fill(room));
    QString const error = save("261212_120000");
    // Space is freed before the checks, so the second save below has room.
    disk.release();
    QVERIFY2(error.contains(disk.reason()), qPrintable(error));
    QVERIFY(!QFile::exists(disk.filePath("261212_120000.wav")));

    QCOMPARE(save("261212_120015"), QString {});
    QAudioFormat format;
    BWFFile file {format, disk.filePath("261212_120015.wav")};
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(recordings::replay_format_supported(
        file.format().sampleRate(), file.format().channelCount(), file.format().sampleSize()));
    // The second recording is whole: two bytes for each of the row's samples.
    QCOMPARE(file.readAll().size(), samples.size() * 2);
  }
};

// Runs the slots without a QApplication.
QTEST_APPLESS_MAIN(TestRecordings)
#include "tst_recordings.moc"
