// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "logbook/adif.h"
#include "logbook/adif_reader.h"
#include "logbook/resources.h"
#include "tests/support/full_disk.h"

// The ADIF reader as other loggers' files meet it, the index it builds,
// the record writer and the round trip between them.
class TestAdif : public QObject
{
  Q_OBJECT

private slots:
  // QtTest calls initTestCase once before every other slot, and runs each slot that has a matching
  // _data slot once for every row that _data slot adds.
  void initTestCase();
  void field_data();
  void field();
  void layouts_data();
  void layouts();
  void qso_fields_data();
  void qso_fields();
  void filters_data();
  void filters();
  void bad_input_keeps_the_rest();
  void duplicates_and_counts();
  void get_data();
  void scopes_data();
  void scopes();
  void missing_log();
  void record_text();
  void write_then_read_back();
  void write_failure_is_reported();
  void full_disk_leaves_whole_records();
  void length_units_data();
  void length_units();
  void band_from_frequency_data();
  void band_from_frequency();
  void contest_qsos_oldest_first();
  void contest_qsos_in_log_order_across_calls();
  void many_keys();

private:
  // Writes the text to a new file and returns a reader that has loaded it; the three strings go to
  // load as its own-call, own-grid and since filters, and an empty string means no filter.
  ADIF loaded(const QByteArray &text, const QString &ownCall = {}, const QString &ownGrid = {},
              const QString &since = {});
  // Country table shared by every reader the tests build and filled once in initTestCase; the
  // country, zone and prefix answers in scopes and the country match in write_then_read_back
  // depend on it.
  CountryDat m_countries;
  // One temporary directory for the whole run; fixture files pile up in it under distinct names
  // and go away with it.
  QTemporaryDir m_dir;
};

namespace
{
  // Header ending in <eoh>; it is also what the writer puts on the first line of a new file, as
  // write_then_read_back checks.
  const QByteArray header = "ZOVI_vozazed ADIF Export<eoh>\n";

  // Builds one record line: the call with its length, fixed 20m band, FT8 mode, date and time,
  // then the extra fields, which must begin with a blank, then <eor> and a newline.
  QByteArray rec(const QByteArray &call, const QByteArray &extra = {})
  {
    // The length is the byte count of call, which equals its character count only because every
    // call used here is ASCII.
    return "<call:" + QByteArray::number(call.size()) + ">" + call +
           " <band:3>20m <mode:3>FT8 <qso_date:8>20261201 <time_on:6>120000" + extra + " <eor>\n";
  }
}

void TestAdif::initTestCase()
{
  // Runs before the country file is opened from the ":/" resource path on the next lines.
  logbook_resources();
  m_countries.init(QStringLiteral(":/cty.dat"), QString {}, false);
  m_countries.load();
  QVERIFY(m_dir.isValid());
}

ADIF TestAdif::loaded(const QByteArray &text, const QString &ownCall, const QString &ownGrid,
                      const QString &since)
{
  // Static, so the counter keeps rising across rows and tests and no two fixtures share a file
  // name; a reused name could let one row read a log written by another.
  static int serial = 0;
  QString path = m_dir.filePath(QStringLiteral("log%1.adi").arg(++serial));
  QFile file {path};
  // A short write counts as a failure too; qFatal stops the whole run, since every later check
  // would be testing a file that does not hold the fixture.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
    qFatal("cannot write fixture");
  }
  file.close();
  ADIF adif;
  adif.init(path, &m_countries);
  // Load applies the filters while indexing; records they reject are counted in
  // loadReport().filtered instead of being indexed.
  adif.load(ownCall, ownGrid, since);
  return adif;
}

