// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/modulator.h"
#include "core/kovadatetime.h"
#include "lib/txdata.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
  constexpr qint64 epoch = 1765497600000;  // a day start: every period position 0

  // Reads up to `frames` mono frames in chunks as the playback stream would;
  // stops early when the modulator returns nothing.
  std::vector<qint16> pull(Modulator &m, qint64 frames, int chunk = 4096)
  {
    std::vector<qint16> out;
    std::vector<qint16> buf(chunk);
    while (static_cast<qint64>(out.size()) < frames) {
      qint64 const want = std::min<qint64>(chunk, frames - static_cast<qint64>(out.size()));
      qint64 const got = m.read(reinterpret_cast<char *>(buf.data()), want * 2);
      if (got <= 0)
        break;
      out.insert(out.end(), buf.begin(), buf.begin() + got / 2);
    }
    return out;
  }

  // Power of a sinusoid at f in the samples (Goertzel).
  double power(std::vector<qint16> const &x, size_t from, size_t count, double f)
  {
    double const w = 2.0 * M_PI * f / 48000.0;
    double s1 = 0, s2 = 0;
    double const c = 2.0 * std::cos(w);
    for (size_t i = from; i < from + count; ++i) {
      double const s0 = x[i] + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
  }

  int peak(std::vector<qint16> const &x, size_t from, size_t count)
  {
    int p = 0;
    for (size_t i = from; i < from + count && i < x.size(); ++i)
      p = std::max(p, std::abs(int(x[i])));
    return p;
  }
}

class TestModulator : public QObject
{
  Q_OBJECT

  KOVADateTime clock;

private slots:
  void init()
  {
    std::fill(std::begin(itone), std::end(itone), 0);
    std::fill(std::begin(icw), std::end(icw), 0);
  }

  void ft8LeadInThenWaveform();
  void ft8LateStartAndEnd();
  void toneFrequency_data();
  void toneFrequency();
  void frequencyChangeKeepsPhase();
  void frequencySpread();
  void startRamp_data();
  void startRamp();
  void cwIdentifier();
  void noCwInShortPeriods();
  void testNoise();
  void tuneOffStops();
};

void TestModulator::ft8LeadInThenWaveform()
{
  for (int i = 0; i < kova::foxcom_size; ++i)
    foxcom[i] = 0.5f * std::sin(i * 0.01f);
  Modulator m(48000, 15.0, &clock);
  QSignalSpy states(&m, &Modulator::stateChanged);
  clock.pin_system_time(epoch + 15000 * 7 + 200);
  m.start(79, 1920, 1500, -3, nullptr, AudioDevice::Mono, true, 99, 15);
  QCOMPARE(m.state(), Modulator::Synchronizing);

  std::vector<qint16> buf(4096, 1);
  QCOMPARE(m.read(reinterpret_cast<char *>(buf.data()), 8192), qint64(8192));
  QVERIFY(std::all_of(buf.begin(), buf.end(), [](qint16 v) { return v == 0; }));

  // 14,400 - 4,096 = 10,304 silent frames remain, then the waveform from its start.
  auto const rest = pull(m, 10304 + 2000);
  QCOMPARE(m.state(), Modulator::Active);
  QCOMPARE(states.count(), 2);
  QVERIFY(std::all_of(rest.begin(), rest.begin() + 10304, [](qint16 v) { return v == 0; }));
  for (int k : {0, 1, 100, 1999})
    QCOMPARE(int(rest[10304 + k]), int(std::floor(foxcom[k] * 32767.0 + 0.5)));
}

void TestModulator::ft8LateStartAndEnd()
{
  std::fill(foxcom, foxcom + kova::foxcom_size, 0.5f);
  Modulator m(48000, 15.0, &clock);
  clock.pin_system_time(epoch + 700);
  m.start(79, 1920, 1500, -3, nullptr, AudioDevice::Mono, true, 99, 15);
  QCOMPARE(m.state(), Modulator::Active);
  // 200 ms of the waveform already lie in the past: 9,600 frames are skipped.
  int const left = kova::foxcom_size - 9600;
  auto const out = pull(m, left + 10000);
  QCOMPARE(int(out.size()), left + 10000);
  QVERIFY(std::all_of(out.begin(), out.begin() + left, [](qint16 v) { return v == 16384; }));
  // The frame one past the waveform's end reads nothing beyond the array.
  QVERIFY(std::all_of(out.begin() + left, out.end(), [](qint16 v) { return v == 0; }));
  QCOMPARE(m.state(), Modulator::Active);  // silence until stopped
  m.stop();
  QCOMPARE(m.state(), Modulator::Idle);
  QVERIFY(!m.isOpen());
}

