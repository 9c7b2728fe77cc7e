// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/samplefile.h"
#include "lib/dec_data.h"
#include "tests/support/files.h"
#include "tests/support/wavebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>

using namespace test_support;

namespace
{
  // Builds an in-memory WAVE file: a 16-byte "fmt " chunk, any extra chunks passed as `before`,
  // then the "data" chunk. The RIFF size counts everything after the first 8 bytes. For 360,000
  // data bytes that is 4 + 24 + 8 + 360,000 = 360,036, which is the size field saveAndLoad
  // expects.
  QByteArray wave(quint16 tag, quint16 channels, quint32 rate, quint16 bits, QByteArray const &data,
                  QByteArray const &before = {})
  {
    QByteArray const fmt = "fmt " + le32(16) + fmt_body(tag, channels, rate, bits);
    QByteArray const body = "WAVE" + fmt + before + "data" + le32(quint32(data.size())) + data;
    return "RIFF" + le32(quint32(body.size())) + body;
  }

  // Produces n little-endian 16-bit samples of a sine, rounded to the nearest integer. Going
  // through qint16 first lets negative values wrap into their two's-complement bit pattern.
  QByteArray samples16(int n, double f, double rate, double amplitude)
  {
    QByteArray b;
    for (int i = 0; i < n; ++i)
      b += le16(quint16(qint16(std::lround(amplitude * std::sin(2 * M_PI * f * i / rate)))));
    return b;
  }
}

// Every test writes its own file into the temporary directory and reads results back through the
// global dec_data, so a test must preset any field it wants to prove was written.
class TestSampleFile : public QObject
{
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void timeFromName_data();
  void timeFromName();
  void saveAndLoad();
  void longPeriodAndShortFile();
  void resamples11025();
  void refusedFormats_data();
  void refusedFormats();
  void missingFilesAreReported();
};

// The time is taken from the digits after the underscore: hhmm gets seconds 00, the extension's
// case does not matter, and a name without a time yields 0.
void TestSampleFile::timeFromName_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("time");
  QTest::newRow("hhmmss") << "260315_123045.wav" << 123045;
  QTest::newRow("hhmm") << "260315_1230.wav" << 123000;
  QTest::newRow("upper case extension") << "260315_123045.WAV" << 123045;
  QTest::newRow("no time") << "capture.wav" << 0;
}

void TestSampleFile::timeFromName()
{
  QFETCH(QString, name);
  QFETCH(int, time);
  QString const path = dir.filePath(name);
  QVERIFY(write_file(path, wave(1, 1, 12000, 16, samples16(100, 1000, 12000, 1000))));
  // Presetting -1 makes the check meaningful even for the row that expects 0.
  dec_data.params.utc_time = -1;
  QVERIFY(getfile(path, 15));
  QCOMPARE(dec_data.params.utc_time, time);
}

void TestSampleFile::saveAndLoad()
{
  // 180,000 samples is 15 s at 12,000 Hz. The pattern stays within -10,000..10,000 and varies from
  // sample to sample, so a byte-order or offset slip would show.
  for (int i = 0; i < 180000; ++i)
    dec_data.id2[i] = qint16((i * 31) % 20001 - 10000);
  QString const path = dir.filePath("260315_120000.wav");
  QVERIFY(savewav(path, 15));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QByteArray const bytes = f.readAll();
  // 180,000 samples of 2 bytes each give 360,000 bytes, plus a 44-byte header.
  QCOMPARE(bytes.size(), 360044);
  QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), 360036u);
  // Only the header is compared; the zero-filled data just gives the reference header the same
  // sizes.
  QCOMPARE(bytes.left(44), wave(1, 1, 12000, 16, QByteArray(360000, '\0')).left(44));

  std::vector<qint16> const saved(dec_data.id2, dec_data.id2 + 180000);
  std::fill(dec_data.id2, dec_data.id2 + 180000, qint16(0));
  dec_data.params.new_data = 0;
  QVERIFY(getfile(path, 15));
  QCOMPARE(dec_data.params.sample_count, 180000);
  QCOMPARE(int(dec_data.params.new_data), 1);
  QVERIFY(std::equal(saved.begin(), saved.end(), dec_data.id2));
}

