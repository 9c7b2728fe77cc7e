// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and exit, each case a separate run of the real start-up code
// (through a driver that answers the boxes from a script) with its own
// temporary, configuration, data and home directories.

#include <cstring>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/session_bus.h"
#include "app/startup.h"

#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "tests/app/sandbox.h"
#include "tests/support/damaged_settings.h"
#include "tests/support/full_disk.h"
#include "widgets/wfpalette.h"

using namespace sandbox;

namespace
{
  // The live dbus-daemon processes this process started.
  QList<pid_t> own_buses()
  {
    // Each numeric directory under /proc is a process. Its stat line gives the command name in
    // parentheses, then the state, then the parent pid.
    QList<pid_t> found;
    for (auto const &entry : QDir {QStringLiteral("/proc")}.entryList(QDir::Dirs)) {
      bool number = false;
      auto const pid = entry.toInt(&number);
      QFile stat {QStringLiteral("/proc/%1/stat").arg(entry)};
      if (!number || !stat.open(QIODevice::ReadOnly))
        continue;
      auto const line = stat.readAll();
      // The name in parentheses may itself hold spaces or ')'. Splitting after the last ')' plus
      // the following space makes fields[0] the state and fields[1] the parent pid.
      auto const fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
      // A zombie (state Z) has ended and is left out. A process is counted only when its name is
      // dbus-daemon and its parent is this test process.
      if (line.contains("(dbus-daemon)") && fields.size() > 1 && fields[0] != "Z" &&
          fields[1].toInt() == ::getpid())
        found << pid;
    }
    return found;
  }
}

class TestStartup : public QObject
{
  Q_OBJECT

private slots:
  // What the program's settings file holds, to read it back here as the
  // program does.
  void initTestCase()
  {
    // These registrations let the QSettings objects below read back the program's own stored value
    // types.
    register_types();
    register_widget_types();
  }

  // TMPDIR is unset after every test function, so a value set while one ran does not reach the
  // next.
  void cleanup() { qunsetenv("TMPDIR"); }

