// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <algorithm>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

#include "core/radio.h"
#include "decodes/displaytext.h"

using Spans = QList<QPair<int, int>>;

namespace
{
  // One run of text from a block together with its character format.
  struct Piece
  {
    QString text;
    QTextCharFormat format;
  };

  // Lists a block's fragments in document order, so a test can compare formats fragment by
  // fragment.
  QList<Piece> piecesOf(QTextBlock const &block)
  {
    QList<Piece> result;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      auto const f = it.fragment();
      if (f.isValid()) {
        result.append({f.text(), f.charFormat()});
      }
    }
    return result;
  }

  // The block holding the newest line: last non-empty one, or the first
  // when the pane has its newest line on top.
  QTextBlock newest(DisplayText const &pane)
  {
    // With newest on top, the first block is the newest; the empty block at the end belongs to the
    // oldest side.
    if (pane.displaySettings().scroll) {
      return pane.document()->firstBlock();
    }
    // Trailing empty blocks are skipped, because the document may end in an empty block after the
    // newest line.
    auto block = pane.document()->lastBlock();
    while (block.isValid() && block.text().isEmpty()) {
      block = block.previous();
    }
    return block;
  }

  // The format of the character at a column of a block.
  QTextCharFormat formatAt(QTextBlock const &block, int column)
  {
    // Fragment positions are absolute in the document, so they are made relative to the block
    // before being compared with the column.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      auto const f = it.fragment();
      int const from = f.position() - block.position();
      if (column >= from && column < from + f.length()) {
        return f.charFormat();
      }
    }
    // A column past the block's end gives a default format, whose colour names are not the pane's
    // white.
    return {};
  }

  QString bgOf(QTextCharFormat const &f)
  {
    return f.background().color().name();
  }
  QString fgOf(QTextCharFormat const &f)
  {
    return f.foreground().color().name();
  }

  // The columns of the doubt-marked characters of a block.
  QList<int> doubtColumns(QTextBlock const &block)
  {
    // Every character of a marked fragment is listed, so the result can be compared with a list of
    // columns.
    QList<int> columns;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      auto const f = it.fragment();
      if (f.charFormat().property(DisplayText::doubtProperty).toBool()) {
        for (int i = 0; i < f.length(); ++i) {
          columns.append(f.position() - block.position() + i);
        }
      }
    }
    return columns;
  }

  // In hhmmLine the message starts at column 21, and the 36 characters leave room before the
  // 49-column limit. hhmmssLine is two characters longer, with its message at column 23.
  QString const hhmmLine = QStringLiteral("1200 -12  0.3 1234 ~  CQ DL1ABC JO62");
  QString const hhmmssLine = QStringLiteral("120015 -12  0.3 1234 ~  CQ DL1ABC JO62");
}

// Tests DisplayText on its own: how a line is laid out and coloured, doubt marking, the block cap,
// keeping the view, held periods, replacing control characters and writing lines back out.
class TestDisplayText : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void defaultsDrawPlainLine();
  void columnLayout_data();
  void columnLayout();
  void serviceMarkBackground_data();
  void serviceMarkBackground();
  void doubtSpans_data();
  void doubtSpans();
  void countryDoubt_data();
  void countryDoubt();
  void weights_data();
  void weights();
  void wantedAndInverted();
  void overwriteAndScroll();
  void blockCapHolds_data();
  void blockCapHolds();
  void doubtFormatKeepsMarkReadable_data();
  void doubtFormatKeepsMarkReadable();
  void doubtToolTipTexts();
  void doubleClickReportsModifiers();
  void fieldColumnStartsAtFixedWidth();
  void newestLineComesIntoView_data();
  void newestLineComesIntoView();
  void heldPeriods_data();
  void heldPeriods();
  void actingCharactersShowAsMarks_data();
  void actingCharactersShowAsMarks();
  void writtenLinesLeaveOutWhatThePaneAdds_data();
  void writtenLinesLeaveOutWhatThePaneAdds();
};

// With only the text given, the line is drawn black on white at normal weight, with no doubt mark
// anywhere.
void TestDisplayText::defaultsDrawPlainLine()
{
  DisplayText pane;
  pane.appendText(hhmmLine);
  auto const pieces = piecesOf(newest(pane));
  // The two trailing blanks take the places of the mark and the country that a fully given line
  // carries there.
  QCOMPARE(newest(pane).text(), hhmmLine + QStringLiteral("  "));
  QVERIFY(!pieces.isEmpty());
  for (auto const &p : pieces) {
    QCOMPARE(bgOf(p.format), QStringLiteral("#ffffff"));
    QCOMPARE(fgOf(p.format), QStringLiteral("#000000"));
    QCOMPARE(p.format.fontWeight(), int(QFont::Normal));
    QVERIFY(!p.format.property(DisplayText::doubtProperty).toBool());
  }
}

