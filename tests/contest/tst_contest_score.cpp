// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring a contest log, the exchange texts of the logged-contact message
// and the choice of a contest session log.

#include <random>

#include <QHash>
#include <QSet>
#include <QtTest>

#include "contest/contest_exchange.h"
#include "contest/contest_score.h"
#include "contest/contest_session.h"

using contest_score::Qso;
using contest_session::Decision;

namespace
{
  // Country data as the scoring sees them: a record by prefix, and the
  // member list.
  struct Members
  {
    // contains() checks the set exactly, so membership is case-sensitive and a member must be
    // added in the case the log uses.
    QSet<QString> calls;
    bool contains(QString const &call) const { return calls.contains(call); }
  };
  struct Countries
  {
    Members members;
    // Looks a record up by the first two characters of the call exactly as written, so a
    // lower-case call such as yb1aa falls to the Unknown record; YB and YC share one record, which
    // makes them two prefixes of one country.
    QString find(QString const &call) const
    {
      static QHash<QString, QString> const records {
          {QStringLiteral("YB"), QStringLiteral("OC,YB,Indonesia,28,51")},
          {QStringLiteral("YC"), QStringLiteral("OC,YB,Indonesia,28,51")},
          {QStringLiteral("VK"), QStringLiteral("OC,VK,Australia,30,59")},
          {QStringLiteral("DL"), QStringLiteral("EU,DL,Germany,14,28")},
      };
      return records.value(call.left(2), QStringLiteral("?,?,Unknown,0,0"));
    }
    Members const &contestMembers() const { return members; }
  };

  // Country data that can be read anew in place, as the window's are.
  struct Reloadable
  {
    Members members;
    // Non-static and non-const, unlike the table in Countries, so a test can insert or replace
    // records between scorings; it also knows K1, which Countries does not.
    QHash<QString, QString> records {
        {QStringLiteral("YB"), QStringLiteral("OC,YB,Indonesia,28,51")},
        {QStringLiteral("YC"), QStringLiteral("OC,YB,Indonesia,28,51")},
        {QStringLiteral("VK"), QStringLiteral("OC,VK,Australia,30,59")},
        {QStringLiteral("DL"), QStringLiteral("EU,DL,Germany,14,28")},
        {QStringLiteral("K1"), QStringLiteral("NA,K,United States,5,8")},
    };
    QString find(QString const &call) const
    {
      // Upper-cases the two-character key, so a call finds the same record in either case.
      return records.value(call.left(2).toUpper(), QStringLiteral("?,?,Unknown,0,0"));
    }
    Members const &contestMembers() const { return members; }
  };

  // A contest log as operators leave it: repeats, calls and bands in either
  // case, grids missing or short, a few members.
  class LogMaker
  {
  public:
    // The seed fixes the whole sequence of generated QSOs, so a failing step repeats exactly on
    // the next run.
    explicit LogMaker(unsigned seed)
      : m_rng {seed}
    {}
    Qso qso()
    {
      // Twins that differ only in case make repeats; ZZ1MEM is the member the tests add, ZZ9XYZ
      // has no country record, and K1ABC is found only by Reloadable.
      static char const *const calls[] = {"YB1AA", "yb1aa", "YC2BB",  "VK3CC",  "DL1DD",
                                          "dl1dd", "K1ABC", "ZZ1MEM", "ZZ9XYZ", "YB0ZZ"};
      static char const *const bands[] = {"20m", "20M", "40m", "80m"};
      // Lower-case, six-character, empty and three-character grids mix QSOs that carry a usable
      // grid with ones that do not.
      static char const *const grids[] = {"OI33", "oi33ab", "JO62", "FN42", "JJ00",
                                          "NJ00", "",       "JO6",  "KJ00", "RE78"};
      // Call, band and grid are drawn independently, so the same call often turns up again on the
      // same band with another grid.
      return Qso {QLatin1String(calls[pick(10)]), QLatin1String(bands[pick(4)]),
                  QLatin1String(grids[pick(10)])};
    }
    QList<Qso> log(int size)
    {
      QList<Qso> list;
      for (int i = 0; i < size; ++i)
        list << qso();
      return list;
    }
    // Takes the generator's output modulo n; n must be positive, since modulo zero is undefined,
    // which is why callers check for an empty log first.
    int pick(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }

