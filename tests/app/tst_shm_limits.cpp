// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/app/private_temp.h"

#include "app/shm_limits.h"
#include "app/startup.h"
#include "tools/startup_driver/scripted_prompter.h"

namespace
{
  using shm_limits::KernelValues;
  // S is the segment size the limit checks ask for. The suffice rows sit one byte or one page on
  // either side of it.
  constexpr std::uint64_t S = 13692348;

  // A scripted platform. read() returns the values set on it, and can_raise_limits() returns
  // raise. run_privileged counts its calls, records the script it was given and returns result, so
  // the recovery tests can check whether the installer ran and with what.
  class FakePlatform final : public shm_limits::Platform
  {
  public:
    KernelValues values;
    bool raise {true};
    shm_limits::RunResult result;
    int runs {0};
    std::string script;
    KernelValues read() const override { return values; }
    bool can_raise_limits() const override { return raise; }
    shm_limits::RunResult run_privileged(std::string const &s, QString const &) override
    {
      ++runs;
      script = s;
      return result;
    }
    QString too_small_text(KernelValues const &, std::uint64_t) const override
    {
      return QStringLiteral("too little");
    }
  };
}

class TestShmLimits : public QObject
{
  Q_OBJECT

  QTemporaryDir m_keys {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};

private slots:
  // The segments' key files, away from the busy system temporary directory.
  void initTestCase() { qputenv("TMPDIR", m_keys.path().toLocal8Bit()); }
  // A value of -1 marks a limit that could not be read. suffice() maps it to an empty optional.
  void suffice_data()
  {
    // -1: the value could not be read.
    QTest::addColumn<double>("page");
    QTest::addColumn<double>("shmmax");
    QTest::addColumn<double>("shmall");
    QTest::addColumn<bool>("ok");
    auto v = [](double x) { return x; };
    auto none = [] { return -1.0; };
    QTest::newRow("shmmax exactly S") << v(4096) << v(S) << v(4000) << true;
    QTest::newRow("shmmax one byte short") << v(4096) << v(S - 1) << v(4000) << false;
    // Worked numbers: 3343 pages × 4096 bytes = 13,692,928, which is at least S. One page fewer,
    // 3342 × 4096 = 13,688,832, falls short by 3,516 bytes.
    QTest::newRow("shmall pages just enough") << v(4096) << v(S) << v(3343) << true;
    QTest::newRow("shmall one page short") << v(4096) << v(S) << v(3342) << false;
    // With the page size unreadable, the 3343 pages still suffice because a page counts as 4096
    // bytes. The next row shows a page size of 0 counts the same way, so 3342 pages stay short.
    QTest::newRow("page unreadable counts 4096") << none() << v(S) << v(3343) << true;
    QTest::newRow("page 0 counts 4096") << v(0) << v(S) << v(3342) << false;
    QTest::newRow("shmall unreadable") << v(4096) << v(S) << none() << false;
    QTest::newRow("shmmax unreadable") << v(4096) << none() << v(1u << 30) << false;
    // 1.8e19 is just below 2^64 (about 1.845e19), so the cast in suffice() stays in range while
    // modelling very large limits.
    QTest::newRow("linux unlimited") << v(4096) << v(1.8e19) << v(1.8e19) << true;
  }
  void suffice()
  {
    QFETCH(double, page);
    QFETCH(double, shmmax);
    QFETCH(double, shmall);
    QFETCH(bool, ok);
    // The cast from double is only defined for values below 2^64, which holds for every row.
    auto value = [](double x) {
      return x < 0 ? std::nullopt : std::optional<std::uint64_t> {static_cast<std::uint64_t>(x)};
    };
    QCOMPARE(shm_limits::suffice({value(page), value(shmmax), value(shmall)}, S), ok);
  }