  // The program's own session bus, where none runs, starts only when first
  // asked for (the keychain's first request), once, and ends with its
  // owner; until then the libraries see an address that none answers at,
  // and start no bus of their own. A bus that runs already is left alone.
  void session_bus_starts_when_asked_data()
  {
    QTest::addColumn<bool>("running");
    QTest::newRow("no bus runs") << false;
    QTest::newRow("a bus runs") << true;
  }
  void session_bus_starts_when_asked()
  {
    QFETCH(bool, running);
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
      QSKIP("dbus-daemon is not installed (tools/install-deps.sh installs it)");
    // The current values are kept so they can be restored. qgetenv returns a null array for an
    // unset variable, and the restore below relies on that.
    auto const kept_address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    auto const kept_runtime = qgetenv("XDG_RUNTIME_DIR");
    // The test gives itself its own runtime directory for as long as it runs.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // In the "a bus runs" row this address is set, and it must survive unchanged. No process
    // listens at it, so own_buses stays empty in that row.
    QByteArray const given {"unix:path=/nonexistent/kova-test-bus"};
    if (running)
      qputenv("DBUS_SESSION_BUS_ADDRESS", given);
    else
      qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QList<pid_t> seen;
    {
      PrivateSessionBus bus;
      QVERIFY(!bus.started());
      QVERIFY(own_buses().isEmpty());
      // Before any start, an unset address is replaced by "disabled:", while a set one is left as
      // it was.
      QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), running ? given : QByteArray {"disabled:"});
      bus.start();
      seen = own_buses();
      QCOMPARE(bus.started(), !running);
      QCOMPARE(seen.size(), running ? 0 : 1);
      auto const address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
      QVERIFY2(running ? address == given : address.startsWith("unix:"), address.constData());
      // A second start() must not start another daemon, so the list of own buses stays the same.
      bus.start();
      QCOMPARE(own_buses(), seen);
    }
    // After the bus object is gone, none of its daemons still runs. waitpid returning -1 shows
    // each child had already been reaped rather than left as a zombie.
    QVERIFY(own_buses().isEmpty());
    for (auto const pid : seen)
      QCOMPARE(::waitpid(pid, nullptr, WNOHANG), -1);  // already waited for
    qputenv("DBUS_SESSION_BUS_ADDRESS", kept_address);
    qputenv("XDG_RUNTIME_DIR", kept_runtime);
    // qputenv with a null value would leave an empty variable, so a variable that was unset before
    // is unset again.
    if (kept_address.isNull())
      qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (kept_runtime.isNull())
      qunsetenv("XDG_RUNTIME_DIR");
  }

  void style_prescan_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("requested");
    // Only a -style option counts: one or two dashes, with the value separate or after '='. A
    // -stylesheet option, an option value holding "style", and a program path holding "-style" do
    // not.
    QTest::newRow("none") << QStringList {"/usr/bin/kova"} << false;
    QTest::newRow("-style Windows") << QStringList {"kova", "-style", "Windows"} << true;
    QTest::newRow("-style=Windows") << QStringList {"kova", "-style=Windows"} << true;
    QTest::newRow("--style=Windows") << QStringList {"kova", "--style=Windows"} << true;
    QTest::newRow("stylesheet only") << QStringList {"kova", "-stylesheet=my.qss"} << false;
    QTest::newRow("rig named my-style") << QStringList {"kova", "-r", "my-style"} << false;
    QTest::newRow("path holding -style") << QStringList {"/opt/no-style/kova"} << false;
  }
  void style_prescan()
  {
    QFETCH(QStringList, arguments);
    QFETCH(bool, requested);
    QCOMPARE(startup::style_requested(arguments), requested);
  }

  void invalid_rig_name_data()
  {
    QTest::addColumn<QString>("rig");
    QTest::newRow("slash") << "A/B";
    QTest::newRow("comma") << "A,B";
    QTest::newRow("backslash") << "A\\B";
  }
  void invalid_rig_name()
  {
    QFETCH(QString, rig);
    Sandbox box;
    auto const run = box.run({QStringLiteral("-r"), rig});
    // A rejected name must stop the run with status 255, the message and the help text, before any
    // box, lock file or settings file is made.
    QVERIFY2(run.status == 255, qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("Invalid rig name - \\ & / not allowed")),
             qPrintable(run.err));
    QVERIFY(run.out.contains(QLatin1String("rig-name")));  // the help text
    QVERIFY(run.boxes().isEmpty());
    QVERIFY(QDir {box.path("tmp")}.entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(QDir {box.path("config")}.entryList(QDir::Files).isEmpty());
  }

  void help_and_version_data()
  {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("shown");
    QTest::newRow("help") << "--help"
                          << "Where <rig-name> is for multi-instance support.";
    QTest::newRow("version") << "--version" << QString {};
  }
  void help_and_version()
  {
    QFETCH(QString, option);
    QFETCH(QString, shown);
    Sandbox box;
    auto const run = box.run({option});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.boxes().size(), 1);
    // Each box line splits at '|': field 1 is the icon name, field 2 the title and field 3 the
    // main text.
    auto const fields = run.boxes().first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Information"));
    QCOMPARE(fields.at(2), QStringLiteral("KOVA"));
    QVERIFY(!fields.at(3).isEmpty());
    if (!shown.isEmpty())
      QVERIFY(run.boxes().first().contains(shown));
    // Both help and version go into the box, and nothing goes to stdout.
    QVERIFY(run.out.isEmpty());
    QVERIFY(QDir {box.path("tmp")}.entryList(QDir::Files | QDir::Hidden).isEmpty());
  }

  void instance_names_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("multi");
    QTest::addColumn<QString>("config");  // where the settings file lands
    // Giving -r or --rig-name, even with an empty value, sets multi to 1. An empty rig name leaves
    // the plain instance name. Test mode adds " - test" to the name and moves the settings file
    // under home/.qttest/config.
    QTest::newRow("plain") << QStringList {} << "KOVA" << 0 << "config";
    QTest::newRow("rig") << QStringList {"-r", "Rig2"} << "KOVA - Rig2" << 1 << "config";
    QTest::newRow("empty rig") << QStringList {"--rig-name="} << "KOVA" << 1 << "config";
    QTest::newRow("rig, test mode") << QStringList {"-r", "Rig2", "--test-mode"}
                                    << "KOVA - Rig2 - test" << 1 << "home/.qttest/config";
  }
  void instance_names()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(int, multi);
    QFETCH(QString, config);
    Sandbox box;
    auto env = box.environment();
    auto const close_file = box.path("close-now");
    // The run ends only once the close file exists. The test creates it further down, after
    // inspecting the running instance.
    env.insert(QStringLiteral("KOVA_DRIVER_CLOSE_FILE"), close_file);
    QProcess process;
    box.start(process, arguments, env);
    // The first stdout line is the WINDOW line. If none arrives within 10 s, the test fails with
    // the process's stderr as the message.
    if (!QTest::qWaitFor([&] { return process.canReadLine(); }, 10000))
      QFAIL(process.readAllStandardError().constData());
    auto const line = QString::fromUtf8(process.readLine()).trimmed();
    // The key reported on the WINDOW line is the instance name, and the shared block is looked up
    // below under that same name.
    QVERIFY2(line.startsWith(
                 QStringLiteral("WINDOW name=%1|multi=%2|factor=4|key=%1|size=13692348|zero=1")
                     .arg(name)
                     .arg(multi)),
             qPrintable(line));
    // While it runs: its lock, named after it; its block, under its name.
    QVERIFY(QFile::exists(box.path("tmp/") + name + QStringLiteral(".lock")));
    box.use_its_temp();
    QSharedMemory block {name};
    QVERIFY2(block.attach(QSharedMemory::ReadOnly), qPrintable(block.errorString()));
    QCOMPARE(block.size(), startup::shared_block_size);
    block.detach();

    // Creating the close file ends the run. Afterwards the settings file must exist under the
    // row's config directory, and the lock file and the block must both be gone.
    QFile {close_file}.open(QIODevice::WriteOnly);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QFile::exists(box.path(config + QLatin1Char('/') + name + QStringLiteral(".ini"))));
    QVERIFY(!QFile::exists(box.path("tmp/") + name + QStringLiteral(".lock")));
    QSharedMemory gone {name};
    QVERIFY(!gone.attach(QSharedMemory::ReadOnly));
  }

  void second_instance_data()
  {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("questions");
    // Each Retry asks the question again. With no answer scripted, the default ends things after
    // one question.
    QTest::newRow("No") << QStringList {"No"} << 1;
    QTest::newRow("Retry, then No") << QStringList {"Retry", "No"} << 2;
    QTest::newRow("unanswered (default)") << QStringList {} << 1;
  }
  void second_instance()
  {
    QFETCH(QStringList, answers);
    QFETCH(int, questions);
    Sandbox box;
    auto env = box.environment();
    auto const close_file = box.path("close-now");
    env.insert(QStringLiteral("KOVA_DRIVER_CLOSE_FILE"), close_file);
    QProcess first;
    box.start(first, {QStringLiteral("-r"), QStringLiteral("Same")}, env);
    if (!QTest::qWaitFor([&] { return first.canReadLine(); }, 10000))
      QFAIL(first.readAllStandardError().constData());

    // The first instance still holds the lock for "Same", so this second run must exit with status
    // 255 after the scripted questions.
    auto const second = box.run({QStringLiteral("-r"), QStringLiteral("Same")}, answers);
    QVERIFY2(second.status == 255, qPrintable(second.err));
    QVERIFY2(
        second.err.contains(QLatin1String("Error: Multiple instances must have unique rig names")),
        qPrintable(second.err));
    auto const boxes = second.boxes();
    // The boxes are the questions, one per answer, followed by a single Critical box that ends the
    // run.
    QCOMPARE(boxes.size(), questions + 1);
    for (int i = 0; i < questions; ++i)
      QVERIFY(boxes.at(i).startsWith(QLatin1String(
          "BOX|Question|KOVA - Same|Another instance may be running, try to remove stale lock "
          "file?")));
    QVERIFY(boxes.last().startsWith(
        QLatin1String("BOX|Critical|KOVA - Same|Multiple instances must have unique rig names")));

    // Another rig name runs beside it.
    auto const other = box.run({QStringLiteral("-r"), QStringLiteral("Other")});
    QVERIFY2(other.status == 0, qPrintable(other.err));

    QFile {close_file}.open(QIODevice::WriteOnly);
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);
  }

  // A full-size block left under the instance's name, filled with 0xff, must be reused and zeroed;
  // the WINDOW line reports zero=1. The test keeps its own attachment, so it sees the zeroing
  // through that mapping at the first and last byte.
  void leftover_block_reused_and_zeroed()
  {
    Sandbox box;
    box.use_its_temp();
    QSharedMemory leftover {QStringLiteral("KOVA - Left")};
    QVERIFY(leftover.create(startup::shared_block_size));
    std::memset(leftover.data(), 0xff, startup::shared_block_size);
    auto const run = box.run({QStringLiteral("-r"), QStringLiteral("Left")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(window_line(run).contains(QLatin1String("|size=13692348|zero=1|")),
             qPrintable(run.out));
    auto const *bytes = static_cast<unsigned char const *>(leftover.constData());
    QCOMPARE(int {bytes[0]}, 0);
    QCOMPARE(int {bytes[startup::shared_block_size - 1]}, 0);
  }

  // The 1000-byte block held here blocks a block of full size under that name. The expected result
  // is status 1 and one Critical box whose field 4 is empty, because the kernel limits are not to
  // blame. No window is shown.
  void smaller_leftover_block_held_elsewhere()
  {
    Sandbox box;
    box.use_its_temp();
    QSharedMemory leftover {QStringLiteral("KOVA - Small")};
    QVERIFY(leftover.create(1000));
    auto const run = box.run({QStringLiteral("-r"), QStringLiteral("Small")});
    QVERIFY2(run.status == 1, qPrintable(run.err));
    QCOMPARE(run.boxes().size(), 1);
    auto const fields = run.boxes().first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Critical"));
    QCOMPARE(fields.at(2), QStringLiteral("Error"));
    QCOMPARE(fields.at(3), QStringLiteral("Unable to create shared memory segment."));
    QCOMPARE(fields.at(4), QString {});  // the limits are not the cause
    QVERIFY(!fields.at(5).isEmpty());
    QVERIFY(window_line(run).isEmpty());
  }

  // A settings file from elsewhere is copied once, at the first start, to KOVA_original_ followed
  // by eight date digits and six time digits. The copy's name is recorded under OriginalCopy. A
  // second start makes no further copy.
  void first_run_copy_of_a_foreign_settings_file()
  {
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    {
      QFile foreign {ini};
      QVERIFY(foreign.open(QIODevice::WriteOnly));
      foreign.write("[Other]\nKey=1\n");
    }
    auto const first = box.run({});
    QCOMPARE(first.status, 0);
    QVERIFY2(first.err.contains(
                 QStringLiteral("First start on this settings file: copied %1 to ").arg(ini)),
             qPrintable(first.err));
    auto const copies =
        QDir {box.path("config")}.entryList({QStringLiteral("KOVA_original_*.ini")});
    QCOMPARE(copies.size(), 1);
    QVERIFY(QRegularExpression {QStringLiteral("^KOVA_original_\\d{8}_\\d{6}\\.ini$")}
                .match(copies.first())
                .hasMatch());
    QFile copy {box.path("config/") + copies.first()};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray {"[Other]\nKey=1\n"});
    QSettings settings {ini, settings_store::format()};
    QCOMPARE(settings.value(QStringLiteral("Configuration/ZOVI_vozazed/OriginalCopy")).toString(),
             copies.first());

    auto const second = box.run({});
    QVERIFY2(second.status == 0, qPrintable(second.err));
    QVERIFY(!second.err.contains(QLatin1String("First start")));
    QCOMPARE(QDir {box.path("config")}.entryList({QStringLiteral("KOVA_original_*")}).size(), 1);
  }

  // A settings file whose text cannot be parsed would be rewritten from the
  // little that could be read. It is set aside under a name the operator is
  // told, the program starts on its defaults, and an earlier copy stays.
  void damaged_settings_file_is_set_aside_data()
  {
    QTest::addColumn<QByteArray>("content");
    // A fixed seed keeps the "random bytes" row the same on every run.
    QRandomGenerator generator {4096};
    QByteArray noise(4096, '\0');
    for (auto &byte : noise)
      byte = static_cast<char>(generator.bounded(256));
    QTest::newRow("random bytes") << noise;
    QTest::newRow("own file cut inside a section header")
        << QByteArray {"[Configuration]\nMyCall=QA1ABC\nZOVI_vozazed\\UseDarkStyle=false\n"
                       "ZOVI_vozazed\\OriginalCopy=\n[WideGr"};
    QTest::newRow("foreign file cut inside a section header")
        << QByteArray {"[Other]\nMyCall=QA1ABC\n[Wi"};
  }
  void damaged_settings_file_is_set_aside()
  {
    QFETCH(QByteArray, content);
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    // An earlier original copy with a fixed name must come through unchanged, byte for byte.
    auto const earlier = box.path("config/KOVA_original_20200101_000000.ini");
    for (auto const &[path, bytes] :
         {std::pair {ini, content}, std::pair {earlier, QByteArray {"[Other]\nKey=1\n"}}}) {
      QFile file {path};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    // Retry to every box: none may ask again and again.
    auto const run = box.run({}, QStringList {"Retry", "Retry", "Retry", "Retry", "Retry"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(!window_line(run).isEmpty(), qPrintable(run.err));

    auto const kept = QDir {box.path("config")}.entryList({QStringLiteral("KOVA_damaged_*.ini")});
    QCOMPARE(kept.size(), 1);
    QVERIFY(QRegularExpression {QStringLiteral("^KOVA_damaged_\\d{8}_\\d{6}\\.ini$")}
                .match(kept.first())
                .hasMatch());
    auto const kept_path = box.path("config/") + kept.first();
    QFile copy {kept_path};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    QFile before {earlier};
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), QByteArray {"[Other]\nKey=1\n"});

    QCOMPARE(run.boxes().size(), 1);
    auto const fields = run.boxes().first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Warning"));
    QVERIFY2(fields.at(3).contains(QLatin1String("default settings")), qPrintable(fields.at(3)));
    // In the box line, line breaks show as the two characters backslash and n. So the informative
    // text names the settings file and then where its damaged content was kept.
    QCOMPARE(fields.at(4), QStringLiteral("%1\\nis kept as\\n%2").arg(ini, kept_path));

    // Defaults: nothing of the damaged file was carried over.
    QSettings settings {ini, settings_store::format()};
    QCOMPARE(settings.status(), QSettings::NoError);
    // Neither row's MyCall survives, and OriginalCopy is empty, so the file in use holds defaults
    // only.
    QVERIFY(!settings.contains(QStringLiteral("Configuration/MyCall")));
    QVERIFY(!settings.contains(QStringLiteral("Other/MyCall")));
    QCOMPARE(settings.value(QStringLiteral("Configuration/ZOVI_vozazed/OriginalCopy")).toString(),
             QString {});
  }

  // An entry read only in part (a list whose count claims more rows than
  // follow, the waterfall palette of a damaged value) would be written back
  // as the part read: the file as it was is kept and the operator told where.
  void damaged_entry_is_kept_and_told_data()
  {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("key");
    QTest::newRow("station list")
        << QByteArray {"[Configuration]\nstations=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x16"
                       "StationList::Stations\\0\\0\\0\\0\\x3)\n"}
        << "Configuration/stations";
    QTest::newRow("waterfall palette")
        << QByteArray {"[WideGraph]\nUserPalette=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x13"
                       "WFPalette::Colours\\0\\x10\\0\\0\\0)\n"}
        << "WideGraph/UserPalette";
  }
  void damaged_entry_is_kept_and_told()
  {
    QFETCH(QByteArray, entry);
    QFETCH(QString, key);
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    // A good [Common] entry comes before the damaged one, so the test can see that the rest of the
    // file stays in use.
    QByteArray const content {"[Common]\nMyCall=QA1ABC\n" + entry};
    {
      QFile file {ini};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    auto const run = box.run({});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(!window_line(run).isEmpty(), qPrintable(run.err));

    auto const kept = QDir {box.path("config")}.entryList({QStringLiteral("KOVA_damaged_*.ini")});
    QCOMPARE(kept.size(), 1);
    auto const kept_path = box.path("config/") + kept.first();
    QFile copy {kept_path};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);

    // Only boxes that mention "damaged entry" are taken, so any other box the start shows does not
    // disturb the count.
    auto const told = run.boxes().filter(QStringLiteral("damaged entry"));
    QCOMPARE(told.size(), 1);
    auto const fields = told.first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Warning"));
    QCOMPARE(
        fields.at(4),
        QStringLiteral("The damaged entry: %1\\n%2\\nis kept as\\n%3").arg(key, ini, kept_path));
    // The detail field starts with the damaged key and ": ", followed by the reason.
    QVERIFY2(fields.at(5).startsWith(key + QStringLiteral(": ")), qPrintable(fields.at(5)));
    // The rest of the file is the operator's still.
    QSettings settings {ini, settings_store::format()};
    QCOMPARE(settings.value(QStringLiteral("Common/MyCall")).toString(), QStringLiteral("QA1ABC"));
  }

  // A stored list whose count claims far more entries than it holds would
  // end every start inside the settings library. The entry is taken out of
  // the file before anything reads it, the file as it was is kept beside
  // it, the operator is told which entry, and the rest stays in use.
  void overclaiming_entry_is_set_aside_and_named_data()
  {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("key");
    QTest::newRow("string list") << QByteArray {"MyCall=@Variant(\\0\\0\\0\\xb\\x10\\0\\0\\0)\n"}
                                 << QStringLiteral("Configuration/MyCall");
    QTest::newRow("list inside a map")
        << QByteArray {"Sub\\Lists=@Variant(\\0\\0\\0\\b\\0\\0\\0\\x1\\0\\0\\0\\x2"
                       "\\0K\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"}
        << QStringLiteral("Configuration/Sub/Lists");
  }
  void overclaiming_entry_is_set_aside_and_named()
  {
    QFETCH(QByteArray, entry);
    QFETCH(QString, key);
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    // The damaged entry sits between [Configuration] and MyGrid. So MyGrid, read after it, must
    // still come through as FN42.
    QByteArray const content {"[Common]\nMyCall=QA1ABC\n[Configuration]\n" + entry +
                              "MyGrid=FN42\n"};
    {
      QFile file {ini};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    auto const run = box.run({});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(!window_line(run).isEmpty(), qPrintable(run.err));

    auto const kept = QDir {box.path("config")}.entryList({QStringLiteral("KOVA_damaged_*.ini")});
    QCOMPARE(kept.size(), 1);
    auto const kept_path = box.path("config/") + kept.first();
    QFile copy {kept_path};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);

    auto const told = run.boxes().filter(QStringLiteral("damaged entry"));
    QCOMPARE(told.size(), 1);
    auto const fields = told.first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Warning"));
    QCOMPARE(
        fields.at(4),
        QStringLiteral("The damaged entry: %1\\n%2\\nis kept as\\n%3").arg(key, ini, kept_path));
    // The damaged key is also reported on stderr.
    QVERIFY2(run.err.contains(key), qPrintable(run.err));
    // The rest of the file is the operator's still.
    QSettings settings {ini, settings_store::format()};
    QCOMPARE(settings.value(QStringLiteral("Common/MyCall")).toString(), QStringLiteral("QA1ABC"));
    QCOMPARE(settings.value(QStringLiteral("Configuration/MyGrid")).toString(),
             QStringLiteral("FN42"));
  }

  // Damaged stored values over the whole space (every value type number,
  // every type name, overclaiming counts, nesting past the limit), in every
  // spelling the file's grammar reads the same, with every line end, with and
  // without the byte order mark: every start comes up, keeps the file as it
  // was, names every damaged key and why, and keeps the whole entries.
  void every_damaged_value_is_named_at_start_data()
  {
    QTest::addColumn<QByteArray>("line_end");
    QTest::addColumn<bool>("mark");
    // Three line ends, each with and without a byte order mark, give six rows.
    for (auto const &end :
         {std::pair {"LF", "\n"}, std::pair {"CRLF", "\r\n"}, std::pair {"CR", "\r"}})
      for (auto const mark : {false, true})
        QTest::addRow("%s%s", end.first, mark ? ", byte order mark" : "")
            << QByteArray {end.second} << mark;
  }
  void every_damaged_value_is_named_at_start()
  {
    QFETCH(QByteArray, line_end);
    QFETCH(bool, mark);
    // static builds the damaged values once, and every row reuses them.
    static auto const values = damaged_settings::values();
    QList<int> spellings;
    // Every spelling index from 0 to spelling_count() - 1 is used in one file.
    for (int i = 0; i < damaged_settings::spelling_count(); ++i)
      spellings << i;
    auto const file = damaged_settings::file(values, spellings, line_end, mark);
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    {
      QFile out {ini};
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(file.bytes);
    }
    auto const run = box.run({});
    QVERIFY2(run.status == 0, qPrintable(run.err.left(2000)));
    QVERIFY2(!window_line(run).isEmpty(), qPrintable(run.err.left(2000)));

    auto const kept = QDir {box.path("config")}.entryList({QStringLiteral("KOVA_damaged_*.ini")});
    QCOMPARE(kept.size(), 1);
    QFile copy {box.path("config/") + kept.first()};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), file.bytes);

    auto const told = run.boxes().filter(QStringLiteral("damaged entries"));
    QCOMPARE(told.size(), 1);
    auto const fields = told.first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Warning"));
    QVERIFY2(
        fields.at(4).endsWith(
            QStringLiteral("\\n%1\\nis kept as\\n%2").arg(ini, box.path("config/") + kept.first())),
        qPrintable(fields.at(4)));
    QSet<QString> named;
    // The detail field holds one "key: reason" line per damaged key, separated by backslash-n. The
    // checks require a non-empty key and a non-empty reason on each line.
    for (auto const &line : fields.at(5).split(QStringLiteral("\\n"))) {
      auto const colon = line.indexOf(QStringLiteral(": "));
      QVERIFY2(colon > 0 && colon + 2 < line.size(), qPrintable(line));
      named.insert(line.left(colon));
    }
    for (auto const &key : file.damaged)
      QVERIFY2(named.contains(key), qPrintable(key));
    // Every damaged key is named, and the equal sizes rule out any key named that was not damaged.
    QCOMPARE(named.size(), file.damaged.size());

    // The whole entries are the operator's still; the damaged ones are gone
    // from the file in use.
    QSettings settings {ini, settings_store::format()};
    for (auto it = file.good.cbegin(); it != file.good.cend(); ++it) {
      auto const value = settings.value(it.key());
      // Good values are compared as text: string lists comma-joined, colours by name(), and
      // everything else through toString().
      auto const text = value.userType() == QMetaType::QStringList
                            ? value.toStringList().join(QLatin1Char(','))
                        : value.userType() == QMetaType::QColor ? value.value<QColor>().name()
                                                                : value.toString();
      QCOMPARE(text, it.value());
    }
    // Written since, the file holds nothing damaged.
    QCOMPARE(settings_store::last_reading(ini).damaged.size(), 0);
    QCOMPARE(settings_store::last_reading(ini).faults, QStringList {});
  }

  // A file as some editors save it, beginning with the UTF-8 byte order
  // mark, is the operator's file as any other.
  void byte_order_mark_is_read()
  {
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    {
      QFile file {ini};
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The file starts with the UTF-8 byte order mark, and Name holds a non-ASCII UTF-8 value
      // that must come back unchanged.
      file.write("\xef\xbb\xbf[Common]\nLanguage=ko_KR\n[Configuration]\nMyGrid=JO62QM\n"
                 "ZOVI_vozazed\\UseDarkStyle=false\nName=Ren\xc3\xa9\n");
    }
    auto const run = box.run({});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(window_line(run).contains(QLatin1String("|lang=ko_KR|")), qPrintable(run.out));
    // A file with a byte order mark is read cleanly: no boxes are shown and no damaged copy is
    // made.
    QCOMPARE(run.boxes(), QStringList {});
    QVERIFY(QDir {box.path("config")}.entryList({QStringLiteral("KOVA_damaged_*")}).isEmpty());
    QSettings settings {ini, settings_store::format()};
    QCOMPARE(settings.value(QStringLiteral("Configuration/MyGrid")).toString(),
             QStringLiteral("JO62QM"));
    QCOMPARE(settings.value(QStringLiteral("Configuration/Name")).toString(),
             QString::fromUtf8("Ren\xc3\xa9"));
  }

  // A file that cannot be read at all is set aside whole, also when it holds
  // a damaged entry besides; the station then built on the fresh file keeps
  // no second copy (which would hold nothing of the operator's).
  void file_set_aside_whole_is_kept_once_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");
    // fault is the text expected on stderr, naming the line that stops the whole file from being
    // read.
    QTest::newRow("a line of no kind, a station list cut short")
        << QByteArray {"[Configuration]\nMyCall=QA1ABC\nstations=@Variant(\\0\\0\\0\\x7f\\0\\0\\0"
                       "\\x16StationList::Stations\\0\\0\\0\\0\\x3)\nthis line is no setting\n"}
        << "line 4: neither a section, a key nor a comment";
    QTest::newRow("a section left open, a palette claiming more colours")
        << QByteArray {"[WideGraph]\nUserPalette=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x13"
                       "WFPalette::Colours\\0\\x10\\0\\0\\0)\n[Configuration\nMyCall=QA1ABC\n"}
        << "line 3: a section header without ']'";
  }
  void file_set_aside_whole_is_kept_once()
  {
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    {
      QFile file {ini};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    auto env = box.environment();
    // The "main" window prints "WINDOW main" once it is shown, and stays open until the close file
    // exists.
    env.insert(QStringLiteral("KOVA_DRIVER_WINDOW"), QStringLiteral("main"));
    env.insert(QStringLiteral("KOVA_DRIVER_CLOSE_FILE"), box.path("close-now"));
    QProcess process;
    box.start(process, {}, env);
    QByteArray out;
    QByteArray err_bytes;
    // Both streams are drained on each poll and the output collected, so none is lost while
    // waiting up to 15 s.
    auto const shown = QTest::qWaitFor(
        [&] {
          out += process.readAllStandardOutput();
          err_bytes += process.readAllStandardError();
          return out.contains("WINDOW main\n");
        },
        15000);
    QVERIFY2(shown, err_bytes.constData());
    QFile {box.path("close-now")}.open(QIODevice::WriteOnly);
    QVERIFY(process.waitForFinished(15000));
    auto const err = QString::fromUtf8(err_bytes + process.readAllStandardError());
    QVERIFY2(process.exitCode() == 0, qPrintable(err));
    // Exactly one damaged copy is expected: the original file, and no second copy of the fresh
    // file the station is built on.
    auto const kept = QDir {box.path("config")}.entryList({QStringLiteral("KOVA_damaged_*")});
    QCOMPARE(kept.size(), 1);
    QFile copy {box.path("config/") + kept.first()};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    QVERIFY2(err.contains(fault), qPrintable(err));
  }

  // A damaged file that cannot be kept aside (the disk is full) is left as
  // it is and the start stops, told why: the next write would have lost
  // the damaged entries with no copy of them.
  void damaged_file_not_kept_stops_the_start()
  {
    test_support::FullDisk disk;
    QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));
    // The test is skipped when no separate disk can be mounted to fill.
    if (!disk.mounted())
      QSKIP("needs a disk of its own to fill (root)");
    Sandbox box;
    auto const ini = disk.filePath(QStringLiteral("KOVA.ini"));
    QByteArray const content {"[Configuration]\nMyGrid=JO62QM\n"
                              "MyCall=@Variant(\\0\\0\\0\\v\\x10\\0\\0\\0)\n"};
    {
      QFile file {ini};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    // The disk is filled only after the settings file is written, so the file exists but no copy
    // of it fits beside it.
    QVERIFY(disk.fill(0));
    auto env = box.environment();
    // XDG_CONFIG_HOME points at the full disk, so the program reads KOVA.ini from there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), disk.path());
    auto const run = box.run({}, {}, env);
    // The disk is released as soon as the run ends, before the checks read the file back.
    disk.release();
    QVERIFY2(run.status == 255, qPrintable(run.err));
    QVERIFY(window_line(run).isEmpty());
    auto const boxes = run.boxes();
    QCOMPARE(boxes.size(), 1);
    auto const fields = boxes.first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Critical"));
    QVERIFY2(fields.at(4).startsWith(QStringLiteral("The damaged entry: Configuration/MyCall\\n")),
             qPrintable(fields.at(4)));
    // The message starts with the damaged key and ends with the disk's own reason for the failure.
    QVERIFY2(fields.at(4).endsWith(disk.reason()), qPrintable(fields.at(4)));
    QFile file {ini};
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // The settings file is left as it was, and no partial KOVA_ copy remains on the disk.
    QCOMPARE(QDir {disk.path()}.entryList({QStringLiteral("KOVA_*")}), QStringList {});
  }

  // A settings file the program cannot write still stops the start, told.
  void unwritable_settings_file_stops_the_start()
  {
    Sandbox box;
    auto const ini = box.ini(QStringLiteral("KOVA"));
    // Root may write any file; nobody can open a folder to write.
    QVERIFY(QDir {}.mkpath(ini));
    auto const run = box.run({});
    QVERIFY2(run.status == 255, qPrintable(run.err));
    QCOMPARE(run.boxes().size(), 1);
    auto const fields = run.boxes().first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(1), QStringLiteral("Critical"));
    QCOMPARE(fields.at(3), QStringLiteral("Cannot access \"%1\" for writing").arg(ini));
    QVERIFY(run.err.contains(QStringLiteral("Error: Cannot access \"%1\" for writing").arg(ini)));
    QVERIFY(window_line(run).isEmpty());
  }

  void no_settings_file_yet_records_nothing_to_copy()
  {
    Sandbox box;
    auto const run = box.run({});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(!run.err.contains(QLatin1String("First start")));
    QSettings settings {box.ini(QStringLiteral("KOVA")), settings_store::format()};
    // With no file to copy, the start still records OriginalCopy, as an empty value.
    QVERIFY(settings.contains(QStringLiteral("Configuration/ZOVI_vozazed/OriginalCopy")));
    QCOMPARE(settings.value(QStringLiteral("Configuration/ZOVI_vozazed/OriginalCopy")).toString(),
             QString {});
  }

  void language_and_resampling_from_the_settings_data()
  {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    // de_AT is expected to give de_DE, and fi_FI the en_US fallback. A stored Language wins over
    // the environment. DisableInputResampling=true turns the factor from 4 to 1.
    QTest::newRow("derived de_AT") << "de_AT.UTF-8" << QByteArray {} << "lang=de_DE|factor=4";
    QTest::newRow("derived fi_FI") << "fi_FI.UTF-8" << QByteArray {} << "lang=en_US|factor=4";
    QTest::newRow("stored wins") << "de_AT.UTF-8" << QByteArray {"[Common]\nLanguage=ko_KR\n"}
                                 << "lang=ko_KR|factor=4";
    QTest::newRow("resampling off")
        << "en_US.UTF-8" << QByteArray {"[Audio]\nDisableInputResampling=true\n"}
        << "lang=en_US|factor=1";
  }
  void language_and_resampling_from_the_settings()
  {
    QFETCH(QString, lang);
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    Sandbox box;
    if (!ini.isEmpty()) {
      QFile file {box.ini(QStringLiteral("KOVA"))};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(ini);
    }
    auto env = box.environment();
    env.insert(QStringLiteral("LANG"), lang);
    auto const run = box.run({}, {}, env);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    auto const line = window_line(run);
    auto const parts = line.split(QLatin1Char('|'));
    // The lang= and factor= fields are picked out wherever they stand on the WINDOW line.
    auto const got = parts.filter(QRegularExpression {QStringLiteral("^lang=")}).value(0) +
                     QLatin1Char('|') +
                     parts.filter(QRegularExpression {QStringLiteral("^factor=")}).value(0);
    QCOMPARE(got, expected);
    QSettings settings {box.ini(QStringLiteral("KOVA")), settings_store::format()};
    // The language in use is written back to the settings file. mid(5) drops the "lang=" prefix
    // from the expected text.
    QCOMPARE(settings.value(QStringLiteral("Common/Language")).toString(),
             expected.section(QLatin1Char('|'), 0, 0).mid(5));
  }

  void numeric_locale_is_c_data()
  {
    QTest::addColumn<QString>("variable");
    QTest::newRow("LANG") << "LANG";
    QTest::newRow("LC_ALL") << "LC_ALL";
  }
  // Whatever the environment asks for, the window and the rig behind it
  // run with the numeric locale "C" (Hamlib needs it from its first call).
  void numeric_locale_is_c()
  {
    QFETCH(QString, variable);
    Sandbox box;
    auto env = box.environment();
    // The locale is set through LANG in one row and LC_ALL in the other. In both, the WINDOW line
    // must end with numeric=C.
    env.insert(variable, QStringLiteral("C.UTF-8"));
    auto const run = box.run({}, {}, env);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    auto const line = window_line(run);
    QVERIFY2(line.endsWith(QLatin1String("|numeric=C")), qPrintable(line));
  }

  void exception_from_an_event_handler()
  {
    Sandbox box;
    auto env = box.environment();
    // With the "throw" window, an exception escapes an event handler. The expected result is two
    // Critical boxes, "Error: boom" on stderr, status 255 and the lock file removed.
    env.insert(QStringLiteral("KOVA_DRIVER_WINDOW"), QStringLiteral("throw"));
    auto const run = box.run({QStringLiteral("-r"), QStringLiteral("X")}, {}, env);
    QVERIFY2(run.status == 255, qPrintable(run.err));
    QCOMPARE(run.boxes(),
             (QStringList {"BOX|Critical||Fatal error|boom|", "BOX|Critical|KOVA - X|boom||"}));
    QVERIFY(run.err.contains(QLatin1String("Error: boom\n")));
    QVERIFY(!QFile::exists(box.path("tmp/KOVA - X.lock")));
  }

  // A rig that could not release push-to-talk as the window closed: the
  // operator is told in a box, and the program still ends, cleanly.
  void keyed_transmitter_at_exit_is_told()
  {
    Sandbox box;
    auto env = box.environment();
    // With the "keyed" window, push-to-talk is not released at exit. The run still exits with
    // status 0 after one Critical box, and the lock file is removed.
    env.insert(QStringLiteral("KOVA_DRIVER_WINDOW"), QStringLiteral("keyed"));
    auto const run = box.run({QStringLiteral("-r"), QStringLiteral("Z")}, {}, env);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.boxes(),
             QStringList {"BOX|Critical|KOVA - Z|Push-to-talk could not be released as KOVA "
                          "closed. The transmitter may still be keyed: check the rig.||"});
    QVERIFY(!QFile::exists(box.path("tmp/KOVA - Z.lock")));
  }

  void thread_left_running_ends_the_process_at_once()
  {
    Sandbox box;
    auto env = box.environment();
    // With the "abandon" window, a worker is left running. The test expects the process to end at
    // once after the 0.1 s wait, with its lock removed, its settings written and its block gone.
    env.insert(QStringLiteral("KOVA_DRIVER_WINDOW"), QStringLiteral("abandon"));
    QElapsedTimer clock;
    clock.start();
    auto const run = box.run({QStringLiteral("-r"), QStringLiteral("Y")}, {}, env);
    QVERIFY(clock.elapsed() < 10000);  // the worker would sleep 20 s
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(
        run.err.contains(QLatin1String("Stuck worker did not stop within 0.1 s, leaving it\n")));
    QVERIFY(!QFile::exists(box.path("tmp/KOVA - Y.lock")));
    QVERIFY(QFile::exists(box.ini(QStringLiteral("KOVA - Y"))));
    box.use_its_temp();
    QSharedMemory block {QStringLiteral("KOVA - Y")};
    QVERIFY(!block.attach(QSharedMemory::ReadOnly));
  }
};

// This runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
