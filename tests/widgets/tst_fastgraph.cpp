// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <limits>

#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "lib/msk144/fast_arrays.h"
#include "settings/store/settings_store.h"
#include "widgets/colortable.h"
#include "widgets/fastgraph.h"
#include "widgets/fplotter.h"

// Lets Qt::MouseButton be a column of QTest data, as picks_data needs.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace
{
  // The same colour init puts at g_ColorTbl index k, so a pixel can be checked against a palette
  // index.
  QRgb entry(int k)
  {
    return qRgb(k, 255 - k, 128);
  }

  // The fast arrays are globals, so each test starts from zeros and no columns rather than from
  // the previous test's data.
  void clear_fast_arrays()
  {
    std::fill(std::begin(fast_s), std::end(fast_s), 0.0f);
    std::fill(std::begin(fast_s2), std::end(fast_s2), 0.0f);
    std::fill(std::begin(fast_green), std::end(fast_green), 0.0f);
    std::fill(std::begin(fast_green2), std::end(fast_green2), 0.0f);
    fast_jh = fast_jh2 = 0;
  }

  // Bounds are inclusive: {10, 80, 80, 18} covers x 10 to 89 and y 80 to 97.
  bool any_white(QImage const &image, QRect const &area)
  {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x, y) == qRgb(255, 255, 255))
          return true;
    return false;
  }
}

// The fast-mode plot and its window.
class TestFastGraph : public QObject
{
  Q_OBJECT

private slots:
  // Runs before every test function and every data row, so each plot draws with this known
  // palette.
  void init()
  {
    clear_fast_arrays();
    g_ColorTbl.clear();
    for (int k = 0; k < 256; ++k)
      g_ColorTbl << QColor {k, 255 - k, 128};
  }

  void draws_a_new_sequence_from_the_arrays()
  {
    FPlotter plot;
    QVERIFY(!any_white(plot.picture(), {10, 80, 80, 18}));  // no column yet, no time
    plot.setPlotZero(0);
    plot.setPlotGain(0);
    // Column 0: value m drawn at row 64 - m; gain 1 maps y to y / 200.
    for (int m = 0; m < 64; ++m)
      fast_s[m] = 200.0f * (100 + m);
    fast_jh = 1;
    plot.draw();
    auto const &image = plot.picture();
    // Worked: m 0 sits at row 64 with 200 × 100 / 200 = 100; m 63 sits at row 1 with 163.
    QCOMPARE(image.pixel(0, 64), entry(100));
    QCOMPARE(image.pixel(0, 1), entry(163));
    // With fast_jh 1, only column 0 is drawn; column 1 stays black.
    QCOMPARE(image.pixel(1, 64), qRgb(0, 0, 0));
    QVERIFY(any_white(image, {10, 80, 80, 18}));    // start time at (10, 95)
    QVERIFY(!any_white(image, {10, 180, 80, 18}));  // no previous sequence yet
    QCOMPARE(image.pixel(300, 100), qRgb(255, 255, 255));

    // Only the new column is drawn while the sequence grows.
    fast_s[64] = 200.0f * 7;
    fast_jh = 2;
    plot.draw();
    QCOMPARE(plot.picture().pixel(1, 64), entry(7));

    // The next sequence moves this one into the lower half with its time.
    std::copy(fast_s, fast_s + 128, fast_s2);
    fast_jh2 = 2;
    std::fill(fast_s, fast_s + 128, 0.0f);
    fast_jh = 1;
    plot.draw();
    QCOMPARE(plot.picture().pixel(0, 164), entry(100));
    QCOMPARE(plot.picture().pixel(1, 164), entry(7));
    // The new sequence's column 0 is all zeros, giving entry 0, and column 1 is black because it
    // has no data yet.
    QCOMPARE(plot.picture().pixel(0, 64), entry(0));
    QCOMPARE(plot.picture().pixel(1, 64), qRgb(0, 0, 0));
    QVERIFY(any_white(plot.picture(), {10, 180, 80, 18}));
  }

  void colours_are_limited_data()
  {
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("index");
    // The same /200 scale as above: 60000 gives 300 and -1000 gives -5; values past either end are
    // held to indices 0 and 254, and NaN goes to the low end.
    QTest::newRow("maps to 300") << 60000.0f << 254;
    QTest::newRow("maps to -5") << -1000.0f << 0;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 254;
  }

  void colours_are_limited()
  {
    QFETCH(float, value);
    QFETCH(int, index);
    FPlotter plot;
    // Value 10 of column 0 is drawn at row 64 - 10 = 54.
    fast_s[10] = value;
    fast_jh = 1;
    plot.draw();
    QCOMPARE(plot.picture().pixel(0, 54), entry(index));
  }

