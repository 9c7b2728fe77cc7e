// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <random>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "logbook/logbook.h"
#include "logbook/logbookloader.h"
#include "logbook/resources.h"

// Start-up cost of a large log (read and index 100,000 contacts) and the
// cost of the worked-before questions that run for every decoded line.
namespace
{
  // Records in the benchmark log; BM_LoadLog and BM_WindowHoldDuringReread check the loaded count
  // against it.
  constexpr int log_size = 100000;

  const char *const prefixes[] = {"DL", "G",   "F",   "I",  "EA", "K",   "W",  "N",  "JA",
                                  "VK", "ZL",  "PY",  "LU", "UA", "UA9", "VE", "SP", "OK",
                                  "OH", "SM",  "LA",  "ON", "PA", "HB9", "OE", "YO", "LZ",
                                  "UR", "KH6", "KL7", "ZS", "VU", "BY",  "HL", "YB", "XE"};
  const char *const bands[] = {"160m", "80m", "40m", "30m", "20m",
                               "17m",  "15m", "12m", "10m", "6m"};
  const char *const modes[] = {"FT8", "FT8", "FT8", "FT4", "JT65", "MSK144"};

  // Builds a call as prefix, one digit and one to three letters, e.g. "DL" + "3" + "XY" gives
  // "DL3XY"; with these 36 prefixes the length runs from 3 ("G1A") to 7 ("UA95ABC").
  QString call_of(std::mt19937 &rng)
  {
    QString call = QLatin1String(prefixes[rng() % (sizeof prefixes / sizeof *prefixes)]);
    call += QString::number(rng() % 10);
    int letters = 1 + int(rng() % 3);
    for (int i = 0; i < letters; ++i) {
      call += QChar('A' + int(rng() % 26));
    }
    return call;
  }

  // Four-character locator: two letters from the 18 of A to R, then two digits, e.g. "JO01".
  QString grid_of(std::mt19937 &rng)
  {
    QString grid;
    grid += QChar('A' + int(rng() % 18));
    grid += QChar('A' + int(rng() % 18));
    grid += QChar('0' + int(rng() % 10));
    grid += QChar('0' + int(rng() % 10));
    return grid;
  }

