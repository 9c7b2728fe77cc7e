// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "logbook/contestmembers.h"
#include "logbook/licensestates.h"
#include "logbook/sat_log.h"

// The US licence-state table, the states a grid and a licence settle, the
// contest member list and the satellite fields of a log record.
class TestReferenceLists : public QObject
{
  Q_OBJECT

private slots:
  // Each slot ending in _data declares columns and adds rows, and QtTest then runs the slot of the
  // same name without the suffix once per row, with QFETCH reading that row's values.
  // members_fall_back and sat_fields have no table and run once.
  void pack_data();
  void pack();
  void licence_file_data();
  void licence_file();
  void licence_lookup_data();
  void licence_lookup();
  void us_base_call_data();
  void us_base_call();
  void clear_state_data();
  void clear_state();
  void members_data();
  void members();
  void members_fall_back();
  void sat_fields();
};

namespace
{
  // A well-formed table: a name line, a version line, and a count line whose 3 matches the three
  // entry lines after it. Each entry is an upper-case call, one blank and a two-letter upper-case
  // state. Every licence_file row below changes one line or byte of it.
  const QByteArray good = "# us-license-states.txt\n# version 2026-11-08\n# calls 3\n"
                          "W1AW CT\nK1ABC NH\nN0CAL MN\n";
}

void TestReferenceLists::pack_data()
{
  QTest::addColumn<QByteArray>("call");
  QTest::addColumn<quint64>("packed");
  // The rows fix the packing as base 37, with 0 kept for rejection. Digits 0 to 9 take 1 to 10 and
  // letters A to Z take 11 to 36, so "A" is 11 and "0" is 1. Each further character multiplies the
  // value so far by 37 first, so "A0" is 11 × 37 + 1 = 408.
  QTest::newRow("A") << QByteArray("A") << quint64(11);
  QTest::newRow("0") << QByteArray("0") << quint64(1);
  QTest::newRow("two characters") << QByteArray("A0") << quint64(11 * 37 + 1);
  // Six Z's give 36 × (37^5 + 37^4 + … + 1) = 37^6 − 1 = 2565726408. This is the largest value six
  // characters can pack to.
  QTest::newRow("six, the largest") << QByteArray("ZZZZZZ") << quint64(2565726408);
  // Every refused input packs to 0, the same value as the empty call: more than six characters, a
  // slash, or lower case. state() still accepts lower case, as licence_lookup shows.
  QTest::newRow("empty") << QByteArray() << quint64(0);
  QTest::newRow("seven") << QByteArray("W1ABCDE") << quint64(0);
  QTest::newRow("slash") << QByteArray("W1/A") << quint64(0);
  QTest::newRow("lower case") << QByteArray("w1aw") << quint64(0);
}

void TestReferenceLists::pack()
{
  QFETCH(QByteArray, call);
  QFETCH(quint64, packed);
  QCOMPARE(LicenseStates::pack(call), packed);
}

void TestReferenceLists::licence_file_data()
{
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<QDate>("version");

  // Only a file that passes every check yields its version date. Each rejected row expects an
  // invalid QDate, and licence_file uses that same invalid date to expect an empty table.
  QTest::newRow("valid") << good << QDate(2026, 11, 8);
  // CR LF line ends are accepted, so the carriage return is not taken as part of a line's
  // contents.
  QTest::newRow("CR LF line ends") << QByteArray(good).replace("\n", "\r\n") << QDate(2026, 11, 8);
  QTest::newRow("count one more") << QByteArray(good).replace("calls 3", "calls 4") << QDate();
  QTest::newRow("no count line") << QByteArray(good).replace("# calls 3\n", "") << QDate();
  QTest::newRow("month 13") << QByteArray(good).replace("2026-11-08", "2026-13-08") << QDate();
  // One trailing blank after the date is refused, so the version line has to match exactly and is
  // not trimmed.
  QTest::newRow("version line a byte longer")
      << QByteArray(good).replace("2026-11-08", "2026-11-08 ") << QDate();
  // mid(2) drops the leading "# " of the name line, so the file no longer begins as required.
  QTest::newRow("no magic") << good.mid(2) << QDate();
  // Entry lines need exactly one blank between call and state, and a state of exactly two
  // upper-case letters. Calls are limited to six characters, the same limit pack() has.
  QTest::newRow("two blanks") << QByteArray(good).replace("W1AW CT", "W1AW  CT") << QDate();
  QTest::newRow("three-letter state") << QByteArray(good).replace("W1AW CT", "W1AW CTX") << QDate();
  QTest::newRow("lower-case state") << QByteArray(good).replace("W1AW CT", "W1AW ct") << QDate();
  QTest::newRow("seven-character call")
      << QByteArray(good).replace("N0CAL ", "N0CALLS ") << QDate();
  QTest::newRow("empty") << QByteArray() << QDate();
}

