// SPDX-License-Identifier: GPL-3.0-or-later
// The real-time MSK144 front end: whole decoder windows of audio in, output
// lines out, with the noise estimate, report, repeat suppression and the
// handling of silent, clipped and noise-only windows.

#include "lib/ft8v2/packjt77_state.h"
#include "lib/msk144/msk144_codec.h"
#include "lib/msk144/msk144_spd.h"
#include "lib/msk144/mskrtd.h"
#include "tests/lib/tst_msk144_signal.h"

#include <QtTest>

#include <cstring>
#include <random>

namespace
{
  constexpr int window = msk144::window_samples;

  struct Burst
  {
    std::string msg;
    double freq = 1500.0;  // centre, Hz
    int start = 0;         // first sample in the window
    int frames = 3;
    double amplitude = 0.0;
  };

  std::vector<float> burst_audio(const Burst &b, double sigma, std::mt19937 &rng)
  {
    std::vector<float> audio(window, 0.0f);
    if (b.amplitude > 0.0) {
      std::string sent;
      int tones[144];
      int mtype = 0;
      genmsk_128_90(b.msg, 0, sent, tones, mtype);
      const int n = mtype == msk144::mtype_short ? 40 : 144;
      std::uniform_real_distribution<double> ph(0.0, 2.0 * M_PI);
      msk_test::add_tones(audio, tones, n, b.frames, b.start, b.freq, b.amplitude, ph(rng));
    }
    msk_test::add_noise(audio, sigma, rng);
    return audio;
  }

  struct Call
  {
    int nutc = 123015;
    float tsec = 3.0f;
    int ntol = 100;
    int depth = 1;
    std::string mycall = "K1ABC";
    std::string hiscall = "W9XYZ";
    bool shorts = false;
  };

  // The line of one window, up to its NUL; empty for none.
  QString run_window(const std::vector<std::int16_t> &id2, const Call &c)
  {
    char line[msk144::line_length];
    std::memset(line, 'x', sizeof line);
    msk144_window(id2.data(), c.nutc, c.tsec, c.ntol, 1500, c.depth, c.mycall, c.hiscall, c.shorts,
                  line);
    if (line[0] == '\0')
      return QString();
    const char *nul = static_cast<const char *>(std::memchr(line, '\0', sizeof line));
    if (!nul)
      return QString::fromLatin1(line, msk144::line_length);
    // Beyond the NUL the line is blank.
    for (const char *p = nul + 1; p < line + msk144::line_length; ++p)
      if (*p != ' ')
        return "bad tail";
    return QString::fromLatin1(line, static_cast<int>(nul - line));
  }

  QString window_line(const Burst &b, double sigma, const Call &c, std::mt19937 &rng)
  {
    return run_window(msk_test::to_int16(burst_audio(b, sigma, rng)), c);
  }

  int report_of(const QString &line)
  {
    return line.mid(6, 4).trimmed().toInt();
  }

  // Noise at about -20 dBFS rms; a sine of amplitude a at snr dB above it.
  constexpr double noise_sigma = 1000.0;
  double amplitude_for(double snr_db)
  {
    return noise_sigma / msk_test::sigma_for(1.0, snr_db);
  }
}

class TestMsk144Rtd : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void burstGivesTheLine_data();
  void burstGivesTheLine();
  void repeatsWithinAPeriod();
  void reportIsClamped();
  void silentWindow();
  void noiseClippingAndSilenceDecodeNothing_data();
  void noiseClippingAndSilenceDecodeNothing();
  void nonFiniteSignalInBurstSearch();
  void averagingNeedsDepth();
  void shortMessagesOwnPairOnly();
  void callChangeRestartsRecentCalls();
};

void TestMsk144Rtd::init()
{
  mskrtd_reset();
}

void TestMsk144Rtd::burstGivesTheLine_data()
{
  QTest::addColumn<QString>("msg");
  QTest::addColumn<int>("seed");
  QTest::addColumn<int>("ntol");
  QTest::addColumn<double>("snr");
  QTest::newRow("grid, tol 100") << "K1ABC W9XYZ EN37" << 1 << 100 << 6.0;
  QTest::newRow("report, tol 50") << "W9XYZ K1ABC -03" << 2 << 50 << 6.0;
  QTest::newRow("RR73, tol 200") << "K1ABC W9XYZ RR73" << 3 << 200 << 6.0;
  QTest::newRow("CQ, tol 400") << "CQ W9XYZ EN37" << 4 << 400 << 8.0;
  QTest::newRow("free text, tol 100") << "TNX 73 GL" << 5 << 100 << 6.0;
}

