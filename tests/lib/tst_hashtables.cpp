// SPDX-License-Identifier: GPL-3.0-or-later
// The callsign tables of the 77-bit coder: hash lookups, the remembered
// nonstandard calls with their file, the feed list, the refresh around a
// decoding pass and the wrappers the MSK144 decoder calls.

#include "lib/ft8v2/fillhash.h"
#include "lib/ft8v2/genft8.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/msk144/msk144_hash.h"
#include "tests/support/files.h"
#include "tests/support/text.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <random>
#include <thread>
#include <unordered_map>

using namespace packjt77;
using namespace test_support;

namespace
{
  // Calls one of the hash lookups with hash h and slot, and returns the text it writes into c13
  // without its padding.
  QString looked(void (*fn)(int, std::string &, int), int h, int slot)
  {
    std::string c13;
    fn(h, c13, slot);
    return QString::fromStdString(c13).trimmed();
  }

  // Enters a call through save_hash_mycall; the three hashes it returns are not needed.
  void store(const std::string &call)
  {
    int a, b, c;
    save_hash_mycall(pad(call), a, b, c);
  }

  // Two different calls with the same 22-bit hash.
  std::pair<std::string, std::string> colliding_calls()
  {
    std::unordered_map<int, std::string> seen;
    for (int n = 0;; ++n) {
      const std::string call = "AB/" + std::to_string(100000 + n);
      const int h = ihashcall(pad(call), 22);
      auto it = seen.find(h);
      if (it != seen.end())
        return {it->second, call};
      seen[h] = call;
    }
  }

  // 31 February of a year less than a year ago: no such day, but it passes.
  QByteArray feb31()
  {
    // The year is the current one from April on, else the previous one, so the day named is in the
    // past.
    const QDate d = QDate::currentDate();
    return QByteArray::number(d.month() > 3 ? d.year() : d.year() - 1) + "0231";
  }

  QByteArray day(int days_ago)
  {
    // yyyyMMdd of the day days_ago before today; a negative value gives a future day.
    return QDate::currentDate().addDays(-days_ago).toString("yyyyMMdd").toLatin1();
  }
}

class TestHashTables : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  // Runs before each test: empty tables, the temporary directory as data directory (padded to 500
  // characters), blank own and DX calls, and the directory emptied, so no file or entry carries
  // over.
  void init()
  {
    reset_tables();
    prog_args::data_dir = pad(m_dir.path().toStdString(), 500);
    ft8_mod1::mycall = pad("", 12);
    ft8_mod1::hiscall = pad("", 12);
    for (const QString &f :
         QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFileInfo fi(m_dir.path() + "/" + f);
      if (fi.isDir())
        QDir(fi.filePath()).removeRecursively();
      else
        QFile::remove(fi.filePath());
    }
  }

  void lookups_and_stored_form();
  void table_22_bit_order();
  void transmit_tables_and_slots();
  void queues_and_recent_calls();
  void hashed_call_data();
  void hashed_call();
  void remembered_calls();
  void remembered_list_full();
  void run_clock_and_dates();
  void remember_hide_data();
  void remember_hide();
  void remembered_file_reading();
  void remembered_file_saving();
  void unreadable_file_is_never_replaced();
  void feed_file();
  void refresh_begin_and_commit();
  void decode_notes();
  void msk144_wrappers();
  void encoders_and_decoder_thread_share_tables();
};

