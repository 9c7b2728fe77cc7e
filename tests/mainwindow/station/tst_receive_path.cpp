// SPDX-License-Identifier: GPL-3.0-or-later
// The receive path's step bookkeeping: lost audio, the end-of-period
// catch-up, a late monitor start and the drop of a doubled hand-over.

#include <QtTest>

#include "mainwindow/station/receive_path.h"

namespace
{
  // 2026-12-12 12:00:00 UTC, a period boundary in every mode.
  constexpr qint64 noon = 1765540800000;

  // Builds the inputs of one live FT8 step with stop step 49. Monitoring is set to have begun a
  // minute before noon, far past the 14,991 ms after which lost audio is shown, so only rows that
  // override monitorStartMs fall inside the grace.
  receive_path::Inputs ft8(int ihsym, qint64 nowMs)
  {
    receive_path::Inputs in;
    in.mode = QStringLiteral("FT8");
    in.ihsym = ihsym;
    in.stopHSym = 49;
    in.nowMs = nowMs;
    in.monitorStartMs = noon - 60000;
    return in;
  }
}

class TestReceivePath : public QObject
{
  Q_OBJECT

private slots:
  // In every row the expected block count is 52 minus the last step seen before the boundary: 52
  // reports nothing, 50 reports 2, 48 reports 4 and 51 reports 1.
  void lost_audio_data()
  {
    QTest::addColumn<int>("lastStep");
    QTest::addColumn<qint64>("sinceMonitor");
    QTest::addColumn<int>("blocks");  // 0: nothing reported
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("colour");
    QTest::newRow("all steps seen") << 52 << qint64 {60000} << 0 << false << QString {};
    // Two lost blocks and one lost block get the same colour, four get another, and within the
    // grace a third colour comes back with the report hidden.
    QTest::newRow("two lost") << 50 << qint64 {60000} << 2 << true << "#ffff00";
    QTest::newRow("four lost") << 48 << qint64 {60000} << 4 << true << "#ff8000";
    // The grace ends between 14,990 and 14,991 ms after monitoring began, so the next row, one
    // millisecond later, is shown.
    QTest::newRow("within the grace") << 48 << qint64 {14990} << 4 << false << "#fdedc5";
    QTest::newRow("grace just over") << 51 << qint64 {14991} << 1 << true << "#ffff00";
  }

  // Two steps straddle the 15 s boundary after noon. The first, 100 ms before it, records the
  // row's last step. The second, step 1 at 300 ms past it, is where the watch finds the gap.
  void lost_audio()
  {
    QFETCH(int, lastStep);
    QFETCH(qint64, sinceMonitor);
    QFETCH(int, blocks);
    QFETCH(bool, shown);
    QFETCH(QString, colour);
    receive_path::PeriodWatch watch;
    qint64 const start = noon + 15000;
    watch.step(ft8(lastStep, start - 100));
    auto in = ft8(1, start + 300);
    // The grace is measured from monitorStartMs to nowMs, so each row sets the start back by its
    // own sinceMonitor.
    in.monitorStartMs = in.nowMs - sinceMonitor;
    auto const step = watch.step(in);
    QCOMPARE(step.lostAudio.has_value(), blocks > 0);
    if (!step.lostAudio)
      return;
    QCOMPARE(step.lostAudio->blocks, blocks);
    QCOMPARE(step.lostAudio->shown, shown);
    QCOMPARE(step.lostAudio->colour, colour);
    // Reported once: the next step of the period is quiet.
    QVERIFY(!watch.step(ft8(2, start + 600)).lostAudio);
  }

  // Replays and the other modes never report lost audio.
  void lost_audio_only_live_ft8()
  {
    // The watch is fed the same fall from step 40 to step 1 across the boundary as a live FT8
    // loss. It stays quiet for live FT4 and for FT8 read from disk.
    for (auto const &[mode, disk] : {std::pair {"FT4", false}, std::pair {"FT8", true}}) {
      receive_path::PeriodWatch watch;
      auto in = ft8(40, noon + 14000);
      in.mode = QLatin1String(mode);
      in.diskData = disk;
      watch.step(in);
      in.ihsym = 1;
      in.nowMs = noon + 15300;
      QVERIFY2(!watch.step(in).lostAudio, mode);
    }
  }