// Rows for adif_field, which looks a tag up in one record's text: tag names match regardless of
// case, a one-letter type indicator is allowed, and a missing, malformed or overlong field gives
// an empty string.
void TestAdif::field_data()
{
  QTest::addColumn<QString>("record");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("value");

  QTest::newRow("upper case") << "<CALL:5>Q1XYZ <eor>"
                              << "CALL:"
                              << "Q1XYZ";
  QTest::newRow("lower-case tag") << "<call:5>Q1XYZ"
                                  << "CALL:"
                                  << "Q1XYZ";
  QTest::newRow("tag asked in lower case") << "<CALL:5>Q1XYZ"
                                           << "call:"
                                           << "Q1XYZ";
  QTest::newRow("type indicator") << "<CALL:5:S>Q1XYZ"
                                  << "CALL:"
                                  << "Q1XYZ";
  // A two-letter type indicator is not accepted, so the field is not found at all.
  QTest::newRow("long type indicator") << "<CALL:5:SS>Q1XYZ"
                                       << "CALL:"
                                       << "";
  // A zero length yields an empty value; the NAME tag right after it is not taken as the call's
  // value.
  QTest::newRow("length 0") << "<CALL:0><NAME:3>Bob"
                            << "CALL:"
                            << "";
  // A length that is not a number makes that field unreadable; the next row shows the scan still
  // goes on to later fields.
  QTest::newRow("length no number") << "<CALL:x>Q1XYZ <NAME:3>Bob"
                                    << "CALL:"
                                    << "";
  QTest::newRow("field after a bad one") << "<CALL:x>Q1XYZ <NAME:3>Bob"
                                         << "NAME:"
                                         << "Bob";
  QTest::newRow("first occurrence") << "<NAME:3>Bob <NAME:3>Ann"
                                    << "NAME:"
                                    << "Bob";
  // Worked example: five characters from "Jürgen" are J, ü, r, g, e, giving "Jürge"; counting
  // UTF-8 bytes, where ü takes two, would have stopped at "Jürg".
  QTest::newRow("length counts characters") << QStringLiteral("<NAME:5>J\u00fcrgen<CALL:5>Q1XYZ")
                                            << "NAME:" << QStringLiteral("J\u00fcrge");
  // The tag must match the whole name up to the colon: CALLX is skipped although it starts with
  // CALL.
  QTest::newRow("prefix of another tag") << "<CALLX:3>abc <CALL:5>Q1XYZ"
                                         << "CALL:"
                                         << "Q1XYZ";
  // COMMENT:13 covers exactly "see <NAME:3>X", so the first NAME tag lies inside a value and is
  // skipped; the lookup lands on the later NAME and gives Bob.
  QTest::newRow("tag text inside a value") << "<COMMENT:13>see <NAME:3>X <NAME:3>Bob"
                                           << "NAME:"
                                           << "Bob";
  // A length running past the end of the record gives nothing, not the shorter text that is there.
  QTest::newRow("longer than the record") << "<CALL:50>Q1XYZ"
                                          << "CALL:"
                                          << "";
  QTest::newRow("absent") << "<CALL:5>Q1XYZ"
                          << "NAME:"
                          << "";
  // The six characters are a, CR, LF, b, blank and c: line breaks inside a value are kept and
  // count toward its length.
  QTest::newRow("value with line break") << "<NOTES:6>a\r\nb c<CALL:1>Q"
                                         << "NOTES:"
                                         << "a\r\nb c";
}

void TestAdif::field()
{
  QFETCH(QString, record);
  QFETCH(QString, tag);
  QFETCH(QString, value);
  QCOMPARE(adif_field(record, tag), value);
}

// The same three records in layouts other loggers produce; every row must yield exactly the three
// calls, each matching 20m and FT8.
void TestAdif::layouts_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("calls");

  const QStringList three {"Q1AA", "Q1BB", "Q1CC"};
  QTest::newRow("one record a line, own header")
      << header + rec("Q1AA") + rec("Q1BB") + rec("Q1CC") << three;
  // Header and all records end up on one line, so records can only be told apart by <eor>, not by
  // line ends.
  QTest::newRow("whole log on one line")
      << QByteArray(header + rec("Q1AA") + rec("Q1BB") + rec("Q1CC")).replace('\n', ' ') << three;
  // Only the record bytes get their blanks turned into newlines, leaving every tag on a line of
  // its own while the header keeps its layout.
  QTest::newRow("records split over lines")
      << header + QByteArray(rec("Q1AA") + rec("Q1BB") + rec("Q1CC")).replace(' ', '\n') << three;
  // Tags in upper and mixed case, "<Band" included, must be read like the lower-case ones.
  QTest::newRow("upper-case tags") << QByteArray(header + rec("Q1AA") + rec("Q1BB") + rec("Q1CC"))
                                          .replace("<call", "<CALL")
                                          .replace("<eor>", "<EOR>")
                                          .replace("<band", "<Band")
                                   << three;
  // Free text before <EOH>, with a pair of angle brackets and header fields, must not be taken as
  // a record or a call.
  QTest::newRow("header with fields and free text")
      << QByteArray(
             "Made by <someone> on 2026-12-01\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>TEST\n<EOH>\n") +
             rec("Q1AA") + rec("Q1BB") + rec("Q1CC")
      << three;
  // Without a header the first record starts at the first byte of the file.
  QTest::newRow("no header") << rec("Q1AA") + rec("Q1BB") + rec("Q1CC") << three;
  // The last record ends at the end of the file with no <eor> and must still be indexed.
  QTest::newRow("last record without eor")
      << header + rec("Q1AA") + rec("Q1BB") + rec("Q1CC").replace(" <eor>", "") << three;
  // The comment's nine characters are o, n, e, CR, LF, t, w, o and a blank, so the value spans two
  // lines.
  QTest::newRow("value with line breaks")
      << header + rec("Q1AA", " <comment:9>one\r\ntwo ") + rec("Q1BB") + rec("Q1CC") << three;
}

void TestAdif::layouts()
{
  QFETCH(QByteArray, text);
  QFETCH(QStringList, calls);
  auto adif = loaded(text);
  auto got = adif.getCallList();
  // Sorted first, since only the set of calls is checked, not the order getCallList returns them
  // in.
  std::sort(got.begin(), got.end());
  QCOMPARE(got, calls);
  for (const auto &call : calls) {
    QVERIFY2(adif.match(call, QStringLiteral("20m"), QStringLiteral("FT8")), qPrintable(call));
  }
}