void TestMsk144Rtd::burstGivesTheLine()
{
  QFETCH(QString, msg);
  QFETCH(int, seed);
  QFETCH(int, ntol);
  QFETCH(double, snr);
  std::mt19937 rng(static_cast<unsigned>(seed));
  Call c;
  c.ntol = ntol;
  // A noise window first gives the report its reference.
  QVERIFY(window_line(Burst {}, noise_sigma, c, rng).isEmpty());
  std::uniform_real_distribution<double> df(-0.9 * ntol, 0.9 * ntol);
  std::uniform_int_distribution<int> at(0, window - 3 * 864);
  Burst b {msg.toStdString(), 1500.0 + df(rng), at(rng), 3, amplitude_for(snr)};
  c.tsec = 4.2f;
  const QString line = window_line(b, noise_sigma, c, rng);
  QCOMPARE(line.size(), 61);
  QCOMPARE(line.left(6), QString("123015"));
  QCOMPARE(line.mid(20, 4), QString(" &  "));
  QCOMPARE(line.mid(24), msg.leftJustified(37));
  const int report = report_of(line);
  QVERIFY2(report >= -8 && report <= 24, qPrintable(line));
  QCOMPARE(line.mid(6, 4), QString::number(report).rightJustified(4));
  // Time: within the burst, one decimal. Frequency: near the sent one.
  const double t = line.mid(10, 5).toDouble();
  QVERIFY2(t >= 4.2 + b.start / 12000.0 - 0.05 && t <= 4.2 + (b.start + 3 * 864) / 12000.0 + 0.05,
           qPrintable(line));
  QVERIFY(QRegularExpression("^ *\\d+\\.\\d$").match(line.mid(10, 5)).hasMatch());
  const int f = line.mid(15, 5).trimmed().toInt();
  QVERIFY2(std::abs(f - b.freq) <= 4.0, qPrintable(QString("%1 for %2").arg(line).arg(b.freq)));
}

void TestMsk144Rtd::repeatsWithinAPeriod()
{
  std::mt19937 rng(11);
  Call c;
  QVERIFY(window_line(Burst {}, noise_sigma, c, rng).isEmpty());
  const Burst b {"K1ABC W9XYZ R-05", 1510.0, 500, 3, amplitude_for(6.0)};
  const std::vector<std::int16_t> id2 = msk_test::to_int16(burst_audio(b, noise_sigma, rng));
  c.tsec = 1.0f;
  const QString first = run_window(id2, c);
  QVERIFY(!first.isEmpty());
  // The same report again in this period: suppressed.
  c.tsec = 1.3f;
  QVERIFY(run_window(id2, c).isEmpty());
  // A stronger copy: a higher report is written again.
  std::vector<float> louder =
      burst_audio(Burst {b.msg, 1510.0, 500, 3, amplitude_for(20.0)}, noise_sigma, rng);
  c.tsec = 1.6f;
  const QString stronger = run_window(msk_test::to_int16(louder), c);
  QVERIFY2(!stronger.isEmpty() && report_of(stronger) > report_of(first), qPrintable(stronger));
  // Time going backwards (a file replayed) starts a new period.
  c.tsec = 0.5f;
  QVERIFY(!run_window(id2, c).isEmpty());
  // So does the next period.
  c.nutc = 123030;
  c.tsec = 0.8f;
  QVERIFY(!run_window(id2, c).isEmpty());
  c.tsec = 1.1f;
  QVERIFY(run_window(id2, c).isEmpty());
}

