// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's entry fields let the operator type, and how the
// first words of a decoded message are split.

#include <QRegularExpressionValidator>
#include <QtTest>

#include "mainwindow/look/style/input_alphabets.h"

// Checks the entry-field expressions of input_alphabets through a QRegularExpressionValidator, and
// the named captures word1 to word4 of the expression that splits a decoded message.
class TestInputAlphabets : public QObject
{
  Q_OBJECT

  static QRegularExpression const &alphabet(QString const &name)
  {
    using namespace input_alphabets;
    // Built on the first call and reused by every later one; it holds the addresses of the
    // expressions the eight functions return, so each row only names its field.
    static QMap<QString, QRegularExpression const *> const by_name {
        {"message", &message()},         {"message_spec", &message_spec()},
        {"wanted_call", &wanted_call()}, {"wanted_country", &wanted_country()},
        {"wanted_grid", &wanted_grid()}, {"cq_direction", &cq_direction()},
        {"dx_call", &dx_call()},         {"dx_grid", &dx_grid()},
    };
    // Every field name in validators_data must be one of the eight keys here, since QMap::value
    // gives a null pointer for any other name and that pointer is dereferenced.
    return *by_name.value(name);
  }

private slots:
  // Each row pairs a field's expression with a typed text and the validator state it must give.
  void validators_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // The states are kept as int so that the column type matches the QFETCH and the int conversion
    // in validators().
    auto const ok = int {QValidator::Acceptable};
    auto const partial = int {QValidator::Intermediate};
    auto const bad = int {QValidator::Invalid};

