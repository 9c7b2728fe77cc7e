// SPDX-License-Identifier: GPL-3.0-or-later
// The deleted-decodes file: which decoder lines make a file line and what it
// says, the month and day a period near midnight belongs to, the header of a
// new file, and one line per decode and period however often the decoder
// reports it.

#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/station/deleted_log.h"

namespace
{
  // A "<DecodeDeleted>" line with the time at column 15, the message at
  // column 38 and the reason at column 76.
  QByteArray deleted(QByteArray const &time, QByteArray const &message, QByteArray const &reason,
                     QByteArray const &middle = "  -7  0.2 1204 ~ ")
  {
    return "<DecodeDeleted>" + time + middle.leftJustified(17, ' ', true) +
           message.leftJustified(37, ' ', true) + ' ' + reason;
  }

  QDateTime utc(QString const &text)
  {
    auto when = QDateTime::fromString(text, Qt::ISODate);
    when.setTimeSpec(Qt::UTC);
    return when;
  }

  QByteArray read(QString const &path)
  {
    QFile f {path};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
  }

  QByteArray const header =
      "# Decodes the prefix-to-grid table deleted: UTC, SNR, DT, audio frequency, mode, message, "
      "reason, dial.\n"
      "# grid/n: the square is not in the table for that prefix. prefix/n: the prefix is not "
      "allocated.\n"
      "# n is the check that deleted it. A real station in this file means the table is wrong for "
      "it.\n";
}

class TestDeletedLog : public QObject
{
  Q_OBJECT

private slots:
  void file_line_data()
  {
    QTest::addColumn<QString>("now");
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("fileLine");
    QTest::newRow("grid check 2 on 20 m")
        << "2026-12-14T12:00:20" << quint64 {14074000}
        << deleted("120000", "CQ UA0ZZZ JO62", "grid/2")
        << "20261214_120000  -7  0.2 1204 ~ CQ UA0ZZZ JO62  grid/2  14.074 MHz";
    QTest::newRow("prefix, blanks around the reason")
        << "2026-12-14T12:00:20" << quint64 {7074500}
        << deleted("120000", "K1ABC XX9XX R-05", "  prefix/11  ")
        << "20261214_120000  -7  0.2 1204 ~ K1ABC XX9XX R-05  prefix/11  7.0745 MHz";
    QTest::newRow("period before midnight, reported after")
        << "2026-04-01T00:00:07" << quint64 {14074000}
        << deleted("235945", "CQ UA0ZZZ JO62", "grid/2")
        << "20260331_235945  -7  0.2 1204 ~ CQ UA0ZZZ JO62  grid/2  14.074 MHz";
    QTest::newRow("twelve hours later is still today")
        << "2026-04-01T00:00:00" << quint64 {14074000}
        << deleted("120000", "CQ UA0ZZZ JO62", "grid/2")
        << "20260401_120000  -7  0.2 1204 ~ CQ UA0ZZZ JO62  grid/2  14.074 MHz";
    QTest::newRow("no tag") << "2026-12-14T12:00:20" << quint64 {14074000}
                            << QByteArray {"120000  -7  0.2 1204 ~  CQ UA0ZZZ JO62   grid/2"}
                            << QString {};
    QTest::newRow("too short") << "2026-12-14T12:00:20" << quint64 {14074000}
                               << QByteArray {"<DecodeDeleted>12000"} << QString {};
    QTest::newRow("time not all digits")
        << "2026-12-14T12:00:20" << quint64 {14074000}
        << deleted("12 000", "CQ UA0ZZZ JO62", "grid/2") << QString {};
    QTest::newRow("hour out of range")
        << "2026-12-14T12:00:20" << quint64 {14074000}
        << deleted("240000", "CQ UA0ZZZ JO62", "grid/2") << QString {};
    QTest::newRow("another reason") << "2026-12-14T12:00:20" << quint64 {14074000}
                                    << deleted("120000", "CQ UA0ZZZ JO62", "hash/1") << QString {};
    QTest::newRow("reason with a blank")
        << "2026-12-14T12:00:20" << quint64 {14074000}
        << deleted("120000", "CQ UA0ZZZ JO62", "grid/2 extra") << QString {};
    QTest::newRow("no reason") << "2026-12-14T12:00:20" << quint64 {14074000}
                               << deleted("120000", "CQ UA0ZZZ JO62", "") << QString {};
  }

