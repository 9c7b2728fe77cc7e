// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <random>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "contest/contest_score.h"
#include "logbook/adif.h"
#include "logbook/cabrillo.h"
#include "logbook/countrydat.h"
#include "logbook/exportcabrillo.h"
#include "logbook/resources.h"
#include "settings/store/settings_store.h"

// What a busy contest costs: the score after each logged QSO over a log of
// 10,000 (kept as the window keeps it, and scored whole), and a keystroke in the Cabrillo export window over such a log.
namespace
{
  // The size of every generated log, and the least number of preview lines the export benchmark
  // accepts as the whole log being shown.
  constexpr int log_size = 10000;

  char const *const prefixes[] = {"DL", "G",  "F",  "I",  "EA", "K",  "W",  "N",  "JA", "VK",
                                  "ZL", "PY", "LU", "UA", "VE", "SP", "OK", "YB", "YC", "HL"};
  char const *const bands[] = {"160m", "80m", "40m", "20m", "15m", "10m"};

  QString call_of(std::mt19937 &rng)
  {
    // sizeof prefixes / sizeof *prefixes is 20, so rng() % 20 picks one prefix; a drawn call looks
    // like "DL7QX".
    QString call = QLatin1String(prefixes[rng() % (sizeof prefixes / sizeof *prefixes)]);
    call += QString::number(rng() % 10);
    // n is 1 to 3, so the suffix after the digit has one to three letters A to Z.
    for (int i = 0, n = 1 + int(rng() % 3); i < n; ++i)
      call += QChar('A' + int(rng() % 26));
    return call;
  }

  QString grid_of(std::mt19937 &rng)
  {
    QString grid;
    // 'A' + 0..17 gives the field letters A to R, followed by two digits, for a four-character
    // locator shaped like "FN42".
    grid += QChar('A' + int(rng() % 18));
    grid += QChar('A' + int(rng() % 18));
    grid += QChar('0' + int(rng() % 10));
    grid += QChar('0' + int(rng() % 10));
    return grid;
  }

  QList<contest_score::Qso> qsos(int count)
  {
    // The fixed seed gives the same 10,000 QSOs on every run and in each benchmark that calls
    // this. The braced initializer evaluates call, band and grid left to right, so the order of
    // draws is fixed too.
    std::mt19937 rng {7};
    QList<contest_score::Qso> list;
    for (int i = 0; i < count; ++i)
      list << contest_score::Qso {call_of(rng), QLatin1String(bands[rng() % 6]), grid_of(rng)};
    return list;
  }

  CountryDat const &countries()
  {
    // A function-local static is built only on the first call and then shared by all benchmarks,
    // so loading cty.dat stays outside every timed loop.
    static CountryDat const data = [] {
      logbook_resources();
      CountryDat c;
      c.init(QStringLiteral(":/cty.dat"), QString {}, false);
      c.load();
      return c;
    }();
    return data;
  }

  // The score label after a logged QSO, as the window keeps it: the log
  // scored before, then one more QSO.
  void BM_RescoreAfterOneQso(benchmark::State &state)
  {
    // The activity comes from Arg(5) or Arg(7) and also chooses the rules the log is scored by.
    int const activity = static_cast<int>(state.range(0));
    auto const rules = contest_rules::contest_rules_of(activity);
    auto log = qsos(log_size);
    std::mt19937 rng {11};
    auto const &data = countries();
    contest_score::Running running;
    // Scores the whole log once before timing starts, so each timed call starts from a Running
    // that has already seen the first 10,000 QSOs.
    benchmark::DoNotOptimize(
        running.score(rules, activity, log, data, QStringLiteral("K1ABC"), QStringLiteral("FN42")));
    for (auto _ : state) {
      // Seed 11 is kept apart from the log's seed 7, so the appended QSOs differ from the log's
      // own; each one is on 20m.
      log << contest_score::Qso {call_of(rng), QStringLiteral("20m"), grid_of(rng)};
      auto const score = running.score(rules, activity, log, data, QStringLiteral("K1ABC"),
                                       QStringLiteral("FN42"));
      benchmark::DoNotOptimize(score.points);
      // The removal is left out of the timing and brings the log back to 10,000 QSOs, so every
      // iteration scores a log of the same length.
      state.PauseTiming();
      log.removeLast();
      state.ResumeTiming();
    }
  }
  BENCHMARK(BM_RescoreAfterOneQso)
      ->Arg(5)
      ->Arg(7)
      ->Unit(benchmark::kMillisecond)
      ->ArgName("activity");

