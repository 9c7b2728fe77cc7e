// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <iterator>
#include <random>

#include <QtTest>

#include "core/radio.h"
#include "logbook/countrydat.h"
#include "logbook/resources.h"

// Country lookups on the built-in cty.dat, the reader's handling of the
// file's syntax on small texts, and the choice between built-in and
// downloaded reference files.
class TestCountryDat : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void builtin_find_data();
  void builtin_find();
  void random_calls_data();
  void random_calls();
  void builtin_version();
  void syntax_data();
  void syntax();
  void damaged_file_ends();
  void cty_version_data();
  void cty_version();
  void translated_names();
  void file_to_use_data();
  void file_to_use();
  void lotw_window();
  void lotw_version_data();
  void lotw_version();
  void record_fields_data();
  void record_fields();

private:
  // Loaded once in initTestCase from the built-in resource and shared by every builtin_find row,
  // so the file is read a single time for the whole run.
  CountryDat m_builtin;
};

namespace
{
  const QString usa = QStringLiteral("USA");  // "United States of America" in cty.dat
  // Builds the record string find returns: continent, prefix, name, CQ zone and ITU zone joined by
  // commas. For example, rec("EU", "DL", "Germany", "14", "28") gives "EU,DL,Germany,14,28". The
  // name is taken as a QString so that names holding a comma pass through unchanged.
  QString rec(const char *continent, const char *prefix, const QString &name, const char *cq,
              const char *itu)
  {
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(QLatin1String(continent), QLatin1String(prefix), name, QLatin1String(cq),
             QLatin1String(itu));
  }

  // Each call overwrites the same cty.dat in dir, so one QTemporaryDir can serve several loads in
  // a row, as damaged_file_ends does. The third init argument false keeps names untranslated, as
  // translated_names shows.
  CountryDat from_text(const QByteArray &text, QTemporaryDir &dir)
  {
    QFile file {dir.filePath(QStringLiteral("cty.dat"))};
    // A short or failed write aborts the whole run, so no test ever runs on a half-written
    // fixture.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
      qFatal("cannot write fixture");
    }
    file.close();
    CountryDat data;
    data.init(file.fileName(), QString {}, false);
    data.load();
    return data;
  }

  // A text with n well-formed entity headers and the given version entry.
  QByteArray cty_text(int entities, const QByteArray &version)
  {
    QByteArray text;
    for (int i = 0; i < entities; ++i) {
      // Every entity gets zones 14 and 28, continent EU and prefix Q<i>, then one list line. Only
      // entity 0 carries the version key: with i = 0 and "=VER20261105", its list line reads "
      // Q0,=VER20261105;".
      text += "Entity " + QByteArray::number(i) +
              ":   14:  28:  EU:   51.00:   -10.00:    -1.0:  Q" + QByteArray::number(i) +
              ":\n    Q" + QByteArray::number(i) + (i == 0 ? "," + version : QByteArray {}) + ";\n";
    }
    return text;
  }

  void write(const QString &path, const QByteArray &contents)
  {
    QFile file {path};
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
      qFatal("cannot write %s", qPrintable(path));
    }
  }

  QByteArray lotw_lines(int valid, int invalid, const QByteArray &latest = "2026-12-01")
  {
    QByteArray text;
    for (int i = 0; i < valid; ++i) {
      // The valid lines are written first and the bad ones after them.
      text += "Q" + QByteArray::number(i) + "ABC," +
              (i == valid / 2 ? latest : QByteArray {"2025-01-02"}) + ",12:34:56\n";
    }
    for (int i = 0; i < invalid; ++i) {
      text += "BAD" + QByteArray::number(i) + "\n";
    }
    return text;
  }
}

void TestCountryDat::initTestCase()
{
  // Runs before any ":/" path is opened in these tests.
  logbook_resources();
  m_builtin.init(QStringLiteral(":/cty.dat"), QString {}, false);
  m_builtin.load();
  // A failed load would make every lookup row below fail with a misleading mismatch, so it is
  // stopped here.
  QVERIFY(!m_builtin.isEmpty());
}

