// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include <sys/prctl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "core/kovadatetime.h"
#include "rig/dxlabsuitecommandertransceiver.h"
#include "rig/transceiverfactory.h"

// The rig as the window meets it: built by the factory, in its own thread,
// driven by queued calls.
namespace
{
  using State = Transceiver::TransceiverState;

  // Owns a rig made by the factory and run in a thread of its own. Requests go out through the
  // three signals as queued calls. Replies come back queued to this object, which keeps the latest
  // accepted state in last and counts how many were accepted in updates.
  class Owner : public QObject
  {
    Q_OBJECT

  public:
    Owner(TransceiverFactory &factory, TransceiverFactory::ParameterPack const &params)
    {
      m_thread.start();
      // The rig is kept as a raw pointer and is never deleted directly; the destructor hands it to
      // deleteLater.
      m_rig = factory.create(params, &m_thread).release();
      connect(this, &Owner::set_rig, m_rig, &Transceiver::set, Qt::QueuedConnection);
      connect(this, &Owner::start_rig, m_rig, &Transceiver::start, Qt::QueuedConnection);
      connect(this, &Owner::stop_rig, m_rig, &Transceiver::stop, Qt::QueuedConnection);
      connect(
          m_rig, &Transceiver::update, this,
          [this](State const &s, unsigned n) {
            // Only an update tagged with the newest sequence number counts. Say set() has just
            // sent 3; a late update tagged 2 then leaves last and updates unchanged.
            if (n == m_sequence) {
              last = s;
              ++updates;
            }
          },
          Qt::QueuedConnection);
      connect(
          m_rig, &Transceiver::finished, this, [this] { done = true; }, Qt::QueuedConnection);
      connect(
          m_rig, &Transceiver::failure, this, [this] { done = true; }, Qt::QueuedConnection);
      // The start takes sequence 1, so updates that answer the start are accepted until the first
      // set().
      Q_EMIT start_rig(++m_sequence, &clock);
    }
    ~Owner() override
    {
      // done may already be true from an earlier failure, so it is cleared here. The loop then
      // waits up to 5 s for the queued finished or failure signal to arrive.
      done = false;
      Q_EMIT stop_rig();
      QElapsedTimer t;
      t.start();
      while (!done && t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      }
      // The deletion is queued to the rig's thread before that thread is told to quit; wait() then
      // blocks until the thread has ended.
      QMetaObject::invokeMethod(m_rig, &QObject::deleteLater);
      m_thread.quit();
      m_thread.wait();
    }
    // Each request gets a new number, so only updates that answer it count from now on.
    void set(State const &s) { Q_EMIT set_rig(s, ++m_sequence); }
    // Checks ready before it waits, so a condition that already holds returns true at once.
    // Otherwise it runs the event loop in waits of up to 1 ms and returns false once more than ms
    // milliseconds have passed.
    bool wait(std::function<bool()> const &ready, int ms)
    {
      QElapsedTimer t;
      t.start();
      while (!ready()) {
        if (t.elapsed() > ms) {
          return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
      }
      return true;
    }

    Q_SIGNAL void set_rig(Transceiver::TransceiverState const &, unsigned);
    Q_SIGNAL void start_rig(unsigned, KOVADateTime *);
    Q_SIGNAL void stop_rig();

    KOVADateTime clock;
    State last;
    int updates {0};
    bool done {false};

  private:
    QThread m_thread;
    Transceiver *m_rig;
    unsigned m_sequence {0};
  };

  // A child that dies with the benchmark, whatever ends it.
  class ChildProcess : public QProcess
  {
  protected:
    // Runs in the child before rigctld starts. If the benchmark process dies, the kernel sends the
    // child SIGKILL.
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
  };

  TransceiverFactory &factory()
  {
    // Built on the first call and shared by both benchmarks.
    static TransceiverFactory instance;
    return instance;
  }