void TestReferenceLists::licence_file()
{
  QFETCH(QByteArray, contents);
  QFETCH(QDate, version);
  // version() is static and judges the bytes alone. The same bytes are then loaded into an
  // instance to check that the table agrees with that verdict.
  QCOMPARE(LicenseStates::version(contents), version);
  LicenseStates states;
  // Loading the good table first makes a rejected second load visible. A table that kept its old
  // contents would still report 3 entries and CT.
  states.load(good);
  states.load(contents);  // a rejected file empties the table: whole or not at all
  QCOMPARE(states.size(), version.isValid() ? 3 : 0);
  QCOMPARE(states.state(QStringLiteral("W1AW")),
           version.isValid() ? QStringLiteral("CT") : QString());
}

void TestReferenceLists::licence_lookup_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("state");
  // The rows show state() reducing a call before looking it up: a /P suffix and a VE/ prefix are
  // dropped, and lower case is accepted. A call that is not in the table, or has no US-format
  // part, gives an empty string.
  QTest::newRow("listed") << "K1ABC"
                          << "NH";
  QTest::newRow("first and last entries") << "N0CAL"
                                          << "MN";
  QTest::newRow("portable") << "W1AW/P"
                            << "CT";
  QTest::newRow("prefix in front") << "VE/W1AW"
                                   << "CT";
  QTest::newRow("lower case") << "w1aw"
                              << "CT";
  QTest::newRow("not listed") << "W1XYZ"
                              << "";
  QTest::newRow("no US-format part") << "DL1ABC"
                                     << "";
  QTest::newRow("empty") << ""
                         << "";
}

void TestReferenceLists::licence_lookup()
{
  QFETCH(QString, call);
  QFETCH(QString, state);
  LicenseStates states;
  // The table is the three-entry good file, so only W1AW, K1ABC and N0CAL have a state.
  states.load(good);
  QCOMPARE(states.state(call), state);
}

void TestReferenceLists::us_base_call_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("base");
  QTest::newRow("plain") << "W1AW"
                         << "W1AW";
  // When a compound call has several US-format parts, the longest wins: K1A/W1ABC gives W1ABC, 5
  // characters against 3. Between K1AB and W1CD, both 4 characters, the first is kept.
  QTest::newRow("longer part wins") << "K1A/W1ABC"
                                    << "W1ABC";
  QTest::newRow("first of equal length") << "K1AB/W1CD"
                                         << "K1AB";
  QTest::newRow("no US part") << "DL1ABC/P"
                              << "";
  // A part with two digits is not in US format, so W12A gives an empty result rather than being
  // passed through.
  QTest::newRow("two digits") << "W12A"
                              << "";
}

void TestReferenceLists::us_base_call()
{
  QFETCH(QString, call);
  QFETCH(QString, base);
  QCOMPARE(LicenseStates::usBaseCall(call), base);
}

