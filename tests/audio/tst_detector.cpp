// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/detector.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "lib/dsp/fil4.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace
{
  // A day-aligned instant whose 15 s (and 120 s) period positions are 0.
  constexpr qint64 epoch = 1765497600000;  // 2025-12-12 00:00:00 UTC

  // Builds n frames of 16-bit samples in host byte order, writing the left value and, for stereo,
  // the right value after it, so a mono frame is 2 bytes and a stereo frame 4.
  QByteArray frames(int n, qint16 left, qint16 right, bool stereo)
  {
    std::vector<qint16> v;
    for (int i = 0; i < n; ++i) {
      v.push_back(left);
      if (stereo)
        v.push_back(right);
    }
    // The byte count is twice the number of samples: 100 stereo frames give 200 samples and 400
    // bytes.
    return QByteArray(reinterpret_cast<char const *>(v.data()), static_cast<int>(v.size() * 2));
  }
}

// Every test drives the detector through the one clock member, whose pinned system time sets where
// in the period each write lands.
class TestDetector : public QObject
{
  Q_OBJECT

  KOVADateTime clock;

  // Leaves the shared "previous position" at the end of a 15 s period, so the
  // next write at an earlier position starts a fresh period.
  void prime(Detector &d)
  {
    // The detector is built with 120 s, but the tests set the period to 15 s directly, so every
    // position below is taken modulo 15 s.
    d.m_period = 15.0;
    clock.pin_system_time(epoch + 14999);
    // Frame width follows the configured channel so the single frame matches what the detector
    // expects.
    d.write(frames(1, 0, 0, d.channel() != AudioDevice::Mono));
  }
  // at(100) pins epoch + 15,100 ms, position 0.100 s into the next period; that is earlier than
  // the primed 14.999 s, so the first write after prime starts a fresh period.
  void at(qint64 periodMs) { clock.pin_system_time(epoch + 15000 + periodMs); }

private slots:
  void channelAndText_data();
  void channelAndText();
  void oneBlockAndDcGain();
  void periodStart_data();
  void periodStart();
  void stereoChannels_data();
  void stereoChannels();
  void fullPeriodDropsInput();
  void lastBlockGuard();
  void blockSizeLimits();
  void shrunkBlock();
  void factorOneStoresDirectly();
  void processBlock();
  void fil4Kernel();
};

void TestDetector::channelAndText_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("channel");
  QTest::newRow("padded upper case") << "  LEFT " << int(AudioDevice::Left);
  QTest::newRow("both") << "Both" << int(AudioDevice::Both);
  QTest::newRow("right") << "right" << int(AudioDevice::Right);
  QTest::newRow("mono") << "Mono" << int(AudioDevice::Mono);
  QTest::newRow("empty") << "" << int(AudioDevice::Mono);
  QTest::newRow("unknown") << "stereo" << int(AudioDevice::Mono);
}

void TestDetector::channelAndText()
{
  QFETCH(QString, text);
  QFETCH(int, channel);
  QCOMPARE(int(AudioDevice::fromString(text)), channel);
}

void TestDetector::oneBlockAndDcGain()
{
  // The tests show four input frames per stored sample with this last argument: 14,336 frames
  // become 3,584 samples.
  Detector d(12000, 120.0, &clock, 4);
  QVERIFY(d.initialize(QIODevice::WriteOnly, AudioDevice::Mono));
  prime(d);
  QSignalSpy spy(&d, &Detector::framesWritten);
  at(100);
  QByteArray const in = frames(14336, 10000, 0, false);
  QCOMPARE(d.write(in), qint64(in.size()));
  QCOMPARE(spy.count(), 1);
  // 14,336 / 4 = 3,584, the largest block size allowed, so exactly one block is stored and
  // signalled with the count after it.
  QCOMPARE(spy.at(0).at(0).toLongLong(), 3584);
  QCOMPARE(dec_data.params.sample_count, 3584);
  // From the fourth output on the window is full of the constant.
  QVERIFY(qAbs(dec_data.fd2[3] - 9805.16f) < 0.02f);
  // The integer output is the float output without its fraction: 9,805.16 becomes 9,805, a gain of
  // about 0.98 at DC.
  QCOMPARE(dec_data.id2[3], qint16(9805));
  QCOMPARE(dec_data.id2[3583], qint16(9805));
  QVERIFY(dec_data.id2[0] < 9805);  // the filter is still filling
}

