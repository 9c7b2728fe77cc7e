// SPDX-License-Identifier: GPL-3.0-or-later
// ALL.TXT as the operator and the tools that read it see it: month files,
// byte-exact transmission lines, the counters line, and a failing disk that
// is reported once instead of once per line.

#include <QtTest>

#include <QTextCodec>

#include "mainwindow/station/alltxt.h"
#include "tests/support/full_disk.h"

// Tests the ALL.TXT helpers with Qt Test in two layers. The pure formatters are compared string
// for string against lines built from utc() stamps and the record() fixture. Writer is driven
// against temporary directories and a FullDisk fixture, and its month files are read back byte by
// byte. Each slot builds its own fixtures and shares no state with the others, so any change to
// separators, spacing, line endings or error reporting fails here.
class TestAllTxt : public QObject
{
  Q_OBJECT

  static QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms)
  {
    // Qt::UTC makes the month and the prefix independent of the machine's zone; the millisecond
    // argument lets tests sit a few milliseconds either side of a month change.
    return QDateTime {QDate {y, mo, d}, QTime {h, mi, s, ms}, Qt::UTC};
  }

  // One transmission shared by the formatting tests: 14074000 Hz prints as "14.074 MHz", txHz/rxHz
  // give "AF TX/RX 1500/1200Hz", autoSeqLevel '3' with autoSeq on gives "AutoSeq3-On", skipTx1
  // gives "Skip Tx1-On", and switches left unset show as -Off in the debug lines.
  static alltxt::TxRecord record()
  {
    alltxt::TxRecord tx;
    tx.dialHz = 14074000;
    tx.txHz = 1500;
    tx.rxHz = 1200;
    tx.modeTx = "FT8";
    tx.text = "CQ K1ABC FN42";
    tx.version = "1.0.0 r1";
    tx.autoSeqLevel = '3';
    tx.autoSeq = true;
    tx.skipTx1 = true;
    return tx;
  }

