// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer's decision at a period end over a busy period of 100
// decodes (target < 1 ms):
// - a selection: nobody worked yet, callers of the own CQ and CQs of the
//   other period to choose from;
// - a partner who has not moved on: his counter lets him go and the next
//   station is chosen in the same run.
// Run pinned to one core, e.g. taskset -c 2 ./bench_sequencer.

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include "contest/contest_report.h"
#include "decodes/qsohistory.h"
#include "mainwindow/station/autoseq.h"

namespace
{
  QString callOf(int i)
  {
    static QStringList const prefixes {"DL", "F", "G", "I", "SP", "OK", "HA", "K", "W", "N"};
    return prefixes[i % prefixes.size()] + QString::number(1 + i % 9) +
           QString(QChar('A' + i % 26)) + QString(QChar('A' + (i / 26) % 26)) +
           QString(QChar('A' + (i / 7) % 26));
  }

  constexpr quint32 period_time = 43215;

  // A period as the band activity pane records it: CQs, calls of the own
  // call, reports to it and exchanges between others.
  QsoHistory busyPeriod()
  {
    static QStringList const grids {"JO62", "JN18", "IO91", "FN42", "EN52", "PM95", "QF56", "KN22"};
    static QStringList const continents {"EU", "EU", "EU", "NA", "NA", "AS", "OC", "AF"};
    QsoHistory h;
    h.init();
    h.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), false);
    h.message(QStringLiteral("DL2OWN"), QsoHistory::SCQ, 0, QStringLiteral("JO62"), {}, {}, {},
              period_time - 15, {}, 1500, QStringLiteral("FT8"), QsoHistory::NODOUBT, false);
    for (int i = 0; i < 100; ++i) {
      QsoHistory::Status const status = i % 4 == 0   ? QsoHistory::RCQ
                                        : i % 4 == 1 ? QsoHistory::RCALL
                                        : i % 4 == 2 ? QsoHistory::RREPORT
                                                     : QsoHistory::RRR73;
      h.message(callOf(i), status, 5 + i % 30, grids[i % grids.size()], {},
                continents[i % continents.size()], callOf(i).left(2), period_time,
                QStringLiteral("%1").arg(-24 + i % 30), 200 + i * 27, QStringLiteral("FT8"),
                QsoHistory::NODOUBT, false);
    }
    h.time(period_time);
    return h;
  }

  autoseq_step::RunInputs inputs()
  {
    autoseq_step::RunInputs in;
    in.callMode = 2;
    in.callPriorityAndSearchCQ = true;
    in.txEnabled = true;
    in.rxFreq = 1500;
    in.txFreq = 1500;
    in.nowMs = QDateTime {QDate {2026, 12, 12}, QTime {12, 0, 30}, Qt::UTC}.toMSecsSinceEpoch();
    in.lastDecodeMs = in.nowMs;
    in.answerCQCount = true;
    in.nAnswerCQ = 3;
    in.sentRReportCount = true;
    in.nSentRReport = 3;
    return in;
  }

  void run(benchmark::State &state, autoseq_step::RunInputs const &in)
  {
    QsoHistory const prepared = busyPeriod();
    QDateTime const now = QDateTime::fromMSecsSinceEpoch(in.nowMs, Qt::UTC);
    QString chosen;
    for (auto _ : state) {
      state.PauseTiming();
      QsoHistory history = prepared;
      ContestIgnore ignore;
      state.ResumeTiming();
      auto const plan = autoseq_step::plan_run(history, ignore, in, now);
      benchmark::DoNotOptimize(plan.status);
      chosen = plan.selected;
    }
    state.SetLabel(chosen.toStdString());
  }

  void BM_SelectionOver100Decodes(benchmark::State &state)
  {
    run(state, inputs());
  }
  BENCHMARK(BM_SelectionOver100Decodes)->Unit(benchmark::kMicrosecond);

  void BM_ReleaseAndSelectionOver100Decodes(benchmark::State &state)
  {
    auto in = inputs();
    // An answering station that keeps calling: his count is reached.
    in.hisCall = callOf(1);
    in.answerInCallCount = true;
    in.nAnswerInCall = 0;
    run(state, in);
  }
  BENCHMARK(BM_ReleaseAndSelectionOver100Decodes)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
  QCoreApplication app {argc, argv};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