// Rows for how the reader normalises mode, band and grid: MFSK takes its submode in upper case,
// JT9 and JT65 variants fold to the base name, JT4 stays, the band is lower-cased, and a grid is
// indexed by its first four characters upper-cased.
void TestAdif::qso_fields_data()
{
  QTest::addColumn<QByteArray>("fields");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("band");
  QTest::addColumn<QString>("gridKey");  // empty: counted in no grid table

  QTest::newRow("MFSK by submode")
      << QByteArray("<mode:4>MFSK <submode:3>ft4 <band:3>20M <gridsquare:4>FN42") << "FT4"
      << "20m"
      << "FN42";
  QTest::newRow("JT9 variant") << QByteArray("<mode:4>jt9h <band:3>40m") << "JT9"
                               << "40m"
                               << "";
  QTest::newRow("JT65 variant") << QByteArray("<mode:5>JT65B <band:3>40m") << "JT65"
                                << "40m"
                                << "";
  QTest::newRow("JT4 stays") << QByteArray("<mode:3>JT4 <band:3>40m") << "JT4"
                             << "40m"
                             << "";
  QTest::newRow("six-character locator in lower case")
      << QByteArray("<mode:3>FT8 <band:3>20m <gridsquare:6>fn42ab") << "FT8"
      << "20m"
      << "FN42";
  // A grid of "zz00" is put in no grid table, though the record itself is still counted.
  QTest::newRow("placeholder grid")
      << QByteArray("<mode:3>FT8 <band:3>20m <gridsquare:4>zz00") << "FT8"
      << "20m"
      << "";
  // Three characters are too short for a four-character grid key, so no grid is indexed.
  QTest::newRow("short grid") << QByteArray("<mode:3>FT8 <band:3>20m <gridsquare:3>FN4") << "FT8"
                              << "20m"
                              << "";
}

void TestAdif::qso_fields()
{
  QFETCH(QByteArray, fields);
  QFETCH(QString, mode);
  QFETCH(QString, band);
  QFETCH(QString, gridKey);
  auto adif = loaded(header + "<call:5>Q1XYZ " + fields + " <eor>\n");
  // getCount is asked for the normalised mode, so the MFSK row passing here shows the submode was
  // used for counting.
  QCOMPARE(adif.getCount(mode), 1);
  QVERIFY(adif.match(QStringLiteral("Q1XYZ"), band, mode));
  QCOMPARE(adif.matchGrid(QStringLiteral("FN42"), band, mode), !gridKey.isEmpty());
  // matchField gets the grid's first two letters and empty band and mode, meaning any scope; like
  // matchGrid it is true only for rows whose grid was kept.
  QCOMPARE(adif.matchField(QStringLiteral("FN"), QString {}, QString {}), !gridKey.isEmpty());
}

// Rows for the load filters: the own call must equal station_callsign exactly, case included, and
// a record with none is filtered once an own call is set; the own grid compares the first four
// characters regardless of case; since keeps records at or after the given moment.
void TestAdif::filters_data()
{
  QTest::addColumn<QByteArray>("fields");
  QTest::addColumn<QString>("ownCall");
  QTest::addColumn<QString>("ownGrid");
  QTest::addColumn<QString>("since");
  QTest::addColumn<bool>("indexed");

  QTest::newRow("own call equal") << QByteArray("<station_callsign:5>Q9OWN") << "Q9OWN"
                                  << ""
                                  << "" << true;
  QTest::newRow("own call case differs") << QByteArray("<station_callsign:5>q9own") << "Q9OWN"
                                         << ""
                                         << "" << false;
  QTest::newRow("no station call") << QByteArray() << "Q9OWN"
                                   << ""
                                   << "" << false;
  // Worked example: "jo62ab" and "JO62QM" share JO62 as their first four characters once case is
  // ignored, so the record is kept.
  QTest::newRow("own grid first four") << QByteArray("<my_gridsquare:6>jo62ab") << ""
                                       << "JO62QM"
                                       << "" << true;
  QTest::newRow("own grid differs") << QByteArray("<my_gridsquare:4>JO63") << ""
                                    << "JO62"
                                    << "" << false;
  // The record lies one minute before since, which is written as year, month, day, hour, minute,
  // second; a four-digit time_on (hours and minutes) is read.
  QTest::newRow("day before since") << QByteArray("<qso_date:8>20261130 <time_on:4>2359") << ""
                                    << ""
                                    << "20261201000000" << false;
  // A record exactly at since is kept: the bound is inclusive.
  QTest::newRow("at since") << QByteArray("<qso_date:8>20261201 <time_on:4>0000") << ""
                            << ""
                            << "20261201000000" << true;
  QTest::newRow("filters off") << QByteArray() << ""
                               << ""
                               << "" << true;
}

void TestAdif::filters()
{
  QFETCH(QByteArray, fields);
  QFETCH(QString, ownCall);
  QFETCH(QString, ownGrid);
  QFETCH(QString, since);
  QFETCH(bool, indexed);
  auto adif = loaded(header + "<call:5>Q1XYZ <band:3>20m <mode:3>FT8 " + fields + " <eor>\n",
                     ownCall, ownGrid, since);
  QCOMPARE(adif.match(QStringLiteral("Q1XYZ"), QString {}, QString {}), indexed);
  // With one record per row, filtered is 1 exactly when that record was left out of the index.
  QCOMPARE(adif.loadReport().filtered, indexed ? 0 : 1);
}

