// SPDX-License-Identifier: GPL-3.0-or-later
// A band change in the running station window, chosen from its band combo:
// the change itself (the transmission checks, the panes, the QSO history,
// the dial and the transmit split), the rig asked to go there, the rig's
// answer taken in and the dial label showing it, then the window painted.
// The rig is "None", whose answer comes back through the rig thread as any
// rig's does. Each iteration goes to the next band of the combo. The counter
// window_ms is the window's own part, from the combo's choice to the rig
// asked to go there (target < 10 ms); the time includes the rig's answer and
// the paint. Run pinned to one core, e.g. taskset -c 2 ./bench_band_change.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/radio.h"
#include "lib/dec_data.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "widgets/wfpalette.h"

namespace
{
  void BM_BandChangeInTheWindow(benchmark::State &state)
  {
    QTemporaryDir dir;
    QDir const root {dir.path()};
    qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toLocal8Bit());
    root.mkpath(QStringLiteral("tmp"));
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    QString const name =
        QStringLiteral("KOVA - band bench %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QSettings settings {root.filePath(QStringLiteral("bench.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/MyCall"), QStringLiteral("K1ABC"));
    settings.setValue(QStringLiteral("Configuration/MyGrid"), QStringLiteral("FN42"));
    settings.setValue(QStringLiteral("Configuration/Rig"), QStringLiteral("None"));
    QSharedMemory memory {name};
    if (!memory.create(static_cast<int>(kova::dec_data_size))) {
      state.SkipWithError("no shared block");
      return;
    }
    QNetworkAccessManager network;
    MainWindow window {true, &settings, &memory,
                       4u,   &network,  QProcessEnvironment::systemEnvironment()};
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("bandComboBox"));
    auto *label = window.findChild<QLabel *>(QStringLiteral("labDialFreq"));
    QSignalSpy answers {window.configuration(), &Configuration::transceiver_update};
    int next = 0;
    int wrong = 0;
    qint64 window_ns = 0;
    for (auto _ : state) {
      next = (next + 1) % combo->count();
      QElapsedTimer wall;
      wall.start();
      combo->setCurrentIndex(next);
      emit combo->activated(next);
      // Everything up to here is the window's own work: the choice taken,
      // the change made and the rig asked to go there.
      window_ns += wall.nsecsElapsed();
      // The rig's answer through its thread, then the label painted.
      answers.clear();
      answers.wait(1000);
      QApplication::processEvents();
      window.repaint();
      state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
      auto const dial = window.stationState().dialFrequency();
      if (label->text() != Radio::pretty_frequency_MHz_string(dial, QLocale {}))
        ++wrong;
    }
    // The window's own share of each change, in ms (target < 10).
    state.counters["window_ms"] = benchmark::Counter(static_cast<double>(window_ns) / 1e6,
                                                     benchmark::Counter::kAvgIterations);
    if (wrong)
      state.SkipWithError("the label did not show the dial");
  }
  BENCHMARK(BM_BandChangeInTheWindow)
      ->UseManualTime()
      ->Iterations(60)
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
