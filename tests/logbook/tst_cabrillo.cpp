// SPDX-License-Identifier: GPL-3.0-or-later
// Cabrillo logs from contest ADIF logs: the per-contest layouts, the QSOs
// read leniently with the line numbers of what could not be read, the QSOs
// chosen for one own call, and the document text.

#include <QtTest>

#include "logbook/cabrillo.h"

using cabrillo::Record;

namespace
{
  // One ADIF record of a contest log, fields given as "TAG=value" pairs.
  QString adif(QStringList const &fields)
  {
    // Each field becomes "<TAG:length>value " with the length counted in QString characters; for
    // example "CALL=W1AW" gives "<CALL:4>W1AW ". The tag is the text before the first '=', and the
    // value is everything after it, so a value may itself hold '='.
    QString text;
    for (auto const &field : fields) {
      auto const tag = field.section(QLatin1Char('='), 0, 0);
      auto const value = field.section(QLatin1Char('='), 1);
      text += QStringLiteral("<%1:%2>%3 ").arg(tag).arg(value.size()).arg(value);
    }
    return text;
  }

  // A complete QSO of K1OWN in FN42, with fields replaced or added.
  QString qso(QString const &call, QStringList const &changes = {}, QString const &time = "1200")
  {
    // QMap keeps its keys sorted, so apart from CALL the fields come out in alphabetical tag
    // order, whatever order the changes use.
    QMap<QString, QString> fields {{"CALL", call},
                                   {"BAND", "20m"},
                                   {"FREQ", "14.074"},
                                   {"GRIDSQUARE", "JO22"},
                                   {"QSO_DATE", "20250927"},
                                   {"TIME_ON", time},
                                   {"TIME_OFF", time},
                                   {"STATION_CALLSIGN", "K1OWN"},
                                   {"MY_GRIDSQUARE", "FN42"},
                                   {"RST_SENT", "-10"},
                                   {"RST_RCVD", "-12"}};
    for (auto const &change : changes) {
      auto const tag = change.section(QLatin1Char('='), 0, 0);
      // A change without '=' deletes the tag, so "GRIDSQUARE" yields a QSO with no grid and "FREQ"
      // yields one with no frequency.
      if (change.contains(QLatin1Char('=')))
        fields[tag] = change.section(QLatin1Char('='), 1);
      else
        fields.remove(tag);
    }
    // The program's own writer puts the call first.
    QStringList list;
    // take() also removes CALL from the map, so the loop below does not write it a second time.
    if (fields.contains("CALL"))
      list << QStringLiteral("CALL=") + fields.take("CALL");
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
      list << it.key() + QLatin1Char('=') + it.value();
    return adif(list);
  }

  QString header()
  {
    return QStringLiteral("ADIF export\n<adif_ver:5>3.1.1 <call:4>NOPE\n<eoh>\n");
  }

  Record record(QString const &call, QString const &grid, QString const &sent, QString const &rcvd)
  {
    Record r;
    r.call = call;
    r.band = QStringLiteral("20m");
    r.frequency = QStringLiteral("14074");
    r.grid = grid;
    r.station_callsign = QStringLiteral("K1OWN");
    r.my_grid = QStringLiteral("FN42");
    r.rst_sent = sent;
    r.rst_rcvd = rcvd;
    // The QSO spans midnight. The expected QSO lines show 2025-09-28 0001, the end time, not the
    // start on the 27th. The frequency here is already in kHz.
    r.time_on = QDateTime {QDate {2025, 9, 27}, QTime {23, 59}, Qt::UTC};
    r.time_off = QDateTime {QDate {2025, 9, 28}, QTime {0, 1}, Qt::UTC};
    return r;
  }
}

// QTest::addColumn<Record> in qso_lines_data needs Record registered as a metatype.
Q_DECLARE_METATYPE(Record)