private slots:
  void month_files_and_prefix()
  {
    // The file name comes from the UTC year and month of the stamp alone: the last 50 ms of one
    // month still go to 202403, 20 ms into the next to 202404.
    QCOMPARE(alltxt::file_name(utc(2024, 3, 31, 23, 59, 59, 950)),
             QStringLiteral("202403_ALL.TXT"));
    QCOMPARE(alltxt::file_name(utc(2024, 4, 1, 0, 0, 0, 20)), QStringLiteral("202404_ALL.TXT"));
    // The prefix is yyyyMMdd_hhmmss.zzz with the offset in parentheses; event_line adds two spaces
    // and then the text.
    QCOMPARE(alltxt::event_line(utc(2024, 3, 9, 7, 5, 3, 40), 0.25, "Decoding forcibly recovered"),
             QStringLiteral("20240309_070503.040(0.25)  Decoding forcibly recovered"));
    QCOMPARE(alltxt::prefix(utc(2024, 3, 9, 7, 5, 3, 40), 0.0),
             QStringLiteral("20240309_070503.040(0)"));
    // The offset has no trailing zeros and six significant digits: 0 prints "0", -0.1234567 rounds
    // to "-0.123457".
    QCOMPARE(alltxt::prefix(utc(2024, 3, 9, 7, 5, 3, 40), -0.1234567),
             QStringLiteral("20240309_070503.040(-0.123457)"));
  }

  void transmission_lines_are_byte_exact()
  {
    QString const p = "20261212_120015.000(0)";
    // Without debug there is one line; Transmitting has a space after '+' ("+ 1500Hz") and
    // Retransmitting does not ("+1500Hz"), and the second argument of retransmitting_lines is
    // absent from the plain line.
    QCOMPARE(alltxt::transmitting_lines(p, record(), false),
             QStringList {
                 "20261212_120015.000(0)  Transmitting 14.074 MHz + 1500Hz  FT8:  CQ K1ABC FN42"});
    QCOMPARE(alltxt::retransmitting_lines(p, "X", record(), false),
             QStringList {
                 "20261212_120015.000(0)  Retransmitting 14.074 MHz +1500Hz  FT8:  CQ K1ABC FN42"});
    // With debug the transmit form is three lines: the first adds the program name and version,
    // the second starts with spaces instead of a prefix, and Skip Tx1 and HaltTxReplyOther go on
    // the third.
    QStringList const debug = alltxt::transmitting_lines(p, record(), true);
    QCOMPARE(debug, (QStringList {"20261212_120015.000(0)  KOVA v1.0.0 r1 Transmitting 14.074 MHz "
                                  "+ 1500Hz  FT8:  CQ K1ABC FN42",
                                  "                     AF TX/RX 1500/1200Hz AutoSeq3-On "
                                  "AutoTx-Off SShotQSO-Off Hound mode-Off",
                                  " Skip Tx1-On HaltTxReplyOther-Off"}));
    // In the retransmit debug form the second line starts with the prefix passed as the second
    // argument, and Skip Tx1 ends that same line.
    QCOMPARE(alltxt::retransmitting_lines(p, "20261212_120016.100(0)", record(), true).at(1),
             QStringLiteral(
                 "20261212_120016.100(0)  AF TX/RX 1500/1200Hz AutoSeq3-On AutoTx-Off SShotQSO-Off "
                 "Hound mode-Off Skip Tx1-On"));
    auto tx = record();
    tx.dialHz = 50313000;
    // Other dial frequencies keep the three-decimal MHz form: 50313000 Hz prints " 50.313 MHz + ".
    QVERIFY(alltxt::transmitting_lines(p, tx, false).at(0).contains(" 50.313 MHz + "));
  }

  void halt_lines()
  {
    QString const p = "20261212_120020.000(0)";
    // With the first flag set the line says "at TX:" and appends the dial frequency, mode and
    // message after the reason, whose trailing space is kept as given.
    QCOMPARE(
        alltxt::halt_line(p, "Halt Tx button clicked ", true, true, 14074000, "FT8",
                          "CQ K1ABC FN42"),
        QStringLiteral(
            "20261212_120020.000(0)  Halt Tx triggered at TX: Halt Tx button clicked 14.074 MHz  "
            "FT8:  CQ K1ABC FN42"));
    // Away from TX the second flag chooses between the RX-to-TX transition and plain RX, and
    // nothing follows the reason: frequency, mode and message are dropped.
    QCOMPARE(alltxt::halt_line(p, "x ", false, true, 0, "FT8", ""),
             QStringLiteral(
                 "20261212_120020.000(0)  Halt Tx triggered at transition from RX to TX: x "));
    QCOMPARE(alltxt::halt_line(p, "x ", false, false, 0, "FT8", ""),
             QStringLiteral("20261212_120020.000(0)  Halt Tx triggered at RX: x "));
  }

  void counters_line()
  {
    alltxt::Counters c;
    // Each counter is a pair of switch and value; those left unset print Off with value 0.
    c.answerCQ = {true, 3};
    c.sentRR7373 = {false, 12};
    QCOMPARE(
        alltxt::counters_line("answerCQ count reached", c),
        QStringLiteral(
            "Counters: answerCQ-On value=3; answerInCall-Off value=0; sentRReport-Off value=0; "
            "sentRR7373-Off value=12"));
    // The reason must match exactly: one added full stop yields an empty string, meaning no line.
    QVERIFY(alltxt::counters_line("answerCQ count reached.", c).isEmpty());
  }

  // Three appends straddle a month change; each line ends with '\n', a two-line group stays whole
  // in the file its stamp selects, and the new month opens a new file without touching the old
  // one.
  void writer_appends_to_the_month_file()
  {
    QTemporaryDir dir;
    alltxt::Writer writer {QDir {dir.path()}};
    QVERIFY(writer.append(utc(2024, 3, 31, 23, 59, 59, 950), {"a"}).ok);
    QVERIFY(writer.append(utc(2024, 3, 31, 23, 59, 59, 990), {"b", "c"}).ok);
    QVERIFY(writer.append(utc(2024, 4, 1, 0, 0, 0, 20), {"d"}).ok);
    QFile march {dir.filePath("202403_ALL.TXT")};
    QVERIFY(march.open(QIODevice::ReadOnly));
    QCOMPARE(march.readAll(), QByteArray {"a\nb\nc\n"});
    QFile april {dir.filePath("202404_ALL.TXT")};
    QVERIFY(april.open(QIODevice::ReadOnly));
    QCOMPARE(april.readAll(), QByteArray {"d\n"});
  }

  void records_stay_one_line_of_text_data()
  {
    // Each row is one character that could split or disguise a line: NUL, CR, LF, the Unicode line
    // separator and a right-to-left override.
    QTest::addColumn<QChar>("hostile");
    QTest::newRow("NUL") << QChar {0};
    QTest::newRow("carriage return") << QChar {'\r'};
    QTest::newRow("line feed") << QChar {'\n'};
    QTest::newRow("line separator") << QChar {0x2028};
    QTest::newRow("right-to-left override") << QChar {0x202E};
  }

  // A record holding a control or separator is written whole, on its own
  // line, with a visible mark where the character was.
  void records_stay_one_line_of_text()
  {
    QFETCH(QChar, hostile);
    QTemporaryDir dir;
    alltxt::Writer writer {QDir {dir.path()}};
    QString const record = QStringLiteral("20240301_120000 -12  0.2 1504 ~  CQ %1LZ2HV KN22");
    QVERIFY(writer.append(utc(2024, 3, 1, 12, 0, 0, 0), {record.arg(hostile), "next"}).ok);
    QFile file {dir.filePath("202403_ALL.TXT")};
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Expected bytes are the record with U+FFFD in place of the character, encoded with the locale
    // codec, then "next" on a line of its own.
    QByteArray const expected =
        QTextCodec::codecForLocale()->fromUnicode(record.arg(QChar {0xFFFD}) + "\nnext\n");
    QCOMPARE(file.readAll(), expected);
  }

  // A failing file is reported on the first line only, and again only after
  // writing has worked in between; the text of the error names the file.
  void failure_is_reported_once()
  {
    QTemporaryDir dir;
    // The directory does not exist and Writer does not create it, so the first append fails and
    // must set report.
    QDir const missing {dir.filePath("gone")};
    alltxt::Writer writer {missing};
    auto const first = writer.append(utc(2024, 3, 1, 0, 0, 0, 0), {"a"});
    QVERIFY(!first.ok);
    QVERIFY(first.report);
    QVERIFY(first.fileName.endsWith("202403_ALL.TXT"));
    QVERIFY(!first.error.isEmpty());
    // Later identical failures keep ok false but leave report false, so the caller shows the error
    // once.
    for (int i = 0; i < 5; ++i) {
      auto const again = writer.append(utc(2024, 3, 1, 0, 0, 0, 0), {"a"});
      QVERIFY(!again.ok);
      QVERIFY(!again.report);
    }
    // Once the directory exists the append succeeds, which also re-arms the report for the next
    // failure.
    QVERIFY(QDir {dir.path()}.mkdir("gone"));
    QVERIFY(writer.append(utc(2024, 3, 1, 0, 0, 0, 0), {"a"}).ok);
    // The successful append created the month file inside "gone", so the directory can't be
    // removed until the file is deleted.
    QVERIFY(QDir {dir.path()}.rmdir("gone") == false);  // it holds the file now
    QVERIFY(QFile::remove(missing.filePath("202403_ALL.TXT")));
    QVERIFY(QDir {dir.path()}.rmdir("gone"));
    QVERIFY(writer.append(utc(2024, 3, 1, 0, 0, 0, 0), {"a"}).report);
  }

  // A disk that fills in the middle of a line group: the group is cut back
  // whole and the reason is the system's; the next group after room is made
  // starts on a line of its own.
  void full_disk_cuts_the_group_back()
  {
    test_support::FullDisk disk;
    // FullDisk may not be available on the machine; setupError says why.
    QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));
    alltxt::Writer writer {QDir {disk.path()}};
    QDateTime const now = utc(2024, 3, 1, 12, 0, 0, 0);
    QString const path = disk.filePath("202403_ALL.TXT");
    QStringList const group {
        alltxt::event_line(now, 0.0, "Transmitting 14.074 MHz  FT8:  CQ K1ABC FN42"),
        alltxt::event_line(now, 0.0, "  AF TX/RX 1500/1200Hz AutoSeq3-On AutoTx-Off"),
        alltxt::event_line(now, 0.0, " Skip Tx1-On HaltTxReplyOther-Off")};
    QVERIFY(writer.append(now, group).ok);
    // After fill(500) the same three-line group is appended up to 200 times; groups counts every
    // whole group written, the first one included.
    QVERIFY(disk.fill(500));
    int groups = 1;
    bool failed = false;
    for (int i = 0; i < 200 && !failed; ++i) {
      qint64 const before = QFileInfo {path}.size();
      auto const result = writer.append(now, group);
      if (result.ok) {
        ++groups;
        continue;
      }
      failed = true;
      QVERIFY(result.report);
      // opened means the file did open and writing failed; the size equal to the one before the
      // failed group shows that no partial line is left behind.
      QVERIFY(result.opened);
      // The error text is the system's, compared with the reason the FullDisk fixture records.
      QCOMPARE(result.error, disk.reason());
      QCOMPARE(QFileInfo {path}.size(), before);
    }
    QVERIFY2(failed, "the disk never filled");
    disk.release();
    QVERIFY(writer.append(now, {"after"}).ok);
    QFile file {path};
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must hold exactly groups copies of the group and then "after" on its own line; any
    // leftover byte of the failed group breaks this comparison.
    QByteArray const expected = (group.join('\n') + '\n').toUtf8().repeated(groups) + "after\n";
    QCOMPARE(file.readAll(), expected);
  }
};

// QTEST_APPLESS_MAIN creates no application object, so every slot here must run without one.
QTEST_APPLESS_MAIN(TestAllTxt)
#include "tst_alltxt.moc"
