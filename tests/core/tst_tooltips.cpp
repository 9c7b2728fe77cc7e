// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QToolTip>
#include <QWidget>

#include "core/tooltips.h"

// Folding depends on text metrics, so everything here uses DejaVu Sans Mono
// loaded from its file, whatever the machine's default fonts are.
class TestTooltips : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void unchanged_when_short_or_rich_data();
  void unchanged_when_short_or_rich();
  void latin_breaks_at_spaces();
  void long_word_stands_alone();
  void cjk_breaks_between_characters();
  void clause_mark_after_latin();
  void forbidden_character_after_space_stays();
  void surrogate_pairs_stay_whole();
  void forbidden_set();
  void wrap_tooltips_on_window();

private:
  QFont m_mono;
  // The tests pass 64 as the width in characters and hold each folded row to this pixel width: 64
  // average character widths of the test font.
  int limit() const { return QFontMetrics {m_mono}.averageCharWidth() * 64; }
};

void TestTooltips::initTestCase()
{
  // If the font file cannot be loaded, QSKIP here skips every test in this class.
  auto id =
      QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  if (id < 0) {
    QSKIP("DejaVu Sans Mono is not installed (fonts-dejavu-core)");
  }
  m_mono = QFont {QFontDatabase::applicationFontFamilies(id).first(), 10};
  // wrap_tooltips_on_window expects tooltips to be folded in m_mono, which is set here as the
  // tooltip font.
  QToolTip::setFont(m_mono);
  // Checks that the font actually resolved is the loaded family, not a substitute.
  QCOMPARE(QFontInfo {m_mono}.family(), QString {"DejaVu Sans Mono"});
}

void TestTooltips::unchanged_when_short_or_rich_data()
{
  QTest::addColumn<QString>("text");
  // Nothing is folded for empty text, for short text (spaces and blank lines kept), for exactly 64
  // characters (the limit is inclusive), or for rich text however long.
  QTest::newRow("empty") << QString {};
  QTest::newRow("short, spaces kept") << QString {"  Two  spaces\n\nand a blank line above  "};
  QTest::newRow("exactly 64") << QString(64, 'x');
  QTest::newRow("rich text") << "<p>" + QString {"a very long word list "}.repeated(20) + "</p>";
}

void TestTooltips::unchanged_when_short_or_rich()
{
  QFETCH(QString, text);
  QCOMPARE(wrap_tooltip(text, 64), text);
}

void TestTooltips::latin_breaks_at_spaces()
{
  const QString words = "Double-click on another caller to queue that call for your "
                        "next QSO; the   extra spaces here collapse when this long line "
                        "is folded into rows that fit the tooltip.";
  const QString text = "First line stays.\n" + words;
  // The first line is short and must come back as it stands; runs of spaces in the long line must
  // not survive folding.
  auto folded = fold_plain_text(text, QFontMetrics {m_mono}, 64);
  auto rows = folded.split('\n');
  QVERIFY(rows.size() >= 4);
  QCOMPARE(rows[0], QString {"First line stays."});
  for (const auto &row : rows) {
    QVERIFY2(QFontMetrics {m_mono}.horizontalAdvance(row) <= limit(), qPrintable(row));
    QVERIFY(!row.startsWith(' ') && !row.endsWith(' '));
  }
  // Rows are greedy: the next word would not have fitted.
  for (int i = 1; i + 1 < rows.size(); ++i) {
    auto grown = rows[i] + ' ' + rows[i + 1].section(' ', 0, 0);
    QVERIFY(QFontMetrics {m_mono}.horizontalAdvance(grown) > limit());
  }
  // Joining the folded rows with single spaces must give the words with their whitespace
  // simplified, so folding only breaks and collapses spaces.
  QCOMPARE(rows.mid(1).join(' '), words.simplified());
}

void TestTooltips::long_word_stands_alone()
{
  const QString word(80, 'x');
  // An 80-character word is wider than the limit. It gets a row of its own and is not split.
  auto folded = fold_plain_text("a " + word + " b", QFontMetrics {m_mono}, 64);
  QCOMPARE(folded, "a\n" + word + "\nb");
}

