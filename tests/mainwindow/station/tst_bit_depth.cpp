// SPDX-License-Identifier: GPL-3.0-or-later
// The bit-depth conversion of recordings on real files: 16 to 32 bits and
// back to the same samples, in either byte order, with the source's texts
// and description; what it refuses, and that it never writes over a file.

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "audio/bwffile.h"
#include "mainwindow/station/bit_depth.h"

namespace
{
  // Builds a 12000 Hz PCM format. The defaults (mono, signed, little-endian) make format(16) and
  // format(32) the formats the converter reads and writes. The tests compare whole formats with
  // QCOMPARE, so every field set here has to match what the file header gives back.
  QAudioFormat format(int bits, int channels = 1,
                      QAudioFormat::SampleType type = QAudioFormat::SignedInt,
                      QAudioFormat::Endian order = QAudioFormat::LittleEndian)
  {
    QAudioFormat f;
    f.setCodec(QStringLiteral("audio/pcm"));
    f.setSampleRate(12000);
    f.setChannelCount(channels);
    f.setSampleSize(bits);
    f.setSampleType(type);
    f.setByteOrder(order);
    return f;
  }

  // Turns a four-character literal into an INFO key. The array size of 5 (four characters and the
  // terminator) makes the compiler reject names of any other length.
  BWFFile::InfoDictionary::key_type key(char const (&name)[5])
  {
    return {{name[0], name[1], name[2], name[3]}};
  }

  // Returns true only if every byte was written and the file shows no error after close. The bext
  // fields are set only when a description is given, but the coding history is written either way.
  // The no-description test depends on that split.
  bool write(QString const &path, QAudioFormat const &f, QByteArray const &data,
             BWFFile::InfoDictionary const &info = {}, QByteArray const &description = {})
  {
    BWFFile file {f, path, info};
    if (!file.open(QIODevice::WriteOnly))
      return false;
    if (!description.isEmpty()) {
      file.bext_description(description);
      file.bext_originator("KOVA");
      file.bext_originator_reference("K1ABC-0001");
      file.bext_origination_date_time(QDateTime {QDate {2026, 12, 14}, QTime {12, 0}, Qt::UTC});
      file.bext_time_reference(518400000);
      file.bext_version(1);
    }
    file.bext_coding_history("A=PCM,F=12000,W=16,M=mono");
    // The error is read after close(), so a failure while the header is finished on close also
    // makes the write fail.
    bool const ok = file.write(data) == data.size();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
  }

  // Holds zero, ±1, both ends of the 16-bit range and a small negative. The shift to 32 bits and
  // back is therefore checked at the extremes and for the sign.
  QVector<qint16> const samples16 {0, 1, -1, 12345, -32768, 32767, 0x7f00, -2};

  // Packs each sample into two little-endian bytes. For example, 12345 (0x3039) becomes the bytes
  // 0x39, 0x30.
  QByteArray le16(QVector<qint16> const &v)
  {
    QByteArray out(v.size() * 2, '\0');
    for (int i = 0; i < v.size(); ++i)
      qToLittleEndian<qint16>(v[i], out.data() + 2 * i);
    return out;
  }
}

// Every test writes into one temporary directory kept for the whole run, so each test uses its own
// file names.
class TestBitDepth : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  QString path(QString const &name) const { return m_dir.filePath(name); }

