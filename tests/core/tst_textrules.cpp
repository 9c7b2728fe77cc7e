// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/textrules.h"

#include <QtTest>

class TestTextRules : public QObject
{
  Q_OBJECT

private slots:
  void standard_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("standard");
    // Together these rows give the accepted shape: one or two characters before a digit, then at
    // most three letters, an optional /R or /P in either case, and blanks only at the ends.
    QTest::newRow("Q1QQQ") << "Q1QQQ" << true;
    QTest::newRow("QQ1QQQ") << "QQ1QQQ" << true;
    QTest::newRow("empty part 1") << "1QQQ" << true;
    QTest::newRow("digit-letter part 1") << "1Q1QQ" << true;
    QTest::newRow("letter-digit part 1") << "Q11QQ" << true;
    QTest::newRow("/R") << "Q1QQQ/R" << true;
    QTest::newRow("lower case /p") << "q1qqq/p" << true;
    QTest::newRow("surrounding blanks") << "  Q1QQQ " << true;
    QTest::newRow("no digit") << "Q" << false;
    QTest::newRow("three letters first") << "QQQ1Q" << false;
    QTest::newRow("four letters after") << "Q1QQQQ" << false;
    QTest::newRow("prefixed") << "QQ6/Q1QQQ" << false;
    QTest::newRow("other suffix") << "Q1QQQ/QRP" << false;
    QTest::newRow("empty") << "" << false;
    // A newline inside the text is not removed as a surrounding blank, so the tail makes the call
    // non-standard.
    QTest::newRow("trailing newline") << "Q1QQQ\nX" << false;
  }
  void standard()
  {
    QFETCH(QString, call);
    QFETCH(bool, standard);
    QCOMPARE(std_call::standard(call), standard);
  }

  void packed_form_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("packed");
    QTest::addColumn<bool>("standard");
    // "3DA0" before the letters becomes "3D0"; with four letters after it, the packed form keeps
    // three.
    QTest::newRow("3DA0 + 2 letters") << "3DA0QQ"
                                      << "3D0QQ" << true;
    QTest::newRow("3DA0 + 4 letters") << "3DA0QQQQ"
                                      << "3D0QQQ" << true;
    // "3X" followed by a letter is replaced by "Q": "3XQ1QQ" packs to "QQ1QQ". After a digit, or
    // with nothing after it, "3X" is left alone.
    QTest::newRow("3X + letter") << "3XQ1QQ"
                                 << "QQ1QQ" << true;
    QTest::newRow("3X + digit") << "3X1QQ"
                                << "3X1QQ" << true;
    QTest::newRow("3X alone") << "3X"
                              << "3X" << true;
    // Only upper case is rewritten; the lower-case call is returned as it came and is not
    // standard.
    QTest::newRow("lower case 3da0 unchanged") << "3da0qq"
                                               << "3da0qq" << false;
    QTest::newRow("ordinary") << "Q1QQQ"
                              << "Q1QQQ" << true;
  }
  void packed_form()
  {
    QFETCH(QString, call);
    QFETCH(QString, packed);
    QFETCH(bool, standard);
    QCOMPARE(std_call::packed_form(call), packed);
    // standard() is asked about the packed form, not the original call.
    QCOMPARE(std_call::standard(std_call::packed_form(call)), standard);
  }

  void grid_can_come_data()
  {
    QTest::addColumn<QString>("call1");
    QTest::addColumn<QString>("call2");
    QTest::addColumn<bool>("can");
    // A grid is refused when /R meets /P or when a non-standard call takes part, except that a
    // plain standard first call may pair with a non-standard second. An empty second call with /P
    // is allowed, and a 3X call may come first.
    QTest::newRow("/R with /P") << "Q1QQQ/R"
                                << "QQ2Q/P" << false;
    QTest::newRow("/R with plain") << "Q1QQQ/R"
                                   << "QQ2Q" << true;
    QTest::newRow("/P with nothing") << "Q1QQQ/P"
                                     << "" << true;
    QTest::newRow("/P with /R") << "Q1QQQ/P"
                                << "QQ2Q/R" << false;
    QTest::newRow("/P with nonstandard") << "Q1QQQ/P"
                                         << "QQ6/Q2QQ" << false;
    QTest::newRow("nonstandard first") << "QQ6/Q1QQQ"
                                       << "QQ2Q" << false;
    QTest::newRow("plain pair") << "Q1QQQ"
                                << "QQ6/Q2QQ" << true;
    QTest::newRow("3X first") << "3XQ1QQ"
                              << "QQ2Q" << true;
  }
  void grid_can_come()
  {
    QFETCH(QString, call1);
    QFETCH(QString, call2);
    QFETCH(bool, can);
    QCOMPARE(std_call::grid_can_come(call1, call2), can);
  }

  void meaning_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("target");
    // An accepted word may carry no target (CQ, LP, the event words), a mapped one ("908" to "JA",
    // "ASIA" to "AS", "USA" to "K"), or itself. A refused word is also handed back as its own
    // target.
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("CQ") << "CQ" << true << "";
    QTest::newRow("LP") << "LP" << true << "";
    QTest::newRow("908") << "908" << true << "JA";
    QTest::newRow("other number") << "123" << false << "123";
    QTest::newRow("EU") << "EU" << true << "EU";
    QTest::newRow("DX") << "DX" << true << "DX";
    QTest::newRow("single letter") << "K" << true << "K";
    QTest::newRow("WW") << "WW" << true << "";
    QTest::newRow("FD") << "FD" << true << "";
    QTest::newRow("RU") << "RU" << true << "";
    QTest::newRow("ASIA") << "ASIA" << true << "AS";
    QTest::newRow("USA") << "USA" << true << "K";
    QTest::newRow("TEST") << "TEST" << true << "";
    QTest::newRow("POTA") << "POTA" << true << "";
    QTest::newRow("lower case") << "eu" << false << "eu";
    QTest::newRow("five letters") << "SOTAX" << false << "SOTAX";
    QTest::newRow("mixed") << "E9" << false << "E9";
  }
  void meaning()
  {
    QFETCH(QString, word);
    QFETCH(bool, accepted);
    QFETCH(QString, target);
    // target is checked even when the word is refused, where it equals the word.
    const cq_direction::Meaning m = cq_direction::meaning(word);
    QCOMPARE(m.accepted, accepted);
    QCOMPARE(m.target, target);
  }

  void received_word_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("reliable");
    QTest::addColumn<bool>("stands");
    // The word counts only when it follows an upper-case "CQ" at the very start. An unreliable
    // decode drops POTA but keeps EU and the number 908.
    QTest::newRow("POTA reliable") << "CQ POTA Q1QQQ FN42"
                                   << "POTA" << true << true;
    QTest::newRow("POTA unreliable") << "CQ POTA Q1QQQ FN42"
                                     << "POTA" << false << false;
    QTest::newRow("EU reliable") << "CQ EU Q1QQQ FN42"
                                 << "EU" << true << true;
    QTest::newRow("EU unreliable") << "CQ EU Q1QQQ FN42"
                                   << "EU" << false << true;
    QTest::newRow("number") << "CQ 908 Q1QQQ FN42"
                            << "908" << false << true;
    QTest::newRow("word elsewhere") << "Q1QQQ CQ TEST"
                                    << "TEST" << true << false;
    QTest::newRow("case-sensitive message") << "cq POTA Q1QQQ"
                                            << "POTA" << true << false;
  }
  void received_word()
  {
    QFETCH(QString, message);
    QFETCH(QString, word);
    QFETCH(bool, reliable);
    QFETCH(bool, stands);
    QCOMPARE(cq_direction::receivedWordStands(message, word, reliable), stands);
  }

  void wanted_prefix_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("matches");
    // A one-character prefix is refused even though the call starts with it. Otherwise a call
    // matches by starting with the prefix, or by carrying it after a slash without /MM.
    QTest::newRow("one-character prefix") << "QQ6QQ"
                                          << "Q" << false;
    QTest::newRow("starts with it") << "QQ6QQ"
                                    << "QQ6" << true;
    QTest::newRow("portable prefix behind") << "Q1QQQ/QQ6"
                                            << "QQ6" << true;
    QTest::newRow("maritime mobile") << "Q1QQQ/QQ6/MM"
                                     << "QQ6" << false;
    // A match at the start wins over the /MM rule, so "Q1QQQ/MM" still matches "Q1".
    QTest::newRow("start beats the MM test") << "Q1QQQ/MM"
                                             << "Q1" << true;
    QTest::newRow("no slash, other start") << "Q1QQQ"
                                           << "QQ6" << false;
    QTest::newRow("case-sensitive start") << "qq6qq"
                                          << "QQ6" << false;
  }
  void wanted_prefix()
  {
    QFETCH(QString, call);
    QFETCH(QString, prefix);
    QFETCH(bool, matches);
    QCOMPARE(wanted_prefix::matches(call, prefix), matches);
  }

  void usable_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("usable");
    // Accepted text is a four- or six-character locator, lower case allowed. RR73, field letters
    // past R, sub-square letters past X, a seventh character and signal reports are refused, and
    // so is "AA00xx".
    QTest::newRow("rr73") << "rr73" << false;
    QTest::newRow("RR73") << "RR73" << false;
    QTest::newRow("AA00xx") << "AA00xx" << false;
    QTest::newRow("fn20") << "fn20" << true;
    QTest::newRow("FN20ab") << "FN20ab" << true;
    QTest::newRow("FN20ab1") << "FN20ab1" << false;
    QTest::newRow("field S") << "SN20" << false;
    QTest::newRow("sub-square Y") << "FN20ay" << false;
    QTest::newRow("report") << "-15" << false;
  }
  void usable()
  {
    QFETCH(QString, text);
    QFETCH(bool, usable);
    QCOMPARE(distance_field::usable(text), usable);
  }

  void column_text_data()
  {
    QTest::addColumn<bool>("distance");
    QTest::addColumn<bool>("azimuth");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<int>("az");
    QTest::addColumn<QString>("text");
    const QString deg = QString(QChar(0x00B0));
    // The distance is 1234 km or 767 mi, chosen by the miles flag. The azimuth is brought into
    // 0–359: -10 gives 350 and 725 gives 5. Parts are joined by " / " inside brackets, and with
    // neither part the text is empty.
    QTest::newRow("both, km") << true << true << false << -10 << "[1234 km / 350" + deg + "]";
    QTest::newRow("both, miles") << true << true << true << 725 << "[767 mi / 5" + deg + "]";
    QTest::newRow("azimuth only") << false << true << false << -10 << "[350" + deg + "]";
    QTest::newRow("distance only") << true << false << false << 10 << "[1234 km]";
    QTest::newRow("nothing") << false << false << false << 10 << "";
  }
  void column_text()
  {
    QFETCH(bool, distance);
    QFETCH(bool, azimuth);
    QFETCH(bool, miles);
    QFETCH(int, az);
    QFETCH(QString, text);
    QCOMPARE(distance_field::text(distance, azimuth, miles, 1234, 767, az), text);
  }
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
