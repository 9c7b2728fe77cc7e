// SPDX-License-Identifier: GPL-3.0-or-later
// Stations answering a grid-exchange contest call with a signal report: the
// messages that count as such, the sender addressed to us, and the five
// minutes for which such a station is skipped.

#include <QtTest>

#include "contest/contest_report.h"

class TestContestReport : public QObject
{
  Q_OBJECT

private slots:
  // Each line is a decode line: time, SNR, DT and frequency, then "~" and the message words. A
  // report is a signed two-digit value, optionally prefixed with R, after two calls; grids, RR73,
  // CQ, three digits and a lone call are not reports.
  void report_messages_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("toMe");

    // toMe is the second call, but only when the first word matches our call. The match ignores
    // case and a prefix such as VE3/, and angle brackets around the sender are removed.
    QTest::newRow("report to me") << "120000 -12  0.2 1504 ~  K1ABC LZ2HV -12" << true << "LZ2HV";
    QTest::newRow("R report to me")
        << "120000 -12  0.2 1504 ~  K1ABC LZ2HV R+05" << true << "LZ2HV";
    QTest::newRow("hashed sender")
        << "120000 -12  0.2 1504 ~  K1ABC <LZ2HV> -03" << true << "LZ2HV";
    QTest::newRow("compound own call")
        << "120000 -12  0.2 1504 ~  VE3/K1ABC LZ2HV -12" << true << "LZ2HV";
    QTest::newRow("own call other case")
        << "120000 -12  0.2 1504 ~  k1abc LZ2HV -12" << true << "LZ2HV";
    QTest::newRow("report to another") << "120000 -12  0.2 1504 ~  W9XYZ LZ2HV -12" << true << "";
    // A four-word message still counts as a report, but no sender addressed to us is taken from
    // it.
    QTest::newRow("four words") << "120000 -12  0.2 1504 ~  K1ABC LZ2HV R -12" << true << "";
    QTest::newRow("grid exchange") << "120000 -12  0.2 1504 ~  K1ABC LZ2HV KN22" << false << "";
    QTest::newRow("RR73") << "120000 -12  0.2 1504 ~  K1ABC LZ2HV RR73" << false << "";
    QTest::newRow("CQ") << "120000 -12  0.2 1504 ~  CQ LZ2HV -12" << false << "";
    QTest::newRow("three digits") << "120000 -12  0.2 1504 ~  K1ABC LZ2HV -123" << false << "";
    QTest::newRow("two words") << "120000 -12  0.2 1504 ~  LZ2HV -12" << false << "";
    QTest::newRow("with date") << "20261212_120000 -12  0.2 1504 ~  K1ABC LZ2HV -12" << true
                               << "LZ2HV";
    // The message is located after "~" even when the leading columns do not parse.
    QTest::newRow("columns unknown") << "garbage ~ K1ABC LZ2HV -12" << true << "LZ2HV";
  }

  void report_messages()
  {
    QFETCH(QString, line);
    QFETCH(bool, report);
    QFETCH(QString, toMe);
    QCOMPARE(contest_report_message(line), report);
    QCOMPARE(contest_report_to_me(line, "K1ABC"), toMe);
  }

  void short_own_call_finds_nobody()
  {
    // A two-character own call never matches, even when the line addresses it exactly.
    QCOMPARE(contest_report_to_me("120000 -12  0.2 1504 ~  K1 LZ2HV -12", "K1"), QString {});
  }

  void skip_list_and_abort_plan()
  {
    ContestIgnore skip;
    // The station being worked: dropped and told once.
    auto const first = contest_report::abort_plan("LZ2HV", "LZ2HV", skip, 1000);
    QCOMPARE(first.call, QStringLiteral("LZ2HV"));
    QVERIFY(first.drop);
    QCOMPARE(
        first.clear_reason,
        QStringLiteral(" cleared, LZ2HV answers with a signal report - not a contest station"));
    QCOMPARE(first.notice, QStringLiteral("LZ2HV answered with a report - not the contest "
                                          "exchange, QSO dropped, skipped 5 min"));
    // Again within five minutes: no second notice, and the time restarts.
    auto const again = contest_report::abort_plan("LZ2HV", "", skip, 200000);
    QVERIFY(!again.drop);
    QVERIFY(again.notice.isEmpty());
    QCOMPARE(skip.calls(200000 + ContestIgnore::active_ms - 1), QStringList {"LZ2HV"});
    QVERIFY(skip.calls(200000 + ContestIgnore::active_ms).isEmpty());
    // Another station, not worked.
    auto const other = contest_report::abort_plan("W9XYZ/P", "LZ2HV", skip, 300000);
    QCOMPARE(other.call, QStringLiteral("W9XYZ"));
    QVERIFY(!other.drop);
    QCOMPARE(other.notice,
             QStringLiteral("W9XYZ/P is sending reports, not the grid exchange - skipped 5 min"));
    // Pruning at LZ2HV's expiry leaves only W9XYZ, which was added later at 300,000.
    skip.prune(200000 + ContestIgnore::active_ms);
    QCOMPARE(skip.calls(0), QStringList {"W9XYZ"});
    QVERIFY(contest_report::abort_plan("", "LZ2HV", skip, 0).call.isEmpty());
  }

  void working_and_notice()
  {
    // A /P suffix on the worked call still matches, while an empty worked call matches nothing.
    QVERIFY(contest_report::working("LZ2HV/P", "LZ2HV"));
    QVERIFY(!contest_report::working("", "LZ2HV"));
    QVERIFY(!contest_report::working("W9XYZ", "LZ2HV"));
    // The notice quotes the partner's grid cut to its four-character square.
    QCOMPARE(contest_report::goes_on_notice("LZ2HV", "KN22ab"),
             QStringLiteral("LZ2HV answers with reports, not the grid exchange - his grid KN22 "
                            "is already known, so the QSO goes on"));
  }
};

QTEST_MAIN(TestContestReport)
#include "tst_contest_report.moc"