  // read_linux takes the directory that holds the shmmax and shmall files. The test expects text
  // that does not parse to give an empty optional, while the page size still comes back positive.
  void linux_limits_from_proc()
  {
    QTemporaryDir dir;
    auto write = [&](char const *name, QByteArray const &text) {
      QFile f {dir.filePath(QLatin1String(name))};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(text);
    };
    write("shmmax", "1000000\n");
    write("shmall", "garbage\n");
    auto const values = shm_limits::read_linux(dir.path());
    QCOMPARE(values.shmmax.value_or(0), std::uint64_t {1000000});
    QVERIFY(!values.shmall);
    QVERIFY(values.page_size.value_or(0) > 0);
    auto const text = shm_limits::native().too_small_text(values, S);
    QVERIFY(text.contains(QLatin1String("13692348")));
    QVERIFY(text.contains(QLatin1String("kernel.shmmax")));
    // On the host the tests run on, the native platform is expected to report that it cannot raise
    // the limits.
    QVERIFY(!shm_limits::native().can_raise_limits());
  }

  void install_script_lines()
  {
    // The first line, set -e, makes any failing step end the script. The plist is written through
    // a heredoc with a quoted delimiter, so the shell does not expand it. The last six lines set
    // the owner and mode, pull the third ProgramArguments entry out of the written file, refuse an
    // empty one and run it.
    auto const script = QString::fromStdString(shm_limits::install_script("/tmp/x.plist"));
    auto lines = script.split(QLatin1Char('\n'));
    QVERIFY(script.endsWith(QLatin1Char('\n')));
    QCOMPARE(lines.at(0), QStringLiteral("set -e"));
    QCOMPARE(lines.at(1), QStringLiteral("target='/tmp/x.plist'"));
    QCOMPARE(lines.at(2), QStringLiteral("/bin/cat > \"$target\" <<'KOVA_PLIST'"));
    QVERIFY(lines.at(3).startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    // split() leaves an empty element after the trailing line end. Dropping it first makes mid()
    // take the real last six lines.
    lines.removeLast();  // after the final line end
    QCOMPARE(lines.mid(lines.size() - 6),
             (QStringList {"KOVA_PLIST", "/usr/sbin/chown root:wheel \"$target\"",
                           "/bin/chmod 644 \"$target\"",
                           "cmd=$(/usr/libexec/PlistBuddy -c 'Print :ProgramArguments:2' "
                           "\"$target\")",
                           "[ -n \"$cmd\" ]", "/bin/sh -c \"$cmd\""}));
    auto const plist = QString::fromStdString(shm_limits::daemon_plist());
    QVERIFY(plist.contains(QLatin1String("<string>com.kova.sysctl</string>")));
    QVERIFY(plist.contains(QLatin1String("<key>RunAtLoad</key>\n  <true/>")));
    // The plist must carry daemon_command's text, because the installer's last step extracts that
    // text from the plist and runs it.
    QVERIFY(plist.contains(QString::fromStdString(shm_limits::daemon_command())));
    QVERIFY(plist.endsWith(QLatin1String("</plist>\n")));
  }

  void install_script_quotes_the_target()
  {
    // A quote in the target must not end the shell word early.
    QProcess sh;
    // The target holds a single quote and a semicolon. If the quote ended the shell word early,
    // the shell would treat the rest as a command.
    auto script = shm_limits::install_script("/tmp/it's; rm -rf x");
    // The inner find locates the end of the first line and the outer one the end of the second.
    // Keeping the text up to there leaves "set -e" and the target assignment, and the appended
    // printf echoes the target back.
    script =
        script.substr(0, script.find('\n', script.find('\n') + 1) + 1) + "printf %s \"$target\"\n";
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromStdString(script)});
    QVERIFY(sh.waitForFinished());
    QCOMPARE(QString::fromUtf8(sh.readAllStandardOutput()), QStringLiteral("/tmp/it's; rm -rf x"));
  }

  void daemon_command_raises_only_what_is_lower_data()
  {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shmall");
    QTest::addColumn<QString>("shmmax");
    QTest::addColumn<QStringList>("writes");
    // Worked numbers: 131072 pages × 4096 = 536,870,912 bytes, and 32768 pages × 16384 is the same
    // total. So shmall is derived from the page size, while shmmax is written as 104857600 either
    // way. In the "already larger" row both current values exceed these, so nothing is written.
    QTest::newRow("4 KiB pages, both low")
        << 4096 << "1024"
        << "4194304" << QStringList {"kern.sysv.shmall=131072", "kern.sysv.shmmax=104857600"};
    QTest::newRow("16 KiB pages, both low")
        << 16384 << "1024"
        << "4194304" << QStringList {"kern.sysv.shmall=32768", "kern.sysv.shmmax=104857600"};
    QTest::newRow("already larger") << 4096 << "200000"
                                    << "209715200" << QStringList {};
  }
  void daemon_command_raises_only_what_is_lower()
  {
    QFETCH(int, page);
    QFETCH(QString, shmall);
    QFETCH(QString, shmmax);
    QFETCH(QStringList, writes);
    QTemporaryDir dir;
    auto const fake = dir.filePath("sysctl");
    auto const log = dir.filePath("writes");
    {
      QFile f {fake};
      QVERIFY(f.open(QIODevice::WriteOnly));
      // This fake sysctl answers "-n name" queries with the row's values. For any other call it
      // appends its second argument, the assignment being written, to the log.
      f.write(QStringLiteral("#!/bin/sh\n"
                             "if [ \"$1\" = -n ]; then case \"$2\" in\n"
                             "  hw.pagesize) echo %1;; kern.sysv.shmall) echo %2;;\n"
                             "  kern.sysv.shmmax) echo %3;; esac\n"
                             "else echo \"$2\" >> '%4'; fi\n")
                  .arg(page)
                  .arg(shmall, shmmax, log)
                  .toUtf8());
      // The owner-execute bit lets the command built by daemon_command run the fake directly.
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"),
             {QStringLiteral("-c"),
              QString::fromStdString(shm_limits::daemon_command(fake.toStdString()))});
    QVERIFY(sh.waitForFinished());
    QCOMPARE(sh.exitCode(), 0);
    QFile written {log};
    QStringList got;
    // When nothing was written, the log never exists, so got stays empty and matches a row with no
    // writes.
    if (written.open(QIODevice::ReadOnly))
      got = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(got, writes);
  }

  void recovery_data()
  {
    QTest::addColumn<bool>("can_raise");
    QTest::addColumn<bool>("limits_ok");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("error_output");
    QTest::addColumn<QStringList>("boxes");  // icon names in order
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("failure_text");
    // When the platform cannot raise limits, nothing is asked and nothing run, and failure_text
    // gives too_small_text's message. When the limits suffice, the failure text is empty, because
    // the limits are not the cause.
    QTest::newRow("Linux: nothing asked")
        << false << false << "Yes" << 0 << QString {} << QStringList {} << 0 << "too little";
    QTest::newRow("limits suffice: another cause")
        << true << true << "Yes" << 0 << QString {} << QStringList {} << 0 << QString {};
    QTest::newRow("operator says No") << true << false << "No" << 0 << QString {}
                                      << QStringList {"Question"} << 0 << "too little";
    QTest::newRow("password prompt cancelled")
        << true << false << "Yes" << 1 << "execution error: User canceled. (-128)"
        << QStringList {"Question"} << 1 << "too little";
    QTest::newRow("installer fails") << true << false << "Yes" << 1 << "  disk full  "
                                     << QStringList {"Question", "Warning"} << 1 << "too little";
  }
  void recovery()
  {
    QFETCH(bool, can_raise);
    QFETCH(bool, limits_ok);
    QFETCH(QString, answer);
    QFETCH(int, exit_code);
    QFETCH(QString, error_output);
    QFETCH(QStringList, boxes);
    QFETCH(int, runs);
    QFETCH(QString, failure_text);
    FakePlatform platform;
    platform.raise = can_raise;
    // The sufficient values are 4000 pages × 4096 = 16,384,000 bytes, at least S. The other set
    // allows one 4096-byte page.
    platform.values = limits_ok ? KernelValues {4096, S, 4000} : KernelValues {4096, 4096, 1};
    platform.result = {true, true, exit_code, error_output};
    ScriptedPrompter prompter {{answer}};
    QSharedMemory memory {
        QStringLiteral("kova-test-recovery-%1").arg(QCoreApplication::applicationPid())};
    // In every row the segment stays uncreated: nothing is asked, the operator declines, or the
    // privileged run does not succeed.
    QVERIFY(!shm_limits::recover(memory, S, platform, prompter));
    QStringList shown;
    for (auto const &box : prompter.boxes)
      shown << ScriptedPrompter::icon_name(box.icon);
    QCOMPARE(shown, boxes);
    QCOMPARE(platform.runs, runs);
    if (runs)
      QCOMPARE(platform.script, shm_limits::install_script(shm_limits::daemon_path()));
    // Only the "installer fails" row shows two boxes. Its second box passes the error output
    // through with its surrounding spaces intact.
    if (boxes.size() == 2) {
      QCOMPARE(prompter.boxes.at(1).text,
               QStringLiteral("Installing the shared memory setting failed."));
      QCOMPARE(prompter.boxes.at(1).informative, error_output);
    }
    if (!boxes.isEmpty())
      QCOMPARE(prompter.boxes.first().default_button, QMessageBox::Yes);
    QCOMPARE(shm_limits::failure_text(memory, S, platform), failure_text);
  }

  void recovery_success_creates_the_segment()
  {
    FakePlatform platform;
    platform.values = {4096, 4096, 1};
    platform.result = {true, true, 0, {}};
    ScriptedPrompter prompter {{"Yes"}};
    QSharedMemory memory {
        QStringLiteral("kova-test-recovered-%1").arg(QCoreApplication::applicationPid())};
    // After a privileged run that reports success, recover goes on to create and attach the
    // segment at the requested 8192 bytes.
    QVERIFY(shm_limits::recover(memory, 8192, platform, prompter));
    QCOMPARE(memory.size(), 8192);
    QVERIFY(memory.isAttached());
  }

  void existing_segment_is_no_limit_problem()
  {
    auto const key = QStringLiteral("kova-test-exists-%1").arg(QCoreApplication::applicationPid());
    QSharedMemory holder {key};
    QVERIFY(holder.create(1000));
    QSharedMemory memory {key};
    // The holder keeps the key taken, so create() fails with AlreadyExists. recover treats that
    // error as no limits problem: it shows no box and gives an empty failure text.
    QVERIFY(!memory.create(S));
    QCOMPARE(memory.error(), QSharedMemory::AlreadyExists);
    FakePlatform platform;
    platform.values = {4096, 4096, 1};
    ScriptedPrompter prompter;
    QVERIFY(!shm_limits::recover(memory, S, platform, prompter));
    QVERIFY(prompter.boxes.isEmpty());
    QCOMPARE(shm_limits::failure_text(memory, S, platform), QString {});
  }

  void attach_or_create_data()
  {
    QTest::addColumn<int>("leftover");  // 0: none
    QTest::addColumn<bool>("ok");
    QTest::newRow("fresh") << 0 << true;
    QTest::newRow("leftover of the right size is reused") << 8192 << true;
    QTest::newRow("smaller leftover still held elsewhere") << 100 << false;
  }
  void attach_or_create()
  {
    QFETCH(int, leftover);
    QFETCH(bool, ok);
    // Including the data tag in the key gives each row a segment of its own.
    auto const key = QStringLiteral("kova-test-block-%1-%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QTest::currentDataTag());
    QSharedMemory holder {key};
    if (leftover) {
      QVERIFY(holder.create(leftover));
      // The leftover is filled with 0x5a, so that its reuse by attach_or_create can be told apart
      // from a fresh segment by the zero check below.
      std::memset(holder.data(), 0x5a, static_cast<std::size_t>(leftover));
    }
    QSharedMemory memory {key};
    // The holder stays attached throughout. An 8192-byte leftover is expected to be reused and
    // read back as all zero, while the 100-byte one, too small and still held, is expected to
    // fail.
    QCOMPARE(startup::attach_or_create(memory, 8192), ok);
    if (ok) {
      QCOMPARE(memory.size(), 8192);
      auto const *bytes = static_cast<unsigned char const *>(memory.constData());
      QVERIFY(std::all_of(bytes, bytes + 8192, [](unsigned char b) { return b == 0; }));
    }
  }
};

// This runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestShmLimits)
#include "tst_shm_limits.moc"
