// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one period's decodes on the GUI thread: each decoder line is
// parsed, judged for doubt, coloured by the worked-before tiers and written
// into a band-activity pane that already holds its full 10,000 lines. Fifty
// lines must stay well under 10 ms so that a busy FT8 period never stalls
// the window. Run pinned to one core, e.g. taskset -c 2 ./bench_decodes.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "decodes/verdictruns.h"
#include "logbook/logbook.h"
#include "logbook/resources.h"

namespace
{
  // Twenty prefixes and twenty grids; callOf picks the prefix by i % 20. For example, i = 1 gives
  // "F" + "2" + "BAA" = "F2BAA".
  QStringList const prefixes {"DL", "F",  "G",  "I",  "SP", "OK", "HA", "K",  "W",  "N",
                              "VE", "JA", "VK", "PY", "LU", "ZS", "UA", "EA", "ON", "PA"};
  QStringList const grids {"JO62", "JN18", "IO91", "JN45", "KO02", "JO70", "KN07",
                           "FN42", "EN52", "EM12", "FN03", "PM95", "QF56", "GG87",
                           "GF05", "KG33", "KO85", "IN80", "JO20", "JO21"};

  QString callOf(int i)
  {
    return prefixes[i % prefixes.size()] + QString::number(1 + i % 9) +
           QString(QChar('A' + i % 26)) + QString(QChar('A' + (i / 26) % 26)) +
           QString(QChar('A' + (i / 7) % 26));
  }

  // A period's worth of varied FT8 lines: CQs, calls, reports, endings.
  QStringList periodLines(int period)
  {
    QStringList lines;
    for (int i = 0; i < 50; ++i) {
      // k runs on across periods, so each period decodes calls it has not shown before.
      int const k = period * 50 + i;
      auto const a = callOf(k);
      // The index k * 7 + 3 makes the answering call b differ from a.
      auto const b = callOf(k * 7 + 3);
      QString message;
      // i % 5 cycles five message kinds, giving ten of each in a period's 50 lines.
      switch (i % 5) {
      case 0:
        message = QStringLiteral("CQ %1 %2").arg(a, grids[k % grids.size()]);
        break;
      case 1:
        message = QStringLiteral("%1 %2 %3").arg(b, a, grids[(k + 3) % grids.size()]);
        break;
      case 2:
        // The report is zero-padded to two digits, from -00 to -19; for example, k = 5 gives
        // "-05".
        message = QStringLiteral("%1 %2 -%3").arg(b, a).arg(k % 20, 2, 10, QChar('0'));
        break;
      case 3:
        message = QStringLiteral("%1 %2 R-%3").arg(b, a).arg(k % 20, 2, 10, QChar('0'));
        break;
      default:
        message = QStringLiteral("%1 %2 RR73").arg(b, a);
        break;
      }
      // k = 0 gives "120015 -20  0.0  300 ~  CQ DL1AAA JO62": SNR in width 3, DT in width 4 with
      // one decimal, then frequency in width 4.
      lines << QStringLiteral("120015 %1 %2 %3 ~  %4")
                   .arg(-20 + k % 30, 3)
                   .arg(0.1 * (k % 9), 4, 'f', 1)
                   .arg(300 + (k * 37) % 2500, 4)
                   .arg(message);
    }
    return lines;
  }