void TestHashTables::lookups_and_stored_form()
{
  // Hashes outside 0..1023 and 0..4095, negative hashes and empty entries all give the
  // placeholder.
  QCOMPARE(looked(hash10, 1024, 1), QString("<...>"));
  QCOMPARE(looked(hash10, -1, 1), QString("<...>"));
  QCOMPARE(looked(hash12, 4096, 1), QString("<...>"));
  QCOMPARE(looked(hash12, 5, 1), QString("<...>"));
  store("0A1AA/ABCDEF");  // 12 characters: no room for the closing bracket
  QCOMPARE(looked(hash12, ihashcall(pad("0A1AA/ABCDEF"), 12), 1), QString("<0A1AA/ABCDEF"));
  // Brackets are taken off before hashing and stored back on the way out.
  store("<0B2BB>");
  QCOMPARE(looked(hash10, ihashcall(pad("0B2BB"), 10), 1), QString("<0B2BB>"));
  // Both calls went into the 22-bit list as well.
  QCOMPARE(tables().nzhash, 2);
  // The placeholder, an empty call and a two-letter call, with or without brackets, add nothing.
  store("<...>");
  store("");
  store("AB");
  store("<AB>");
  QCOMPARE(tables().nzhash, 2);

  // The own call: found through the 22-bit table only.
  tables().mycall13 = pad("0E/0A1AA");
  store("0E/0A1AA");
  QCOMPARE(looked(hash22, ihashcall(pad("0E/0A1AA"), 22), 25), QString("<0E/0A1AA>"));
  QCOMPARE(looked(hash10, ihashcall(pad("0E/0A1AA"), 10), 25), QString("<...>"));
  QCOMPARE(looked(hash12, ihashcall(pad("0E/0A1AA"), 12), 25), QString("<...>"));
  // A negative hash finds nothing even in the 22-bit table.
  QCOMPARE(looked(hash22, -1, 25), QString("<...>"));
}

void TestHashTables::table_22_bit_order()
{
  const auto [a, b] = colliding_calls();
  const int h = ihashcall(pad(a), 22);
  store(a);
  store("0C3CCC");
  store(b);
  Tables &t = tables();
  // Two entries after three stores: b takes the place of a, which has the same hash, where a was.
  QCOMPARE(t.nzhash, 2);
  QCOMPARE(looked(hash22, h, 25), QString::fromStdString("<" + b + ">"));
  // New calls go in at the front, so 0C3CCC, stored after a, is at index 0 and b is at index 1.
  QCOMPARE(QString::fromStdString(t.calls22[1]).trimmed(), QString::fromStdString(b));

  reset_tables();
  for (int i = 0; i < 1000; ++i)
    store("XY/" + std::to_string(10000 + i));
  // The 22-bit list holds 1000 calls; the first stored is now at index 999.
  QCOMPARE(tables().nzhash, 1000);
  store("XY/10000");  // again: does not move to the front
  QCOMPARE(QString::fromStdString(tables().calls22[999]).trimmed(), QString("XY/10000"));
  // A 1001st call pushes the last entry, XY/10000, out of the list.
  store("XY/99999");
  QCOMPARE(looked(hash22, ihashcall(pad("XY/10000"), 22), 25), QString("<...>"));
  QCOMPARE(looked(hash22, ihashcall(pad("XY/10001"), 22), 25), QString("<XY/10001>"));
  QCOMPARE(looked(hash22, ihashcall(pad("XY/99999"), 22), 25), QString("<XY/99999>"));
}

void TestHashTables::transmit_tables_and_slots()
{
  int a = 0, b = 0, c = 0;
  // With flag 1 each call is entered for slot 26 and for the 12-bit lookup through slot 27.
  for (int i = 0; i < 6; ++i)
    save_hash_txcall(pad("TX/" + std::to_string(100 + i)), a, b, c, 1);
  // Slot 26 keeps the five newest calls, so the sixth store dropped TX/100, while slot 25 never
  // sees them and the 12-bit entry remains.
  QCOMPARE(looked(hash22, ihashcall(pad("TX/100"), 22), 26), QString("<...>"));
  QCOMPARE(looked(hash22, ihashcall(pad("TX/101"), 22), 26), QString("<TX/101>"));
  QCOMPARE(looked(hash22, ihashcall(pad("TX/101"), 22), 25), QString("<...>"));
  QCOMPARE(looked(hash12, ihashcall(pad("TX/100"), 12), 27), QString("<TX/100>"));

  // Flag 0 only computes the 12-bit hash.
  int n10 = -7, n12 = -7, n22 = -7;
  save_hash_txcall(pad("<0D4DD>"), n10, n12, n22, 0);
  QCOMPARE(n12, ihashcall(pad("0D4DD"), 12));
  QCOMPARE(n10, -7);
  QCOMPARE(n22, -7);
  QCOMPARE(looked(hash12, n12, 26), QString("<...>"));
  // An invalid call leaves the returned hashes unchanged.
  save_hash_txcall(pad("ab"), n10, n12, n22, 1);
  QCOMPARE(n12, ihashcall(pad("0D4DD"), 12));

  // Slot 25 resolves from the remembered list but notes nothing.
  remember_add(pad("RM/12345"), 20260101, 2);
  const int h = ihashcall(pad("RM/12345"), 22);
  QCOMPARE(looked(hash22, h, 25), QString("<RM/12345>"));
  for (const auto &r : tables().remhit)
    QVERIFY(QString::fromStdString(r).trimmed().isEmpty());
  // Slot s records the name it resolves at remhit[s - 1].
  QCOMPARE(looked(hash22, h, 3), QString("<RM/12345>"));
  QCOMPARE(QString::fromStdString(tables().remhit[2]).trimmed(), QString("RM/12345"));
  remember_add(pad("RM/99999"), 20260101, 1);  // seen once: does not count
  QCOMPARE(looked(hash22, ihashcall(pad("RM/99999"), 22), 25), QString("<...>"));
}