  // A reproducible mix of what reaches the country lookup: real prefixes of
  // cty.dat with made-up suffixes, listed exact calls, compound calls with
  // '/', typed lower case, and calls of no country.
  QStringList lookup_calls(int count)
  {
    // BM_CountryLookup, the only caller, calls fixture() first, so the fixture's setup,
    // logbook_resources included, has run before this resource is opened; a failed open ends the
    // program.
    QFile file {QStringLiteral(":/cty.dat")};
    if (!file.open(QIODevice::ReadOnly)) {
      qFatal("cannot read the built-in cty.dat");
    }
    QStringList listed;
    QStringList exact;
    // Matches each bracketed group, (...), [...], {...}, <...> or ~...~, so removing them leaves
    // only the bare prefix or call of each entry.
    const QRegularExpression groups {
        QStringLiteral(R"(\([^)]*\)|\[[^]]*\]|\{[^}]*\}|<[^>]*>|~[^~]*~)")};
    for (const QByteArray &raw : file.readAll().split('\n')) {
      // Only lines that start with a space are read as entries; every other line is skipped.
      if (!raw.startsWith(' ')) {
        continue;
      }
      QString line = QString::fromLatin1(raw).remove(groups).remove(QLatin1Char(' '));
      line.remove(QLatin1Char(';'));
      for (const QString &entry : line.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A leading '=' marks an exact call, which goes to exact without the '='; anything else
        // goes to listed.
        if (entry.startsWith(QLatin1Char('='))) {
          exact << entry.mid(1);
        } else {
          listed << entry;
        }
      }
    }
    // Fixed seed, so the same list comes out every run. exact and listed must both be non-empty,
    // as pick takes the random number modulo the list size.
    std::mt19937 rng {4242};
    auto pick = [&rng](const QStringList &list) { return list[int(rng() % list.size())]; };
    auto letters = [&rng](int n) {
      QString text;
      for (int i = 0; i < n; ++i) {
        text += QChar('A' + int(rng() % 26));
      }
      return text;
    };
    // Adds a digit only when the picked prefix does not already end in one, then one to three
    // letters: "DL" gives e.g. "DL7AB", "UA9" gives e.g. "UA9XYZ".
    auto made_up = [&] {
      QString call = pick(listed);
      if (!call.back().isDigit()) {
        call += QChar('0' + int(rng() % 10));
      }
      return call + letters(1 + int(rng() % 3));
    };
    const char *const suffixes[] = {"P", "M", "MM", "AM", "QRP", "LH", "A", "7", "0", "R"};
    QStringList calls;
    calls.reserve(count);
    while (calls.size() < count) {
      // Cases 0 to 4 each have one chance in ten; the default, a plain made-up call, takes the
      // other five in ten. Every case appends exactly one call, so the loop stops at count.
      switch (rng() % 10) {
      case 0:
        calls << pick(exact);
        break;
      case 1:
        calls << made_up() + QLatin1Char('/') + QLatin1String(suffixes[rng() % 10]);
        break;
      case 2:
        calls << pick(listed) + QLatin1Char('/') + made_up();
        break;
      case 3:
        calls << made_up().toLower();
        break;
      case 4:
        // A call that begins with 0 or 1, then a letter, a digit and three letters.
        calls << QChar('0' + int(rng() % 2)) + letters(1) + QString::number(rng() % 10) +
                     letters(3);
        break;
      default:
        calls << made_up();
        break;
      }
    }
    return calls;
  }

  // A log shaped like the ones operators keep: one record a line, some
  // 20 fields, a few thousand stations worked many times over.
  struct Fixture
  {
    QTemporaryDir dir;
    QString logPath;
    CountryDat countries;
    // 25,000 calls with their grids at the same index, so a station keeps one grid in every record
    // that names it.
    QStringList calls;
    QStringList grids;