private slots:
  // Without a valid directory every path() below would point nowhere, so the run stops here.
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  // 16 bits become the upper half of 32 and come back unchanged, next to
  // the source under "_32" and then "_32_16"; the texts lose the zero bytes
  // they were read with, the description goes along.
  void there_and_back_again()
  {
    QString const source = path("261214_120000.wav");
    BWFFile::InfoDictionary info;
    // Holds sixteen bytes with two trailing zeros, so the copy has to shed padding that the reader
    // keeps.
    info[key("ICMT")] = QByteArray("FT8 14.074 MHz\0\0", 16);
    info[key("ISFT")] = "KOVA";
    QVERIFY(write(source, format(16), le16(samples16), info, "period 12:00"));

    QString wide;
    QString error;
    int depth = 0;
    // On success convert() fills the output path and the new bit depth. On failure it fills the
    // message, which QVERIFY2 prints.
    QVERIFY2(bit_depth::convert(source, wide, depth, error), qPrintable(error));
    QCOMPARE(depth, 32);
    QCOMPARE(wide, path("261214_120000_32.wav"));
    {
      // The empty format is a placeholder: on reading, the format comes from the file header.
      BWFFile file {QAudioFormat {}, wide};
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.format(), format(32));
      QByteArray const data = file.read(file.size());
      QCOMPARE(data.size(), samples16.size() * 4);
      // Times 65536 puts the sample in the upper 16 bits. For example, -2 gives -131072 and 32767
      // gives 2147418112.
      for (int i = 0; i < samples16.size(); ++i)
        QCOMPARE(qFromLittleEndian<qint32>(data.constData() + 4 * i),
                 qint32 {samples16[i]} * 65536);
      // Read back with the terminating zero the file keeps, and no more.
      QCOMPARE(file.list_info().value(key("ICMT")), QByteArray("FT8 14.074 MHz", 15));
      // The bext fields written with the source have to reach the copy unchanged.
      QCOMPARE(file.bext_description(), QByteArray {"period 12:00"});
      QCOMPARE(file.bext_originator_reference(), QByteArray {"K1ABC-0001"});
      QCOMPARE(file.bext_time_reference(), quint64 {518400000});
      QCOMPARE(file.bext_coding_history(), QByteArray {"A=PCM,F=12000,W=16,M=mono"});
    }

    // The 16-bit name is made by appending "_16" to the 32-bit name, not by replacing "_32".
    QString back;
    QVERIFY2(bit_depth::convert(wide, back, depth, error), qPrintable(error));
    QCOMPARE(depth, 16);
    QCOMPARE(back, path("261214_120000_32_16.wav"));
    BWFFile file {QAudioFormat {}, back};
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.format(), format(16));
    // The round trip has to restore the original bytes exactly.
    QCOMPARE(file.read(file.size()), le16(samples16));
  }

  // A big-endian file is converted in its own byte order: the upper half
  // of each sample is its first two bytes there.
  void a_big_endian_file_keeps_its_order()
  {
    QString const source = path("rifx.wav");
    QByteArray data(8, '\0');
    // The upper half of 0x12345678 is 0x1234. -0x00020000 is 0xFFFE0000, whose upper half 0xFFFE
    // reads as -2.
    qToBigEndian<qint32>(0x12345678, data.data());
    qToBigEndian<qint32>(-0x00020000, data.data() + 4);
    QVERIFY(write(source, format(32, 1, QAudioFormat::SignedInt, QAudioFormat::BigEndian), data));
    QString output;
    QString error;
    int depth = 0;
    QVERIFY2(bit_depth::convert(source, output, depth, error), qPrintable(error));
    BWFFile file {QAudioFormat {}, output};
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.format().byteOrder(), QAudioFormat::BigEndian);
    QByteArray const out = file.read(file.size());
    // Each 4-byte sample becomes 2 bytes, so 8 bytes of input give 4.
    QCOMPARE(out.size(), 4);
    QCOMPARE(qFromBigEndian<qint16>(out.constData()), qint16 {0x1234});
    QCOMPARE(qFromBigEndian<qint16>(out.constData() + 2), qint16 {-2});
  }

  // A source without description and originator gives its copy none.
  void no_description_is_copied_from_a_source_without_one()
  {
    // With no description, write() sets only the coding history, and no originator.
    QString const source = path("plain.wav");
    QVERIFY(write(source, format(16), le16(samples16)));
    QString output;
    QString error;
    int depth = 0;
    QVERIFY2(bit_depth::convert(source, output, depth, error), qPrintable(error));
    BWFFile file {QAudioFormat {}, output};
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The source does have a coding history, yet the copy is expected to have none.
    QVERIFY(file.bext_coding_history().isEmpty());
    QVERIFY(file.bext_originator().isEmpty());
  }

  // Each row names a source, the format to write it in and the exact message convert() has to
  // return.
  void refused_sources_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAudioFormat>("format");
    QTest::addColumn<QString>("error");
    QTest::newRow("stereo")
        << "stereo.wav" << format(16, 2)
        << "is not a mono 16 or 32 bit signed integer wav (16 bit, 2 channel(s))";
    // 8-bit PCM is unsigned, so this row is wrong in both size and type.
    QTest::newRow("8 bit") << "eight.wav" << format(8, 1, QAudioFormat::UnSignedInt)
                           << "is not a mono 16 or 32 bit signed integer wav (8 bit, 1 channel(s))";
    QTest::newRow("24 bit")
        << "wide.wav" << format(24)
        << "is not a mono 16 or 32 bit signed integer wav (24 bit, 1 channel(s))";
    // An invalid format tells refused_sources() not to write a recording. For this name it writes
    // plain text instead.
    QTest::newRow("not a recording") << "text.wav" << QAudioFormat {} << "cannot be opened";
    // Nothing is written, so the source does not exist.
    QTest::newRow("missing") << "missing.wav" << QAudioFormat {} << "cannot be opened";
  }

  void refused_sources()
  {
    QFETCH(QString, name);
    QFETCH(QAudioFormat, format);
    QFETCH(QString, error);
    QString const source = path(name);
    // Sixty-four bytes of 0x01 give valid sample data, so only the format causes the refusal.
    if (format.isValid()) {
      QVERIFY(write(source, format, QByteArray(64, '\x01')));
    } else if (name == QLatin1String("text.wav")) {
      QFile f {source};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("not a RIFF file at all, just some text\n");
    }
    QString output;
    QString said;
    int depth = 0;
    // A refused source leaves the output path and depth meaningless; only the message is checked.
    QVERIFY(!bit_depth::convert(source, output, depth, said));
    QCOMPARE(said, error);
    QDir const dir {m_dir.path()};
    // No file may be left behind after a refusal. For "stereo.wav" the pattern is "stereo_*",
    // which would match "stereo_32.wav".
    QCOMPARE(dir.entryList({QFileInfo {name}.completeBaseName() + "_*"}), QStringList {});
  }

  // The copy already there is reported with the marker and left as it was.
  void an_existing_copy_is_never_written_over()
  {
    QString const source = path("kept.wav");
    QVERIFY(write(source, format(16), le16(samples16)));
    // This is the name the converter picks for a 16-bit "kept.wav".
    QString const copy = path("kept_32.wav");
    {
      QFile f {copy};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("the operator's own file");
    }
    QString output;
    QString error;
    int depth = 0;
    // The refusal still sets the output to the existing file's path, so the caller can name it.
    QVERIFY(!bit_depth::convert(source, output, depth, error));
    QCOMPARE(error, EXISTS);
    QCOMPARE(output, copy);
    QFile f {copy};
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file's contents show it was neither replaced nor truncated.
    QCOMPARE(f.readAll(), QByteArray {"the operator's own file"});
  }

  // Each row gives the files chosen, converted, skipped and the failure messages, and then the
  // exact summary text.
  void batch_summary_data()
  {
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("converted");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<QString>("summary");
    // With nothing skipped or failed, the summary is a single line.
    QTest::newRow("all") << 3 << 3 << 0 << QStringList {} << "3 of 3 files converted";
    QTest::newRow("one there already")
        << 3 << 2 << 1 << QStringList {}
        << "2 of 3 files converted\n1 skipped, the converted file already exists";
    // Two failures make 4 chosen = 1 converted + 1 skipped + 2 failed. Each failure message gets
    // its own line after the count.
    QTest::newRow("skipped and failed")
        << 4 << 1 << 1 << QStringList {"a.wav cannot be opened", "b.wav is not a mono"}
        << "1 of 4 files converted\n1 skipped, the converted file already exists\n2 failed:\n"
           "a.wav cannot be opened\nb.wav is not a mono";
  }

  void batch_summary()
  {
    QFETCH(int, chosen);
    QFETCH(int, converted);
    QFETCH(int, skipped);
    QFETCH(QStringList, failures);
    QFETCH(QString, summary);
    QCOMPARE(bit_depth::batch_summary({chosen, converted, skipped, failures}), summary);
  }
};

// Runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBitDepth)
#include "tst_bit_depth.moc"