class TestCabrillo : public QObject
{
  Q_OBJECT

private slots:
  void contests()
  {
    // Layouts 5 to 8 each carry a name, bands and flags. Numbers outside that range, such as 0, 3
    // and 9, are expected to give a layout with no name, no bands and every flag off.
    QCOMPARE(contest_cabrillo(5).name, QStringLiteral("WW-DIGI"));
    QVERIFY(contest_cabrillo(5).transmitter_id);
    QCOMPARE(contest_cabrillo(5).bands.size(), 7);
    QCOMPARE(contest_cabrillo(6).powers, (QStringList {"LOW", "QRP"}));
    QCOMPARE(contest_cabrillo(7).assisted, QStringLiteral("ASSISTED"));
    QVERIFY(contest_cabrillo(7).grid_location);
    QVERIFY(contest_cabrillo(8).report_exchange);
    QCOMPARE(contest_cabrillo(8).overlays, (QStringList {"", "CLASSIC"}));
    for (int other : {0, 3, 9}) {
      auto const none = contest_cabrillo(other);
      QVERIFY(none.name.isEmpty() && none.bands.isEmpty() && !none.transmitter_id &&
              !none.report_exchange);
    }
  }

  void frequencies_data()
  {
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("expected");
    // The value is read as MHz and multiplied to kHz, and the fraction is dropped: 14.0745 gives
    // 14074.5 and then 14074.
    QTest::newRow("digits cut, not rounded") << "14.0745"
                                             << "20m"
                                             << "14074";
    QTest::newRow("whole MHz") << "14"
                               << "20m"
                               << "14000";
    QTest::newRow("one decimal") << "14.1"
                                 << "20m"
                                 << "14100";
    QTest::newRow("VHF") << "144.174"
                         << "2m"
                         << "144174";
    // On 6 m, every frequency up to 53.9 MHz is reported as the single value "50". At 54.1 MHz the
    // exact kHz comes back again.
    QTest::newRow("six metres") << "50.313"
                                << "6m"
                                << "50";
    QTest::newRow("top of six metres") << "53.9"
                                       << "6m"
                                       << "50";
    QTest::newRow("above six metres") << "54.1"
                                      << "6m"
                                      << "54100";
    // Without a frequency, the band's lower edge is used, so 40m gives 7000. A band with no known
    // edge, such as 30m, leaves the field empty.
    QTest::newRow("missing, band edge") << ""
                                        << "40m"
                                        << "7000";
    QTest::newRow("missing, band without edge") << ""
                                                << "30m"
                                                << "";
    // A frequency under 1 MHz, or text that does not parse (here a comma decimal), also falls back
    // to the band edge, so 14000 for 20m.
    QTest::newRow("below 1 MHz falls back") << "0.5"
                                            << "20m"
                                            << "14000";
    QTest::newRow("not a number") << "14,074"
                                  << "20m"
                                  << "14000";
  }

  void frequencies()
  {
    QFETCH(QString, freq);
    QFETCH(QString, band);
    QFETCH(QString, expected);
    QCOMPARE(cabrillo::frequency_of(freq, band), expected);
  }

  void reports_data()
  {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("expected");
    // Reports become a sign plus two digits. A bare "12" gains "+", and "0" becomes "+00".
    // Anything else, such as an RST, an "R" prefix or three digits, gives an empty string.
    QTest::newRow("padded") << "-5"
                            << "-05";
    QTest::newRow("sign added") << "12"
                                << "+12";
    QTest::newRow("plus kept") << "+3"
                               << "+03";
    QTest::newRow("zero") << "0"
                          << "+00";
    QTest::newRow("RST") << "599"
                         << "";
    QTest::newRow("R report") << "R-10"
                              << "";
    QTest::newRow("three digits") << "-123"
                                  << "";
  }

  void reports()
  {
    QFETCH(QString, report);
    QFETCH(QString, expected);
    QCOMPARE(cabrillo::report_of(report), expected);
  }

