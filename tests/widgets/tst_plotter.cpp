// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>
#include <vector>

#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "core/kovadatetime.h"
#include "widgets/colortable.h"
#include "widgets/plotter.h"

namespace
{
  // Entry k of the test table: red = k, never white.
  QVector<QColor> test_table()
  {
    // Red equals k, green is 255 - k and blue stays 128, so every index gives a distinct colour. A
    // pixel equal to entry(k) therefore tells exactly which table index the plotter chose.
    QVector<QColor> table;
    for (int k = 0; k < 256; ++k)
      table << QColor {k, 255 - k, 128};
    return table;
  }

  QRgb entry(int k)
  {
    // Must use the same formula as test_table, so that a pixel matches entry(k) exactly when the
    // plotter painted table index k.
    return qRgb(k, 255 - k, 128);
  }

  std::vector<float> flat_line(float power)
  {
    // Gives 2048 bins of equal power. At 2 bins per pixel this fills 1024 columns, more than the
    // 1000-pixel width that prepare sets.
    return std::vector<float>(2048, power);
  }

  // 12:00:00 UTC on a fixed day.
  constexpr qint64 noon = 1765540800000;
}

// Registers the enum with Qt's meta-type system so that QTest::addColumn and QFETCH can carry it
// through the click test's data table.
Q_DECLARE_METATYPE(Qt::MouseButton)

// The waterfall plotter: rows, markers, overlay, clicks, labels and traces.
class TestPlotter : public QObject
{
  Q_OBJECT

  std::vector<float> m_average = std::vector<float>(6827, 100.0f);

  // 1000 x 400 pixels, 30 % spectrum: waterfall rows from y = 30, 2 bins
  // per pixel from 0 Hz (1.46484375 Hz per pixel).
  void prepare(CPlotter &plot)
  {
    // The plotter is given a raw pointer into this member's storage, so m_average must outlive
    // each plot and must never be reallocated. average_spectrum_is_not_written writes through this
    // same buffer.
    plot.setAverageSpectrum(m_average.data());
    plot.setColours(test_table());
    plot.setBinsPerPixel(2);
    // With scaling and flattening off, a drawn power maps straight to a colour index, which the
    // colour tests work out by hand.
    plot.setScale(false);
    plot.setFlatten(false);
    plot.setCurrent(true);
    // Sizing to 1000 x 400 at the default 30 percent gives a 120-row spectrum and 280 rows above
    // it, as geometry checks. The top 30 of those rows hold the scale.
    plot.resize(1000, 400);
    plot.show();
    // Waits until the window is shown, so that later grabs and geometry queries see the final
    // size.
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
  }

  // Renders the widget into an image so the tests can read pixels at known coordinates.
  static QImage picture(CPlotter &plot) { return plot.grab().toImage(); }

private slots:
  void geometry()
  {
    CPlotter plot;
    prepare(plot);
    QCOMPARE(plot.plotWidth(), 1000);
    QCOMPARE(plot.spectrumHeight(), 120);
    QCOMPARE(plot.waterfallHeight(), 280);
    // The span is 1000 pixels times 1.46484375 Hz, which is 1464.84375 Hz, so that frequency lands
    // on the right edge. Negative frequencies clamp to column 0.
    QCOMPARE(plot.XfromFreq(1464.84375f), 1000);
    QCOMPARE(plot.XfromFreq(-5.0f), 0);
    // Column 683 times 2 bins of 0.732421875 Hz gives about 1000.49 Hz. The cast makes the
    // expected value use the same float rounding as the plotter.
    QCOMPARE(plot.FreqfromX(683), static_cast<float>(683 * 2 * 0.732421875));
    plot.SetPercent2DScreen(100);
    // At 100 percent the spectrum takes the whole height except the 30 scale rows. At 0 percent it
    // still keeps one row.
    QCOMPARE(plot.spectrumHeight(), 400 - 30);
    plot.SetPercent2DScreen(0);
    QCOMPARE(plot.spectrumHeight(), 1);
  }