void TestHashTables::queues_and_recent_calls()
{
  Tables &t = tables();
  // Slot s queues into last_calls from index (s - 1) * 100, at most 100 calls: the 101st, Q/1100,
  // is dropped and Q/1099 stays at the last place.
  for (int i = 0; i < 101; ++i)
    save_hash_call(pad("Q/" + std::to_string(1000 + i)), 4);
  QCOMPARE(t.nlast_calls[3], 100);
  QCOMPARE(QString::fromStdString(t.last_calls[3 * 100 + 99]).trimmed(), QString("Q/1099"));
  // Slots 25 and 27 queue nothing.
  save_hash_call(pad("0A1AA"), 25);
  save_hash_call(pad("0A1AA"), 27);
  for (int s = 0; s < 48; ++s)
    if (s != 3)
      QCOMPARE(t.nlast_calls[s], 0);

  // Each call is also queued in slot 1, repeats included, so its counter reaches 3.
  add_call_to_recent_calls(pad("0A1AA"), 1);
  add_call_to_recent_calls(pad("0B2BB"), 1);
  add_call_to_recent_calls(pad("0A1AA"), 1);
  // Newest first; adding a call already in the list leaves its place unchanged.
  QCOMPARE(QString::fromStdString(recent_calls[0]).trimmed(), QString("0B2BB"));
  QCOMPARE(QString::fromStdString(recent_calls[1]).trimmed(), QString("0A1AA"));
  QCOMPARE(t.nlast_calls[0], 3);
}

void TestHashTables::hashed_call_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<bool>("hashed");
  // hashed is the expected result of hashed_call: plain calls, /P and /R forms, and text too
  // short, too long, lower case or with a hyphen give false.
  QTest::newRow("standard") << "0A1AA" << false;
  QTest::newRow("standard /P") << "0A1AA/P" << false;
  QTest::newRow("standard /R") << "K1ABC/R" << false;
  QTest::newRow("other suffix") << "0A1AA/QRP" << true;
  QTest::newRow("prefix") << "0E/0A1AA" << true;
  QTest::newRow("three before digit") << "ABC1AA" << true;
  QTest::newRow("four letters after") << "0A1AAAA" << true;
  QTest::newRow("digit last") << "0A1AA1" << true;
  QTest::newRow("two characters") << "AB" << false;
  QTest::newRow("twelve characters") << "0A1AA/ABCDEF" << false;
  QTest::newRow("lower case") << "0a1aa/qrp" << false;
  QTest::newRow("hyphen") << "0A1-AA" << false;
  QTest::newRow("three ending /P") << "A/P" << true;
  QTest::newRow("no digit") << "ABCDE" << true;
}

void TestHashTables::hashed_call()
{
  QFETCH(QString, call);
  QFETCH(bool, hashed);
  QCOMPARE(packjt77::hashed_call(pad(call.toStdString())), hashed);
}