  // Each row is a log text; the records kept by their calls and the
  // damaged line numbers.
  void reading_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("damaged");
    QTest::newRow("header with a call skipped")
        << header() + qso("W1AW") + "<eor>\n" + qso("K2BB") + "<eor>\n"
        << QStringList {"W1AW", "K2BB"} << QList<int> {};
    QTest::newRow("no header, mixed-case tags")
        << qso("W1AW").replace("<CALL:", "<Call:") + "<EOR>\n"
        << QStringList {"W1AW"} << QList<int> {};
    QTest::newRow("lost end of record")
        << header() + "\n" + qso("W1AW") + "\n" + qso("K2BB") + "<eor>\n" + qso("K3CC") + "<eor>\n"
        << QStringList {"K2BB", "K3CC"} << QList<int> {5};
    QTest::newRow("trailing text damaged, blank lines not")
        << header() + qso("W1AW") + "<eor>\n\n  \n" + qso("K2BB") << QStringList {"W1AW"}
        << QList<int> {7};
    QTest::newRow("trailing blank lines only") << header() + qso("W1AW") + "<eor>\n\n\t\n"
                                               << QStringList {"W1AW"} << QList<int> {};
    QTest::newRow("band without edge and no frequency")
        << header() + qso("W1AW", {"FREQ", "BAND=30m"}) + "<eor>\n"
        << QStringList {} << QList<int> {4};
    QTest::newRow("own grid RR73") << header() + qso("W1AW", {"MY_GRIDSQUARE=RR73"}) + "<eor>\n"
                                   << QStringList {} << QList<int> {4};
    QTest::newRow("five-digit time") << header() + qso("W1AW", {"TIME_ON=12000"}) + "<eor>\n"
                                     << QStringList {} << QList<int> {4};
    QTest::newRow("date with dashes") << header() + qso("W1AW", {"QSO_DATE=2025-09-27"}) + "<eor>\n"
                                      << QStringList {} << QList<int> {4};
    QTest::newRow("no own call") << header() + qso("W1AW", {"STATION_CALLSIGN"}) + "<eor>\n"
                                 << QStringList {} << QList<int> {4};
    // Empty text and a header alone are expected to give neither records nor damaged lines.
    QTest::newRow("empty") << QString {} << QStringList {} << QList<int> {};
    QTest::newRow("header only") << header() << QStringList {} << QList<int> {};
  }

  void reading()
  {
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    QFETCH(QList<int>, damaged);
    auto const log = cabrillo::read(text);
    QStringList read;
    for (auto const &r : log.records)
      read << r.call;
    // Records are compared by call in reading order, and damaged lines in ascending line order.
    QCOMPARE(read, calls);
    QCOMPARE(log.damaged, damaged);
  }

  void record_fields()
  {
    auto const log = cabrillo::read(
        header() + qso("w1aw", {"GRIDSQUARE=jo22ab", "BAND=20M", "RST_SENT=-5", "RST_RCVD=599"}) +
        "<eor>\n" + qso("K2BB", {"GRIDSQUARE=RR73", "TIME_ON=2359", "TIME_OFF=0001"}) + "<eor>\n" +
        qso("K3CC", {"GRIDSQUARE=JO", "TIME_ON=2359", "TIME_OFF=0001", "QSO_DATE_OFF=20250927"}) +
        "<eor>\n");
    QCOMPARE(log.records.size(), 3);
    auto const &first = log.records[0];
    // The record keeps the line its QSO started on, here 4, just after the three header lines.
    QCOMPARE(first.line, 4);
    // The call is uppercased and the band lowercased. The grid is uppercased and cut to four
    // characters. A sent "-5" becomes "-05", and a received "599" is dropped as not a signed
    // report.
    QCOMPARE(first.call, QStringLiteral("W1AW"));
    QCOMPARE(first.band, QStringLiteral("20m"));
    QCOMPARE(first.grid, QStringLiteral("JO22"));
    QCOMPARE(first.rst_sent, QStringLiteral("-05"));
    QVERIFY(first.rst_rcvd.isEmpty());
    // Past midnight with the start date only: the end is on the next day.
    QVERIFY(log.records[1].grid.isEmpty());
    QCOMPARE(log.records[1].time_off, (QDateTime {QDate {2025, 9, 28}, QTime {0, 1}, Qt::UTC}));
    // With an end date given, no day is added.
    QVERIFY(log.records[2].grid.isEmpty());
    QCOMPARE(log.records[2].time_off, (QDateTime {QDate {2025, 9, 27}, QTime {0, 1}, Qt::UTC}));
  }

  void selection()
  {
    auto const log = cabrillo::read(
        header() +                                                                    // lines 1-3
        qso("W1AW", {"GRIDSQUARE", "TIME_OFF=1205"}) + "<eor>\n" +                    // 4
        qso("K2BB", {"STATION_CALLSIGN=K1OWN/P"}) + "<eor>\n" +                       // 5
        qso("W1AW", {"GRIDSQUARE=FN31", "TIME_OFF=1206"}) + "<eor>\n" +               // 6, repeat
        qso("K3CC", {"RST_SENT=599", "TIME_ON=1100", "TIME_OFF=1101"}) + "<eor>\n" +  // 7
        qso("K4DD", {"GRIDSQUARE", "TIME_ON=1130", "TIME_OFF=1131"}) + "<eor>\n");    // 8
    auto const chosen = cabrillo::select(log.records, QStringLiteral("k1own"));
    QStringList order;
    for (auto const &r : chosen.records)
      order << r.call;
    // The chosen QSOs are expected in order of start time: K3CC at 1100, K4DD at 1130, then W1AW
    // at 1200.
    QCOMPARE(order, (QStringList {"K3CC", "K4DD", "W1AW"}));
    // Each list holds file line numbers, which selection takes from the records read above.
    QCOMPARE(chosen.other_call, QList<int> {5});
    QCOMPARE(chosen.duplicates, QList<int> {6});
    // The repeat's grid fills the first one's, which is then not grid-less.
    QCOMPARE(chosen.records[2].grid, QStringLiteral("FN31"));
    QCOMPARE(chosen.no_grid, QList<int> {8});
    QCOMPARE(chosen.no_report, QList<int> {7});
  }

  void own_calls_and_grid()
  {
    QList<Record> records;
    auto const add = [&records](QString const &call, QString const &grid, int n) {
      for (int i = 0; i < n; ++i) {
        Record r;
        r.station_callsign = call;
        r.my_grid = grid;
        records << r;
      }
    };
    add("K1OWN", "JO22", 1);
    add("W1ZZ", "KN05", 2);
    add("K1AA", "JO22", 1);
    add("K1OWN", "JO22", 2);
    add("W1ZZ", "KN05", 1);
    add("K1AA", "KN05", 2);
    // K1OWN 3, W1ZZ 3, K1AA 3: ascending text among equals; K1AA first.
    QCOMPARE(cabrillo::own_calls(records), (QStringList {"K1AA", "K1OWN", "W1ZZ"}));
    add("W1ZZ", "KN05", 2);
    // Two more W1ZZ QSOs give it five against three, which puts it first.
    QCOMPARE(cabrillo::own_calls(records).first(), QStringLiteral("W1ZZ"));
    QList<Record> grids;
    for (auto const &grid : {"JO22", "KN05", "KN05", "JO22"}) {
      Record r;
      r.my_grid = QLatin1String(grid);
      grids << r;
    }
    // Each grid appears twice, and the expected result is KN05. An empty list gives an empty grid.
    QCOMPARE(cabrillo::own_grid(grids), QStringLiteral("KN05"));
    QVERIFY(cabrillo::own_grid({}).isEmpty());
  }

  void qso_lines_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("line");
    auto const plain = record("W1AW", "JO22", "-10", "-12");
    QTest::newRow("WW-Digi with transmitter column")
        << 5 << plain
        << "QSO: 14074 DG 2025-09-28 0001 K1OWN         FN42     W1AW          JO22         0";
    QTest::newRow("ARRL-Digi")
        << 6 << plain << "QSO: 14074 DG 2025-09-28 0001 K1OWN         FN42     W1AW          JO22";
    // A missing grid is written as ZZ00, so the column never goes blank.
    QTest::newRow("missing grid")
        << 6 << record("W1AW", "", "", "")
        << "QSO: 14074 DG 2025-09-28 0001 K1OWN         FN42     W1AW          ZZ00";
    QTest::newRow("FT-Challenge reports")
        << 8 << plain
        << "QSO: 14074 DG 2025-09-28 0001 K1OWN         -10 FN42 W1AW          -12 JO22";
    // A missing sent report is written as +99 in the report layouts.
    QTest::newRow("FT-Challenge missing report")
        << 8 << record("W1AW", "JO22", "", "+05")
        << "QSO: 14074 DG 2025-09-28 0001 K1OWN         +99 FN42 W1AW          +05 JO22";
    auto longCall = record("VERYLONGCALL/QRP", "JO22", "-10", "-12");
    longCall.frequency = QStringLiteral("144174");
    // A field longer than its width is written whole, followed by one space, which shifts the
    // later columns to the right.
    QTest::newRow("long fields push, never cut")
        << 6 << longCall
        << "QSO: 144174 DG 2025-09-28 0001 K1OWN         FN42     VERYLONGCALL/QRP JO22";
  }

  void qso_lines()
  {
    QFETCH(int, activity);
    QFETCH(Record, record);
    QFETCH(QString, line);
    QCOMPARE(cabrillo::qso_line(record, contest_cabrillo(activity)), line);
  }

  void document()
  {
    cabrillo::Header header;
    QCOMPARE(
        cabrillo::document(header, {record("W1AW", "JO22", "-10", "-12")}, cabrillo::arrl_digi()),
        QStringLiteral("START-OF-LOG: 3.0\nCATEGORY-MODE: DIGI\n"
                       "QSO: 14074 DG 2025-09-28 0001 K1OWN         FN42     W1AW          JO22\n"
                       "END-OF-LOG:\n"));
    // The contest is trimmed, and a location of only spaces is left out. In the name, \r and \n
    // each become one space, and the soapbox newline also becomes a space. That way no text from
    // the header can start a line of its own, such as END-OF-LOG: or QSO:.
    header.contest = QStringLiteral("  WW-DIGI ");
    header.location = QStringLiteral("   ");
    header.name = QStringLiteral("Ann\r\nEND-OF-LOG:");
    header.soapbox = QStringLiteral("fun\nQSO: 1 DG");
    // With only the second address line set, it is written as the one ADDRESS line.
    header.address2 = QStringLiteral("Town");
    auto const text = cabrillo::document(header, {}, cabrillo::ww_digi());
    QCOMPARE(text, QStringLiteral("START-OF-LOG: 3.0\nCONTEST: WW-DIGI\nCATEGORY-MODE: DIGI\n"
                                  "NAME: Ann  END-OF-LOG:\nADDRESS: Town\nSOAPBOX: fun QSO: 1 DG\n"
                                  "END-OF-LOG:\n"));
    // A call read from a damaged file cannot start a line of its own.
    auto sneaky = record("W1AW\nEND-OF-LOG:", "JO22", "-10", "-12");
    QCOMPARE(cabrillo::qso_line(sneaky, cabrillo::arrl_digi()).count(QLatin1Char('\n')), 0);
  }

  void operator_lines()
  {
    QStringList calls;
    // There are 16 calls of six characters each, K0ABCD to K9ABCD and then K0ABCD to K5ABCD,
    // joined by commas.
    for (int i = 0; i < 16; ++i)
      calls << QStringLiteral("K%1ABCD").arg(i % 10);
    auto const lines = cabrillo::operator_lines(calls.join(QStringLiteral(",")));
    QCOMPARE(lines.size(), 2);
    // Nine calls and eight spaces make 62 characters. A tenth call would make 69, so it starts the
    // second line, which then holds the other seven.
    QCOMPARE(lines[0].size(), 62);
    QCOMPARE(lines[0].split(' ').size(), 9);
    QCOMPARE(lines[1].split(' ').size(), 7);
    // Empty input gives one empty line, not an empty list.
    QCOMPARE(cabrillo::operator_lines(QString {}), QStringList {QString {}});
    QString const huge(70, QLatin1Char('A'));
    // A call longer than a line is kept whole on a line of its own, and the calls around it go on
    // their own lines.
    QCOMPARE(cabrillo::operator_lines(QStringLiteral("K1A ") + huge + QStringLiteral(" K2B")),
             (QStringList {"K1A", huge, "K2B"}));
    cabrillo::Header header;
    header.operators = calls.join(QStringLiteral(", "));
    // Operators separated by ", " wrap the same way, so the document gets two OPERATORS lines.
    QCOMPARE(cabrillo::document(header, {}, {}).count(QStringLiteral("OPERATORS: ")), 2);
  }

  void line_lists_and_names()
  {
    QList<int> lines;
    for (int i = 1; i <= 12; ++i)
      lines << i;
    // Up to 12 line numbers are listed in full. A 13th is replaced by "...", so the list stays
    // short.
    QCOMPARE(cabrillo::line_list(lines), QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"));
    lines << 13;
    QCOMPARE(cabrillo::line_list(lines),
             QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, ..."));
    QVERIFY(cabrillo::line_list({}).isEmpty());
    QCOMPARE(cabrillo::file_name(QStringLiteral("vuvid_ww-digi-2025-09-27_log.adi")),
             QStringLiteral("vuvid_ww-digi-2025-09-27_log.cbr"));
    // Only a lowercase ".adi" ending is replaced by ".cbr". Any other name, including "LOG.ADI",
    // gets ".cbr" appended.
    QCOMPARE(cabrillo::file_name(QStringLiteral("LOG.ADI")), QStringLiteral("LOG.ADI.cbr"));
  }
};

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCabrillo)
#include "tst_cabrillo.moc"