  void rows_scroll_with_markers()
  {
    CPlotter plot;
    prepare(plot);
    // Each draw puts its line at the top waterfall row, y = 30, and pushes older rows down, so
    // this first line ends up at y = 34.
    auto ten_db = flat_line(10.0f);  // 10 dB: colour 10 x 10 + 40
    plot.draw(ten_db.data(), true);
    auto marker = flat_line(1.0e30f);
    plot.draw(marker.data(), true);
    auto zero_db = flat_line(1.0f);
    plot.draw(zero_db.data(), true);
    auto wspr = flat_line(2.0e30f);
    plot.draw(wspr.data(), true);
    auto between = flat_line(1.45e30f);
    plot.draw(between.data(), true);

    auto const image = picture(plot);
    // Expected rows, newest first: 1.45e30 already draws yellow, like 2.0e30. A power of 1.0 (0
    // dB) gives index 40 and 1.0e30 draws green. The 10 dB line gives index 140, and row 35 was
    // never drawn, so it stays black.
    for (int x : {0, 500, 999}) {
      QCOMPARE(image.pixel(x, 30), qRgb(255, 255, 0));
      QCOMPARE(image.pixel(x, 31), qRgb(255, 255, 0));
      QCOMPARE(image.pixel(x, 32), entry(40));
      QCOMPARE(image.pixel(x, 33), qRgb(0, 255, 0));
      QCOMPARE(image.pixel(x, 34), entry(140));
      QCOMPARE(image.pixel(x, 35), qRgb(0, 0, 0));
    }
  }

  // The index is 10 per dB plus 40 at plot zero 0: a power of 100 is 20 dB, and 10 x 20 + 40 =
  // 240. Results clamp to 0..254, so zero, NaN and tiny powers give 0, and 1000 or infinity give
  // 254. A plot zero of 3 moves the 0 dB index from 40 to 70.
  void colour_index_limits_data()
  {
    QTest::addColumn<float>("power");
    QTest::addColumn<int>("zero");
    QTest::addColumn<int>("index");
    QTest::newRow("plain") << 100.0f << 0 << 240;
    QTest::newRow("above the table") << 1000.0f << 0 << 254;
    QTest::newRow("below the table") << 0.0001f << 0 << 0;
    QTest::newRow("zero offset") << 1.0f << 3 << 70;
    QTest::newRow("dead bin") << 0.0f << 0 << 0;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0 << 0;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 0 << 254;
  }

  void colour_index_limits()
  {
    QFETCH(float, power);
    QFETCH(int, zero);
    QFETCH(int, index);
    CPlotter plot;
    prepare(plot);
    plot.setPlotZero(zero);
    auto line = flat_line(power);
    plot.draw(line.data(), true);
    // Row 30 is the newest waterfall row, so it shows the single line just drawn.
    QCOMPARE(picture(plot).pixel(400, 30), entry(index));
  }

  void columns_stop_at_5000_hz()
  {
    CPlotter plot;
    prepare(plot);
    plot.setStartFreq(4000);  // 1000 Hz of 1464.8 Hz span: 683 columns
    auto line = flat_line(10.0f);
    plot.draw(line.data(), true);
    auto const image = picture(plot);
    // Column 682 (about 4999 Hz) still carries 10 dB, index 140. Column 683 (about 5000.5 Hz)
    // stays black, so nothing above 5000 Hz is painted.
    QCOMPARE(image.pixel(682, 30), entry(140));
    QCOMPARE(image.pixel(683, 30), qRgb(0, 0, 0));
    // Fmax is the frequency of the first unpainted column, computed in float and then truncated:
    // 4000 + 1000.49 gives 5000.
    QCOMPARE(plot.Fmax(), static_cast<int>(static_cast<float>(683 * 2 * 0.732421875 + 4000)));
  }

