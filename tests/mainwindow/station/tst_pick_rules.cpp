// SPDX-License-Identifier: GPL-3.0-or-later
// Which picked lines the station answers, what they are to it and which
// message answers them; what a pick does to the period, the submode, the
// frequencies, the DX station, the filter and Enable Tx; the picked line's
// columns, period and words; the wanted-call field; a companion's Reply
// filter and line.

#include <QtTest>

#include "mainwindow/station/pick_rules.h"

namespace
{
  // The words of an FT8 decode line with this message.
  QStringList ft8(QString const &message)
  {
    // The lead holds time, SNR, DT, audio frequency and the FT8 mark, five words before the
    // message, so a two-word message gives seven words.
    return pick_step::pick_words(QStringLiteral("120000 -12  0.2 1504 ~  ") + message);
  }
}

class TestPickRules : public QObject
{
  Q_OBJECT

private slots:
  void takes_line_data()
  {
    QTest::addColumn<bool>("deIsCall");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("taken");
    auto row = [](char const *name, bool deIsCall, char const *message, bool taken) {
      QTest::newRow(name) << deIsCall << QString {message} << taken;
    };
    // When the sender is a call, the line is taken whatever its length.
    row("sender is a call", true, "CQ LZ2HV KN22", true);
    row("sender is a call, any length", true, "K1ABC W9XYZ R-05 EXTRA", true);
    // Without a sender call, only a seven-word line is taken whose first message word is K1ABC,
    // bare or with a prefix or suffix, and whose second is exactly 73. RR73 is refused.
    row("own call 73 without sender", false, "K1ABC 73", true);
    row("own call RR73 without sender", false, "K1ABC RR73", false);
    row("own call with suffix 73", false, "K1ABC/P 73", true);
    row("own call with prefix 73", false, "PJ4/K1ABC 73", true);
    // K1ABCD only begins with the own call, so it is another station and the line is refused.
    row("longer call is not the own", false, "K1ABCD 73", false);
    row("other call 73", false, "W1AW 73", false);
    // Eight and six words are refused even when K1ABC comes first.
    row("eight words never", false, "K1ABC W9XYZ 73", false);
    row("six words never", false, "K1ABC", false);
  }

  void takes_line()
  {
    QFETCH(bool, deIsCall);
    QFETCH(QString, message);
    // K1ABC is the own call in every row.
    QTEST(pick_step::takes_line(deIsCall, ft8(message), QStringLiteral("K1ABC")), "taken");
  }

  void kind_of_data()
  {
    // kind_of is given the line with a blank added at each end, the own call K1ABC, the first
    // message word as call, and the line's words. The rows expect 0, 1 or 2.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("kind");
    auto row = [](char const *name, char const *message, char const *call, int kind) {
      QTest::newRow(name) << QString {message} << QString {call} << kind;
    };
    // 0 covers lines addressed to K1ABC, with or without prefix or suffix, lines with K1ABC as
    // sender, and DE lines that do not end in 73.
    row("addressed", "K1ABC W9XYZ R-05", "K1ABC", 0);
    row("addressed with prefix", "PJ4/K1ABC W9XYZ -05", "PJ4/K1ABC", 0);
    row("addressed with suffix", "K1ABC/P W9XYZ -05", "K1ABC/P", 0);
    row("own call as sender", "W9XYZ K1ABC -05", "W9XYZ", 0);
    // K1ABCD is a different call, so the line counts as another station's, 2, like a CQ or a line
    // between two other calls.
    row("longer call is another station", "K1ABCD W9XYZ -05", "K1ABCD", 2);
    row("CQ", "CQ LZ2HV KN22", "CQ", 2);
    row("to another station", "W1AW W9XYZ RR73", "W1AW", 2);
    // DE, a call and a final 73 give 1; a word after the 73 turns it into 2.
    row("DE call 73", "DE W9XYZ 73", "DE", 1);
    row("DE call without 73", "DE W9XYZ", "DE", 0);
    row("DE call with other word", "DE W9XYZ TU", "DE", 0);
    row("DE call 73 and more", "DE W9XYZ 73 GL", "DE", 2);
  }