// Each row gives the head and message the pane should split a line into, or, where laidOut is
// false, the single text the block should hold.
void TestDisplayText::columnLayout_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("head");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("laidOut");

  QTest::newRow("hhmm") << hhmmLine << hhmmLine.left(21) << hhmmLine.mid(21) << true;
  QTest::newRow("hhmmss") << hhmmssLine << hhmmssLine.left(23) << hhmmssLine.mid(23) << true;
  // Padded to 49 columns, the line holds a 23-column head and a 26-column message and is still
  // laid out.
  auto const full = hhmmssLine.leftJustified(49, QLatin1Char('X'));
  QTest::newRow("exactly 49") << full << full.left(23) << full.mid(23, 26) << true;
  // Two more columns pass the limit. The pane then keeps the line in one fragment, without its two
  // leading blanks, and adds neither mark nor country.
  auto const tooLong = QStringLiteral("  ") + full;
  QTest::newRow("50 is one fragment") << tooLong << QString {} << full << false;
  // A text shorter than five characters is all head: the message part is empty, yet the mark and
  // country are still added.
  QTest::newRow("shorter than 5") << "12"
                                  << "12"
                                  << "" << true;
}

// The pane adds the mark and the country right after the message. The head uses the text colour
// (#123456), while the country takes its own colour on white.
void TestDisplayText::columnLayout()
{
  QFETCH(QString, text);
  QFETCH(QString, head);
  QFETCH(QString, message);
  QFETCH(bool, laidOut);
  DisplayText pane;
  pane.appendText(text, "#ffffff", "#123456", 0, "*", "#000000", "Germany");
  auto const block = newest(pane);
  if (!laidOut) {
    QCOMPARE(block.text(), message);
    QCOMPARE(piecesOf(block).size(), 1);
    return;
  }
  QCOMPARE(block.text(), head + message + QStringLiteral("*Germany"));
  QCOMPARE(fgOf(formatAt(block, 0)), QStringLiteral("#123456"));
  auto const country = formatAt(block, block.text().size() - 1);
  QCOMPARE(fgOf(country), QStringLiteral("#000000"));
  QCOMPARE(bgOf(country), QStringLiteral("#ffffff"));
}

// stdType and the mark string decide the mark's background. Blue and red stand for the DX station
// and us. A "?" turns it yellow, and a colour after the mark character is used as is.
void TestDisplayText::serviceMarkBackground_data()
{
  QTest::addColumn<int>("stdType");
  QTest::addColumn<QString>("servis");
  QTest::addColumn<QString>("mark");

  QTest::newRow("blue for the DX station") << 5 << " "
                                           << "#0000ff";
  QTest::newRow("red for us") << 2 << " "
                              << "#ff0000";
  QTest::newRow("yellow for low confidence") << 3 << "?"
                                             << "#ffff00";
  // With more than one character, only the first is shown as the mark; the rest is the colour
  // name.
  QTest::newRow("tier colour of another message") << 3 << "*#00ff00"
                                                  << "#00ff00";
  QTest::newRow("one character on white") << 3 << "*"
                                          << "#ffffff";
  QTest::newRow("plain") << 0 << " "
                         << "#ffffff";
}

// Each row is checked twice, first in the light style and then in the dark one.
void TestDisplayText::serviceMarkBackground()
{
  QFETCH(int, stdType);
  QFETCH(QString, servis);
  DisplayText pane;
  pane.appendText(hhmmLine, "#ffffff", "#000000", stdType, servis, "#000000", "Germany");
  auto const block = newest(pane);
  auto const markFormat = formatAt(block, hhmmLine.size());
  // Only the first character of the mark string reaches the text.
  QCOMPARE(block.text().mid(hhmmLine.size(), 1), servis.left(1));
  QTEST(bgOf(markFormat), "mark");
  // The column after the mark is plain white again, so the mark colour does not run into the
  // country.
  QCOMPARE(bgOf(formatAt(block, hhmmLine.size() + 1)), QStringLiteral("#ffffff"));

  // Fixed mark colours follow the dark style; a tier colour is taken as is.
  DisplaySettings s;
  s.useDarkStyle = true;
  pane.setDisplaySettings(s);
  pane.appendText(hhmmLine, "#ffffff", "#000000", stdType, servis, "#000000", "Germany");
  auto const darkMark = bgOf(formatAt(newest(pane), hhmmLine.size()));
  QFETCH(QString, mark);
  // In the dark style, the fixed colours go through Radio::convert_dark, but a colour carried in
  // the mark string is not changed.
  QCOMPARE(darkMark, stdType == 3 && servis.size() > 1 ? mark : Radio::convert_dark(mark, true));
  QCOMPARE(bgOf(formatAt(newest(pane), hhmmLine.size() + 1)),
           Radio::convert_dark(QStringLiteral("#ffffff"), true));
}

// Spans are (start column, length) pairs in the line's own columns.
void TestDisplayText::doubtSpans_data()
{
  QTest::addColumn<Spans>("spans");
  QTest::addColumn<QList<int>>("columns");

  QTest::newRow("none") << Spans {} << QList<int> {};
  // The span starts at 20, one column before the message (21), so it is cut down to columns 21
  // through 24.
  QTest::newRow("clipped at the message start") << Spans {{20, 5}} << QList<int> {21, 22, 23, 24};
  // The second span overlaps the first and is dropped whole, not merged.
  QTest::newRow("overlap ignored") << Spans {{30, 4}, {28, 4}} << QList<int> {30, 31, 32, 33};
  QTest::newRow("empty span") << Spans {{25, 0}} << QList<int> {};
  // Columns 60 and up lie past the 36-character line, so nothing is marked.
  QTest::newRow("after the message end") << Spans {{60, 4}} << QList<int> {};
}