void TestAdif::bad_input_keeps_the_rest()
{
  // A claimed length far beyond the file, a tag that never closes, a record
  // without a call and binary junk: each is skipped, the rest is indexed.
  QByteArray text = header + rec("Q1AA") + "<call:999999999>Q1BAD <eor>\n" + rec("Q1BB") +
                    "<name:3>Bob <eor>\n" + QByteArray("\x00\xff\xfe<<<:>", 9) + rec("Q1CC") +
                    "<call:5";
  auto adif = loaded(text);
  auto calls = adif.getCallList();
  std::sort(calls.begin(), calls.end());
  // The record with the refused call, the one with only a name and the unclosed "<call:5" at the
  // end add no call; only the three well-formed records appear.
  QCOMPARE(calls, (QStringList {"Q1AA", "Q1BB", "Q1CC"}));
  // Only a lower bound is checked, so whether the junk bytes and the trailing unclosed tag add to
  // badFields is not pinned down.
  QVERIFY(adif.loadReport().badFields >= 1);
  // "<name:3>Bob"; the refused call's record holds no field left at all.
  QCOMPARE(adif.loadReport().withoutCall, 1);
  QVERIFY(!adif.loadReport().diagnostics.isEmpty());
  // The first diagnostic names the refused length, so the message shows which field went wrong.
  QVERIFY(adif.loadReport().diagnostics.first().contains(QLatin1String("999999999")));
}

// Four records: two identical ones for Q1AA, one for Q1BB whose extra MODE follows the FT8 from
// rec, and one for Q1CC with MFSK/FT4 and no band.
void TestAdif::duplicates_and_counts()
{
  auto adif = loaded(header + rec("Q1AA") + rec("Q1AA") + rec("Q1BB", " <mode:3>FT4") +
                     "<call:4>Q1CC <mode:4>MFSK <submode:3>FT4 <eor>\n");
  // An empty mode counts every record, repeats included.
  QCOMPARE(adif.getCount(QString {}), 4);
  QCOMPARE(adif.getCount(QStringLiteral("FT8")), 3);  // the first MODE of Q1BB's record counts
  // Only Q1CC counts as FT4: its MFSK with submode folds to FT4, while Q1BB's second MODE is
  // ignored.
  QCOMPARE(adif.getCount(QStringLiteral("FT4")), 1);
  // getCallList keeps one entry per record, so a call logged twice appears twice.
  QCOMPARE(adif.getCallList().count(QStringLiteral("Q1AA")), 2);
  QVERIFY(adif.match(QStringLiteral("Q1AA"), QStringLiteral("20m"), QStringLiteral("FT8")));
}

void TestAdif::get_data()
{
  // Two records for one call, with a four- and a six-character grid and names differing only in
  // case, and one for the same call with "/P" appended, which is looked up as a call of its own.
  auto adif = loaded(header + rec("Q1XYZ", " <gridsquare:4>FN42 <name:3>Bob") +
                     rec("Q1XYZ", " <gridsquare:6>FN42AB <name:3>bob") +
                     rec("Q1XYZ/P", " <gridsquare:4>JO62 <name:3>Ann"));
  QString grid;
  QString name;
  QVERIFY(adif.getData(QStringLiteral("Q1XYZ"), grid, name));
  // The longer of the two logged grids comes back, and the name from the first record, "Bob", not
  // the later "bob".
  QCOMPARE(grid, QStringLiteral("FN42AB"));
  QCOMPARE(name, QStringLiteral("Bob"));

  // A shorter grid the caller already holds is replaced by the longer logged one.
  grid = QStringLiteral("FN42");
  name.clear();
  QVERIFY(adif.getData(QStringLiteral("Q1XYZ"), grid, name));
  QCOMPARE(grid, QStringLiteral("FN42AB"));

  grid.clear();
  name.clear();
  QVERIFY(adif.getData(QStringLiteral("Q1XYZ/P"), grid, name));
  // For the "/P" call the grid stays empty though its record has one, while the name is returned;
  // its JO62 did not reach the plain call's result either.
  QCOMPARE(grid, QString());
  QCOMPARE(name, QStringLiteral("Ann"));

  grid = QStringLiteral("KEEP");
  // An unknown call returns false and leaves the caller's strings as they were.
  QVERIFY(!adif.getData(QStringLiteral("Q1NEW"), grid, name));
  QCOMPARE(grid, QStringLiteral("KEEP"));
}

// Rows for the band and mode scope of every lookup: an empty string means any, and both are
// compared case-sensitively with the normalised "20m" and "FT8", so "20M" and "ft8" find nothing.
void TestAdif::scopes_data()
{
  QTest::addColumn<QString>("band");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("worked");
  QTest::newRow("any") << ""
                       << "" << true;
  QTest::newRow("band") << "20m"
                        << "" << true;
  QTest::newRow("mode") << ""
                        << "FT8" << true;
  QTest::newRow("band and mode") << "20m"
                                 << "FT8" << true;
  QTest::newRow("other band") << "40m"
                              << "FT8" << false;
  QTest::newRow("other mode") << "20m"
                              << "FT4" << false;
  QTest::newRow("band in upper case") << "20M"
                                      << "" << false;
  QTest::newRow("mode in lower case") << ""
                                      << "ft8" << false;
}