void TestCountryDat::builtin_find_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("record");

  // The record find gives when nothing matches: blank continent and zones, "?" as prefix and
  // "where?" as name.
  const QString unknown = QStringLiteral("  ,?,where?,  ,  ");
  QTest::newRow("prefix, display name") << "DL1ABC" << rec("EU", "DL", "Germany", "14", "28");
  QTest::newRow("lower case typed") << "dl1abc" << rec("EU", "DL", "Germany", "14", "28");
  // KH6 is listed as well as K, and the longer prefix decides.
  QTest::newRow("longest prefix wins") << "KH6ABC" << rec("OC", "KH6", "Hawaii", "31", "61");
  // W0 falls under K, but the zero-area override gives 04/07 instead of the 05/08 that W1ABC shows
  // as the entity default.
  QTest::newRow("area override CQ and ITU") << "W0ABC" << rec("NA", "K", usa, "04", "07");
  QTest::newRow("area without override") << "W1ABC" << rec("NA", "K", usa, "05", "08");
  QTest::newRow("ITU override only") << "VE2XYZ" << rec("NA", "VE", "Canada", "05", "04");
  // The "=VE2FK" exact entry carries its own ITU zone 09, which wins over the VE2 area value 04.
  QTest::newRow("exact call beats prefix") << "VE2FK" << rec("NA", "VE", "Canada", "05", "09");
  QTest::newRow("exact compound call")
      << "W1AW/KG4" << rec("NA", "KG4", "Guantanamo Bay", "08", "11");
  // The KG4 rule turns on the call's length. "KG4XY" has five characters and stays with KG4.
  // "KG4XYZ" has six and is counted as the USA, as reference_find spells out.
  QTest::newRow("KG4 plus two letters")
      << "KG4XY" << rec("NA", "KG4", "Guantanamo Bay", "08", "11");
  QTest::newRow("KG4 plus three letters") << "KG4XYZ" << rec("NA", "K", usa, "05", "08");
  QTest::newRow("KG with another digit") << "KG5XYZ" << rec("NA", "K", usa, "04", "07");
  QTest::newRow("portable suffix") << "DL1ABC/P" << rec("EU", "DL", "Germany", "14", "28");
  QTest::newRow("portable in another country")
      << "G4ABC/DL" << rec("EU", "DL", "Germany", "14", "28");
  QTest::newRow("prefix in front") << "DL/G4ABC" << rec("EU", "DL", "Germany", "14", "28");
  QTest::newRow("England") << "G4ABC" << rec("EU", "G", "England", "14", "27");
  // Maritime and aeronautical mobile calls belong to no country and get the unknown record.
  QTest::newRow("maritime mobile") << "DL1ABC/MM" << unknown;
  QTest::newRow("aeronautical mobile") << "DL1ABC/AM" << unknown;
  // An exact "=N2NL/MM" style entry is still found, with its own CQ override, even though /MM
  // otherwise yields no country.
  QTest::newRow("maritime with exact entry and override")
      << "N2NL/MM" << rec("NA", "K", usa, "07", "08");
  // The name itself holds a comma, so anything reading the record must split from the right, as
  // record_fields checks.
  QTest::newRow("name with a comma")
      << "FT4JA" << rec("AF", "FT/J", "Juan de Nova, Europa", "39", "53");
  QTest::newRow("entity override of a shorter prefix")
      << "UA0DX" << rec("AS", "UA9", "AS Russia", "19", "33");
  QTest::newRow("longer prefix, own zones")
      << "UA0ABC" << rec("AS", "UA9", "AS Russia", "18", "32");
  QTest::newRow("empty") << "" << unknown;
  QTest::newRow("no country") << "1B1ABC" << unknown;
}

void TestCountryDat::builtin_find()
{
  QFETCH(QString, call);
  QFETCH(QString, record);
  // The whole record string is compared, so the zone padding and field order are part of what is
  // tested.
  QCOMPARE(m_builtin.find(call), record);
}