void TestDisplayText::doubtSpans()
{
  QFETCH(Spans, spans);
  DisplayText pane;
  pane.appendText(hhmmLine, "#ffffff", "#000000", 0, " ", "#000000", " ", false, false, false,
                  false, false, false, spans);
  QTEST(doubtColumns(newest(pane)), "columns");
}

// The country "?Germany?" is nine characters long, and the row gives the index the doubt mark
// starts at.
void TestDisplayText::countryDoubt_data()
{
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("marked");
  // From 0 all nine are marked, from 1 the last eight. -1 and 9 (past the end) mark none.
  QTest::newRow("whole") << 0 << 9;
  QTest::newRow("tail") << 1 << 8;
  QTest::newRow("none") << -1 << 0;
  QTest::newRow("past the end") << 9 << 0;
}

void TestDisplayText::countryDoubt()
{
  QFETCH(int, from);
  DisplayText pane;
  pane.appendText(hhmmLine, "#ffffff", "#000000", 0, " ", "#000000", "?Germany?", false, false,
                  false, false, false, false, {}, from);
  QTEST(int(doubtColumns(newest(pane)).size()), "marked");
}

// Weights are on Qt 5's scale, where Normal is 50, Medium 57, DemiBold 63, Bold 75 and ExtraBold
// 87.
void TestDisplayText::weights_data()
{
  QTest::addColumn<int>("fontWeight");
  QTest::addColumn<bool>("forceBold");
  QTest::addColumn<int>("weight");
  QTest::newRow("normal") << 50 << false << 50;
  QTest::newRow("bold line") << 50 << true << 75;
  // Per these rows, 57 is drawn at Normal while 58 and 63 are taken as demibold.
  QTest::newRow("medium font is not bold") << 57 << false << 50;
  QTest::newRow("demibold font") << 63 << false << 75;
  // A demibold font on a bold line goes one step further than Bold, to 87.
  QTest::newRow("demibold font, bold line") << 58 << true << 87;
}

void TestDisplayText::weights()
{
  QFETCH(int, fontWeight);
  QFETCH(bool, forceBold);
  DisplayText pane;
  QFont font;
  font.setWeight(fontWeight);
  pane.setContentFont(font);
  pane.appendText(hhmmLine, "#ffffff", "#000000", 0, " ", "#000000", " ", forceBold);
  QTEST(piecesOf(newest(pane)).first().format.fontWeight(), "weight");
}

// The thirteenth argument marks a wanted call: the message is italic, overlined and underlined in
// the own-call colour, and the country part is not italic.
void TestDisplayText::wantedAndInverted()
{
  DisplayText pane;
  DisplaySettings s;
  s.color_MyCall = QStringLiteral("#ff5555");
  pane.setDisplaySettings(s);
  pane.appendText(hhmmLine, "#ffffff", "#000000", 0, " ", "#000000", " ", false, false, false,
                  false, false, true);
  auto pieces = piecesOf(newest(pane));
  // Piece 0 is the head, and piece 1 the message that carries the wanted look.
  auto const message = pieces.at(1).format;
  QVERIFY(message.fontItalic());
  QVERIFY(message.fontOverline());
  QCOMPARE(message.underlineStyle(), QTextCharFormat::SingleUnderline);
  QCOMPARE(fgOf(message), QStringLiteral("#ff5555"));
  QVERIFY(!pieces.last().format.fontItalic());

  // The last argument also set turns the message the other way round: color_MyCall becomes its
  // background, with a dashed underline.
  pane.appendText(hhmmLine, "#00ff00", "#000000", 0, " ", "#000000", " ", false, false, false, true,
                  false, true, {}, -1, {}, {}, 0, true);
  pieces = piecesOf(newest(pane));
  QCOMPARE(bgOf(pieces.at(1).format), QStringLiteral("#ff5555"));
  QCOMPARE(pieces.at(1).format.underlineStyle(), QTextCharFormat::DashUnderline);
}

// The twelfth argument replaces the newest line instead of adding one. On an empty pane, it simply
// adds the line.
void TestDisplayText::overwriteAndScroll()
{
  DisplayText pane;
  pane.appendText(QStringLiteral("first"), "#ffffff", "#000000", 0, " ", "#000000", " ", false,
                  false, false, false, true);
  QCOMPARE(pane.document()->blockCount(), 1);
  // "second" is added normally, then "third" replaces it, leaving two blocks.
  pane.appendText(QStringLiteral("second"));
  pane.appendText(QStringLiteral("third"), "#ffffff", "#000000", 0, " ", "#000000", " ", false,
                  false, false, false, true);
  QCOMPARE(pane.document()->toPlainText(), QStringLiteral("first  \nthird  "));

  DisplayText top;
  DisplaySettings s;
  s.scroll = true;
  top.setDisplaySettings(s);
  top.appendText(QStringLiteral("one"));
  top.appendText(QStringLiteral("two"));
  QCOMPARE(top.document()->firstBlock().text(), QStringLiteral("two  "));
  // With newest on top, the line replaced is the top block, so "two" gives way to "owt".
  top.appendText(QStringLiteral("owt"), "#ffffff", "#000000", 0, " ", "#000000", " ", false, false,
                 false, false, true);
  // The newest-on-top document ends in an empty block after its oldest line.
  QCOMPARE(top.document()->toPlainText(), QStringLiteral("owt  \none  \n"));
  QCOMPARE(top.textCursor().blockNumber(), 0);
}

