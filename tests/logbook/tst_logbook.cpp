// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "logbook/logbook.h"
#include "logbook/logbookloader.h"
#include "logbook/logsetup.h"

// Worked-before answers of the log book over a small log, with the
// built-in country data and a licence-state file in the data directory.
class TestLogBook : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void questions_data();
  void questions();
  void empty_call_changes_nothing();
  void lookups();
  void added_qsos_count_at_once();
  void copies_are_independent();
  void contest_log_book_shares_country_data();
  void counts_and_data();
  void loads_in_the_background();
  void load_reads_the_log_as_it_stood_when_asked();
  void setup_decision_data();
  void setup_decision();
  void main_request();
  void country_unknown_data();
  void country_unknown();

private:
  // Declared before m_book, so the directory is created first and removed only after the log book
  // is destroyed.
  QTemporaryDir m_dir;
  // Shared by every test function; tests that add contacts do so on copies or other books, so its
  // four contacts stay fixed.
  LogBook m_book;
};

namespace
{
  // Frequencies are passed in hertz, so 7.074 * mhz means 7.074 MHz.
  constexpr double mhz = 1000000.0;
}

void TestLogBook::initTestCase()
{
  QVERIFY(m_dir.isValid());
  const QString fixture = QFINDTESTDATA("fixtures/worked.adi");
  // The fixture is copied under the log file name that init is given later, into the directory
  // passed as its data directory.
  QVERIFY(QFile::copy(fixture, m_dir.filePath(QStringLiteral("vuvid_log.adi"))));
  QFile states {m_dir.filePath(QStringLiteral("us-license-states.txt"))};
  QVERIFY(states.open(QIODevice::WriteOnly));
  // Comment lines, then two call-and-state pairs; W1AW's CT reappears in
  // contest_log_book_shares_country_data.
  states.write("# us-license-states.txt\n# version 2026-11-08\n# calls 2\nW1AW CT\nK1ABC NH\n");
  states.close();
  // A downloaded LoTW list (the built-in one is empty) and member list.
  QFile lotw {m_dir.filePath(QStringLiteral("lotw-user-activity.csv"))};
  QVERIFY(lotw.open(QIODevice::WriteOnly));
  // Computed from today so the entry is ten days old on every run, inside the recency window that
  // lookups expects.
  const QByteArray recent = QDate::currentDate().addDays(-10).toString(Qt::ISODate).toLatin1();
  lotw.write("Q1LOTW," + recent + ",12:00:00\n");
  // A thousand entries last active long ago, named Q0OLD to Q999OLD; Q1OLD among them is what
  // lookups expects to be reported as too old.
  for (int i = 0; i < 1000; ++i) {
    lotw.write("Q" + QByteArray::number(i) + "OLD,2001-01-01,12:00:00\n");
  }
  lotw.close();
  QFile members {m_dir.filePath(QStringLiteral("ybdxpi.txt"))};
  QVERIFY(members.open(QIODevice::WriteOnly));
  // lookups expects YB1ABC/P to count as a member too, so a portable suffix does not hide this
  // entry.
  members.write("<members>\nYB1ABC,\n");
  members.close();
  // No country data is passed, so the book builds its own; contest_log_book_shares_country_data
  // later hands that instance to a second book.
  m_book.init(QString {}, QString {}, QString {}, QStringLiteral("vuvid_log.adi"), nullptr, false,
              QDir {m_dir.path()});
  // The fixture holds four contacts, three FT8 and one FT4, as counts_and_data checks.
  QCOMPARE(m_book.get_qso_count(QString {}), 4);
}