namespace
{
  // The lookup as it has always been written: exact call, then the
  // effective prefix cut down one character at a time. Slow, and the
  // yardstick for the quick road through find().
  QString reference_find(const CountryDat &data, const QString &call)
  {
    // Must stay equal to the unknown record find returns, or every miss would be reported as a
    // mismatch.
    const QString unknown = QStringLiteral("  ,?,where?,  ,  ");
    const QString upper = call.toUpper();
    if (upper.isEmpty()) {
      return unknown;
    }
    // Exact-call entries are stored with a leading "=", so a whole call is tried that way before
    // any prefix.
    QString record = data.listed(QLatin1Char('=') + upper);
    if (!record.isEmpty()) {
      return record;
    }
    // The candidate is chopped one character per pass, so "KH6" is tried before "KH" and then "K".
    // The loop ends with the unknown record once the candidate is empty.
    QString candidate = Radio::effective_prefix(upper);
    while (!candidate.isEmpty()) {
      // Uses the typed call's length, suffixes included. "KG4XY" (5) keeps KG4, while "KG4XYZ" (6)
      // or "KG4XY/P" (7) jump to "AA" and then "A". This is the reason the table's KG4 prefix only
      // covers five-character calls.
      if (candidate == QLatin1String("KG4") && call.size() != 5) {
        candidate = QStringLiteral("AA");
      }
      record = data.listed(candidate);
      if (!record.isEmpty()) {
        return record;
      }
      candidate.chop(1);
    }
    return unknown;
  }

  // The keys of a cty.dat text, read roughly (the files at hand put no
  // blank inside a group): "=" entries as calls, the others as prefixes.
  void keys_of(const QByteArray &text, QStringList &calls, QStringList &prefixes)
  {
    // Strips the override groups (CQ), [ITU], {continent}, <position> and ~offset~ so that only
    // the keys are left.
    const QRegularExpression groups {
        QStringLiteral(R"(\([^)]*\)|\[[^]]*\]|\{[^}]*\}|<[^>]*>|~[^~]*~)")};
    for (const QByteArray &raw : text.split('\n')) {
      // Only indented lines hold keys, because entity headers start in column 0.
      if (!raw.startsWith(' ')) {
        continue;
      }
      // For example, "    QA,QB(5);" becomes "QA,QB" once groups, blanks, ';' and CR are gone.
      QString line = QString::fromLatin1(raw).remove(groups).remove(QLatin1Char(' '));
      line.remove(QLatin1Char(';')).remove(QLatin1Char('\r'));
      // SkipEmptyParts drops the empty item left by a comma at a line end.
      for (const QString &entry : line.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        (entry.startsWith(QLatin1Char('=')) ? calls : prefixes) << entry;
      }
    }
  }