  // A single step on a fresh watch. msIntoPeriod places nowMs in the period, lateStartDs is in
  // tenths of a second, and ihsymAfter is the step the result carries.
  void period_end_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("ihsym");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("lateStartDs");
    QTest::addColumn<int>("symbolSamples");
    QTest::addColumn<qint64>("msIntoPeriod");
    QTest::addColumn<bool>("end");
    QTest::addColumn<int>("ihsymAfter");
    QTest::newRow("FT8 at the stop")
        << "FT8" << 49 << 49 << 0 << 6912 << qint64 {14100} << true << 49;
    QTest::newRow("FT8 before the stop")
        << "FT8" << 48 << 49 << 0 << 6912 << qint64 {13800} << false << 48;
    // Only the stop step ends the period. A step already past it, here 50, does not.
    QTest::newRow("FT8 past the stop")
        << "FT8" << 50 << 49 << 0 << 6912 << qint64 {14400} << false << 50;
    // A step lost late in the period: the clock says the period is over.
    QTest::newRow("FT8 catch-up") << "FT8" << 47 << 49 << 0 << 6912 << qint64 {14800} << true << 49;
    // 65 ms earlier the clock does not yet count the period as over, so step 47 stays 47 and
    // nothing ends.
    QTest::newRow("FT8 catch-up too early")
        << "FT8" << 47 << 49 << 0 << 6912 << qint64 {14735} << false << 47;
    // The catch-up applies only from step 46 upwards. Step 45 at the same 14.8 s is left alone.
    QTest::newRow("FT8 no catch-up below 46")
        << "FT8" << 45 << 49 << 0 << 6912 << qint64 {14800} << false << 45;
    // Monitoring began 3.0 s in: v = 10.35, so E = ihsym + 10.
    QTest::newRow("FT8 late start ends at 39")
        << "FT8" << 39 << 49 << 30 << 6912 << qint64 {14000} << true << 39;
    // With the same 10 extra steps, 38 reaches only 48, one short of the stop 49.
    QTest::newRow("FT8 late start not yet")
        << "FT8" << 38 << 49 << 30 << 6912 << qint64 {13700} << false << 38;
    // FT2: 1.5 s in, v = 10.4167, E = ihsym + 10.
    QTest::newRow("FT2 late start")
        << "FT2" << 12 << 22 << 15 << 3456 << qint64 {3500} << true << 12;
    // 1.3 s in, v = 9.03 rounds down: E = 21, one short; 1.4 s in, v = 9.72
    // rounds up: E = 22.
    QTest::newRow("FT2 late start rounds down")
        << "FT2" << 12 << 22 << 13 << 3456 << qint64 {3500} << false << 12;
    QTest::newRow("FT2 late start rounds up")
        << "FT2" << 12 << 22 << 14 << 3456 << qint64 {3500} << true << 12;
    QTest::newRow("FT4 at the stop")
        << "FT4" << 21 << 21 << 0 << 6912 << qint64 {7000} << true << 21;
    QTest::newRow("JT65 at the stop")
        << "JT65" << 173 << 173 << 0 << 6912 << qint64 {50000} << true << 173;
    // WSPR ends at its stop as usual, and the check below expects its late start cleared to 0.
    QTest::newRow("WSPR ignores a late start")
        << "WSPR-2" << 396 << 396 << 30 << 6912 << qint64 {114000} << true << 396;
    // MSK144 never ends a period here, not even with the step equal to the stop.
    QTest::newRow("MSK144 never") << "MSK144" << 179 << 179 << 0 << 6912 << qint64 {14000} << false
                                  << 179;
  }

  // Checks the end flag and the step the watch hands back, which catch-up raises to the stop. It
  // also checks the late start, passed through unchanged except for WSPR modes, where it comes
  // back 0.
  void period_end()
  {
    QFETCH(QString, mode);
    QFETCH(int, ihsym);
    QFETCH(int, stop);
    QFETCH(int, lateStartDs);
    QFETCH(int, symbolSamples);
    QFETCH(qint64, msIntoPeriod);
    QFETCH(bool, end);
    QFETCH(int, ihsymAfter);
    receive_path::PeriodWatch watch;
    receive_path::Inputs in;
    in.mode = mode;
    in.ihsym = ihsym;
    in.stopHSym = stop;
    in.lateStartDs = lateStartDs;
    // Only this test sets symbolSamples, since the late-start rows depend on it.
    in.symbolSamples = symbolSamples;
    in.nowMs = noon + msIntoPeriod;
    in.monitorStartMs = noon - 60000;
    auto const step = watch.step(in);
    QCOMPARE(step.periodEnd, end);
    QCOMPARE(step.ihsym, ihsymAfter);
    QCOMPARE(step.lateStartDs, mode.startsWith("WSPR") ? 0 : lateStartDs);
  }

  // After a brought-forward hand-over, the regular stop of the same period
  // is dropped; a mode change or enough time lets it through.
  void second_end_after_late_start_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<bool>("modeChanged");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("FT8 11.9 s") << "FT8" << qint64 {11900} << false << false;
    QTest::newRow("FT8 12 s") << "FT8" << qint64 {12000} << false << true;
    QTest::newRow("FT8 mode changed") << "FT8" << qint64 {1000} << true << true;
    QTest::newRow("FT4 5.9 s") << "FT4" << qint64 {5999} << false << false;
    QTest::newRow("FT2 1,899 ms") << "FT2" << qint64 {1899} << false << false;
    QTest::newRow("FT2 1,900 ms") << "FT2" << qint64 {1900} << false << true;
    QTest::newRow("JT9 45 s") << "JT9" << qint64 {45999} << false << false;
    QTest::newRow("JT9 46 s") << "JT9" << qint64 {46000} << false << true;
  }

  // A first step at the stop with a 5.0 s late start ends the period early and leaves it marked
  // delayed. requested() is given that moment, so gapMs later the regular stop of the same period
  // arrives.
  void second_end_after_late_start()
  {
    QFETCH(QString, mode);
    QFETCH(qint64, gapMs);
    QFETCH(bool, modeChanged);
    QFETCH(bool, handedOver);
    receive_path::PeriodWatch watch;
    receive_path::Inputs in;
    in.mode = mode;
    in.stopHSym = 10;
    in.ihsym = 10;
    in.lateStartDs = 50;
    in.nowMs = noon + 100;
    in.monitorStartMs = noon - 60000;
    QVERIFY(watch.step(in).periodEnd);
    QVERIFY(watch.lastDelayed());
    // The gap that decides the drop starts at the time handed to requested(). Without this call
    // the second stop has no hand-over to compare with.
    watch.requested(in.nowMs);
    in.lateStartDs = 0;
    in.modeChanged = modeChanged;
    in.nowMs += gapMs;
    // Gaps below the mode's limit are dropped: FT8 12 s, FT2 1,900 ms and JT9 46 s let through,
    // while 11.9 s, 1,899 ms and 45.999 s do not. A mode change passes even after 1 s.
    QCOMPARE(watch.step(in).periodEnd, handedOver);
    // Dropped or not, the next period is handed over normally.
    QVERIFY(!watch.lastDelayed() || modeChanged);
    in.modeChanged = false;
    in.nowMs += 1000;
    // A third stop, one second later, ends again. The delayed mark was cleared by the second step,
    // so no drop applies, except when the mode changed.
    QVERIFY(watch.step(in).periodEnd || modeChanged);
  }

  // Each row gives a time of day and the late start, in tenths of a second into the current
  // period, truncated. For example, 23.95 s is 8.95 s into the second FT8 period, giving 89.
  void late_start_position_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("msOfDay");
    QTest::addColumn<int>("adjust");
    QTest::addColumn<int>("ds");  // -1: the mode keeps its own
    // Noon as milliseconds of the day, itself a period boundary in each mode listed.
    qint64 const h12 = 12 * 3600000LL;
    QTest::newRow("FT8 3.0 s") << "FT8" << h12 + 3000 << 0 << 30;
    QTest::newRow("FT8 second period 8.95 s") << "FT8" << h12 + 23950 << 0 << 89;
    // The late start is kept only below a mode limit: 9 s for FT8, 2 s for FT2 and 35 s for JT65.
    // At or beyond it the result is 0, as it is 50 ms after a boundary.
    QTest::newRow("FT8 9.0 s is too late") << "FT8" << h12 + 24000 << 0 << 0;
    QTest::newRow("FT8 on the boundary") << "FT8" << h12 + 15050 << 0 << 0;
    // adjust is added to the tenths: 30 plus 2 gives 32, and in the FT2 row 19 plus 4 gives 23.
    QTest::newRow("FT8 after Halt Tx") << "FT8" << h12 + 3000 << 2 << 32;
    QTest::newRow("FT4 3.9 s") << "FT4" << h12 + 7500 + 3900 << 0 << 39;
    QTest::newRow("FT2 2.0 s is too late") << "FT2" << h12 + 2000 << 0 << 0;
    QTest::newRow("FT2 1.9 s") << "FT2" << h12 + 3750 + 1900 << 4 << 23;
    QTest::newRow("JT65 34.9 s") << "JT65" << h12 + 34900 << 0 << 349;
    QTest::newRow("JT65 35 s") << "JT65" << h12 + 35000 << 0 << 0;
    QTest::newRow("MSK144") << "MSK144" << h12 + 3000 << 0 << 0;
    QTest::newRow("WSPR keeps its own") << "WSPR-2" << h12 + 3000 << 0 << -1;
  }

  void late_start_position()
  {
    QFETCH(QString, mode);
    QFETCH(qint64, msOfDay);
    QFETCH(int, adjust);
    QFETCH(int, ds);
    // A mode that keeps its own late start returns no value, which value_or turns into the -1 the
    // WSPR row expects.
    QCOMPARE(receive_path::late_start_ds(mode, msOfDay, adjust).value_or(-1), ds);
  }

  // The FT2 and WSPR-2 rows show their periods ignore the passed seconds. MSK144 returns the given
  // 30, and JT9+JT65 gives 60.
  void mode_steps()
  {
    QCOMPARE(receive_path::period_seconds("FT2", 15), 3.75);
    QCOMPARE(receive_path::period_seconds("WSPR-2", 15), 120.0);
    QCOMPARE(receive_path::period_seconds("MSK144", 30), 30.0);
    QCOMPARE(receive_path::period_seconds("JT9+JT65", 15), 60.0);
    // The stop steps of a period fill its recording exactly.
    QCOMPARE(22 * receive_path::symbol_samples("FT2") / 2, 38016);
    QCOMPARE(21 * receive_path::symbol_samples("FT4") / 2, 72576);
    // MSK144's blocks advance its windows by half a window.
    QCOMPARE(receive_path::symbol_samples("MSK144") / 2, 3584);
  }
};

// No QApplication is created; the slots run in order on a bare test object.
QTEST_APPLESS_MAIN(TestReceivePath)
#include "tst_receive_path.moc"