void TestAdif::scopes()
{
  QFETCH(QString, band);
  QFETCH(QString, mode);
  QFETCH(bool, worked);
  // One record for a DL-prefixed call with grid JO62 and no country or zone fields, so the
  // country, CQ zone 14 and ITU zone 28 answers come from the country table.
  auto adif = loaded(header + rec("DL1ABC", " <gridsquare:4>JO62"));
  QCOMPARE(adif.match(QStringLiteral("DL1ABC"), band, mode), worked);
  // Prefix lookup: a call sharing the logged call's leading "DL1" matches in scope, one starting
  // "DL9" never does.
  QCOMPARE(adif.matchPx(QStringLiteral("DL9XYZ"), band, mode), false);
  QCOMPARE(adif.matchPx(QStringLiteral("DL1XYZ"), band, mode), worked);
  QCOMPARE(adif.matchCountry(QStringLiteral("EU,DL,Germany"), band, mode), worked);
  QCOMPARE(adif.matchCqz(QStringLiteral("14"), band, mode), worked);
  QCOMPARE(adif.matchItuz(QStringLiteral("28"), band, mode), worked);
  QCOMPARE(adif.matchGrid(QStringLiteral("JO62"), band, mode), worked);
  QCOMPARE(adif.matchField(QStringLiteral("JO"), band, mode), worked);
  // Grid keys are held in upper case and matched case-sensitively, so lower-case input misses in
  // every scope.
  QVERIFY(!adif.matchGrid(QStringLiteral("jo62"), band, mode));
}

void TestAdif::missing_log()
{
  ADIF adif;
  // The file does not exist; load must leave an empty index and report the file as not opened.
  adif.init(m_dir.filePath(QStringLiteral("absent.adi")), &m_countries);
  adif.load(QString {}, QString {}, QString {});
  QVERIFY(!adif.loadReport().opened);
  QCOMPARE(adif.getCount(QString {}), 0);
  QVERIFY(!adif.match(QStringLiteral("Q1XYZ"), QString {}, QString {}));
  QVERIFY(!adif.matchCqz(QStringLiteral("14"), QString {}, QString {}));
}

void TestAdif::record_text()
{
  const QDateTime start {QDate(2026, 12, 1), QTime(9, 5, 7), Qt::UTC};
  const QDateTime end {QDate(2026, 12, 1), QTime(9, 6, 30), Qt::UTC};
  // Fields come in a fixed order; times are six digits of hours, minutes and seconds, so 9:05:07
  // becomes 090507, and empty power, comment, name and satellite arguments produce no tags.
  QCOMPARE(
      ADIF::record("Q1XYZ", "FN42", "FT8", "-10", "-12", start, end, "20m", "", "", "14.074000",
                   "Q9OWN", "JO62", "", false, "", "", "", "", ""),
      QStringLiteral("<call:5>Q1XYZ <gridsquare:4>FN42 <mode:3>FT8 <rst_sent:3>-10 "
                     "<rst_rcvd:3>-12 <qso_date:8>20261201 <time_on:6>090507 "
                     "<qso_date_off:8>20261201 <time_off:6>090630 <band:3>20m "
                     "<freq:9>14.074000 <station_callsign:5>Q9OWN <my_gridsquare:4>JO62 <eor>"));
  // Worked example: the ten-character grid is cut to eight, FN42AB12; FT4 is written as MFSK with
  // submode FT4; empty reports still give length-0 rst tags; name length 6 counts the characters
  // of "Jürgen", seven UTF-8 bytes; band_rx precedes freq_rx though passed after it; true becomes
  // eqsl_qsl_sent Y.
  QCOMPARE(ADIF::record("Q1XYZ", "FN42AB12CD", "FT4", "", "", start, end, "20m", "nice",
                        QStringLiteral("J\u00fcrgen"), "14.080000", "Q9OWN", "JO62", "10", true,
                        "SAT", "QO-100", "SX", "10489.540000", "3cm"),
           QStringLiteral("<call:5>Q1XYZ <gridsquare:8>FN42AB12 <mode:4>MFSK <submode:3>FT4 "
                          "<rst_sent:0> <rst_rcvd:0> <qso_date:8>20261201 <time_on:6>090507 "
                          "<qso_date_off:8>20261201 <time_off:6>090630 <band:3>20m "
                          "<freq:9>14.080000 <station_callsign:5>Q9OWN <my_gridsquare:4>JO62 "
                          "<tx_pwr:2>10 <comment:4>nice <name:6>J\u00fcrgen <prop_mode:3>SAT "
                          "<sat_name:6>QO-100 <sat_mode:2>SX <band_rx:3>3cm "
                          "<freq_rx:12>10489.540000 <eqsl_qsl_sent:1>Y <eor>"));
  // Only upper-case "FT4" is rewritten; "ft4" is written as the mode unchanged.
  QVERIFY(ADIF::record("Q1XYZ", "", "ft4", "", "", start, end, "20m", "", "", "", "", "", "", false,
                       "", "", "", "", "")
              .contains(QLatin1String(" <mode:3>ft4 ")));
}