void TestDetector::periodStart_data()
{
  QTest::addColumn<qint64>("first");
  QTest::addColumn<qint64>("second");
  QTest::addColumn<bool>("reset");
  // The wrap row goes from 14.990 s to 0.010 s of the next period, so the count starts again at
  // one block; the others stay in one period and grow to 2 × 3,584 = 7,168.
  QTest::newRow("wrap 14.990 -> 0.010") << qint64(14990) << qint64(15010) << true;
  QTest::newRow("0.010 -> 0.020") << qint64(10) << qint64(20) << false;
  QTest::newRow("20 s later, 5 s -> 10 s") << qint64(5000) << qint64(25000) << false;
}

void TestDetector::periodStart()
{
  QFETCH(qint64, first);
  QFETCH(qint64, second);
  QFETCH(bool, reset);
  Detector d(12000, 120.0, &clock, 4);
  d.initialize(QIODevice::WriteOnly, AudioDevice::Mono);
  prime(d);
  at(first);
  d.write(frames(14336, 100, 0, false));
  QCOMPARE(dec_data.params.sample_count, 3584);
  at(second);
  d.write(frames(14336, 100, 0, false));
  QCOMPARE(dec_data.params.sample_count, reset ? 3584 : 7168);
}

void TestDetector::stereoChannels_data()
{
  QTest::addColumn<int>("channel");
  QTest::addColumn<int>("expected");
  // Each stereo frame carries 1,000 on the left and 3,000 on the right; Both is expected to store
  // the left one.
  QTest::newRow("left") << int(AudioDevice::Left) << 1000;
  QTest::newRow("right") << int(AudioDevice::Right) << 3000;
  QTest::newRow("both takes left") << int(AudioDevice::Both) << 1000;
}

void TestDetector::stereoChannels()
{
  QFETCH(int, channel);
  QFETCH(int, expected);
  // With one frame per sample, the stored values equal the input exactly, as the checks on the
  // first and last sample expect.
  Detector d(12000, 120.0, &clock, 1);
  d.initialize(QIODevice::WriteOnly, AudioDevice::Channel(channel));
  prime(d);
  at(10);
  d.write(frames(100, 1000, 3000, true));
  QCOMPARE(dec_data.params.sample_count, 100);
  QCOMPARE(int(dec_data.id2[0]), expected);
  QCOMPARE(int(dec_data.id2[99]), expected);
}

void TestDetector::fullPeriodDropsInput()
{
  Detector d(12000, 120.0, &clock, 4);
  d.initialize(QIODevice::WriteOnly, AudioDevice::Mono);
  prime(d);
  at(10);
  d.write(frames(4, 0, 0, false));
  // The buffer is marked full and a sentinel placed in its last slot; a further write must neither
  // signal nor overwrite it.
  dec_data.params.sample_count = kova::rx_samples;
  dec_data.id2[kova::rx_samples - 1] = 77;
  QSignalSpy spy(&d, &Detector::framesWritten);
  at(20);
  QByteArray const in = frames(14336, 500, 0, false);
  QCOMPARE(d.write(in), qint64(in.size()));
  QCOMPARE(spy.count(), 0);
  QCOMPARE(dec_data.params.sample_count, kova::rx_samples);
  QCOMPARE(dec_data.id2[kova::rx_samples - 1], qint16(77));
}

