// SPDX-License-Identifier: GPL-3.0-or-later
// MSK144's receive path between two blocks of samples: which window a block
// completes, where a run of samples begins and which period it belongs to,
// and the shapes of a decoded line and of a saved period.

#include <QtTest>

#include "mainwindow/station/msk144_path.h"

namespace
{
  // A fixed UTC midnight; every moment in the file is built from it, so results never depend on
  // the clock.
  qint64 const midnight =
      QDateTime {QDate {2026, 12, 12}, QTime {0, 0}, Qt::UTC}.toMSecsSinceEpoch();
  // 12:00:15 lies (12 × 3600 + 15) × 1000 = 43,215,000 ms after midnight.
  qint64 const at_120015 = midnight + (12 * 3600 + 15) * 1000;

  // The positions of the windows a run of regular blocks posts, and where
  // the period is declared full.
  struct Posted
  {
    QList<int> positions;
    QList<int> ends;
  };

  // run_blocks hands each running sample count to one Cutter and collects where windows were
  // posted and where the period was declared full. Dial and tolerance default to one setting, so
  // only the counts vary.
  Posted run_blocks(msk144_path::Cutter &cutter, QList<int> const &counts, double period,
                    quint64 dial = 50260000, int fTol = 50)
  {
    Posted out;
    for (int k : counts) {
      // The final flag picks the recording action, append when true and drop when false, as
      // recording_follows_the_blocks shows.
      auto const s = cutter.sink(k, dial, fTol, period, true);
      if (s.post)
        out.positions << s.position;
      if (s.endPeriod)
        out.ends << s.position;
    }
    return out;
  }

  QList<int> regular(int from, int to)
  {
    QList<int> counts;
    // Counts rise by exactly step_samples, so the run holds no gap.
    for (int k = from; k <= to; k += msk144_path::step_samples)
      counts << k;
    return counts;
  }
}

class TestMsk144Path : public QObject
{
  Q_OBJECT

private slots:
  void period_time_of_a_run_data()
  {
    QTest::addColumn<qint64>("firstSample");  // ms after 12:00:15, the run's first sample
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("rolledOver");
    QTest::addColumn<int>("utc");
    QTest::addColumn<float>("offset");
    // The rows bracket the snapping. 300 ms early or 400 ms late snaps to 12:00:15 with no offset,
    // and 700 ms late keeps 0.7 s. 800 ms early stays in 12:00:00 at 14.2 s, unless the period has
    // rolled over.
    QTest::newRow("300 ms early joins the new period")
        << qint64 {-300} << 15.0 << false << 120015 << 0.0f;
    QTest::newRow("400 ms late counts as on time")
        << qint64 {400} << 15.0 << false << 120015 << 0.0f;
    QTest::newRow("700 ms late keeps its offset")
        << qint64 {700} << 15.0 << false << 120015 << 0.7f;
    QTest::newRow("800 ms early stays in the old period")
        << qint64 {-800} << 15.0 << false << 120000 << 14.2f;
    QTest::newRow("800 ms early after a roll-over")
        << qint64 {-800} << 15.0 << true << 120015 << 0.0f;
    // 5,600 ms after 12:00:15 lies 600 ms into the 5 s period that starts at 12:00:20.
    QTest::newRow("5 s periods") << qint64 {5600} << 5.0 << false << 120020 << 0.6f;
    // A zero period gives utc 0 and offset 0.
    QTest::newRow("no period") << qint64 {0} << 0.0 << false << 0 << 0.0f;
  }
  void period_time_of_a_run()
  {
    QFETCH(qint64, firstSample);
    QFETCH(double, period);
    QFETCH(bool, rolledOver);
    QFETCH(int, utc);
    QFETCH(float, offset);
    // Asked at the end of the first window: 7,168 samples are 597 ms.
    int const position = msk144_path::window_samples;
    // The time handed in is when the first window ends: the run's first sample plus position / 12
    // ms, at 12 samples to a millisecond, 597 here.
    auto const t = msk144_path::period_time(at_120015 + firstSample + position / 12, position,
                                            period, rolledOver);
    QCOMPARE(t.utc, utc);
    QVERIFY2(std::abs(t.offset - offset) < 1e-4f, qPrintable(QString::number(t.offset)));
  }

  void a_run_over_midnight_belongs_to_the_new_day()
  {
    // The run's first sample lies 397 − 597 = −200 ms from midnight, close enough to join the new
    // day's first period.
    auto const t =
        msk144_path::period_time(midnight + 86400000 + 397, msk144_path::window_samples, 15, false);
    QCOMPARE(t.utc, 0);
    QCOMPARE(t.offset, 0.0f);
  }

