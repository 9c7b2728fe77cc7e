// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "logbook/resources.h"
#include "mainwindow/companions/data_file_service.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"

// Opening the settings dialog (File > Settings): from the call until the
// dialog stands painted on the screen, then Cancel. Each figure apart:
// - the first opening of a fresh dialog, form built on the spot;
// - the first opening once the window has prepared the form while idle,
//   with the longest of those idle stages ("longest_stage_ms");
// - every later opening (mean of 20 openings of one dialog), also with the
//   reference files an operator has downloaded;
// - building the dialog and its form alone.
namespace
{
  struct Station
  {
    QTemporaryDir dir;
    StoreServices services;
    std::unique_ptr<QSettings> file;

    Station()
    {
      services.audio_devices = std::make_shared<FixedAudioDevices>(
          QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic")}, QStringLiteral("Speakers"),
          QList<QString> {QStringLiteral("Speakers")});
      services.secrets = std::make_shared<MemorySecretStore>();
      services.temp_root = dir.path();
      services.rig_stop_timeout_ms = 2000;
      file = std::make_unique<QSettings>(dir.filePath(QStringLiteral("kova.ini")),
                                         settings_store::format());
    }
  };

  QDialog *settings_dialog()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QLatin1String("configuration_dialog"))
        return qobject_cast<QDialog *>(widget);
    return nullptr;
  }

  // Opens the dialog and takes the time until it stands painted; negative
  // when it did not open.
  qint64 open_once(Configuration &configuration)
  {
    auto *dialog = settings_dialog();
    QElapsedTimer wall;
    qint64 shown = -1;
    QTimer::singleShot(0, [&] {
      dialog->repaint();
      shown = wall.nsecsElapsed();
      dialog->reject();
    });
    wall.start();
    configuration.exec();
    return shown;
  }

  // Opens the station's dialog once per iteration and takes the time until
  // it stands painted.
  void measure_openings(benchmark::State &state, Station &station)
  {
    Configuration configuration {nullptr, station.file.get(), nullptr, station.services};
    for (auto _ : state) {
      qint64 const shown = open_once(configuration);
      if (shown < 0) {
        state.SkipWithError("the dialog did not open");
        break;
      }
      state.SetIterationTime(static_cast<double>(shown) / 1e9);
    }
  }

  // The first opening of a fresh dialog, its form built then, or prepared
  // beforehand as the window does once it stands.
  void measure_first_opening(benchmark::State &state, bool prepared)
  {
    Station station;
    double longest = 0.0;
    for (auto _ : state) {
      Configuration configuration {nullptr, station.file.get(), nullptr, station.services};
      if (prepared) {
        configuration.prepare_dialog();
        // Every stage waits for the one before it, 20 ms apart.
        QElapsedTimer preparing;
        preparing.start();
        while (preparing.elapsed() < 1500)
          QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, configuration.longest_preparing_stage_ms());
      }
      qint64 const shown = open_once(configuration);
      if (shown < 0) {
        state.SkipWithError("the dialog did not open");
        break;
      }
      state.SetIterationTime(static_cast<double>(shown) / 1e9);
    }
    if (prepared)
      state.counters["longest_stage_ms"] = longest;
  }

  void BM_FirstOpeningOfAFreshDialog(benchmark::State &state)
  {
    measure_first_opening(state, false);
  }
  BENCHMARK(BM_FirstOpeningOfAFreshDialog)
      ->UseManualTime()
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);

  void BM_FirstOpeningOfAPreparedDialog(benchmark::State &state)
  {
    measure_first_opening(state, true);
  }
  BENCHMARK(BM_FirstOpeningOfAPreparedDialog)
      ->UseManualTime()
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);

  void BM_OpenSettingsDialog(benchmark::State &state)
  {
    Station station;
    measure_openings(state, station);
  }
  BENCHMARK(BM_OpenSettingsDialog)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

  // The same with the program's reference files in the data folder as an
  // operator has them after downloading: cty.dat and a LoTW list of
  // 200,000 users, which the General page dates at every opening.
  void BM_OpenSettingsDialogWithDataFiles(benchmark::State &state)
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)};
    data.mkpath(QStringLiteral("."));
    logbook_resources();
    QFile::remove(data.filePath(QStringLiteral("cty.dat")));
    QFile::copy(QStringLiteral(":/cty.dat"), data.filePath(QStringLiteral("cty.dat")));
    QFile lotw {data.filePath(QStringLiteral("lotw-user-activity.csv"))};
    if (!lotw.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      state.SkipWithError("no data folder");
      return;
    }
    for (int i = 0; i < 200000; ++i)
      lotw.write("K" + QByteArray::number(i) + "ABC,2026-11-" + QByteArray::number(10 + i % 20) +
                 ",12:34:56\n");
    lotw.close();

    Station station;
    station.services.data_files = network_data_files();
    measure_openings(state, station);
    QFile::remove(data.filePath(QStringLiteral("cty.dat")));
    lotw.remove();
  }
  BENCHMARK(BM_OpenSettingsDialogWithDataFiles)
      ->UseManualTime()
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);

  // The settings read and the dialog with its form built, not shown.
  void BM_BuildSettingsDialog(benchmark::State &state)
  {
    Station station;
    for (auto _ : state) {
      Configuration configuration {nullptr, station.file.get(), nullptr, station.services};
      benchmark::DoNotOptimize(configuration.implementation());
    }
  }
  BENCHMARK(BM_BuildSettingsDialog)->Iterations(5)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app {argc, argv};
  QStandardPaths::setTestModeEnabled(true);
  register_types();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