// "preset" is the value the band-and-mode flag holds before the call. Rows with neither frequency
// nor mode leave it as it was, true or false, while a mode alone sets it false. An unknown country
// and a six-character grid count as worked; a lower-case grid does not match. Each "state" row
// starts the flag opposite to its expected value, so the method must write it.
void TestLogBook::questions_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("call");  // the grid for "grid" and "field"
  QTest::addColumn<QString>("grid");  // for "state"
  QTest::addColumn<double>("frequency");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("preset");
  QTest::addColumn<bool>("worked");
  QTest::addColumn<bool>("bandMode");

  // Germany was logged on 40m FT8 only.
  QTest::newRow("country, same band and mode")
      << "dxcc"
      << "DL9XYZ"
      << "" << 7.074 * mhz << "FT8" << true << true << true;
  // Germany was logged on 40 m only, so on 20 m the country is worked but not on this band.
  QTest::newRow("country, other band") << "dxcc"
                                       << "DL9XYZ"
                                       << "" << 14.074 * mhz << "FT8" << true << true << false;
  QTest::newRow("country, no band or mode keeps preset true")
      << "dxcc"
      << "DL9XYZ"
      << "" << 0.0 << "" << true << true << true;
  QTest::newRow("country, no band or mode keeps preset false")
      << "dxcc"
      << "DL9XYZ"
      << "" << 0.0 << "" << false << true << false;
  QTest::newRow("country, mode only") << "dxcc"
                                      << "DL9XYZ"
                                      << "" << 0.0 << "FT4" << true << true << false;
  QTest::newRow("country never logged") << "dxcc"
                                        << "F1ABC"
                                        << "" << 14.074 * mhz << "FT8" << true << false << false;
  QTest::newRow("unknown country counts as worked")
      << "dxcc"
      << "1B1ABC"
      << "" << 14.074 * mhz << "FT8" << false << true << true;
  // The zone counts as worked through a contact with a different country that shares it.
  QTest::newRow("CQ zone of another entity") << "cqz"
                                             << "G4ABC"
                                             << "" << 7.074 * mhz << "FT8" << true << true << true;
  QTest::newRow("CQ zone, other band") << "cqz"
                                       << "G4ABC"
                                       << "" << 14.074 * mhz << "FT8" << true << true << false;
  QTest::newRow("ITU zone never logged") << "ituz"
                                         << "G4ABC"
                                         << "" << 7.074 * mhz << "FT8" << true << false << false;
  QTest::newRow("ITU zone") << "ituz"
                            << "JA2ABC"
                            << "" << 21.074 * mhz << "FT8" << true << true << true;
  QTest::newRow("prefix") << "px"
                          << "DL1XYZ"
                          << "" << 7.074 * mhz << "FT8" << true << true << true;
  QTest::newRow("other prefix") << "px"
                                << "DL2XYZ"
                                << "" << 7.074 * mhz << "FT8" << true << false << false;
  QTest::newRow("call, band upper-case in log")
      << "call"
      << "W1AW"
      << "" << 14.074 * mhz << "FT8" << true << true << true;
  QTest::newRow("call, other mode") << "call"
                                    << "W1AW"
                                    << "" << 14.074 * mhz << "FT4" << true << true << false;
  // K5XYZ is expected to match at 14.080 MHz FT4, so a contact logged under a submode answers a
  // question by that mode.
  QTest::newRow("call by submode") << "call"
                                   << "K5XYZ"
                                   << "" << 14.080 * mhz << "FT4" << true << true << true;
  QTest::newRow("call never logged") << "call"
                                     << "Q1NEW"
                                     << "" << 14.074 * mhz << "FT8" << true << false << false;
  QTest::newRow("grid from a locator") << "grid"
                                       << "FN31"
                                       << "" << 14.074 * mhz << "FT8" << true << true << true;
  // Only the first four characters of a longer locator are compared.
  QTest::newRow("six-character grid asked") << "grid"
                                            << "FN31AA"
                                            << "" << 14.074 * mhz << "FT8" << true << true << true;
  QTest::newRow("grid in lower case") << "grid"
                                      << "fn31"
                                      << "" << 14.074 * mhz << "FT8" << true << false << false;
  // "field" compares only the first two characters, so FN99 matches a contact in FN31.
  QTest::newRow("field only") << "field"
                              << "FN99"
                              << "" << 14.074 * mhz << "FT8" << true << true << true;
  QTest::newRow("field, other band") << "field"
                                     << "PM"
                                     << "" << 14.074 * mhz << "FT8" << true << true << false;
  // W1XYZ has no licence entry, yet the state question is still answered as worked from the square
  // FN31.
  QTest::newRow("shared square, no licence entry")
      << "state"
      << "W1XYZ"
      << "FN31" << 14.074 * mhz << "FT8" << false << true << true;
  QTest::newRow("state of W1AW") << "state"
                                 << "W1AW"
                                 << "FN31" << 14.074 * mhz << "FT8" << false << true << true;
  QTest::newRow("state of a one-state square")
      << "state"
      << "W5ABC"
      << "EM12" << 14.080 * mhz << "FT4" << false << true << true;
  QTest::newRow("state, other band") << "state"
                                     << "W5ABC"
                                     << "EM12" << 7.074 * mhz << "FT4" << true << true << false;
  QTest::newRow("state never logged") << "state"
                                      << "K1ABC"
                                      << "FN42" << 14.074 * mhz << "FT8" << true << false << false;
}

