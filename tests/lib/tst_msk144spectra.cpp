// SPDX-License-Identifier: GPL-3.0-or-later
// The MSK144 spectra: the fast-plot columns of the receive samples and the
// band-limited analytic signal of a decoder window.

#include "lib/msk144/msk144_spectra.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <vector>

class TestMsk144Spectra : public QObject
{
  Q_OBJECT

private slots:
  void plotColumns();
  void analyticBandPass_data();
  void analyticBandPass();
};

void TestMsk144Spectra::plotColumns()
{
  // 15 s of a 1,000 Hz tone at amplitude 1,000, then silence.
  std::vector<std::int16_t> id2(360000, 0);
  for (int i = 0; i < 20000; ++i)
    id2[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(1000.0 * std::sin(2 * M_PI * 1000.0 * i / 12000.0)));
  std::vector<float> green(703, -1.0f);
  std::vector<float> s(703 * 64, -1.0f);
  int jh = 55;

  // The first call of the run restarts at column 0; blocks of 512 every 256
  // samples (15 s period) until the next block would pass the samples.
  hspec(id2.data(), 3584, 1015, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 11);
  QVERIFY(std::fabs(green[0] - 20.0f * std::log10(1000.0f / std::sqrt(2.0f))) < 0.1f);
  // The tone lies nearest bin 43 (1,007.8 Hz), which value 22 (bins 43 and
  // 44) holds.
  int peak = 0;
  for (int i = 1; i < 64; ++i)
    if (s[static_cast<std::size_t>(i)] > s[static_cast<std::size_t>(peak)])
      peak = i;
  QCOMPARE(peak, 21);

  // Every further 3,584 samples adds 14 columns.
  hspec(id2.data(), 7168, 1015, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 25);
  // Far into the silent part: level 0 dB and zero power.
  for (int k = 10752; k <= 28672; k += 3584)
    hspec(id2.data(), k, 1015, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 25 + 6 * 14);
  QCOMPARE(green[static_cast<std::size_t>(jh)], 0.0f);
  for (int i = 0; i < 64; ++i)
    QCOMPARE(s[static_cast<std::size_t>(64 * jh + i)], 0.0f);

  // A 30 s period: 7 blocks of 512 per 3,584 samples.
  hspec(id2.data(), 3584, 3030, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 6);
  hspec(id2.data(), 7168, 3030, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 13);

  // Too few samples: column 0, nothing analysed. Too many: nothing at all.
  green[0] = 123.0f;
  hspec(id2.data(), 300, 1015, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 0);
  QCOMPARE(green[0], 123.0f);
  hspec(id2.data(), 360001, 1015, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 0);

  // The last column is overwritten once the plot is full.
  jh = 702;
  hspec(id2.data(), 3584 * 60, 1015, 1500, 100, 0.0f, green.data(), s.data(), jh);
  QCOMPARE(jh, 702);
}

void TestMsk144Spectra::analyticBandPass_data()
{
  QTest::addColumn<double>("freq");
  QTest::addColumn<double>("gain");
  QTest::newRow("centre") << 1500.0 << 1.0;
  QTest::newRow("flat edge") << 2400.0 << 1.0;
  QTest::newRow("half way down") << 2500.0 << 0.5;
  QTest::newRow("lower half way") << 500.0 << 0.5;
  QTest::newRow("stop band") << 2700.0 << 0.0;
  QTest::newRow("below the band") << 300.0 << 0.0;
}

void TestMsk144Spectra::analyticBandPass()
{
  QFETCH(double, freq);
  QFETCH(double, gain);
  // Bin-centred tones, so that only the zero padding's edges spread them.
  std::vector<float> d(7168);
  for (int i = 0; i < 7168; ++i)
    d[static_cast<std::size_t>(i)] =
        static_cast<float>(3.0 * std::cos(2 * M_PI * freq * i / 12000.0 + 0.3));
  static std::vector<std::complex<float>> c(8192);
  analytic(d.data(), 7168, 8192, c.data());
  double sum = 0.0;
  for (int i = 2000; i < 5000; ++i)
    sum += std::abs(c[static_cast<std::size_t>(i)]);
  const double mean = sum / 3000.0;
  QVERIFY2(std::fabs(mean - 3.0 * gain) < 0.03, qPrintable(QString::number(mean)));
  // Analytic: the phase turns forward at the tone's frequency.
  if (gain > 0.0) {
    const std::complex<float> step = c[3001] / c[3000];
    QVERIFY(std::fabs(std::arg(step) - 2 * M_PI * freq / 12000.0) < 1e-3);
  }
}

QTEST_APPLESS_MAIN(TestMsk144Spectra)
#include "tst_msk144spectra.moc"