void TestModulator::toneFrequency_data()
{
  QTest::addColumn<double>("spacing");
  QTest::addColumn<int>("tone");
  QTest::addColumn<double>("expected");
  QTest::newRow("JT9 tone 3") << 1.7361111111111112 << 3 << 1000 + 3 * 1.7361111111111112;
  QTest::newRow("spacing 0 is the symbol rate") << 0.0 << 2 << 1000 + 2 * 12000.0 / 6912;
  QTest::newRow("fixed audio frequency") << 1.7361111111111112 << 1500 << 1500.0;
}

void TestModulator::toneFrequency()
{
  QFETCH(double, spacing);
  QFETCH(int, tone);
  QFETCH(double, expected);
  std::fill(itone, itone + 85, tone);
  Modulator m(48000, 60.0, &clock);
  clock.pin_system_time(epoch);
  m.start(85, 6912, 1000, spacing, nullptr, AudioDevice::Mono, false, 99, 60);
  auto const out = pull(m, 4 * 48000);
  // 4 s give 0.25 Hz resolution; JT9's neighbouring tones are 1.74 Hz away.
  double const on = power(out, 0, out.size(), expected);
  for (double off : {-1.7361111111111112, 1.7361111111111112, -3.47, 3.47})
    QVERIFY2(on > 50 * power(out, 0, out.size(), expected + off), qPrintable(QString::number(off)));
  QVERIFY(peak(out, 1000, 47000) >= 32766);
}

void TestModulator::frequencyChangeKeepsPhase()
{
  Modulator m(48000, 60.0, &clock);
  clock.pin_system_time(epoch);
  m.start(85, 6912, 1000, 1.7361111111111112, nullptr, AudioDevice::Mono, false, 99, 60);
  // 30,017 frames leave the 1 kHz oscillator about 2.2 rad into its cycle,
  // where a restarted phase would show as a step of some 20,000.
  auto out = pull(m, 30017);
  m.setFrequency(1100);
  auto const after = pull(m, 48000);
  out.insert(out.end(), after.begin(), after.end());
  int step = 0;
  for (size_t i = 1000; i < out.size(); ++i)
    step = std::max(step, std::abs(out[i] - out[i - 1]));
  // The largest step of a full-scale 1,100 Hz sine is 2 pi 1100 / 48000 x 32767.
  QVERIFY2(step <= 4720, qPrintable(QString::number(step)));
  double const at1100 = power(out, 30017, 48000, 1100);
  QVERIFY(at1100 > 100 * power(out, 30017, 48000, 1000));
}

void TestModulator::frequencySpread()
{
  Modulator m(48000, 120.0, &clock);
  m.m_fSpread = 20.0;
  clock.pin_system_time(epoch);
  m.start(162, 8192, 1500, 1.46484375, nullptr, AudioDevice::Mono, false, 99, 120);
  auto const out = pull(m, 61 * 480);
  // Within one 480-frame cell the tone is steady: x[n-1] + x[n+1] = 2 cos(w) x[n].
  std::vector<double> f;
  for (int cell = 1; cell < 61; ++cell) {
    double num = 0, den = 0;
    for (int n = cell * 480 + 1; n < cell * 480 + 479; ++n) {
      num += double(out[n]) * (out[n - 1] + out[n + 1]);
      den += 2.0 * out[n] * out[n];
    }
    f.push_back(std::acos(num / den) * 48000 / (2 * M_PI));
  }
  double mean = 0;
  for (double v : f) {
    QVERIFY2(qAbs(v - 1500) <= 10.01, qPrintable(QString::number(v)));
    mean += v / f.size();
  }
  QVERIFY(std::count_if(f.begin(), f.end(), [](double v) { return qAbs(v - 1500) > 2; }) >= 10);
  QVERIFY(qAbs(mean - 1500) < 3);
}

void TestModulator::startRamp_data()
{
  QTest::addColumn<double>("nsps");
  QTest::addColumn<int>("lateMs");
  QTest::addColumn<bool>("rising");
  QTest::newRow("MSK144 on time rises") << 6.0 << 0 << true;
  QTest::newRow("MSK144 2 ms late at full scale") << 6.0 << 2 << false;
  QTest::newRow("JT65 1 ms late at full scale") << 4458.231292517007 << 1001 << false;
}

