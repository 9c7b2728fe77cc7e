// SPDX-License-Identifier: GPL-3.0-or-later
// The nonstandard calls that reach the decoder from the reception feed:
// which calls count as hashed, when a call is confirmed, how long it is
// kept, the file's text both ways, and how often the file is written.

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "maps/feed_calls.h"

using feed_calls::Collector;

namespace
{
  // Returns an empty string when the file cannot be opened. A missing file and an empty one
  // therefore look the same to the find() checks below.
  std::string read(QString const &path)
  {
    QFile file {path};
    if (!file.open(QIODevice::ReadOnly))
      return {};
    return file.readAll().toStdString();
  }

  constexpr qint64 day_s = 86400;
  // 2026-12-13 00:00:00 UTC.
  constexpr qint64 midnight = 1797120000;
}

// Collector keeps candidate calls and confirmed calls with their day. Store wraps it with a file
// path, a dirty flag and a write timer that takes the current time in seconds.
class TestFeedCalls : public QObject
{
  Q_OBJECT

private slots:
  // A call counts as hashed when it does not fit the standard form: a prefix, any suffix other
  // than /P or /R, four letters after the digit, or no digit. Lower case, hyphens and dots reject
  // the call outright. So does a length outside the range that 2 and 12 characters fall out of and
  // 11 stays in.
  void hashed_call_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("hashed");
    QTest::newRow("two letters, digit, three letters") << "QA1ABC" << false;
    QTest::newRow("one letter, digit, one letter") << "Q1A" << false;
    QTest::newRow("digit first") << "1A1ABC" << false;
    QTest::newRow("fourth letter after the digit") << "QA1ABCD" << true;
    QTest::newRow("/P") << "QA1ABC/P" << false;
    QTest::newRow("/R") << "QA1ABC/R" << false;
    QTest::newRow("prefix") << "QB/QA1ABC" << true;
    QTest::newRow("other suffix") << "QA1ABC/M" << true;
    QTest::newRow("digit suffix") << "QA1ABC/7" << true;
    QTest::newRow("no digit") << "QAABC" << true;
    QTest::newRow("digit third, three letters before it") << "QAA1AB" << true;
    QTest::newRow("lower case") << "qa1abcd" << false;
    QTest::newRow("hyphen") << "QA1-ABCD" << false;
    QTest::newRow("dot") << "QA1.ABCD" << false;
    QTest::newRow("2 characters") << "QA" << false;
    QTest::newRow("12 characters") << "QB/QA1ABCDEF" << false;
    QTest::newRow("11 characters") << "QB/QA1ABCDE" << true;
  }

  // QTEST fetches the "hashed" column itself and compares it with the result.
  void hashed_call()
  {
    QFETCH(QString, call);
    QTEST(feed_calls::hashedCall(call.toStdString()), "hashed");
  }

  // utcDay turns seconds since the epoch into a yyyymmdd number. A second before midnight still
  // belongs to the day before. validDay checks month and day ranges and rejects a year before
  // 1900. age counts calendar days, and is negative when the order is reversed. From the last of
  // January to the first of March in a leap year it is 30: 29 days of February plus one.
  void days()
  {
    QCOMPARE(feed_calls::utcDay(0), 19700101);
    QCOMPARE(feed_calls::utcDay(midnight - 1), 20261212);
    QCOMPARE(feed_calls::utcDay(midnight), 20261213);
    QVERIFY(feed_calls::validDay(20260231));  // month lengths are not checked
    QVERIFY(!feed_calls::validDay(20261301));
    QVERIFY(!feed_calls::validDay(20261200));
    QVERIFY(!feed_calls::validDay(18991231));
    QCOMPARE(feed_calls::age(20261201, 20261231), qint64(30));
    QCOMPARE(feed_calls::age(20261231, 20270131), qint64(31));
    QCOMPARE(feed_calls::age(20240131, 20240301), qint64(30));  // leap year
    QCOMPARE(feed_calls::age(20270101, 20261231), qint64(-1));
  }

  // note returns true only when the confirmed calls change. Calls and receivers are compared in
  // upper case, so "q9x" is the same receiver as "Q9X". A call stays a candidate until a second,
  // different receiver reports it. It then moves to calls with that day.
  void confirmation_by_a_second_receiver()
  {
    Collector c;
    // Our own bad inputs change nothing.
    QVERIFY(!c.note("QB/QA1ABC", "", 20261213));
    QVERIFY(!c.note("QB/QA1ABC", "qb/qa1abc", 20261213));
    QVERIFY(!c.note("QA1ABC", "Q9X", 20261213));  // standard: no hash
    QVERIFY(!c.note("QB/QA1ABC", "Q9X", 20261399));
    QVERIFY(c.candidates.empty());
    // One receiver twice: still a candidate.
    QVERIFY(!c.note("qb/qa1abc", "Q9X", 20261213));
    QVERIFY(!c.note("QB/QA1ABC", "q9x", 20261213));
    QCOMPARE(c.candidates.size(), std::size_t(1));
    QVERIFY(c.calls.empty());
    // A second receiver confirms it.
    QVERIFY(c.note("QB/QA1ABC", "Q8Y", 20261213));
    QVERIFY(c.candidates.empty());
    QCOMPARE(c.calls.at("QB/QA1ABC"), 20261213);
    // Later reports: the same day changes nothing, a later day does.
    QVERIFY(!c.note("QB/QA1ABC", "Q7Z", 20261213));
    QVERIFY(!c.note("QB/QA1ABC", "Q7Z", 20261212));
    // Only a later day moves the stored day forward. The same day or an earlier one returns false.
    QVERIFY(c.note("QB/QA1ABC", "Q7Z", 20261214));
    QCOMPARE(c.calls.at("QB/QA1ABC"), 20261214);
  }

  // Calls are zero-padded to four digits so all 4000 are distinct. The candidate after the limit
  // empties the set and keeps only itself.
  void candidates_are_bounded()
  {
    Collector c;
    for (int i = 0; i < feed_calls::max_candidates; ++i)
      c.note(QStringLiteral("QB/Q%1").arg(i, 4, 10, QLatin1Char('0')).toStdString(), "Q9X",
             20261213);
    QCOMPARE(c.candidates.size(), std::size_t(4000));
    c.note("QC/QNEW", "Q9X", 20261213);
    QCOMPARE(c.candidates.size(), std::size_t(1));
    QCOMPARE(c.candidates.count("QC/QNEW"), std::size_t(1));
  }

  // A line holds the call, one or more blanks and an eight-digit day, with blanks or a CR allowed
  // at either end. Calls older than 30 days are dropped when loaded. The year-end and February
  // rows show that the age counts real calendar days.
  void load_and_expire_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("loaded");  // 0: skipped
    QTest::newRow("plain") << "QB/QA1ABC 20261213" << 20261213 << 20261213;
    QTest::newRow("two blanks") << "QB/QA1ABC  20261213" << 20261213 << 20261213;
    QTest::newRow("leading and trailing blanks, CR")
        << "  QB/QA1ABC 20261213  \r" << 20261213 << 20261213;
    QTest::newRow("seven digits") << "QB/QA1ABC 2026121" << 20261213 << 0;
    QTest::newRow("text after the day") << "QB/QA1ABC 20261213 x" << 20261213 << 0;
    QTest::newRow("no day") << "QB/QA1ABC" << 20261213 << 0;
    QTest::newRow("comment") << "# QB/QA1ABC 20261213" << 20261213 << 0;
    QTest::newRow("lower case") << "qb/qa1abc 20261213" << 20261213 << 0;
    QTest::newRow("standard call") << "QA1ABC 20261213" << 20261213 << 0;
    QTest::newRow("invalid day") << "QB/QA1ABC 20261232" << 20261213 << 0;
    QTest::newRow("30 days old") << "QB/QA1ABC 20261113" << 20261213 << 20261113;
    QTest::newRow("31 days old") << "QB/QA1ABC 20261112" << 20261213 << 0;
    QTest::newRow("30 days over a year's end") << "QB/QA1ABC 20261202" << 20270101 << 20261202;
    QTest::newRow("31 days over a year's end") << "QB/QA1ABC 20261201" << 20270101 << 0;
    QTest::newRow("30 days over February") << "QB/QA1ABC 20250130" << 20250301 << 20250130;
    QTest::newRow("31 days over February") << "QB/QA1ABC 20250129" << 20250301 << 0;
  }

  void load_and_expire()
  {
    QFETCH(QString, line);
    QFETCH(int, today);
    QFETCH(int, loaded);
    Collector c;
    c.load(line.toStdString(), today);
    // count() guards at(), so a skipped line reads as 0 and matches the column.
    QCOMPARE(c.calls.count("QB/QA1ABC") ? c.calls.at("QB/QA1ABC") : 0, loaded);
    // Expiring keeps a call exactly as long as loading does.
    if (QString(QTest::currentDataTag()).contains("days")) {
      Collector e;
      e.calls["QB/QA1ABC"] = line.section(' ', -1).toInt();
      QCOMPARE(e.expire(today), loaded == 0);
      QCOMPARE(e.calls.size(), std::size_t(loaded ? 1 : 0));
    }
  }

  // Loading skips comments and empty lines, and keeps the latest day of a call listed more than
  // once. text() writes a four-line header, then one line per call. The expected order puts the
  // latest day first, and QB before QD within the same day.
  void text_both_ways()
  {
    Collector c;
    c.load("# a comment\nQB/QA1ABC 20261210\nQB/QA1ABC 20261212\nQB/QA1ABC 20261211\n"
           "QD/QZ9 20261212\n\nQC/QB1 20261201",
           20261213);
    QCOMPARE(c.calls.size(), std::size_t(3));
    QCOMPARE(c.calls.at("QB/QA1ABC"), 20261212);  // the later of its days
    std::string const text = c.text();
    // The header is 309 characters, and its last line is the 16 characters of "# file is safe.\n".
    std::string const header = text.substr(0, 309);
    QCOMPARE(std::count(header.begin(), header.end(), '\n'), 4L);
    QCOMPARE(header.back(), '\n');
    QVERIFY(header.rfind("# file is safe.\n") == 309 - 16);
    QCOMPARE(QString::fromStdString(text.substr(309)),
             QString("QB/QA1ABC 20261212\nQD/QZ9 20261212\nQC/QB1 20261201\n"));
    // Read back, the text gives the same calls.
    Collector back;
    // Loading the written text gives back the same map, because the header lines are comments.
    back.load(text, 20261213);
    QCOMPARE(back.calls, c.calls);
  }

  // text() writes at most 5000 calls and drops those with the oldest day. Here only Q0000 has the
  // earlier day, so it alone is left out. The map itself still holds all 5001.
  void file_holds_the_5000_latest()
  {
    Collector c;
    for (int i = 0; i < 5001; ++i)
      c.calls[QStringLiteral("QB/Q%1").arg(i, 4, 10, QLatin1Char('0')).toStdString()] =
          i == 0 ? 20261201 : 20261213;
    std::string const text = c.text();
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 4L + 5000);
    QVERIFY(text.find("QB/Q0000 ") == std::string::npos);
    QVERIFY(text.find("QB/Q5000 20261213\n") != std::string::npos);
    QCOMPARE(c.calls.size(), std::size_t(5001));
  }

  // setPath loads the file and starts the timer at the given time. write(false, now) writes only
  // when something changed and 60 s have passed since the last write. write(true, now) skips the
  // wait. Notes whose call or receiver matches our own call, in any case and with /P, are ignored.
  void store_writes_once_a_minute_and_everything_at_close()
  {
    QTemporaryDir dir;
    QString const path = dir.filePath("compound_calls_feed.txt");
    feed_calls::Store store;
    qint64 now = midnight + 3600;
    store.setPath(path, now);
    // Nothing collected: nothing written.
    store.write(false, now);
    QVERIFY(!QFile::exists(path));
    auto confirm = [&](QString const &call) {
      store.note(call, "Q9X", "Q5OWN", now);
      store.note(call, "Q8Y", "Q5OWN", now);
    };
    confirm("QB/Q1");
    store.note("q5own/p", "Q9X", "Q5OWN/P", now);  // ourselves: never collected
    store.note("Q5OWN/P", "Q8Y", "q5own/p", now);
    QVERIFY(store.dirty());
    store.write(false, now);
    QVERIFY(read(path).find("QB/Q1 20261213\n") != std::string::npos);
    QVERIFY(read(path).find("Q5OWN") == std::string::npos);
    // Called every second with new calls: written once a minute.
    int writes = 1;
    std::string last = read(path);
    // The first write was at s = 0, so the file changes at s = 60 and s = 120 only. Q131,
    // confirmed at s = 130, is still unwritten.
    for (int s = 1; s <= 130; ++s) {
      now += 1;
      confirm(QStringLiteral("QB/Q%1").arg(s + 1));
      store.write(false, now);
      std::string const current = read(path);
      if (current != last) {
        ++writes;
        QVERIFY2(s == 60 || s == 120, qPrintable(QString::number(s)));
      }
      last = current;
    }
    QCOMPARE(writes, 3);
    QVERIFY(read(path).find("QB/Q131 ") == std::string::npos);
    // A call confirmed a second after a write is written at close, however
    // recently the last write was.
    now += 50;  // a minute after the last write
    store.write(false, now);
    QVERIFY(read(path).find("QB/Q131 ") != std::string::npos);
    now += 1;
    confirm("QB/QLAST");
    store.write(true, now);
    QVERIFY(read(path).find("QB/QLAST ") != std::string::npos);
    // A forced write with changes writes at once, and clears the dirty flag.
    QVERIFY(!store.dirty());
    // Unchanged: a forced write writes nothing.
    QFile::remove(path + ".keep");
    QVERIFY(QFile::copy(path, path + ".keep"));
    // Nothing changed, so the forced write leaves the file byte for byte as it was.
    store.write(true, now + 1);
    QCOMPARE(read(path), read(path + ".keep"));

    // A new window loads what the last one wrote.
    feed_calls::Store reopened;
    reopened.setPath(path, now);
    // 132 calls: Q1, Q2 to Q131 from the loop, and QLAST.
    QCOMPARE(reopened.collector().calls.size(), std::size_t(132));
    // The operator deletes the file: everything collected is forgotten.
    QVERIFY(QFile::remove(path));
    // The store finds its file gone, empties its collection and does not write the file again.
    reopened.write(false, now + 100);
    QVERIFY(reopened.collector().calls.empty());
    QVERIFY(!QFile::exists(path));
  }

  // The folder is missing, so the forced write fails and the store stays dirty. The failed attempt
  // still starts the minute: 30 s later nothing is written, and at 60 s the write succeeds once
  // the folder exists.
  void failed_write_is_tried_again()
  {
    QTemporaryDir dir;
    QString const blocked = dir.filePath("missing/compound_calls_feed.txt");
    feed_calls::Store store;
    store.setPath(blocked, midnight);
    store.note("QB/Q1", "Q9X", "Q5OWN", midnight);
    store.note("QB/Q1", "Q8Y", "Q5OWN", midnight);
    store.write(true, midnight);
    QVERIFY(store.dirty());
    QVERIFY(QDir(dir.path()).mkdir("missing"));
    store.write(false, midnight + 30);  // within the minute: not yet
    QVERIFY(!QFile::exists(blocked));
    store.write(false, midnight + 60);
    QVERIFY(QFile::exists(blocked));
    QVERIFY(!store.dirty());
  }
};

// The collector and store need no application object, so none is created.
QTEST_APPLESS_MAIN(TestFeedCalls)
#include "tst_feed_calls.moc"