void TestMsk144Rtd::reportIsClamped()
{
  std::mt19937 rng(12);
  Call c;
  // A very quiet reference, then a strong burst: far above 24 dB.
  QVERIFY(window_line(Burst {}, 20.0, c, rng).isEmpty());
  c.tsec = 1.0f;
  const QString high = window_line(Burst {"K1ABC W9XYZ 73", 1500.0, 800, 3, 8000.0}, 20.0, c, rng);
  QCOMPARE(report_of(high), 24);

  // A loud reference, then a window weaker than it: no defined ratio, the
  // floor of the range (never an undefined value).
  mskrtd_reset();
  QVERIFY(window_line(Burst {}, 8000.0, c, rng).isEmpty());
  c.nutc = 123030;
  const QString low = window_line(Burst {"K1ABC W9XYZ 73", 1500.0, 800, 3, 800.0}, 10.0, c, rng);
  QVERIFY(!low.isEmpty());
  QCOMPARE(report_of(low), -8);
}

void TestMsk144Rtd::silentWindow()
{
  std::mt19937 rng(13);
  Call c;
  QVERIFY(window_line(Burst {}, noise_sigma, c, rng).isEmpty());
  const float noise = mskrtd_noise();
  QVERIFY(noise > 0.0f);
  std::vector<std::int16_t> zeros(window, 0);
  c.tsec = 5.0f;
  QVERIFY(run_window(zeros, c).isEmpty());
  QCOMPARE(mskrtd_noise(), noise);
  // Its time still counts for the next window's period test: a window at an
  // earlier time starts a new period and writes again.
  const Burst b {"K1ABC W9XYZ RRR", 1500.0, 300, 3, amplitude_for(8.0)};
  const std::vector<std::int16_t> id2 = msk_test::to_int16(burst_audio(b, noise_sigma, rng));
  c.tsec = 6.0f;
  QVERIFY(!run_window(id2, c).isEmpty());
  c.tsec = 7.0f;
  QVERIFY(run_window(zeros, c).isEmpty());
  c.tsec = 6.5f;
  QVERIFY(!run_window(id2, c).isEmpty());
}

void TestMsk144Rtd::noiseClippingAndSilenceDecodeNothing_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("windows");
  QTest::addColumn<int>("depth");
  QTest::newRow("gaussian, fast") << "gauss" << 150 << 1;
  QTest::newRow("gaussian, deep") << "gauss" << 30 << 3;
  QTest::newRow("clipped noise, deep") << "clipped" << 20 << 3;
  QTest::newRow("full-scale square, deep") << "square" << 5 << 3;
  QTest::newRow("full-scale steps, deep") << "steps" << 5 << 3;
  QTest::newRow("near silence") << "tiny" << 20 << 3;
}

void TestMsk144Rtd::noiseClippingAndSilenceDecodeNothing()
{
  QFETCH(QString, kind);
  QFETCH(int, windows);
  QFETCH(int, depth);
  std::mt19937 rng(99);
  Call c;
  c.depth = depth;
  c.ntol = 200;
  c.shorts = true;
  for (int w = 0; w < windows; ++w) {
    std::vector<float> audio(window, 0.0f);
    if (kind == "gauss")
      msk_test::add_noise(audio, noise_sigma, rng);
    else if (kind == "clipped")
      msk_test::add_noise(audio, 30000.0, rng);
    else if (kind == "tiny")
      msk_test::add_noise(audio, 0.8, rng);
    else
      for (int i = 0; i < window; ++i)
        audio[static_cast<std::size_t>(i)] =
            ((kind == "square" ? i / 3 : i / (50 + w)) % 2) ? 32767.0f : -32768.0f;
    c.tsec = 0.3f * static_cast<float>(w % 50);
    const QString line = run_window(msk_test::to_int16(audio), c);
    QVERIFY2(line.isEmpty(), qPrintable(line));
  }
}

void TestMsk144Rtd::nonFiniteSignalInBurstSearch()
{
  // The analytic signal of a real window is always finite; the burst search
  // still must not turn non-finite input into a decode.
  std::vector<msk144::cfloat> c(6912, msk144::cfloat(std::nanf(""), 1.0f));
  for (std::size_t i = 0; i < c.size(); i += 7)
    c[i] = msk144::cfloat(std::numeric_limits<float>::infinity(), 0.0f);
  int success = -1;
  std::string msg;
  float f = -1.0f;
  float t = -1.0f;
  int navg = -1;
  msk144::cfloat frame[864];
  float sb[144];
  msk144spd(c.data(), 6912, 100, success, msg, 1500.0f, f, t, navg, frame, sb);
  QCOMPARE(success, 0);
  QCOMPARE(f, -1.0f);
  msk40spd(c.data(), 6912, 100, "K1ABC", "W9XYZ", success, msg, 1500.0f, f, t, navg);
  QCOMPARE(success, 0);
  // Too short, negative tolerance, non-finite centre: nothing tried.
  msk144spd(c.data(), 2591, 100, success, msg, 1500.0f, f, t, navg, frame, sb);
  QCOMPARE(success, 0);
  msk144spd(c.data(), 6912, -1, success, msg, 1500.0f, f, t, navg, frame, sb);
  QCOMPARE(success, 0);
  msk144spd(c.data(), 6912, 100, success, msg, std::nanf(""), f, t, navg, frame, sb);
  QCOMPARE(success, 0);
}