void TestHashTables::remembered_calls()
{
  Tables &t = tables();
  t.ntoday = 20261212;
  t.mycall13 = pad("0E/0A1AA");
  // Neither the own call nor a call without a prefix or suffix is remembered.
  remember_call(pad("0E/0A1AA"));
  remember_call(pad("0A1AA"));
  QCOMPARE(t.nrem, 0);
  remember_call(pad("0F/0B2BB"));
  // A second hearing in the same 15-second period does not count.
  remember_call(pad("0F/0B2BB"));
  QCOMPARE(t.nrem, 1);
  QCOMPARE(t.remseen[0], 1);
  QVERIFY(!t.lremnew);
  t.nsecrun += 15;  // next period
  // The count reaches 2 in a later period, which sets the flags for a newly kept call and for
  // unsaved changes.
  remember_call(pad("0F/0B2BB"));
  QCOMPARE(t.remseen[0], 2);
  QVERIFY(t.lremnew);
  QVERIFY(t.lremdirty);

  // An older day leaves remday and the count alone; a later day moves remday forward.
  remember_add(pad("0F/0B2BB"), 20250101, 1);
  QCOMPARE(t.remday[0], 20261212);
  QCOMPARE(t.remseen[0], 2);
  remember_add(pad("0F/0B2BB"), 20270101, 1);
  QCOMPARE(t.remday[0], 20270101);

  // Two remembered calls with one hash make it ambiguous, feed or not.
  const auto [a, b] = colliding_calls();
  remember_add(pad(a), 20261212, 2);
  remember_add(pad(b), 20261212, 2);
  t.feedcall[0] = pad(a);
  t.feedhash[0] = ihashcall(pad(a), 22);
  t.nfeed = 1;
  // Both calls are remembered with the same 22-bit hash, so the lookup gives the placeholder
  // although a is also in the feed.
  QCOMPARE(looked(hash22, ihashcall(pad(a), 22), 1), QString("<...>"));

  t.lremember = false;
  const int before = t.nrem;
  remember_call(pad("0G/0C3CC"));
  // With lremember false, nothing is added to the list.
  QCOMPARE(t.nrem, before);
}

void TestHashTables::remembered_list_full()
{
  Tables &t = tables();
  // Days cycle through 20260101..20260128, so index 0, 28, 56, ... share the oldest day; only
  // index 5000 is seen once.
  for (int i = 0; i < max_remembered; ++i)
    remember_add(pad("AB/" + std::to_string(100000 + i)), 20260000 + (i % 28) + 101,
                 i == 5000 ? 1 : 2);
  remember_add(pad("AB/100007"), 20260101, 1);  // already there: no new entry
  QCOMPARE(t.nrem, max_remembered);
  remember_add(pad("CD/1"), 20261212, 1);
  QCOMPARE(QString::fromStdString(t.remcall[5000]).trimmed(),
           QString("CD/1"));  // the one seen once goes first
  // CD/1 is now seen twice, so every entry is kept and the next newcomer must replace an old one.
  remember_add(pad("CD/1"), 20261212, 2);
  remember_add(pad("CD/2"), 20261212, 2);
  // All kept now: the one heard longest ago goes, the first such in list order.
  QCOMPARE(QString::fromStdString(t.remcall[5000]).trimmed(), QString("CD/1"));
  // Index 0 and 28 share the oldest day; index 0 goes and index 28 stays.
  QCOMPARE(QString::fromStdString(t.remcall[0]).trimmed(), QString("CD/2"));
  QCOMPARE(QString::fromStdString(t.remcall[28]).trimmed(), QString("AB/100028"));
}

void TestHashTables::run_clock_and_dates()
{
  Tables &t = tables();
  // hash_clock takes hhmmss; the first reading starts the run clock at 0.
  hash_clock(235945);
  QCOMPARE(t.nsecrun, 0);
  // From 23:59:45 to 00:00:15 is 30 seconds across midnight; the same reading again adds nothing.
  hash_clock(15);
  QCOMPARE(t.nsecrun, 30);
  hash_clock(15);
  QCOMPARE(t.nsecrun, 30);
  // With the last wall reading 20 days back, the next tick adds 864000 s, ten days.
  t.nwalllast = wall_seconds() - 20 * 86400;
  hash_clock(30);
  QCOMPARE(t.nsecrun, 30 + 864000);
  // 2000-01-01 is Julian day 2451545, and 2000 has 29 February, so 28 February to 1 March is two
  // days.
  QCOMPARE(remjday(20000101), 2451545);
  QCOMPARE(days_from_civil(2000, 3, 1) - days_from_civil(2000, 2, 28), 2LL);
  remember_today();
  QCOMPARE(t.ntoday, QDate::currentDate().toString("yyyyMMdd").toInt());
}