void TestTooltips::cjk_breaks_between_characters()
{
  // Han text with a comma, a closing bracket and a small kana inside.
  const QString han =
      QString::fromUtf8("（日本語の説明文）、これは長いツールチップのテストです。ッ");
  const QString line = han.repeated(6);
  QFontMetrics m {m_mono};
  // At a width of 8 characters, Han text may break between any two characters except before a
  // forbidden one. Joining with nothing must restore the line, so no spaces are inserted.
  auto rows = fold_plain_text(line, m, 8).split('\n');
  QVERIFY(rows.size() > 4);
  QCOMPARE(rows.join(QString {}), line);
  for (const auto &row : rows) {
    QVERIFY2(!tooltip_wrap_detail::never_starts_a_line(row[0]), qPrintable(row));
  }
  // The kana "ッ" after "。" never begins a row, so it always follows it.
  QVERIFY(!rows.contains(QString::fromUtf8("ッ")));
}

void TestTooltips::clause_mark_after_latin()
{
  const QString text = QString::fromUtf8("abcdefghij。klmnopqrst");
  // "abcdefghij。" is 11 characters, within 12. The clause mark stays on the Latin row, and the
  // break after it needs no space.
  auto rows = fold_plain_text(text, QFontMetrics {m_mono}, 12).split('\n');
  QCOMPARE(rows, (QStringList {QString::fromUtf8("abcdefghij。"), "klmnopqrst"}));
}

void TestTooltips::forbidden_character_after_space_stays()
{
  // The closing bracket after a space may not start a row, so the first
  // row grows past the limit rather than break before it.
  const QString text = QString(60, 'a') + QString::fromUtf8(" ）") + " " + QString(10, 'b');
  // The space before the bracket stays inside the row, while the space where the break falls is
  // dropped.
  auto rows = fold_plain_text(text, QFontMetrics {m_mono}, 64).split('\n');
  QCOMPARE(rows, (QStringList {QString(60, 'a') + QString::fromUtf8(" ）"), QString(10, 'b')}));
}

void TestTooltips::surrogate_pairs_stay_whole()
{
  // U+20B9F, a Han character outside the basic plane
  const QString rare = QString::fromUcs4(U"\U00020B9F");
  const QString line = rare.repeated(100);
  // Each character is one surrogate pair, so an even row length starting with a high surrogate
  // shows no pair was split.
  auto rows = fold_plain_text(line, QFontMetrics {m_mono}, 8).split('\n');
  QVERIFY(rows.size() > 1);
  QCOMPARE(rows.join(QString {}), line);
  for (const auto &row : rows) {
    QVERIFY(row.size() % 2 == 0 && row[0].isHighSurrogate());
  }
}

void TestTooltips::forbidden_set()
{
  using tooltip_wrap_detail::never_starts_a_line;
  // Exactly 8 clause-ending marks. The characters below cover brackets, long-vowel and repeat
  // marks, and small kana; Latin letters, digits, space, comma and full stop may still start a
  // line.
  QCOMPARE(tooltip_wrap_detail::cjk_clause_end().size(), 8);
  for (auto c : QString::fromUtf8(
           "、。，．：；！？）］》」』〉｝ーゝゞヽヾっゃゅょぁぃぅぇぉッャュョァィゥェォ")) {
    QVERIFY(never_starts_a_line(c));
  }
  for (auto c : QString::fromUtf8("（「日あアaA1 ,.")) {
    QVERIFY(!never_starts_a_line(c));
  }
}

void TestTooltips::wrap_tooltips_on_window()
{
  // Forty words give 199 characters, well over 64.
  const QString long_text = QString {"word "}.repeated(40).trimmed();
  QWidget window;
  // The label sits two levels below the window, so wrap_tooltips must reach grandchildren.
  auto *outer = new QWidget {&window};
  auto *label = new QLabel {outer};
  label->setToolTip(long_text);
  auto *rich = new QLabel {&window};
  rich->setToolTip("<b>" + long_text + "</b>");

  // This action never gets setToolTip; its tooltip is derived from its text and is longer than 64.
  auto *derived = new QAction {QString {"&Open a very long menu entry name "}.repeated(4), &window};
  const auto derived_tip = derived->toolTip();
  QVERIFY(derived_tip.size() > 64);
  auto *own = new QAction {"Short", &window};
  own->setToolTip(long_text);

  wrap_tooltips(&window, 64);

  QCOMPARE(label->toolTip(), fold_plain_text(long_text, QFontMetrics {m_mono}, 64));
  QVERIFY(label->toolTip().contains('\n'));
  QCOMPARE(rich->toolTip(), "<b>" + long_text + "</b>");
  // A derived tooltip is left alone and stays derived; only the action's own tooltip is folded.
  QVERIFY(!has_own_tooltip(derived));
  QCOMPARE(derived->toolTip(), derived_tip);
  QVERIFY(has_own_tooltip(own));
  QVERIFY(own->toolTip().contains('\n'));
}

QTEST_MAIN(TestTooltips)
#include "tst_tooltips.moc"
