// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/station/subprocess_reports.h"

namespace
{
  struct Shown
  {
    QString text, informative, detailed;
  };

  // Reports collected, window closes counted. Like a modal box, showing a
  // report runs the event loop until it is closed, so the process's later
  // signals arrive while it is up.
  struct Harness
  {
    QList<Shown> shown;
    int closes {0};
    // The first callback shows a report and must call done once the report is closed; the second
    // counts window closes. Waiting 200 ms before done lets the process's later signals reach
    // SubprocessReports while a report is still up, which is how the tests see that a failure is
    // reported only once.
    SubprocessReports reports {
        [this](QString const &t, QString const &i, QString const &d, std::function<void()> done) {
          shown.append({t, i, d});
          QTest::qWait(200);  // the operator reads the report a while
          done();
        },
        [this] { ++closes; }};
  };

  QString script_file(QTemporaryDir const &dir, QByteArray const &text)
  {
    auto const path = dir.filePath("script");
    QFile f {path};
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
  }

  // The stand-in decoder, made to fail as its script says right at start.
  void start_standin(QProcess &process, QTemporaryDir const &dir, QByteArray const &script)
  {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("KOVA_STANDIN_SCRIPT", script_file(dir, script));
    process.setProcessEnvironment(env);
    // No block under this key: a script that does not fail first ends with 3.
    process.start(QStringLiteral(KOVA_STANDIN_DIR "/zaruvu9"),
                  {"-s", "no such block", "-t", dir.path(), "-a", "a b"});
  }
}

class TestSubprocessReports : public QObject
{
  Q_OBJECT

private slots:
  // Only arguments with spaces are wrapped in quotes, and quotes inside them are left as they are.
  // For example, "KOVA - R" becomes "\"KOVA - R\"", 1 stays bare, and say "hi"x becomes "\"say
  // \"hi\"x\"".
  void command_line()
  {
    QProcess process;
    process.setProgram("/opt/kova/zaruvu9");
    process.setArguments({"-s", "KOVA - R", "-w", "1", "say \"hi\"x"});
    QCOMPARE(SubprocessReports::command_line(process),
             QStringLiteral("/opt/kova/zaruvu9 -s \"KOVA - R\" -w 1 \"say \"hi\"x\""));
  }

