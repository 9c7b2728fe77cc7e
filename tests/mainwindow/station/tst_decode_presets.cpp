// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding presets: each preset's recipe matches itself for every thread
// count unless an earlier preset's does, and the cases where the thread rules
// make two presets the same.

#include <QtTest>

#include "mainwindow/station/decode_presets.h"

using namespace decode_presets;

class TestDecodePresets : public QObject
{
  Q_OBJECT

private slots:
  void ft8_presets_match_themselves_data()
  {
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("shown");
    auto row = [](char const *tag, int preset, int threads, int shown) {
      QTest::newRow(tag) << preset << threads << shown;
    };
    for (int t : {1, 3, 8, 12})
      for (int p = ft8_default; p <= ft8_pipeline_run; ++p) {
        int shown = p;
        // Below eight threads MaxDecodes is MaxEfficiency; with one thread
        // every TX background is off, so more presets fall together.
        if (p == ft8_max_decodes && t <= 7)
          shown = ft8_max_efficiency;
        if (t == 1 && (p == ft8_pipeline_light || p == ft8_pipeline_run))
          shown = ft8_max_efficiency;
        if (t == 1 && p == ft8_pipeline_full)
          shown = ft8_pipeline;
        QTest::newRow(qPrintable(QStringLiteral("preset %1, t %2").arg(p).arg(t)))
            << p << t << shown;
      }
    row("unknown preset is Default", 42, 4, ft8_default);
  }

  void ft8_presets_match_themselves()
  {
    QFETCH(int, preset);
    QFETCH(int, threads);
    QFETCH(int, shown);
    auto live = ft8_recipe(preset, threads);
    live.ensemble = ft8_resolved_ensemble(ft8_receive_ensemble(preset, threads), threads);
    QCOMPARE(ft8_preset_of(live, threads), shown);
  }

  void ft8_matcher_data()
  {
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("change");
    QTest::newRow("SWL off: the SWL cycles do not count") << 4 << int {ft8_default} << 1;
    QTest::newRow("background off: no background field counts") << 4 << int {ft8_default} << 2;
    QTest::newRow("a deep OSD makes it custom") << 4 << int {ft8_custom} << 3;
    QTest::newRow("automatic ensemble with 12 threads is the Ensemble preset")
        << 12 << int {ft8_ensemble} << 4;
  }

  void ft8_matcher()
  {
    QFETCH(int, threads);
    QFETCH(int, expected);
    QFETCH(int, change);
    auto live = ft8_recipe(ft8_default, threads);
    switch (change) {
    case 1:
      live.swlCycles = 9;
      break;
    case 2:
      live.bgCycles = 9;
      live.bgEnsemble = 4;
      live.bgClassic = 0;
      break;
    case 3:
      live.deepOsd = true;
      break;
    case 4:
      live = ft8_recipe(ft8_ensemble, threads);
      live.ensemble = ft8_resolved_ensemble(-1, threads);
      QCOMPARE(live.ensemble, 3);
      break;
    }
    QCOMPARE(ft8_preset_of(live, threads), expected);
  }

  void thread_rules()
  {
    int const expected[][3] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 3},  {4, 2, 3},  {5, 2, 3}, {6, 3, 3},
                               {7, 3, 3}, {8, 4, 4}, {11, 4, 4}, {12, 6, 6}, {24, 6, 6}};
    for (auto const &row : expected) {
      QCOMPARE(receive_members(row[0]), row[1]);
      QCOMPARE(background_members(row[0]), row[2]);
    }
    QCOMPARE(ft8_ensemble_members(2), 0);
    QCOMPARE(ft8_ensemble_members(3), 1);
    QCOMPARE(ft8_ensemble_members(6), 2);
    QCOMPARE(ft8_ensemble_members(12), 3);
    QCOMPARE(ft8_resolved_ensemble(-2, 12), -2);
    QCOMPARE(ft8_resolved_ensemble(9, 12), 5);
  }

  void ft4_presets_data()
  {
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("shown");
    for (int t : {4, 8, 12})
      for (int p = ft4_fast; p <= ft4_max_effort; ++p)
        QTest::newRow(qPrintable(QStringLiteral("preset %1, t %2").arg(p).arg(t))) << p << t << p;
    // With no automatic members MaxDecodes adds nothing: Recommended's rule.
    QTest::newRow("MaxDecodes with 2 threads")
        << int {ft4_max_decodes} << 2 << int {ft4_recommended};
    QTest::newRow("unknown preset is Default") << 9 << 4 << int {ft4_default};
  }

  void ft4_presets()
  {
    QFETCH(int, preset);
    QFETCH(int, threads);
    QFETCH(int, shown);
    QCOMPARE(ft4_preset_of(ft4_recipe(preset), threads), shown);
  }

  void ft4_matcher()
  {
    // BestPower with 12 threads is still matched; one receive member more
    // makes it custom.
    auto live = ft4_recipe(ft4_best_power);
    QCOMPARE(ft4_preset_of(live, 12), int {ft4_best_power});
    live.ensemble = 1;
    QCOMPARE(ft4_preset_of(live, 12), int {ft4_custom});
    // Fast or Default with the background on is custom.
    for (int p : {ft4_fast, ft4_default}) {
      live = ft4_recipe(p);
      live.bgEnabled = true;
      QCOMPARE(ft4_preset_of(live, 4), int {ft4_custom});
    }
    live = ft4_recipe(ft4_default);
    live.altPass = true;
    QCOMPARE(ft4_preset_of(live, 4), int {ft4_custom});
    QCOMPARE(ft4_margin(ft4_max_effort), 5);
    QCOMPARE(ft4_margin(ft4_recommended), 10);
  }

  void ft2_presets()
  {
    for (int t : {2, 4, 12})
      for (int p = ft2_fast; p <= ft2_max_effort; ++p)
        QCOMPARE(ft2_preset_of(ft2_recipe(p), t), p);
    // The match is exact: Fast with a background ensemble of 3 is custom.
    auto live = ft2_recipe(ft2_fast);
    live.bgEnsemble = 3;
    QCOMPARE(ft2_preset_of(live, 4), int {ft2_custom});
    // An ensemble out of range counts as off.
    live = ft2_recipe(ft2_default);
    live.ensemble = 40;
    QCOMPARE(ft2_preset_of(live, 4), int {ft2_default});
    QCOMPARE(ft2_margin(ft2_max_effort), 3);
    QCOMPARE(ft2_margin(ft2_fast), 5);
  }
};

QTEST_MAIN(TestDecodePresets)
#include "tst_decode_presets.moc"