void TestAdif::write_then_read_back()
{
  const QString path = m_dir.filePath(QStringLiteral("written.adi"));
  ADIF writer;
  // The writer gets a path only, no country table; the reader below gets the table.
  writer.init(path);
  const QDateTime start {QDate(2026, 12, 1), QTime(9, 5, 7), Qt::UTC};
  QString error;
  // Band goes in as "20M" and grid as "FN42ab"; the reader below finds the record under "20m" and
  // grid key FN42, while getData returns the grid as written.
  QVERIFY(writer.addQSOToFile("Q1XYZ", "FN42ab", "FT4", "-10", "-12", start, start.addSecs(60),
                              "20M", "", QStringLiteral("J\u00fcrgen"), "14.080000", "Q9OWN",
                              "JO62", "", false, "", "", "", "", "", &error));
  QVERIFY(writer.addQSOToFile("DL1ABC", "", "FT8", "", "", start, start, "40m", "", "", "7.074",
                              "Q9OWN", "JO62", "", false, "", "", "", "", "", &error));
  QFile file {path};
  QVERIFY(file.open(QIODevice::ReadOnly));
  const auto lines = file.readAll().split('\n');
  // Four pieces: header, two records and the empty piece after the final newline, so each record
  // ends its own line.
  QCOMPARE(lines.size(), 4);  // header, two records, nothing after the last line end
  QCOMPARE(lines[0], QByteArray("ZOVI_vozazed ADIF Export<eoh>"));

  ADIF reader;
  reader.init(path, &m_countries);
  // Filtering on Q9OWN keeps both records, which shows the writer stored the station call.
  reader.load(QStringLiteral("Q9OWN"), QString {}, QString {});
  QCOMPARE(reader.getCount(QString {}), 2);
  QVERIFY(reader.match(QStringLiteral("Q1XYZ"), QStringLiteral("20m"), QStringLiteral("FT4")));
  QVERIFY(reader.matchGrid(QStringLiteral("FN42"), QStringLiteral("20m"), QStringLiteral("FT4")));
  // The DL-prefixed call, written without country fields, is matched to its country at read time
  // through the table.
  QVERIFY(reader.matchCountry(QStringLiteral("EU,DL,Germany"), QStringLiteral("40m"),
                              QStringLiteral("FT8")));
  QString grid;
  QString name;
  QVERIFY(reader.getData(QStringLiteral("Q1XYZ"), grid, name));
  QCOMPARE(grid, QStringLiteral("FN42ab"));
  QCOMPARE(name, QStringLiteral("J\u00fcrgen"));
}

void TestAdif::write_failure_is_reported()
{
  const QDateTime start {QDate(2026, 12, 1), QTime(9, 5, 7), Qt::UTC};
  auto append = [&](const QString &path, QString &error) {
    ADIF writer;
    writer.init(path);
    return writer.addQSOToFile("Q1XYZ", "FN42", "FT8", "", "", start, start, "20m", "", "", "", "",
                               "", "", false, "", "", "", "", "", &error);
  };
  QString error;
  // Where /dev/full is present it opens fine but every write fails for lack of space, so that
  // check runs only there.
  if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
    // Opens fine, every write fails: the disk-full case.
    QVERIFY(!append(QStringLiteral("/dev/full"), error));
    QVERIFY(!error.isEmpty());
  }
  error.clear();
  // A missing directory makes the open itself fail; either way append returns false and fills
  // error.
  QVERIFY(!append(m_dir.filePath(QStringLiteral("no/such/dir/log.adi")), error));
  QVERIFY(!error.isEmpty());
}

// A disk that fills in the middle of a record: the record is cut back
// whole, the reason is the system's, and once there is room again the next
// contact lands on a line of its own under its own call.
void TestAdif::full_disk_leaves_whole_records()
{
  test_support::FullDisk disk;
  // isValid is false when the full-disk setup could not be made, and setupError gives the reason.
  QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));
  const QString path = disk.filePath(QStringLiteral("vuvid_log.adi"));
  const QDateTime start {QDate(2026, 12, 1), QTime(9, 5, 7), Qt::UTC};
  QString error;
  auto append = [&](const QString &call) {
    ADIF writer;
    writer.init(path);
    return writer.addQSOToFile(call, "FN42", "FT8", "-10", "-12", start, start, "20m", "tnx",
                               QStringLiteral("J\u00fcrgen"), "14.074000", "Q9OWN", "JO62", "",
                               false, "", "", "", "", "", &error);
  };
  // Calls whose append returned true; the final read-back must find exactly these.
  QStringList logged {QStringLiteral("Q1AAA")};
  QVERIFY(append(logged.first()));
  // Space is used up after the first record, so one of at most 100 following appends is expected
  // to fail.
  QVERIFY(disk.fill(700));
  bool failed = false;
  for (int i = 0; i < 100 && !failed; ++i) {
    const QString call = QStringLiteral("Q%1XYZ").arg(i);
    // Size before the attempt; after a failure the file must be exactly this long again, with
    // nothing of the cut record left.
    const qint64 before = QFileInfo {path}.size();
    if (append(call)) {
      logged << call;
      continue;
    }
    failed = true;
    // The error text must be the system's reason as the disk reports it.
    QCOMPARE(error, disk.reason());
    QCOMPARE(QFileInfo {path}.size(), before);
  }
  QVERIFY2(failed, "the disk never filled");
  disk.release();
  // Once space is freed the next append must succeed; the line checks below show it starts a line
  // of its own.
  QVERIFY2(append(QStringLiteral("DL1ABC")), qPrintable(error));
  logged << QStringLiteral("DL1ABC");

  QFile file {path};
  QVERIFY(file.open(QIODevice::ReadOnly));
  const auto lines = file.readAll().split('\n');
  // The header line, one line per logged record and the empty piece after the last newline.
  QCOMPARE(lines.size(), logged.size() + 2);  // the header, the records, nothing after the end
  for (int i = 1; i <= logged.size(); ++i) {
    QVERIFY2(lines[i].startsWith("<call:") && lines[i].endsWith(" <eor>"), lines[i].constData());
  }
  ADIF reader;
  reader.init(path, &m_countries);
  reader.load(QString {}, QString {}, QString {});
  // No bad fields: no fragment of the failed record is left for the reader to trip on.
  QCOMPARE(reader.loadReport().badFields, qint64 {0});
  QCOMPARE(reader.getCount(QString {}), logged.size());
  for (const auto &call : logged) {
    QVERIFY2(reader.match(call, QStringLiteral("20m"), QStringLiteral("FT8")), qPrintable(call));
  }
}