  struct Station
  {
    Station()
    {
      logbook_resources();
      QFile log {dir.filePath(QStringLiteral("vuvid_log.adi"))};
      log.open(QIODevice::WriteOnly);
      log.write("KOVA bench log<eoh>\n");
      // The 5,000 logged calls come from the same callOf series as the decodes (indices 1, 14, 27,
      // ...), so some decoded calls, such as callOf(1), are found as worked before.
      for (int i = 0; i < 5000; ++i) {
        auto const call = callOf(i * 13 + 1).toLatin1();
        auto const grid = grids[i % grids.size()].toLatin1();
        // The call's length is taken from its actual bytes; the grid, mode and band lengths are
        // fixed at 4, 3 and 3 because every value written has that length.
        log.write("<call:" + QByteArray::number(call.size()) + ">" + call + " <gridsquare:4>" +
                  grid + " <mode:3>FT8 <qso_date:8>20261101 <time_on:6>120000 <band:3>20m <eor>\n");
      }
      log.close();
      book.init(QStringLiteral("DL2OWN"), QStringLiteral("JO62"), QString {},
                QStringLiteral("vuvid_log.adi"), nullptr, false, QDir {dir.path()});
      history.init();
      history.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), true);
      DisplaySettings s;
      s.my_callsign = QStringLiteral("DL2OWN");
      s.my_grid = QStringLiteral("JO62");
      // Every highlight and column is switched on, so each line goes through all the colour tiers,
      // the heaviest path for the pane.
      s.countryName = s.newDXCC = s.newDXCCBand = s.newCall = s.newCallBand = s.newGrid = true;
      s.newCQZ = s.newITUZ = s.newPx = s.workedColor = s.redMarker = s.showDistance = true;
      s.color_CQ = QStringLiteral("#66ff66");
      s.color_MyCall = QStringLiteral("#ff6666");
      s.color_WorkedCall = QStringLiteral("#aaaaaa");
      s.color_NewDXCC = QStringLiteral("#ff00ff");
      s.color_NewCall = QStringLiteral("#00ffff");
      s.color_NewGrid = QStringLiteral("#ffaa00");
      pane.setDisplaySettings(s);
      pane.distanceColumn = true;
      pane.resize(1000, 600);
      pane.show();
      // Filled to DisplayText::maxBlocks, so every timed line is written into a pane that is
      // already full.
      for (int i = 0; i < DisplayText::maxBlocks; ++i) {
        pane.appendText(QStringLiteral("115945 -12  0.2 1500 ~  CQ %1 JO62").arg(callOf(i)),
                        QStringLiteral("#ffffff"), QStringLiteral("#000000"), 1,
                        QStringLiteral(" "), QStringLiteral("#000000"), QStringLiteral("Germany"));
      }
      QApplication::processEvents();
    }

    QTemporaryDir dir;
    LogBook book;
    QsoHistory history;
    QsoHistory second;
    // One Judge kept across every period and line, passed to each judgeFresh call.
    phantom_decodes::Judge judge;
    DisplayText pane;
  };

  void BM_FiftyLinesIntoFullPane(benchmark::State &state)
  {
    Station station;
    // maxBlocks - 1 blocks or more count as full; fewer means the fill did not take, and the
    // timing would not be of a full pane.
    if (station.pane.document()->blockCount() < DisplayText::maxBlocks - 1) {
      state.SkipWithError("pane not full");
      return;
    }
    // The lookup captures worked by reference; both live in this scope, so the lookup never
    // outlives it.
    LogBookWorked const worked {station.book};
    phantom_decodes::Lookup const lookup = [&worked](QString const &call) {
      return worked.getDXCC(call);
    };
    phantom_decodes::Settings settings;
    // Only this benchmark sets the own base call; the other two leave Settings at its defaults.
    settings.ownBaseCall = QStringLiteral("DL2OWN");
    int period = 0;
    for (auto _ : state) {
      for (auto const &text : periodLines(period++)) {
        DecodedText d {text};
        // The dial is 14,074,000 Hz, the same value the pane is given below as 14074000.0.
        phantom_decodes::judgeFresh(d, 14074000, settings, lookup, station.judge);
        benchmark::DoNotOptimize(station.pane.displayDecodedText(
            &d, QStringLiteral("DL2OWN"), QString {}, QString {}, true, worked, station.history,
            station.history, 14074000.0, QStringLiteral("FT8"), false, false, 1500, {}, {}, {}, {},
            false, nullptr));
      }
    }
    // Fifty lines per iteration, so the counter totals the lines decoded over the run.
    state.counters["lines"] = benchmark::Counter(50.0 * state.iterations());
  }
  BENCHMARK(BM_FiftyLinesIntoFullPane)->Unit(benchmark::kMillisecond);

  // The same with the newest line on top. As the decoder road does, the
  // period's lines are gathered and put on top in one edit: one by one,
  // every line would move all others down.
  void BM_FiftyLinesIntoFullPaneNewestOnTop(benchmark::State &state)
  {
    Station station;
    auto s = station.pane.displaySettings();
    // scroll is the only setting changed from the first benchmark's; per the comment above, it
    // puts the newest line on top.
    s.scroll = true;
    station.pane.setDisplaySettings(s);
    LogBookWorked const worked {station.book};
    phantom_decodes::Lookup const lookup = [&worked](QString const &call) {
      return worked.getDXCC(call);
    };
    phantom_decodes::Settings settings;
    int period = 0;
    for (auto _ : state) {
      // gatherLines before the period and flushLines after it bracket the 50 lines, so they go
      // into the document in one edit.
      station.pane.gatherLines();
      for (auto const &text : periodLines(period++)) {
        DecodedText d {text};
        phantom_decodes::judgeFresh(d, 14074000, settings, lookup, station.judge);
        benchmark::DoNotOptimize(station.pane.displayDecodedText(
            &d, QStringLiteral("DL2OWN"), QString {}, QString {}, true, worked, station.history,
            station.history, 14074000.0, QStringLiteral("FT8"), false, false, 1500, {}, {}, {}, {},
            false, nullptr));
      }
      station.pane.flushLines();
    }
    // Checked after all the iterations: the pane must never hold more than maxBlocks blocks after
    // the flushes.
    if (station.pane.document()->blockCount() > DisplayText::maxBlocks) {
      state.SkipWithError("pane over its cap");
    }
    state.counters["lines"] = benchmark::Counter(50.0 * state.iterations());
  }
  BENCHMARK(BM_FiftyLinesIntoFullPaneNewestOnTop)->Unit(benchmark::kMillisecond);

  // The parse, judge and colour work alone, without the document.
  void BM_FiftyLinesParseAndJudge(benchmark::State &state)
  {
    Station station;
    LogBookWorked const worked {station.book};
    phantom_decodes::Lookup const lookup = [&worked](QString const &call) {
      return worked.getDXCC(call);
    };
    phantom_decodes::Settings settings;
    int period = 0;
    for (auto _ : state) {
      for (auto const &text : periodLines(period++)) {
        DecodedText d {text};
        phantom_decodes::judgeFresh(d, 14074000, settings, lookup, station.judge);
        // Reads standardMessage, so the parse and the judging are not optimised away.
        benchmark::DoNotOptimize(d.standardMessage);
      }
    }
  }
  BENCHMARK(BM_FiftyLinesParseAndJudge)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
  // Set before QApplication is constructed, since that is when the platform plugin is chosen; with
  // offscreen, the pane is shown and laid out without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app {argc, argv};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