void TestHashTables::remember_hide_data()
{
  QTest::addColumn<QString>("msg");
  QTest::addColumn<QString>("hidden");
  QTest::newRow("first") << "0E/0A1AA 0B2BB RR73"
                         << "<...> 0B2BB RR73";
  QTest::newRow("middle") << "0B2BB 0E/0A1AA -05"
                          << "0B2BB <...> -05";
  QTest::newRow("inside a word") << "0B2BB X0E/0A1AA -05"
                                 << "0B2BB X0E/0A1AA -05";
}

void TestHashTables::remember_hide()
{
  QFETCH(QString, msg);
  QFETCH(QString, hidden);
  // Messages are 37 characters; the own call is replaced by the placeholder only as a whole word,
  // and the length stays 37.
  std::string m = pad(msg.toStdString(), 37);
  packjt77::remember_hide(m, pad("0E/0A1AA"));
  QCOMPARE(m.size(), std::size_t(37));
  QCOMPARE(QString::fromStdString(m).trimmed(), hidden);
}

void TestHashTables::remembered_file_reading()
{
  QVERIFY(write_file(m_dir.path() + "/compound_calls.txt", "# header\n\n"
                                                           "0E/0A1AA 20260101\n"
                                                           "  0E/0A1AA " +
                                                               day(3) +
                                                               "\r\n"
                                                               "0E/0A1AA 20250505\n"
                                                               "0A1AA/ABCDEF " +
                                                               day(1) +
                                                               "\n"
                                                               "0a1aa/qrp " +
                                                               day(1) +
                                                               "\n"
                                                               "0A1AA " +
                                                               day(1) +
                                                               "\n"
                                                               "0F/0B2BB 20261301\n"
                                                               "0F/0B2BC 20261200\n"
                                                               "0F/0B2BD\n"
                                                               "0F/0B2BE " +
                                                               feb31() +
                                                               "\n"
                                                               "0F/0B2BF " +
                                                               day(365) +
                                                               "\n"
                                                               "0F/0B2BG " +
                                                               day(366) +
                                                               "\n"
                                                               "0F/0B2BH " +
                                                               day(-30) + " trailing words\n" +
                                                               QByteArray(100000, 'X') +
                                                               "\n"
                                                               "0F/0B2BK" +
                                                               QByteArray(80, ' ') + day(2) +
                                                               "\n"
                                                               "0F/0B2BM " +
                                                               day(2)));
  // Kept: 0E/0A1AA with the latest of its three days, 31 February, a day 365 days back, a future
  // day with words after it, and a last line with no newline; the 12-character, lower-case and
  // plain calls, month 13, day 00, a missing day, a day 366 days back and a date past 80
  // characters are dropped.
  remember_load(prog_args::data_dir);
  Tables &t = tables();
  QVERIFY(t.lremloaded);
  QStringList calls;
  for (int i = 0; i < t.nrem; ++i) {
    calls << QString::fromStdString(t.remcall[i]).trimmed();
    // Every call read from the file counts as seen twice.
    QCOMPARE(t.remseen[i], 2);
  }
  // Only the first 80 characters of a line count.
  QCOMPARE(calls, QStringList({"0E/0A1AA", "0F/0B2BE", "0F/0B2BF", "0F/0B2BH", "0F/0B2BM"}));
  QCOMPARE(t.remday[0], day(3).toInt());
  QVERIFY(!t.lremnosave);
}

