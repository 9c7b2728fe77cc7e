// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/bwffile.h"
#include "tests/support/files.h"
#include "tests/support/wavebytes.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

using namespace test_support;

namespace
{
  QAudioFormat mono12k(QAudioFormat::Endian order = QAudioFormat::LittleEndian)
  {
    QAudioFormat f;
    f.setCodec("audio/pcm");
    f.setSampleRate(12000);
    f.setChannelCount(1);
    f.setSampleSize(16);
    f.setSampleType(QAudioFormat::SignedInt);
    f.setByteOrder(order);
    return f;
  }

}

class TestBWFFile : public QObject
{
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void newFileIsByteExact();
  void infoChunkAndPadding();
  void bigEndianRoundTrip();
  void bextDefaults();
  void badHeaders_data();
  void badHeaders();
  void updateDoesNotDuplicateMetadata();
  void updateKeepsOtherProgramsChunks();
  void strayBytesAfterForeignChunk();
  void laterDataChunkKeepsItsSamples_data();
  void laterDataChunkKeepsItsSamples();
  void resetMovesSamples();
  void seekAndReadStayInData();
  void failedHeaderUpdateIsReported();
  void bufferedSamplesWithoutRoomAreReported();
};

void TestBWFFile::newFileIsByteExact()
{
  QString const path = dir.filePath("plain.wav");
  QByteArray samples(48000, '\0');
  for (int i = 0; i < samples.size(); ++i)
    samples[i] = char(i * 7);
  {
    BWFFile f(mono12k(), path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(samples), qint64(samples.size()));
    f.close();
    QCOMPARE(f.error(), QFile::NoError);
  }
  QByteArray const expected = "RIFF" + le32(48036) + "WAVE" + "fmt " + le32(16) + le16(1) +
                              le16(1) + le32(12000) + le32(24000) + le16(2) + le16(16) + "data" +
                              le32(48000) + samples;
  QCOMPARE(read_file(path).size(), 48044);
  QCOMPARE(read_file(path), expected);

  BWFFile in(QAudioFormat {}, path);
  QVERIFY(in.open(QIODevice::ReadOnly));
  QCOMPARE(in.format(), mono12k());
  QCOMPARE(in.size(), qint64(48000));
  QCOMPARE(in.readAll(), samples);
}