  private:
    std::mt19937 m_rng;
  };

  // Shows all three fields rather than contest_score::text, which drops the multipliers when the
  // score is not multiplied, so a difference the text would hide still fails the comparison.
  QString shown(contest_score::Score const &score)
  {
    return QStringLiteral("%1 %2 %3")
        .arg(score.multipliers)
        .arg(score.points)
        .arg(score.multiplied ? "x" : "+");
  }

  // Builds QSOs from "call band grid" rows split on single spaces; a missing field becomes an
  // empty string through value(), so "K1A 20m" is a QSO with no grid.
  QList<Qso> qsos(QStringList const &rows)
  {
    QList<Qso> list;
    for (auto const &row : rows) {
      auto const f = row.split(QLatin1Char(' '));
      list << Qso {f.value(0), f.value(1), f.value(2)};
    }
    return list;
  }
}

// Registers Decision with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(Decision)

class TestContestScore : public QObject
{
  Q_OBJECT

private slots:
  // Own grid JJ00; JJ00 is 0 km away, KJ00 about 2,224 km, NJ00 about
  // 8,896 km (squares along the equator).
  void distance_scores_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("expected");
    // An empty log still prints the multiplied form with zeros for WW-Digi and FT-Challenge, while
    // ARRL-Digi prints its points alone.
    QTest::newRow("empty WW-Digi") << 5 << QStringList {} << "0M x 0P = 0";
    QTest::newRow("empty ARRL-Digi is points alone") << 6 << QStringList {} << "0P";
    QTest::newRow("empty FT-Challenge") << 8 << QStringList {} << "0M x 0P = 0";
    QTest::newRow("WW-Digi steps of 3000 km")
        << 5 << QStringList {"K1A 20m JJ00", "K2B 20m KJ00", "K3C 20m NJ00"} << "3M x 5P = 15";
    QTest::newRow("ARRL-Digi steps of 500 km")
        << 6 << QStringList {"K1A 20m JJ00", "K2B 20m KJ00", "K3C 20m NJ00"} << "27P";
    // The expected 1P is the single point JJ00 earns (as in the no-grid row), so the repeat
    // written k1a on the same band is dropped together with its far grid.
    QTest::newRow("duplicate keeps the first grid")
        << 5 << QStringList {"K1A 20m JJ00", "k1a 20m NJ00"} << "1M x 1P = 1";
    // The second row repeats the first on the same band; the first and third make 6P as two
    // 3-point NJ00 contacts within one field.
    QTest::newRow("band written in capitals is the same band")
        << 5 << QStringList {"K1A 20m NJ00", "K1A 20M NJ00", "K2B 20M NJ00"} << "1M x 6P = 6";
    QTest::newRow("same call on two bands counts twice")
        << 5 << QStringList {"K1A 20m NJ00", "K1A 40m NJ00"} << "2M x 6P = 12";
    // JN58 and jn45 on 20 m share one field, and JN58 on 40 m adds a second because fields count
    // per band.
    QTest::newRow("fields shared within a band, case ignored")
        << 5 << QStringList {"K1A 20m JN58", "K2B 20m jn45", "K3C 40m JN58"} << "2M x 6P = 12";
    QTest::newRow("no grid: not counted in WW-Digi")
        << 5 << QStringList {"K1A 20m", "K2B 20m JJ0", "K3C 20m JJ00"} << "1M x 1P = 1";
    // Three QSOs give 3P but only 1M, so the grid-less K1A earns a point without adding a field.
    QTest::newRow("no grid: one point and no field in FT-Challenge")
        << 8 << QStringList {"K1A 20m", "K2B 20m JJ0", "K3C 20m JJ00"} << "1M x 3P = 3";
  }

  void distance_scores()
  {
    QFETCH(int, activity);
    QFETCH(QStringList, log);
    QFETCH(QString, expected);
    // Every row is scored for the own call K0OWN from the own grid JJ00, the origin of the
    // distances above, with no contest members.
    auto const score =
        contest_log_score(contest_rules::contest_rules_of(activity), activity, qsos(log),
                          Countries {}, QStringLiteral("K0OWN"), QStringLiteral("JJ00"));
    QCOMPARE(contest_score::text(score), expected);
  }

  void ybdxpi_points_of_data()
  {
    QTest::addColumn<QString>("myCall");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("member");
    QTest::addColumn<int>("points");
    // The rows score from YB1AA, whose YB record is Indonesia; the member row expects 5 points
    // although ZZ has no country record, so membership earns its points without one.
    QTest::newRow("member of unknown country") << "YB1AA"
                                               << "ZZ1MEM" << true << 5;
    QTest::newRow("unknown country") << "YB1AA"
                                     << "ZZ1XYZ" << false << 0;
    QTest::newRow("same country, other prefix") << "YB1AA"
                                                << "YC2BB" << false << 1;
    QTest::newRow("same continent") << "YB1AA"
                                    << "VK3CC" << false << 2;
    QTest::newRow("other continent") << "YB1AA"
                                     << "DL1DD" << false << 3;
    // With the own call unknown, YB2BB scores the 3 points of the other-continent row.
    QTest::newRow("own country unknown") << "ZZ1AA"
                                         << "YB2BB" << false << 3;
  }

  void ybdxpi_points_of()
  {
    QFETCH(QString, myCall);
    QFETCH(QString, call);
    QFETCH(bool, member);
    QFETCH(int, points);
    Countries countries;
    // Each row builds fresh Countries, so the call joins the member set for that row only.
    if (member) {
      countries.members.calls << call;
    }
    QCOMPARE(contest_qso::ybdxpi_points_of(countries, call, myCall), points);
  }

  void ybdxpi_score_counts_prefixes_and_countries_per_band()
  {
    Countries countries;
    countries.members.calls << QStringLiteral("ZZ1MEM");
    // Keys: P YB2, C Indonesia, P YC3 (same country), P DL1, C Germany,
    // P ZZ1 (member, no country), P ZZ9 (unknown, no country) on 20 m, and
    // P YB2 and C Indonesia again on 40 m; the grid-less QSO is dropped.
    // A band in capitals (YC3CC) is the same band, and YB2BB on "20M" a
    // repeat.
    auto const log = qsos({"YB2BB 20m OI33", "YC3CC 20M OI33", "DL1DD 20m JO62", "ZZ1MEM 20m AA00",
                           "ZZ9XYZ 20m AA00", "YB2BB 40m OI33", "DL2EE 20m", "YB2BB 20M OI33"});
    // The expected 99 is 9 keys (seven on 20 m, two on 40 m) times 11 points: 1 each for YB2BB and
    // YC3CC on 20 m, 3 for DL1DD, 5 for member ZZ1MEM, 0 for unknown ZZ9XYZ and 1 for YB2BB on 40
    // m, as in the ybdxpi_points_of rows.
    auto const score = contest_log_score(contest_rules::contest_rules_of(contest_rules::ybdxpi_ft8),
                                         contest_rules::ybdxpi_ft8, log, countries,
                                         QStringLiteral("YB1AA"), QStringLiteral("OI33"));
    QCOMPARE(contest_score::text(score), QStringLiteral("9M x 11P = 99"));
  }

  // The score the window keeps between logged QSOs against the log scored
  // whole, after every change a log meets: QSOs logged, edited, deleted,
  // put in between or moved, the log replaced, the own call or grid changed,
  // and the country data read anew. Each change is made many times over a
  // generated log, under every contest's rules.
  void running_score_equals_whole_scoring_data()
  {
    QTest::addColumn<QString>("change");
    for (auto const *change : {"logged", "edited", "deleted", "put in between", "moved",
                               "log replaced", "own call and grid", "country data read anew"})
      QTest::newRow(change) << QString::fromLatin1(change);
  }

  void running_score_equals_whole_scoring()
  {
    QFETCH(QString, change);
    for (int activity : {contest_rules::ww_digi, contest_rules::arrl_digi,
                         contest_rules::ybdxpi_ft8, contest_rules::ft_challenge}) {
      auto const rules = contest_rules::contest_rules_of(activity);
      // Seeding from contest and change replays the same generated log and edits for each
      // combination on every run.
      LogMaker maker {static_cast<unsigned>(activity * 31 + qHash(change))};
      Reloadable countries;
      countries.members.calls << QStringLiteral("ZZ1MEM");
      QString myCall = QStringLiteral("YB1OWN");
      QString myGrid = QStringLiteral("OI33");
      auto log = maker.log(60);
      contest_score::Running running;
      for (int step = 0; step < 150; ++step) {
        // The position is drawn before the branch, within the log's current size; an empty log
        // gives 0 because pick(0) would take a modulo by zero.
        int const at = log.isEmpty() ? 0 : maker.pick(log.size());
        // A log shorter than two only grows, so deleting and moving always have a QSO to act on.
        if (change == QLatin1String("logged") || log.size() < 2) {
          log << maker.qso();
        } else if (change == QLatin1String("edited")) {
          log[at] = maker.qso();
        } else if (change == QLatin1String("deleted")) {
          log.removeAt(at);
        } else if (change == QLatin1String("put in between")) {
          log.insert(at, maker.qso());
        } else if (change == QLatin1String("moved")) {
          // Source and target are drawn independently and may be equal, which also covers a move
          // that changes nothing.
          log.move(at, maker.pick(log.size()));
        } else if (change == QLatin1String("log replaced")) {
          // The new length is 0 to 79, so the log can be replaced by an empty one.
          log = maker.log(maker.pick(80));
        } else if (change == QLatin1String("own call and grid")) {
          log << maker.qso();
          // Call and grid each flip between two values at random and often stay the same, so both
          // changed and unchanged settings follow an appended QSO.
          myCall = maker.pick(2) ? QStringLiteral("YB1OWN") : QStringLiteral("DL9OWN");
          myGrid = maker.pick(2) ? QStringLiteral("OI33") : QStringLiteral("JO62");
        } else if (change == QLatin1String("country data read anew")) {
          log << maker.qso();
          // The ZZ record is inserted or replaced in place with its continent flipping, while log,
          // call and grid pass as before; this is the one change after which the test calls
          // forget() before scoring again.
          countries.records.insert(QStringLiteral("ZZ"), maker.pick(2)
                                                             ? QStringLiteral("AF,ZZ,Zedland,1,1")
                                                             : QStringLiteral("EU,ZZ,Zedland,1,1"));
          running.forget();
        }
        // Both scorings get the same arguments; the running object is reused across all 150 steps,
        // while the whole scoring starts afresh each time.
        auto const kept = running.score(rules, activity, log, countries, myCall, myGrid);
        auto const whole = contest_log_score(rules, activity, log, countries, myCall, myGrid);
        // The message names the contest and step, so with the fixed seed a mismatch can be
        // replayed and found.
        QVERIFY2(shown(kept) == shown(whole),
                 qPrintable(QStringLiteral("activity %1 step %2: %3 kept, %4 whole")
                                .arg(activity)
                                .arg(step)
                                .arg(shown(kept), shown(whole))));
      }
    }
  }

  // One running score follows the station from contest to contest.
  void running_score_follows_the_contest()
  {
    Reloadable countries;
    LogMaker maker {5};
    // One fixed log is scored under each contest in turn, YBDXPI twice, so the reused running
    // score must give each contest's own result when only rules and activity change.
    auto const log = maker.log(200);
    contest_score::Running running;
    for (int activity :
         {contest_rules::ybdxpi_ft8, contest_rules::ww_digi, contest_rules::ybdxpi_ft8,
          contest_rules::arrl_digi, contest_rules::ft_challenge}) {
      auto const rules = contest_rules::contest_rules_of(activity);
      QCOMPARE(shown(running.score(rules, activity, log, countries, "YB1OWN", "OI33")),
               shown(contest_log_score(rules, activity, log, countries, "YB1OWN", "OI33")));
    }
  }

  void score_text()
  {
    // 12 times 34 gives 408; with multiplied false only the points are shown.
    QCOMPARE(contest_score::text({12, 34, true}), QStringLiteral("12M x 34P = 408"));
    QCOMPARE(contest_score::text({12, 34, false}), QStringLiteral("34P"));
  }

  void udp_exchange_texts_data()
  {
    QTest::addColumn<bool>("contest");
    QTest::addColumn<bool>("gridExchange");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("received");
    QTest::newRow("no contest") << false << true << ""
                                << "";
    QTest::newRow("grids cut and upper-cased") << true << true << "JO62"
                                               << "FN42";
    QTest::newRow("reports unchanged") << true << false << "-07"
                                       << "R-12";
  }

  void udp_exchange_texts()
  {
    QFETCH(bool, contest);
    QFETCH(bool, gridExchange);
    QFETCH(QString, sent);
    QFETCH(QString, received);
    // The inputs are jo62qm and fn42ab: in a grid exchange the expected texts are their first four
    // characters in capitals, reports pass through as given, and outside a contest both texts are
    // empty.
    auto const texts =
        udp_exchange(contest, gridExchange, QStringLiteral("jo62qm"), QStringLiteral("fn42ab"),
                     QStringLiteral("-07"), QStringLiteral("R-12"));
    QCOMPARE(texts.sent, sent);
    QCOMPARE(texts.received, received);
  }

  void session_names_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("sequence");
    // Prefix, slug and suffix must match in case; a bare date parses as sequence 1, a written
    // sequence starts at 2 without leading zeros, so each session has one name, and an impossible
    // date does not parse.
    QTest::newRow("first of a day") << "vuvid_ww-digi-2025-09-27_log.adi"
                                    << "2025-09-27" << true << QDate {2025, 9, 27} << 1;
    QTest::newRow("twelfth") << "vuvid_ww-digi-2025-09-27-12_log.adi"
                             << "2025-09-27-12" << true << QDate {2025, 9, 27} << 12;
    // period_of returns a shorter date form for these names although parse refuses them, while the
    // bad sequence, date, contest and case rows give an empty period.
    QTest::newRow("year alone") << "vuvid_ww-digi-2025_log.adi"
                                << "2025" << false << QDate {} << 0;
    QTest::newRow("year and month") << "vuvid_ww-digi-2025-09_log.adi"
                                    << "2025-09" << false << QDate {} << 0;
    QTest::newRow("sequence 1 is never written") << "vuvid_ww-digi-2025-09-27-1_log.adi"
                                                 << "" << false << QDate {} << 0;
    QTest::newRow("leading zero") << "vuvid_ww-digi-2025-09-27-02_log.adi"
                                  << "" << false << QDate {} << 0;
    QTest::newRow("31 September") << "vuvid_ww-digi-2025-09-31_log.adi"
                                  << "" << false << QDate {} << 0;
    QTest::newRow("another contest") << "vuvid_arrl-digi-2025-09-27_log.adi"
                                     << "" << false << QDate {} << 0;
    QTest::newRow("prefix case") << "VUVID_ww-digi-2025-09-27_log.adi"
                                 << "" << false << QDate {} << 0;
    QTest::newRow("suffix case") << "vuvid_ww-digi-2025-09-27_LOG.adi"
                                 << "" << false << QDate {} << 0;
  }

  void session_names()
  {
    QFETCH(QString, name);
    QFETCH(QString, period);
    QFETCH(bool, parses);
    QFETCH(QDate, date);
    QFETCH(int, sequence);
    auto const slug = QStringLiteral("ww-digi");
    QCOMPARE(contest_session::period_of(name, slug), period);
    QDate parsedDate;
    int parsedSequence = 0;
    // parse reports through output pointers; only names that parse are rebuilt through file_name,
    // which must give back the same name.
    QCOMPARE(contest_session::parse(name, slug, &parsedDate, &parsedSequence), parses);
    if (parses) {
      QCOMPARE(parsedDate, date);
      QCOMPARE(parsedSequence, sequence);
      QCOMPARE(contest_session::file_name(slug, date, sequence), name);
    }
  }

  void session_file_name_without_sequence()
  {
    // Sequence 0 gives the same name as the first-of-day row, which parse reads back as sequence
    // 1, so 0 and 1 both name a day's first session.
    QCOMPARE(contest_session::file_name(QStringLiteral("ww-digi"), {2025, 9, 27}, 0),
             QStringLiteral("vuvid_ww-digi-2025-09-27_log.adi"));
  }

  void session_decision_data()
  {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("logs");  // name=count
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("alternative");
    QTest::addColumn<bool>("preferNew");
    // Today is 2026-12-12 in every row; names drop the common parts.
    QTest::newRow("nothing at all") << "" << QStringList {} << true << 1 << "2026-12-12"
                                    << "" << false;
    // The rows pair action 0 with continuing, 1 with starting anew and 2 with asking.
    QTest::newRow("start: 6 days old continues")
        << "2026-12-06" << QStringList {"2026-12-06=40"} << true << 0 << "2026-12-06"
        << "" << false;
    QTest::newRow("start: 7 days old with QSOs asks, new preferred")
        << "2026-12-05" << QStringList {"2026-12-05=40"} << true << 2 << "2026-12-05"
        << "2026-12-12" << true;
    QTest::newRow("start: 7 days old, gone")
        << "2026-12-05" << QStringList {} << true << 1 << "2026-12-12"
        << "" << false;
    // A count of -1 stands for a log that could not be read; at start it is treated like a log
    // holding QSOs.
    QTest::newRow("start: unreadable counts as QSOs")
        << "2026-12-05" << QStringList {"2026-12-05=-1"} << true << 2 << "2026-12-05"
        << "2026-12-12" << true;
    QTest::newRow("start: name that does not parse falls back to the best log")
        << "hand-edited" << QStringList {"2026-12-10=3"} << true << 2 << "2026-12-10"
        << "2026-12-12" << false;
    // Today's bare log counts as sequence 1 and another carries 3, so the new-log alternative
    // takes 4, one past the highest.
    QTest::newRow("today's logs raise the sequence")
        << "" << QStringList {"2026-12-12=5", "2026-12-12-3=0"} << false << 2 << "2026-12-12"
        << "2026-12-12-4" << false;
    QTest::newRow("later: recent last with QSOs asks")
        << "2026-12-10" << QStringList {"2026-12-10=7"} << false << 2 << "2026-12-10"
        << "2026-12-12" << false;
    QTest::newRow("later: recent empty last continues")
        << "2026-12-10" << QStringList {"2026-12-10=0", "2026-12-09=7"} << false << 0
        << "2026-12-10"
        << "" << false;
    QTest::newRow("later: best log old starts anew")
        << "" << QStringList {"2026-11-01=7"} << false << 1 << "2026-12-12"
        << "" << false;
  }

  void session_decision()
  {
    QFETCH(QString, last);
    QFETCH(QStringList, logs);
    QFETCH(bool, atStart);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(QString, alternative);
    QFETCH(bool, preferNew);
    auto const slug = QStringLiteral("ww-digi");
    auto full = [&](QString const &period) {
      // Expands a period to the whole file name with the shown prefix and suffix; empty strings
      // and names not starting with "20", such as the hand-edited one, stay as they are.
      return period.isEmpty() || !period.startsWith(QLatin1String("20"))
                 ? period
                 : contest_session::prefix(slug) + period + contest_session::suffix();
    };
    QMap<QString, int> counts;
    for (auto const &entry : logs) {
      // Each entry is split at its first '=', the name expanded and the count read with toInt.
      counts.insert(full(entry.section('=', 0, 0)), entry.section('=', 1).toInt());
    }
    auto const decision =
        contest_session::decide(slug, {2026, 12, 12}, full(last), counts, atStart);
    QCOMPARE(decision.action, action);
    QCOMPARE(decision.file, full(file));
    QCOMPARE(decision.alternative, full(alternative));
    QCOMPARE(decision.prefer_new, preferNew);
  }
};

QTEST_MAIN(TestContestScore)
#include "tst_contest_score.moc"