void TestHashTables::remembered_file_saving()
{
  const QString path = m_dir.path() + "/compound_calls.txt";
  // Seen once, so this call is not written: the later file lists only calls seen twice.
  remember_add(pad("0F/0B2BB"), 20260101, 1);
  tables().lremdirty = true;
  remember_save(prog_args::data_dir);
  QCOMPARE(QFileInfo(path).size(), qint64(203));
  QVERIFY(!tables().lremdirty);

  remember_add(pad("0E/0A1AA"), 20261212, 2);
  remember_add(pad("0G/0C3CC"), 20260102, 2);
  tables().lremdirty = true;
  remember_save(prog_args::data_dir);
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  // Two header lines, two calls in list order, and an empty piece after the final newline.
  QCOMPARE(lines.size(), 5);
  QCOMPARE(lines[2], QByteArray("0E/0A1AA 20261212"));
  QCOMPARE(lines[3], QByteArray("0G/0C3CC 20260102"));
  // The replacement is written beside the file and renamed over it, leaving no .new behind.
  QVERIFY(!QFile::exists(path + ".new"));

  // A replacement that cannot be renamed into place leaves what is there.
  QVERIFY(QFile::remove(path));
  // A directory in place of the file makes the rename fail: the list stays dirty, the directory is
  // untouched and the .new file is removed.
  QVERIFY(QDir(m_dir.path()).mkpath("compound_calls.txt/keep"));
  tables().lremdirty = true;
  remember_save(prog_args::data_dir);
  QVERIFY(tables().lremdirty);
  QVERIFY(QFileInfo(path + "/keep").isDir());
  QVERIFY(!QFile::exists(path + ".new"));
}

void TestHashTables::unreadable_file_is_never_replaced()
{
  // compound_calls.txt exists but cannot be read as a file.
  QVERIFY(QDir(m_dir.path()).mkpath("compound_calls.txt/keep"));
  remember_load(prog_args::data_dir);
  // The failed read sets lremnosave, which stops every later save, even one forced by a newly kept
  // call at the commit.
  QVERIFY(tables().lremnosave);
  QCOMPARE(tables().nrem, 0);
  remember_add(pad("0E/0A1AA"), 20261212, 2);
  tables().lremdirty = true;
  tables().lremnew = true;
  fillhash(1, 1);
  QVERIFY(!QFile::exists(m_dir.path() + "/compound_calls.txt.new"));
  QVERIFY(QFileInfo(m_dir.path() + "/compound_calls.txt/keep").isDir());
}

void TestHashTables::feed_file()
{
  const QString path = m_dir.path() + "/compound_calls_feed.txt";
  QByteArray data = "# feed\n";
  // 6000 entries with days up to 29 days back, then FD/100000 again.
  for (int i = 0; i < 6000; ++i)
    data += "FD/" + QByteArray::number(100000 + i) + " " + day(i % 30) + "\n";
  data += "FD/100000 " + day(0) + "\n";
  QVERIFY(write_file(path, data));
  remember_today();
  feed_refresh(prog_args::data_dir);
  Tables &t = tables();
  // Only the first 5000 lines are taken, in file order.
  QCOMPARE(t.nfeed, 5000);
  QCOMPARE(QString::fromStdString(t.feedcall[4999]).trimmed(), QString("FD/104999"));
  // Feed calls resolve through the 22-bit lookup.
  QCOMPARE(looked(hash22, ihashcall(pad("FD/100123"), 22), 2), QString("<FD/100123>"));

  // Only FD/1 survives: a day 31 days back is too old for the feed.
  QVERIFY(write_file(path, "FD/1 " + day(30) + "\nFD/2 " + day(31) + "\n"));
  QVERIFY(QFile(path).open(QIODevice::ReadOnly));  // size changed: reloaded
  feed_refresh(prog_args::data_dir);
  QCOMPARE(t.nfeed, 1);
  t.nfeed = 0;  // an unchanged file is not read again
  feed_refresh(prog_args::data_dir);
  QCOMPARE(t.nfeed, 0);
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadWrite));
  // The file is read again when its modification time changes, with the size unchanged.
  QVERIFY(
      f.setFileTime(QDateTime::currentDateTime().addSecs(100), QFileDevice::FileModificationTime));
  f.close();
  feed_refresh(prog_args::data_dir);
  QCOMPARE(t.nfeed, 1);
}

