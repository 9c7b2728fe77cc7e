// SPDX-License-Identifier: GPL-3.0-or-later
// The programs the station window starts hold none of its descriptors:
// with Hamlib's daemon on line, the decoder the window runs holds no
// socket, the window's link to the rig among them, so that the link ends
// when the window lets go of it.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/window_fixture.h"

namespace
{
  // The inodes of the sockets process pid holds.
  QSet<QByteArray> socket_inodes(qint64 pid)
  {
    QSet<QByteArray> sockets;
    QDir const fds {QStringLiteral("/proc/%1/fd").arg(pid)};
    for (auto const &name : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
      char target[64] {};
      auto const n =
          ::readlink(QFile::encodeName(fds.filePath(name)).constData(), target, sizeof target - 1);
      if (n > 0 && QByteArray {target, static_cast<int>(n)}.startsWith("socket:["))
        sockets.insert(QByteArray {target + 8, static_cast<int>(n) - 9});
    }
    return sockets;
  }

  // The inodes of the TCP sockets connected to 127.0.0.1 at port.
  QSet<QByteArray> connected_to(quint16 port)
  {
    QSet<QByteArray> found;
    auto const remote =
        QByteArray {"0100007F:"} + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QFile table {QStringLiteral("/proc/net/tcp")};
    if (!table.open(QIODevice::ReadOnly))
      return found;
    table.readLine();  // the heading
    while (!table.atEnd()) {
      auto const fields = table.readLine().simplified().split(' ');
      // local address, remote address, state (01: established), inode
      if (fields.size() > 9 && fields.at(2) == remote && fields.at(3) == "01")
        found.insert(fields.at(9));
    }
    return found;
  }

  // The children of this process running the named program.
  QList<qint64> children_named(QByteArray const &name)
  {
    QList<qint64> found;
    QByteArray const self = QByteArray::number(static_cast<qint64>(::getpid()));
    for (auto const &entry : QDir {QStringLiteral("/proc")}.entryList(QDir::Dirs)) {
      bool number = false;
      qint64 const pid = entry.toLongLong(&number);
      if (!number)
        continue;
      QFile stat {QStringLiteral("/proc/%1/stat").arg(pid)};
      if (!stat.open(QIODevice::ReadOnly))
        continue;
      // "pid (comm) state ppid ...": the name may hold blanks, the
      // fields after its closing parenthesis do not.
      QByteArray const line = stat.readAll();
      int const open = line.indexOf('(');
      int const close = line.lastIndexOf(')');
      if (open < 0 || close < open)
        continue;
      auto const rest = line.mid(close + 2).split(' ');
      if (line.mid(open + 1, close - open - 1) == name && rest.size() > 1 && rest.at(1) == self)
        found << pid;
    }
    return found;
  }
}

class TestWindowChildFds : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
  }

  void decoder_holds_no_socket_of_the_window()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    kova_test::name_application(QStringLiteral("child fds"));
    auto values = daemon.window_settings();
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    auto s = kova_test::start_station(m_dir.filePath(QStringLiteral("fds.ini")), &m_network, values,
                                      kova_test::Show::no);
    QVERIFY(s.window);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    QVERIFY(s.window->dial()->rigState().online);

    // The window's own link to the daemon.
    QSet<QByteArray> link = connected_to(daemon.port());
    link.intersect(socket_inodes(::getpid()));
    QVERIFY2(!link.isEmpty(), "the window holds no link to the daemon");

    QList<qint64> decoders;
    QTRY_VERIFY_WITH_TIMEOUT(!(decoders = children_named("zaruvu9")).isEmpty(), 10000);
    for (qint64 pid : decoders) {
      auto const held = socket_inodes(pid);
      QVERIFY2(!held.intersects(link), "the decoder holds the window's link to the rig");
      QVERIFY2(held.isEmpty(),
               qPrintable(
                   QStringLiteral("the decoder holds %1 sockets of the window").arg(held.size())));
    }
  }
};

QTEST_MAIN(TestWindowChildFds)
#include "tst_window_child_fds.moc"
