// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>
#include <vector>

#include <QtTest>

#include "lib/dsp/flat4.h"
#include "lib/dsp/polyfit.h"

// Spectrum flattening and the fits behind it.
class TestFlat4 : public QObject
{
  Q_OBJECT

private slots:
  void pctile_data()
  {
    QTest::addColumn<int>("npts");
    QTest::addColumn<int>("npct");
    QTest::addColumn<float>("expected");
    QTest::newRow("tenth of 1..100") << 100 << 10 << 10.0f;
    QTest::newRow("0 percent raised to the first") << 100 << 0 << 1.0f;
    QTest::newRow("100 percent") << 100 << 100 << 100.0f;
    QTest::newRow("nearest index") << 7 << 40 << 3.0f;
    QTest::newRow("no values") << 0 << 10 << 1.0f;
  }

  void pctile()
  {
    QFETCH(int, npts);
    QFETCH(int, npct);
    QFETCH(float, expected);
    // Descending input, so the routine has to sort its copy.
    std::vector<float> x;
    for (int i = 100; i >= 1; --i)
      x.push_back(i);
    auto const before = x;
    // The last npts values are npts down to 1, so the routine sees 1..npts: npts 7 at 40 % gives
    // 3. Comparing x afterwards checks that the input is left in its order.
    QCOMPARE(::pctile(x.data() + (100 - npts), npts, npct), expected);
    QCOMPARE(x, before);
  }

  void shell_sorts()
  {
    // Duplicates and negatives are included among the 14 values.
    std::vector<float> a {5, -1, 3, 3, 9, 0, 2, 8, 7, 6, 4, 1, -5, 12};
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    ::shell(static_cast<int>(a.size()), a.data());
    QCOMPARE(a, sorted);
  }

  void polyfit_recovers_quadratic()
  {
    double x[10], y[10], a[5];
    for (int i = 0; i < 10; ++i) {
      x[i] = i;
      y[i] = 3.0 - 2.0 * i + 0.5 * i * i;
    }
    double chisqr = -1;
    ::polyfit(x, y, y, 10, 5, 0, a, chisqr);
    QVERIFY(std::fabs(a[0] - 3.0) < 1e-6);
    QVERIFY(std::fabs(a[1] + 2.0) < 1e-6);
    QVERIFY(std::fabs(a[2] - 0.5) < 1e-6);
    QVERIFY(std::fabs(a[3]) < 1e-7);
    QVERIFY(std::fabs(a[4]) < 1e-8);
    QVERIFY(std::fabs(chisqr) < 1e-6);
  }

  void polyfit_singular_gives_zeros()
  {
    // All x equal makes the fit singular; the 9s in a and chisqr show that the routine writes
    // zeros rather than leaving them.
    double x[4] {0, 0, 0, 0}, y[4] {1, 2, 3, 4}, a[3] {9, 9, 9};
    double chisqr = 9;
    ::polyfit(x, y, y, 4, 3, 0, a, chisqr);
    QCOMPARE(a[0], 0.0);
    QCOMPARE(a[1], 0.0);
    QCOMPARE(a[2], 0.0);
    QCOMPARE(chisqr, 0.0);
  }

  void determ_swaps_columns_for_zero_pivot()
  {
    // | 0 2 |
    // | 3 4 |  = -6; stored by columns in a 10 x 10 array.
    double m[100] {};
    // Element (row i, column j) sits at m[i + 10 * j]; the zero at (0, 0) forces a swap, which
    // flips the sign.
    m[0 + 10 * 0] = 0;
    m[0 + 10 * 1] = 2;
    m[1 + 10 * 0] = 3;
    m[1 + 10 * 1] = 4;
    QCOMPARE(::determ(m, 2), -6.0);
    double empty[100] {};
    // An order-0 determinant is 1, the empty product.
    QCOMPARE(::determ(empty, 0), 1.0);
  }

  void marker_line_is_untouched()
  {
    // Every bin at 1.0e30 marks the line as one to leave alone.
    std::vector<float> s(100, 1.0e30f);
    ::flat4(s.data(), 100, 1);
    QCOMPARE(s, std::vector<float>(100, 1.0e30f));
  }

  void decibels_only_first_6827()
  {
    std::vector<float> s(7000, 100.0f);
    ::flat4(s.data(), 7000, 0);
    // With last argument 0, bins up to 6826 become 10 log10(100) = 20 dB, and bin 6827 onward
    // keeps its raw value.
    QCOMPARE(s[0], 20.0f);
    QCOMPARE(s[6826], 20.0f);
    QCOMPARE(s[6827], 100.0f);
  }

  // A dead bin (0), NaN or infinity from a broken input must not turn the
  // whole line into NaN through the baseline fit.
  void bad_bins_do_not_poison_the_baseline_data()
  {
    QTest::addColumn<float>("bad");
    QTest::newRow("zero") << 0.0f;
    QTest::newRow("negative") << -3.0f;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
  }

  void bad_bins_do_not_poison_the_baseline()
  {
    QFETCH(float, bad);
    std::vector<float> s(2000);
    // A slow sine baseline times a ripple with a period of 7 bins, ranging from 500 to 2400; bins
    // 10 and 1500 are then broken.
    for (int i = 0; i < 2000; ++i)
      s[i] = 1000.0f * (1.0f + 0.5f * std::sin(i * 0.01f)) * (1.0f + 0.1f * (i % 7));
    s[10] = bad;
    s[1500] = bad;
    ::flat4(s.data(), 2000, 1);
    for (int i = 0; i < 2000; ++i)
      QVERIFY2(std::isfinite(s[i]), qPrintable(QString::number(i)));
    // Flattened: the quiet baseline sits near 0 dB, not far away.
    std::vector<float> middle(s.begin() + 100, s.begin() + 1400);
    std::sort(middle.begin(), middle.end());
    QVERIFY(std::fabs(middle[middle.size() / 2]) < 3.0f);
  }

  void flatten_removes_a_slope()
  {
    // A baseline rising 20 dB across the line with a strong carrier on top.
    std::vector<float> s(3000);
    for (int i = 0; i < 3000; ++i)
      s[i] = std::pow(10.0f, (10.0f + 20.0f * i / 3000.0f) / 10.0f);
    s[1500] = 1e6f;
    ::flat4(s.data(), 3000, 1);
    QVERIFY(std::fabs(s[100]) < 0.5f);
    QVERIFY(std::fabs(s[2900]) < 0.5f);
    QVERIFY(s[1500] > 30.0f);
  }

  void few_values_use_the_last_segment()
  {
    // Five equal values: the fit works on the last segment alone, and a flat line comes out at 0
    // dB.
    std::vector<float> s {10, 10, 10, 10, 10};
    ::flat4(s.data(), 5, 1);
    for (float v : s)
      QVERIFY(std::fabs(v) < 1e-3f);
  }
};

QTEST_APPLESS_MAIN(TestFlat4)
#include "tst_flat4.moc"
