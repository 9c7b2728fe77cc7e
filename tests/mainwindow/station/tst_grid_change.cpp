// SPDX-License-Identifier: GPL-3.0-or-later
// Which typed messages survive a change of the own grid, and how the DX
// station's entries read their texts: the call, the locator's case and the
// free-text macros.

#include <QtTest>

#include "mainwindow/station/grid_change.h"

class TestGridChange : public QObject
{
  Q_OBJECT

private slots:
  void keep_text_data()
  {
    // Each row holds the typed text, the own grid before the change, and whether keep_text lets
    // the text stay.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("oldGrid");
    QTest::addColumn<bool>("kept");
    auto row = [](char const *name, char const *text, char const *grid, bool kept) {
      QTest::newRow(name) << QString {text} << QString {grid} << kept;
    };
    // An empty text is never kept, even when there is no old grid to compare with.
    row("empty text", "", "FN42", false);
    row("empty text, no old grid", "", "", false);
    // With no old grid, every non-empty text is kept, whatever it holds.
    row("no old grid keeps any text", "W9XYZ K1ABC FN42", "", true);
    row("report without the grid", "W9XYZ K1ABC R-05 TNX", "FN42", true);
    // A text holding the old square as a blank-separated word is dropped, and lower-case fn42
    // matches FN42 just the same.
    row("old square as a word", "W9XYZ K1ABC FN42", "FN42", false);
    row("old square in lower case", "w9xyz k1abc fn42", "FN42", false);
    // The old grid is cut to its first four characters before comparing, so FN42ab still drops a
    // text holding FN42.
    row("old six-character grid compares its square", "W9XYZ K1ABC FN42", "FN42ab", false);
    // A match must be a whole word: FN42AB, or a call such as FN42X that begins with the square,
    // leaves the text kept.
    row("square inside a longer word", "W9XYZ K1ABC FN42AB", "FN42", true);
    row("square as part of a call", "FN42X K1ABC -05", "FN42", true);
    row("another square", "W9XYZ K1ABC FN43", "FN42", true);
  }

  void keep_text()
  {
    QFETCH(QString, text);
    QFETCH(QString, oldGrid);
    QTEST(grid_change::keep_text(text, oldGrid), "kept");
  }

  void call_of_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("call");
    // Texts shorter than three characters give no call; longer ones come back in upper case, slash
    // and all.
    QTest::newRow("empty") << QString {} << QString {};
    QTest::newRow("two characters") << QStringLiteral("w9") << QString {};
    QTest::newRow("three characters") << QStringLiteral("w9x") << QStringLiteral("W9X");
    QTest::newRow("compound") << QStringLiteral("pj4/k1abc") << QStringLiteral("PJ4/K1ABC");
  }

  void call_of()
  {
    QFETCH(QString, text);
    QTEST(dx_entry::call_of(text), "call");
  }

  void grid_case_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grid");
    // Each pair is typed text and expected result, and the typed text also names the row. Case
    // goes by position: characters one to four are raised, five and six lowered, seven and eight
    // left as typed, and nine and ten lowered. So fn42ab12CD becomes FN42ab12cd.
    for (auto const &[typed, shown] :
         std::initializer_list<std::pair<char const *, char const *>> {{"f", "F"},
                                                                       {"fn4", "FN4"},
                                                                       {"fn42", "FN42"},
                                                                       {"fn42A", "FN42a"},
                                                                       {"FN42AB", "FN42ab"},
                                                                       {"fn42ab12", "FN42ab12"},
                                                                       {"fn42ab12CD", "FN42ab12cd"},
                                                                       {"", ""}})
      QTest::newRow(typed) << QString {typed} << QString {shown};
  }

  void grid_case()
  {
    QFETCH(QString, text);
    QTEST(dx_entry::grid_case(text), "grid");
  }

  void macros_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");
    // withName is the expected output when the name yields a first name; without keeps the ^ mark
    // untouched.
    QStringList const withName {"W9XYZ TNX BOB 73", "K1ABC -07", "plain"};
    QStringList const without {"W9XYZ TNX ^ 73", "K1ABC -07", "plain"};
    QTest::newRow("first name") << QStringLiteral("Bob Smith") << withName;
    // Blanks around the name are trimmed, and its letters are raised to upper case before use.
    QTest::newRow("name with blanks around") << QStringLiteral("  bob ") << withName;
    QTest::newRow("no name") << QString {} << without;
    // A one-letter name, a long one such as Bartholomew, or one holding a digit all leave ^ in
    // place.
    QTest::newRow("one letter") << QStringLiteral("B") << without;
    QTest::newRow("too long") << QStringLiteral("Bartholomew") << without;
    QTest::newRow("not letters") << QStringLiteral("Bob2") << without;
  }

  void macros()
  {
    QFETCH(QString, name);
    // @ takes the first call argument (W9XYZ), & the second (K1ABC), # the report (-07), and ^ the
    // first name. So "@ TNX ^ 73" with Bob Smith becomes "W9XYZ TNX BOB 73", and a template
    // without marks passes through as it is.
    QTEST(dx_entry::macro_texts({"@ TNX ^ 73", "& #", "plain"}, QStringLiteral("W9XYZ"),
                                QStringLiteral("K1ABC"), QStringLiteral("-07"), name),
          "texts");
  }
};

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestGridChange)
#include "tst_grid_change.moc"