// Each row sets where the newest line goes and the most blocks the document may hold.
void TestDisplayText::blockCapHolds_data()
{
  QTest::addColumn<bool>("scroll");
  QTest::addColumn<int>("cap");
  QTest::newRow("newest at the bottom") << false << int(DisplayText::maxBlocks);
  // Every line on top relays the whole document out; a smaller cap keeps
  // the test quick and runs the same code.
  QTest::newRow("newest on top") << true << 600;
}

// Writes 25 lines more than the cap, and checks after every line that the block count never goes
// over it.
void TestDisplayText::blockCapHolds()
{
  QFETCH(bool, scroll);
  QFETCH(int, cap);
  DisplayText pane;
  DisplaySettings s;
  s.scroll = scroll;
  pane.setDisplaySettings(s);
  pane.setBlockCap(cap);
  int const total = cap + 25;
  auto lineOf = [](int i) { return QStringLiteral("%1 line").arg(i, 5, 10, QLatin1Char('0')); };
  for (int i = 0; i < total; ++i) {
    pane.appendText(lineOf(i));
    if (pane.document()->blockCount() > cap) {
      QFAIL(qPrintable(
          QStringLiteral("%1 blocks after line %2").arg(pane.document()->blockCount()).arg(i)));
    }
  }
  QVERIFY(newest(pane).text().startsWith(lineOf(total - 1)));
  // The oldest lines went; at least the newest nine tenths of the cap stay.
  auto const plain = pane.document()->toPlainText();
  QVERIFY(!plain.contains(lineOf(0)));
  QVERIFY(plain.contains(lineOf(total - cap + cap / 10)));
}

// The expected mark colour is a red, except where the background is that red (then white) or a
// light red (then black), so the mark stays visible.
void TestDisplayText::doubtFormatKeepsMarkReadable_data()
{
  QTest::addColumn<QString>("background");
  QTest::addColumn<bool>("dark");
  QTest::addColumn<QString>("mark");
  QTest::newRow("no background") << QString {} << false << "#e60000";
  QTest::newRow("white") << "#ffffff" << false << "#e60000";
  QTest::newRow("same red") << "#e60000" << false << "#ffffff";
  QTest::newRow("light red") << "#ff8080" << false << "#000000";
}

// Hands doubtFormat a format with an underline and an optional background, then reads back the
// mark it sets up.
void TestDisplayText::doubtFormatKeepsMarkReadable()
{
  QFETCH(QString, background);
  QFETCH(bool, dark);
  DisplayText pane;
  DisplaySettings s;
  s.useDarkStyle = dark;
  pane.setDisplaySettings(s);
  QTextCharFormat f;
  f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  if (!background.isEmpty()) {
    f.setBackground(QColor {background});
  }
  auto const marked = pane.doubtFormat(f);
  QTEST(marked.underlineColor().name(), "mark");
  // The underline the input carried is removed; the colour is kept in underlineColor together with
  // the doubt property.
  QCOMPARE(marked.underlineStyle(), QTextCharFormat::NoUnderline);
  QVERIFY(marked.property(DisplayText::doubtProperty).toBool());
}

// The tip text is built from the verdict's reasons, words and the SNR.
void TestDisplayText::doubtToolTipTexts()
{
  phantom_decodes::Verdict v;
  v.noAnswer = true;
  v.seenBefore = true;
  // With no reason set, the tip is empty even though noAnswer and seenBefore are set.
  QCOMPARE(DisplayText::doubtToolTip(v, QStringLiteral("Germany"), -10), QString {});

  v.reasons = phantom_decodes::reasonGrid;
  v.callWord = QStringLiteral("<DL1ABC>");
  v.gridWord = QStringLiteral("FN42");
  v.noAnswer = false;
  // The country's "&" is HTML-escaped, and the call loses its angle brackets in the text.
  auto tip = DisplayText::doubtToolTip(v, QStringLiteral("Germany & co"), -10);
  QVERIFY(tip.startsWith(
      QStringLiteral("<p>Likely phantom decode: FN42 lies outside Germany &amp; co, the country "
                     "of DL1ABC.</p>")));
  QVERIFY(tip.contains(QStringLiteral("DL1ABC has sent this grid in an earlier period too")));
  QVERIFY(tip.endsWith(QStringLiteral("like any other decode.</p>")));
  // With noAnswer false, the tip does not mention a double click.
  QVERIFY(!tip.contains(QStringLiteral("double click")));

  phantom_decodes::Verdict p;
  p.reasons = phantom_decodes::reasonPortable;
  p.portableCalls = QStringList {QStringLiteral("DL1ABC/P")};
  p.noAnswer = true;
  // A portable reason with noAnswer adds the SNR and the note that a double click still answers
  // the line.
  tip = DisplayText::doubtToolTip(p, {}, -22);
  QVERIFY(tip.contains(QStringLiteral("DL1ABC/P and  both sign /P (portable), at -22 dB")));
  QVERIFY(tip.contains(QStringLiteral("a double click still answers it")));
  QVERIFY(tip.endsWith(QStringLiteral("never spotted to PSK Reporter.</p>")));
}