  // Calls of every shape the lookup meets, and the odd ones it must not
  // misjudge: suffixes and prefixes around '/', call areas, maritime and
  // activity suffixes, KG4, typed lower case, empty parts, long numbers,
  // text beyond ASCII and noise.
  QStringList mixed_calls(const QStringList &calls, const QStringList &prefixes, int count)
  {
    // A fixed seed gives the same 100000 calls on every run, so a failure can be repeated.
    std::mt19937 rng {20230502};
    // Indexes by modulo, so both lists must be non-empty. random_calls checks this before calling.
    auto pick = [&rng](const QStringList &list) { return list[int(rng() % list.size())]; };
    auto from = [&rng](const char *alphabet, int n) {
      QString text;
      const int size = int(std::strlen(alphabet));
      for (int i = 0; i < n; ++i) {
        text += QChar::fromLatin1(alphabet[rng() % size]);
      }
      return text;
    };
    // A random prefix, followed by a digit three times in four, then one to three letters.
    auto made_up = [&] {
      QString call = pick(prefixes);
      if (rng() % 4) {
        call += from("0123456789", 1);
      }
      return call + from("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1 + int(rng() % 3));
    };
    // Four times in five a made-up call, otherwise a listed exact call with its "=" cut off.
    auto any_call = [&] { return rng() % 5 ? made_up() : pick(calls).mid(1); };
    auto mixed_case = [&](QString text) {
      for (QChar &c : text) {
        if (rng() % 2) {
          c = c.toLower();
        }
      }
      return text;
    };
    // The pieces placed after a '/'. The empty string gives calls ending in '/', and the long
    // digit runs push past usual number sizes.
    const char *const parts[] = {
        "P",           "A",  "M", "MM", "AM",  "QRP", "LH",  "ND",         "AG",
        "AE",          "KT", "R", "0",  "4",   "10",  "007", "",           "F",
        "K",           "W",  "X", "1A", "KG4", "DL",  "3D2", "1234567890", "9999999999",
        "99999999999", "E7", "Ä", "-1", " 4",  "+5"};
    // Fixed edge cases, added first so every run checks them whatever the random draw does.
    const char *const odd[] = {
        "",          "/",      "//",     "KG4",      "KG4/P",     "kg4ab",     "1B1",
        "ß",         "DL1ÄBC", " K1ABC", "K1ABC-1",  "<K1ABC>",   "A",         "1",
        "QQQQQQQQQ", "9",      "1/1",    "K/1",      "=",         "=K1AB",     "AA",
        "KG4AB/4",   "KG4/4",  "KG44",   "Q12345/4", "QB12345/4", "7Q12345/4", "Q1234/P/4"};
    QStringList out;
    out.reserve(count);
    for (const char *text : odd) {
      out << QString::fromUtf8(text);
    }
    while (out.size() < count) {
      QString call;
      // Values 9 to 11 fall to default, so plain made-up calls take three draws in twelve.
      switch (rng() % 12) {
      case 0:
        call = pick(calls).mid(1);
        break;
      case 1:
        call = any_call() + QLatin1Char('/') + QString::fromUtf8(parts[rng() % std::size(parts)]);
        break;
      case 2:
        call = pick(prefixes) + QLatin1Char('/') + any_call();
        break;
      case 3:
        call = any_call() + QLatin1Char('/') + QString::fromUtf8(parts[rng() % std::size(parts)]) +
               QLatin1Char('/') + QString::fromUtf8(parts[rng() % std::size(parts)]);
        break;
      case 4:
        // Zero to three letters after KG4 puts calls on both sides of the five-character rule.
        call = QStringLiteral("KG4") + from("ABCXYZ", int(rng() % 4));
        break;
      case 5:
        call = from("ABGKQWZ0123456789/", 1 + int(rng() % 12));
        break;
      case 6:
        call = made_up() + from("0123456789", 1 + int(rng() % 11));
        break;
      case 7:
        call = from("ABKZ019/ a-=Äß", 1 + int(rng() % 8));
        break;
      case 8:
        // Adds 20 to 29 extra letters, which gives calls far longer than any key.
        call = made_up() + from("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20 + int(rng() % 10));
        break;
      default:
        call = made_up();
        break;
      }
      // One call in four gets random letters turned to lower case.
      out << (rng() % 4 ? call : mixed_case(call));
    }
    return out;
  }
}

void TestCountryDat::random_calls_data()
{
  QTest::addColumn<QByteArray>("text");
  QFile file {QStringLiteral(":/cty.dat")};
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("no built-in cty.dat");
  }
  // Raw bytes, because the same text feeds both keys_of and from_text.
  QTest::newRow("built-in cty.dat") << file.readAll();
  // Keys the file format allows though no real file holds them: lower case,
  // a '/' at the end, a bare "=", and the prefixes the KG4 rule turns to.
  QTest::newRow("unusual keys") << QByteArray(
      "Alpha Land:  05:  08:  NA:  1.0:  2.0:  -5.0:  QA:\n"
      "    QA,q2,Q3/,=,=Q1A/P,=k1ab,KG4,AA(3),1B1,=KG4AB/4,K1[9],A,7;\n"
      "Beta Land:  15:  28:  EU:  1.0:  2.0:  -1.0:  QB:\n"
      "    QB,=QA1X,K,KG,KG44,=DL1ABC/MM,DL,Q3/P{SA},Q1234,QB1234,7Q1234;\n");
}

void TestCountryDat::random_calls()
{
  // Every call, odd ones included, gets the answer the step-by-step lookup
  // gives, and every key of the file is found again.
  QFETCH(QByteArray, text);
  QTemporaryDir dir;
  const CountryDat data = from_text(text, dir);
  QStringList calls;
  QStringList prefixes;
  keys_of(text, calls, prefixes);
  QVERIFY(!calls.isEmpty() && !prefixes.isEmpty());
  // Exact-call keys keep their "=" here, which is how listed stores them.
  for (const QString &key : calls + prefixes) {
    QVERIFY2(!data.listed(key).isEmpty(), qPrintable(key));
  }
  QStringList wrong;
  // All calls are compared, but only the first 20 mismatches are kept so the failure message stays
  // readable.
  for (const QString &call : mixed_calls(calls, prefixes, 100000)) {
    const QString expected = reference_find(data, call);
    const QString answer = data.find(call);
    if (answer != expected && wrong.size() < 20) {
      wrong << QStringLiteral("\"%1\": \"%2\", expected \"%3\"").arg(call, answer, expected);
    }
  }
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestCountryDat::builtin_version()
{
  QFile file {QStringLiteral(":/cty.dat")};
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The date comes from the file's own bytes, not from the file's time stamp.
  QCOMPARE(CountryDat::ctyVersion(file.readAll()), QDate(2023, 5, 2));
}

void TestCountryDat::syntax_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("record");

  // The header's prefix "*QA" comes back in records exactly as written, star included.
  const QByteArray alpha = "Alpha Land:  05:  08:  NA:  1.0:  2.0:  -5.0:  *QA:\n";
  QTest::newRow("single-digit CQ override") << alpha + "    QA,QB(5);\n"
                                            << "QB1A" << rec("NA", "*QA", "Alpha Land", "05", "08");
  QTest::newRow("two-digit override") << alpha + "    QA,QB(15)[3];\n"
                                      << "QB1A" << rec("NA", "*QA", "Alpha Land", "15", "03");
  QTest::newRow("continent override") << alpha + "    QA,QB{SA};\n"
                                      << "QB1A" << rec("SA", "*QA", "Alpha Land", "05", "08");
  // The position and offset groups are dropped, while the (6) after them still sets the CQ zone.
  QTest::newRow("position and offset overrides are no key")
      << alpha + "    QA,QB<1.0/2.0>~-3.0~(6);\n"
      << "QB1A" << rec("NA", "*QA", "Alpha Land", "06", "08");
  QTest::newRow("list over several lines, comma at line end")
      << alpha + "    QA,\n    QB,\n    =Q9XYZ;\n"
      << "Q9XYZ" << rec("NA", "*QA", "Alpha Land", "05", "08");
  // The list ends at ';', so QB after it is no key and QB1A is unknown.
  QTest::newRow("text after the semicolon is ignored")
      << alpha + "    QA; QB\n"
      << "QB1A" << QStringLiteral("  ,?,where?,  ,  ");
  // QB is listed under both entities, and the later one decides.
  QTest::newRow("later entity owns a repeated key")
      << alpha + "    QA,QB;\nBeta Land:  15:  28:  EU:  1.0:  2.0:  -1.0:  QC:\n    QC,QB;\n"
      << "QB1A" << rec("EU", "QC", "Beta Land", "15", "28");
  // A header with no list line after it brings no keys, so QC1A is unknown.
  QTest::newRow("header as last line adds nothing")
      << alpha + "    QA;\nBeta Land:  15:  28:  EU:  1.0:  2.0:  -1.0:  QC:\n"
      << "QC1A" << QStringLiteral("  ,?,where?,  ,  ");
  QTest::newRow("carriage returns") << QByteArray(alpha).replace("\n", "\r\n") + "    QA;\r\n"
                                    << "QA1A" << rec("NA", "*QA", "Alpha Land", "05", "08");
}

void TestCountryDat::syntax()
{
  QFETCH(QByteArray, text);
  QFETCH(QString, call);
  QFETCH(QString, record);
  QTemporaryDir dir;
  QCOMPARE(from_text(text, dir).find(call), record);
}

void TestCountryDat::damaged_file_ends()
{
  // Unclosed groups and a list without its ";" must end the reading and
  // keep the entries that are whole.
  QTemporaryDir dir;
  // Reading stops at the broken groups. Both calls still get Alpha Land's record with the default
  // 05/08, and no unclosed override leaks into them.
  auto data = from_text("Alpha Land:  05:  08:  NA:  1.0:  2.0:  -5.0:  QA:\n"
                        "    QA,QB(7,QC[3,QD<1/2,QE~1,QF{EU,QG)(\n    QH",
                        dir);
  QCOMPARE(data.find(QStringLiteral("QA1A")), rec("NA", "QA", "Alpha Land", "05", "08"));
  QCOMPARE(data.find(QStringLiteral("QH1A")), rec("NA", "QA", "Alpha Land", "05", "08"));
  // Reuses dir: the empty text overwrites the earlier cty.dat.
  auto none = from_text(QByteArray(), dir);
  QVERIFY(none.isEmpty());
  QCOMPARE(none.find(QStringLiteral("QA1A")), QStringLiteral("  ,?,where?,  ,  "));
}

void TestCountryDat::cty_version_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QDate>("date");
  // The same version key gives its date with 300 entities and an invalid date with 299.
  QTest::newRow("300 entities") << cty_text(300, "=VER20261105") << QDate(2026, 11, 5);
  QTest::newRow("299 entities") << cty_text(299, "=VER20261105") << QDate();
  QTest::newRow("no version") << cty_text(300, "=VERSION") << QDate();
  QTest::newRow("month 13") << cty_text(300, "=VER20261305") << QDate();
  // 4000 bytes of 0xff, which is no text at all, give an invalid date.
  QTest::newRow("binary") << QByteArray(4000, '\xff') << QDate();
}