    Fixture()
    {
      logbook_resources();
      countries.init(QStringLiteral(":/cty.dat"), QString {}, false);
      countries.load();
      // Fixed seed: the log's contents are the same on every run.
      std::mt19937 rng {12345};
      for (int i = 0; i < 25000; ++i) {
        calls << call_of(rng);
        grids << grid_of(rng);
      }
      logPath = dir.filePath(QStringLiteral("vuvid_log.adi"));
      QByteArray text = "ZOVI_vozazed ADIF Export<eoh>\n";
      // About 330 bytes are reserved per record, so the buffer seldom has to grow while 100,000
      // records are appended.
      text.reserve(log_size * 330);
      const QDateTime start {QDate(2020, 1, 1), QTime(0, 0), Qt::UTC};
      // Records start 900 s apart and each ends 60 s after it starts; every fifth record (i % 5 ==
      // 0) carries "Op" in that field, and half the modes drawn are FT8, as three of the six
      // entries are.
      for (int i = 0; i < log_size; ++i) {
        int who = int(rng() % calls.size());
        QDateTime when = start.addSecs(qint64(i) * 900);
        QString band = QLatin1String(bands[rng() % 10]);
        text += ADIF::record(calls[who], grids[who], QLatin1String(modes[rng() % 6]),
                             QStringLiteral("-10"), QStringLiteral("-15"), when, when.addSecs(60),
                             band, QString {}, (i % 5) ? QString {} : QStringLiteral("Op"),
                             QStringLiteral("14.074000"), QStringLiteral("Q9OWN"),
                             QStringLiteral("JO62"), QStringLiteral("50"), false, QString {},
                             QString {}, QString {}, QString {}, QString {})
                    .toUtf8();
        text += '\n';
      }
      QFile file {logPath};
      // A failed open or a short write ends the program rather than leaving a partial log for the
      // benchmarks.
      if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        qFatal("cannot write the benchmark log");
      }
    }
  };

  Fixture &fixture()
  {
    // Function-local static: built on first use and shared by every benchmark, so the
    // 100,000-record log is written once per run.
    static Fixture f;
    return f;
  }

  void BM_LoadLog(benchmark::State &state)
  {
    auto &f = fixture();
    for (auto _ : state) {
      // A fresh ADIF on each pass, so every iteration reads and indexes the whole file.
      ADIF adif;
      adif.init(f.logPath, &f.countries);
      adif.load(QString {}, QString {}, QString {});
      if (adif.getCount(QString {}) != log_size) {
        state.SkipWithError("log not fully indexed");
      }
    }
    // Counts records, so the report shows records indexed per second.
    state.SetItemsProcessed(state.iterations() * log_size);
  }
  BENCHMARK(BM_LoadLog)->Unit(benchmark::kMillisecond);

  void BM_LogBookInit(benchmark::State &state)
  {
    auto &f = fixture();
    for (auto _ : state) {
      LogBook book;
      book.init(QString {}, QString {}, QString {}, f.logPath, nullptr, false, QDir {f.dir.path()});
      benchmark::DoNotOptimize(book.get_qso_count(QString {}));
    }
  }
  BENCHMARK(BM_LogBookInit)->Unit(benchmark::kMillisecond);

  // Dropping a loaded index: what the window pays when it swaps in a log
  // book that was built in the background.
  void BM_DropLoadedIndex(benchmark::State &state)
  {
    auto &f = fixture();
    for (auto _ : state) {
      // Building the index is paused out; only the delete is timed.
      state.PauseTiming();
      auto *adif = new ADIF;
      adif->init(f.logPath, &f.countries);
      adif->load(QString {}, QString {}, QString {});
      state.ResumeTiming();
      delete adif;
    }
  }
  BENCHMARK(BM_DropLoadedIndex)->Unit(benchmark::kMillisecond);

  // 10,000 questions as the decode display asks them: the country record
  // is looked up once per line and passed to the next questions.
  void BM_WorkedBeforeQueries(benchmark::State &state)
  {
    auto &f = fixture();
    LogBook book;
    book.init(QString {}, QString {}, QString {}, f.logPath, nullptr, false, QDir {f.dir.path()});
    std::mt19937 rng {99};
    QStringList asked;
    QStringList grids;
    for (int i = 0; i < 2000; ++i) {
      // Odd lines ask a call from the fixture's station list, which the log's records were drawn
      // from; even lines ask a newly made call. The seed is fixed, so the list is the same every
      // run.
      asked << (i % 2 ? f.calls[int(rng() % f.calls.size())] : call_of(rng));
      grids << grid_of(rng);
    }
    const QString mode = QStringLiteral("FT8");
    for (auto _ : state) {
      for (int i = 0; i < 2000; ++i) {
        QString record;
        bool worked = true;
        bool band_mode = true;
        book.matchCall(asked[i], record, worked, band_mode, 14074000.0, mode);
        book.matchDXCC(asked[i], record, worked, band_mode, 14074000.0, mode);
        book.matchCQZ(asked[i], record, worked, band_mode, 14074000.0, mode);
        book.matchPX(asked[i], record, worked, band_mode, 14074000.0, mode);
        book.matchGrid(grids[i], worked, band_mode, 14074000.0, mode, false);
        benchmark::DoNotOptimize(worked);
      }
    }
    // Five questions on each of 2,000 lines make 10,000 items per iteration.
    state.SetItemsProcessed(state.iterations() * 10000);
  }
  BENCHMARK(BM_WorkedBeforeQueries)->Unit(benchmark::kMillisecond);

  // One country lookup, averaged over 100,000 calls of the mix above.
  void BM_CountryLookup(benchmark::State &state)
  {
    auto &f = fixture();
    // Static, so the 100,000 calls are built once per process, before the timed loop starts.
    static const QStringList calls = lookup_calls(100000);
    for (auto _ : state) {
      for (const QString &call : calls) {
        benchmark::DoNotOptimize(f.countries.find(call));
      }
    }
    state.SetItemsProcessed(state.iterations() * calls.size());
    // kIsIterationInvariantRate multiplies calls.size() by the iterations and divides by the time;
    // kInvert turns that rate into time per lookup. If 100,000 lookups take 20 ms, the rate is
    // 5,000,000 a second and per_call shows 200 ns.
    state.counters["per_call"] =
        benchmark::Counter(double(calls.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  }
  BENCHMARK(BM_CountryLookup)->Unit(benchmark::kMillisecond);

  // The decode display receives the log book by value with every line.
  void BM_CopyPerLine(benchmark::State &state)
  {
    auto &f = fixture();
    LogBook book;
    book.init(QString {}, QString {}, QString {}, f.logPath, nullptr, false, QDir {f.dir.path()});
    for (auto _ : state) {
      // Each pass copies a fully loaded book and reads its count from the copy.
      LogBook copy = book;
      benchmark::DoNotOptimize(copy.get_qso_count(QString {}));
    }
  }
  BENCHMARK(BM_CopyPerLine);
}

namespace
{
  // What the window's thread pays when the loader reads the same log beside
  // it and the new log book replaces one as large: the longest time between
  // two turns of its event loop, from the request to the swap (the swap
  // drops the old index on this thread). Compare BM_LogBookInit, the hold
  // of a reading on the window's own thread.
  void BM_WindowHoldDuringReread(benchmark::State &state)
  {
    auto &f = fixture();
    LogBookLoader loader;
    LogBookRequest request;
    request.logFileName = QFileInfo {f.logPath}.fileName();
    request.dataDir = f.dir.path();
    LogBook current;
    current.init(QString {}, QString {}, QString {}, request.logFileName, nullptr, false,
                 QDir {f.dir.path()});
    qint64 longest = 0;
    for (auto _ : state) {
      QEventLoop loop;
      QElapsedTimer sinceTurn;
      qint64 hold = 0;
      // The lambda holds this iteration's loop and current by reference; it is disconnected at the
      // end of the pass, so the next request does not reach a lambda whose loop is gone.
      auto taken =
          QObject::connect(&loader, &LogBookLoader::loaded, [&](quint64, const LogBook &book) {
            current = book;
            loop.quit();
          });
      QTimer turn;
      turn.setTimerType(Qt::PreciseTimer);
      turn.setInterval(1);
      // Each timeout restarts sinceTurn and keeps the largest gap seen so far: the longest stretch
      // in which the event loop did not turn.
      QObject::connect(&turn, &QTimer::timeout, [&]() { hold = qMax(hold, sinceTurn.restart()); });
      sinceTurn.start();
      turn.start();
      loader.request(request);
      loop.exec();
      // The stretch from the last timeout to the loop's exit counts too.
      hold = qMax(hold, sinceTurn.elapsed());
      QObject::disconnect(taken);
      longest = qMax(longest, hold);
      // current must hold the loaded book after the swap; a count short of log_size marks the run
      // as failed.
      if (current.get_qso_count(QString {}) != log_size) {
        state.SkipWithError("log not fully indexed");
      }
    }
    // QElapsedTimer gives milliseconds, so the counter is the worst hold over the five iterations,
    // in ms.
    state.counters["longest_hold_ms"] = double(longest);
  }
  BENCHMARK(BM_WindowHoldDuringReread)->Unit(benchmark::kMillisecond)->Iterations(5);
}

int main(int argc, char **argv)
{
  // The application object comes first, because the event loops and timers of
  // BM_WindowHoldDuringReread run on it.
  QCoreApplication app {argc, argv};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