void TestBWFFile::infoChunkAndPadding()
{
  QString const path = dir.filePath("info.wav");
  {
    BWFFile::InfoDictionary info;
    info[{{'I', 'C', 'M', 'T'}}] = "abc";
    BWFFile f(mono12k(), path, info);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("xyz", 3);  // odd: a pad byte follows before the next chunk
    f.close();
  }
  QByteArray const bytes = read_file(path);
  QByteArray const tail =
      QByteArray("xyz") + '\0' + "LIST" + le32(16) + "INFO" + "ICMT" + le32(4) + "abc" + '\0';
  QCOMPARE(bytes.mid(40, 4), le32(3));
  QCOMPARE(bytes.mid(44), tail);
  QCOMPARE(bytes.mid(4, 4), le32(quint32(bytes.size() - 8)));

  // A value read back keeps its terminating zero; writing it again stores it
  // unchanged, however often the file is updated.
  for (int cycle = 0; cycle < 3; ++cycle) {
    BWFFile f(QAudioFormat {}, path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QCOMPARE(f.size(), qint64(3));
    QCOMPARE(f.list_info().value({{'I', 'C', 'M', 'T'}}), QByteArray("abc", 4));
    f.close();
    QCOMPARE(read_file(path), bytes);
  }
}

void TestBWFFile::bigEndianRoundTrip()
{
  QString const path = dir.filePath("rifx.wav");
  QDateTime const when(QDate(2026, 3, 15), QTime(12, 30, 45), Qt::UTC);
  BWFFile::UMID umid {};
  umid[0] = 0x0a;
  umid[63] = 0xff;
  {
    BWFFile f(mono12k(QAudioFormat::BigEndian), path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, '\x11'));
    f.bext_description("a description");
    f.bext_originator("KOVA");
    f.bext_origination_date_time(when);
    f.bext_time_reference((quint64(1) << 32) + 2);
    f.bext_version(2);
    f.bext_umid(umid);
    f.bext_loudness_value(0x1234);
    f.bext_max_short_term_loudness(0xbeef);
    f.bext_coding_history("A=PCM,F=12000");
    f.list_info()[{{'I', 'S', 'F', 'T'}}] = "KOVA";
    f.close();
  }
  QByteArray const bytes = read_file(path);
  QCOMPARE(bytes.left(4), QByteArray("RIFX"));
  // The RIFF length leaves out the final pad byte of an odd-length file.
  QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 4) + 8 + 1, quint32(bytes.size()));
  QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 24), 12000u);
  QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 40), 1000u);
  int const bext = bytes.indexOf("bext");
  QVERIFY(bext > 0);
  QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + bext + 8 + 340), 2u);
  QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + bext + 8 + 344), 1u);

  BWFFile in(QAudioFormat {}, path);
  QVERIFY(in.open(QIODevice::ReadOnly));
  QCOMPARE(in.format(), mono12k(QAudioFormat::BigEndian));
  QCOMPARE(in.size(), qint64(1000));
  QCOMPARE(in.bext_description(), QByteArray("a description"));
  QCOMPARE(in.bext_originator(), QByteArray("KOVA"));
  QCOMPARE(in.bext_origination_date_time(), when);
  QCOMPARE(in.bext_time_reference(), (quint64(1) << 32) + 2);
  QCOMPARE(in.bext_version(), BWFFile::BextVersion(2));
  QCOMPARE(in.bext_umid(), umid);
  QCOMPARE(in.bext_loudness_value(), quint16(0x1234));
  QCOMPARE(in.bext_max_short_term_loudness(), quint16(0xbeef));
  QCOMPARE(in.bext_coding_history(), QByteArray("A=PCM,F=12000"));
  QCOMPARE(in.list_info().value({{'I', 'S', 'F', 'T'}}), QByteArray("KOVA", 5));
}

void TestBWFFile::bextDefaults()
{
  QString const path = dir.filePath("bext.wav");
  BWFFile f(mono12k(), path);
  QVERIFY(f.bext_description().isEmpty());
  QVERIFY(!f.bext_origination_date_time().isValid());
  QCOMPARE(f.bext_umid(), BWFFile::UMID {});
  QDateTime const before = QDateTime::currentDateTimeUtc().addSecs(-1);
  f.bext_originator("x");
  QDateTime const created = f.bext_origination_date_time();
  QVERIFY(created >= before.addMSecs(-before.time().msec()));
  QVERIFY(created <= QDateTime::currentDateTimeUtc());
  auto const umid = f.bext_umid();
  QVERIFY(std::any_of(umid.begin() + 16, umid.begin() + 32, [](quint8 b) { return b != 0; }));
  QVERIFY(std::all_of(umid.begin(), umid.begin() + 16, [](quint8 b) { return b == 0; }));
  QVERIFY(f.bext_coding_history().isEmpty());  // exactly the 604-byte fixed part
  // A text that fills its field has no terminator; the getter stops at the width.
  f.bext_originator(QByteArray(40, 'O'));
  QCOMPARE(f.bext_originator(), QByteArray(32, 'O'));
}

void TestBWFFile::badHeaders_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QByteArray const fmt = chunk("fmt ", fmt_body(1, 1, 12000, 16));
  QByteArray const data = chunk("data", QByteArray(100, '\x05'));
  QTest::newRow("truncated header") << QByteArray("RIFF\x10\0\0\0WA", 10);
  QTest::newRow("not a WAVE file") << QByteArray("RIFF\x04\0\0\0AVI ", 12) + data;
  QTest::newRow("float samples") << riff(chunk("fmt ", fmt_body(3, 1, 12000, 32)) + data);
  QTest::newRow("short fmt chunk")
      << riff(chunk("fmt ", fmt_body(1, 1, 12000, 16).left(12)) + data);
  QTest::newRow("zero channels") << riff(chunk("fmt ", fmt_body(1, 0, 12000, 16)) + data);
  QTest::newRow("no data chunk") << riff(fmt);
  QTest::newRow("no fmt chunk") << riff(data);
  QTest::newRow("short bext") << riff(fmt + chunk("bext", QByteArray(602, '\0')) + data);
  QTest::newRow("chunk past the end")
      << riff(fmt + chunk("bext", QByteArray(700, '\0'), 5000) + data);
  QByteArray const overrun = "INFO" + QByteArray("ICMT") + le32(100) + "abc";
  QTest::newRow("INFO entry past its LIST") << riff(fmt + chunk("LIST", overrun) + data);
}

