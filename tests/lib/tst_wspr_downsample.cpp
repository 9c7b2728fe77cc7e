// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dec_data.h"
#include "lib/dsp/wspr_downsample.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>

class TestWsprDownsample : public QObject
{
  Q_OBJECT

  static void tone(double f, double amplitude, int from, int to)
  {
    for (int i = from; i < to; ++i)
      dec_data.id2[i] = qint16(std::lround(amplitude * std::cos(2 * M_PI * f * i / 12000.0)));
  }

  // A fresh receive path for every test: each starts a new period.
  std::unique_ptr<WsprState> m_wspr;

private slots:
  void init() { m_wspr = std::make_unique<WsprState>(); }
  void blocksAndPeriods();
  void toneToBaseband();
  void constantIsRemoved();
  void c2File();
  void c2Failures();
};

void TestWsprDownsample::blocksAndPeriods()
{
  std::complex<float> const mark(12345.0f, 0.0f);
  std::fill(std::begin(c0com.c0), std::end(c0com.c0), mark);
  tone(1500.0, 1000.0, 0, 20000);
  wspr_downsample(*m_wspr, dec_data.id2, 2047);
  QCOMPARE(c0com.c0[0], mark);
  // The first call of the process starts a period: 4 blocks of 512 -> 256.
  wspr_downsample(*m_wspr, dec_data.id2, 2048);
  QVERIFY(c0com.c0[255] != mark);
  QCOMPARE(c0com.c0[256], mark);
  // Fewer than 512 new samples wait for a later call.
  wspr_downsample(*m_wspr, dec_data.id2, 2048 + 511);
  QCOMPARE(c0com.c0[256], mark);
  wspr_downsample(*m_wspr, dec_data.id2, 2048 + 512);
  QVERIFY(c0com.c0[319] != mark);
  QCOMPARE(c0com.c0[320], mark);
}

void TestWsprDownsample::toneToBaseband()
{
  tone(1600.0, 2000.0, 0, 40960);
  wspr_downsample(*m_wspr, dec_data.id2, 100);   // ignored
  wspr_downsample(*m_wspr, dec_data.id2, 2048);  // lower count: a new period from c0(1)
  wspr_downsample(*m_wspr, dec_data.id2, 40960);
  // Past the filter's history the baseband is a tone at -100 Hz with half
  // the amplitude (the image at 3,100 Hz is filtered out).
  double const expected = -2 * M_PI * 100.0 / 1500.0;
  for (int n = 200; n < 5000; n += 97) {
    std::complex<float> const a = c0com.c0[n], b = c0com.c0[n + 1];
    QVERIFY2(qAbs(std::abs(a) - 1000.0f) < 30.0f, qPrintable(QString::number(std::abs(a))));
    // What is left of the image aliases onto 100 Hz: a few milliradians of ripple.
    QVERIFY2(qAbs(std::arg(b / a) - expected) < 5e-3, qPrintable(QString::number(std::arg(b / a))));
  }
}

void TestWsprDownsample::constantIsRemoved()
{
  std::fill(dec_data.id2, dec_data.id2 + 20480, qint16(3000));
  wspr_downsample(*m_wspr, dec_data.id2, 2048);
  wspr_downsample(*m_wspr, dec_data.id2, 20480);
  for (int n = 100; n < 2560; ++n)
    QVERIFY2(std::abs(c0com.c0[n]) < 3000 * 0.01,
             qPrintable(QString::number(std::abs(c0com.c0[n]))));
}

void TestWsprDownsample::c2File()
{
  for (int i = 0; i < 180000; ++i)
    c0com.c0[i] = std::polar(100.0f, float(-2 * M_PI * 10.0 * i / 1500.0));
  QTemporaryDir dir;
  QString const name = dir.filePath("231015_1200.c2");
  QCOMPARE(savec2(*m_wspr, name, 120, 14.0956), 0);
  QFile f(name);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QByteArray const bytes = f.readAll();
  QCOMPARE(bytes.size(), 360026);
  QCOMPARE(bytes.left(14), QByteArray("231015_1200.c2"));
  QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 14), 2);
  QCOMPARE(qFromLittleEndian<double>(bytes.constData() + 18), 14.0956);
  // Unit gain at 375 samples per second: sample n follows c0(4n + 1).
  auto sample = [&](int n) {
    float v[2];
    std::memcpy(v, bytes.constData() + 26 + 8 * n, 8);
    return std::complex<float>(v[0], v[1]);
  };
  for (int n : {1000, 20000, 40000})
    QVERIFY(std::abs(sample(n) - c0com.c0[4 * n]) < 2.0f);
  QVERIFY(std::abs(sample(44000)) < 5.0f);  // the last 6 s are zeros
}

void TestWsprDownsample::c2Failures()
{
  QTemporaryDir dir;
  QString const good = dir.filePath("231015_1200.c2");
  QFile old(good);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("previous");
  old.close();
  // A directory that does not exist: the open fails and is reported.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("savec2: cannot create"));
  QVERIFY(savec2(*m_wspr, dir.filePath("missing/231015_1200.c2"), 120, 14.0) != 0);
  // A name without room for the period field is refused before anything is written.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("savec2: not a period"));
  QVERIFY(savec2(*m_wspr, dir.filePath("x.c2").right(5), 120, 14.0) != 0);
  QVERIFY(old.open(QIODevice::ReadOnly));
  QCOMPARE(old.readAll(), QByteArray("previous"));
}

QTEST_GUILESS_MAIN(TestWsprDownsample)
#include "tst_wspr_downsample.moc"
