// SPDX-License-Identifier: GPL-3.0-or-later
// The two moments of the cycle that must not stall the window:
// - the tick that starts an FT8 transmission: encode the message, synthesise
//   its waveform and append the Transmitting line to ALL.TXT (target < 5 ms);
// - a busy period's output: 500 decoder lines split from the decoder's
//   stream, recorded in ALL.TXT and shown in full panes, with the spots for
//   PSK Reporter and the reception map's heard log (target < 100 ms).
// Run pinned to one core, e.g. taskset -c 2 ./bench_cycle.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "decodes/displaytext.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "logbook/logbook.h"
#include "logbook/logsetup.h"
#include "logbook/resources.h"
#include "mainwindow/cycle/display_text_pane.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/decoder_output.h"
#include "mainwindow/station/tx_encode.h"
#include "maps/heardlog.h"

namespace
{
  QString callOf(int i)
  {
    static QStringList const prefixes {"DL", "F", "G", "I", "SP", "OK", "HA", "K", "W", "N"};
    // Builds a call from an index: prefix i % 10, digit 1 to 9, then three letters from i, i/26
    // and i/7. For example, i = 27 gives "K" + "1" + "B" + "B" + "D" = "K1BBD".
    return prefixes[i % prefixes.size()] + QString::number(1 + i % 9) +
           QString(QChar('A' + i % 26)) + QString(QChar('A' + (i / 26) % 26)) +
           QString(QChar('A' + (i / 7) % 26));
  }

  QByteArray periodOutput(int period)
  {
    static QStringList const grids {"JO62", "JN18", "IO91", "FN42", "EN52", "PM95", "QF56", "KN22"};
    QByteArray out;
    for (int i = 0; i < 500; ++i) {
      // k runs on across periods, so each period brings calls and frequencies not seen in the one
      // before.
      int const k = period * 500 + i;
      QString message;
      // i % 4 cycles a CQ, a grid reply, an R report and RR73, giving 125 lines of each kind per
      // period. The answering call is callOf(k * 7).
      switch (i % 4) {
      case 0:
        message = QStringLiteral("CQ %1 %2").arg(callOf(k), grids[k % grids.size()]);
        break;
      case 1:
        message =
            QStringLiteral("%1 %2 %3").arg(callOf(k * 7), callOf(k), grids[(k + 3) % grids.size()]);
        break;
      case 2:
        message = QStringLiteral("%1 %2 R-%3")
                      .arg(callOf(k * 7), callOf(k))
                      .arg(k % 20, 2, 10, QChar('0'));
        break;
      default:
        message = QStringLiteral("%1 %2 RR73").arg(callOf(k * 7), callOf(k));
        break;
      }
      // SNR has width 3 (-20..9), DT one decimal in width 4 (0.0..0.8), and frequency width 4
      // (300..2799). For example, k = 0 gives "120015 -20  0.0  300 ~  CQ DL1AAA JO62".
      out += QStringLiteral("120015 %1 %2 %3 ~  %4\n")
                 .arg(-20 + k % 30, 3)
                 .arg(0.1 * (k % 9), 4, 'f', 1)
                 .arg(300 + (k * 37) % 2500, 4)
                 .arg(message)
                 .toUtf8();
    }
    // The closing line goes through the same LineBuffer and road as the 500 decodes.
    out += "<DecodeFinished>  500 <ncand>  812<avexdt>  0.12<rxm>  2\n";
    return out;
  }

  void BM_Ft8TransmitStartTick(benchmark::State &state)
  {
    QTemporaryDir dir;
    alltxt::Writer writer {QDir {dir.path()}};
    alltxt::TxRecord tx;
    tx.dialHz = 14074000;
    tx.txHz = 1500;
    tx.rxHz = 1500;
    tx.modeTx = QStringLiteral("FT8");
    // Packed once outside the loop; the timed part is only the encode, the record text and the
    // append.
    QByteArray const message = tx_encode::message37(QStringLiteral("W9XYZ K1ABC R-12"));
    for (auto _ : state) {
      auto const encoded =
          tx_encode::encode(QStringLiteral("FT8"), QStringLiteral("FT8"), message, 1500.0f);
      tx.text = encoded.msgSent;
      // Read on each iteration, so every appended line carries its own timestamp and prefix.
      QDateTime const now = QDateTime::currentDateTimeUtc();
      benchmark::DoNotOptimize(
          writer.append(now, alltxt::transmitting_lines(alltxt::prefix(now, 0.0), tx, false)).ok);
    }
  }
  BENCHMARK(BM_Ft8TransmitStartTick)->Unit(benchmark::kMillisecond);