void TestReferenceLists::clear_state_data()
{
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("grid");
  QTest::addColumn<QString>("licence");
  QTest::addColumn<QString>("state");
  // EM12 lies in Texas alone; FN31 is shared by CT, NY, NJ and MA.
  QTest::newRow("one-state square") << "K"
                                    << "EM12"
                                    << ""
                                    << "TX";
  // A square that lies in a single state settles the state even against the licence: EM12 gives TX
  // although the licence says CA.
  QTest::newRow("one-state square beats licence") << "K"
                                                  << "EM12"
                                                  << "CA"
                                                  << "TX";
  // A lower-case six-character locator is accepted and resolves to the state of its four-character
  // square.
  QTest::newRow("lower-case grid") << "K"
                                   << "em12ab"
                                   << ""
                                   << "TX";
  // In a shared square the licence state is used only when it is one of the square's states. NY is
  // one of FN31's states and is returned. CA is not, and gives an empty result, as no licence
  // does.
  QTest::newRow("shared square, licence among them") << "K"
                                                     << "FN31"
                                                     << "NY"
                                                     << "NY";
  QTest::newRow("shared square, other licence") << "K"
                                                << "FN31"
                                                << "CA"
                                                << "";
  QTest::newRow("shared square, no licence") << "K"
                                             << "FN31"
                                             << ""
                                             << "";
  // Three characters cannot name a square, so no state is given even for a prefix in the US.
  QTest::newRow("three characters") << "K"
                                    << "EM1"
                                    << ""
                                    << "";
  QTest::newRow("square in no state") << "K"
                                      << "JO62"
                                      << ""
                                      << "";
  // The prefix must belong to the US. DL, and the unknown prefix "?", both give an empty state
  // even for a one-state square such as EM12.
  QTest::newRow("entity outside the US") << "DL"
                                         << "EM12"
                                         << ""
                                         << "";
  QTest::newRow("unknown prefix") << "?"
                                  << "EM12"
                                  << ""
                                  << "";
}

void TestReferenceLists::clear_state()
{
  QFETCH(QString, prefix);
  QFETCH(QString, grid);
  QFETCH(QString, licence);
  QFETCH(QString, state);
  QCOMPARE(us_states::clearState(prefix, grid, licence), state);
}

void TestReferenceLists::members_data()
{
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<bool>("accepted");

  // The list exercises the accepted syntax. A "<...>" header appears only as the first line, and
  // entries end in a comma. Entries may be lower case or carry an SSID (-7) or a /P suffix. "#"
  // comments and blank lines are skipped.
  const QByteArray list = "<member list>\nyb1abc,\nYB2XYZ-7,\n# comment\n\nYC3DEF/P,\n";
  QTest::newRow("header, entries with commas") << list << true;
  // A UTF-8 byte order mark before the header is skipped. Blanks before a CR LF end are tolerated
  // too.
  QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + list << true;
  QTest::newRow("CR LF and blanks") << QByteArray(list).replace("\n", " \r\n") << true;
  // Each rejected row appends one bad line to an otherwise valid list, so a single bad line
  // rejects the whole file. A file with no entries at all, only comments or empty lines, is
  // rejected too.
  QTest::newRow("header line later") << list + "<late>\n" << false;
  QTest::newRow("dot in a call") << list + "YB1.ABC,\n" << false;
  QTest::newRow("blank in a call") << list + "YB1 ABC,\n" << false;
  QTest::newRow("no digit") << list + "YBABC,\n" << false;
  QTest::newRow("empty call") << list + ",\n" << false;
  QTest::newRow("comments only") << QByteArray("# a\n# b\n") << false;
  QTest::newRow("empty lines only") << QByteArray("\n\n") << false;
}