  void windows_of_a_period_data()
  {
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("lastEnd");
    // Windows end at 7,168 + k × 3,584 samples and must fit within period × 12,000. For 15 s,
    // 180,000 samples allow k up to 48: 49 windows, the last ending at 179,200. For 5 s, 60,000
    // allow 15 windows, ending at 57,344.
    QTest::newRow("5 s") << 5.0 << 15 << 57344;
    QTest::newRow("10 s") << 10.0 << 32 << 118272;
    QTest::newRow("15 s") << 15.0 << 49 << 179200;
    QTest::newRow("30 s") << 30.0 << 99 << 358400;
  }
  void windows_of_a_period()
  {
    QFETCH(double, period);
    QFETCH(int, windows);
    QFETCH(int, lastEnd);
    msk144_path::Cutter cutter;
    // Blocks go on past the period's end, as a late restart of the count
    // would leave them.
    auto const posted = run_blocks(cutter, regular(3584, 360000 + 3584), period);
    QCOMPARE(posted.positions.size(), windows);
    QCOMPARE(posted.positions.first(), msk144_path::window_samples);
    QCOMPARE(posted.positions.last(), lastEnd);
    // Only the last window declares the period full, and it does so once.
    QCOMPARE(posted.ends, QList<int> {lastEnd});
  }

  // A block that does not follow the last by one step starts a new run at
  // its own newest step: its first window is one block later.
  void a_gap_starts_a_new_run()
  {
    msk144_path::Cutter cutter;
    auto posted = run_blocks(cutter, {3584, 7168, 10752}, 15);
    // The first block, 3,584 samples, is shorter than a window and posts nothing.
    QCOMPARE(posted.positions, (QList<int> {7168, 10752}));
    // 17,920 skips 14,336, so a new run begins with base 14,336, and positions count from it:
    // 17,920 − 14,336 = 3,584, again too short to post.
    auto const after = cutter.sink(17920, 50260000, 50, 15, true);
    QCOMPARE(after.position, 3584);
    QVERIFY(!after.post);
    QCOMPARE(cutter.base(), 14336);
    posted = run_blocks(cutter, {21504, 25088}, 15);
    // From the new base, 21,504 and 25,088 post at 7,168 and 10,752, as the first run did.
    QCOMPARE(posted.positions, (QList<int> {7168, 10752}));
  }

  void dial_moves_data()
  {
    QTest::addColumn<quint64>("moveHz");
    QTest::addColumn<QList<int>>("positions");  // of the three blocks after the move
    // A move within the 50 Hz tolerance continues the run's positions. A 3 kHz move leaves the
    // next two blocks at position −1 and starts a new run at the third.
    QTest::newRow("30 Hz within 50 Hz tolerance")
        << quint64 {30} << QList<int> {14336, 17920, 21504};
    QTest::newRow("3 kHz skips two blocks") << quint64 {3000} << QList<int> {-1, -1, 3584};
  }
  void dial_moves()
  {
    QFETCH(quint64, moveHz);
    QFETCH(QList<int>, positions);
    msk144_path::Cutter cutter;
    run_blocks(cutter, {3584, 7168, 10752}, 15);
    QList<int> seen;
    for (int k : {14336, 17920, 21504})
      seen << cutter.sink(k, 50260000 + moveHz, 50, 15, true).position;
    QCOMPARE(seen, positions);
  }

  // The count starting again after regular blocks closes the period before
  // the new one begins; after a gap it closes nothing.
  void a_restarted_count_closes_the_period()
  {
    msk144_path::Cutter cutter;
    run_blocks(cutter, regular(3584, 17920), 15);
    auto const s = cutter.sink(3584, 50260000, 50, 15, true);
    // closeCount is the old run's last count, 17,920, while the new block counts from 3,584 with
    // rollover set and the recording restarted.
    QCOMPARE(s.closeCount, 17920);
    QCOMPARE(s.position, 3584);
    QVERIFY(cutter.rolledOver());
    QCOMPARE(s.recording, msk144_path::Step::Recording::append);
    QVERIFY(s.restartRecording);

    msk144_path::Cutter gappy;
    run_blocks(gappy, {3584, 7168, 14336}, 15);
    // After a gap there is no regular run to close, so closeCount is −1.
    QCOMPARE(gappy.sink(3584, 50260000, 50, 15, true).closeCount, -1);
  }

  void recording_follows_the_blocks()
  {
    msk144_path::Cutter cutter;
    QCOMPARE(cutter.sink(3584, 1, 50, 15, true).recording, msk144_path::Step::Recording::append);
    QCOMPARE(cutter.sink(7168, 1, 50, 15, false).recording, msk144_path::Step::Recording::drop);
    // Fewer samples than one step: nothing is touched.
    msk144_path::Cutter early;
    QCOMPARE(early.sink(1000, 1, 50, 15, true).recording, msk144_path::Step::Recording::keep);
  }