void TestCountryDat::cty_version()
{
  QFETCH(QByteArray, text);
  QFETCH(QDate, date);
  QCOMPARE(CountryDat::ctyVersion(text), date);
}

namespace
{
  // Wraps every source in "<>" but only for the "CountryDat" context. isEmpty reports false so
  // that Qt consults it.
  class FakeTranslator : public QTranslator
  {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
      if (qstrcmp(context, "CountryDat") == 0) {
        return QStringLiteral("<%1>").arg(QLatin1String(source));
      }
      return {};
    }
  };
}

void TestCountryDat::translated_names()
{
  QTemporaryDir dir;
  const QByteArray text = "Fed. Rep. of Germany:  14:  28:  EU:  1.0:  2.0:  -1.0:  DL:\n    DL;\n"
                          "Newland:  14:  28:  EU:  1.0:  2.0:  -1.0:  QN:\n    QN;\n";
  // Used only to write the file; the loaded table is discarded.
  from_text(text, dir);
  FakeTranslator translator;
  // The translator is installed only around load. find still returns translated names afterwards,
  // so names are translated while loading.
  QCoreApplication::installTranslator(&translator);
  CountryDat data;
  data.init(dir.filePath(QStringLiteral("cty.dat")), QString {}, true);
  data.load();
  QCoreApplication::removeTranslator(&translator);
  // "Fed. Rep. of Germany" is shown as "<Germany>". Newland comes back unwrapped even though the
  // fake would wrap any source in its context, so it was never passed to the translator in that
  // context.
  QCOMPARE(data.find(QStringLiteral("DL1A")), rec("EU", "DL", "<Germany>", "14", "28"));
  QCOMPARE(data.find(QStringLiteral("QN1A")), rec("EU", "QN", "Newland", "14", "28"));
  QCOMPARE(data.find(QStringLiteral("1B1A")), QStringLiteral("  ,?,<where?>,  ,  "));
  // Loading again with false on the same object gives untranslated names, so a reload replaces the
  // earlier names.
  data.init(dir.filePath(QStringLiteral("cty.dat")), QString {}, false);
  data.load();
  QCOMPARE(data.find(QStringLiteral("DL1A")), rec("EU", "DL", "Germany", "14", "28"));
}

