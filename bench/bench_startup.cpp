// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time: from starting the program to its main window built and its
// decoder accepted and running (the stand-in decoder beside it). Each run
// has fresh temporary, configuration and data directories, as a first start
// would; the window is then closed and the time of closing is not counted.

#include <benchmark/benchmark.h>

#include <chrono>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace
{
  void start_to_window_and_decoder(benchmark::State &state)
  {
    for (auto _ : state) {
      QTemporaryDir dir;
      for (auto const *sub : {"tmp", "config", "data", "home"})
        QDir {dir.path()}.mkpath(QLatin1String(sub));
      auto env = QProcessEnvironment::systemEnvironment();
      env.insert("TMPDIR", dir.filePath("tmp"));
      env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
      env.insert("XDG_DATA_HOME", dir.filePath("data"));
      env.insert("HOME", dir.filePath("home"));
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("KOVA_DRIVER_WINDOW", "main");
      env.insert("KOVA_DRIVER_CLOSE_FILE", dir.filePath("close"));
      env.insert("KOVA_STANDIN_RECORD", dir.filePath("record"));
      QProcess kova;
      kova.setProcessEnvironment(env);
      auto const start = std::chrono::steady_clock::now();
      kova.start(QStringLiteral(KOVA_DRIVER), QStringList {});
      // The window line comes once the constructor has checked and started
      // the decoder; the record's block line once the decoder runs.
      bool ready = false;
      while (!ready && kova.state() != QProcess::NotRunning) {
        kova.waitForReadyRead(5);
        ready = kova.canReadLine() && QFile {dir.filePath("record")}.size() > 0;
        if (ready) {
          QFile record {dir.filePath("record")};
          record.open(QIODevice::ReadOnly);
          ready = record.readAll().contains("shm:");
        }
      }
      auto const elapsed = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
      QFile {dir.filePath("close")}.open(QIODevice::WriteOnly);
      kova.waitForFinished(10000);
      if (!ready || kova.exitCode() != 0)
        state.SkipWithError("the program did not start cleanly");
    }
  }
}

BENCHMARK(start_to_window_and_decoder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char **argv)
{
  QCoreApplication app {argc, argv};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