void TestHashTables::refresh_begin_and_commit()
{
  Tables &t = tables();
  ft8_mod1::mycall = pad("0A1AA", 12);
  ft8_mod1::hiscall = pad("0E/0B2BB", 12);
  // fillhash(1, 0) begins a pass: it takes the own and DX calls, hashes them and queues the DX
  // call in slot 1.
  fillhash(1, 0);
  QVERIFY(t.mycall13_set);
  QCOMPARE(t.hashmy22, ihashcall(pad("0A1AA"), 22));
  QVERIFY(t.dxcall13_set);
  QCOMPARE(t.hashdx10, ihashcall(pad("0E/0B2BB"), 10));
  QCOMPARE(t.nzhash, 2);
  QCOMPARE(t.nlast_calls[0], 1);
  // Each begin empties the queue, and an unchanged DX call is not queued again.
  fillhash(1, 0);  // same DX call: not entered again
  QCOMPARE(t.nlast_calls[0], 0);

  ft8_mod1::mycall = pad("AB", 12);
  const int h = t.hashmy12;
  // An invalid own call clears mycall13_set but leaves the last hashes as they were.
  fillhash(1, 0);
  QVERIFY(!t.mycall13_set);
  QCOMPARE(t.hashmy12, h);

  // Pushed out of the 22-bit table, the DX call comes back at the next begin.
  for (int i = 0; i < 1000; ++i)
    store("XY/" + std::to_string(10000 + i));
  // After the DX call has been pushed out of the 22-bit list, the next begin queues it and enters
  // it again.
  fillhash(1, 0);
  QCOMPARE(t.nlast_calls[0], 1);
  QCOMPARE(looked(hash22, ihashcall(pad("0E/0B2BB"), 22), 25), QString("<0E/0B2BB>"));

  // Queued calls reach the tables at the commit, senders their 12-bit notes.
  save_hash_call(pad("0C3CCC"), 1);
  t.last_senders[0] = pad("0D4DD");
  t.nlast_senders[0] = 1;
  // fillhash(1, 1) commits: queued calls enter the lookup tables, queued senders enter sent12call
  // under their 12-bit hash.
  fillhash(1, 1);
  QCOMPARE(looked(hash12, ihashcall(pad("0C3CCC"), 12), 25), QString("<0C3CCC>"));
  QCOMPARE(QString::fromStdString(t.sent12call[ihashcall(pad("0D4DD"), 12)]).trimmed(),
           QString("0D4DD"));

  // A dirty list is saved at once when a call became kept, else every 600 s.
  const QString path = m_dir.path() + "/compound_calls.txt";
  remember_add(pad("0E/0A1AA"), 20261212, 2);
  t.lremdirty = true;
  t.lremnew = true;
  // Dirty and newly kept: saved at this commit.
  fillhash(0, 1);
  QVERIFY(QFile::exists(path));
  QVERIFY(QFile::remove(path));
  t.lremdirty = true;
  // Dirty only: 599 s of run time is not enough, 600 s is.
  t.nsecrun += 599;
  fillhash(0, 1);
  QVERIFY(!QFile::exists(path));
  t.nsecrun += 1;
  fillhash(0, 1);
  QVERIFY(QFile::exists(path));
}

void TestHashTables::decode_notes()
{
  Tables &t = tables();
  // lastsender is indexed by slot - 1; bracketed and too-short calls are not noted.
  note_sender(pad("<0A1AA>"), 2);
  note_sender(pad("AB"), 2);
  QVERIFY(QString::fromStdString(t.lastsender[1]).trimmed().isEmpty());
  note_sender(pad("0A1AA"), 2);
  // The noted sender appears only inside a longer word, so nothing is queued and the note is
  // cleared.
  note_decode("0B2BB 0A1AAX -05", 2, 0, 0, 0, 0);
  QCOMPARE(t.nlast_senders[1], 0);
  QVERIFY(QString::fromStdString(t.lastsender[1]).trimmed().isEmpty());

  note_sender(pad("0A1AA"), 2);
  t.lastfull[1] = pad("0E/0B2BB");
  note_decode("0A1AA 0E/0B2BB RR73", 2, 0, 0, 1, 0);  // osd: sender yes, full call no
  QCOMPARE(t.nlast_senders[1], 1);
  QCOMPARE(t.nlast_trusted[1], 0);
  t.lastfull[1] = pad("0E/0B2BB");
  note_decode("0A1AA 0E/0B2BB RR73", 2, 0, 0, 0, 0);
  QCOMPARE(t.nlast_trusted[1], 1);
  t.lastfull[1] = pad("0E/0B2BB");
  // The full call inside a longer word does not count as trusted.
  note_decode("0A1AA X0E/0B2BB RR73", 2, 0, 0, 0, 0);
  QCOMPARE(t.nlast_trusted[1], 1);
  note_decode("anything", 25, 0, 0, 0, 0);

  // A received type 4 message leaves its notes for the commit.
  std::string msg;
  bool ok = false;
  int i3 = -1, n3 = -1;
  std::string c77;
  // Packs a message with a bracket-free nonstandard call, then unpacks it in slot 5, which notes
  // the full call and the sender at index 4.
  pack77("0B2BB 0E/0A1AA", i3, n3, c77, 0);
  unpack77(c77, 1, msg, ok, 5);
  QCOMPARE(QString::fromStdString(t.lastfull[4]).trimmed(), QString("0E/0A1AA"));
  QCOMPARE(QString::fromStdString(t.lastsender[4]).trimmed(), QString("0E/0A1AA"));
  // A character other than 0 or 1 in the bits makes unpack77 refuse them.
  c77[0] = '*';
  unpack77(c77, 1, msg, ok, 5);  // refused bits leave the notes alone
  QCOMPARE(QString::fromStdString(t.lastfull[4]).trimmed(), QString("0E/0A1AA"));
}