    QTest::newRow("message: standard") << "message"
                                       << "CQ K1ABC FN42" << ok;
    QTest::newRow("message: report and signs") << "message"
                                               << "K1ABC W9XYZ R-15 <PJ4/K1ABC> ?#." << ok;
    QTest::newRow("message: lower case") << "message"
                                         << "cq dx" << ok;
    QTest::newRow("message: semicolon refused") << "message"
                                                << "K1ABC RR73; W9XYZ" << bad;
    QTest::newRow("message: non-ASCII refused") << "message"
                                                << "CQ Ü" << bad;
    QTest::newRow("message spec: semicolon") << "message_spec"
                                             << "K1ABC RR73; W9XYZ <KH1/KH7Z> -08" << ok;
    QTest::newRow("message spec: comma refused") << "message_spec"
                                                 << "K1ABC,W9XYZ" << bad;
    QTest::newRow("wanted calls") << "wanted_call"
                                  << "K1ABC,W9XYZ/P,dl1aa" << ok;
    QTest::newRow("wanted calls: blank refused") << "wanted_call"
                                                 << "K1ABC W9XYZ" << bad;
    QTest::newRow("wanted calls: star refused") << "wanted_call"
                                                << "K1*" << bad;
    QTest::newRow("wanted country: star") << "wanted_country"
                                          << "DL*,VK9/N" << ok;
    QTest::newRow("wanted country: blank refused") << "wanted_country"
                                                   << "New Zealand" << bad;
    QTest::newRow("wanted grid: list") << "wanted_grid"
                                       << "FN42,jo65," << ok;
    // Intermediate: the last grid is still short, so the text could become acceptable with more
    // typing, as "FN42,JO65," is in the row before.
    QTest::newRow("wanted grid: being typed") << "wanted_grid"
                                              << "FN42,JO6" << partial;
    QTest::newRow("wanted grid: S refused") << "wanted_grid"
                                            << "SN42," << bad;
    QTest::newRow("wanted grid: six characters refused") << "wanted_grid"
                                                         << "FN42AB," << bad;
    QTest::newRow("cq direction: dx") << "cq_direction"
                                      << "dx" << ok;
    QTest::newRow("cq direction: DX") << "cq_direction"
                                      << "DX" << ok;
    QTest::newRow("cq direction: four letters") << "cq_direction"
                                                << "POTA" << ok;
    QTest::newRow("cq direction: fifth letter refused") << "cq_direction"
                                                        << "POTAS" << bad;
    QTest::newRow("cq direction: digits refused") << "cq_direction"
                                                  << "123" << bad;
    QTest::newRow("dx call") << "dx_call"
                             << "PJ4/K1ABC" << ok;
    QTest::newRow("dx call: blank refused") << "dx_call"
                                            << "K1 ABC" << bad;
    // Per these rows, four or six characters of a DX grid are only Intermediate, and ten are
    // Acceptable; "FN42Y" and "FN42z" show that Y and Z are refused after the fourth character, in
    // either case.
    QTest::newRow("dx grid: four") << "dx_grid"
                                   << "FN42" << partial;
    QTest::newRow("dx grid: six") << "dx_grid"
                                  << "FN42ax" << partial;
    QTest::newRow("dx grid: ten") << "dx_grid"
                                  << "FN42AX12BC" << ok;
    QTest::newRow("dx grid: Y after four refused") << "dx_grid"
                                                   << "FN42Y" << bad;
    QTest::newRow("dx grid: Z after four refused") << "dx_grid"
                                                   << "FN42z" << bad;
    QTest::newRow("dx grid: eleventh refused") << "dx_grid"
                                               << "FN42AX12BCD" << bad;
    QTest::newRow("dx grid: S first refused") << "dx_grid"
                                              << "SN" << bad;
  }

  void validators()
  {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, state);
    // The validator works on the named expression alone, so these rows test the expression, not
    // the window's field.
    QRegularExpressionValidator validator {alphabet(field)};
    // validate() takes the text and the cursor position by reference; 0 stands for a cursor at the
    // start.
    int pos = 0;
    // The State result is turned into an int to compare with the int column.
    QCOMPARE(int {validator.validate(text, pos)}, state);
  }

  void words_data()
  {
    QTest::addColumn<QString>("message");
    // A "-" stands for a named group that took no part in the match, which keeps it apart from a
    // group that matched empty text.
    QTest::addColumn<QStringList>("words");  // whole match, word1 to word4; "-" unmatched
    QTest::newRow("CQ DX call grid")
        << "CQ DX K1ABC FN42" << QStringList {"CQ DX K1ABC FN42", "CQ DX", "K1ABC", "FN42", "-"};
    QTest::newRow("CQ with a region")
        << "CQ NA K1ABC FN42" << QStringList {"CQ NA K1ABC FN42", "CQ NA", "K1ABC", "FN42", "-"};
    QTest::newRow("CQ with a number")
        << "CQ 123 K1ABC FN42" << QStringList {"CQ 123 K1ABC FN42", "CQ 123", "K1ABC", "FN42", "-"};
    QTest::newRow("RR73 is no grid")
        << "K1ABC W9XYZ RR73" << QStringList {"K1ABC W9XYZ RR73", "K1ABC", "W9XYZ", "RR73", "-"};
    QTest::newRow("grid after RR73")
        << "K1ABC W9XYZ RR73 EM10"
        << QStringList {"K1ABC W9XYZ RR73 EM10", "K1ABC", "W9XYZ", "RR73", "EM10"};
    // RR73 cannot be a fourth word, so the whole match stops after "R-12" and word4 stays
    // unmatched.
    QTest::newRow("RR73 never as word4")
        << "K1ABC W9XYZ R-12 RR73"
        << QStringList {"K1ABC W9XYZ R-12", "K1ABC", "W9XYZ", "R-12", "-"};
    QTest::newRow("OOO") << "K1ABC W9XYZ -12 OOO"
                         << QStringList {"K1ABC W9XYZ -12 OOO", "K1ABC", "W9XYZ", "-12", "OOO"};
    QTest::newRow("CQDX without the blank is a call-like word")
        << "CQDX K1ABC FN42" << QStringList {"CQDX K1ABC FN42", "CQDX", "K1ABC", "FN42", "-"};
    // A single word with a blank after it still matches, with only word1 set.
    QTest::newRow("one word and a blank")
        << "K1ABC " << QStringList {"K1ABC ", "K1ABC", "-", "-", "-"};
  }

  void words()
  {
    QFETCH(QString, message);
    QFETCH(QStringList, words);
    auto const m = input_alphabets::words().match(message);
    QVERIFY(m.hasMatch());
    QStringList got {m.captured(0)};
    // capturedStart below 0 means the group took no part; each name adds one entry, so the list
    // always has five entries to compare.
    for (auto const *name : {"word1", "word2", "word3", "word4"})
      got << (m.capturedStart(QLatin1String(name)) < 0 ? QStringLiteral("-")
                                                       : m.captured(QLatin1String(name)));
    QCOMPARE(got, words);
  }

  // With no blank after the first word there is no match at all, and these rows show that two
  // lower-case calls also find none.
  void words_needs_a_blank_after_the_first()
  {
    QVERIFY(!input_alphabets::words().match(QStringLiteral("K1ABC")).hasMatch());
    QVERIFY(!input_alphabets::words().match(QStringLiteral("k1abc w9xyz")).hasMatch());
  }
};

// No application object is made, since validators and regular expressions need none.
QTEST_APPLESS_MAIN(TestInputAlphabets)
#include "tst_input_alphabets.moc"