void TestCountryDat::file_to_use_data()
{
  QTest::addColumn<QByteArray>("local");  // null: no local copy
  QTest::addColumn<bool>("takesLocal");

  // The built-in copy is dated 2023-05-02.
  QTest::newRow("no local copy") << QByteArray() << false;
  // An equal date already prefers the local copy.
  QTest::newRow("same date") << cty_text(300, "=VER20230502") << true;
  QTest::newRow("newer") << cty_text(300, "=VER20261105") << true;
  QTest::newRow("older") << cty_text(300, "=VER20200101") << false;
  // A download that is no cty.dat must not blank every country.
  QTest::newRow("fails its check") << QByteArray("<html>error</html>") << false;
  QTest::newRow("empty") << QByteArray("") << false;
}

void TestCountryDat::file_to_use()
{
  QFETCH(QByteArray, local);
  QFETCH(bool, takesLocal);
  QTemporaryDir dir;
  // A null array writes no file. The "empty" row writes a file of zero bytes.
  if (!local.isNull()) {
    write(dir.filePath(QStringLiteral("cty.dat")), local);
  }
  QDate date;
  // The version function is passed in, and date receives the version of whichever file is chosen.
  QString path = CountryDat::fileToUse(QDir {dir.path()}, QStringLiteral("cty.dat"),
                                       CountryDat::ctyVersion, &date);
  QCOMPARE(path,
           takesLocal ? dir.filePath(QStringLiteral("cty.dat")) : QStringLiteral(":/cty.dat"));
  QCOMPARE(date, takesLocal ? CountryDat::ctyVersion(local) : QDate(2023, 5, 2));
}

