// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pulse_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

// Runs in the child between fork and exec; PR_SET_PDEATHSIG has the kernel send SIGKILL to the
// daemon when its parent dies, so it cannot outlive a killed test.
void kova_test::PulseServer::Daemon::setupChildProcess()
{
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

kova_test::PulseServer::~PulseServer()
{
  if (m_server.state() == QProcess::NotRunning)
    return;
  // SIGTERM first, with five seconds to exit cleanly, then SIGKILL.
  m_server.terminate();
  if (!m_server.waitForFinished(5000)) {
    m_server.kill();
    m_server.waitForFinished(2000);
  }
}

kova_test::PulseServer::Outcome kova_test::PulseServer::start(QString const &sink)
{
  // Missing software goes into absent, so the test may skip; a problem with an installed daemon
  // goes into failure, so the test must fail.
  QString const exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
  if (exe.isEmpty())
    return {QStringLiteral("pulseaudio is not installed"), {}};
  QDir const plugins {QLibraryInfo::location(QLibraryInfo::PluginsPath)};
  if (!plugins.exists(QStringLiteral("audio/libqtmedia_pulse.so")))
    return {QStringLiteral("Qt Multimedia's PulseAudio plugin is not installed"), {}};
  if (!m_runtime.isValid())
    return {{}, QStringLiteral("no temporary folder for the sound server")};
  // Everything the daemon and the Qt client keep goes to a private folder,
  // and the client is pointed at our socket only.
  QString const socket = m_runtime.filePath(QStringLiteral("native"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto const *var : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"}) {
    env.insert(QLatin1String(var), m_runtime.path());
    // Set both in the child's environment and in this process's, so the daemon and the Qt client
    // in this process use the same private folder.
    qputenv(var, m_runtime.path().toLocal8Bit());
  }
  env.insert(QStringLiteral("HOME"), m_runtime.path());
  // Only this process gets PULSE_SERVER, which ties its client to the daemon's socket.
  qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
  m_server.setProcessEnvironment(env);
  m_server.setProcessChannelMode(QProcess::MergedChannels);
  // No daemonizing, so QProcess keeps hold of the daemon; -n skips the default script, so only the
  // anonymous unix socket and the null sink are loaded; an idle time of -1 stops it exiting while
  // unused.
  m_server.start(exe, {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                       "--disable-shm=yes", "--log-target=stderr", "-L",
                       "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                       "module-null-sink sink_name=" + sink + " rate=48000"});
  if (!m_server.waitForStarted(5000))
    return {{}, QStringLiteral("the PulseAudio daemon did not start: ") + m_server.errorString()};
  QElapsedTimer timer;
  timer.start();
  // Polls for up to five seconds for the socket file to appear, and stops early if the daemon
  // exits; the merged output keeps accumulating for the error message below.
  while (!QFile::exists(socket) && timer.elapsed() < 5000 &&
         m_server.state() == QProcess::Running) {
    m_server.waitForReadyRead(50);
    QThread::msleep(20);
  }
  if (!QFile::exists(socket))
    return {{},
            QStringLiteral("the PulseAudio daemon did not open its socket: ") +
                QString::fromLocal8Bit(m_server.readAll())};
  return {};
}