void TestLogBook::questions()
{
  QFETCH(QString, kind);
  QFETCH(QString, call);
  QFETCH(QString, grid);
  QFETCH(double, frequency);
  QFETCH(QString, mode);
  QFETCH(bool, preset);
  QFETCH(bool, worked);
  QFETCH(bool, bandMode);

  // got_worked starts opposite to the expected answer, so a method that leaves it untouched fails
  // the comparison.
  bool got_worked = !worked;
  bool got_band_mode = preset;
  QString record;
  if (kind == QLatin1String("dxcc")) {
    m_book.matchDXCC(call, record, got_worked, got_band_mode, frequency, mode);
  } else if (kind == QLatin1String("cqz")) {
    m_book.matchCQZ(call, record, got_worked, got_band_mode, frequency, mode);
  } else if (kind == QLatin1String("ituz")) {
    m_book.matchITUZ(call, record, got_worked, got_band_mode, frequency, mode);
  } else if (kind == QLatin1String("px")) {
    m_book.matchPX(call, record, got_worked, got_band_mode, frequency, mode);
  } else if (kind == QLatin1String("call")) {
    m_book.matchCall(call, record, got_worked, got_band_mode, frequency, mode);
  } else if (kind == QLatin1String("grid") || kind == QLatin1String("field")) {
    m_book.matchGrid(call, got_worked, got_band_mode, frequency, mode,
                     kind == QLatin1String("field"));
  } else {
    // The state question needs the entity prefix: for W1AW the record "NA,K,USA,05,08" yields "K",
    // its second field, trimmed.
    QString dxcc;
    m_book.getDXCC(call, dxcc);
    QString prefix = country_record::split(dxcc).prefix.trimmed();
    m_book.matchState(prefix, call, grid, got_worked, got_band_mode, frequency, mode);
  }
  QCOMPARE(got_worked, worked);
  QCOMPARE(got_band_mode, bandMode);
  // The record-taking questions fill the record with the country-data line for the call, so a
  // following question can reuse it.
  if (kind != QLatin1String("grid") && kind != QLatin1String("field") &&
      kind != QLatin1String("state")) {
    QCOMPARE(record, m_book.countryData()->find(call));  // filled for the next question
  }
}

void TestLogBook::empty_call_changes_nothing()
{
  // Each question given an empty call is expected to leave the record and both flags exactly as
  // they were.
  QString record = QStringLiteral("kept");
  bool worked = false;
  bool band_mode = true;
  m_book.matchDXCC(QString {}, record, worked, band_mode, 7.074 * mhz, QStringLiteral("FT8"));
  m_book.matchCQZ(QString {}, record, worked, band_mode, 7.074 * mhz, QStringLiteral("FT8"));
  m_book.matchCall(QString {}, record, worked, band_mode, 7.074 * mhz, QStringLiteral("FT8"));
  m_book.matchPX(QString {}, record, worked, band_mode, 7.074 * mhz, QStringLiteral("FT8"));
  m_book.matchGrid(QString {}, worked, band_mode, 7.074 * mhz, QStringLiteral("FT8"), false);
  QCOMPARE(record, QStringLiteral("kept"));
  QVERIFY(!worked);
  QVERIFY(band_mode);
}