void TestSampleFile::longPeriodAndShortFile()
{
  std::fill(dec_data.id2, dec_data.id2 + kova::rx_samples, qint16(7));
  QString const path = dir.filePath("short.wav");
  QVERIFY(write_file(path, wave(1, 1, 12000, 16, samples16(100, 500, 12000, 3000))));
  // Only 100 samples exist, so the count is 100 and the rest of the receive buffer, prefilled with
  // 7, must come back zeroed.
  QVERIFY(getfile(path, 200));  // counts as 120 s
  QCOMPARE(dec_data.params.sample_count, 100);
  QVERIFY(std::all_of(dec_data.id2 + 100, dec_data.id2 + kova::rx_samples,
                      [](qint16 v) { return v == 0; }));
}

void TestSampleFile::resamples11025()
{
  QString const path = dir.filePath("old.wav");
  // 3 s at 11,025 Hz is expected to come out as 3 × 12,000 = 36,000 samples at 12,000 Hz.
  QVERIFY(write_file(path, wave(1, 1, 11025, 16, samples16(11025 * 3, 1000, 11025, 10000))));
  QVERIFY(getfile(path, 15));
  QCOMPARE(dec_data.params.sample_count, 36000);
  int peak = 0;
  // Only the middle second is measured, away from both ends of the converted signal.
  for (int i = 12000; i < 24000; ++i)
    peak = std::max(peak, std::abs(int(dec_data.id2[i])));
  QVERIFY(qAbs(peak - 7056) < 40);
}

void TestSampleFile::refusedFormats_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QByteArray const data = samples16(200, 1000, 12000, 5000);
  QTest::newRow("8-bit at 12 kHz") << wave(1, 1, 12000, 8, data);
  QTest::newRow("stereo") << wave(1, 2, 12000, 16, data);
  QTest::newRow("float") << wave(3, 1, 12000, 32, data);
  QTest::newRow("48 kHz") << wave(1, 1, 48000, 16, data);
  QTest::newRow("not RIFF") << QByteArray("RIFX") + wave(1, 1, 12000, 16, data).mid(4);
  QByteArray noFmt = "WAVEdata" + le32(quint32(data.size())) + data;
  QTest::newRow("no fmt") << "RIFF" + le32(quint32(noFmt.size())) + noFmt;
  // A chunk whose length runs past the end: its "samples" must not be read.
  QTest::newRow("chunk past the end")
      << wave(1, 1, 12000, 16, {}).left(36) + "junk" + le32(100000) + data;
  QTest::newRow("empty file") << QByteArray();
}

void TestSampleFile::refusedFormats()
{
  QFETCH(QByteArray, bytes);
  QString const path = dir.filePath("odd.wav");
  QVERIFY(write_file(path, bytes));
  // Sentinel values that a refused file must leave as they were.
  dec_data.params.sample_count = 1234;
  dec_data.params.new_data = 0;
  QString error;
  QVERIFY(!getfile(path, 15, &error));
  QVERIFY(!error.isEmpty());
  QCOMPARE(dec_data.params.sample_count, 1234);
  QCOMPARE(int(dec_data.params.new_data), 0);
  // resamples11025 runs earlier in declaration order and leaves a tone in id2, so this expects a
  // refused file to leave the first 180,000 samples cleared.
  QVERIFY(std::all_of(dec_data.id2, dec_data.id2 + 180000, [](qint16 v) { return v == 0; }));
}

void TestSampleFile::missingFilesAreReported()
{
  QString error;
  QVERIFY(!savewav(dir.filePath("no/such/folder/x.wav"), 15, &error));
  QVERIFY(!error.isEmpty());
  QVERIFY(!getfile(dir.filePath("missing.wav"), 15, &error));
  QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestSampleFile)
#include "tst_samplefile.moc"