  // An exit with code 1 shows "Subprocess Error", the exit code, and a detail of "Running: " plus
  // the command line, ending with the captured stderr line "boom". A crash shows "Subprocess
  // error" in lower case, with the command line in the informative text; its detail is not
  // checked, which the empty detail_contains signals.
  void decoder_failure_reported_once_data()
  {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<QString>("detail_contains");
    QTest::newRow("exit code 1") << QByteArray {"!stderr boom\n!exit 1\n"} << "Subprocess Error"
                                 << "Subprocess failed with exit code 1"
                                 << "zaruvu9 -s \"no such block\" -t ";
    QTest::newRow("crash") << QByteArray {"!crash\n"} << "Subprocess error"
                           << "Running: " KOVA_STANDIN_DIR "/zaruvu9 -s \"no such block\""
                           << QString {};
  }
  void decoder_failure_reported_once()
  {
    QFETCH(QByteArray, script);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QFETCH(QString, detail_contains);
    QTemporaryDir dir;
    Harness h;
    QProcess process;
    h.reports.watch_decoder(&process);
    start_standin(process, dir, script);
    // Waits up to 5 s for the single window close that a decoder failure causes.
    QTRY_COMPARE_WITH_TIMEOUT(h.closes, 1, 5000);
    QTest::qWait(100);  // nothing more follows
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown.first().text, text);
    QVERIFY2(h.shown.first().informative.startsWith(informative),
             qPrintable(h.shown.first().informative));
    if (!detail_contains.isEmpty()) {
      QVERIFY(h.shown.first().detailed.startsWith(QLatin1String("Running: ")));
      QVERIFY(h.shown.first().detailed.contains(detail_contains));
      QVERIFY(h.shown.first().detailed.endsWith(QLatin1String("\nboom\n")));
    }
    QCOMPARE(h.closes, 1);
    // After a decoder failure, reports are switched off and the failure stays recorded.
    QVERIFY(!h.reports.enabled());
    QVERIFY(h.reports.decoder_failed());
  }

  void runaway_error_output_is_cut()
  {
    QTemporaryDir dir;
    Harness h;
    QProcess process;
    h.reports.watch_decoder(&process);
    // 100000 bytes of stderr on one line, then exit code 2: the detail is cut below 20000
    // characters and ends with the tail of the x's followed by "\n...".
    start_standin(process, dir, "!stderr " + QByteArray(100000, 'x') + "\n!exit 2\n");
    QTRY_COMPARE_WITH_TIMEOUT(h.closes, 1, 5000);
    QCOMPARE(h.shown.size(), 1);
    QVERIFY(h.shown.first().detailed.size() < 20000);
    QVERIFY(h.shown.first().detailed.endsWith(QLatin1String("xxx\n...")));
  }

  // A clean exit reports nothing, and so does a failing exit after set_enabled(false), as when the
  // window is closing.
  void clean_end_and_closing_report_nothing_data()
  {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("closing");
    QTest::newRow("exit 0") << QByteArray {"!exit 0\n"} << false;
    QTest::newRow("exit 1 while closing") << QByteArray {"!exit 1\n"} << true;
  }
  void clean_end_and_closing_report_nothing()
  {
    QFETCH(QByteArray, script);
    QFETCH(bool, closing);
    QTemporaryDir dir;
    Harness h;
    QProcess process;
    h.reports.watch_decoder(&process);
    if (closing)
      h.reports.set_enabled(false);
    start_standin(process, dir, script);
    // waitForFinished blocks; the qWait after it lets queued process signals be delivered before
    // the checks.
    QVERIFY(process.waitForFinished(5000));
    QTest::qWait(100);  // nothing is shown within the time
    QVERIFY(h.shown.isEmpty());
    QCOMPARE(h.closes, 0);
    QVERIFY(!h.reports.decoder_failed());
  }

  // A program that is not found and an exit code of 127 are both ignored. Exit code 2 is reported
  // while the window stays open. A shell killing itself with signal 9 is reported and closes the
  // window.
  void band_change_program_data()
  {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("reports");
    QTest::addColumn<bool>("closes");
    QTest::newRow("not found: ignored")
        << "/nonexistent/user_hardware" << QStringList {} << 0 << false;
    QTest::newRow("exit 127: ignored") << "/bin/sh" << QStringList {"-c", "exit 127"} << 0 << false;
    QTest::newRow("exit 2: reported, window stays")
        << "/bin/sh" << QStringList {"-c", "exit 2"} << 1 << false;
    QTest::newRow("crash: reported, window closes")
        << "/bin/sh" << QStringList {"-c", "kill -9 $$"} << 1 << true;
  }
  void band_change_program()
  {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, reports);
    QFETCH(bool, closes);
    Harness h;
    QString status;
    QProcess process;
    // The status callback receives "Started: " followed by the program and each argument in
    // quotes, for example Started: /bin/sh "-c" "exit 2".
    h.reports.watch_band_change_program(&process, [&](QString const &s) { status = s; });
    process.start(program, arguments);
    // The result is not checked because the not-found row never starts, so waitForFinished returns
    // false for it.
    process.waitForFinished(5000);
    QTest::qWait(400);  // no more reports come within the time
    QCOMPARE(h.shown.size(), reports);
    QCOMPARE(h.closes, closes ? 1 : 0);
    if (program == QLatin1String("/bin/sh"))
      QCOMPARE(status, QStringLiteral("Started: /bin/sh \"%1\"").arg(arguments.join("\" \"")));
    // Reports stay on for the band-change program's ends.
    if (!closes)
      QVERIFY(h.reports.enabled());
  }
};

// GUI-less main still provides the event loop that QProcess signals and qWait need.
QTEST_GUILESS_MAIN(TestSubprocessReports)
#include "tst_subprocess_reports.moc"