  void a_new_palette_colours_new_rows()
  {
    CPlotter plot;
    prepare(plot);
    auto line = flat_line(10.0f);
    plot.draw(line.data(), true);
    QVector<QColor> other;
    // In this palette blue equals the index, so rows drawn after the switch can be told apart from
    // rows drawn before it.
    for (int k = 0; k < 256; ++k)
      other << QColor {0, 0, k};
    plot.setColours(other);
    line = flat_line(10.0f);
    plot.draw(line.data(), true);
    auto const image = picture(plot);
    // The new row at y = 30 uses the new palette, while the older row below keeps entry(140) from
    // the old table. Rows already drawn are not recoloured.
    QCOMPARE(image.pixel(10, 30), qRgb(0, 0, 140));
    QCOMPARE(image.pixel(10, 31), entry(140));
  }

  // The decoder reads the same average spectrum: drawing with scaling and
  // flattening must leave it as it was.
  void average_spectrum_is_not_written()
  {
    CPlotter plot;
    prepare(plot);
    plot.setScale(true);
    plot.setFlatten(true);
    plot.setCumulative(true);
    // Uneven values, so that any change made by the scaling or flattening pass would show in the
    // comparison.
    for (int i = 0; i < 6827; ++i)
      m_average[i] = 50.0f + (i % 13);
    // A copy taken before drawing, because m_average and the plotter share the same storage.
    auto const before = m_average;
    auto line = flat_line(10.0f);
    plot.draw(line.data(), true);
    QCOMPARE(m_average, before);
    // Restores the flat values, because m_average is a member that later test functions of this
    // object read through prepare.
    for (int i = 0; i < 6827; ++i)
      m_average[i] = 100.0f;
  }

  void marker_lines_pass_scale_and_flatten_untouched()
  {
    CPlotter plot;
    prepare(plot);
    plot.setScale(true);
    plot.setFlatten(true);
    auto line = flat_line(1.0e30f);
    plot.draw(line.data(), true);
    // The drawn buffer itself is compared afterwards: with scaling and flattening on, every bin
    // must still hold 1.0e30.
    QCOMPARE(line, flat_line(1.0e30f));
  }

