// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_RIGCTLD_H
#define KOVA_TESTS_RIG_RIGCTLD_H

#include <csignal>
#include <memory>

#include <sys/prctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QVariantMap>

#include "tests/rig/rigbridge.h"

// Hamlib's network daemon on its dummy radio, for tests that drive a rig
// through the real network back end.
namespace rig_test
{
  inline quint16 free_port()
  {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }

  // A child that dies with the test, also when the test itself crashes.
  class ChildProcess : public QProcess
  {
  protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
  };

  // True when process `pid` itself listens on TCP `port`. A connection alone
  // proves nothing: between the probe that found the port free and the
  // daemon's bind, any other program (another test's server) can take it,
  // and the probe would then reach that one.
  inline bool listens_on(qint64 pid, quint16 port)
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
    if (sockets.isEmpty())
      return false;
    auto const local =
        QByteArray {":"} + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (auto const *path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
      QFile table {QString::fromLatin1(path)};
      if (!table.open(QIODevice::ReadOnly))
        continue;
      table.readLine();  // the heading
      while (!table.atEnd()) {
        auto const fields = table.readLine().simplified().split(' ');
        // local address, state (0A: listening), inode
        if (fields.size() > 9 && fields.at(1).endsWith(local) && "0A" == fields.at(3) &&
            sockets.contains(fields.at(9)))
          return true;
      }
    }
    return false;
  }

  // Hamlib's own daemon on the dummy radio, started and stopped by the test.
  class Rigctld
  {
  public:
    // Several test programs may look for a free port at once: a daemon that
    // lost its port to another one exits, and is started again on another.
    bool start()
    {
      for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = free_port();
        m_process.start("rigctld",
                        {"-m", "1", "-P", "RIG", "-T", "127.0.0.1", "-t", QString::number(m_port)});
        if (!m_process.waitForStarted(3000)) {
          return false;
        }
        bool const listening = RigBridge::wait_for(
            [this] {
              return QProcess::Running != m_process.state() ||
                     listens_on(m_process.processId(), m_port);
            },
            10000);
        if (listening && QProcess::Running == m_process.state()) {
          return true;
        }
        kill();
      }
      return false;
    }
    void kill()
    {
      if (QProcess::NotRunning != m_process.state()) {
        m_process.kill();
        m_process.waitForFinished(3000);
      }
    }
    ~Rigctld() { kill(); }
    QString address() const { return QString {"127.0.0.1:%1"}.arg(m_port); }
    // A station's settings for this daemon: Hamlib's network rig, asked
    // every second, keyed over CAT; `more` added to them.
    QVariantMap window_settings(QVariantMap more = {}) const
    {
      more.insert("Configuration/Rig", "Hamlib NET rigctl");
      more.insert("Configuration/CATNetworkPort", address());
      more.insert("Configuration/Polling", 1);
      more.insert("Configuration/PTTMethod", "PTT_method_CAT");
      return more;
    }
    quint16 port() const { return m_port; }
    // What the daemon itself says, asked through Hamlib's command-line client.
    QString ask(QStringList const &command) const
    {
      QProcess rigctl;
      rigctl.start("rigctl", QStringList {"-m", "2", "-r", address()} + command);
      rigctl.waitForFinished(5000);
      return QString::fromLatin1(rigctl.readAllStandardOutput()).trimmed();
    }
    qint64 pid() const { return m_process.processId(); }

  private:
    ChildProcess m_process;
    quint16 m_port {0};
  };

  // Stands between a driver and the daemon: passes everything on both ways
  // and keeps each command line the driver sent. It has a thread of its own,
  // so the test may block (asking the daemon through rigctl) while the
  // driver talks.
  class CommandTap
  {
  public:
    explicit CommandTap(quint16 daemon_port)
      : m_daemonPort {daemon_port}
    {
      m_home->moveToThread(&m_thread);
      QObject::connect(&m_thread, &QThread::finished, m_home, &QObject::deleteLater);
      m_thread.start();
      QMetaObject::invokeMethod(
          m_home,
          [this] {
            auto *server = new QTcpServer {m_home};
            QObject::connect(server, &QTcpServer::newConnection, m_home,
                             [this, server] { pass_on(server->nextPendingConnection()); });
            if (server->listen(QHostAddress::LocalHost, 0)) {
              m_port = server->serverPort();
            }
          },
          Qt::BlockingQueuedConnection);
    }
    ~CommandTap()
    {
      m_thread.quit();
      m_thread.wait();
    }
    CommandTap(CommandTap const &) = delete;
    CommandTap &operator=(CommandTap const &) = delete;

    bool listening() const { return 0 != m_port; }
    QString address() const { return QString {"127.0.0.1:%1"}.arg(m_port); }
    QStringList lines() const
    {
      QMutexLocker const lock {&m_mutex};
      return m_lines;
    }

  private:
    void pass_on(QTcpSocket *driver)
    {
      auto *daemon = new QTcpSocket {driver};
      daemon->connectToHost(QHostAddress::LocalHost, m_daemonPort);
      if (!daemon->waitForConnected(3000)) {
        driver->abort();
        return;
      }
      auto pending = std::make_shared<QByteArray>();
      QObject::connect(driver, &QTcpSocket::readyRead, driver, [this, driver, daemon, pending] {
        auto const bytes = driver->readAll();
        daemon->write(bytes);
        *pending += bytes;
        QMutexLocker const lock {&m_mutex};
        for (int end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
          m_lines << QString::fromLatin1(pending->left(end)).trimmed();
          pending->remove(0, end + 1);
        }
      });
      QObject::connect(daemon, &QTcpSocket::readyRead, driver,
                       [driver, daemon] { driver->write(daemon->readAll()); });
      QObject::connect(driver, &QTcpSocket::disconnected, driver, [driver, daemon] {
        daemon->disconnectFromHost();
        driver->deleteLater();
      });
      QObject::connect(daemon, &QTcpSocket::disconnected, driver,
                       [driver] { driver->disconnectFromHost(); });
    }

    quint16 m_daemonPort;
    quint16 m_port {0};
    QThread m_thread;
    QObject *m_home {new QObject};
    mutable QMutex m_mutex;
    QStringList m_lines;
  };
}

#endif
