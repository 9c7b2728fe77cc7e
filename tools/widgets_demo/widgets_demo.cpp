// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the waterfall window, the fast-mode window, the signal meter and
// the palette designer with synthetic data and saves a PNG of each, for a
// look at them under a real X server (xvfb-run). The waterfall is fed
// through the real receive path: 48 kHz stereo audio with two tones goes
// into the Detector, every completed block through symspec into
// WideGraph::dataSink2, as the main window does.
//
// Usage: kova_widgets_demo <output folder> [tone Hz] [tone Hz]

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "audio/detector.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "lib/dsp/symspec.h"
#include "lib/msk144/fast_arrays.h"
#include "settings/store/settings_store.h"
#include "widgets/fastgraph.h"
#include "widgets/plotter.h"
#include "widgets/signalmeter.h"
#include "widgets/wfpalette.h"
#include "widgets/wfpalette_designer.h"
#include "widgets/widegraph.h"

namespace
{
  constexpr qint64 period_start = 1765540800000;  // 12:00:00 UTC
  constexpr int capture_rate = 48000;
  constexpr int buffer_frames = 4800;  // 100 ms

  bool save(QWidget &widget, QDir const &folder, QString const &name)
  {
    auto const path = folder.filePath(name);
    if (!widget.grab().save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
  }

  void feed_waterfall(WideGraph &wide, KOVADateTime &clock, double f1, double f2, double seconds)
  {
    Detector detector {12000, 15.0, &clock, 4};
    detector.initialize(QIODevice::WriteOnly, AudioDevice::Left);
    detector.setBlockSize(3456);
    auto spectrum = std::make_unique<SymspecState>();
    std::vector<float> s(kova::ss_bins);
    int ihsym = 0;
    QObject::connect(&detector, &Detector::framesWritten, [&](qint64 count) {
      float px = 0, df3 = 0;
      int npts8 = 0;
      if (symspec(*spectrum, dec_data, static_cast<int>(count), 0, 6912, px, s.data(), df3, ihsym,
                  npts8))
        wide.dataSink2(s.data(), df3, ihsym, 0);
    });
    std::vector<qint16> buffer(2 * buffer_frames);
    unsigned noise = 1;
    long frame = 0;
    int const buffers = static_cast<int>(seconds * 10);
    for (int b = 0; b < buffers; ++b) {
      clock.pin_system_time(period_start + 100 * b + 50);
      for (int i = 0; i < buffer_frames; ++i, ++frame) {
        double const t = static_cast<double>(frame) / capture_rate;
        noise = noise * 1103515245u + 12345u;
        double const hiss = ((noise >> 16) % 2001 - 1000) * 0.6;
        double const v =
            2500 * std::sin(2 * M_PI * f1 * t) + 1200 * std::sin(2 * M_PI * f2 * t) + hiss;
        buffer[2 * i] = static_cast<qint16>(v);
        buffer[2 * i + 1] = 0;
      }
      detector.write(reinterpret_cast<char const *>(buffer.data()), 4 * buffer_frames);
    }
  }
}

int main(int argc, char **argv)
{
  register_widget_types();
  QApplication app {argc, argv};
  QApplication::setApplicationName("KOVA");
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [tone Hz] [tone Hz]\n", argv[0]);
    return 2;
  }
  QDir const folder {QString::fromLocal8Bit(argv[1])};
  double const f1 = argc > 2 ? std::atof(argv[2]) : 1000.0;
  double const f2 = argc > 3 ? std::atof(argv[3]) : 2200.0;
  QTemporaryDir settingsDir;
  QSettings settings {settingsDir.filePath("kova.ini"), settings_store::format()};
  KOVADateTime clock;
  clock.pin_system_time(period_start);

  bool ok = true;
  WideGraph wide {&settings, &clock};
  wide.setPeriod(15.0, 1920);
  wide.setMode("FT8");
  wide.setModeTx("FT8");
  wide.setRxFreq(f1);
  wide.setTxFreq(1500);
  wide.setDialFreq(14.074);
  wide.setCqOrigin(14074000, "FT8", false);
  wide.resize(1000, 520);
  wide.show();
  QApplication::processEvents();
  wide.addCqCall("Q1ABC", static_cast<int>(f1), 14074000, "FT8", false);
  wide.addCqCall("Q9XYZ", static_cast<int>(f2), 14074000, "FT8", false);
  feed_waterfall(wide, clock, f1, f2, 40.0);
  QApplication::processEvents();
  ok = save(wide, folder, "waterfall.png") && ok;

  // The overlay of the other modes: JT9+JT65 split and range marks, the
  // JT65 filter bracket, the dark style and a flattened spectrum.
  wide.setPeriod(60.0, 6912);
  wide.setMode("JT9+JT65");
  wide.setModeTx("JT65");
  wide.setTopJT65(2500);
  wide.setRxRange(2000);
  wide.setFilter(true);
  wide.setDarkStyle(true);
  wide.setDialFreq(14.0956);
  QMetaObject::invokeMethod(&wide, "on_cbFlatten_toggled", Q_ARG(bool, true));
  feed_waterfall(wide, clock, f1, f2, 10.0);
  QApplication::processEvents();
  ok = save(wide, folder, "waterfall_jt65.png") && ok;

  FastGraph fast {&settings};
  fast.setClock(&clock);
  fast.setMode("MSK144");
  fast.setTRPeriod(15.0);
  for (int j = 0; j < kova::fast_columns; ++j) {
    for (int m = 0; m < kova::fast_rows; ++m) {
      float const ping = j > 200 && j < 260 && std::abs(m - 32) < 6 ? 0.5f : 0.0f;
      fast_s[64 * j + m] = 0.25f + 0.08f * std::sin(j * 0.05f + m) + ping;
      fast_s2[64 * j + m] = 0.2f + 0.06f * std::cos(j * 0.07f + m);
    }
    fast_green[j] = 15.0f + 10.0f * std::sin(j * 0.03f);
    fast_green2[j] = 20.0f;
  }
  fast_jh2 = kova::fast_columns;
  fast_jh = 500;
  fast.show();
  fast.plotSpec(false, 0);
  // As the operator would: let the window pick levels for the data.
  QMetaObject::invokeMethod(&fast, "on_pbAutoLevel_clicked");
  QApplication::processEvents();
  ok = save(fast, folder, "fastgraph.png") && ok;

  SignalMeter meter;
  meter.resize(75, 300);
  meter.show();
  for (float level : {62.0f, 40.0f, 48.5f})
    meter.setValue(level);
  QApplication::processEvents();
  ok = save(meter, folder, "meter.png") && ok;

  PaletteDesigner designer {
      WFPalette {built_in_palettes().absoluteFilePath("Rainbow.pal")}.colours()};
  designer.show();
  QApplication::processEvents();
  ok = save(designer, folder, "designer.png") && ok;
  return ok ? 0 : 1;
}