void TestLogBook::lookups()
{
  QString record = QStringLiteral("x");
  // An empty call sets a placeholder record.
  m_book.getDXCC(QString {}, record);
  QCOMPARE(record, QStringLiteral("  ,?,where?,,"));
  record = QStringLiteral("EU,DL,Germany,14,28");
  // A non-empty record is kept as given, even when it names another country.
  m_book.getDXCC(QStringLiteral("W1AW"), record);
  QCOMPARE(record, QStringLiteral("EU,DL,Germany,14,28"));
  record.clear();
  m_book.getDXCC(QStringLiteral("W1AW"), record);
  QCOMPARE(record, QStringLiteral("NA,K,USA,05,08"));

  QString date = QStringLiteral("2020-01-01");
  // Unlike getDXCC, getLOTW overwrites the date; W1AW is not in the list, so it becomes empty.
  m_book.getLOTW(QStringLiteral("W1AW"), date);
  QCOMPARE(date, QString());  // not a recent LoTW user: overwritten, not kept
  m_book.getLOTW(QStringLiteral("Q1LOTW"), date);
  QCOMPARE(date, QDate::currentDate().addDays(-10).toString(Qt::ISODate));
  m_book.getLOTW(QStringLiteral("Q1OLD"), date);
  QCOMPARE(date, QString());  // uploaded more than a year ago
  QVERIFY(m_book.countryData()->contestMembers().contains(QStringLiteral("YB1ABC/P")));
  QVERIFY(!m_book.countryData()->contestMembers().contains(QStringLiteral("YB9ZZZ")));
  date = QStringLiteral("kept");
  // Only an empty call leaves the date alone.
  m_book.getLOTW(QString {}, date);
  QCOMPARE(date, QStringLiteral("kept"));
}

void TestLogBook::added_qsos_count_at_once()
{
  // Working on a copy keeps m_book's four contacts for the other tests.
  LogBook book = m_book;
  bool worked = false;
  bool band_mode = false;
  QString record;
  book.matchCall(QStringLiteral("G4ABC"), record, worked, band_mode, 0.137 * mhz,
                 QStringLiteral("FT8"));
  QVERIFY(!worked);
  // The band table names the 136 kHz band "2190m"; the question by
  // frequency must find it under the same name.
  book.addAsWorked("G4ABC", "2190m", "FT8", "20261210", "IO91", "Ann");
  record.clear();
  book.matchCall(QStringLiteral("G4ABC"), record, worked, band_mode, 0.137 * mhz,
                 QStringLiteral("FT8"));
  QVERIFY(worked);
  QVERIFY(band_mode);
  book.matchGrid(QStringLiteral("IO91"), worked, band_mode, 0.137 * mhz, QStringLiteral("FT8"),
                 false);
  QVERIFY(worked && band_mode);
  // Three FT8 contacts from the file plus the one just added.
  QCOMPARE(book.get_qso_count(QStringLiteral("FT8")), 4);
}

void TestLogBook::copies_are_independent()
{
  // After copying, a contact added to one book must not appear in the other's count or index.
  LogBook original = m_book;
  LogBook copy = original;
  original.addAsWorked("Q1NEW", "20m", "FT8", "20261210", "", "");
  QCOMPARE(original.get_qso_count(QString {}), 5);
  QCOMPARE(copy.get_qso_count(QString {}), 4);
  QVERIFY(!copy.index().match(QStringLiteral("Q1NEW"), QString {}, QString {}));
}

// A second book given m_book's country data reuses that same object; its log file does not exist,
// so it starts with no contacts.
void TestLogBook::contest_log_book_shares_country_data()
{
  LogBook contest;
  contest.init(QString {}, QString {}, QString {}, QStringLiteral("contest.adi"),
               m_book.countryData(), false, QDir {m_dir.path()});
  QCOMPARE(contest.countryData(), m_book.countryData());
  QCOMPARE(contest.get_qso_count(QString {}), 0);
  bool worked = true;
  bool band_mode = true;
  // The licence state still comes from the shared data, while both flags are written false over
  // their true starting values.
  QCOMPARE(contest.matchState(QStringLiteral("K"), QStringLiteral("W1AW"), QStringLiteral("FN31"),
                              worked, band_mode, 14.074 * mhz, QStringLiteral("FT8")),
           QStringLiteral("CT"));
  QVERIFY(!worked);
  QVERIFY(!band_mode);
}