void TestBWFFile::badHeaders()
{
  QFETCH(QByteArray, bytes);
  QString const path = dir.filePath("bad.wav");
  QVERIFY(write_file(path, bytes));
  {
    BWFFile f(mono12k(), path);
    QVERIFY(!f.open(QIODevice::ReadOnly));
    QVERIFY(!f.errorString().isEmpty());
    QVERIFY(!f.isOpen());
  }
  {
    // Opening for update must not write a header over what it could not read.
    BWFFile f(mono12k(), path);
    QVERIFY(!f.open(QIODevice::ReadWrite));
    QVERIFY(!f.open(QIODevice::WriteOnly | QIODevice::Append));
  }
  QCOMPARE(read_file(path), bytes);
}

void TestBWFFile::updateDoesNotDuplicateMetadata()
{
  QString const path = dir.filePath("update.wav");
  {
    BWFFile f(mono12k(), path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'a'));
    f.bext_description("first");
    f.list_info()[{{'I', 'C', 'M', 'T'}}] = "note";
    f.close();
  }
  {
    BWFFile f(mono12k(), path);
    QVERIFY(f.open(QIODevice::ReadWrite | QIODevice::Append));
    QCOMPARE(f.pos(), qint64(100));
    f.write(QByteArray(50, 'b'));
    f.close();
    QCOMPARE(f.error(), QFile::NoError);
  }
  QByteArray const bytes = read_file(path);
  QCOMPARE(bytes.count("bext"), 1);
  QCOMPARE(bytes.count("LIST"), 1);
  BWFFile in(QAudioFormat {}, path);
  QVERIFY(in.open(QIODevice::ReadOnly));
  QCOMPARE(in.readAll(), QByteArray(100, 'a') + QByteArray(50, 'b'));
  QCOMPARE(in.bext_description(), QByteArray("first"));
  QCOMPARE(in.list_info().value({{'I', 'C', 'M', 'T'}}), QByteArray("note", 5));
}

