// SPDX-License-Identifier: GPL-3.0-or-later
// The status file's one line, and its rewrite: whole each time, and a
// failed write leaves the last good line in place.

#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/station/status_file.h"

// Checks the station status file, where status_file::line renders one row of station state as a
// single text line and status_file::write stores that line in a directory. The data-driven line
// test pins the format: five fields joined by semicolons and ended by a newline, with the dial
// frequency shown in MHz. The rewrite test writes twice and expects only the second line and only
// the status file to remain. It then aims a write at a plain file posing as a directory, and
// expects a failure, a reason in the out-string, and the earlier line untouched.
class TestStatusFile : public QObject
{
  Q_OBJECT

  static QByteArray read(QString const &path)
  {
    // Opened read-only, so a missing file gives an empty array rather than creating anything.
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {};
  }

private slots:
  // Dial hertz become MHz with trailing zeros dropped: 14074000 gives "14.074", 7000000 gives "7",
  // 50313001 keeps all six decimals, and 0 stays "0".
  void line_data()
  {
    QTest::addColumn<quint64>("dialHz");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<QString>("line");
    QTest::newRow("no DX call") << quint64 {14074000} << "FT8"
                                << "" << -15 << "FT8"
                                << "14.074;FT8;;-15;FT8\n";
    QTest::newRow("whole MHz, positive report") << quint64 {7000000} << "FT4"
                                                << "K1ABC" << 5 << "FT4"
                                                << "7;FT4;K1ABC;5;FT4\n";
    QTest::newRow("down to the hertz") << quint64 {50313001} << "FT8"
                                       << "DL/K1ABC/P" << 0 << "FT8"
                                       << "50.313001;FT8;DL/K1ABC/P;0;FT8\n";
    QTest::newRow("microwave, to the hertz") << quint64 {10368123456} << "JT9+JT65"
                                             << "" << -50 << "JT65"
                                             << "10368.123456;JT9+JT65;;-50;JT65\n";
    QTest::newRow("no dial yet") << quint64 {0} << "WSPR-2"
                                 << "" << -1 << "WSPR"
                                 << "0;WSPR-2;;-1;WSPR\n";
  }
  void line()
  {
    QFETCH(quint64, dialHz);
    QFETCH(QString, mode);
    QFETCH(QString, dxCall);
    QFETCH(int, report);
    QFETCH(QString, modeTx);
    // The braced initializer must follow the field order dial, mode, DX call, report, Tx mode.
    QTEST(status_file::line({dialHz, mode, dxCall, report, modeTx}), "line");
  }

  // The second write must replace the first line, not append to it, and leave no extra file
  // behind.
  void rewritten_whole_and_kept_on_failure()
  {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The full path is built only to read the file back; write itself receives the directory.
    QString const path = QDir {dir.path()}.filePath(QStringLiteral("vuvid_status.txt"));
    QString why;
    QVERIFY(
        status_file::write(QDir {dir.path()}, QStringLiteral("10.136;FT8;K1ABC;-7;FT8\n"), &why));
    QVERIFY(status_file::write(QDir {dir.path()}, QStringLiteral("7.074;FT8;;-7;FT8\n"), &why));
    QCOMPARE(read(path), QByteArray {"7.074;FT8;;-7;FT8\n"});
    // Nothing else is left in the directory by the rewrite.
    QCOMPARE(QDir {dir.path()}.entryList(QDir::Files), QStringList {"vuvid_status.txt"});

    // A directory that is a file cannot hold it: the reason comes back.
    QString const blocked = QDir {dir.path()}.filePath(QStringLiteral("blocked"));
    // A regular file named "blocked" is created, then passed to write as if it were a directory.
    QFile file {blocked};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!status_file::write(QDir {blocked}, QStringLiteral("x\n"), &why));
    QVERIFY(!why.isEmpty());
    // The failed write touched only the blocked path, so the good line from before must still be
    // there.
    QCOMPARE(read(path), QByteArray {"7.074;FT8;;-7;FT8\n"});
  }
};

// QTEST_MAIN creates an application object before running the slots.
QTEST_MAIN(TestStatusFile)
#include "tst_status_file.moc"