  void replay_time_and_scale()
  {
    FPlotter plot;
    fast_jh = 1;
    // The number 123456 is read as hhmmss for the start time.
    plot.setDiskData(true, 123456);
    plot.setPlotGain(1);
    plot.draw();
    QCOMPARE(plot.startTime(), QString {"12:34:56"});
    plot.setTRperiod(15);
    // pixPerSecond times the period stays 703.125 here, so halving the period doubles the scale.
    QCOMPARE(plot.pixPerSecond(), 46.875);
    plot.setTRperiod(30);
    QCOMPARE(plot.pixPerSecond(), 23.4375);
  }

  void picks_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<double>("period");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QList<int>>("pick");  // empty: none
    // Each pick is a start column, an end column and the press's y; spans end at 702, the last
    // column of the 703-wide plot, and MSK144 emits none.
    QTest::newRow("MSK144 ignores presses")
        << "MSK144" << Qt::LeftButton << 30.0 << QPoint {351, 50} << QList<int> {};
    QTest::newRow("left press") << "JT9" << Qt::LeftButton << 30.0 << QPoint {351, 50}
                                << QList<int> {327, 374, 50};
    QTest::newRow("right press at the edge")
        << "JT9" << Qt::RightButton << 30.0 << QPoint {690, 150} << QList<int> {643, 702, 150};
    QTest::newRow("cut at the period's end")
        << "JT9" << Qt::RightButton << 15.0 << QPoint {690, 150} << QList<int> {596, 702, 150};
    QTest::newRow("short period") << "JT9" << Qt::LeftButton << 10.0 << QPoint {300, 150}
                                  << QList<int> {253, 346, 150};
  }

  void picks()
  {
    QFETCH(QString, mode);
    QFETCH(Qt::MouseButton, button);
    QFETCH(double, period);
    QFETCH(QPoint, at);
    QFETCH(QList<int>, pick);
    FPlotter plot;
    plot.resize(703, 220);
    plot.setMode(mode);
    plot.setTRperiod(period);
    QSignalSpy picked {&plot, &FPlotter::fastPick};
    QTest::mousePress(&plot, button, {}, at);
    if (pick.isEmpty()) {
      QCOMPARE(picked.size(), 0);
      return;
    }
    QCOMPARE(picked.size(), 1);
    QCOMPARE((QList<int> {picked[0][0].toInt(), picked[0][1].toInt(), picked[0][2].toInt()}), pick);
    // Presses above y 120 mark the top sequence's row 64 and the others the lower one's row 164;
    // the pick's middle column turns yellow.
    int const row = at.y() < 120 ? 64 : 164;
    QCOMPARE(plot.picture().pixel((pick[0] + pick[1]) / 2, row), qRgb(255, 255, 0));
  }

  void auto_level()
  {
    QTemporaryDir dir;
    QSettings settings {dir.filePath("kova.ini"), settings_store::format()};
    FastGraph graph {&settings};
    fast_jh = 2;
    fast_green[0] = 10;
    fast_green[1] = 20;
    fast_green[2] = 30;
    // The slot is private and called by name; invokeMethod gives false when no such slot exists.
    QVERIFY(QMetaObject::invokeMethod(&graph, "on_pbAutoLevel_clicked"));
    QCOMPARE(graph.average(), 30.0f);
    QCOMPARE(graph.findChild<QSlider *>("gainSlider")->value(), 61);
    QCOMPARE(graph.findChild<QSlider *>("zeroSlider")->value(), 50);
    QCOMPARE(graph.findChild<QSlider *>("greenZeroSlider")->value(), 61);
    QCOMPARE(graph.plotter()->plotGain(), 61);
    // With no columns, the average falls back to 0.
    fast_jh = 0;
    QVERIFY(QMetaObject::invokeMethod(&graph, "on_pbAutoLevel_clicked"));
    QCOMPARE(graph.average(), 0.0f);
  }

  void settings_round_trip_through_the_sliders()
  {
    QTemporaryDir dir;
    QSettings settings {dir.filePath("kova.ini"), settings_store::format()};
    // PlotZero is held to the slider's range on loading, GreenZero -20 lies inside it, and
    // GreenGain, never set, comes back as 10 once saved.
    settings.setValue("FastGraph/PlotZero", 500);  // beyond the slider: 120
    settings.setValue("FastGraph/GreenZero", -20);
    {
      FastGraph graph {&settings};
      QCOMPARE(graph.plotter()->plotZero(), 120);
      QCOMPARE(graph.plotter()->greenZero(), -20);
      // Saved inside the block, before the graph goes, so the values read below are the ones
      // saveSettings wrote.
      graph.saveSettings();
    }
    QCOMPARE(settings.value("FastGraph/PlotZero").toInt(), 120);
    QCOMPARE(settings.value("FastGraph/GreenZero").toInt(), -20);
    QCOMPARE(settings.value("FastGraph/GreenGain").toInt(), 10);
  }
};

QTEST_MAIN(TestFastGraph)
#include "tst_fastgraph.moc"