void TestBWFFile::updateKeepsOtherProgramsChunks()
{
  QString const path = dir.filePath("foreign.wav");
  QByteArray const cue = chunk("cue ", QByteArray(28, 'c'));
  QByteArray const bytes =
      riff(chunk("fmt ", fmt_body(1, 1, 12000, 16)) + chunk("data", QByteArray(20, 'd')) +
           chunk("LIST", "INFOICMT" + le32(4) + "old" + '\0') + cue);
  QVERIFY(write_file(path, bytes));
  {
    BWFFile f(mono12k(), path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.list_info()[{{'I', 'C', 'M', 'T'}}] = "new";
    f.close();
    QCOMPARE(f.error(), QFile::NoError);
  }
  QByteArray const after = read_file(path);
  // Everything that was there stays in place; the new INFO follows it.
  QCOMPARE(after.mid(8, bytes.size() - 8), bytes.mid(8));
  QCOMPARE(after.mid(4, 4), le32(quint32(after.size() - 8)));
  BWFFile in(QAudioFormat {}, path);
  QVERIFY(in.open(QIODevice::ReadOnly));
  QCOMPARE(in.readAll(), QByteArray(20, 'd'));
  QCOMPARE(in.list_info().value({{'I', 'C', 'M', 'T'}}), QByteArray("new", 4));
}

// A readable file whose last chunk belongs to another program and which ends
// in a byte that is no chunk at all: an update without writes must leave it
// readable, its samples, INFO text and the other chunk as they were.
void TestBWFFile::strayBytesAfterForeignChunk()
{
  QString const path = dir.filePath("stray.wav");
  QByteArray const original = QByteArray::fromHex(
      "524946464100000057415645666d74201000000001000100e02e0000c05d000002001000646174610000"
      "00004c4953540c000000494e464f49434d54000000006a756e6b000000005a");
  QCOMPARE(original.size(), 73);
  QVERIFY(write_file(path, original));
  QByteArray previous;
  for (int cycle = 0; cycle < 2; ++cycle) {
    BWFFile f(QAudioFormat {}, path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.close();
    QCOMPARE(f.error(), QFile::NoError);

    QByteArray const after = read_file(path);
    // Everything up to the foreign chunk's end is kept; the stray byte goes.
    QCOMPARE(after.mid(8, 64), original.mid(8, 64));
    BWFFile in(QAudioFormat {}, path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.errorString()));
    QCOMPARE(in.size(), qint64(0));
    // The empty comment comes back as an empty text with its terminator.
    QCOMPARE(in.list_info().value({{'I', 'C', 'M', 'T'}}), QByteArray(1, '\0'));
    // A second update without writes changes nothing.
    if (cycle > 0)
      QCOMPARE(after, previous);
    previous = after;
  }
}

void TestBWFFile::laterDataChunkKeepsItsSamples_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QByteArray>("samples");
  QTest::addColumn<QByteArray>("kept");  // another program's chunk that must stay
  QByteArray const fmt = chunk("fmt ", fmt_body(1, 1, 12000, 16));
  QByteArray samples(26, '\0');
  for (int i = 0; i < samples.size(); ++i)
    samples[i] = char('A' + i);
  // The samples are those of the last "data" chunk, read up to the end of
  // the file although the RIFF length ends ten bytes into them.
  auto short_riff = [](QByteArray bytes, int cut) {
    bytes.replace(4, 4, le32(quint32(bytes.size() - 8 - cut)));
    return bytes;
  };
  QTest::newRow("two data chunks, RIFF length short")
      << short_riff(riff(fmt + chunk("data", QByteArray(23, 'x')) + chunk("data", samples, 326)),
                    10)
      << samples << QByteArray {};
  QByteArray const junk = chunk("junk", QByteArray(8, 'j'));
  QTest::newRow("another chunk between, RIFF length short")
      << short_riff(
             riff(fmt + chunk("data", QByteArray(10, 'x')) + junk + chunk("data", samples, 200)),
             12)
      << samples << junk;
  QByteArray const cue = chunk("cue ", QByteArray(28, 'c'));
  QTest::newRow("another program's chunk after the later data")
      << riff(fmt + chunk("data", QByteArray(10, 'x')) + chunk("data", samples) + cue) << samples
      << cue;
}

// A file with a second "data" chunk, as other programs or damage leave
// them: an update of its metadata keeps every sample byte in its place and
// the file reads back the same samples with the new metadata.
void TestBWFFile::laterDataChunkKeepsItsSamples()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QByteArray, samples);
  QFETCH(QByteArray, kept);
  QString const path = dir.filePath("two-data.wav");
  QVERIFY(write_file(path, bytes));
  int const at = bytes.lastIndexOf(samples);
  {
    BWFFile f(mono12k(), path);
    QVERIFY2(f.open(QIODevice::ReadWrite), qPrintable(f.errorString()));
    QCOMPARE(f.readAll(), samples);
    f.bext_description("updated");
    f.list_info()[{{'I', 'C', 'M', 'T'}}] = "note";
    f.close();
    QCOMPARE(f.error(), QFile::NoError);
  }
  QByteArray const after = read_file(path);
  QCOMPARE(after.mid(at, samples.size()), samples);
  if (!kept.isEmpty())
    QCOMPARE(after.indexOf(kept), bytes.indexOf(kept));
  BWFFile in(QAudioFormat {}, path);
  QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.errorString()));
  QCOMPARE(in.readAll(), samples);
  QCOMPARE(in.bext_description(), QByteArray("updated"));
  QCOMPARE(in.list_info().value({{'I', 'C', 'M', 'T'}}), QByteArray("note", 5));
}