  // The same log scored whole after each QSO, for comparison.
  void BM_FullRescoreAfterOneQso(benchmark::State &state)
  {
    int const activity = static_cast<int>(state.range(0));
    auto const rules = contest_rules::contest_rules_of(activity);
    auto log = qsos(log_size);
    std::mt19937 rng {11};
    auto const &data = countries();
    for (auto _ : state) {
      log << contest_score::Qso {call_of(rng), QStringLiteral("20m"), grid_of(rng)};
      // Unlike the running score, nothing is primed here: each timed call walks the whole list.
      auto const score = contest_log_score(rules, activity, log, data, QStringLiteral("K1ABC"),
                                           QStringLiteral("FN42"));
      benchmark::DoNotOptimize(score.points);
      state.PauseTiming();
      log.removeLast();
      state.ResumeTiming();
    }
  }
  BENCHMARK(BM_FullRescoreAfterOneQso)
      ->Arg(5)
      ->Arg(7)
      ->Unit(benchmark::kMillisecond)
      ->ArgName("activity");

  // A key typed into the NAME field of the export window showing a log of
  // 10,000 QSOs: the summary and the whole Cabrillo text rebuilt.
  void BM_ExportKeystroke(benchmark::State &state)
  {
    QTemporaryDir dir;
    // With XDG_DATA_HOME in the temporary directory, AppDataLocation resolves inside it where XDG
    // paths apply, so the log written below never touches a real data directory.
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    QDir data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    data.mkpath(QStringLiteral("."));
    {
      // The same file name is handed to ExportCabrillo below.
      QFile file {data.filePath(QStringLiteral("vuvid_ww-digi-2026-12-13_log.adi"))};
      file.open(QIODevice::WriteOnly);
      QString text = QStringLiteral("<eoh>\n");
      QDateTime start {QDate {2026, 12, 13}, QTime {0, 0}, Qt::UTC};
      int i = 0;
      for (auto const &qso : qsos(log_size)) {
        // QSOs are 8 s apart from midnight UTC, so 10,000 of them span 80,000 s, about 22 hours,
        // all on the start date.
        auto const when = start.addSecs(8 * i++);
        text += ADIF::record(qso.call, qso.grid, QStringLiteral("FT8"), QStringLiteral("-10"),
                             QStringLiteral("-12"), when, when, qso.band, QString {}, QString {},
                             QStringLiteral("14.074"), QStringLiteral("K1ABC"),
                             QStringLiteral("FN42"), QString {}, false, QString {}, QString {},
                             QString {}, QString {}, QString {}) +
                QLatin1Char('\n');
      }
      // The block ends right after this write, so the QFile is destroyed and closed before the
      // dialog opens the log.
      file.write(text.toUtf8());
    }
    QSettings settings {dir.filePath(QStringLiteral("s.ini")), settings_store::format()};
    ExportCabrillo dialog {&settings, nullptr, &countries(),
                           QStringLiteral("vuvid_ww-digi-2026-12-13_log.adi"), nullptr};
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("NAME"));
    auto *preview = dialog.findChild<QPlainTextEdit *>(QStringLiteral("preview"));
    // Skips rather than times an empty or partial dialog: the preview must have a line for each of
    // the 10,000 QSOs.
    if (!name || !preview || preview->blockCount() < log_size) {
      state.SkipWithError("the log is not shown");
      return;
    }
    for (auto _ : state) {
      // Each iteration adds one more 'A', so the NAME field grows by one character per keystroke.
      QTest::keyClick(name, Qt::Key_A);
      benchmark::DoNotOptimize(preview->document()->characterCount());
    }
  }
  BENCHMARK(BM_ExportKeystroke)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
  // Set before QApplication is constructed, since that is when the platform plugin is chosen; with
  // offscreen, the widgets need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app {argc, argv};
  // The application name sets the directory that AppDataLocation resolves to, which the export
  // benchmark writes its log into.
  QCoreApplication::setApplicationName(QStringLiteral("kova contest bench"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
