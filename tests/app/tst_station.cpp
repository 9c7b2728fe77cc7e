// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window started by the real start-up, with the stand-in
// decoder beside it: the decoder's launch, the window's closing and what the
// run leaves behind, and the reports of a decoder that fails.

#include <algorithm>
#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSharedMemory>
#include <QtTest>

#include "core/version.h"
#include "mainwindow/station/decoder_identity.h"
#include "settings/store/settings_store.h"
#include "tests/app/sandbox.h"

using namespace sandbox;

namespace
{
  // Also points the spots of the station named instance (spotting is on by
  // default) at a closed local port, in the settings the test may have
  // written first; not on 127.0.0.1, where the station's companions are.
  QProcessEnvironment station_env(Sandbox const &box,
                                  QString const &instance = QStringLiteral("KOVA"))
  {
    {
      QSettings ini {box.ini(instance), settings_store::format()};
      if (!ini.contains(QStringLiteral("Configuration/PSKReporterHost")))
        ini.setValue(QStringLiteral("Configuration/PSKReporterHost"),
                     QStringLiteral("127.0.0.9:9"));
    }
    auto env = box.environment();
    env.insert(QStringLiteral("KOVA_DRIVER_WINDOW"), QStringLiteral("main"));
    env.insert(QStringLiteral("KOVA_DRIVER_CLOSE_FILE"), box.path("close-now"));
    env.insert(QStringLiteral("KOVA_STANDIN_RECORD"), box.path("record"));
    env.remove(QStringLiteral("KOVA_NO_DECODER_CHECK"));
    return env;
  }

  QStringList record(Sandbox const &box)
  {
    QFile f {box.path("record")};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // Starts the station, waits for its window and its decoder.
  bool start_station(Sandbox const &box, QProcess &process, QStringList const &args,
                     QProcessEnvironment const &env)
  {
    box.start(process, args, env);
    if (!QTest::qWaitFor([&] { return process.canReadLine(); }, 15000)) {
      qWarning("%s", process.readAllStandardError().constData());
      return false;
    }
    return QTest::qWaitFor([&] { return record(box).contains(QStringLiteral("shm:13692348")); },
                           5000);
  }

  // An X server of the test's own, on a display number it picks itself.
  class PrivateXServer
  {
  public:
    ~PrivateXServer()
    {
      if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
          m_server.kill();
          m_server.waitForFinished(3000);
        }
      }
    }
    // The display's name (":n"); empty when the server did not start.
    QString start()
    {
      m_server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x800x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
      QByteArray printed;
      while (!printed.contains('\n') && m_server.waitForReadyRead(10000))
        printed += m_server.readAllStandardOutput();
      printed = printed.trimmed();
      return printed.isEmpty() ? QString {} : QStringLiteral(":") + QString::fromLatin1(printed);
    }
    qint64 pid() const { return m_server.processId(); }

  private:
    QProcess m_server;
  };

  struct ChildProcess
  {
    pid_t pid;
    QString name;
    bool ended;  // a zombie, not yet waited for
  };

  // This process's children, as /proc lists them.
  QList<ChildProcess> children_of(pid_t const parent)
  {
    QList<ChildProcess> found;
    for (auto const &entry : QDir {QStringLiteral("/proc")}.entryList(QDir::Dirs)) {
      bool number = false;
      auto const pid = entry.toInt(&number);
      if (!number)
        continue;
      QFile stat {QStringLiteral("/proc/%1/stat").arg(pid)};
      if (!stat.open(QIODevice::ReadOnly))
        continue;
      auto const line = QString::fromUtf8(stat.readAll());
      auto const open = line.indexOf(QLatin1Char('('));
      auto const close = line.lastIndexOf(QLatin1Char(')'));
      auto const fields = line.mid(close + 2).split(QLatin1Char(' '));
      if (open < 0 || close < 0 || fields.size() < 2 || fields[1].toInt() != parent)
        continue;
      found << ChildProcess {pid, line.mid(open + 1, close - open - 1),
                             fields[0] == QLatin1String("Z")};
    }
    return found;
  }

  QList<ChildProcess> children_of_this_process()
  {
    return children_of(::getpid());
  }

  bool runs_bus(qint64 const station)
  {
    auto const children = children_of(static_cast<pid_t>(station));
    return std::any_of(children.cbegin(), children.cend(), [](ChildProcess const &child) {
      return !child.ended && child.name == QLatin1String("dbus-daemon");
    });
  }

  int boxes_with(QString const &err, QString const &text)
  {
    int n = 0;
    for (auto const &line : err.split(QLatin1Char('\n')))
      n += line.startsWith(QLatin1String("BOX|")) && line.contains(text) ? 1 : 0;
    return n;
  }
}

