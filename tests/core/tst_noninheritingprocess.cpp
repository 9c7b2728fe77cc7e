// SPDX-License-Identifier: GPL-3.0-or-later
// A child started through NonInheritingProcess sees none of the parent's
// descriptors that were opened without close-on-exec (a plain QProcess
// child sees them: the check itself is shown to work), while its standard
// streams, its exit code and a failed start still reach the parent.

#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QtTest>

#include "core/noninheritingprocess.h"

namespace
{
  // An open descriptor without close-on-exec, closed when the test ends.
  struct Descriptor
  {
    int fd {-1};
    ~Descriptor()
    {
      if (fd >= 0)
        ::close(fd);
    }
  };

  // What the child says of each descriptor number: its link, or "closed".
  QStringList seen_by(QProcess &process, QList<int> const &fds)
  {
    QStringList commands;
    for (int fd : fds)
      commands << QStringLiteral("readlink /proc/$$/fd/%1 || echo closed").arg(fd);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), commands.join(QLatin1Char(';'))});
    if (!process.waitForFinished(10000))
      return {QStringLiteral("no answer")};
    return QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }
}

class TestNonInheritingProcess : public QObject
{
  Q_OBJECT

private slots:
  void child_sees_no_descriptor_of_the_parent_data()
  {
    QTest::addColumn<bool>("nonInheriting");
    QTest::newRow("QProcess: inherited") << false;
    QTest::newRow("NonInheritingProcess: not inherited") << true;
  }
  void child_sees_no_descriptor_of_the_parent()
  {
    QFETCH(bool, nonInheriting);
    // A file and a socket, as a library opens them (no close-on-exec), one
    // at a high number.
    Descriptor file;
    file.fd = ::open("/dev/null", O_RDONLY);
    QVERIFY(file.fd > 2);
    QCOMPARE(::fcntl(file.fd, F_GETFD) & FD_CLOEXEC, 0);
    Descriptor socket;
    socket.fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(socket.fd > 2);
    Descriptor high;
    high.fd = ::dup2(socket.fd, 517);
    QCOMPARE(high.fd, 517);

    std::unique_ptr<QProcess> process {nonInheriting ? new NonInheritingProcess : new QProcess};
    auto const seen = seen_by(*process, {file.fd, socket.fd, high.fd});
    QCOMPARE(seen.size(), 3);
    if (nonInheriting) {
      QCOMPARE(seen, (QStringList {"closed", "closed", "closed"}));
    } else {
      QCOMPARE(seen.at(0), QStringLiteral("/dev/null"));
      QVERIFY2(seen.at(1).startsWith(QLatin1String("socket:[")), qPrintable(seen.join('|')));
      QCOMPARE(seen.at(2), seen.at(1));
    }
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    // The parent's own descriptors keep their flags.
    QCOMPARE(::fcntl(file.fd, F_GETFD) & FD_CLOEXEC, 0);
  }

  // Standard input, output and error, the exit code, and a program that
  // cannot be started, as with QProcess.
  void streams_exit_code_and_failed_start()
  {
    NonInheritingProcess process;
    process.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("read a; echo \"out $a\"; echo err >&2; exit 3")});
    QVERIFY(process.waitForStarted(5000));
    process.write("in\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray {"out in\n"});
    QCOMPARE(process.readAllStandardError(), QByteArray {"err\n"});
    QCOMPARE(process.exitCode(), 3);

    NonInheritingProcess missing;
    missing.start(QStringLiteral("/nonexistent/program"), QStringList {});
    QVERIFY(!missing.waitForStarted(5000));
    QCOMPARE(missing.error(), QProcess::FailedToStart);
  }
};

QTEST_MAIN(TestNonInheritingProcess)
#include "tst_noninheritingprocess.moc"
