// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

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
#include "mainwindow/data_file_service.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"

// Opening the settings dialog (File > Settings): from the call until the
// dialog stands painted on the screen, then Cancel. The operator waits for
// this every time; building the dialog once at start-up is measured apart.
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
                                         QSettings::IniFormat);
    }
  };

  QDialog *settings_dialog()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QLatin1String("configuration_dialog"))
        return qobject_cast<QDialog *>(widget);
    return nullptr;
  }

  // Opens the station's dialog once per iteration and takes the time until
  // it stands painted.
  void measure_openings(benchmark::State &state, Station &station)
  {
    Configuration configuration {nullptr, station.file.get(), nullptr, station.services};
    auto *dialog = settings_dialog();
    for (auto _ : state) {
      QElapsedTimer wall;
      qint64 shown = -1;
      QTimer::singleShot(0, [&] {
        dialog->repaint();
        shown = wall.nsecsElapsed();
        dialog->reject();
      });
      wall.start();
      configuration.exec();
      if (shown < 0) {
        state.SkipWithError("the dialog did not open");
        break;
      }
      state.SetIterationTime(static_cast<double>(shown) / 1e9);
    }
  }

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

  void BM_BuildSettingsDialog(benchmark::State &state)
  {
    Station station;
    for (auto _ : state) {
      Configuration configuration {nullptr, station.file.get(), nullptr, station.services};
      benchmark::DoNotOptimize(settings_dialog());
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