void TestLogBook::counts_and_data()
{
  QCOMPARE(m_book.get_qso_count(QStringLiteral("FT8")), 3);
  QCOMPARE(m_book.get_qso_count(QStringLiteral("FT4")), 1);
  QString grid;
  QString name;
  QVERIFY(m_book.getData(QStringLiteral("DL1ABC"), grid, name));
  QCOMPARE(grid, QStringLiteral("JO62"));
  QCOMPARE(name, QStringLiteral("Hans"));
  // Every contact of the fixture is among the contest contacts.
  QCOMPARE(m_book.contestQsos().size(), 4);
}

void TestLogBook::loads_in_the_background()
{
  // request returns at once and the reading runs in the background, hence busy right after it.
  LogBookLoader loader;
  QSignalSpy spy {&loader, &LogBookLoader::loaded};
  LogBookRequest request;
  request.logFileName = QStringLiteral("vuvid_log.adi");
  request.dataDir = m_dir.path();
  loader.request(request);
  // Superseded at once: only the answer to the latest request comes.
  request.ownCall = QStringLiteral("Q9OWN");
  // The second request supersedes the first; its returned number is what the single loaded signal
  // must carry.
  quint64 latest = loader.request(request);
  QVERIFY(loader.busy());
  // A contact logged while a load runs is merged into its result, giving five.
  loader.addAsWorked("Q1LATE", "20m", "FT8", "20261210", "", "");
  QVERIFY(spy.wait(10000));
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.at(0).at(0).toULongLong(), latest);
  QVERIFY(!loader.busy());
  auto book = spy.at(0).at(1).value<LogBook>();
  QCOMPARE(book.get_qso_count(QString {}), 5);  // four from the file, one logged meanwhile
  QVERIFY(
      book.index().match(QStringLiteral("Q1LATE"), QStringLiteral("20m"), QStringLiteral("FT8")));
  // The loader builds its own country data; lookups through it agree with m_book's.
  QCOMPARE(book.countryData()->find(QStringLiteral("DL1ABC")),
           m_book.countryData()->find(QStringLiteral("DL1ABC")));
  loader.addAsWorked("Q1IDLE", "20m", "FT8", "20261210", "", "");  // no load running: not kept
  loader.request(request);
  QVERIFY(spy.wait(10000));
  // With no load running when Q1IDLE was logged, the next load counts only the file's four
  // contacts.
  QCOMPARE(spy.at(1).at(1).value<LogBook>().get_qso_count(QString {}), 4);
}

// The window appends each contact to the log and then tells the loader;
// whether a reading under way met it in the file or not, it counts once.
void TestLogBook::load_reads_the_log_as_it_stood_when_asked()
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vuvid_log.adi"));
  QVERIFY(QFile::copy(QFINDTESTDATA("fixtures/worked.adi"), path));
  // Mirrors the window: append an ADIF record to the log file, then report the same contact to the
  // loader; the call field's length is the call's byte count.
  auto logged = [&](LogBookLoader &loader, const QByteArray &call) {
    QFile log {path};
    QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Append));
    log.write("\n<call:" + QByteArray::number(call.size()) + '>' + call +
              " <band:3>20m <mode:3>FT8 <qso_date:8>20261210 <eor>\n");
    log.close();
    loader.addAsWorked(QString::fromLatin1(call), "20m", "FT8", "20261210", "", "");
  };
  LogBookLoader loader;
  QSignalSpy spy {&loader, &LogBookLoader::loaded};
  LogBookRequest request;
  request.logFileName = QStringLiteral("vuvid_log.adi");
  request.dataDir = dir.path();
  loader.request(request);
  // Q1LATE reaches the file before the superseding request, so that reading meets it in the file
  // and also hears of it from the loader; it must still count once.
  logged(loader, "Q1LATE");
  // Superseded: this reading finds Q1LATE in the file.
  loader.request(request);
  // Q1LAST is appended after the second request, so that reading may or may not meet it in the
  // file.
  logged(loader, "Q1LAST");
  QVERIFY(spy.wait(10000));
  QTest::qWait(50);  // and no second signal follows
  QCOMPARE(spy.count(), 1);
  const auto book = spy.at(0).at(1).value<LogBook>();
  // Four from the fixture plus Q1LATE and Q1LAST, each counted once.
  QCOMPARE(book.get_qso_count(QString {}), 6);
  QCOMPARE(book.get_qso_count(QStringLiteral("FT8")), m_book.get_qso_count("FT8") + 2);
  for (const char *call : {"Q1LATE", "Q1LAST"}) {
    QVERIFY2(book.index().match(QLatin1String(call), QStringLiteral("20m"), QStringLiteral("FT8")),
             call);
  }
}

