// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

#include "tests/app/private_temp.h"

#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_launch.h"

namespace
{
  // The decoder program every Station starts, at a path fixed at build time by KOVA_STANDIN_DIR.
  QString const standin = QStringLiteral(KOVA_STANDIN_DIR "/zaruvu9");

  // Reads the file as UTF-8 and splits it into lines, dropping empty ones. A file that cannot be
  // opened gives an empty list, so the checks on a missing record find no lines.
  QStringList lines_of(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // One running stand-in decoder with its block and flag files.
  struct Station
  {
    // Members are built in declaration order: segment, flag files, record path, then the launch in
    // the body. The segment key appends this test process's id, so two test processes never share
    // one segment.
    Station(QTemporaryDir const &dir, QString const &name, QByteArray const &script = {})
      : memory {name + QString::number(QCoreApplication::applicationPid())}
      , flags {QDir {dir.path()}, name}
      , record {dir.filePath(name + QStringLiteral(".record"))}
    {
      // The size created here comes back in the decoder's record as the "shm:" line, which the run
      // test checks.
      memory.create(13692348);
      // The whole system environment is kept, and KOVA_STANDIN_RECORD tells the program where to
      // write its record.
      auto env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("KOVA_STANDIN_RECORD"), record);
      // A script file is written and named in KOVA_STANDIN_SCRIPT only when a non-empty script is
      // given; otherwise that variable is never set.
      if (!script.isEmpty()) {
        auto const script_path = dir.filePath(name + QStringLiteral(".script"));
        QFile f {script_path};
        f.open(QIODevice::WriteOnly);
        f.write(script);
        env.insert(QStringLiteral("KOVA_STANDIN_SCRIPT"), script_path);
      }
      // An ideal count of 8 becomes "-m 7" through the thread_count rule. The flag directory is
      // the only path that differs per name; the other paths share the temporary directory.
      arguments = decoder_launch::arguments(memory.key(), 8, QStringLiteral(KOVA_STANDIN_DIR),
                                            dir.path(), flags.directory(), dir.path());
      // start gets the environment after decoder_launch::environment has added its variables, so
      // the record must show OMP_STACKSIZE=24M whatever the system had set. started keeps start's
      // result.
      started = decoder_launch::start(process, flags, standin, arguments,
                                      decoder_launch::environment(env), {});
    }
    QSharedMemory memory;
    FlagFiles flags;
    QString record;
    QStringList arguments;
    // As the last member, the process is destroyed first, before flags removes its directory and
    // memory releases the segment.
    QProcess process;
    bool started {false};
  };
}

class TestDecoderLaunch : public QObject
{
  Q_OBJECT

  QTemporaryDir m_keys {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};

private slots:
  // The segments' key files, away from the busy system temporary directory.
  void initTestCase() { qputenv("TMPDIR", m_keys.path().toLocal8Bit()); }
  // The decoder's thread count is one fewer than the ideal count, at least 1 and at most 24. So 8
  // cores give 7, 25 give 24, 32 are capped at 24, and an unknown 0 still gives 1.
  void thread_count_data()
  {
    QTest::addColumn<int>("ideal");
    QTest::addColumn<int>("threads");
    QTest::newRow("unknown (0)") << 0 << 1;
    QTest::newRow("1 core") << 1 << 1;
    QTest::newRow("2 cores") << 2 << 1;
    QTest::newRow("8 cores") << 8 << 7;
    QTest::newRow("25 cores") << 25 << 24;
    QTest::newRow("32 cores") << 32 << 24;
  }
  void thread_count()
  {
    QFETCH(int, ideal);
    QFETCH(int, threads);
    QCOMPARE(decoder_launch::thread_count(ideal), threads);
  }

