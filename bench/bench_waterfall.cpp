// SPDX-License-Identifier: GPL-3.0-or-later
// Waterfall drawing cost. A line is drawn for every averaged spectrum (up to
// several a second) on the GUI thread, next to the decoder's work: one line
// must stay well under a millisecond and a full repaint a few milliseconds.
// Run pinned to one core, e.g. taskset -c 2 ./bench_waterfall.

#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "widgets/plotter.h"
#include "widgets/wfpalette.h"

namespace
{
  constexpr int width = 2000;
  constexpr int height = 800;

  // A noisy band with a few carriers, in linear power units as the
  // spectrum step delivers them.
  std::vector<float> synthetic_line(int seed)
  {
    std::vector<float> line(2048);
    unsigned state = 12345u + seed;
    for (int i = 0; i < 2048; ++i) {
      state = state * 1103515245u + 12345u;
      float const noise = 1.0f + (state >> 16) % 1000 / 1000.0f;
      line[i] = 50.0f * noise * (1.0f + 0.3f * std::sin(i * 0.003f));
      if (i % 300 == 17)
        line[i] *= 400.0f;
    }
    return line;
  }

  std::unique_ptr<CPlotter> make_plotter(bool scale, bool flatten)
  {
    auto plot = std::make_unique<CPlotter>();
    plot->setColours(WFPalette {built_in_palettes().absoluteFilePath("Default.pal")}.interpolate());
    plot->setBinsPerPixel(1);
    plot->setStartFreq(0);
    plot->setScale(scale);
    plot->setFlatten(flatten);
    plot->setCurrent(true);
    plot->setMode("FT8");
    plot->setModeTx("FT8");
    plot->setBars(true);
    plot->resize(width, height);
    plot->show();
    QApplication::processEvents();
    return plot;
  }

  void draw_lines(benchmark::State &state, bool scale, bool flatten)
  {
    auto plot = make_plotter(scale, flatten);
    auto const source = synthetic_line(0);
    std::vector<float> line(2048);
    for (auto _ : state) {
      // draw() works on the line in place, like the window's own buffer.
      std::copy(source.begin(), source.end(), line.begin());
      plot->draw(line.data(), true);
    }
    state.counters["columns"] = plot->plotWidth();
  }

  // One new waterfall line at 2,000 px, 1 bin per pixel, median scaling on.
  void BM_DrawLine(benchmark::State &state)
  {
    draw_lines(state, true, false);
  }
  BENCHMARK(BM_DrawLine)->Unit(benchmark::kMicrosecond);

  // The same with the baseline flattened (two fits per line).
  void BM_DrawLineFlattened(benchmark::State &state)
  {
    draw_lines(state, true, true);
  }
  BENCHMARK(BM_DrawLineFlattened)->Unit(benchmark::kMicrosecond);

  // A full repaint of the 2,000 x 800 widget with a filled waterfall.
  void BM_FullRepaint(benchmark::State &state)
  {
    auto plot = make_plotter(true, false);
    for (int i = 0; i < height; ++i) {
      auto line = synthetic_line(i);
      plot->draw(line.data(), true);
    }
    for (auto _ : state)
      plot->repaint();
  }
  BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app {argc, argv};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
