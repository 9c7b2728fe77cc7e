// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_PULSE_SERVER_H
#define KOVA_TESTS_SUPPORT_PULSE_SERVER_H

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kova_test
{
  // A private PulseAudio daemon with one null sink, for tests that play and
  // capture real audio without a sound card. start() points this process's
  // Qt audio clients at the daemon (through the environment), so call it
  // before the first audio device is listed. The daemon dies with the test,
  // also when the test itself is killed.
  class PulseServer
  {
  public:
    PulseServer() = default;
    ~PulseServer();
    PulseServer(PulseServer const &) = delete;
    PulseServer &operator=(PulseServer const &) = delete;

    // What start() found. `absent` names a part that is not installed on
    // this machine (the daemon, or Qt's PulseAudio plugin without which Qt
    // cannot list the sink): a test may skip for it. `failure` says why an
    // installed daemon did not come up: a test must fail on it.
    struct Outcome
    {
      QString absent;
      QString failure;
    };

    // Starts the daemon with the sink `sink` (48,000 Hz) and its monitor
    // "<sink>.monitor".
    Outcome start(QString const &sink);

  private:
    class Daemon : public QProcess
    {
    protected:
      void setupChildProcess() override;
    };
    QTemporaryDir m_runtime;
    Daemon m_server;
  };
}

// In a test function: skip when a part is not installed, fail when the
// installed daemon did not come up.
#define KOVA_REQUIRE_PULSE(outcome)                                                                \
  do {                                                                                             \
    if (!(outcome).absent.isEmpty())                                                               \
      QSKIP(qPrintable((outcome).absent));                                                         \
    QVERIFY2((outcome).failure.isEmpty(), qPrintable((outcome).failure));                          \
  } while (false)

#endif