  void command_line_and_environment()
  {
    // The key containing blanks stays one argument after "-s". An ideal count of 8 gives "-m 7" by
    // the same rule as thread_count, and each path follows its own option in the order given.
    QCOMPARE(decoder_launch::arguments("KOVA - R", 8, "/opt/kova/bin", "/d/data", "/t/KOVA - R",
                                       "/usr/share/kova"),
             (QStringList {"-s", "KOVA - R", "-w", "1", "-m", "7", "-e", "/opt/kova/bin", "-a",
                           "/d/data", "-t", "/t/KOVA - R", "-r", "/usr/share/kova"}));
    QProcessEnvironment base;
    base.insert("OMP_STACKSIZE", "4M");
    base.insert("PATH", "/bin");
    // environment replaces an existing OMP_STACKSIZE of 4M with 24M, adds KOVA_REPORT_DELETED=1
    // and passes other variables such as PATH through unchanged.
    auto const env = decoder_launch::environment(base);
    QCOMPARE(env.value("OMP_STACKSIZE"), QStringLiteral("24M"));
    QCOMPARE(env.value("KOVA_REPORT_DELETED"), QStringLiteral("1"));
    QCOMPARE(env.value("PATH"), QStringLiteral("/bin"));
    // program_path joins the directory and the program name with a single slash.
    QCOMPARE(decoder_launch::program_path("/opt/kova/bin", "zaruvu9"),
             QStringLiteral("/opt/kova/bin/zaruvu9"));
  }

  void buffer_frames_data()
  {
    QTest::addColumn<QString>("value");  // "-unset-" for none
    QTest::addColumn<int>("frames");
    // Unset, empty, zero and non-numeric text all yield -1.
    QTest::newRow("unset") << "-unset-" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("zero") << "0" << -1;
    QTest::newRow("text") << "abc" << -1;
    QTest::newRow("4096") << "4096" << 4096;
    // A negative number is returned as parsed; only zero and unparsable text fall back to -1.
    QTest::newRow("negative passed on") << "-5" << -5;
  }
  void buffer_frames()
  {
    QFETCH(QString, value);
    QFETCH(int, frames);
    QProcessEnvironment env;
    if (value != QLatin1String("-unset-"))
      env.insert("KOVA_RX_AUDIO_BUFFER_FRAMES", value);
    QCOMPARE(decoder_launch::buffer_frames(env, "KOVA_RX_AUDIO_BUFFER_FRAMES"), frames);
  }

  void first_minute_tick_data()
  {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("tick");
    // The first tick lands on a whole minute. A start up to 30.5 s into the minute waits for the
    // next minute, while starts at 40 s and later skip to the minute after that. A start exactly
    // on the minute waits a full 60 s rather than 0.
    QTest::newRow("12:00:10 -> 12:01:00") << QTime {12, 0, 10} << QTime {12, 1, 0};
    QTest::newRow("12:00:30.500 -> 12:01:00") << QTime {12, 0, 30, 500} << QTime {12, 1, 0};
    QTest::newRow("12:00:40 -> 12:02:00") << QTime {12, 0, 40} << QTime {12, 2, 0};
    QTest::newRow("12:00:59.999 -> 12:02:00") << QTime {12, 0, 59, 999} << QTime {12, 2, 0};
    QTest::newRow("12:00:00 -> 12:01:00") << QTime {12, 0, 0} << QTime {12, 1, 0};
  }
  void first_minute_tick()
  {
    QFETCH(QTime, start);
    QFETCH(QTime, tick);
    // The interval is added back to the start, so it must land exactly on the expected minute,
    // milliseconds included.
    QCOMPARE(start.addMSecs(decoder_launch::first_minute_interval_ms(start)), tick);
  }

  // Each FlagFiles has its own directory per instance name and removes it, with the files it made,
  // when destroyed.
  void flag_directories_per_instance()
  {
    QTemporaryDir dir;
    QString first_dir;
    {
      FlagFiles first {QDir {dir.path()}, "KOVA"};
      FlagFiles second {QDir {dir.path()}, "KOVA - R"};
      QVERIFY(!first.directory().isEmpty());
      QVERIFY(first.directory() != second.directory());
      // Closed to the group and to others.
      QCOMPARE(int(QFileInfo {first.directory()}.permissions() & 0x0077), 0);
      // A flag created through one instance cannot be seen from the other.
      QVERIFY(first.create(decoder_exchange::quit_file));
      QVERIFY(!second.exists(decoder_exchange::quit_file));
      first_dir = first.directory();
    }
    // What it made is gone, the directory with it.
    QVERIFY(!QFileInfo::exists(first_dir));

    // A symbolic link where the instance directory would go is refused: directory() stays empty
    // and error() is set.
    QVERIFY(QFile::link(dir.path(), dir.filePath("KOVA - L")));
    FlagFiles linked {QDir {dir.path()}, "KOVA - L"};
    QVERIFY(linked.directory().isEmpty());
    QVERIFY(!linked.error().isEmpty());
  }