void TestDetector::lastBlockGuard()
{
  Detector d(12000, 120.0, &clock, 4);
  d.initialize(QIODevice::WriteOnly, AudioDevice::Mono);
  prime(d);
  at(10);
  d.write(frames(4, 0, 0, false));  // starts the period, 4 frames buffered
  // A block starting here would end exactly at capacity: the 4 buffered frames plus 14,332 more
  // make one 3,584-sample block, which is signalled with this count but not stored, so the
  // sentinel stays 55.
  int const start = kova::rx_samples - 3584;
  dec_data.params.sample_count = start;
  dec_data.id2[start] = 55;
  QSignalSpy spy(&d, &Detector::framesWritten);
  at(20);
  d.write(frames(14336 - 4, 1000, 0, false));
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.at(0).at(0).toLongLong(), qint64(start));
  QCOMPARE(dec_data.id2[start], qint16(55));
}

void TestDetector::blockSizeLimits()
{
  Detector d(12000, 120.0, &clock, 4);
  // The block size is clamped to the range 1 to 3,584; 0 becomes 1, 5,000 becomes 3,584 and 3,456
  // is kept.
  d.setBlockSize(0);
  QCOMPARE(d.blockSize(), 1u);
  d.setBlockSize(5000);
  QCOMPARE(d.blockSize(), 3584u);
  d.setBlockSize(3456);
  QCOMPARE(d.blockSize(), 3456u);
}

void TestDetector::shrunkBlock()
{
  Detector d(12000, 120.0, &clock, 4);
  d.initialize(QIODevice::WriteOnly, AudioDevice::Mono);
  prime(d);
  at(10);
  // 10,000 frames give 2,500 samples, less than one 3,584-sample block, so nothing is stored yet.
  d.write(frames(10000, 200, 0, false));
  QCOMPARE(dec_data.params.sample_count, 0);
  // After the shrink, the next write stores two 1,000-sample blocks out of what was already
  // buffered and signals each one.
  d.setBlockSize(1000);
  QSignalSpy spy(&d, &Detector::framesWritten);
  at(20);
  d.write(frames(4, 200, 0, false));
  QCOMPARE(spy.count(), 2);
  QCOMPARE(spy.at(0).at(0).toLongLong(), 1000);
  QCOMPARE(spy.at(1).at(0).toLongLong(), 2000);
  QCOMPARE(dec_data.params.sample_count, 2000);
  // 2,000 samples were kept and 4 added: 1,996 more complete the next block.
  d.write(frames(1995, 200, 0, false));
  QCOMPARE(spy.count(), 2);
  d.write(frames(1, 200, 0, false));
  QCOMPARE(spy.count(), 3);
  QCOMPARE(dec_data.params.sample_count, 3000);
}

void TestDetector::factorOneStoresDirectly()
{
  Detector d(12000, 120.0, &clock, 1);
  d.initialize(QIODevice::WriteOnly, AudioDevice::Mono);
  // With one frame per sample, samples are counted as they arrive, but the signal waits until
  // 3,456 have been stored.
  d.setBlockSize(3456);
  prime(d);
  QSignalSpy spy(&d, &Detector::framesWritten);
  at(10);
  d.write(frames(3000, 1234, 0, false));
  QCOMPARE(spy.count(), 0);
  QCOMPARE(dec_data.params.sample_count, 3000);
  d.write(frames(500, 1234, 0, false));
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.at(0).at(0).toLongLong(), 3456);  // emitted when the block filled
  QCOMPARE(dec_data.params.sample_count, 3500);
  QCOMPARE(dec_data.id2[3499], qint16(1234));
  // reset empties the shared buffer, bringing the sample count back to zero.
  QVERIFY(d.reset());
  QCOMPARE(dec_data.params.sample_count, 0);
}