  void kind_of()
  {
    QFETCH(QString, message);
    QFETCH(QString, call);
    QString const line = QStringLiteral("120000 -12  0.2 1504 ~  ") + message;
    QTEST(pick_step::kind_of(QLatin1Char(' ') + line + QLatin1Char(' '), QStringLiteral("K1ABC"),
                             call, pick_step::pick_words(line)),
          "kind");
  }

  void tx_to_me_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("gridExchange");
    QTest::addColumn<bool>("gridOk");
    QTest::addColumn<int>("tx");
    auto row = [](char const *name, char const *message, bool exchange, bool gridOk, int tx) {
      QTest::newRow(name) << QString {message} << exchange << gridOk << tx;
    };
    // tx_to_me gives the number of the Tx message that answers a line addressed to the station.
    row("two calls: report", "K1ABC W9XYZ", false, false, 2);
    // A grid is answered with the report, 2, unless the contest exchanges grids and the grid is
    // valid; then the answer is 3.
    row("grid: report", "K1ABC W9XYZ EN52", false, true, 2);
    row("grid in a grid contest: exchange", "K1ABC W9XYZ EN52", true, true, 3);
    // A report gets the R report, 3, and an R report with either sign gets RR73, 4. RR73, RRR and
    // 73, bare own call included, are answered with 5.
    row("report: R report", "K1ABC W9XYZ -12", false, false, 3);
    row("R report: RR73", "K1ABC W9XYZ R-07", false, false, 4);
    row("R plus report", "K1ABC W9XYZ R+03", false, false, 4);
    row("RR73", "K1ABC W9XYZ RR73", false, false, 5);
    row("RRR", "K1ABC W9XYZ RRR", false, false, 5);
    row("73", "K1ABC W9XYZ 73", false, false, 5);
    row("bare own call 73", "K1ABC 73", false, false, 5);
    // In a grid contest, "R 559 0013" counts as an R report: 4.
    row("R report in a grid contest", "K1ABC W9XYZ R 559 0013", true, false, 4);
  }

  void tx_to_me()
  {
    QFETCH(QString, message);
    QFETCH(bool, gridExchange);
    QFETCH(bool, gridOk);
    QTEST(pick_step::tx_to_me(ft8(message), gridExchange, gridOk), "tx");
  }

  void answer_caller_data()
  {
    QTest::addColumn<bool>("gridExchange");
    QTest::addColumn<QString>("tx3");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    auto row = [](char const *name, bool exchange, char const *tx3, char const *text, int n) {
      QTest::newRow(name) << exchange << QString {tx3} << QString {text} << n;
    };
    // answer_caller returns the text to send and its message number. An R report in Tx3 is sent as
    // message 2 with the R removed and its value kept.
    row("R minus report loses its R", false, "W9XYZ K1ABC R-12", "W9XYZ K1ABC -12", 2);
    row("R plus report loses its R", false, "W9XYZ K1ABC R+05", "W9XYZ K1ABC +05", 2);
    // Without an R in Tx3, the Tx2 text passed in, ending -07, is sent instead.
    row("no R report: Tx2", false, "W9XYZ K1ABC -12", "W9XYZ K1ABC -07", 2);
    // In a grid exchange, Tx3 goes out unchanged as message 3.
    row("grid exchange: Tx3 as it is", true, "W9XYZ K1ABC R FN42", "W9XYZ K1ABC R FN42", 3);
  }

  void answer_caller()
  {
    QFETCH(bool, gridExchange);
    QFETCH(QString, tx3);
    // The leading :: reaches the free function answer_caller rather than this slot of the same
    // name.
    auto const out = ::answer_caller(gridExchange, QStringLiteral("W9XYZ K1ABC -07"), tx3);
    QTEST(out.text, "text");
    QTEST(out.number, "number");
  }

  void contest_report_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("report");
    // FT8 and FT4 lines carry six-digit times and JT65 lines four-digit ones, so the message
    // begins at a different column; the mode argument tells contest_report_picked which line shape
    // it has.
    QString const ft8 = QStringLiteral("120000 -12  0.2 1504 ~  ");
    QString const jt65 = QStringLiteral("1200 -12  0.2 1504 #  ");
    auto row = [](char const *name, QString const &line, char const *mode, bool report) {
      QTest::newRow(name) << line << QString {mode} << report;
    };
    // Only a report or an R report counts; a grid, RR73 or CQ does not.
    row("FT8 report", ft8 + "K1ABC W9XYZ -05", "FT8", true);
    row("FT8 R-report", ft8 + "K1ABC W9XYZ R+03", "FT8", true);
    row("FT8 grid", ft8 + "K1ABC W9XYZ FN42", "FT8", false);
    row("FT8 RR73", ft8 + "K1ABC W9XYZ RR73", "FT8", false);
    row("FT8 CQ", ft8 + "CQ W9XYZ FN42", "FT8", false);
    row("FT4 report", QStringLiteral("120007 -12  0.2 1504 :  K1ABC W9XYZ -05"), "FT4", true);
    row("JT65 report", jt65 + "K1ABC W9XYZ -05", "JT65", true);
    // Read from the FT8 column, "QRZ" would lose its first letters.
    row("JT65 QRZ with a report", jt65 + "QRZ W9XYZ -05", "JT65", false);
    // A line that stops before any message gives false.
    row("line without a message", QStringLiteral("120000 -12"), "FT8", false);
  }

  void contest_report()
  {
    QFETCH(QString, line);
    QFETCH(QString, mode);
    QTEST(pick_step::contest_report_picked(line, mode), "report");
  }

  void switches_period_data()
  {
    QTest::addColumn<bool>("isTx");
    QTest::addColumn<bool>("txFirst");
    QTest::addColumn<bool>("oddLine");
    QTest::addColumn<bool>("superFoxHound");
    QTest::addColumn<bool>("forcing");
    QTest::addColumn<bool>("switches");
    auto row = [](char const *name, bool isTx, bool txFirst, bool oddLine, bool hound, bool forcing,
                  bool switches) {
      QTest::newRow(name) << isTx << txFirst << oddLine << hound << forcing << switches;
    };
    // A decode switches the period when it came in the period the station sends in: an even line
    // with Tx first, or an odd line with Tx second.
    row("even line, sending first", false, true, false, false, false, true);
    row("odd line, sending second", false, false, true, false, false, true);
    row("odd line, sending first", false, true, true, false, false, false);
    row("even line, sending second", false, false, false, false, false, false);
    // Own transmissions never switch; in SuperFox Hound mode, only a forced period does.
    row("own transmission", true, true, false, false, false, false);
    row("SuperFox Hound", false, true, false, true, false, false);
    row("SuperFox Hound, period forced", false, true, false, true, true, true);
  }

  void switches_period()
  {
    QFETCH(bool, isTx);
    QFETCH(bool, txFirst);
    QFETCH(bool, oddLine);
    QFETCH(bool, superFoxHound);
    QFETCH(bool, forcing);
    QTEST(pick_step::switches_period(isTx, txFirst, oddLine, superFoxHound, forcing), "switches");
  }

  void tx_submode_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("transmitting");
    QTest::addColumn<bool>("isJT9");
    QTest::addColumn<bool>("isJT65");
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("submode");
    auto row = [](char const *name, char const *mode, bool transmitting, bool isJT9, bool isJT65,
                  char const *modeTx, bool answered, char const *submode) {
      QTest::newRow(name) << QString {mode} << transmitting << isJT9 << isJT65 << QString {modeTx}
                          << answered << QString {submode};
    };
    // In JT9+JT65 while not transmitting, the line's own submode is chosen, and JT9 when the line
    // is flagged as neither.
    row("JT9+JT65, a JT9 line", "JT9+JT65", false, true, false, "JT65", true, "JT9");
    row("JT9+JT65, a JT65 line", "JT9+JT65", false, false, true, "JT9", true, "JT65");
    row("JT9+JT65, neither", "JT9+JT65", false, false, false, "JT9", true, "JT9");
    // While transmitting in JT65, a JT9 line gets an empty result; while sending JT9 it gets JT9.
    row("JT9+JT65 sending JT65, a JT9 line", "JT9+JT65", true, true, false, "JT65", false, "");
    row("JT9+JT65 sending JT9, a JT9 line", "JT9+JT65", true, true, false, "JT9", true, "JT9");
    row("JT9, a JT9 line", "JT9", false, true, false, "JT9", true, "JT9");
    // Plain JT65 gives nothing for a JT9 line, while FT8 answers in its own name.
    row("JT65, a JT9 line", "JT65", false, true, false, "JT65", false, "");
    row("FT8", "FT8", false, false, false, "FT8", true, "FT8");
  }

  void tx_submode()
  {
    QFETCH(QString, mode);
    QFETCH(bool, transmitting);
    QFETCH(bool, isJT9);
    QFETCH(bool, isJT65);
    QFETCH(QString, modeTx);
    QFETCH(bool, answered);
    QFETCH(QString, submode);
    auto const out = pick_step::tx_submode(mode, transmitting, isJT9, isJT65, modeTx);
    // An empty optional means the line is not answered, so the submode is compared only when one
    // came back.
    QCOMPARE(out.has_value(), answered);
    if (answered)
      QCOMPARE(*out, submode);
  }

  void moves_tx_frequency_data()
  {
    QTest::addColumn<bool>("submodeChanged");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("txLock");
    QTest::addColumn<bool>("superFoxHound");
    QTest::addColumn<bool>("moves");
    // A plain pick leaves the Tx frequency alone. Ctrl, a changed submode or Tx lock moves it, and
    // SuperFox Hound cancels only the Tx lock case: Ctrl still moves it.
    QTest::newRow("plain pick") << false << false << false << false << false;
    QTest::newRow("Ctrl") << false << true << false << false << true;
    QTest::newRow("submode changed") << true << false << false << false << true;
    QTest::newRow("Tx lock") << false << false << true << false << true;
    QTest::newRow("Tx lock, SuperFox Hound") << false << false << true << true << false;
    QTest::newRow("Ctrl, SuperFox Hound") << false << true << true << true << true;
  }

  void moves_tx_frequency()
  {
    QFETCH(bool, submodeChanged);
    QFETCH(bool, ctrl);
    QFETCH(bool, txLock);
    QFETCH(bool, superFoxHound);
    QTEST(pick_step::moves_tx_frequency(submodeChanged, ctrl, txLock, superFoxHound), "moves");
  }

  void new_partner_data()
  {
    QTest::addColumn<QString>("deCall");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<bool>("isNew");
    auto row = [](char const *name, char const *deCall, char const *dxCall, bool isNew) {
      QTest::newRow(name) << QString {deCall} << QString {dxCall} << isNew;
    };
    // The DX call itself is no new partner. Any sender is new while no DX call is set, except an
    // empty sender.
    row("the DX station", "K1ABC", "K1ABC", false);
    row("no DX station yet", "K1ABC", "", true);
    row("another station", "W9XYZ", "K1ABC", true);
    // K1ABC matches a DX call of K1ABC/P, but a sender carrying a prefix or suffix counts as new
    // against K1ABC.
    row("base call of a portable DX call", "K1ABC", "K1ABC/P", false);
    row("portable call of the DX station", "K1ABC/P", "K1ABC", true);
    row("portable call again", "K1ABC/P", "K1ABC/P", true);
    row("prefixed call of the DX station", "PJ4/K1ABC", "K1ABC", true);
    row("no sender, no DX station", "", "", false);
  }

  void new_partner()
  {
    QFETCH(QString, deCall);
    QFETCH(QString, dxCall);
    QTEST(pick_step::new_partner(deCall, dxCall), "isNew");
  }

  void answer_message_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fromPartner");
    QTest::addColumn<bool>("skipTx1");
    QTest::addColumn<bool>("hound");
    QTest::addColumn<int>("message");
    auto row = [](char const *name, int kind, bool fromPartner, bool skip, bool hound, int n) {
      QTest::newRow(name) << kind << fromPartner << skip << hound << n;
    };
    // An answer to the station itself is tx_to_me's, here 3.
    row("bare 73 of the DX station", pick_step::Bare73, true, false, false, 5);
    // A bare 73 from the DX station is answered with 5. From another station it gets 1, or 2 under
    // Skip Tx1.
    row("bare 73 of another", pick_step::Bare73, false, false, false, 1);
    row("bare 73 of another, Skip Tx1", pick_step::Bare73, false, true, false, 2);
    // A line to the station takes tx_to_me's number whatever the partner or Skip Tx1 setting.
    row("to the station", pick_step::ToMe, false, false, false, 3);
    row("to the station, Skip Tx1", pick_step::ToMe, true, true, false, 3);
    // Other lines, CQ here, get 1, or 2 with Skip Tx1 even from the DX station; in Hound mode Skip
    // Tx1 is ignored and 1 stays.
    row("CQ", pick_step::Other, false, false, false, 1);
    row("CQ, Skip Tx1", pick_step::Other, false, true, false, 2);
    row("CQ of the DX station, Skip Tx1", pick_step::Other, true, true, false, 2);
    row("CQ, Skip Tx1, Hound", pick_step::Other, false, true, true, 1);
  }

  void answer_message()
  {
    QFETCH(int, kind);
    QFETCH(bool, fromPartner);
    QFETCH(bool, skipTx1);
    QFETCH(bool, hound);
    QTEST(pick_step::answer_message(kind, fromPartner, 3, skipTx1, hound), "message");
  }

  void filter_on_pick_data()
  {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("autoFilter");
    QTest::addColumn<bool>("autoSeq");
    QTest::addColumn<bool>("filterOn");
    QTest::addColumn<bool>("turnsOn");
    // filter_on_pick turns the filter on only at steps 1 and 2, with the automatic filter and
    // AutoSeq both on and the filter still off.
    QTest::newRow("calling") << 1 << true << true << false << true;
    QTest::newRow("report") << 2 << true << true << false << true;
    QTest::newRow("no contact") << 0 << true << true << false << false;
    QTest::newRow("R-report") << 3 << true << true << false << false;
    QTest::newRow("without the automatic filter") << 1 << false << true << false << false;
    QTest::newRow("without AutoSeq") << 1 << true << false << false << false;
    QTest::newRow("filter already on") << 1 << true << true << true << false;
  }

  void filter_on_pick()
  {
    QFETCH(int, step);
    QFETCH(bool, autoFilter);
    QFETCH(bool, autoSeq);
    QFETCH(bool, filterOn);
    QTEST(pick_step::filter_on_pick(step, autoFilter, autoSeq, filterOn), "turnsOn");
  }

  void keying_after_pick_data()
  {
    QTest::addColumn<bool>("autoTx");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("txEnabled");
    QTest::addColumn<int>("keying");
    // Keying values go in as ints so the column needs no metatype.
    int const keep = int(pick_step::Keying::keep);
    int const enable = int(pick_step::Keying::enable);
    int const halt = int(pick_step::Keying::halt);
    // Auto Tx turns Enable Tx on when it is off. Alt halts an enabled Tx, with or without Auto Tx,
    // and stops Auto Tx from enabling; any other case keeps things as they are.
    QTest::newRow("Auto Tx, Enable Tx off") << true << false << false << enable;
    QTest::newRow("Auto Tx, Enable Tx on") << true << false << true << keep;
    QTest::newRow("no Auto Tx") << false << false << false << keep;
    QTest::newRow("Alt, Enable Tx on") << false << true << true << halt;
    QTest::newRow("Alt with Auto Tx, Enable Tx on") << true << true << true << halt;
    QTest::newRow("Alt with Auto Tx, Enable Tx off") << true << true << false << keep;
  }

  void keying_after_pick()
  {
    QFETCH(bool, autoTx);
    QFETCH(bool, alt);
    QFETCH(bool, txEnabled);
    QTEST(int(pick_step::keying_after_pick(autoTx, alt, txEnabled)), "keying");
  }

  void picked_line_data()
  {
    QTest::addColumn<QString>("messages");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("line");
    // "first line" ends at 10, where its break is; "second line" runs from 11 to 21, with its
    // break at 22.
    QString const pane = QStringLiteral("first line\nsecond line\nthird");
    // A position on a line break belongs to the line before it: 22 gives the second line and 10
    // the first.
    QTest::newRow("end of a middle line") << pane << 22 << QStringLiteral("second line");
    QTest::newRow("inside a middle line") << pane << 15 << QStringLiteral("second line");
    QTest::newRow("end of the text") << pane << int(pane.size()) << QStringLiteral("third");
    QTest::newRow("first line") << pane << 10 << QStringLiteral("first line");
    // Positions past either end clamp to the last or first line.
    QTest::newRow("beyond the text") << pane << 999 << QStringLiteral("third");
    QTest::newRow("before the text") << pane << -5 << QStringLiteral("first line");
    QTest::newRow("single line") << QStringLiteral("only") << 4 << QStringLiteral("only");
    // A carriage return inside the picked line becomes three blanks, so a, return, b reads "a
    // b".
    QTest::newRow("break inside") << QStringLiteral("a\rb") << 3 << QStringLiteral("a   b");
    // An empty pane at position 0 gives an empty line.
    QTest::newRow("empty") << QString {} << 0 << QString {};
  }

  void picked_line()
  {
    QFETCH(QString, messages);
    QFETCH(int, position);
    QTEST(pick_step::picked_line(messages, position), "line");
  }

  void columns_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<bool>("tx");
    QTest::addColumn<QString>("window");
    QString const ft8 =
        QStringLiteral("120000 -12  0.2 1504 ~  CQ LZ2HV KN22 ") + QString(20, QLatin1Char('x'));
    QString const ft8tx = QStringLiteral("120015  Tx      1504 ~  LZ2HV K1ABC FN42");
    QString const jt65 =
        QStringLiteral("1200 -12  0.2 1504 #  CQ LZ2HV KN22 ") + QString(20, QLatin1Char('y'));
    // With seconds, the window line is cut to 50 characters.
    QTest::newRow("FT8 decode") << ft8 << true << false << ft8.left(50);
    // is_tx_line finds the Tx column, and an own line shorter than the cut comes back whole.
    QTest::newRow("FT8 own line") << ft8tx << true << true << ft8tx;
    // Without seconds, the first 40 characters are kept, five blanks follow, and then only
    // character 40, 46 in all. A line shorter than 40 gets the five blanks at its end.
    QTest::newRow("JT65 decode") << jt65 << false << false
                                 << jt65.left(40) + QStringLiteral("     ") + jt65.at(40);
    QTest::newRow("JT65 own line") << QStringLiteral("1201  Tx 1504 # LZ2HV K1ABC") << false << true
                                   << QStringLiteral("1201  Tx 1504 # LZ2HV K1ABC     ");
    // Two characters come back as they are, and they are not a Tx line.
    QTest::newRow("short") << QStringLiteral("12") << true << false << QStringLiteral("12");
  }

  void columns()
  {
    QFETCH(QString, line);
    QFETCH(bool, seconds);
    QTEST(pick_step::is_tx_line(line, seconds), "tx");
    QTEST(pick_step::window_line(line, seconds), "window");
  }

  void odd_period_data()
  {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("odd");
    auto row = [](char const *name, int s, double p, bool odd) {
      QTest::newRow(name) << s << p << odd;
    };
    // Periods are counted from second 0: 3615 s with 15 s periods is period 241, so odd.
    row("FT8 first period", 0, 15.0, false);
    row("FT8 last second of the first", 14, 15.0, false);
    row("FT8 second period", 15, 15.0, true);
    row("FT8 third period", 30, 15.0, false);
    row("FT8 at the next hour", 3615, 15.0, true);
    // With 7.5 s and 3.75 s periods, a whole-second stamp just below a period's start, as 7 for
    // 7.5 or 11 for 11.25, still counts to that period. With 15 s periods, 14 stays in the first.
    row("FT4 7 s is the second period", 7, 7.5, true);
    row("FT4 15 s", 15, 7.5, false);
    row("FT4 22 s", 22, 7.5, true);
    row("FT2 3 s", 3, 3.75, true);
    row("FT2 7 s", 7, 3.75, false);
    row("FT2 11 s", 11, 3.75, true);
    row("JT65 one minute", 60, 60.0, true);
    // A zero period or a negative time gives false.
    row("no period", 15, 0.0, false);
    row("negative time", -15, 15.0, false);
  }

  void odd_period()
  {
    QFETCH(int, seconds);
    QFETCH(double, period);
    QTEST(pick_step::odd_period(seconds, period), "odd");
  }

  void pick_words_data()
  {
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QStringList>("words");
    QStringList const head {"120000", "-12", "0.2", "1504", "~"};
    QString const lead = QStringLiteral("120000 -12  0.2 1504 ~  ");
    // CQ is joined by an underscore to a following DX or number; POTA stays a word of its own.
    QTest::newRow("CQ") << lead + QStringLiteral("CQ LZ2HV KN22")
                        << head + QStringList {"CQ", "LZ2HV", "KN22"};
    QTest::newRow("CQ DX joined") << lead + QStringLiteral("CQ DX LZ2HV KN22")
                                  << head + QStringList {"CQ_DX", "LZ2HV", "KN22"};
    QTest::newRow("CQ number joined") << lead + QStringLiteral("CQ 123 LZ2HV KN22")
                                      << head + QStringList {"CQ_123", "LZ2HV", "KN22"};
    QTest::newRow("CQ word of three letters stays")
        << lead + QStringLiteral("CQ POTA LZ2HV KN22")
        << head + QStringList {"CQ", "POTA", "LZ2HV", "KN22"};
    // The line is cut at 47 characters before splitting: 24 of lead plus 23 of message, so the
    // last word is a_long.
    QTest::newRow("cut at 47 characters")
        << lead + QStringLiteral("K1ABC W9XYZ R-05 a_long_tail_beyond_the_cut")
        << head + QStringList {"K1ABC", "W9XYZ", "R-05", "a_long"};
  }

  void pick_words()
  {
    QFETCH(QString, decoded);
    QTEST(pick_step::pick_words(decoded), "words");
  }

  void wanted_calls_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
      twenty << QStringLiteral("W%1AA").arg(i);
    auto row = [](char const *name, QString field, char const *entry, QString result) {
      QTest::newRow(name) << field << QString {entry} << result;
    };
    // wanted_calls_with appends the entry after a comma unless it is already one of the
    // comma-separated items. K9XX is a different item from K9X, so K9X is still added.
    row("empty field", {}, "K9X", "K9X");
    row("added at the end", "W1AW", "K9X", "W1AW,K9X");
    row("already first", "K9X,W1AW", "K9X", "K9X,W1AW");
    row("already last", "W1AW,K9X", "K9X", "W1AW,K9X");
    row("already inside", "A1A,K9X,B1B", "K9X", "A1A,K9X,B1B");
    row("already the only one", "K9X", "K9X", "K9X");
    row("a longer call is another", "K9XX", "K9X", "K9XX,K9X");
    // A field already holding 20 calls is returned unchanged, while one with 19 takes one more.
    row("full list", twenty.join(','), "K9X", twenty.join(','));
    row("nineteen take one more", twenty.mid(1).join(','), "K9X", twenty.mid(1).join(',') + ",K9X");
  }

  void wanted_calls()
  {
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QTEST(pick_step::wanted_calls_with(field, entry), "result");
  }

  void reply_filter_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("cq");
    QTest::addColumn<bool>("cq73");
    QTest::addColumn<bool>("any");
    // Each message also names its row, and the last column is always true because filters 3 and 0
    // accept everything.
    auto row = [](char const *message, bool cq, bool cq73) {
      QTest::newRow(message) << QString {message} << cq << cq73 << true;
    };
    // Filter 1 passes messages beginning with CQ, CQDX or QRZ, but not CQ run straight into a
    // call. Filter 2 also passes RR73 and 73 endings, but not reports. An empty message passes
    // only filters 3 and 0.
    row("CQ LZ2HV KN22", true, true);
    row("CQDX LZ2HV KN22", true, true);
    row("QRZ LZ2HV", true, true);
    row("W1AW LZ2HV RR73", false, true);
    row("W1AW LZ2HV 73", false, true);
    row("W1AW LZ2HV -05", false, false);
    row("CQLZ2HV", false, false);
    row("", false, false);
  }

  void reply_filter()
  {
    QFETCH(QString, message);
    QTEST(pick_step::reply_accepted(1, message), "cq");
    QTEST(pick_step::reply_accepted(2, message), "cq73");
    QTEST(pick_step::reply_accepted(3, message), "any");
    QTEST(pick_step::reply_accepted(0, message), "any");
  }

  void reply_line_data()
  {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("snr");
    QTest::addColumn<float>("dt");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("minusZero");
    QTest::addColumn<bool>("wideGap");
    QTest::addColumn<QString>("line");
    // reply_line builds a decode line from time, SNR, DT, the audio frequency 1504, the mode mark
    // and the message. With the # mark, the time is written without seconds.
    QTest::newRow("FT8") << QTime {12, 0, 15} << -12 << 0.2f << "~" << false << false
                         << "120015 -12  0.2 1504 ~ CQ LZ2HV KN22";
    QTest::newRow("FT4") << QTime {12, 0, 15} << 5 << -1.3f << ":" << false << false
                         << "120015   5 -1.3 1504 : CQ LZ2HV KN22";
    QTest::newRow("JT65 time without seconds") << QTime {12, 1, 0} << -20 << 0.0f << "#" << false
                                               << false << "1201 -20  0.0 1504 # CQ LZ2HV KN22";
    // minusZero writes a zero DT as -0.0, and wideGap puts two blanks after the mark.
    QTest::newRow("zero offset with a minus sign")
        << QTime {12, 0, 15} << -12 << 0.0f << "~" << true << false
        << "120015 -12 -0.0 1504 ~ CQ LZ2HV KN22";
    QTest::newRow("two blanks after the mark") << QTime {12, 0, 15} << -12 << 0.2f << "~" << false
                                               << true << "120015 -12  0.2 1504 ~  CQ LZ2HV KN22";
  }

  void reply_line()
  {
    QFETCH(QTime, time);
    QFETCH(int, snr);
    QFETCH(float, dt);
    QFETCH(QString, mode);
    QFETCH(bool, minusZero);
    QFETCH(bool, wideGap);
    QTEST(pick_step::reply_line(time, snr, dt, 1504, mode, QStringLiteral("CQ LZ2HV KN22"),
                                minusZero, wideGap),
          "line");
  }
};

// QTEST_APPLESS_MAIN runs these slots without any application object.
QTEST_APPLESS_MAIN(TestPickRules)
#include "tst_pick_rules.moc"
