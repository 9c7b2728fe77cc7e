// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dec_data.h"
#include "lib/dsp/four2a.h"
#include "lib/dsp/indexx.h"
#include "lib/dsp/symspec.h"
#include "lib/dsp/wav12.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Leak checks are built in under AddressSanitizer, whether GCC announces it with
// __SANITIZE_ADDRESS__ or Clang with __has_feature; the LeakSanitizer interface is included only
// then.
#define KOVA_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVA_LEAK_CHECKS 1
#endif
#endif
#if KOVA_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

// These declarations let addColumn and QFETCH carry vectors as row data in indexxOrder.
Q_DECLARE_METATYPE(std::vector<float>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace
{
  // Switches LeakSanitizer off or on in sanitized builds; in any other build it does nothing.
  void leak_checks(bool on)
  {
#if KOVA_LEAK_CHECKS
    if (on)
      __lsan_enable();
    else
      __lsan_disable();
#else
    Q_UNUSED(on)
#endif
  }

  // Allocations made while one of these lives are not reported as leaks.
  struct LeakChecksOff
  {
    // Leak checks stay off from construction to destruction, so a brace scope marks exactly which
    // allocations are exempt.
    LeakChecksOff() { leak_checks(false); }
    ~LeakChecksOff() { leak_checks(true); }
  };

  // A null array with nfft -2 asks four2a for its cached plan count, which comes back through the
  // by-reference ndim argument.
  int plan_count()
  {
    int n = 0;
    four2a(static_cast<std::complex<float> *>(nullptr), -2, n, 1, 1);
    return n;
  }

  // nfft -1 with ndim 1 releases every cached plan; four2aCache and four2aBadRequests check that
  // the count drops to 0 afterwards.
  void release_plans()
  {
    int ndim = 1;
    four2a(static_cast<std::complex<float> *>(nullptr), -1, ndim, 1, 1);
  }

  // Writes a sine at the 12,000 Hz sample rate into dec_data.id2[from, to). For example, f 1,000
  // at i 3 gives sin(pi/2), so the sample is the full amplitude.
  void put_tone(double f, double amplitude, int from, int to)
  {
    for (int i = from; i < to; ++i)
      dec_data.id2[i] = qint16(std::lround(amplitude * std::sin(2 * M_PI * f * i / 12000.0)));
  }

  // std::max_element returns the first of equal maxima, so ties go to the lowest index.
  int argmax(float const *v, int n)
  {
    return int(std::max_element(v, v + n) - v);
  }
}

// Every test shares the global dec_data buffer, and its contents carry from one test to the next.
// Only the spectrum state is rebuilt before each test.
class TestDsp : public QObject
{
  Q_OBJECT

  // A fresh spectrum state for every test: each starts a new period.
  std::unique_ptr<SymspecState> m_spectrum;

private slots:
  // Qt Test runs init before every test slot.
  void init() { m_spectrum = std::make_unique<SymspecState>(); }
  void symspecFirstCall();
  void symspecEarlyReturns();
  void symspecToneAndLevel();
  void symspecStepsBeyondCapacity();
  void symspecWindowFollowsNsps();
  void four2aRoundTrip_data();
  void four2aRoundTrip();
  void four2aCache();
  void four2aBadRequests();
  void wav12Counts_data();
  void wav12Counts();
  void wav12Sine();
  void wav12EightBit();
  void indexxOrder_data();
  void indexxOrder();
};

void TestDsp::symspecFirstCall()
{
  std::fill(dec_data.id2, dec_data.id2 + 20000, qint16(1000));
  float px = -1, df3 = 0;
  std::vector<float> s(kova::ss_bins);
  int ihsym = 42, npts8 = 0;
  // 3,456 samples make exactly one step. npts8 is 3456 / 8 = 432.
  QVERIFY(symspec(*m_spectrum, dec_data, 3456, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(ihsym, 1);
  QCOMPARE(px, 0.0f);  // no samples are new at the first step of a period
  // 12,000 / 16,384: the bin width of a 16,384-point transform at 12 kHz.
  QCOMPARE(df3, 0.732421875f);
  QCOMPARE(npts8, 432);
}

void TestDsp::symspecEarlyReturns()
{
  float px = 0, df3 = 0;
  std::vector<float> s(kova::ss_bins, -1.0f);
  int ihsym = 5, npts8 = 0;
  float const before = dec_data.ss_avg[100];
  // With fewer than 2,048 samples nothing is computed: ihsym becomes 0 and s and ss_avg stay
  // untouched, yet npts8 is still 2047 / 8 = 255.
  QVERIFY(symspec(*m_spectrum, dec_data, 2047, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(ihsym, 0);
  QCOMPARE(npts8, 255);
  QCOMPARE(dec_data.ss_avg[100], before);
  QCOMPARE(s[0], -1.0f);
  ihsym = 5;
  // A count far beyond the buffer leaves ihsym at 5 but still sets npts8 to 1440001 / 8 = 180000.
  QVERIFY(symspec(*m_spectrum, dec_data, 1440001, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(ihsym, 5);
  QCOMPARE(npts8, 180000);
  QVERIFY(symspec(*m_spectrum, dec_data, 2055, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(npts8, 256);
}

void TestDsp::symspecToneAndLevel()
{
  std::fill(dec_data.id2, dec_data.id2 + kova::rx_samples, qint16(0));
  put_tone(1000.0, 1000.0, 0, 40000);
  dec_data.id2[29000] = -32768;  // full scale among the new samples of a later step
  float px = 0, df3 = 0;
  std::vector<float> s(kova::ss_bins);
  int ihsym = 0, npts8 = 0;
  // A count below the previous one starts a new period.
  QVERIFY(symspec(*m_spectrum, dec_data, 2048, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(ihsym, 1);
  // Steps of 3,456 from 5,504 up to 29,696 make eight more calls, so ihsym ends at 9.
  for (int k = 2048 + 3456; k <= 32000; k += 3456)
    QVERIFY(symspec(*m_spectrum, dec_data, k, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(ihsym, 9);
  // Exactly 90.0 is expected, although 20·log10(32768) is about 90.3.
  QCOMPARE(px, 90.0f);  // not 90.3

  // 1000 / 0.732421875 = 1365.33, which rounds to bin 1,365.
  int const bin = int(std::lround(1000.0 / df3));
  QCOMPARE(argmax(s.data(), kova::ss_bins), bin);
  QCOMPARE(argmax(dec_data.ss_avg, kova::ss_bins), bin);
  // Bin-major: the steps of one bin are contiguous.
  std::vector<float> step(kova::ss_bins);
  for (int j = 0; j < kova::ss_bins; ++j)
    step[j] = dec_data.ss[j * kova::ss_steps + (ihsym - 1)];
  QCOMPARE(argmax(step.data(), kova::ss_bins), bin);
  // The returned line equals 6.3 times the value stored for the same step at the peak bin.
  QCOMPARE(s[bin], 6.3f * step[bin]);

  // All-zero samples: level 0 and an all-zero line.
  std::fill(dec_data.id2, dec_data.id2 + kova::rx_samples, qint16(0));
  // Dropping back to 2,048 starts a new period, so the next step sees only zero samples.
  QVERIFY(symspec(*m_spectrum, dec_data, 2048, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QVERIFY(symspec(*m_spectrum, dec_data, 2048 + 3456, 0, 6912, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(px, 0.0f);
  QVERIFY(std::all_of(s.begin(), s.end(), [](float v) { return v == 0.0f; }));
}

void TestDsp::symspecStepsBeyondCapacity()
{
  std::fill(dec_data.id2, dec_data.id2 + kova::rx_samples, qint16(0));
  put_tone(1500.0, 3000.0, 0, kova::rx_samples);
  float px = 0, df3 = 0;
  std::vector<float> s(kova::ss_bins);
  int ihsym = 0, npts8 = 0;
  // nsps 3,456 advances 1,728 samples per step, so 184 calls bring ihsym to 184.
  int k = 2048;
  QVERIFY(symspec(*m_spectrum, dec_data, k, 0, 3456, px, s.data(), df3, ihsym, npts8));
  for (int i = 1; i < 184; ++i)
    QVERIFY(symspec(*m_spectrum, dec_data, k += 1728, 0, 3456, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(ihsym, 184);
  std::vector<float> const ss(dec_data.ss, dec_data.ss + kova::ss_bins * kova::ss_steps);
  float const avg = dec_data.ss_avg[2048];
  // Two more steps of silence: nothing is stored, not even into the next
  // bin's row, while the average keeps counting them.
  std::fill(dec_data.id2, dec_data.id2 + kova::rx_samples, qint16(0));
  QVERIFY(symspec(*m_spectrum, dec_data, k += 1728, 0, 3456, px, s.data(), df3, ihsym, npts8));
  QVERIFY(symspec(*m_spectrum, dec_data, k += 1728, 0, 3456, px, s.data(), df3, ihsym, npts8));
  QCOMPARE(ihsym, 186);
  QVERIFY(std::equal(ss.begin(), ss.end(), dec_data.ss));
  // The two silent steps add nothing but raise the count, so the average scales by 184/186.
  QVERIFY(qAbs(dec_data.ss_avg[2048] - avg * 184.0f / 186.0f) < 1e-4f * avg + 1e-6f);
}

void TestDsp::symspecWindowFollowsNsps()
{
  // A tone centred on bin 1,365: the half-length step's narrower window
  // spreads it further into the neighbouring bins.
  put_tone(1365 * 0.732421875, 1000.0, 0, kova::rx_samples);
  float px = 0, df3 = 0;
  std::vector<float> s(kova::ss_bins);
  auto spread = [&](int nsps) {
    int ihsym = 0, npts8 = 0;
    int k = 2048;  // below the previous count: a new period
    QVERIFY(symspec(*m_spectrum, dec_data, k, 0, nsps, px, s.data(), df3, ihsym, npts8));
    // Steps until ihsym·nsps/2 reaches 16384 + nsps. That is 7 steps for 6,912 (24,192 ≥ 23,296)
    // and 12 for 3,456 (20,736 ≥ 19,840).
    while (ihsym * (nsps / 2) < 16384 + nsps)
      QVERIFY(
          symspec(*m_spectrum, dec_data, k += nsps / 2, 0, nsps, px, s.data(), df3, ihsym, npts8));
    QCOMPARE(argmax(s.data(), kova::ss_bins), 1365);
  };
  spread(6912);
  // Spread is measured as the level four bins from the peak, relative to the peak.
  float const wide = s[1369] / s[1365];
  spread(3456);
  float const narrow = s[1369] / s[1365];
  QVERIFY2(narrow > 2 * wide, qPrintable(QString("%1 %2").arg(wide).arg(narrow)));
  // Going back to 6,912 within the same state must restore the wide window's ratio, so the window
  // tracks the current nsps rather than the first one seen.
  spread(6912);
  QVERIFY(qAbs(s[1369] / s[1365] - wide) < 0.05f * wide);
}

void TestDsp::four2aRoundTrip_data()
{
  QTest::addColumn<int>("nfft");
  QTest::newRow("power of two") << 1024;
  QTest::newRow("2*3*5*7 factors") << 1050;
}

void TestDsp::four2aRoundTrip()
{
  QFETCH(int, nfft);
  // The real in-place transform needs nfft + 2 floats, room for nfft/2 + 1 complex bins.
  std::vector<float> a(nfft + 2);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < nfft; ++i)
    a[i] = u(rng);
  std::vector<float> const in(a.begin(), a.begin() + nfft);
  int ndim = 1;
  // Forward real-to-complex (iform 0), then inverse back (iform -1). There is no normalisation, so
  // the round trip scales every sample by nfft.
  QCOMPARE(four2a(a.data(), nfft, ndim, -1, 0), Four2aStatus::ok);
  QCOMPARE(four2a(a.data(), nfft, ndim, 1, -1), Four2aStatus::ok);
  for (int i = 0; i < nfft; ++i)
    QVERIFY(qAbs(a[i] - in[i] * nfft) < 1e-3f * nfft);

  std::vector<std::complex<float>> c(nfft);
  for (auto &v : c)
    v = {u(rng), u(rng)};
  auto const cin = c;
  QCOMPARE(four2a(c.data(), nfft, ndim, -1, 1), Four2aStatus::ok);
  QCOMPARE(four2a(c.data(), nfft, ndim, 1, 1), Four2aStatus::ok);
  for (int i = 0; i < nfft; ++i)
    QVERIFY(std::abs(c[i] - cin[i] * float(nfft)) < 1e-3f * nfft);
}

void TestDsp::four2aCache()
{
  // A plan is cached per array and direction. a and b forward make two plans, repeating a reuses
  // one, and a inverse adds a third.
  release_plans();
  QCOMPARE(plan_count(), 0);
  std::vector<std::complex<float>> a(64), b(64);
  int ndim = 1;
  four2a(a.data(), 64, ndim, -1, 1);
  four2a(b.data(), 64, ndim, -1, 1);
  four2a(a.data(), 64, ndim, -1, 1);
  QCOMPARE(plan_count(), 2);
  four2a(a.data(), 64, ndim, 1, 1);
  QCOMPARE(plan_count(), 3);
  release_plans();
  // This plan is forgotten unfreed below, as the cache's contract allows: a
  // loss made on purpose, which the leak checker is told about.
  {
    LeakChecksOff lost_on_purpose;
    four2a(a.data(), 64, ndim, 1, 1);
  }
  QCOMPARE(plan_count(), 1);
  // ndim -999 with nfft -1 empties the cache without freeing the plan made just above, which is
  // why that plan was created with leak checks off.
  ndim = -999;
  four2a(static_cast<std::complex<float> *>(nullptr), -1, ndim, 1, 1);
  QCOMPARE(plan_count(), 0);
}

void TestDsp::four2aBadRequests()
{
  // The process carries on after a request it cannot serve.
  std::vector<std::complex<float>> a(8, {1, 2});
  int ndim = 1;
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unsupported request in four2a"));
  QCOMPARE(four2a(a.data(), 8, ndim, -1, -1), Four2aStatus::unsupported);
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unsupported request in four2a"));
  QCOMPARE(four2a(a.data(), 8, ndim, 1, 0), Four2aStatus::unsupported);
  QCOMPARE(a[3], std::complex<float>(1, 2));

  release_plans();
  // One more array than the cache holds: the first four2a_max_plans fill it and the last is
  // refused.
  std::vector<std::vector<std::complex<float>>> arrays(four2a_max_plans + 1,
                                                       std::vector<std::complex<float>>(2));
  for (int i = 0; i < four2a_max_plans; ++i)
    QCOMPARE(four2a(arrays[i].data(), 2, ndim, -1, 1), Four2aStatus::ok);
  QCOMPARE(plan_count(), four2a_max_plans);
  QTest::ignoreMessage(QtWarningMsg, "Too many FFTW plans requested.");
  QCOMPARE(four2a(arrays.back().data(), 2, ndim, -1, 1), Four2aStatus::too_many_plans);
  // Known keys still work with a full cache.
  QCOMPARE(four2a(arrays[5].data(), 2, ndim, -1, 1), Four2aStatus::ok);
  release_plans();
  QCOMPARE(plan_count(), 0);
}

void TestDsp::wav12Counts_data()
{
  QTest::addColumn<int>("in");
  QTest::addColumn<int>("out");
  QTest::newRow("empty") << 0 << 0;
  QTest::newRow("one second") << 11025 << 12000;
  QTest::newRow("sixty seconds") << 661500 << 720000;
  QTest::newRow("longer is cut") << 700000 << 720000;
}

void TestDsp::wav12Counts()
{
  QFETCH(int, in);
  QFETCH(int, out);
  // The buffer is prefilled with 1 so the check below proves that everything from npts up to
  // 720,000 is zeroed.
  std::fill(dec_data.id2, dec_data.id2 + kova::rx_samples, qint16(1));
  int npts = in;
  QVERIFY(wav12(dec_data.id2, dec_data.id2, npts, 16));
  QCOMPARE(npts, out);
  QVERIFY(std::all_of(dec_data.id2 + npts, dec_data.id2 + 720000, [](qint16 v) { return v == 0; }));
  if (in == 0)
    QCOMPARE(dec_data.id2[0], qint16(0));
}

void TestDsp::wav12Sine()
{
  // Four seconds at 11,025 Hz resample to 48,000 samples at 12 kHz.
  int const n = 11025 * 4;
  for (int i = 0; i < n; ++i)
    dec_data.id2[i] = qint16(std::lround(10000 * std::sin(2 * M_PI * 1000.0 * i / 11025.0)));
  int npts = n;
  QVERIFY(wav12(dec_data.id2, dec_data.id2, npts, 16));
  QCOMPARE(npts, 48000);
  // Away from the ends: a 1 kHz sine at 12 kHz, amplitude 0.7056 x 10,000.
  int peak = 0, crossings = 0;
  for (int i = 12000; i < 36000; ++i) {
    peak = std::max(peak, std::abs(int(dec_data.id2[i])));
    if ((dec_data.id2[i] >= 0) != (dec_data.id2[i + 1] >= 0))
      ++crossings;
  }
  QVERIFY2(qAbs(peak - 7056) < 30, qPrintable(QString::number(peak)));
  // Samples 12,000 to 36,000 span two seconds of a 1 kHz sine, which is 4,000 zero crossings.
  QVERIFY(qAbs(crossings - 4000) <= 2);
}

void TestDsp::wav12EightBit()
{
  // npts counts 16-bit words: 6,000 words are 12,000 bytes.
  auto *bytes = reinterpret_cast<unsigned char *>(dec_data.id2);
  // A byte of 128 is the unsigned 8-bit zero, so every output sample must be 0. npts becomes
  // int(12000 · 12000 / 11025) = 13,061.
  std::fill(bytes, bytes + 12000, 128);
  int npts = 6000;
  QVERIFY(wav12(dec_data.id2, bytes, npts, 8));
  QCOMPARE(npts, int(12000 * 12000.0f / 11025.0f));
  QVERIFY(std::all_of(dec_data.id2, dec_data.id2 + npts, [](qint16 v) { return v == 0; }));

  // 11,025 words are 22,050 bytes, two seconds at 11,025 Hz, giving 24,000 output samples. 1,270 ×
  // 0.7056 ≈ 896.
  std::fill(bytes, bytes + 22050, 255);
  npts = 11025;
  QVERIFY(wav12(dec_data.id2, bytes, npts, 8));
  QCOMPARE(npts, 24000);
  // 255 maps to 1,270, times the 0.7056 gain in the middle of the record.
  QVERIFY(qAbs(dec_data.id2[12000] - 896) <= 2);
}

void TestDsp::indexxOrder_data()
{
  QTest::addColumn<std::vector<float>>("values");
  QTest::newRow("three") << std::vector<float> {3.0f, 1.0f, 2.0f};
  QTest::newRow("one") << std::vector<float> {5.0f};
  QTest::newRow("equal") << std::vector<float>(20, 1.5f);
  std::vector<float> many(5000);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-100, 100);
  for (auto &v : many)
    v = std::round(u(rng));
  QTest::newRow("many with ties") << many;
  std::vector<float> sorted(1000);
  std::iota(sorted.begin(), sorted.end(), 0.0f);
  QTest::newRow("already sorted") << sorted;
}

void TestDsp::indexxOrder()
{
  QFETCH(std::vector<float>, values);
  auto const copy = values;
  // indx is prefilled with -1 so that any entry indexx leaves unwritten fails the permutation
  // check. The indices it writes are 1-based.
  std::vector<int> indx(values.size(), -1);
  QVERIFY(indexx(values.data(), int(values.size()), indx.data()));
  QCOMPARE(values, copy);
  std::vector<int> seen = indx;
  std::sort(seen.begin(), seen.end());
  for (size_t i = 0; i < seen.size(); ++i)
    QCOMPARE(seen[i], int(i + 1));
  for (size_t i = 1; i < indx.size(); ++i)
    QVERIFY(values[indx[i - 1] - 1] <= values[indx[i] - 1]);
  if (values.size() == 3)
    QCOMPARE(indx, (std::vector<int> {2, 3, 1}));
  int untouched = 7;
  // With n = 0 nothing may be written, so the sentinel stays 7.
  QVERIFY(indexx(values.data(), 0, &untouched));
  QCOMPARE(untouched, 7);
}

QTEST_GUILESS_MAIN(TestDsp)
#include "tst_dsp.moc"
