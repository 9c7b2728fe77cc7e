// SPDX-License-Identifier: GPL-3.0-or-later
// World map drawing cost. The reception map repaints once a second with
// every station of the band; a paint must fit a frame (16 ms) and drawing
// the base map anew (a zoom, a resize) must stay under 100 ms. The fine
// coastline is decoded once, the first time the map is zoomed in.
// Run pinned to one core, e.g. taskset -c 2 ./bench_worldmap.

#include <memory>
#include <vector>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include "maps/worldmap_map.h"
#include "maps/worldmap_view.h"

namespace
{
  constexpr qint64 noon = 1797163200;  // 13 December 2026, 12:00 UTC

  std::unique_ptr<WorldMapView> make_view(double zoom)
  {
    auto view = std::make_unique<WorldMapView>();
    view->resize(1920, 1080);
    view->setFixedTime(noon);
    view->setOwnLocator(QStringLiteral("JO65mm"));
    view->setView(0.53, 0.3, zoom);
    return view;
  }

  // Stations spread over the land masses' latitudes, a third hearing us.
  std::vector<reception_spots::Station> stations(int count)
  {
    std::vector<reception_spots::Station> list;
    unsigned state = 2024u;
    for (int i = 0; i < count; ++i) {
      state = state * 1103515245u + 12345u;
      reception_spots::Station s;
      s.call = QStringLiteral("Q%1X").arg(i);
      s.kind = i % 3;
      s.latitude = -50 + (state >> 8) % 12000 / 100.0;
      s.longitude = -180 + (state >> 4) % 36000 / 100.0;
      s.hearsUs = s.kind == 2;
      s.hearsUsTime = noon - (state >> 12) % 900;
      s.hasReport = i % 5 != 0;
      s.report = -24 + static_cast<int>((state >> 3) % 30);
      s.bothWays = i % 11 == 0 && s.kind == 2;
      s.heardByUs = s.kind == 1;
      list.push_back(s);
    }
    return list;
  }

  void BM_FineLayerFirstDecode(benchmark::State &state)
  {
    for (auto _ : state) {
      state.PauseTiming();
      auto map = std::make_unique<Map>();
      map->header();
      state.ResumeTiming();
      benchmark::DoNotOptimize(map->layer(1));
      state.PauseTiming();
      map.reset();
      state.ResumeTiming();
    }
  }
  BENCHMARK(BM_FineLayerFirstDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

  void BM_BaseDraw(benchmark::State &state)
  {
    auto view = make_view(state.range(0) / 10.0);
    view->drawBase();  // decodes the layer outside the timing
    for (auto _ : state)
      view->drawBase();
    state.counters["layer"] = view->baseLayer();
  }
  BENCHMARK(BM_BaseDraw)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

  void BM_NightShade(benchmark::State &state)
  {
    auto view = make_view(1);
    qint64 minute = noon / 60;
    for (auto _ : state)
      view->drawNight(++minute);
  }
  BENCHMARK(BM_NightShade)->Unit(benchmark::kMillisecond);

  // A refresh as the window makes it every second: new stations, a new
  // layout of stations and labels, and a paint over the cached base map.
  void BM_PaintStations(benchmark::State &state)
  {
    auto view = make_view(1);
    auto const list = stations(static_cast<int>(state.range(0)));
    QPixmap target(view->size());
    view->render(&target);
    for (auto _ : state) {
      view->setStations(list, noon);
      view->render(&target);
    }
  }
  BENCHMARK(BM_PaintStations)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);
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