void TestCountryDat::lotw_window()
{
  QTemporaryDir dir;
  // A fixed day keeps the window's edges the same on every run.
  const QDate today {2026, 12, 12};
  // Q1OLD is 365 days back and Q1NEW 364. Q1BAD has an unreadable date, Q1NONE has no fields and
  // is followed by a blank line. Q1TWICE appears twice, and Q1LAST has no final line end.
  QByteArray text =
      "Q1OLD," + today.addDays(-365).toString(Qt::ISODate).toLatin1() + ",01:02:03\n" + "Q1NEW," +
      today.addDays(-364).toString(Qt::ISODate).toLatin1() + ",01:02:03\n" +
      "Q1BAD,yesterday,01:02:03\n" + "Q1NONE\n\n" +
      "Q1TWICE,2026-01-01,00:00:00\nQ1TWICE,2026-06-01,00:00:00\n" + "Q1LAST,2026-12-01,00:00:00";
  write(dir.filePath(QStringLiteral("lotw.csv")), text);
  CountryDat data;
  data.init(QString {}, dir.filePath(QStringLiteral("lotw.csv")), false);
  // The window is counted back from the date passed here, not from the system clock.
  data.load(today);
  QCOMPARE(data.find2(QStringLiteral("Q1OLD")), QString());
  QCOMPARE(data.find2(QStringLiteral("Q1NEW")), today.addDays(-364).toString(Qt::ISODate));
  QCOMPARE(data.find2(QStringLiteral("Q1BAD")), QString());
  QCOMPARE(data.find2(QStringLiteral("Q1TWICE")), QStringLiteral("2026-06-01"));
  QCOMPARE(data.find2(QStringLiteral("Q1LAST")), QStringLiteral("2026-12-01"));
  // Lookups are exact: lower case and a /P suffix find nothing.
  QCOMPARE(data.find2(QStringLiteral("q1last")), QString());
  QCOMPARE(data.find2(QStringLiteral("Q1LAST/P")), QString());
}

void TestCountryDat::lotw_version_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QDate>("date");
  // One valid line short of 1000 gives an invalid date.
  QTest::newRow("999 lines") << lotw_lines(999, 0) << QDate();
  QTest::newRow("1000 lines, 10 bad") << lotw_lines(1000, 10) << QDate(2026, 12, 1);
  QTest::newRow("1000 lines, 11 bad") << lotw_lines(1000, 11) << QDate();
  QTest::newRow("CR LF, no final line end")
      << lotw_lines(1000, 0).replace("\n", "\r\n").chopped(2) << QDate(2026, 12, 1);
  // A time without seconds makes the lines invalid.
  QTest::newRow("short time field") << lotw_lines(1000, 0).replace("12:34:56", "12:34") << QDate();
  QTest::newRow("empty") << QByteArray() << QDate();
}

void TestCountryDat::lotw_version()
{
  QFETCH(QByteArray, text);
  QFETCH(QDate, date);
  QCOMPARE(CountryDat::lotwVersion(text), date);
}

void TestCountryDat::record_fields_data()
{
  QTest::addColumn<QString>("record");
  QTest::addColumn<QString>("countryKey");
  QTest::addColumn<QString>("cq");
  QTest::addColumn<QString>("itu");
  QTest::newRow("plain") << "EU,DL,Germany,14,28"
                         << "EU,DL,Germany"
                         << "14"
                         << "28";
  QTest::newRow("comma in the name") << "AF,FT/J,Juan de Nova, Europa,39,53"
                                     << "AF,FT/J,Juan de Nova, Europa"
                                     << "39"
                                     << "53";
  QTest::newRow("unknown") << "  ,?,where?,  ,  "
                           << "  ,?,where?"
                           << "  "
                           << "  ";
}

void TestCountryDat::record_fields()
{
  QFETCH(QString, record);
  QFETCH(QString, countryKey);
  QFETCH(QString, cq);
  QFETCH(QString, itu);
  // The country key is everything before the last two fields, so a comma inside the name stays in
  // the key.
  auto fields = country_record::split(record);
  QCOMPARE(fields.countryKey(), countryKey);
  QCOMPARE(fields.cqZone, cq);
  QCOMPARE(fields.ituZone, itu);
}

QTEST_GUILESS_MAIN(TestCountryDat)
#include "tst_countrydat.moc"