// A double click on the first line reports Alt in the first argument and Control in the second.
void TestDisplayText::doubleClickReportsModifiers()
{
  DisplayText pane;
  pane.resize(400, 200);
  pane.appendText(hhmmLine);
  QSignalSpy spy {&pane, &DisplayText::selectCallsign};
  // Point (20, 8) lies on the first line of a 400 by 200 pane.
  QTest::mouseDClick(pane.viewport(), Qt::LeftButton, Qt::AltModifier, QPoint {20, 8});
  QTest::mouseDClick(pane.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint {20, 8});
  QCOMPARE(spy.size(), 2);
  QCOMPARE(spy.at(0).at(0).toBool(), true);
  QCOMPARE(spy.at(0).at(1).toBool(), false);
  QCOMPARE(spy.at(1).at(0).toBool(), false);
  QCOMPARE(spy.at(1).at(1).toBool(), true);
}

// The field width 14 is counted in blanks: the country text and the gap piece together must span
// 14 blank widths of the plain font, within a pixel.
void TestDisplayText::fieldColumnStartsAtFixedWidth()
{
  DisplayText pane;
  pane.appendText(hhmmLine, "#ffffff", "#000000", 0, " ", "#000000", "DL", false, false, false,
                  false, false, false, {}, -1, {}, QStringLiteral("[512 km]"), 14);
  auto const pieces = piecesOf(newest(pane));
  QCOMPARE(pieces.last().text, QStringLiteral("[512 km]"));
  auto const gap = pieces.at(pieces.size() - 2);
  QVERIFY(gap.text.trimmed().isEmpty());
  // The gap may use a different font than the country, so each piece is measured in its own font.
  QFontMetricsF const metrics {gap.format.font(), pane.viewport()};
  QFontMetricsF const plain {pieces.last().format.font(), pane.viewport()};
  double const width = metrics.horizontalAdvance(gap.text);
  QVERIFY(qAbs(plain.horizontalAdvance(QStringLiteral("DL")) + width -
               14 * plain.horizontalAdvance(QLatin1Char(' '))) < 1.0);
}

// Each row gives how many lines are in the pane first, what the operator did to the view, and
// whether the new line replaces the newest one.
void TestDisplayText::newestLineComesIntoView_data()
{
  QTest::addColumn<int>("before");
  QTest::addColumn<QString>("operatorDid");
  QTest::addColumn<bool>("overwrite");
  QTest::newRow("first lines fit") << 3 << QString {} << false;
  QTest::newRow("pane scrolls with its lines") << 60 << QString {} << false;
  QTest::newRow("operator scrolled up and right") << 60 << QStringLiteral("scroll") << false;
  QTest::newRow("operator selected all") << 60 << QStringLiteral("select all") << false;
  QTest::newRow("operator clicked an old line") << 60 << QStringLiteral("click") << false;
  QTest::newRow("newest line replaced") << 60 << QStringLiteral("scroll") << true;
}

// Each new line lands where the text edit itself would show a cursor put at
// the line's start, from the view the operator left, and takes the cursor.
void TestDisplayText::newestLineComesIntoView()
{
  // The pane must be shown and exposed, or the scroll bars and cursorRect would have no real
  // geometry to test.
  QFETCH(int, before);
  QFETCH(QString, operatorDid);
  QFETCH(bool, overwrite);
  DisplayText pane;
  pane.resize(300, 150);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  // Longer than the pane is wide, so that it scrolls sideways too.
  pane.appendText(QStringLiteral("1200 ") + QString(150, QLatin1Char('x')));
  for (int i = 1; i < before; ++i) {
    pane.appendText(hhmmLine);
  }
  // The bar values are read before the new line so that the second half can start the text edit
  // from the same view.
  auto *h = pane.horizontalScrollBar();
  auto *v = pane.verticalScrollBar();
  if (operatorDid == QLatin1String("scroll")) {
    v->setValue(v->minimum());
    h->setValue(h->maximum());
  } else if (operatorDid == QLatin1String("select all")) {
    // Leaves the cursor at the end, where the next line is written.
    pane.selectAll();
    QVERIFY(pane.textCursor().hasSelection());
  } else if (operatorDid == QLatin1String("click")) {
    pane.setTextCursor(QTextCursor {pane.document()->firstBlock().next()});
  }
  int const hFrom = h->value();
  int const vFrom = v->value();

  pane.appendText(hhmmssLine, "#ffffff", "#000000", 0, " ", "#000000", " ", false, false, false,
                  false, overwrite);
  auto const line = newest(pane);
  QCOMPARE(line.text().left(hhmmssLine.size()), hhmmssLine);
  // A replacing line keeps the block count, while any other line adds one.
  QCOMPARE(pane.document()->blockCount(), overwrite ? before : before + 1);
  QVERIFY(!pane.textCursor().hasSelection());
  QCOMPARE(pane.textCursor().blockNumber(), line.blockNumber());
  // The new line's start must lie inside the viewport, with any selection cleared and the cursor
  // on the new line.
  QVERIFY(pane.viewport()->rect().contains(pane.cursorRect(QTextCursor {line})));
  int const hShown = h->value();
  int const vShown = v->value();

  // Putting the old view back and setting the cursor on the line lets QTextEdit scroll by its own
  // rule; the pane must have reached the same values.
  h->setValue(hFrom);
  v->setValue(vFrom);
  pane.setTextCursor(QTextCursor {line});
  QCOMPARE(hShown, h->value());
  QCOMPARE(vShown, v->value());
}