void TestDetector::processBlock()
{
  Detector d(12000, 120.0, &clock, 4);
  d.setBlockSize(1000);
  // processBlock takes 4,000 input samples, four for each of the 1,000 outputs that make one
  // block.
  d.clear();
  QSignalSpy spy(&d, &Detector::framesWritten);
  std::vector<short> block(4000, 10000);
  d.processBlock(block.data());
  QCOMPARE(dec_data.params.sample_count, 1000);
  QCOMPARE(dec_data.id2[999], qint16(9805));
  // The same guard as captured audio: a block that would end at the
  // capacity is not stored, the count is still reported.
  dec_data.params.sample_count = kova::rx_samples - 1000;
  d.processBlock(block.data());
  QCOMPARE(dec_data.params.sample_count, kova::rx_samples - 1000);
  QCOMPARE(spy.count(), 2);
  QCOMPARE(spy.at(1).at(0).toLongLong(), qint64(kova::rx_samples - 1000));
}

void TestDetector::fil4Kernel()
{
  // Consecutive calls filter one stream.
  std::vector<qint16> in(16);
  // The input stays in the range −1,500 to 1,499, so no output nears saturation.
  for (int i = 0; i < 16; ++i)
    in[i] = qint16(i * 997 % 3000 - 1500);
  std::vector<qint16> a(4), b(4);
  std::vector<float> fa(4), fb(4);
  int n = 0;
  Fil4State whole, split;
  // Each call turns 16 inputs into 4 outputs, written as integers and as floats, and returns the
  // output count in n.
  QVERIFY(fil4(whole, in.data(), 16, a.data(), n, fa.data()));
  QCOMPARE(n, 4);
  QVERIFY(fil4(split, in.data(), 8, b.data(), n, fb.data()));
  // The second half goes to offset 2 because 8 inputs give 2 outputs; the state carried in split
  // makes the two halves match the single call.
  QVERIFY(fil4(split, in.data() + 8, 8, b.data() + 2, n, fb.data() + 2));
  QCOMPARE(a, b);
  QCOMPARE(fa, fb);

  // A full-scale square wave overshoots: the float keeps the true value and
  // the 16-bit sample saturates instead of wrapping to the other sign.
  // Each stream has its own history: a second one starts from silence.
  Fil4State other;
  std::vector<qint16> again(4);
  // A fresh state reproduces the first stream's output, so each state object holds its own
  // history.
  QVERIFY(fil4(other, in.data(), 16, again.data(), n, fa.data()));
  QCOMPARE(again, a);

  Fil4State square;
  std::vector<qint16> sq(64);
  // The square wave switches every 8 samples between the two 16-bit extremes, so each period is 16
  // samples long.
  for (int i = 0; i < 64; ++i)
    sq[i] = (i / 8) % 2 ? qint16(-32768) : qint16(32767);
  std::vector<qint16> o(16);
  std::vector<float> fo(16);
  QVERIFY(fil4(square, sq.data(), 64, o.data(), n, fo.data()));
  bool overshoot = false;
  for (int i = 0; i < 16; ++i) {
    // The half-unit margin counts only values that no rounding could bring back into the 16-bit
    // range.
    if (fo[i] > 32767.5f) {
      overshoot = true;
      QCOMPARE(o[i], qint16(32767));
    }
    if (fo[i] < -32768.5f) {
      overshoot = true;
      QCOMPARE(o[i], qint16(-32768));
    }
  }
  QVERIFY(overshoot);

  // A count that is not a multiple of 4 is refused, nothing is written.
  std::vector<qint16> untouched(4, 9);
  // n starts at 7 so the check below shows that a refused call sets it to 0.
  n = 7;
  // The refusal logs a warning; declaring it here keeps the test from failing on unexpected
  // output.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error in fil4"));
  QVERIFY(!fil4(square, in.data(), 6, untouched.data(), n, fo.data()));
  QCOMPARE(n, 0);
  QCOMPARE(untouched, std::vector<qint16>(4, 9));
}

QTEST_GUILESS_MAIN(TestDetector)
#include "tst_detector.moc"