void TestAdif::length_units_data()
{
  // A value written with a length in characters (as this program writes)
  // or in UTF-8 bytes (as some other loggers do), and what follows it.
  QTest::addColumn<QString>("value");
  // true gives the length in UTF-8 bytes, false in characters; after is what stands between the
  // value and the next tag.
  QTest::addColumn<bool>("bytes");
  QTest::addColumn<QByteArray>("after");
  const QString one = QStringLiteral("J\u00fcrgen");
  const QString several = QStringLiteral("\u00c5s\u00e9 \u0141\u00f3d\u017a \u20ac");
  // "73 😀" is four characters, counting the emoji once, but seven UTF-8 bytes, three plus four.
  const QString emoji = QStringLiteral("73 \U0001F600");
  const QString emojis = QStringLiteral("\U0001F4FB\U0001F600");
  for (bool bytes : {false, true}) {
    const char *unit = bytes ? "bytes" : "characters";
    auto row = [&](const char *what, const QString &value, const QByteArray &after) {
      QTest::addRow("%s, %s", what, unit) << value << bytes << after;
    };
    row("ASCII", QStringLiteral("Smith"), " ");
    row("one two-byte letter, blank", one, " ");
    row("one two-byte letter, line break", one, "\n");
    row("one two-byte letter, CR LF", one, "\r\n");
    row("one two-byte letter, tag at once", one, "");
    row("several letters, blank", several, " ");
    row("two two-byte letters, CR LF", QStringLiteral("J\u00fcrg\u00fcn"), "\r\n");
    row("several letters, CR LF", several, "\r\n");
    row("emoji, blank", emoji, " ");
    row("emoji, line break and indent", emoji, "\r\n ");
    row("two emoji, line break", emojis, "\n");
    // "éé <x" is five characters and seven bytes; the trailing "<x" inside the value must not be
    // taken as a tag.
    row("value ending in a tag-like text", QStringLiteral("\u00e9\u00e9 <x"), " ");
  }
}

void TestAdif::length_units()
{
  QFETCH(QString, value);
  QFETCH(bool, bytes);
  QFETCH(QByteArray, after);
  const QByteArray utf8 = value.toUtf8();
  // toUcs4 counts code points, so an emoji outside the basic plane counts once though the QString
  // holds it as two UTF-16 units; for "Jürgen" this gives 6 against 7 bytes.
  const int length = bytes ? utf8.size() : value.toUcs4().size();
  // The name sits between the call and the band, so the band, mode and date after it, and the
  // record after that, read right only if the name's end is found.
  const QByteArray text = header + "<call:5>Q1XYZ <name:" + QByteArray::number(length) + ">" +
                          utf8 + after + "<band:3>20m <mode:3>FT8 <qso_date:8>20261201 <eor>\n" +
                          rec("DL1ABC");
  const ADIF adif = loaded(text);
  QCOMPARE(adif.loadReport().badFields, qint64 {0});
  QCOMPARE(adif.getCount(QString {}), 2);
  QVERIFY(adif.match(QStringLiteral("Q1XYZ"), QStringLiteral("20m"), QStringLiteral("FT8")));
  QVERIFY(adif.match(QStringLiteral("DL1ABC"), QStringLiteral("20m"), QStringLiteral("FT8")));
  QString grid;
  QString name;
  QVERIFY(adif.getData(QStringLiteral("Q1XYZ"), grid, name));
  QCOMPARE(name, value);

  // The program's own writer, read back by its own reader.
  if (!bytes) {
    const QDateTime start {QDate(2026, 12, 1), QTime(9, 5, 7), Qt::UTC};
    // The value goes in as both comment and name, and adif_field must read each back exactly.
    const QString record =
        ADIF::record("Q1XYZ", "FN42", "FT8", "", "", start, start, "20m", value, value, "14.074",
                     "Q9OWN", "JO62", "", false, "", "", "", "", "");
    QCOMPARE(adif_field(record, QStringLiteral("NAME:")), value);
    QCOMPARE(adif_field(record, QStringLiteral("COMMENT:")), value);
  }
}