void TestModulator::startRamp()
{
  QFETCH(double, nsps);
  QFETCH(int, lateMs);
  QFETCH(bool, rising);
  Modulator m(48000, 60.0, &clock);
  clock.pin_system_time(epoch + lateMs);
  m.start(126, nsps, 1000, nsps == 6.0 ? 1000 : 2.691650390625, nullptr, AudioDevice::Mono, true,
          99, 60);
  QCOMPARE(m.state(), Modulator::Active);
  auto const out = pull(m, 480);
  if (rising)
    QVERIFY(peak(out, 0, 48) < 1500);
  else
    QVERIFY(peak(out, 0, 48) >= 32700);
  QVERIFY(peak(out, 400, 80) >= 32700);
}

void TestModulator::cwIdentifier()
{
  icw[0] = 3;
  icw[1] = 1;
  icw[2] = 0;
  icw[3] = 1;
  Modulator m(48000, 60.0, &clock);
  QSignalSpy states(&m, &Modulator::stateChanged);
  clock.pin_system_time(epoch);
  m.start(85, 6912, 1000, 1.7361111111111112, nullptr, AudioDevice::Mono, false, 99, 60);
  qint64 const message = 85 * 4 * 6912;
  auto const out = pull(m, message + 4 * 2560 + 1000);
  QCOMPARE(m.state(), Modulator::Idle);
  QCOMPARE(states.count(), 2);
  // The call that ends the message pads its buffer with silence; the next
  // one sends the identifier's three 2,560-frame elements, and the fourth
  // never starts.
  qint64 const cw = qint64(out.size()) - 3 * 2560;
  QVERIFY(cw > message && cw <= message + 4096);
  QCOMPARE(peak(out, message + 1, cw - message - 1), 0);
  // Key down reaches full scale without the 16-bit envelope misbehaving ...
  QVERIFY(peak(out, cw + 600, 1900) >= 32700);
  // ... key up decays to silence within 512 frames ...
  QCOMPARE(peak(out, cw + 2560 + 520, 2000), 0);
  // ... and the third element keys again.
  QVERIFY(peak(out, cw + 2 * 2560 + 600, 1900) >= 32700);
  QCOMPARE(m.read(reinterpret_cast<char *>(std::vector<qint16>(16).data()), 32), qint64(0));
}

void TestModulator::noCwInShortPeriods()
{
  icw[0] = 3;
  icw[1] = 1;
  icw[3] = 1;
  std::fill(foxcom, foxcom + kova::foxcom_size, 0.25f);
  Modulator m(48000, 15.0, &clock);
  clock.pin_system_time(epoch + 500);
  m.start(79, 1920, 1500, -3, nullptr, AudioDevice::Mono, true, 99, 15);
  auto const out = pull(m, kova::foxcom_size + 3 * 2560);
  QCOMPARE(qint64(out.size()), qint64(kova::foxcom_size + 3 * 2560));
  QCOMPARE(m.state(), Modulator::Active);
  QCOMPARE(peak(out, kova::foxcom_size, 3 * 2560), 0);
}

void TestModulator::testNoise()
{
  std::fill(foxcom, foxcom + kova::foxcom_size, 0.0f);
  Modulator m(48000, 15.0, &clock);
  clock.pin_system_time(epoch + 600);
  m.start(79, 1920, 1500, -3, nullptr, AudioDevice::Mono, true, -10, 15);
  auto const out = pull(m, 48000);
  double sum2 = 0;
  for (qint16 v : out)
    sum2 += double(v) * v;
  double const rms = std::sqrt(sum2 / out.size());
  // Signal factor 10^-0.8 < 1, so the noise scale stays 3,000.
  QVERIFY2(rms > 2800 && rms < 3200, qPrintable(QString::number(rms)));
}

void TestModulator::tuneOffStops()
{
  Modulator m(48000, 15.0, &clock);
  m.tune(true);
  QVERIFY(m.isTuning());
  QCOMPARE(m.state(), Modulator::Idle);
  clock.pin_system_time(epoch + 300);
  m.start(79, 1920, 1500, -3, nullptr, AudioDevice::Both, true, 99, 15);
  QCOMPARE(m.state(), Modulator::Active);  // no lead-in while tuning
  std::vector<qint16> st(2 * 500);
  QCOMPARE(m.read(reinterpret_cast<char *>(st.data()), 4 * 500), qint64(4 * 500));
  // A tune carrier is synthesised (not the waveform) into both channels.
  QCOMPARE(st[2 * 300], st[2 * 300 + 1]);
  QVERIFY(peak(st, 400, 400) > 30000);
  m.tune(false);
  QCOMPARE(m.state(), Modulator::Idle);
  QVERIFY(!m.isOpen());
}

QTEST_GUILESS_MAIN(TestModulator)
#include "tst_modulator.moc"
