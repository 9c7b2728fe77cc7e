// SPDX-License-Identifier: GPL-3.0-or-later
// A busy period through the running station window: the stand-in decoder
// prints 500 decode lines for one live FT8 period, and the window reads
// them, records them in ALL.TXT, colours them by its settings in both full
// panes (10,000 lines each), posts them to its companion program, spots
// them for PSK Reporter and the reception map's heard log, and paints both
// panes. Timed from the decoder's first output of the period to the painted
// panes after its last line (target < 100 ms); "cpu_ms" is the window
// thread's own share of that time.
//
// The periods are live ones, handed over at their stop step as the sound
// card's would be: a replayed recording is never spotted, so it would leave
// the spotting out of the figure. The companion program and the PSK Reporter
// host are sockets of this program on 127.0.0.1 that take what is sent.
// Run pinned to one core, e.g. taskset -c 2 ./bench_window_decodes; the
// stand-in decoder runs beside it as the program's own decoder would.

#include <time.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSettings>
#include <QSharedMemory>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include "decodes/displaytext.h"
#include "lib/dec_data.h"
#include "mainwindow/mainwindow.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "widgets/wfpalette.h"

namespace
{
  constexpr int periods {13};
  constexpr int linesPerPeriod {500};

  double threadCpuMs()
  {
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }

  QString callOf(int i)
  {
    static QStringList const prefixes {"DL", "F", "G", "I", "SP", "OK", "HA", "K", "W", "N"};
    return prefixes[i % prefixes.size()] + QString::number(1 + i % 9) +
           QString(QChar('A' + i % 26)) + QString(QChar('A' + (i / 26) % 26)) +
           QString(QChar('A' + (i / 7) % 26));
  }

  // One period's decoder lines: CQs, calls, reports and RR73s between
  // other stations, every tenth line to the own call, and a share near the
  // Rx frequency, so that both panes take lines.
  QByteArray periodScript(int period)
  {
    static QStringList const grids {"JO62", "JN18", "IO91", "FN42", "EN52", "PM95", "QF56", "KN22"};
    QByteArray out {"@period\n"};
    for (int i = 0; i < linesPerPeriod; ++i) {
      int const k = period * linesPerPeriod + i;
      QString const to = i % 10 == 0 ? QStringLiteral("K1ABC") : callOf(k * 7);
      QString message;
      switch (i % 4) {
      case 0:
        message = QStringLiteral("CQ %1 %2").arg(callOf(k), grids[k % grids.size()]);
        break;
      case 1:
        message = QStringLiteral("%1 %2 %3").arg(to, callOf(k), grids[(k + 3) % grids.size()]);
        break;
      case 2:
        message = QStringLiteral("%1 %2 R-%3").arg(to, callOf(k)).arg(k % 20, 2, 10, QChar('0'));
        break;
      default:
        message = QStringLiteral("%1 %2 RR73").arg(to, callOf(k));
        break;
      }
      int const hz = i % 25 == 0 ? 1495 + i % 10 : 300 + (k * 37) % 2500;
      out += QStringLiteral("120000 %1 %2 %3 ~  %4\n")
                 .arg(-20 + k % 30, 3)
                 .arg(0.1 * (k % 9), 4, 'f', 1)
                 .arg(hz, 4)
                 .arg(message)
                 .toUtf8();
    }
    return out;
  }

  bool writeFile(QString const &path, QByteArray const &bytes)
  {
    QFile f {path};
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  }

  class OutputWatch : public QObject
  {
  public:
    explicit OutputWatch(std::function<void()> seen)
      : m_seen {std::move(seen)}
    {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
      // A process's pipes have their notifiers as its children.
      if (event->type() == QEvent::SockAct && qobject_cast<QProcess *>(watched->parent()))
        m_seen();
      return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_seen;
  };

