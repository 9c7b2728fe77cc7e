// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>

#include <QLabel>
#include <QtTest>

#include "widgets/signalmeter.h"

// The receive level meter: texts, bar colours and the peak hold.
class TestSignalMeter : public QObject
{
  Q_OBJECT

  static QColor barColour(MeterWidget *meter)
  {
    auto const image = meter->grab().toImage();
    auto const r = meter->contentsRect();
    // Just above the bottom of the bar, away from the peak triangle's tip.
    return image.pixelColor(r.center().x(), r.bottom() - 1);
  }

private slots:
  void texts_data()
  {
    QTest::addColumn<float>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bar");
    // The text rounds the level to whole dB in two columns, so 89.9 reads 90 while the bar
    // truncates to 89. Negative levels and NaN give 0 in both.
    QTest::newRow("negative") << -7.0f << " 0dB" << 0;
    QTest::newRow("zero") << 0.0f << " 0dB" << 0;
    QTest::newRow("89.9 rounds in the text, truncates in the bar") << 89.9f << "90dB" << 89;
    QTest::newRow("no upper limit in the text") << 123.4f << "123dB" << 123;
    QTest::newRow("NaN reads as silence") << std::numeric_limits<float>::quiet_NaN() << " 0dB" << 0;
    // A huge level is printed in full, but the bar value stops at 1000000.
    QTest::newRow("huge level") << 3e38f << QString::asprintf("%2.0fdB", 3e38f) << 1000000;
  }

  void texts()
  {
    QFETCH(float, level);
    QFETCH(QString, text);
    QFETCH(int, bar);
    SignalMeter meter;
    meter.setValue(level);
    QCOMPARE(meter.label()->text(), text);
    QCOMPARE(meter.meter()->value(), bar);
  }

  void bar_colours_data()
  {
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("colour");
    // The bar is light red at 20, orange at 30 and at 89, and light red again at full scale (95).
    QTest::newRow("weak is light red") << 20 << QColor {255, 150, 150};
    QTest::newRow("30 is orange") << 30 << QColor {255, 180, 0};
    QTest::newRow("89 is orange") << 89 << QColor {255, 180, 0};
    QTest::newRow("full scale is light red") << 95 << QColor {255, 150, 150};
  }

  void bar_colours()
  {
    QFETCH(int, value);
    QFETCH(QColor, colour);
    MeterWidget meter;
    // A 10 x 100 size gives a bar tall enough to sample just above its bottom.
    meter.resize(10, 100);
    meter.setValue(value);
    QCOMPARE(barColour(&meter), colour);
  }

  void property_reads_the_limited_value_after_a_repaint()
  {
    MeterWidget meter;
    meter.resize(10, 100);
    // A value written past 90 reads back unchanged until a repaint, after which it reads 90.
    meter.setProperty("value", 120);
    QCOMPARE(meter.property("value").toInt(), 120);
    meter.grab();
    QCOMPARE(meter.property("value").toInt(), 90);
  }

  void peak_holds_ten_levels()
  {
    MeterWidget meter;
    meter.resize(10, 100);
    // A peak of 60 survives nine later readings of 0 and drops on the tenth.
    meter.setValue(60);
    for (int i = 1; i <= 9; ++i) {
      meter.setValue(0);
      QCOMPARE(meter.peak(), 60);
    }
    meter.setValue(0);
    QCOMPARE(meter.peak(), 0);
    // The marker is drawn at 60 dB while held and gone afterwards.
    auto const image = meter.grab().toImage();
    // 60 of a 90 dB scale over 100 pixels puts the marker row at 100 - 66.7, which truncates to
    // 33.
    int const y = static_cast<int>(100 - 60 / 90.0 * 100);
    QVERIFY(image.pixelColor(1, y) != QColor {Qt::black});
    meter.setValue(60);
    // After a fresh peak of 60, a negative reading leaves peak() at 60, and the grab shows black
    // at the marker row.
    meter.setValue(-5);
    QCOMPARE(meter.peak(), 60);
    QCOMPARE(meter.grab().toImage().pixelColor(1, y), QColor {Qt::black});
  }

  void negative_levels_give_no_peak()
  {
    MeterWidget meter;
    // Ten negative readings leave the peak at 0.
    for (int i = 0; i < 10; ++i)
      meter.setValue(-3);
    QCOMPARE(meter.peak(), 0);
  }
};

QTEST_MAIN(TestSignalMeter)
#include "tst_signalmeter.moc"
