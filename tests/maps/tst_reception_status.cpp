// SPDX-License-Identifier: GPL-3.0-or-later
// The reception map's status strip: the longest line that fits with the
// legend, else the longest that fits alone, else the shortest cut off; a
// repaint only for new texts; the colours of the style; the mouse passes.

#include <QtTest>

#include <QFontMetricsF>
#include <QImage>

#include "maps/reception_status.h"

namespace
{
  QStringList const lines {
      QStringLiteral("20m  FT8   Q0ME heard by 3, hears 4, both ways 1   7 "
                     "reporting   15 min   18:05 UTC"),
      QStringLiteral("20m  FT8   heard by 3, hears 4, both ways 1   7 "
                     "reporting   18:05 UTC"),
      QStringLiteral("20m  FT8   heard by 3, hears 4, both ways 1   18:05 UTC"),
      QStringLiteral("20m  FT8   heard by 3, hears 4, both ways 1")};

  double advance(QWidget const &widget, QString const &text)
  {
    QFont f = widget.font();
    f.setPixelSize(11);
    return QFontMetricsF(f, &widget).horizontalAdvance(text);
  }

  // The legend's width as the strip lays it out.
  double legendWidth(QWidget const &widget)
  {
    double w = advance(widget, "we hear") + 8 + 14 + 10 + advance(widget, "both ways") + 20 + 10;
    for (auto const &text :
         {QStringLiteral("\u2264 \u221218"), QStringLiteral("\u221217\u2026\u221210"),
          QStringLiteral("\u22129\u2026\u22121"), QStringLiteral("\u2265 0 dB")})
      w += advance(widget, text) + 14 + 10;
    return w;
  }

  void paint(ReceptionStatus &strip, int width)
  {
    strip.resize(width, 20);
    strip.grab();
  }
}

class TestReceptionStatus : public QObject
{
  Q_OBJECT

private slots:
  // Widths just at and just below each line's need, with and without the
  // legend.
  void chooses_the_line_data()
  {
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("withLegend");
    QTest::addColumn<int>("less");  // pixels below the width that fits
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("legend");
    QTest::newRow("longest with legend") << 0 << true << 0 << 0 << true;
    QTest::newRow("a pixel short: the next with legend") << 0 << true << 1 << 1 << true;
    QTest::newRow("shortest with legend") << 3 << true << 0 << 3 << true;
    QTest::newRow("no room for the legend: the longest alone") << 0 << false << 0 << 0 << false;
    QTest::newRow("a pixel short alone") << 0 << false << 1 << 1 << false;
    QTest::newRow("none fits: the shortest, cut") << 3 << false << 1 << 3 << false;
  }

  void chooses_the_line()
  {
    QFETCH(int, line);
    QFETCH(bool, withLegend);
    QFETCH(int, less);
    ReceptionStatus strip;
    strip.set(lines, "both ways", "we hear");
    double const need = withLegend ? advance(strip, lines[line]) + 8 + 16 + legendWidth(strip)
                                   : advance(strip, lines[line]) + 16;
    paint(strip, int(std::ceil(need)) - less);
    QFETCH(int, shown);
    QCOMPARE(strip.shownLine(), lines[shown]);
    QTEST(strip.legendShown(), "legend");
  }

  void nothing_to_show()
  {
    ReceptionStatus strip;
    paint(strip, 900);
    QVERIFY(strip.shownLine().isEmpty());
    QVERIFY(!strip.legendShown());
  }

  // The same texts again ask for no repaint; the style repaints in the
  // map's own colours; the mouse passes through to the map.
  void repaints_only_for_news()
  {
    ReceptionStatus strip;
    strip.set(lines, "both ways", "we hear");
    int const once = strip.updates();
    strip.set(QStringList(lines), QStringLiteral("both ways"), QStringLiteral("we hear"));
    QCOMPARE(strip.updates(), once);
    strip.set(lines.mid(1), "both ways", "we hear");
    QCOMPARE(strip.updates(), once + 1);
    strip.set(lines.mid(1), "both ways", "heard");
    QCOMPARE(strip.updates(), once + 2);

    // The nearly opaque background in the map's halo of each style.
    strip.resize(1400, 20);
    int lightness[2] = {0, 0};
    for (bool dark : {false, true}) {
      strip.setDark(dark);
      lightness[dark] = strip.grab().toImage().pixelColor(2, 2).lightness();
    }
    QVERIFY2(lightness[0] > 230 && lightness[1] < 60,
             qPrintable(QStringLiteral("%1 %2").arg(lightness[0]).arg(lightness[1])));
    QVERIFY(strip.testAttribute(Qt::WA_TransparentForMouseEvents));
  }
};

QTEST_MAIN(TestReceptionStatus)
#include "tst_reception_status.moc"
