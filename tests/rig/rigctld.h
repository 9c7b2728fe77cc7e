// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_RIGCTLD_H
#define KOVA_TESTS_RIG_RIGCTLD_H

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QVariantMap>

#include "tests/rig/linkproxy.h"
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
    // Whether the dummy radio keys by CAT; without, it has no push-to-talk.
    bool ptt_by_cat {true};
    // Whether every command names its VFO (the daemon's VFO mode).
    bool vfo_mode {false};

    // Several test programs may look for a free port at once: a daemon that
    // lost its port to another one exits, and is started again on another.
    bool start()
    {
      for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = free_port();
        QStringList arguments {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(m_port)};
        if (ptt_by_cat)
          arguments += QStringList {"-P", "RIG"};
        if (vfo_mode)
          arguments << "-o";
        m_process.start("rigctld", arguments);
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
  // and keeps each command line the driver sent (see LinkProxy.lines).
  class CommandTap : public LinkProxy
  {
  public:
    explicit CommandTap(quint16 daemon_port)
      : LinkProxy {daemon_port, Fault::none}
    {}
  };
}

#endif