void TestHashTables::msk144_wrappers()
{
  // Marks the tables as used by the MSK144 decoder, which turns the remembered store off but marks
  // it loaded, so no file is read.
  msk144_in_program();
  // Only the first word of the own call is taken, padded to 13 characters.
  msk144_hash_begin("0A1AA       extra", "0B2BB");
  Tables &t = tables();
  QCOMPARE(QString::fromStdString(t.mycall13), QString("0A1AA        "));
  QVERIFY(t.mycall13_set);
  QVERIFY(t.lremloaded);
  QVERIFY(!t.lremember);
  // The decoder's pass: a received message naming the DX call is queued in
  // slot 1 and committed.
  std::string c77, msg;
  int i3 = -1, n3 = -1;
  bool ok = false;
  pack77("0B2BB 0C3CCC -05", i3, n3, c77, 0);
  // Slot 1 here, then the commit enters the queued call into the 12-bit table.
  unpack77(c77, 1, msg, ok, 1);
  QVERIFY(ok);
  msk144_hash_commit();
  QCOMPARE(looked(hash12, ihashcall(pad("0C3CCC"), 12), 25), QString("<0C3CCC>"));
  // With the store off nothing is read or written in the data directory.
  remember_add(pad("0E/0A1AA"), 20261212, 2);
  t.lremdirty = true;
  t.lremnew = true;
  msk144_hash_commit();
  // Even a dirty list with a newly kept call writes no file, and nothing else appears in the
  // directory.
  QVERIFY(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestHashTables::encoders_and_decoder_thread_share_tables()
{
  // The MSK144 thread refreshes and unpacks while the GUI thread encodes;
  // every echo must still come out whole.
  std::atomic<bool> stop {false};
  // The decoder side: each round starts a pass with one of 50 DX calls, unpacks 77 random bits and
  // commits.
  std::thread decoder([&] {
    std::mt19937 rng(3);
    int n = 0;
    while (!stop) {
      msk144_hash_begin("0A1AA", "0F/0B" + std::to_string(n++ % 50));
      std::string c77(77, '0'), msg;
      for (char &c : c77)
        c = static_cast<char>('0' + (rng() & 1));
      bool ok = false;
      unpack77(c77, 1, msg, ok, 1);
      msk144_hash_commit();
    }
  });
  std::string echo;
  int8_t bits[77];
  int itone[79];
  for (int i = 0; i < 3000; ++i) {
    int i3, n3;
    const std::string m = "<0E/0A" + std::to_string(i % 97) + "> 0B2BB RR73";
    // Encoding with flag 1 must return the full echo while the decoder thread keeps changing the
    // tables.
    QVERIFY(genft8("0B2BB 0E/0A1AA", i3, n3, 1, echo, bits, itone));
    QCOMPARE(QString::fromStdString(echo).trimmed(), QString("<0B2BB> 0E/0A1AA"));
    // Ninety-seven different nonstandard calls pass through the encoder; only the change they make
    // to the tables matters here.
    genft8(m, i3, n3, 1, echo, bits, itone);
  }
  stop = true;
  // Stop and join before the test ends, so that the thread never outlives the tables.
  decoder.join();
}

QTEST_GUILESS_MAIN(TestHashTables)
#include "tst_hashtables.moc"