namespace
{
  // One period as the decoder road writes it: the separator, then its
  // lines, each with its own colours, marks, doubt spans, tool tip and
  // distance; the line given by `replaced` is written again over itself,
  // as a repeated transmitted line is.
  void writePeriod(DisplayText &pane, int period, int lines, int replaced = -1)
  {
    // The separator line comes first, so with newest on top it ends up under its period's lines.
    pane.insertLineSpacer(QStringLiteral("----- period %1 -----").arg(period));
    for (int i = 0; i < lines; ++i) {
      int const k = period * 100 + i;
      QString const text = QStringLiteral("12%1 -%2  0.1 %3 ~  CQ Q%4ABC JO62")
                               .arg(k % 10000, 4, 10, QLatin1Char('0'))
                               .arg(k % 20, 2, 10, QLatin1Char('0'))
                               .arg(300 + k % 2000, 4)
                               .arg(k % 10);
      // The modulo tests vary colours, marks, bold, spans, tip and distance from line to line, so
      // a format lost in gathering shows up.
      bool const odd = i % 2 != 0;
      pane.appendText(text, odd ? "#66ff66" : "#ffffff", "#000000", i % 4, i % 3 == 0 ? "?" : " ",
                      "#000000", odd ? " Germany" : " ", i % 5 == 0, false, i % 3 == 1, i % 7 == 3,
                      false, i % 4 == 2, i % 3 == 2 ? Spans {{24, 6}} : Spans {}, -1,
                      odd ? QStringLiteral("<p>tip %1</p>").arg(k) : QString {},
                      odd ? QStringLiteral("%1 km").arg(k) : QString {}, 14);
      if (i == replaced) {
        pane.appendText(QStringLiteral("12%1  Tx      1500 ~  Q1ABC Q2ABC RR73").arg(period),
                        "#ffff00", "#000000", 0, " ", "#000000", " ", false, false, false, false,
                        false);
        // The 73 line is written with the replace argument set, so it takes the place of the RR73
        // line just written; only the 73 line remains.
        pane.appendText(QStringLiteral("12%1  Tx      1500 ~  Q1ABC Q2ABC 73").arg(period),
                        "#ffff00", "#000000", 0, " ", "#000000", " ", false, false, false, false,
                        true);
      }
    }
  }

  // One entry per block, empty ones included, in document order.
  QStringList blockTexts(DisplayText const &pane)
  {
    QStringList texts;
    for (auto b = pane.document()->firstBlock(); b.isValid(); b = b.next()) {
      texts << b.text();
    }
    return texts;
  }
}

// Each row sets the scroll direction, the block cap, how many old lines come first and how many
// lines each period has.
void TestDisplayText::heldPeriods_data()
{
  QTest::addColumn<bool>("scroll");  // newest line on top
  QTest::addColumn<int>("cap");
  QTest::addColumn<int>("before");  // lines in the pane before the periods
  QTest::addColumn<int>("lines");   // per period
  for (bool const scroll : {true, false}) {
    auto const row = [scroll](char const *name) -> QTestData & {
      return QTest::addRow("%s, %s", scroll ? "newest on top" : "newest at the bottom", name);
    };
    row("room for all") << scroll << int(DisplayText::maxBlocks) << 3 << 6;
    row("empty pane") << scroll << int(DisplayText::maxBlocks) << 0 << 6;
    // 19 old lines in a cap of 20 force each period to push out older lines.
    row("full pane gives up its oldest lines") << scroll << 20 << 19 << 6;
    // With cap 10, a tenth is one line, so the bottom-up pane gives up its oldest tenth more than
    // once.
    row("full pane gives up its oldest tenth twice") << scroll << 10 << 9 << 4;
    // Eight lines in a cap of 6 means a period cannot fit whole.
    row("period longer than the pane") << scroll << 6 << 5 << 8;
  }
}