// Each change string alters a copy of the earlier settings. A changed strict directional CQ alone
// needs only own data, every other change needs a reload, and the reload wins when both kinds
// change together; the first load reloads.
void TestLogBook::setup_decision_data()
{
  QTest::addColumn<bool>("loaded");
  QTest::addColumn<QString>("change");
  QTest::addColumn<int>("step");
  QTest::newRow("first load") << false << "" << int(log_setup::Step::reload);
  QTest::newRow("nothing changed") << true << "" << int(log_setup::Step::nothing);
  QTest::newRow("strict directional CQ only") << true << "cq" << int(log_setup::Step::ownDataOnly);
  QTest::newRow("call filter on") << true << "callFilter" << int(log_setup::Step::reload);
  QTest::newRow("own call") << true << "call" << int(log_setup::Step::reload);
  QTest::newRow("since") << true << "since" << int(log_setup::Step::reload);
  QTest::newRow("translated names and CQ") << true << "names+cq" << int(log_setup::Step::reload);
}

void TestLogBook::setup_decision()
{
  QFETCH(bool, loaded);
  QFETCH(QString, change);
  QFETCH(int, step);
  log_setup::Settings before {false, "Q9OWN", true, "JO62", "20260101000000", false, false};
  log_setup::Settings now = before;
  // contains rather than equality, so "names+cq" sets both fields.
  if (change.contains(QLatin1String("cq"))) {
    now.strictDirectionalCq = true;
  }
  if (change == QLatin1String("callFilter")) {
    now.callFilter = true;
  } else if (change == QLatin1String("call")) {
    now.myCall = QStringLiteral("Q9NEW");
  } else if (change == QLatin1String("since")) {
    now.since = QStringLiteral("20260601000000");
  } else if (change.startsWith(QLatin1String("names"))) {
    now.translatedNames = true;
  }
  QCOMPARE(int(log_setup::decide(loaded, before, now)), step);
}

void TestLogBook::main_request()
{
  // With the call filter off the own call stays out of the request, while grid, since and the name
  // translation flag pass through.
  auto request =
      log_setup::mainRequest({false, "Q9OWN", true, "JO62", "20260101000000", true, false});
  QCOMPARE(request.ownCall, QString());  // call filter off
  QCOMPARE(request.ownGrid, QStringLiteral("JO62"));
  QCOMPARE(request.since, QStringLiteral("20260101000000"));
  QCOMPARE(request.logFileName, QStringLiteral("vuvid_log.adi"));
  QVERIFY(request.translateNames);
}

void TestLogBook::country_unknown_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<bool>("unknown");
  QTest::newRow("known") << "DL1ABC" << false;
  QTest::newRow("no country") << "1B1ABC" << true;
  // A maritime or aeronautical mobile suffix is judged by the home call before it.
  QTest::newRow("maritime mobile judged by home call") << "DL1ABC/MM" << false;
  QTest::newRow("aeronautical mobile") << "DL1ABC/AM" << false;
  QTest::newRow("maritime mobile of no country") << "1B1ABC/MM" << true;
  // An empty call is not reported as unknown.
  QTest::newRow("empty") << "" << false;
}

void TestLogBook::country_unknown()
{
  QFETCH(QString, call);
  QFETCH(bool, unknown);
  QCOMPARE(log_setup::countryUnknown(m_book, call), unknown);
  // A book with nothing loaded reports every call as known.
  QVERIFY(!log_setup::countryUnknown(LogBook {}, call));  // nothing loaded: every call known
}

QTEST_GUILESS_MAIN(TestLogBook)
#include "tst_logbook.moc"