class TestStation : public QObject
{
  Q_OBJECT

private slots:
  void cleanup() { qunsetenv("TMPDIR"); }

  void runs_the_decoder_and_leaves_nothing_behind()
  {
    Sandbox box;
    QProcess station;
    QVERIFY(start_station(box, station, {QStringLiteral("-r"), QStringLiteral("Rig 1")},
                          station_env(box, QStringLiteral("KOVA - Rig 1"))));
    auto const flag_dir = box.path("tmp/KOVA-0/KOVA - Rig 1");
    QVERIFY(QFile::exists(flag_dir + QStringLiteral("/.lock")));

    QFile {box.path("close-now")}.open(QIODevice::WriteOnly);
    QVERIFY(station.waitForFinished(10000));
    QCOMPARE(station.exitStatus(), QProcess::NormalExit);
    QCOMPARE(station.exitCode(), 0);

    auto const lines = record(box);
    QStringList args;
    for (auto const &line : lines)
      if (line.startsWith(QLatin1String("arg:")))
        args << line.mid(4);
    QCOMPARE(args.size(), 14);
    QCOMPARE(args.mid(0, 4), (QStringList {"-s", "KOVA - Rig 1", "-w", "1"}));
    QCOMPARE(args.at(4), QStringLiteral("-m"));
    QCOMPARE(args.at(5).toInt(), std::clamp(QThread::idealThreadCount() - 1, 1, 24));
    QCOMPARE(args.at(10), QStringLiteral("-t"));
    QCOMPARE(args.at(11), flag_dir);
    QVERIFY(lines.contains("env:OMP_STACKSIZE=24M"));
    QVERIFY(lines.contains("env:KOVA_REPORT_DELETED=1"));
    // Closing asked it to quit; it did, and nothing is left.
    QCOMPARE(lines.last(), QStringLiteral("quit"));
    QVERIFY(!QFile::exists(box.path("tmp/KOVA - Rig 1.lock")));
    QVERIFY(!QFileInfo::exists(flag_dir));
    box.use_its_temp();
    QSharedMemory block {QStringLiteral("KOVA - Rig 1")};
    QVERIFY(!block.attach(QSharedMemory::ReadOnly));
    QCOMPARE(boxes_with(QString::fromUtf8(station.readAllStandardError()), "Subprocess"), 0);
  }

  void instances_side_by_side()
  {
    Sandbox box;
    auto env_a = station_env(box, QStringLiteral("KOVA - A"));
    env_a.insert(QStringLiteral("KOVA_STANDIN_RECORD"), box.path("record-a"));
    env_a.insert(QStringLiteral("KOVA_DRIVER_CLOSE_FILE"), box.path("close-a"));
    auto env_b = station_env(box, QStringLiteral("KOVA - B"));
    QProcess a, b;
    box.start(a, {QStringLiteral("-r"), QStringLiteral("A")}, env_a);
    QVERIFY(start_station(box, b, {QStringLiteral("-r"), QStringLiteral("B")}, env_b));
    QTRY_VERIFY_WITH_TIMEOUT(a.canReadLine(), 15000);

    QFile {box.path("close-a")}.open(QIODevice::WriteOnly);
    QVERIFY(a.waitForFinished(10000));
    QCOMPARE(a.exitCode(), 0);
    QTest::qWait(300);  // time for B to see A's quit, which it must not take
    // B's decoder did not take A's ".quit" for its own.
    QVERIFY(!record(box).contains(QStringLiteral("quit")));
    QCOMPARE(b.state(), QProcess::Running);

    QFile {box.path("close-now")}.open(QIODevice::WriteOnly);
    QVERIFY(b.waitForFinished(10000));
    QCOMPARE(b.exitCode(), 0);
    QCOMPARE(record(box).last(), QStringLiteral("quit"));
  }