// The lines of a period held and written in one edit make the same pane as
// the same lines written one by one: same order (newest on top, the
// separator under its period's lines; or newest at the bottom), same
// colours and marks, the same lines trimmed, and the same view.
void TestDisplayText::heldPeriods()
{
  // byLine is written line by line; gathered has gatherLines called before each period. The two
  // must end up identical.
  QFETCH(bool, scroll);
  QFETCH(int, cap);
  QFETCH(int, before);
  QFETCH(int, lines);
  DisplaySettings s;
  s.scroll = scroll;
  s.color_MyCall = QStringLiteral("#ff6666");
  DisplayText byLine;
  DisplayText gathered;
  // Both panes are shown, so the view comparisons at the end use real scroll geometry.
  for (auto *pane : {&byLine, &gathered}) {
    pane->setDisplaySettings(s);
    pane->setBlockCap(cap);
    pane->resize(400, 200);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    for (int i = 0; i < before; ++i) {
      pane->appendText(QStringLiteral("1159%1 old line").arg(i, 2, 10, QLatin1Char('0')));
    }
  }

  for (int period = 1; period <= 2; ++period) {
    writePeriod(byLine, period, lines, period == 2 ? 2 : -1);
    QStringList const held = blockTexts(gathered);
    gathered.gatherLines();
    writePeriod(gathered, period, lines, period == 2 ? 2 : -1);
    // In the first period, the held lines must not be in the document until the event loop has
    // run.
    if (period == 1) {
      QCOMPARE(blockTexts(gathered), held);  // nothing written yet
    }
    // Running the event loop lets the gathered pane write its held lines.
    QCoreApplication::processEvents();
    QCOMPARE(blockTexts(gathered), blockTexts(byLine));
  }

  // The order, read oldest first.
  QStringList expected;
  for (int i = 0; i < before; ++i) {
    expected << QStringLiteral("1159%1 old line").arg(i, 2, 10, QLatin1Char('0'));
  }
  for (int period = 1; period <= 2; ++period) {
    expected << QStringLiteral("----- period %1 -----").arg(period);
    for (int i = 0; i < lines; ++i) {
      expected << QStringLiteral("12%1").arg((period * 100 + i) % 10000, 4, 10, QLatin1Char('0'));
      if (period == 2 && i == 2) {
        expected << QStringLiteral("122  Tx      1500 ~  Q1ABC Q2ABC 73");
      }
    }
  }
  auto texts = blockTexts(gathered);
  // Newest on top, expected is reversed and cut to cap - 1 lines, because the empty last block
  // takes one of the cap's places.
  if (scroll) {
    // Newest on top, over the empty block that ends the document; the
    // oldest lines give way one by one.
    QVERIFY(texts.takeLast().isEmpty());
    std::reverse(expected.begin(), expected.end());
    expected = expected.mid(0, cap - 1);
    QCOMPARE(texts.size(), expected.size());
  } else {
    // Newest at the bottom; the oldest lines give way a tenth at a time.
    QVERIFY(texts.size() <= cap);
    // The bottom-up pane may have dropped up to a tenth of the cap at once. With cap 6 that is
    // max(1, 0) = 1 line, so at least 5 remain.
    QVERIFY(texts.size() >= qMin(expected.size(), cap - qMax(1, cap / 10)));
    // The expected list is cut to the newest lines so it lines up with what the pane kept.
    expected = expected.mid(expected.size() - texts.size());
  }
  for (int i = 0; i < expected.size(); ++i) {
    QVERIFY2(texts[i].startsWith(expected[i]), qPrintable(texts[i] + " / " + expected[i]));
  }

  // The look, piece by piece.
  auto a = byLine.document()->firstBlock();
  auto b = gathered.document()->firstBlock();
  for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
    QCOMPARE(b.blockFormat(), a.blockFormat());
    QCOMPARE(b.charFormat(), a.charFormat());
    auto const pa = piecesOf(a);
    auto const pb = piecesOf(b);
    QCOMPARE(pb.size(), pa.size());
    for (int i = 0; i < pa.size(); ++i) {
      QCOMPARE(pb[i].text, pa[i].text);
      QVERIFY2(pb[i].format == pa[i].format, qPrintable(pa[i].text));
    }
  }
  // Both walks must end together, so neither pane has an extra block.
  QVERIFY(!a.isValid() && !b.isValid());
  // The cursor and both scroll bars must match too, so gathering does not move the operator's
  // view.
  QCOMPARE(gathered.textCursor().position(), byLine.textCursor().position());
  QCOMPARE(gathered.verticalScrollBar()->value(), byLine.verticalScrollBar()->value());
  QCOMPARE(gathered.horizontalScrollBar()->value(), byLine.horizontalScrollBar()->value());
}

void TestDisplayText::actingCharactersShowAsMarks_data()
{
  // Each row gives a character that would reorder or break a line, and the scroll direction.
  QTest::addColumn<QChar>("hostile");
  QTest::addColumn<bool>("scroll");
  QTest::newRow("right-to-left override") << QChar {0x202E} << false;
  QTest::newRow("right-to-left override, newest on top") << QChar {0x202E} << true;
  QTest::newRow("left-to-right embedding") << QChar {0x202A} << false;
  QTest::newRow("right-to-left isolate") << QChar {0x2067} << false;
  QTest::newRow("pop directional isolate") << QChar {0x2069} << false;
  QTest::newRow("right-to-left mark") << QChar {0x200F} << false;
  QTest::newRow("arabic letter mark") << QChar {0x061C} << false;
  QTest::newRow("line separator") << QChar {0x2028} << false;
  QTest::newRow("paragraph separator") << QChar {0x2029} << false;
  QTest::newRow("paragraph separator, newest on top") << QChar {0x2029} << true;
  QTest::newRow("carriage return") << QChar {'\r'} << false;
  QTest::newRow("NUL") << QChar {0} << false;
  QTest::newRow("next line (C1)") << QChar {0x85} << false;
}