  struct Station
  {
    // Members are built in declaration order, so book, the panes, history and writer exist before
    // worked and road are given them. Keep road declared after everything it takes.
    Station()
      : worked {book}
      , writer {QDir {dir.path()}}
      , road {&bandPane, &rxPane, &history, &history, &worked, &writer}
    {
      logbook_resources();
      QFile log {dir.filePath(QStringLiteral("vuvid_log.adi"))};
      log.open(QIODevice::WriteOnly);
      // A log with a header and no QSOs, so no call in the decodes is logged as worked.
      log.write("KOVA bench log<eoh>\n");
      log.close();
      book.init(QStringLiteral("DL2OWN"), QStringLiteral("JO62"), QString {},
                QStringLiteral("vuvid_log.adi"), nullptr, false, QDir {dir.path()});
      history.init();
      for (DisplayText *pane : {&band, &rx}) {
        pane->resize(1000, 600);
        pane->show();
        // Each pane is filled to maxBlocks before timing, so the timed lines go into full panes.
        for (int i = 0; i < DisplayText::maxBlocks; ++i)
          pane->appendText(QStringLiteral("115945 -12  0.2 1500 ~  CQ %1 JO62").arg(callOf(i)),
                           QStringLiteral("#ffffff"), QStringLiteral("#000000"), 1,
                           QStringLiteral(" "), QStringLiteral("#000000"),
                           QStringLiteral("Germany"));
      }
      // Lets the shown panes lay out before any timing starts.
      QApplication::processEvents();
      st.baseCall = QStringLiteral("DL2OWN");
      st.dialHz = 14074000;
    }

    // What a spotting station adds: PSK Reporter spots (with the country
    // check) and the heard log.
    void spotting()
    {
      st.spotToPsk = true;
      // Every dial frequency maps to "20m" here.
      road.setBandOf([](quint64) { return QStringLiteral("20m"); });
      road.setHeardLog(&heard, [] { return QDateTime::currentSecsSinceEpoch(); });
      // Captures this, so the check is valid only while this Station lives; road is a member of
      // the same Station, so the two go together.
      road.setCountryUnknown(
          [this](QString const &call) { return log_setup::countryUnknown(book, call); });
    }

    QTemporaryDir dir;
    LogBook book;
    LogBookWorked worked;
    QsoHistory history;
    DisplayText band;
    DisplayText rx;
    DisplayTextPane bandPane {&band};
    DisplayTextPane rxPane {&rx};
    alltxt::Writer writer;
    DecodeRoad road;
    DecodeRoad::Station st;
    reception_spots::HeardLog heard;
  };

  void BM_FiveHundredLinesThroughTheRoad(benchmark::State &state)
  {
    Station s;
    // Arg(0) times the plain road; Arg(1) adds the PSK Reporter spots, the country check and the
    // heard log.
    if (state.range(0) != 0)
      s.spotting();
    int period = 0;
    int count = 1;
    for (auto _ : state) {
      // Building the period's text is left out of the timing.
      state.PauseTiming();
      QByteArray const output = periodOutput(period++);
      state.ResumeTiming();
      // count goes up by one per period, so each request carries a new number.
      s.road.beginRequest({s.st.dialHz, QStringLiteral("FT8"), false, count++});
      // A fresh buffer per period; take() yields each complete line until none is left, the
      // closing line included.
      decoder_output::LineBuffer buffer;
      buffer.append(output);
      while (auto line = buffer.take())
        benchmark::DoNotOptimize(s.road.take(*line, s.st).periodClosed);
    }
  }
  BENCHMARK(BM_FiveHundredLinesThroughTheRoad)
      ->ArgName("spotting")
      ->Arg(0)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app {argc, argv};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