  void stale_quit_removal_offers_a_way_out()
  {
    QTemporaryDir dir;
    FlagFiles flags {QDir {dir.path()}, "KOVA"};
    // A ".quit" that cannot be removed as a file.
    QVERIFY(QDir {flags.directory()}.mkpath(".quit/x"));
    int asked = 0;
    // clear_quit passes the .quit path to the callback each time removal fails, and tries again
    // while the callback returns true. Here the callback says yes twice and no on the third ask,
    // giving three asks and a false result.
    QVERIFY(!flags.clear_quit([&](QString const &path) {
      ++asked;
      return asked < 3 && path == flags.path(decoder_exchange::quit_file);
    }));
    QCOMPARE(asked, 3);
    // The operator fixes it and retries.
    QVERIFY(flags.clear_quit([&](QString const &) {
      // The callback removes the obstacle itself, so the next removal attempt succeeds.
      QDir {flags.path(decoder_exchange::quit_file)}.removeRecursively();
      return true;
    }));
    QVERIFY(!flags.exists(decoder_exchange::quit_file));
  }

  void decoder_runs_a_period_and_quits()
  {
    QTemporaryDir dir;
    {
      // A leftover .quit is planted where the "KOVA" flags will live, before anything starts. The
      // check after start then shows that start clears it.
      QFile stale {QDir {dir.path()}.filePath("KOVA/.quit")};
      QDir {dir.path()}.mkpath("KOVA");
      stale.open(QIODevice::WriteOnly);
    }
    // With this script the program prints the one decode line for the period and then its
    // period-finished line.
    Station station {dir, "KOVA", "@period\n120000 -12  0.1 1200 ~  CQ K1ABC FN42\n"};
    QVERIFY(station.started);
    QVERIFY(station.process.waitForStarted());
    // start leaves .lock in place, and the decoder stays idle until the test removes it.
    QVERIFY(station.flags.exists(decoder_exchange::lock_file));
    QVERIFY(!station.flags.exists(decoder_exchange::quit_file));
    // Idle while ".lock" is there.
    QTest::qWait(100);
    QCOMPARE(station.process.bytesAvailable(), 0);

    QVERIFY(station.flags.remove(decoder_exchange::lock_file));  // go
    QTRY_VERIFY_WITH_TIMEOUT(station.process.canReadLine(), 5000);
    QCOMPARE(QString::fromUtf8(station.process.readLine()),
             QStringLiteral("120000 -12  0.1 1200 ~  CQ K1ABC FN42\n"));
    QTRY_VERIFY_WITH_TIMEOUT(station.process.canReadLine(), 5000);
    auto const finished = QString::fromUtf8(station.process.readLine());
    // The count follows the tag right-aligned in five columns, "    1" for the single decode.
    QVERIFY2(finished.startsWith(QLatin1String("<DecodeFinished>    1 <ncand>")),
             qPrintable(finished));
    // The lock is restored so the decoder is idle again before stop ends it.
    QVERIFY(station.flags.create(decoder_exchange::lock_file));

    QElapsedTimer clock;
    clock.start();
    // stop must return true within a second with a normal exit and code 0. It leaves neither .quit
    // nor .lock behind, and the program records "quit" as its last line.
    QVERIFY(decoder_launch::stop(station.process, station.flags));
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(station.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(station.process.exitCode(), 0);
    QVERIFY(!station.flags.exists(decoder_exchange::quit_file));
    QVERIFY(!station.flags.exists(decoder_exchange::lock_file));

    // The program writes one "arg:" line per argument in order, so stripping the prefix must
    // reproduce the launch arguments exactly.
    auto const record = lines_of(station.record);
    QStringList args;
    for (auto const &line : record)
      if (line.startsWith(QLatin1String("arg:")))
        args << line.mid(4);
    QCOMPARE(args, station.arguments);
    QVERIFY(record.contains("env:OMP_STACKSIZE=24M"));
    QVERIFY(record.contains("env:KOVA_REPORT_DELETED=1"));
    QVERIFY(record.contains("shm:13692348"));
    QCOMPARE(record.last(), QStringLiteral("quit"));
  }

  void one_instance_closing_leaves_the_other_decoding()
  {
    QTemporaryDir dir;
    // Two instances in one directory have separate flag directories, so stopping the first must
    // not touch the second.
    Station first {dir, "KOVA"};
    Station second {dir, "KOVA - R"};
    QVERIFY(first.process.waitForStarted() && second.process.waitForStarted());
    QVERIFY(decoder_launch::stop(first.process, first.flags));
    QTest::qWait(200);  // the second decoder goes on within the time
    QCOMPARE(second.process.state(), QProcess::Running);
    QVERIFY(decoder_launch::stop(second.process, second.flags));
  }

  void hung_decoder_is_killed_after_the_wait()
  {
    QTemporaryDir dir;
    FlagFiles flags {QDir {dir.path()}, "KOVA"};
    QProcess process;
    // /bin/sleep never reads the flag files, so it never answers a quit request.
    QVERIFY(decoder_launch::start(process, flags, "/bin/sleep", {"30"},
                                  QProcessEnvironment::systemEnvironment(), {}));
    QVERIFY(process.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    // With a 300 ms wait, stop gives up, kills the process and returns false. The clock bound
    // shows it does not wait out the 30 s sleep.
    QVERIFY(!decoder_launch::stop(process, flags, 300));
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(process.state(), QProcess::NotRunning);
    // The .quit flag that stop raised is removed on the kill path too.
    QVERIFY(!flags.exists(decoder_exchange::quit_file));
  }

  void background_pass_and_its_abort_data()
  {
    QTest::addColumn<bool>("abort");
    QTest::addColumn<QString>("finished");
    QTest::newRow("runs to its end")
        << false << "<BackgroundFinished><units>  1<msgs>   1<secs>   0.0<abort>0";
    // An abort raised before the period begins still lets the background pass report, with zero
    // messages and abort set to 1.
    QTest::newRow("aborted") << true
                             << "<BackgroundFinished><units>  1<msgs>   0<secs>   0.0<abort>1";
  }
  void background_pass_and_its_abort()
  {
    QFETCH(bool, abort);
    QFETCH(QString, finished);
    QTemporaryDir dir;
    Station station {dir, "KOVA", "@period\nmain line\n!background\nbackground line\n"};
    QVERIFY(station.process.waitForStarted());
    if (abort)
      QVERIFY(station.flags.create(decoder_exchange::bgabort_file));
    QVERIFY(station.flags.remove(decoder_exchange::lock_file));
    QStringList lines;
    QVERIFY(QTest::qWaitFor(
        [&] {
          while (station.process.canReadLine())
            lines << QString::fromUtf8(station.process.readLine()).trimmed();
          return !lines.isEmpty() && lines.last().startsWith(QLatin1String("<Background"));
        },
        5000));
    QCOMPARE(lines.last(), finished);
    QVERIFY(lines.at(1).startsWith(QLatin1String("<DecodeFinished>    1 ")));
    // The abort flag is cleared and the lock restored, so stop starts from the same idle state as
    // in the other tests.
    station.flags.remove(decoder_exchange::bgabort_file);
    station.flags.create(decoder_exchange::lock_file);
    QVERIFY(decoder_launch::stop(station.process, station.flags));
  }
};

QTEST_GUILESS_MAIN(TestDecoderLaunch)
#include "tst_decoder_launch.moc"