// A decoder line carrying a character that would act (reorder the line,
// break it, start a new block) shows a replacement mark in its place; the
// line stays one block with its columns, and the lines around it keep
// theirs.
void TestDisplayText::actingCharactersShowAsMarks()
{
  QFETCH(QChar, hostile);
  QFETCH(bool, scroll);
  DisplaySettings s;
  s.scroll = scroll;
  DisplayText pane;
  pane.setDisplaySettings(s);
  QString const before = QStringLiteral("120000 -10  0.1 1000 ~  CQ K1ABC FN42");
  QString const after = QStringLiteral("120000  -5  0.2  900 ~  CQ G4XYZ IO91");
  QString hostileLine = hhmmssLine;
  // The character is inserted before the call and before " JO62". The call's index is then taken
  // from the changed line, so the span covers DL1ABC itself.
  hostileLine.insert(hostileLine.indexOf("DL1ABC"), hostile);
  hostileLine.insert(hostileLine.indexOf(" JO62"), hostile);
  int const call = hostileLine.indexOf("DL1ABC");
  pane.appendText(before);
  pane.appendText(hostileLine, "#ffffff", "#000000", 0, " ", "#000000", " ", false, false, false,
                  false, false, false, Spans {{call, 6}});
  pane.appendText(after);

  // U+FFFD takes one column per character replaced, so the text keeps its length and columns.
  QString shown = hostileLine;
  shown.replace(hostile, QChar {0xFFFD});
  QStringList lines {before + "  ", shown + "  ", after + "  "};
  if (scroll) {
    std::reverse(lines.begin(), lines.end());
    lines << QString {};  // the newest-on-top pane's empty last block
  }
  QCOMPARE(blockTexts(pane), lines);
  QCOMPARE(pane.document()->toPlainText(), lines.join('\n'));
  // Block 1 is the middle line in either direction, so it is the changed line both times.
  auto const block = pane.document()->findBlockByNumber(1);
  // The doubt span still covers exactly the six letters of DL1ABC.
  QCOMPARE(doubtColumns(block),
           (QList<int> {call, call + 1, call + 2, call + 3, call + 4, call + 5}));
}

// A line as its writer laid it out: the country and distance columns the
// pane adds are no part of it; a service mark other than a blank stands in
// the mark column, as in a decoder's line with its flag.
void TestDisplayText::writtenLinesLeaveOutWhatThePaneAdds_data()
{
  QTest::addColumn<bool>("scroll");
  QTest::newRow("newest at the bottom") << false;
  QTest::newRow("newest on top") << true;
}

// writtenLines gives the lines back as they were written, in document order: without the country
// or distance, and with the mark only where it is not a blank.
void TestDisplayText::writtenLinesLeaveOutWhatThePaneAdds()
{
  QFETCH(bool, scroll);
  DisplayText pane;
  DisplaySettings s;
  s.scroll = scroll;
  pane.setDisplaySettings(s);
  // Fifty characters pass the 49-column layout, so this line comes back exactly as written.
  QString const longLine = hhmmssLine.leftJustified(50, QLatin1Char('x'));
  // The mark is a blank, so the line comes back bare, without its country or distance.
  pane.appendText(hhmmssLine, "#ffffff", "#000000", 0, " ", "#000000", " Germany", false, false,
                  false, false, false, false, {}, -1, {}, QStringLiteral("1234 km"), 14);
  // For an hhmm line the mark sits at column 47, after a 21-column head and a 26-column message,
  // so the line is padded to 47.
  pane.appendText(hhmmLine, "#ffffff", "#000000", 0, "*", "#000000", "Germany");
  // For an hhmmss line the mark sits at column 49, and the doubt marks leave no trace in the
  // written text.
  pane.appendText(hhmmssLine, "#ffffff", "#000000", 0, "?", "#000000", " Germany", false, false,
                  false, false, false, false, Spans {{27, 6}}, 1);
  pane.appendText(longLine);
  // A spacer line comes back as its own text.
  pane.insertLineSpacer(QStringLiteral("---- 20m ----"));
  QStringList expected {hhmmssLine, hhmmLine.leftJustified(47) + "*",
                        hhmmssLine.leftJustified(49) + "?", longLine,
                        QStringLiteral("---- 20m ----")};
  if (scroll)
    std::reverse(expected.begin(), expected.end());
  QStringList written = pane.writtenLines();
  // Empty entries are dropped, such as the newest-on-top pane's empty last block.
  written.removeAll(QString {});
  QCOMPARE(written, expected);
}

QTEST_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