void TestBWFFile::resetMovesSamples()
{
  QString const path = dir.filePath("reset.wav");
  QByteArray samples(1000, '\0');
  for (int i = 0; i < samples.size(); ++i)
    samples[i] = char(i % 251);
  // A 148-byte "junk" chunk puts the samples at offset 200.
  QByteArray const bytes =
      riff(chunk("fmt ", fmt_body(1, 1, 12000, 16)) + chunk("junk", QByteArray(148, 'j')) +
           chunk("data", samples) + chunk("LIST", "INFOICMT" + le32(2) + "x" + '\0'));
  QCOMPARE(bytes.indexOf(samples), 200);
  QVERIFY(write_file(path, bytes));
  {
    BWFFile f(mono12k(), path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.reset());
    f.close();
  }
  QByteArray const after = read_file(path);
  QCOMPARE(after.size(), 1044);
  QCOMPARE(after.mid(44), samples);
  QCOMPARE(after.mid(40, 4), le32(1000));
  QCOMPARE(after.mid(4, 4), le32(1036));
}

void TestBWFFile::seekAndReadStayInData()
{
  QString const path = dir.filePath("seek.wav");
  QVERIFY(
      write_file(path, riff(chunk("fmt ", fmt_body(1, 1, 12000, 16)) + chunk("data", "0123456789") +
                            chunk("LIST", "INFOICMT" + le32(6) + "hello" + '\0'))));
  BWFFile f(mono12k(), path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QVERIFY(!f.seek(-1));
  QVERIFY(f.seek(4));
  QCOMPARE(f.read(2), QByteArray("45"));
  QVERIFY(f.seek(0));
  QCOMPARE(f.read(100), QByteArray("0123456789"));  // the LIST chunk is not samples
  QVERIFY(f.atEnd());
}

void TestBWFFile::failedHeaderUpdateIsReported()
{
  // A file size limit makes the writes past 2,000 bytes fail, as a full disk would.
  QString const path = dir.filePath("limited.wav");
  rlimit old {};
  QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
  auto const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 2000;
  QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
  bool reported = false;
  {
    BWFFile f(mono12k(), path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1900, 'z'));
    f.bext_description("does not fit");
    f.close();
    reported = f.error() != QFile::NoError && !f.errorString().isEmpty();
  }
  // A header that cannot be written fails the open instead of leaving a
  // device that would write samples behind a broken header.
  bool openRefused = false;
  small.rlim_cur = 20;
  if (setrlimit(RLIMIT_FSIZE, &small) == 0) {
    BWFFile f(mono12k(), dir.filePath("no-room.wav"));
    openRefused = !f.open(QIODevice::WriteOnly) && !f.isOpen() && !f.errorString().isEmpty();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  QVERIFY(reported);
  QVERIFY(openRefused);
}

void TestBWFFile::bufferedSamplesWithoutRoomAreReported()
{
  // A short write is taken into the file's buffer without a word; only the
  // close finds that the disk (here a file size limit) has no room for it.
  // The close reports it with the system's reason, and the samples that
  // did not land never go out over the header.
  QString const path = dir.filePath("buffered.wav");
  rlimit old {};
  QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
  auto const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 2000;
  QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
  QFile::FileError error = QFile::NoError;
  QString text;
  qint64 written = 0;
  {
    BWFFile f(mono12k(), path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    written = f.write(QByteArray(3000, 'z'));
    f.close();
    error = f.error();
    text = f.errorString();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  QCOMPARE(written, qint64 {3000});
  QVERIFY(error != QFile::NoError);
  QVERIFY2(text.contains(qt_error_string(EFBIG)), qPrintable(text));
  QFile raw {path};
  QVERIFY(raw.open(QIODevice::ReadOnly));
  QCOMPARE(raw.read(4), QByteArray("RIFF"));
  QVERIFY(raw.seek(36));
  QCOMPARE(raw.read(4), QByteArray("data"));
}

QTEST_GUILESS_MAIN(TestBWFFile)
#include "tst_bwffile.moc"