  quint16 free_port()
  {
    // Port 0 lets the system pick a free port. The probe closes when it goes out of scope, which
    // leaves the port free for rigctld.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }

  // From the queued request of a new dial frequency to the rig's update
  // that shows it, through Hamlib's network model and rigctld on the dummy.
  void BM_frequency_request_to_update_via_rigctld(benchmark::State &state)
  {
    auto const port = free_port();
    ChildProcess daemon;
    daemon.start("rigctld",
                 {"-m", "1", "-P", "RIG", "-T", "127.0.0.1", "-t", QString::number(port)});
    if (!daemon.waitForStarted(3000)) {
      state.SkipWithError("rigctld is not installed");
      return;
    }
    // waitForStarted only means the process was launched, so this gives rigctld time to start
    // listening.
    QThread::msleep(300);
    TransceiverFactory::ParameterPack params;
    params.rig_name = "Hamlib NET rigctl";
    params.network_port = QString {"127.0.0.1:%1"}.arg(port);
    params.ptt_type = TransceiverFactory::PTT_method_CAT;
    params.poll_interval = 1;
    {
      Owner owner {factory(), params};
      // The timed loop needs a rig that is already on line.
      if (!owner.wait([&] { return owner.last.online; }, 5000)) {
        state.SkipWithError("the rig did not come on line");
      } else {
        State wanted;
        wanted.online = true;
        quint64 f {14074000};
        for (auto _ : state) {
          // The frequency alternates, so each request changes the dial and its update can be told
          // apart from the one before.
          f = 14074000 == f ? 14075000 : 14074000;
          wanted.rx_frequency = f;
          owner.set(wanted);
          if (!owner.wait([&] { return owner.last.rx_frequency == f; }, 5000)) {
            state.SkipWithError("no update");
            break;
          }
        }
      }
    }
    // This runs after the owner's scope has ended, so the rig has already been stopped while
    // rigctld could still answer.
    daemon.kill();
    daemon.waitForFinished();
  }
  BENCHMARK(BM_frequency_request_to_update_via_rigctld)->Unit(benchmark::kMillisecond);

  // The window's 100 ms tick while the rig thread waits on a peer that
  // accepted the connection and then never answers: the largest gap between
  // two ticks over two seconds.
  void BM_gui_tick_while_peer_stalls(benchmark::State &state)
  {
    QTcpServer stalled;
    stalled.listen(QHostAddress::LocalHost, 0);
    QList<QTcpSocket *> held;
    // Accepted sockets are kept open and are never read or written, which leaves the rig waiting
    // for a reply.
    QObject::connect(&stalled, &QTcpServer::newConnection,
                     [&] { held << stalled.nextPendingConnection(); });
    DXLabSuiteCommanderTransceiver::set_time_scale(0.0);
    TransceiverFactory::ParameterPack params;
    params.rig_name = "DX Lab Suite Commander";
    params.network_port = QString {"127.0.0.1:%1"}.arg(stalled.serverPort());
    params.ptt_type = TransceiverFactory::PTT_method_CAT;
    double worst {0};
    for (auto _ : state) {
      auto owner = std::make_unique<Owner>(factory(), params);
      QTimer tick;
      QElapsedTimer since;
      qint64 gap {0};
      // since restarts at every tick, so gap holds the longest interval between two ticks.
      QObject::connect(&tick, &QTimer::timeout, [&] { gap = std::max(gap, since.restart()); });
      since.start();
      tick.start(100);
      QElapsedTimer run;
      run.start();
      while (run.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
      }
      tick.stop();
      worst = std::max(worst, double(gap));
      // let the stalled start fail at once instead of waiting it out
      for (auto *socket : held) {
        socket->abort();
      }
      // The destructor waits up to 5 s for the rig to finish; the aborted sockets let that happen
      // sooner.
      owner.reset();
    }
    // worst is the largest gap across both iterations.
    state.counters["max_tick_ms"] = worst;
    // Puts back the scale that was set to 0.0 at the start of this benchmark.
    DXLabSuiteCommanderTransceiver::set_time_scale(1.0);
  }
  BENCHMARK(BM_gui_tick_while_peer_stalls)->Unit(benchmark::kMillisecond)->Iterations(2);
}

int main(int argc, char **argv)
{
  QCoreApplication app {argc, argv};
  // Called before any benchmark asks the factory for a rig.
  register_rig_types();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#include "bench_rig.moc"