  void BM_BusyPeriodThroughTheWindow(benchmark::State &state)
  {
    QTemporaryDir dir;
    QDir const root {dir.path()};
    qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toLocal8Bit());
    root.mkpath(QStringLiteral("tmp"));
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    QByteArray script;
    for (int p = 0; p < periods; ++p)
      script += periodScript(p);
    QString const scriptPath = root.filePath(QStringLiteral("script.txt"));
    if (!writeFile(scriptPath, script)) {
      state.SkipWithError("cannot write the script");
      return;
    }
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    QString const name =
        QStringLiteral("KOVA - window bench %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    // The companion program and the PSK Reporter host: sockets that take
    // what the window sends, as the real ones would. Apart: the companion
    // client refuses to send to the upload host's address.
    QUdpSocket companion;
    QUdpSocket reporter;
    QHostAddress const reporterHost {QStringLiteral("127.0.0.2")};
    if (!companion.bind(QHostAddress {QHostAddress::LocalHost}) || !reporter.bind(reporterHost)) {
      state.SkipWithError("no local sockets");
      return;
    }
    int datagrams = 0;
    QObject::connect(&companion, &QUdpSocket::readyRead, [&] {
      while (companion.hasPendingDatagrams()) {
        companion.receiveDatagram();
        ++datagrams;
      }
    });
    QSettings settings {root.filePath(QStringLiteral("bench.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/MyCall"), QStringLiteral("K1ABC"));
    settings.setValue(QStringLiteral("Configuration/MyGrid"), QStringLiteral("FN42"));
    settings.setValue(QStringLiteral("Configuration/WriteDecodedALLTXT"), true);
    settings.setValue(QStringLiteral("Configuration/ZOVI_vozazed/ShowDistance"), true);
    settings.setValue(QStringLiteral("Configuration/UDPServer"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("Configuration/UDPServerPort"), companion.localPort());
    settings.setValue(QStringLiteral("Configuration/PSKReporter"), true);
    settings.setValue(
        QStringLiteral("Configuration/PSKReporterHost"),
        QStringLiteral("%1:%2").arg(reporterHost.toString()).arg(reporter.localPort()));
    settings.setValue(QStringLiteral("Configuration/MonitorOFF"), true);
    QSharedMemory memory {name};
    if (!memory.create(static_cast<int>(kova::dec_data_size))) {
      state.SkipWithError("no shared block");
      return;
    }
    QNetworkAccessManager network;
    MainWindow window {true, &settings, &memory,
                       4u,   &network,  QProcessEnvironment::systemEnvironment()};
    window.resize(1400, 900);
    window.show();
    auto *band = window.findChild<DisplayText *>(QStringLiteral("decodedTextBrowser"));
    auto *rx = window.findChild<DisplayText *>(QStringLiteral("decodedTextBrowser2"));
    auto *decodeButton = window.findChild<QAbstractButton *>(QStringLiteral("DecodeButton"));
    window.findChild<QSpinBox *>(QStringLiteral("RxFreqSpinBox"))->setValue(1500);
    // Full panes, as after a few hours on a busy band.
    for (DisplayText *pane : {band, rx})
      for (int i = 0; i < DisplayText::maxBlocks; ++i)
        pane->appendText(QStringLiteral("115945 -12  0.2 1500 ~  CQ %1 JO62").arg(callOf(i)),
                         QStringLiteral("#ffffff"), QStringLiteral("#000000"), 1,
                         QStringLiteral(" "), QStringLiteral("#000000"), QStringLiteral("Germany"));
    QApplication::processEvents();

    // The clock starts when the decoder's first output of the period is
    // about to be read: an event filter sees the pipe's notifier fire before
    // the window does.
    QElapsedTimer wall;
    double cpuStart = 0.0;
    double cpuTotal = 0.0;
    bool first = true;
    OutputWatch watch {[&] {
      if (first) {
        first = false;
        wall.start();
        cpuStart = threadCpuMs();
      }
    }};
    qApp->installEventFilter(&watch);
    // One live period: the receive path's spectrum steps, one half-symbol
    // (960 frames in FT8) at a time as the sound card's blocks would come,
    // until it hands the period to the decoder; then the decoder's lines
    // are read until the period closes.
    auto const livePeriod = [&]() -> bool {
      first = true;
      // A period that follows one started late by the monitor comes too
      // soon after it to be handed over: the next one is.
      for (int tries = 0; tries < 3 && decodeButton->isEnabled(); ++tries)
        for (qint64 k = 2 * 960; decodeButton->isEnabled() && k < 15 * 12000; k += 960)
          window.dataSink(k);
      QElapsedTimer limit;
      limit.start();
      // Not closed until the decoder's finish line has been read.
      while ((first || !decodeButton->isEnabled()) && limit.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
      if (first || !decodeButton->isEnabled())
        return false;
      // Whatever waits for the event loop is done, then the panes paint.
      QApplication::processEvents();
      band->viewport()->repaint();
      rx->viewport()->repaint();
      return true;
    };
    // A first period on this dial: spots go out from the next one on.
    if (!livePeriod()) {
      state.SkipWithError("the first period did not close");
      return;
    }
    int iterations = 1;
    for (auto _ : state) {
      if (++iterations > periods) {
        state.SkipWithError("the script has no more periods");
        break;
      }
      if (!livePeriod()) {
        state.SkipWithError("the period did not close");
        break;
      }
      state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
      cpuTotal += threadCpuMs() - cpuStart;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuTotal, benchmark::Counter::kAvgIterations);
    state.counters["band_lines"] = band->document()->blockCount();
    QApplication::processEvents();
    state.counters["udp_datagrams"] = datagrams;
  }
  BENCHMARK(BM_BusyPeriodThroughTheWindow)
      ->UseManualTime()
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app {argc, argv};
  register_types();
  register_widget_types();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