void TestAdif::band_from_frequency_data()
{
  QTest::addColumn<double>("mhz");
  QTest::addColumn<QString>("band");
  QTest::newRow("20m") << 14.1 << "20m";
  // Band edges are excluded at both ends: 14.0 and 14.35 give no band, as does 7.0 below.
  QTest::newRow("lower edge excluded") << 14.0 << "";
  QTest::newRow("upper edge excluded") << 14.35 << "";
  QTest::newRow("40m edge") << 7.0 << "";
  // 0.137 MHz gives the band's ADIF name "2190m".
  QTest::newRow("136 kHz by its ADIF name") << 0.137 << "2190m";
  QTest::newRow("70cm") << 432.1 << "70cm";
  QTest::newRow("zero") << 0.0 << "";
  QTest::newRow("negative") << -14.1 << "";
  QTest::newRow("between bands") << 16.0 << "";
}

void TestAdif::band_from_frequency()
{
  QFETCH(double, mhz);
  QFETCH(QString, band);
  QCOMPARE(ADIF::bandFromFrequency(mhz), band);
}

void TestAdif::contest_qsos_oldest_first()
{
  ADIF adif;
  adif.init(m_dir.filePath(QStringLiteral("contest.adi")), &m_countries);
  // add indexes one QSO directly, with no file loaded; the three share a call and date, and the
  // third has no grid.
  adif.add("Q1XYZ", "20m", "FT8", "20261201", "FN42", "");
  adif.add("Q1XYZ", "40m", "FT8", "20261201", "FN43", "");
  adif.add("Q1XYZ", "80m", "FT8", "20261201", "", "");
  // The same call's QSOs come back in the order added, bands and grids kept, the empty grid
  // included.
  auto qsos = adif.contestQsos();
  QCOMPARE(qsos.size(), 3);
  QCOMPARE(qsos[0].band, QStringLiteral("20m"));
  QCOMPARE(qsos[1].grid, QStringLiteral("FN43"));
  QCOMPARE(qsos[2].band, QStringLiteral("80m"));
}

void TestAdif::contest_qsos_in_log_order_across_calls()
{
  // The first of two repeats counts in a contest, so the list follows the
  // log across calls too, the call written in two cases included.
  ADIF adif;
  adif.init(m_dir.filePath(QStringLiteral("contest-order.adi")), &m_countries);
  // "k1abc" and "K1ABC" differ only in case; both are listed, each with its own grid and in its
  // own place, so the list is neither merged by call nor sorted.
  const QStringList calls {"Q9ZZ",  "k1abc", "Q1AA",  "W5XYZ", "K1ABC", "DL1XX", "Q5MM",
                           "JA1AB", "Q2BB",  "VK3CC", "Q7PP",  "G4DEF", "Q3CC"};
  for (int i = 0; i < calls.size(); ++i) {
    // Grids FN10 to FN22 give every entry a unique tag to check the order by.
    adif.add(calls[i], "20m", "FT8", "20261201", QStringLiteral("FN%1").arg(10 + i), "");
  }
  QStringList listed;
  for (const auto &qso : adif.contestQsos()) {
    listed << qso.call + QLatin1Char(' ') + qso.grid;
  }
  QStringList expected;
  for (int i = 0; i < calls.size(); ++i) {
    expected << calls[i] + QStringLiteral(" FN%1").arg(10 + i);
  }
  QCOMPARE(listed, expected);
}

void TestAdif::many_keys()
{
  // Enough QSOs for the count tables to grow several times; every one must
  // still be found in its scope and no other.
  ADIF adif;
  adif.init(m_dir.filePath(QStringLiteral("many.adi")), &m_countries);
  const QStringList bands {"20m", "40m", "80m"};
  for (int i = 0; i < 6000; ++i) {
    // Call i goes on bands[i % 3], FT8 for odd i and FT4 for even, with grid JO and i % 100 in two
    // digits.
    adif.add(QStringLiteral("Q%1X").arg(i), bands[i % 3], i % 2 ? "FT8" : "FT4", "20261201",
             QStringLiteral("JO%1").arg(i % 100, 2, 10, QLatin1Char('0')), "");
  }
  // Every seventh call must be found in its own band and mode and missed in the next band and the
  // other mode; i = 7 gives 40m and FT8, so 80m and FT4 both miss.
  for (int i = 0; i < 6000; i += 7) {
    const QString call = QStringLiteral("Q%1X").arg(i);
    QVERIFY(adif.match(call, bands[i % 3], i % 2 ? "FT8" : "FT4"));
    QVERIFY(!adif.match(call, bands[(i + 1) % 3], QString {}));
    QVERIFY(!adif.match(call, QString {}, i % 2 ? "FT4" : "FT8"));
  }
  // JO42 comes from i = 42, which is on 20m (42 % 3 = 0) and FT4 (even).
  QVERIFY(adif.matchGrid(QStringLiteral("JO42"), QStringLiteral("20m"), QStringLiteral("FT4")));
  QVERIFY(!adif.match(QStringLiteral("Q6000X"), QString {}, QString {}));
  // The odd indexes, half of 6000.
  QCOMPARE(adif.getCount(QStringLiteral("FT8")), 3000);
}

QTEST_GUILESS_MAIN(TestAdif)
#include "tst_adif.moc"