  void wrong_decoder_stops_the_start()
  {
    Sandbox box;
    auto env = station_env(box);
    env.insert(QStringLiteral("KOVA_STANDIN_IDENTITY"),
               QStringLiteral("ZOVI_vozazed zaruvu9 0.1 iface=000000000000 dec_data=13692348"));
    auto const run = box.run({}, {}, env);
    QVERIFY2(run.status == 255, qPrintable(run.err));
    auto const expected = decoder_identity::expected_line();
    QVERIFY2(run.err.contains(
                 QStringLiteral("BOX|Critical|Wrong decoder|The decoder beside this program is not "
                                "the one it was built with, so decoding would be wrong or "
                                "silent.\\n\\nIt is a ZOVI_vozazed decoder, but not this build's.|"
                                "Expected: %1\\nFound:    ZOVI_vozazed zaruvu9 0.1")
                     .arg(expected)),
             qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("Error: wrong decoder: expected [%1] found "
                                            "[ZOVI_vozazed zaruvu9 0.1 iface=000000000000 "
                                            "dec_data=13692348] at ")
                                 .arg(expected)));
    QVERIFY(!QFileInfo::exists(box.path("tmp/KOVA-0/KOVA")));
    QVERIFY(!QFile::exists(box.path("tmp/KOVA.lock")));
  }

  void failing_decoder_is_reported_once_and_fails_the_run_data()
  {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("report");
    QTest::newRow("exit code 1") << QByteArray {"!stderr out of memory\n!exit 1\n"}
                                 << "Subprocess Error|Subprocess failed with exit code 1";
    QTest::newRow("crash") << QByteArray {"!crash\n"} << "Subprocess error|Running: ";
  }
  void failing_decoder_is_reported_once_and_fails_the_run()
  {
    QFETCH(QByteArray, script);
    QFETCH(QString, report);
    Sandbox box;
    auto env = station_env(box);
    QFile file {box.path("script")};
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Fail once the window is up: after the first period's go signal.
    file.write("@period\n" + script);
    file.close();
    env.insert(QStringLiteral("KOVA_STANDIN_SCRIPT"), box.path("script"));
    QProcess station;
    QVERIFY(start_station(box, station, {}, env));
    QFile::remove(box.path("tmp/KOVA-0/KOVA/.lock"));  // a period's go signal
    QVERIFY(station.waitForFinished(10000));
    QCOMPARE(station.exitStatus(), QProcess::NormalExit);
    QCOMPARE(station.exitCode(), 1);
    auto const err = QString::fromUtf8(station.readAllStandardError());
    QCOMPARE(boxes_with(err, "|Subprocess "), 1);
    QVERIFY2(err.contains(QStringLiteral("BOX|Critical||") + report), qPrintable(err));
    if (report.contains(QLatin1String("exit code")))
      QVERIFY(err.contains(QLatin1String("\\nout of memory\\n")));
    QVERIFY(!QFile::exists(box.path("tmp/KOVA.lock")));
  }

  void keychain_notice_shown_once()
  {
    Sandbox box;
    QFile ini {box.ini(QStringLiteral("KOVA"))};
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Configuration]\nEQSLPasswd=secret\nEQSLUser=me\n");
    ini.close();
    auto env = station_env(box);
    // No desktop keychain to be had, whatever the machine offers.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + box.path("no-bus"));
    QProcess station;
    QVERIFY(start_station(box, station, {}, env));
    // The keychain answers in its own time, never holding up the window.
    QString err;
    QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromUtf8(station.readAllStandardError()),
                              boxes_with(err, "No desktop keychain is available") > 0),
                             10000);
    QFile {box.path("close-now")}.open(QIODevice::WriteOnly);
    QVERIFY(station.waitForFinished(10000));
    err += QString::fromUtf8(station.readAllStandardError());
    QCOMPARE(boxes_with(err, "No desktop keychain is available"), 1);
  }

  void no_process_outlives_the_station_data()
  {
    QTest::addColumn<bool>("account");
    QTest::newRow("no eQSL account") << false;
    // The keychain is asked for the account's password.
    QTest::newRow("eQSL account") << true;
  }

  // On a plain X server no session bus runs; the D-Bus libraries would start
  // one (dbus-launch, dbus-daemon) and the keyring daemon on it, all of
  // which outlived the station. Orphans come to this process (a subreaper),
  // so whatever the station left running shows as a child of the test.
  // The station's own bus is there only for the keychain: a start that
  // asks it nothing starts none.
  void no_process_outlives_the_station()
  {
    QFETCH(bool, account);
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
      QSKIP("Xvfb is not installed (tools/install-deps.sh installs it)");
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    PrivateXServer x;
    auto const display = x.start();
    QVERIFY(!display.isEmpty());
    Sandbox box;
    if (account) {
      QSettings ini {box.ini(QStringLiteral("KOVA")), settings_store::format()};
      ini.setValue(QStringLiteral("Configuration/EQSLUser"), QStringLiteral("K1ABC"));
      ini.setValue(QStringLiteral("Configuration/EQSLNick"), QStringLiteral("home"));
      ini.setValue(QStringLiteral("Configuration/EQSLSend"), true);
    }
    auto env = station_env(box);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), box.path("home"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess station;
    QVERIFY(start_station(box, station, {}, env));
    if (account) {
      QTRY_VERIFY_WITH_TIMEOUT(runs_bus(station.processId()), 10000);
    } else {
      // The window is up and its decoder runs: the start is over.
      QVERIFY(!runs_bus(station.processId()));
    }
    QFile {box.path("close-now")}.open(QIODevice::WriteOnly);
    QVERIFY(station.waitForFinished(20000));
    QCOMPARE(station.exitCode(), 0);

    QStringList left;
    auto const survivors = [&] {
      left.clear();
      for (auto const &child : children_of_this_process())
        if (!child.ended && child.pid != x.pid())
          left << QStringLiteral("%1 %2").arg(child.pid).arg(child.name);
      return left.isEmpty();
    };
    auto const none = QTest::qWaitFor(survivors, 5000);
    for (auto const &child : children_of_this_process()) {
      if (child.pid == x.pid())
        continue;
      if (!child.ended)
        ::kill(child.pid, SIGKILL);
      ::waitpid(child.pid, nullptr, 0);
    }
    QVERIFY2(none, qPrintable(left.join(QStringLiteral(", "))));
  }

  void settings_written_before_the_end_data()
  {
    QTest::addColumn<bool>("blocked");
    QTest::newRow("file writable") << false;
    QTest::newRow("folder in the file's place") << true;
  }

  // The settings are written as the station ends; a file that cannot take
  // them is shown to the operator once (the window's last write as it goes
  // only logs), and the run itself still ends normally.
  void settings_written_before_the_end()
  {
    QFETCH(bool, blocked);
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    QProcess station;
    QVERIFY(start_station(box, station, {}, station_env(box)));
    if (blocked) {
      // The station may still be writing its file as its start ends: a
      // write between the removal and the folder puts the file back.
      QTRY_VERIFY_WITH_TIMEOUT((QFile::remove(ini), QDir {}.mkpath(ini)), 10000);
    }
    QFile {box.path("close-now")}.open(QIODevice::WriteOnly);
    QVERIFY(station.waitForFinished(10000));
    QCOMPARE(station.exitStatus(), QProcess::NormalExit);
    QCOMPARE(station.exitCode(), 0);
    auto const err = QString::fromUtf8(station.readAllStandardError());
    auto const message =
        QStringLiteral("BOX|Critical|KOVA|The settings file \"%1\" could not be written")
            .arg(QDir::toNativeSeparators(ini));
    int shown = 0;
    for (auto const &line : err.split(QLatin1Char('\n')))
      shown += line.startsWith(message) ? 1 : 0;
    QCOMPARE(shown, blocked ? 1 : 0);
    if (!blocked) {
      QSettings written {ini, settings_store::format()};
      QVERIFY(written.contains(QStringLiteral("Configuration/MyCall")));
      QVERIFY(written.contains(QStringLiteral("MainWindow/geometry")));
    }
  }
};

QTEST_GUILESS_MAIN(TestStation)
#include "tst_station.moc"
