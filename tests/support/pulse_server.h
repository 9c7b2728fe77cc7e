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

    // Empty when the daemon runs with the sink `sink` (48,000 Hz) and its
    // monitor "<sink>.monitor"; otherwise why it could not start, for a skip.
    QString start(QString const &sink);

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

#endif
