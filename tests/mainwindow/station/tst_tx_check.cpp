// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict on a typed transmit message: word by word against the coder's
// echo, through the real coder, and the colours a typed Tx5 or free text
// shows.

#include <QtTest>

#include "mainwindow/station/tx_check.h"

class TestTxCheck : public QObject
{
  Q_OBJECT

private slots:
  // Each row holds the typed text, the message type i3/n3, the coder's echo, and the expected kind
  // and text. In these rows kind 0 is a match, 1 is free text (i3 0, n3 0) that matches, 2 means
  // words differ, and 3 is an empty or bad echo. The text is the echo with its spaces collapsed
  // and trimmed, so "  HELLO   WORLD " becomes "HELLO WORLD".
  void verdict_from_the_echo_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("i3");
    QTest::addColumn<int>("n3");
    QTest::addColumn<QString>("echo");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("same") << "W9XYZ K1ABC FN42" << 1 << 0 << "W9XYZ K1ABC FN42   " << 0
                          << "W9XYZ K1ABC FN42";
    QTest::newRow("lower case typed")
        << "w9xyz k1abc -05" << 1 << 0 << "W9XYZ K1ABC -05" << 0 << "W9XYZ K1ABC -05";
    QTest::newRow("report without zero")
        << "W9XYZ K1ABC -5" << 1 << 0 << "W9XYZ K1ABC -05" << 0 << "W9XYZ K1ABC -05";
    // The R prefix counts as a word difference, so R-05 against -05 gives kind 2 while the echo's
    // text is still returned.
    QTest::newRow("R report against plain")
        << "W9XYZ K1ABC R-05" << 1 << 0 << "W9XYZ K1ABC -05" << 2 << "W9XYZ K1ABC -05";
    QTest::newRow("hashed call") << "<PJ4/K1XYZ> K1ABC" << 4 << 0 << "<...> K1ABC" << 0
                                 << "<...> K1ABC";
    QTest::newRow("free text") << "HELLO WORLD" << 0 << 0 << "  HELLO   WORLD " << 1
                               << "HELLO WORLD";
    QTest::newRow("word dropped") << "TNX BOB 73 GL" << 0 << 0 << "TNX BOB 73 GL" << 1
                                  << "TNX BOB 73 GL";
    QTest::newRow("word count differs")
        << "THIS IS A LONGER TEXT" << 0 << 0 << "THIS IS A LON" << 2 << "THIS IS A LON";
    QTest::newRow("empty echo") << "W9XYZ K1ABC" << 1 << 0 << "" << 3 << "";
    QTest::newRow("bad message") << "W9XYZ K1ABC" << 1 << 0 << "*** bad message ***" << 3
                                 << "*** bad message ***";
  }

  void verdict_from_the_echo()
  {
    QFETCH(QString, typed);
    QFETCH(int, i3);
    QFETCH(int, n3);
    QFETCH(QString, echo);
    auto const r = tx_check::of(typed, i3, n3, echo);
    QTEST(r.kind, "kind");
    QTEST(r.text, "text");
  }

  // Reports compare by signed value: -5 equals -05, but -5 does not equal +05. An R prefix must
  // appear on both sides. A bracketed call matches "<...>" only when something stands inside it,
  // so "<>" fails. A number must match whole, so -123 does not match -12.
  void same_word()
  {
    struct
    {
      char const *a;
      char const *b;
      bool same;
    } const rows[] = {{"K1ABC", "K1ABC", true}, {"-5", "-05", true},
                      {"+7", "+07", true},      {"R-5", "R-05", true},
                      {"R-05", "-05", false},   {"-05", "R-05", false},
                      {"-5", "+05", false},     {"<PJ4/K1ABC>", "<...>", true},
                      {"<>", "<...>", false},   {"<PJ4/K1ABC>", "K1ABC", false},
                      {"-123", "-123", true},   {"-123", "-12", false},
                      {"FN42", "FN43", false}};
    // The failure message names both words of the failing row.
    for (auto const &row : rows)
      QVERIFY2(tx_check::same_word(QLatin1String(row.a), QLatin1String(row.b)) == row.same,
               qPrintable(QStringLiteral("%1 %2").arg(row.a, row.b)));
  }

  // Through the 77-bit coder itself.
  void coder_data()
  {
    // txCheck77 runs the real coder. Lower case is raised, the ^ marker is dropped, and a free
    // text too long to pack is cut: "THIS TEXT IS TOO LONG" keeps its first 13 characters, trimmed
    // to "THIS TEXT IS", which gives kind 2.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("echo");

    QTest::newRow("standard") << "W9XYZ K1ABC FN42" << 0 << "W9XYZ K1ABC FN42";
    QTest::newRow("lower case") << "w9xyz k1abc rr73" << 0 << "W9XYZ K1ABC RR73";
    QTest::newRow("marker left out") << "W9XYZ K1ABC ^ -05" << 0 << "W9XYZ K1ABC -05";
    QTest::newRow("short free text") << "TNX FOR QSO" << 1 << "TNX FOR QSO";
    QTest::newRow("long free text") << "THIS TEXT IS TOO LONG" << 2 << "THIS TEXT IS";
  }

  void coder()
  {
    QFETCH(QString, text);
    auto const r = txCheck77(text);
    QTEST(r.kind, "kind");
    QTEST(r.text, "echo");
  }

  // bad does not follow the kind alone. JT9 plain text gives kind 0 yet is bad, and an MSK144
  // short form with R+12 gives kind 3 while R+13 passes.
  void field_verdicts_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("bad");

    QTest::newRow("FT8 standard") << "W9XYZ K1ABC -05"
                                  << "FT8" << 0 << false;
    QTest::newRow("FT8 free text") << "TNX FOR QSO"
                                   << "FT8" << 1 << true;
    QTest::newRow("FT4 changed") << "THIS TEXT IS TOO LONG"
                                 << "FT4" << 2 << true;
    QTest::newRow("MSK144 short form") << "<W9XYZ K1ABC> R+13"
                                       << "MSK144" << 0 << false;
    QTest::newRow("MSK144 short form, odd report") << "<W9XYZ K1ABC> R+12"
                                                   << "MSK144" << 3 << true;
    QTest::newRow("MSK144 long form") << "W9XYZ K1ABC RR73"
                                      << "MSK144" << 0 << false;
    QTest::newRow("JT65 standard") << "W9XYZ K1ABC FN42"
                                   << "JT65" << 0 << false;
    QTest::newRow("JT9 plain text") << "HELLO THERE"
                                    << "JT9" << 0 << true;
  }

  void field_verdicts()
  {
    QFETCH(QString, text);
    QFETCH(QString, mode);
    auto const v = tx_check::field_verdict(text, mode);
    QTEST(v.shown.kind, "kind");
    QTEST(v.bad, "bad");
  }

  // Tx5 texts starting with "#" and free texts starting with "@" or empty show no check and no
  // message type run. Their colour is "#ffffff" for Tx5 and empty for free text. Standard messages
  // are green. In these rows non-standard text is green when short and yellow ("#ffff00") when
  // long, or when the free text check gives kind 2 or 3. Only free text rows show the check.
  void typed_colours_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("freeText");
    QTest::addColumn<bool>("messages77");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("showCheck");
    QTest::addColumn<bool>("runMsgtype");

    QTest::newRow("Tx5 mark") << "#-5" << false << true << false << 0 << "#ffffff" << false
                              << false;
    QTest::newRow("Tx5 empty") << "" << false << true << false << 0 << "#ffffff" << false << false;
    QTest::newRow("Tx5 standard") << "W9XYZ K1ABC 73" << false << true << true << 0 << "#7bff7b"
                                  << false << false;
    QTest::newRow("Tx5 short text")
        << "TNX 73 GL" << false << true << false << 0 << "#7bff7b" << false << true;
    QTest::newRow("Tx5 long text")
        << "TNX FOR THE QSO 73" << false << true << false << 0 << "#ffff00" << false << true;
    QTest::newRow("free text mark")
        << "@1000" << true << true << false << 0 << "" << false << false;
    QTest::newRow("free text empty") << "" << true << true << false << 0 << "" << false << false;
    QTest::newRow("free text structured")
        << "W9XYZ K1ABC 73" << true << true << true << 0 << "#7bff7b" << true << false;
    QTest::newRow("free text as free text")
        << "TNX FOR QSO" << true << true << false << 1 << "#7bff7b" << true << true;
    QTest::newRow("free text changed")
        << "THIS TEXT IS TOO LONG" << true << true << false << 2 << "#ffff00" << true << true;
    QTest::newRow("free text cannot be sent")
        << "ABC" << true << true << false << 3 << "#ffff00" << true << true;
    // With messages77 off (JT65), kind stays 0, and the colour comes from whether the text is
    // standard and its length.
    QTest::newRow("free text JT65 standard")
        << "W9XYZ K1ABC 73" << true << false << true << 0 << "#7bff7b" << true << false;
    QTest::newRow("free text JT65 long")
        << "TNX FOR THE QSO 73" << true << false << false << 0 << "#ffff00" << true << true;
  }

  void typed_colours()
  {
    tx_check::TypedInput in;
    QFETCH(QString, text);
    QFETCH(bool, freeText);
    QFETCH(bool, messages77);
    QFETCH(bool, standard);
    QFETCH(int, kind);
    in.text = text;
    in.freeText = freeText;
    in.messages77 = messages77;
    in.standard = standard;
    // The check's kind is set here directly, so typed_verdict works from it without running the
    // coder.
    in.check.kind = kind;
    auto const v = tx_check::typed_verdict(in);
    QTEST(v.colour, "colour");
    QTEST(v.showCheck, "showCheck");
    QTEST(v.runMsgtype, "runMsgtype");
  }
};

// No application object is created, since none of these checks needs an event loop.
QTEST_APPLESS_MAIN(TestTxCheck)
#include "tst_tx_check.moc"
