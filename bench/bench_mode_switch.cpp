// SPDX-License-Identifier: GPL-3.0-or-later
// A mode switch in the running station window, chosen from its Mode menu:
// the mode's period, submode, texts and controls set, the receive path,
// detector, modulator and waterfall given the mode's sizes and period, the
// decoder's options for its next request set (mode, submode, period, the
// switch mark), and the window re-laid and painted. Each iteration goes on
// to the next of the nine modes (target < 50 ms per switch). Run pinned to one core, e.g.
// taskset -c 2 ./bench_mode_switch; the stand-in decoder runs beside it as
// the program's own decoder would.

#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSharedMemory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "lib/dec_data.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/mode_table.h"
#include "mainwindow/station/station_state.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "widgets/wfpalette.h"

namespace
{
  void BM_ModeSwitchInTheWindow(benchmark::State &state)
  {
    QTemporaryDir dir;
    QDir const root {dir.path()};
    qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toLocal8Bit());
    root.mkpath(QStringLiteral("tmp"));
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    QString const name =
        QStringLiteral("KOVA - mode bench %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QSettings settings {root.filePath(QStringLiteral("bench.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/MyCall"), QStringLiteral("K1ABC"));
    settings.setValue(QStringLiteral("Configuration/MyGrid"), QStringLiteral("FN42"));
    settings.setValue(QStringLiteral("Configuration/MonitorOFF"), true);
    settings.setValue(QStringLiteral("Common/MSK144Enabled"), true);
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
    // The Mode menu's entries, in the mode table's order.
    std::vector<std::pair<QString, QAction *>> table;
    for (auto const &row : mode_table::rows())
      table.emplace_back(QLatin1String(row.name),
                         window.findChild<QAction *>(QLatin1String(row.action)));
    std::size_t next = 1;
    int wrong = 0;
    for (auto _ : state) {
      auto const &entry = table[next];
      QElapsedTimer wall;
      wall.start();
      entry.second->trigger();
      // What the switch queued, then the new layout painted.
      QApplication::processEvents();
      window.repaint();
      state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
      if (window.stationState().mode() != entry.first)
        ++wrong;
      next = (next + 1) % table.size();
    }
    if (wrong)
      state.SkipWithError("a switch left another mode");
  }
  BENCHMARK(BM_ModeSwitchInTheWindow)
      ->UseManualTime()
      ->Iterations(90)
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