  void period_recording_is_one_whole_period()
  {
    QVector<qint16> const samples(100000, 7);
    // period_recording lays the samples into one period's length, 15 × 12,000 = 180,000. It puts
    // 3.2 × 12,000 = 38,400 zeros before them for the offset and fills the rest with zeros.
    auto const saved = msk144::period_recording(samples, 3.2f, 15.0);
    QCOMPARE(saved.size(), 180000);
    QCOMPARE(saved.indexOf(7), 38400);
    QCOMPARE(saved.lastIndexOf(7), 38400 + 100000 - 1);
    QCOMPARE(saved.last(), qint16 {0});
    // Samples beyond the period are cut: 70,000 become 60,000 for a 5 s period.
    auto const cut = msk144::period_recording(QVector<qint16>(70000, 5), 0.0f, 5.0);
    QCOMPARE(cut.size(), 60000);
    QCOMPARE(cut.count(5), 60000);
  }

  void recording_names_data()
  {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("utc");
    QTest::addColumn<QString>("name");
    // Names read yyMMdd_hhmmss from the period's utc. At 00:00:01 a period stamped 235945 takes
    // the previous day's date, while 000000 seen at 00:00:14 keeps the current one.
    QTest::newRow("same day") << QDateTime {QDate {2026, 12, 13}, QTime {12, 0, 31}, Qt::UTC}
                              << 120015 << "261213_120015";
    QTest::newRow("began before midnight")
        << QDateTime {QDate {2026, 12, 13}, QTime {0, 0, 1}, Qt::UTC} << 235945 << "261212_235945";
    QTest::newRow("first period of the day")
        << QDateTime {QDate {2027, 1, 1}, QTime {0, 0, 14}, Qt::UTC} << 0 << "270101_000000";
  }
  void recording_names()
  {
    QFETCH(QDateTime, now);
    QFETCH(int, utc);
    QFETCH(QString, name);
    QCOMPARE(msk144::recording_name(now, utc), name);
  }

  void decoded_lines_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("plain");  // as the reply logic reads the shown line
    // The head is 22 characters. display_line drops one of the two blanks after &, cuts the
    // message to 26 characters and pads to 50: 22 + 1 + 26 = 49, plus one blank.
    QString const head = QStringLiteral("101500  -1  0.5 1500 &");
    QTest::newRow("standard") << head + "  K1ABC W9XYZ RRR"
                              << (head + " K1ABC W9XYZ RRR").leftJustified(50)
                              << (head + " K1ABC W9XYZ RRR").leftJustified(50);
    QTest::newRow("short message")
        << head + "  <K1ABC W9XYZ> R+06" << (head + " <K1ABC W9XYZ> R+06").leftJustified(50)
        << (head + " K1ABC W9XYZ R+06").leftJustified(49);
    QTest::newRow("long message cut to 26")
        << head + "  CQ PJ4/K1ABC/P W9XYZ/MM EN37 XX"
        << (head + " CQ PJ4/K1ABC/P W9XYZ/MM EN").leftJustified(50)
        << (head + " CQ PJ4/K1ABC/P W9XYZ/MM EN").leftJustified(50);
    // Text not shaped like a decoder line passes through both functions unchanged.
    QTest::newRow("not a decoder line") << "just text"
                                        << "just text"
                                        << "just text";
  }
  void decoded_lines()
  {
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QFETCH(QString, plain);
    QString const displayed = msk144::display_line(line);
    QCOMPARE(displayed, shown);
    QCOMPARE(msk144::sh_line_plain(displayed), plain.leftJustified(displayed.size()));
  }

  void meter_and_moment()
  {
    // meter_level maps full scale 32767 to 90, silence to 0 and a level of 100 to 40.
    QCOMPARE(msk144_path::meter_level(32767), 90.0f);
    QCOMPARE(msk144_path::meter_level(0), 0.0f);
    QCOMPARE(msk144_path::meter_level(100), 40.0f);
    qint64 const later = at_120015 + 20000;
    // Without the flag, the moment is the period's end less 900 ms: 12:00:15 + 15 s − 0.9 s. With
    // it, the time passed in is returned.
    QCOMPARE(msk144_path::decode_moment(later, 120015, 15.0, false), at_120015 + 15000 - 900);
    QCOMPARE(msk144_path::decode_moment(later, 120015, 15.0, true), later);
  }
};

QTEST_MAIN(TestMsk144Path)
#include "tst_msk144_path.moc"