void TestMsk144Rtd::averagingNeedsDepth()
{
  // A steady weak signal over the whole window: too weak for any single
  // frame, decoded by adding frames at depth 2 or 3.
  int fast = 0;
  int deep = 0;
  for (int seed = 0; seed < 6; ++seed) {
    for (int depth : {1, 3}) {
      std::mt19937 rng(static_cast<unsigned>(100 + seed));
      mskrtd_reset();
      Call c;
      c.depth = depth;
      c.ntol = 20;
      QVERIFY(window_line(Burst {}, noise_sigma, c, rng).isEmpty());
      c.tsec = 1.0f;
      const Burst b {"K1ABC W9XYZ EN37", 1503.0, 0, 9, amplitude_for(-3.0)};
      const QString line = window_line(b, noise_sigma, c, rng);
      if (!line.isEmpty()) {
        QCOMPARE(line.mid(24).trimmed(), QString("K1ABC W9XYZ EN37"));
        ++(depth == 1 ? fast : deep);
      }
    }
  }
  QVERIFY2(deep > fast && deep >= 4, qPrintable(QString("%1 fast, %2 deep").arg(fast).arg(deep)));
}

void TestMsk144Rtd::shortMessagesOwnPairOnly()
{
  std::mt19937 rng(21);
  Call c;
  c.shorts = true;
  QVERIFY(window_line(Burst {}, noise_sigma, c, rng).isEmpty());
  c.tsec = 2.0f;
  const QString own = window_line(Burst {"<K1ABC W9XYZ> R+06", 1490.0, 1000, 8, amplitude_for(8.0)},
                                  noise_sigma, c, rng);
  QCOMPARE(own.mid(24).trimmed(), QString("<K1ABC W9XYZ> R+06"));
  c.tsec = 2.3f;
  QVERIFY(window_line(Burst {"<K2XX W8YY> R+06", 1490.0, 1000, 8, amplitude_for(8.0)}, noise_sigma,
                      c, rng)
              .isEmpty());
  // Without short messages in effect the own pair is not looked for either.
  c.shorts = false;
  c.tsec = 2.6f;
  QVERIFY(window_line(Burst {"<K1ABC W9XYZ> RRR", 1490.0, 1000, 8, amplitude_for(8.0)}, noise_sigma,
                      c, rng)
              .isEmpty());
}

void TestMsk144Rtd::callChangeRestartsRecentCalls()
{
  std::mt19937 rng(31);
  Call c;
  QVERIFY(window_line(Burst {}, noise_sigma, c, rng).isEmpty());
  c.tsec = 1.0f;
  QVERIFY(!window_line(Burst {"W9XYZ G4ABC IO91", 1500.0, 200, 3, amplitude_for(10.0)}, noise_sigma,
                       c, rng)
               .isEmpty());
  QCOMPARE(QString::fromStdString(packjt77::recent_calls[0]).trimmed(), QString("G4ABC"));
  std::vector<std::int16_t> zeros(window, 0);
  c.hiscall = "G4ABC";
  c.tsec = 1.3f;
  run_window(zeros, c);
  QCOMPARE(QString::fromStdString(packjt77::recent_calls[0]).trimmed(), QString("G4ABC"));
  c.tsec = 1.6f;
  run_window(zeros, c);
  QCOMPARE(QString::fromStdString(packjt77::recent_calls[0]).trimmed(), QString());
}

QTEST_APPLESS_MAIN(TestMsk144Rtd)
#include "tst_msk144rtd.moc"