  void time_stamp_on_the_sixteenth_row_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("left");  // first column of the area the stamp must reach
    // Mode 1 must put the stamp within columns 0..199 and mode 2 within 800..999, the 200-column
    // area that white_in_top_rows scans.
    QTest::newRow("left") << 1 << 0;
    QTest::newRow("right") << 2 << 800;
  }

  void time_stamp_on_the_sixteenth_row()
  {
    QFETCH(int, mode);
    QFETCH(int, left);
    KOVADateTime clock;
    // Pinning the clock 7 s after noon makes the stamp text independent of the machine's time.
    clock.pin_system_time(noon + 7000);
    CPlotter plot;
    prepare(plot);
    plot.setClock(&clock);
    plot.setTimestamp(mode);
    plot.setRxBand("20m");
    // The test palette has no white entry, so any white pixel in rows 30..44 of the scanned
    // columns must come from stamp text.
    auto white_in_top_rows = [&plot](int from) {
      auto const image = picture(plot);
      for (int y = 30; y < 45; ++y)
        for (int x = from; x < from + 200; ++x)
          if (image.pixel(x, y) == qRgb(255, 255, 255))
            return true;
      return false;
    };
    // The marker plus 14 plain lines make 15 rows without a stamp. The next line is the sixteenth
    // row and brings the stamp.
    auto marker = flat_line(1.0e30f);
    plot.draw(marker.data(), true);
    for (int i = 0; i < 14; ++i) {
      auto line = flat_line(1.0f);
      plot.draw(line.data(), true);
    }
    QVERIFY(!white_in_top_rows(left));
    auto line = flat_line(1.0f);
    plot.draw(line.data(), true);
    QVERIFY(white_in_top_rows(left));
    // Columns 400..599 stay free of white, which confines the stamp to its own side.
    QVERIFY(!white_in_top_rows(400));
  }

  void clicks_and_keys_data()
  {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QList<int>>("freq");  // rx, tx of setFreq1
    QTest::addColumn<QList<int>>("rx");    // setRxFreq1, empty for none
    QTest::addColumn<int>("filterOn");
    QTest::addColumn<int>("freeze");
    // Column 500 is 732 Hz; the receive frequency stays at 1020, transmit 1500.
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers {} << false
                          << QList<int> {732, 1500} << QList<int> {732} << 0 << 1;
    // With Control, a left click sets both receive and transmit to 732 Hz and sends freeze code
    // 101 instead of 1.
    QTest::newRow("left with Control")
        << Qt::LeftButton << Qt::KeyboardModifiers {Qt::ControlModifier} << false
        << QList<int> {732, 732} << QList<int> {732} << 0 << 101;
    // With Alt, the left click also emits filter_on1 once, and otherwise acts like a plain left
    // click.
    QTest::newRow("left with Alt") << Qt::LeftButton << Qt::KeyboardModifiers {Qt::AltModifier}
                                   << false << QList<int> {732, 1500} << QList<int> {732} << 1 << 1;
    // A right click moves only the transmit frequency: setFreq1 carries the unchanged receive 1020
    // and the clicked 732, and no setRxFreq1 is sent.
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers {} << false
                           << QList<int> {1020, 732} << QList<int> {} << 0 << 1;
    // With the transmit frequency locked, either button moves both frequencies to 732. A right
    // click still sends no setRxFreq1.
    QTest::newRow("right, locked") << Qt::RightButton << Qt::KeyboardModifiers {} << true
                                   << QList<int> {732, 732} << QList<int> {} << 0 << 1;
    QTest::newRow("left, locked") << Qt::LeftButton << Qt::KeyboardModifiers {} << true
                                  << QList<int> {732, 732} << QList<int> {} << 0 << 1;
  }

  void clicks_and_keys()
  {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, lock);
    QFETCH(QList<int>, freq);
    QFETCH(QList<int>, rx);
    QFETCH(int, filterOn);
    QFETCH(int, freeze);
    CPlotter plot;
    prepare(plot);
    // Known starting frequencies let each row's expected setFreq1 arguments show which of the two
    // frequencies the click changed.
    plot.setRxFreq(1020);
    plot.setTxFreq(1500);
    plot.setLockTxFreq(lock);
    QSignalSpy setFreq {&plot, &CPlotter::setFreq1};
    QSignalSpy setRx {&plot, &CPlotter::setRxFreq1};
    QSignalSpy filter {&plot, &CPlotter::filter_on1};
    QSignalSpy frozen {&plot, &CPlotter::freezeDecode1};
    // A single press at column 500. Every case expects exactly one setFreq1 and one freezeDecode1.
    QTest::mousePress(&plot, button, modifiers, QPoint {500, 100});
    QCOMPARE(setFreq.size(), 1);
    // The extra parentheses stop the comma inside the braced list from splitting the QCOMPARE
    // macro arguments.
    QCOMPARE((QList<int> {setFreq[0][0].toInt(), setFreq[0][1].toInt()}), freq);
    QCOMPARE(setRx.size(), rx.size());
    if (!rx.isEmpty())
      QCOMPARE(setRx[0][0].toInt(), rx[0]);
    QCOMPARE(filter.size(), filterOn);
    QCOMPARE(frozen.size(), 1);
    QCOMPARE(frozen[0][0].toInt(), freeze);
  }

  void double_click_and_keys()
  {
    CPlotter plot;
    prepare(plot);
    QSignalSpy frozen {&plot, &CPlotter::freezeDecode1};
    QSignalSpy toggled {&plot, &CPlotter::toggle_filter1};
    QTest::mouseDClick(&plot, Qt::LeftButton, Qt::ControlModifier, QPoint {100, 100});
    // A Control double click sends freeze code 102 and a plain one sends 2. last() reads the
    // newest emission, whatever the preceding press events emitted.
    QCOMPARE(frozen.last()[0].toInt(), 102);
    QTest::mouseDClick(&plot, Qt::LeftButton, {}, QPoint {100, 100});
    QCOMPARE(frozen.last()[0].toInt(), 2);
    // Z alone does not toggle the filter, while Alt+Z emits toggle_filter1 exactly once.
    QTest::keyClick(&plot, Qt::Key_Z);
    QCOMPARE(toggled.size(), 0);
    QTest::keyClick(&plot, Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(toggled.size(), 1);
  }

  void scale_labels_data()
  {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("first");
    QTest::addColumn<double>("offset");
    // For a start of 1050 Hz with 200 Hz per division, the first label is at 1200, and its offset
    // is (1200 - 1050) / 200 = 0.75 of a division. A start that falls on a division labels itself
    // with offset 0.
    QTest::newRow("between divisions") << 1050 << "1200" << 0.75;
    QTest::newRow("on a division") << 1000 << "1000" << 0.0;
  }

  void scale_labels()
  {
    QFETCH(int, start);
    QFETCH(QString, first);
    QFETCH(double, offset);
    CPlotter plot;
    prepare(plot);
    plot.setStartFreq(start);
    // Divisions are 200 Hz for the 1464.8 Hz span of 1000 pixels.
    QCOMPARE(plot.freqPerDiv(), 200);
    QCOMPARE(plot.frequencyLabels()[0], first);
    QCOMPARE(plot.frequencyLabels()[1], QString::number(first.toInt() + 200));
    QCOMPARE(plot.labelOffset(), offset);
  }

  void receive_marker_on_the_scale()
  {
    CPlotter plot;
    prepare(plot);
    plot.setMode("FT8");
    plot.setModeTx("FT8");
    plot.setRxFreq(1000);  // column 683; 43.75 Hz wide: to column 713
    auto const image = picture(plot);
    // Column 698 lies inside the bar's columns 683..713. Scale row 28 shows the green receive bar
    // there, row 25 above it stays white, and column 600, left of the bar, is not green.
    QCOMPARE(image.pixel(698, 28), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(698, 25), qRgb(255, 255, 255));
    QVERIFY(image.pixel(600, 28) != qRgb(0, 255, 0));
  }

  void cq_labels_show_expire_and_follow_the_origin()
  {
    CPlotter plot;
    prepare(plot);
    plot.setMode("FT8");
    plot.setModeTx("FT8");
    // Labels live 30 s and are shown only while their origin (dial, mode, replay) matches the
    // current one.
    plot.setCqDuration(30);
    plot.setCqOrigin(14074000, "FT8", false);
    plot.addCqCall("Q1AAA", 1000, 14074000, "FT8", false);
    // Although this call's dial is 30 Hz off, it still matches the origin.
    plot.addCqCall("Q2BBB", 1010, 14074030, "FT8", false);
    // grab() forces a paint, which fills cqHits with the bar and label rectangles.
    plot.grab();
    // Four hits: a bar and a label for each of the two calls.
    QCOMPARE(plot.cqHits().size(), std::size_t {4});
    // Bars at 1000 and 1010 Hz overlap: both calls; the labels stack.
    QCOMPARE(plot.cqCallsAt(QPoint {688, 280 - 3}, nullptr), QString {"Q2BBB\nQ1AAA"});
    auto const label = std::find_if(plot.cqHits().begin(), plot.cqHits().end(),
                                    [](CPlotter::CqHit const &h) { return h.is_label; });
    // A point on a label gives that label's call through the general callsAt lookup as well.
    QCOMPARE(plot.callsAt(label->rect.center(), nullptr), label->call);

    // On another dial nothing is drawn. The spots stay on the board, as the prune counts below
    // show.
    plot.setCqOrigin(7074000, "FT8", false);
    plot.grab();
    QVERIFY(plot.cqHits().empty());
    plot.setCqOrigin(14074000, "FT8", false);

    // Sets the CQ clock to 29990, just under the 30 s life, so pruning keeps both spots. A further
    // 40000 expires them.
    plot.shiftCqClock(29990 - plot.cqNow());
    plot.pruneCqCalls();
    QCOMPARE(plot.cqBoard().spots.size(), std::size_t {2});
    plot.shiftCqClock(40000);
    plot.pruneCqCalls();
    QVERIFY(plot.cqBoard().spots.empty());
    // The board takes no MSK144 spot, and once the duration is 0 it takes no spot at all.
    plot.addCqCall("Q3CCC", 1000, 14074000, "MSK144", false);
    plot.setCqDuration(0);
    plot.addCqCall("Q4DDD", 1000, 14074000, "FT8", false);
    QVERIFY(plot.cqBoard().spots.empty());
  }

  void overlapping_labels_on_one_row_show_a_badge()
  {
    // Drawn with the plotter's label font, whichever face the machine maps
    // it to: anti-aliased glyphs of a thin face may hold no pixel of pure
    // label yellow, so the test weighs the yellow ink in the badge's place.
    auto const yellowInk = [](QImage const &image, QRect const &area) {
      long ink = 0;
      for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
          QColor const c = image.pixelColor(x, y);
          // Adds how far the smaller of red and green exceeds blue. Yellow counts, while white,
          // grey and black add nothing. Test-table pixels never add either, since min(k, 255 - k)
          // is at most 127, below their blue of 128.
          ink += qMax(0, qMin(c.red(), c.green()) - c.blue());
        }
      return ink;
    };
    auto const badgePlace = [] {
      QFontMetrics const fm {QFont {"Arial", 8}};
      int const tw = fm.boundingRect(QStringLiteral("+2")).width();
      // The badge area runs from 10 pixels plus the text width left of the right edge to 5 pixels
      // from it, and from y = 32 down one font height, just below the 30 scale rows.
      return QRect {QPoint {1000 - tw - 10, 32}, QPoint {1000 - 5, fm.height() + 31}};
    };

    for (int calls : {1, 3}) {
      CPlotter plot;
      // Set up by hand instead of through prepare, because prepare would resize the plot to 400
      // rows.
      plot.setAverageSpectrum(m_average.data());
      plot.setColours(test_table());
      plot.setBinsPerPixel(2);
      plot.setMode("FT8");
      plot.setModeTx("FT8");
      plot.resize(1000, 100);  // 70 rows of waterfall: room for one label row
      plot.SetPercent2DScreen(30);
      plot.show();
      QVERIFY(QTest::qWaitForWindowExposed(&plot));
      plot.setCqDuration(30);
      QStringList const names {"Q1AAA", "Q2BBB", "Q3CCC"};
      for (int i = 0; i < calls; ++i)
        plot.addCqCall(names[i], 1000 + 5 * i, 0, "FT8", false);
      auto const image = picture(plot);
      int labels = 0;
      for (auto const &hit : plot.cqHits())
        labels += hit.is_label;
      QCOMPARE(labels, 1);
      // One bar for every call plus the single placed label.
      QCOMPARE(plot.cqHits().size(), std::size_t(calls + 1));
      // The badge "+2" sits at the top right of the waterfall: at least a
      // few pixels' worth of yellow there, none without hidden labels.
      long const ink = yellowInk(image, badgePlace());
      // A fully yellow pixel adds 255, so the limit of 600 needs more than two pixels' worth of
      // yellow.
      if (calls == 1)
        QCOMPARE(ink, 0L);
      else
        QVERIFY2(ink > 3 * 200, qPrintable(QStringLiteral("yellow ink %1").arg(ink)));
    }
  }

  void tool_tips_name_the_calls()
  {
    CPlotter plot;
    prepare(plot);
    plot.setMode("FT8");
    plot.setModeTx("FT8");
    plot.setCqDuration(30);
    plot.addCqCall("Q1AAA", 1000, 0, "FT8", false);
    plot.grab();
    auto const bar = QPoint {688, 280 - 3};
    // A synthetic tool-tip event at the bar's point, like the one sent on hover.
    QHelpEvent tip {QEvent::ToolTip, bar, plot.mapToGlobal(bar)};
    QVERIFY(QCoreApplication::sendEvent(&plot, &tip));
    // QTRY polls the event loop until the tip appears.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString {"Q1AAA"});
    // Hides the tip and waits, so the next check starts with no tip visible.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // With the frequency read-out on, tool-tip events show nothing.
    plot.showFreq(true);
    QHelpEvent again {QEvent::ToolTip, bar, plot.mapToGlobal(bar)};
    QVERIFY(QCoreApplication::sendEvent(&plot, &again));
    QTest::qWait(50);  // no tool tip shows within the time
    QVERIFY(!QToolTip::isVisible());
  }

  void traces_name_the_sender()
  {
    KOVADateTime clock;
    // Noon is second 43200 of the day, so this pins the clock 3 s into the FT8 period that starts
    // there.
    clock.pin_system_time(noon + 3000);
    CPlotter plot;
    prepare(plot);
    plot.setClock(&clock);
    plot.setMode("FT8");
    plot.setModeTx("FT8");
    plot.setNsps(15.0, 1920);
    plot.setCqOrigin(14074000, "FT8", false);
    // Draws five rows, y = 30..34, so trace rows exist before the decodes arrive.
    for (int i = 0; i < 5; ++i) {
      auto line = flat_line(1.0f);
      plot.draw(line.data(), true);
    }
    // Arguments are the message, SNR, frequency, second of the day, dial, mode and replay. 43200
    // and 43201 fall in the open period. 43215 has no period yet, so that decode is not recorded.
    plot.addDecode("CQ Q1XYZ FN42", -12, 1000, 43200, 14074000, "FT8", false);
    plot.addDecode("Q1XYZ Q2ABC -05", 3, 1010, 43201, 14074000, "FT8", false);
    plot.addDecode("Q1XYZ Q3ABC -05", 3, 1010, 43215, 14074000, "FT8", false);  // no period

    QRect area;
    // The sender of the second message is Q2ABC, the second word. The SNRs carry their signs, and
    // the area spans the whole waterfall, rows 30..279.
    QCOMPARE(plot.tracesAt(QPoint {688, 34}, &area), QString {"Q1XYZ -12\nQ2ABC +3"});
    QCOMPARE(area.top(), 30);
    QCOMPARE(area.bottom(), 279);
    // Rows 29 and 280 lie outside the waterfall, so they give no traces.
    QCOMPARE(plot.tracesAt(QPoint {683, 29}, nullptr), QString {});
    QCOMPARE(plot.tracesAt(QPoint {683, 280}, nullptr), QString {});
    QCOMPARE(plot.tracesAt(QPoint {683, 36}, nullptr), QString {});  // row 6 not drawn yet
    // Multi-line text becomes centred rich text with <br> and escaped angle brackets, while
    // single-line text stays plain.
    QCOMPARE(tipText("Q1XYZ -12\n<Q2ABC> +3"),
             QString {"<div align=\"center\">Q1XYZ -12<br>&lt;Q2ABC&gt; +3</div>"});
    QCOMPARE(tipText("Q1XYZ -12"), QString {"Q1XYZ -12"});

    // A new period opens with the next row after the boundary.
    clock.advance_pinned_time(15000);
    auto line = flat_line(1.0f);
    plot.draw(line.data(), true);
    // The row drawn after 15 s opens a period at second 43215.
    QCOMPARE(plot.traceBoard().periods.back().second, 43215);
    // A resize starts the picture, and the traces, again.
    plot.resize(900, 400);
    // QTRY_COMPARE is needed because the resize takes effect through events.
    QTRY_COMPARE(plot.plotWidth(), 900);
    QCOMPARE(plot.tracesAt(QPoint {688, 34}, nullptr), QString {});
  }
};

QTEST_MAIN(TestPlotter)
#include "tst_plotter.moc"