  void file_line()
  {
    QFETCH(QString, now);
    QFETCH(quint64, dial);
    QFETCH(QByteArray, line);
    QFETCH(QString, fileLine);
    QCOMPARE(deleted_log::fileLine(utc(now), dial, line), fileLine);
  }

  // The month's file starts with the header, also when it is there but
  // empty; a period of the last day of March reported in April goes to
  // March's file.
  void the_months_file_starts_with_its_header()
  {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir const data {dir.path()};
    {
      QFile empty {data.filePath("202603_DELETED.TXT")};
      QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    auto const line = deleted("235945", "CQ UA0ZZZ JO62", "grid/2");
    QVERIFY(deleted_log::append(data, utc("2026-04-01T00:00:07"), 14074000, line));
    QVERIFY(deleted_log::append(data, utc("2026-04-01T00:00:08"), 14074000,
                                deleted("235945", "CQ UA9AAA MO06", "prefix/3")));
    QVERIFY(!deleted_log::append(data, utc("2026-04-01T00:00:08"), 14074000, "<DecodeDeleted>"));
    QCOMPARE(read(data.filePath("202603_DELETED.TXT")),
             header + "20260331_235945  -7  0.2 1204 ~ CQ UA0ZZZ JO62  grid/2  14.074 MHz\n"
                      "20260331_235945  -7  0.2 1204 ~ CQ UA9AAA MO06  prefix/3  14.074 MHz\n");
    QVERIFY(!QFile::exists(data.filePath("202604_DELETED.TXT")));
  }

  // One file line per decode and period: the background pass's report of
  // the same decode adds nothing, a new period writes it again, a replay
  // writes nothing, and a line that could not be written is tried again at
  // its next report.
  void each_decode_once_per_period()
  {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir const data {dir.path()};
    QString const file = data.filePath("202612_DELETED.TXT");
    auto const now = utc("2026-12-14T12:00:14");
    deleted_log::Record record;
    record.dial = 14074000;
    auto const first = deleted("120000", "CQ UA0ZZZ JO62", "grid/2");
    QVERIFY(record.take(data, now, first));
    // The background pass reports it with another SNR and reason.
    QVERIFY(!record.take(data, now,
                         deleted("120000", "CQ UA0ZZZ JO62", "grid/4", "  -9  0.3 1205 ~ ")));
    QVERIFY(record.take(data, now, deleted("120000", "CQ UA9AAA MO06", "prefix/3")));
    QCOMPARE(read(file).count('\n'), 3 + 2);

    // The next period: the decode request empties the record.
    record.logged.clear();
    QVERIFY(record.take(data, now.addSecs(15), deleted("120015", "CQ UA0ZZZ JO62", "grid/2")));
    QCOMPARE(read(file).count('\n'), 3 + 3);

    record.logged.clear();
    record.replay = true;
    QVERIFY(!record.take(data, now, deleted("120030", "CQ UA0ZZZ JO62", "grid/2")));
    QCOMPARE(read(file).count('\n'), 3 + 3);

    // A data directory that cannot take the file: not remembered, so the
    // report after it is written once the directory is back.
    record.replay = false;
    record.logged.clear();
    QDir const gone {data.filePath("gone")};
    auto const late = deleted("120045", "CQ UA0ZZZ JO62", "grid/2");
    QVERIFY(!record.take(gone, now, late));
    QVERIFY(data.mkdir("gone"));
    QVERIFY(record.take(gone, now, late));
    QCOMPARE(read(gone.filePath("202612_DELETED.TXT")).count('\n'), 3 + 1);
  }
};

QTEST_GUILESS_MAIN(TestDeletedLog)
#include "tst_deleted_log.moc"
