// How a restored window grows with its minimum-size hint, and how the
// splitter's ratio becomes stretch factors.

#include <QtTest>

#include "mainwindow/window_geometry.h"

class TestWindowGeometry : public QObject
{
  Q_OBJECT

private slots:
  void grown_size_data()
  {
    QTest::addColumn<QSize>("restored");
    QTest::addColumn<QSize>("hint_now");
    QTest::addColumn<QSize>("hint_stored");
    QTest::addColumn<QSize>("result");
    QTest::newRow("grows by the hint's growth, up to the hint")
        << QSize(720, 430) << QSize(760, 450) << QSize(700, 420) << QSize(760, 450);
    QTest::newRow("large window stays")
        << QSize(800, 600) << QSize(760, 450) << QSize(700, 420) << QSize(800, 600);
    QTest::newRow("partly below the hint")
        << QSize(740, 460) << QSize(760, 450) << QSize(700, 420) << QSize(760, 460);
    QTest::newRow("growth smaller than the gap")
        << QSize(600, 400) << QSize(760, 450) << QSize(750, 445) << QSize(610, 405);
    QTest::newRow("hint shrank: never shrinks")
        << QSize(720, 430) << QSize(650, 400) << QSize(700, 420) << QSize(720, 430);
    QTest::newRow("no stored hint")
        << QSize(720, 430) << QSize(760, 450) << QSize(-1, -1) << QSize(720, 430);
  }

  void grown_size()
  {
    QFETCH(QSize, restored);
    QFETCH(QSize, hint_now);
    QFETCH(QSize, hint_stored);
    QFETCH(QSize, result);
    QCOMPARE(window_geometry::grown_size(restored, hint_now, hint_stored), result);
  }

  void split_ratio_and_stretch()
  {
    auto const ratio = window_geometry::split_ratio({300, 700});
    QVERIFY(ratio);
    QCOMPARE(*ratio, 0.3);
    QCOMPARE(window_geometry::stretch_factors(*ratio),
             std::make_optional(std::make_pair(300, 700)));
    QCOMPARE(window_geometry::stretch_factors(1.0 / 3),
             std::make_optional(std::make_pair(333, 667)));
    QCOMPARE(window_geometry::stretch_factors(0.0005), std::make_optional(std::make_pair(1, 1000)));
    QVERIFY(!window_geometry::split_ratio({0, 500}));
    QVERIFY(!window_geometry::split_ratio({300}));
    QVERIFY(!window_geometry::split_ratio({100, 200, 300}));
    QVERIFY(!window_geometry::stretch_factors(0));
    QVERIFY(!window_geometry::stretch_factors(1));
  }

  void label_text_height()
  {
    QFont const font {QStringLiteral("DejaVu Sans Mono"), 10};
    auto const line = QFontMetrics {font}.height();
    QCOMPARE(window_geometry::text_height(QString {}, font, line), line);
    auto const one = window_geometry::text_height(QStringLiteral("UTC     dB   DT Freq"), font, 0);
    QVERIFY(qAbs(one - line) <= 2);
    auto const two = window_geometry::text_height(
        QStringLiteral("<span>first</span><br><span>second</span>"), font, 0);
    QVERIFY2(two >= 2 * one - 2, qPrintable(QStringLiteral("%1 %2").arg(one).arg(two)));
    // A larger minimum wins.
    QCOMPARE(window_geometry::text_height(QStringLiteral("x"), font, 100), 100);
  }
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