void TestReferenceLists::members()
{
  QFETCH(QByteArray, contents);
  QFETCH(bool, accepted);
  ContestMembers members;
  // A rejected parse leaves the list with no entries, which is why every contains() check below
  // follows the accepted column.
  QCOMPARE(members.parse(contents), accepted);
  QCOMPARE(members.contains(QStringLiteral("YB1ABC")), accepted);
  QCOMPARE(members.contains(QStringLiteral("yb1abc")), accepted);
  QCOMPARE(members.contains(QStringLiteral("YB2XYZ")), accepted);  // listed as YB2XYZ-7
  QCOMPARE(members.contains(QStringLiteral("YB1ABC-7")), accepted);
  // Matching reduces both the listed call and the asked call. YB1ABC-7 and YB1ABC/P match the
  // listed yb1abc, and the listed YC3DEF/P matches YC3DEF, in either letter case.
  QCOMPARE(members.contains(QStringLiteral("YB1ABC/P")), accepted);  // base call
  QCOMPARE(members.contains(QStringLiteral("YC3DEF")), accepted);
  // An unlisted call is refused whatever the parse result was.
  QVERIFY(!members.contains(QStringLiteral("YB9ZZZ")));
}

void TestReferenceLists::members_fall_back()
{
  // QTemporaryDir removes its directory and files when it goes out of scope, so each run starts
  // with neither file present.
  QTemporaryDir dir;
  const QString local = dir.filePath(QStringLiteral("ybdxpi.txt"));
  const QString fallback = dir.filePath(QStringLiteral("builtin.txt"));
  auto write = [](const QString &path, const QByteArray &text) {
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  // The built-in list serves as the fallback. The first local list carries one bad entry, so it
  // must be rejected whole.
  write(fallback, "<built in>\nYB0AAA,\n");
  write(local, "<local>\nYB1BBB,\nbad entry,\n");
  ContestMembers members;
  // load() takes the local path first and the fallback second. A rejected local file falls back
  // without merging in its good lines, so YB1BBB stays absent.
  members.load(local, fallback);
  QVERIFY(members.contains(QStringLiteral("YB0AAA")));
  QVERIFY(!members.contains(QStringLiteral("YB1BBB")));
  write(local, "<local>\nYB1BBB,\n");
  // A valid local file replaces the earlier contents entirely: the fallback's YB0AAA is gone, not
  // kept alongside.
  members.load(local, fallback);
  QVERIFY(members.contains(QStringLiteral("YB1BBB")));
  QVERIFY(!members.contains(QStringLiteral("YB0AAA")));
  // With both files missing, the list ends empty rather than keeping the last good load.
  members.load(dir.filePath(QStringLiteral("absent")), dir.filePath(QStringLiteral("absent too")));
  QCOMPARE(members.size(), 0);
}

void TestReferenceLists::sat_fields()
{
  // tag() writes nothing for an empty value, and otherwise writes "<name:length>value" with the
  // length in characters: "10489.540000" is 12.
  QCOMPARE(sat_log::tag(QStringLiteral("freq_rx"), QString {}), QString());
  QCOMPARE(sat_log::tag(QStringLiteral("freq_rx"), QStringLiteral("10489.540000")),
           QStringLiteral("<freq_rx:12>10489.540000"));
  // The bool selects upper-case field names. Each written field starts with a blank, and empty
  // fields are skipped, so all-empty Fields give an empty string.
  QCOMPARE(sat_log::adif(sat_log::Fields {QStringLiteral("EME"), {}, {}, {}, {}}, true),
           QStringLiteral(" <PROP_MODE:3>EME"));
  QCOMPARE(sat_log::adif(sat_log::Fields {}, false), QString());
  // Fields are written in the order they are given: propagation mode, satellite name, satellite
  // mode, receive band, receive frequency. Each is length-prefixed, so QO-100 is written with
  // length 6.
  QCOMPARE(sat_log::adif(sat_log::Fields {"SAT", "QO-100", "SX", "3cm", "10489.540000"}, false),
           QStringLiteral(" <prop_mode:3>SAT <sat_name:6>QO-100 <sat_mode:2>SX <band_rx:3>3cm "
                          "<freq_rx:12>10489.540000"));
}

QTEST_GUILESS_MAIN(TestReferenceLists)
#include "tst_referencelists.moc"
