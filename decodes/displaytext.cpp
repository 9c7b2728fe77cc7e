// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/displaytext.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "core/radio.h"
#include "core/textrules.h"
#include "settings/swatch_contrast.h"

namespace
{
  constexpr int trimFraction {10};
  constexpr double zigzagStep {3.0};
  constexpr double zigzagHeight {3.0};
  // Relative luminance at which black and white contrast equally.
  constexpr double blackOrWhite {0.17912878474779198};
}

DisplayText::DisplayText(QWidget *parent)
  : QTextEdit {parent}
{
  setReadOnly(true);
  viewport()->setCursor(Qt::ArrowCursor);
  setLineWrapMode(QTextEdit::NoWrap);
  setStyleSheet(QString {});
  document()->setMaximumBlockCount(m_blockCap);
  QTextOption option = document()->defaultTextOption();
  option.setTextDirection(Qt::LeftToRight);
  document()->setDefaultTextOption(option);
}

void DisplayText::setConfiguration(Configuration const *config)
{
  if (config) {
    setDisplaySettings(DisplaySettings::from(*config));
  }
}

void DisplayText::setDisplaySettings(DisplaySettings const &settings)
{
  // Held lines are written as the pane was set when they came.
  writeHeld();
  m_settings = settings;
}

void DisplayText::setBlockCap(int blocks)
{
  writeHeld();
  m_blockCap = blocks > 1 ? blocks : 2;
}

void DisplayText::setContentFont(QFont const &font)
{
  m_charFormat.setFont(font);
  m_contentFontBold = font.weight() > 57;
  m_charFormat.setFontItalic(false);
}

QString DisplayText::dark(QString const &colour) const
{
  return Radio::convert_dark(colour, m_settings.useDarkStyle);
}

void DisplayText::gatherLines()
{
  if (m_gathering) {
    return;
  }
  m_gathering = true;
  QMetaObject::invokeMethod(this, &DisplayText::flushLines, Qt::QueuedConnection);
}

void DisplayText::flushLines()
{
  m_gathering = false;
  writeHeld();
}

void DisplayText::writeHeld()
{
  if (m_pending.isEmpty()) {
    return;
  }
  auto lines = std::move(m_pending);
  m_pending.clear();
  if (m_settings.scroll) {
    writeHeldOnTop(lines);
  } else {
    writeHeldAtBottom(lines);
  }
}

void DisplayText::writeHeldOnTop(QList<Written> lines)
{
  // More lines than the pane holds: the oldest of them would only be
  // written to be cut again.
  if (lines.size() > m_blockCap - 1) {
    lines.erase(lines.begin(), lines.end() - (m_blockCap - 1));
  }
  auto *doc = document();
  int const count = lines.size();
  // Room at the bottom first, in an edit of its own, so that one edit at
  // the top and one at the bottom are not laid out as one that spans the
  // whole document.
  if (doc->blockCount() > m_blockCap - count) {
    QTextCursor cut {doc};
    cut.beginEditBlock();
    trimBottom(m_blockCap - count);
    cut.endEditBlock();
  }
  // Each line goes on top as it would on its own; laid out once, at the
  // end of the edit.
  QTextCursor edit {doc};
  QTextCursor cursor {doc};
  edit.beginEditBlock();
  for (auto const &line : qAsConst(lines)) {
    cursor = QTextCursor {doc};
    writeLine(cursor, line);
    cursor.insertBlock();
  }
  edit.endEditBlock();
  auto *view = viewport();
  bool const updates = view->updatesEnabled();
  view->setUpdatesEnabled(false);
  setTextCursor(cursor);
  view->setUpdatesEnabled(updates);
  doc->setMaximumBlockCount(m_blockCap);
}

void DisplayText::writeHeldAtBottom(QList<Written> const &lines)
{
  // The lines at the top that writing them one by one would cut (a tenth
  // each time a line finds the pane full), worked out beforehand and cut in
  // an edit of their own.
  auto *doc = document();
  int const before = doc->isEmpty() ? 0 : doc->blockCount();
  int blocks = doc->blockCount();
  bool empty = doc->isEmpty();
  int cut = 0;
  for (int i = 0; i < lines.size(); ++i) {
    if (blocks >= m_blockCap) {
      int const tenth = qMin(qMax(1, m_blockCap / trimFraction), blocks - 1);
      blocks -= tenth;
      cut += tenth;
    }
    if (!empty) {
      ++blocks;
    }
    empty = false;
  }
  if (cut > 0 && cut >= before) {
    // The cuts would reach lines of this batch: a pane held smaller than
    // one read of the decoder's output.
    for (auto const &line : lines) {
      writeNow(line, false);
    }
    return;
  }
  if (cut > 0) {
    QTextCursor top {doc};
    top.beginEditBlock();
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, cut);
    top.removeSelectedText();
    top.endEditBlock();
  }
  // Then every line below the last in one edit: the text edit lays out
  // the lines once and the line above them once, where each line on its
  // own would lay out the line above it again, and resizes its scroll bars
  // once.
  QTextCursor edit {doc};
  QTextCursor cursor {doc};
  edit.beginEditBlock();
  for (auto const &line : lines) {
    cursor = QTextCursor {doc};
    cursor.movePosition(QTextCursor::End);
    if (doc->isEmpty()) {
      cursor.setCharFormat(line.startFormat);
    } else {
      cursor.insertBlock();
    }
    writeLine(cursor, line);
  }
  bool const atBottom = !isRightToLeft();
  cursor.movePosition(atBottom ? QTextCursor::EndOfBlock : QTextCursor::StartOfBlock);
  edit.endEditBlock();
  showNewest(cursor, atBottom);
  doc->setMaximumBlockCount(m_blockCap);
}

void DisplayText::trimBottom(int blocks)
{
  // The oldest (bottom) line is the one before the empty block that ends
  // the document.
  auto *doc = document();
  while (doc->blockCount() > blocks) {
    auto last = doc->lastBlock();
    auto victim = last.text().isEmpty() ? last.previous() : last;
    if (!victim.isValid()) {
      break;
    }
    QTextCursor cut {victim};
    cut.beginEditBlock();
    cut.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cut.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.endEditBlock();
  }
}

void DisplayText::writeLine(QTextCursor &cursor, Written const &line)
{
  for (auto const &piece : line.pieces) {
    cursor.insertText(piece.first, piece.second);
  }
}

DisplayText::Written
DisplayText::compose(QString const &text, QString const &bg, QString const &color, int std_type,
                     QString const &servis, QString const &servis_color, QString const &cntry,
                     bool forceBold, bool strikethrough, bool underline, bool DXped, bool wanted,
                     QList<QPair<int, int>> const &doubtful, int cntryDoubtFrom,
                     QString const &toolTip, QString const &field, int fieldColumns, bool inverted)
{
  Written line;
  // Every piece is shown as text: a decoder line or a peer's text that
  // carries a direction override or a line or paragraph separator would
  // otherwise reorder the line, break it or start a new block in the pane.
  auto put = [&line](QString const &piece, QTextCharFormat const &format) {
    line.pieces.append(qMakePair(visible_text::marked(piece), format));
  };
  // The line's own text, told from the pane's additions by its format.
  auto putColumns = [&put](QString const &piece, QTextCharFormat format) {
    format.setProperty(columnsProperty, true);
    put(piece, format);
  };
  QString mark;
  if (std_type == 5) {
    mark = dark(QStringLiteral("#0000ff"));
  } else if (std_type == 2) {
    mark = dark(QStringLiteral("#ff0000"));
  } else if (servis == QLatin1String("?")) {
    mark = dark(QStringLiteral("#ffff00"));
  } else if (std_type == 3 && servis.size() >= 2) {
    mark = servis.mid(1);
  } else {
    mark = dark(QStringLiteral("#ffffff"));
  }

  if (toolTip.isEmpty()) {
    m_charFormat.clearProperty(QTextFormat::TextToolTip);
  } else {
    m_charFormat.setToolTip(toolTip);
  }
  line.startFormat = m_charFormat;

  int weight = QFont::Normal;
  if (forceBold) {
    weight = m_contentFontBold ? QFont::Black : QFont::Bold;
  } else if (m_contentFontBold) {
    weight = QFont::Bold;
  }
  m_charFormat.setFontWeight(weight);
  m_charFormat.setForeground(QBrush {QColor {color}});
  m_charFormat.setBackground(QBrush {QColor {bg}});

  if (text.size() > 49) {
    putColumns(text.trimmed(), m_charFormat);
    return line;
  }
  int const start = (text.size() > 4 && text.at(4) == QLatin1Char(' ')) ? 21 : 23;
  putColumns(text.left(start), m_charFormat);
  int const end = qMin(text.size(), start + 26);

  m_charFormat.setFontStrikeOut(strikethrough);
  auto style = QTextCharFormat::NoUnderline;
  if (DXped && underline) {
    style = QTextCharFormat::WaveUnderline;
  } else if (DXped) {
    style = QTextCharFormat::DashUnderline;
  } else if (underline) {
    style = QTextCharFormat::SingleUnderline;
  }
  m_charFormat.setUnderlineStyle(style);
  if (wanted) {
    m_charFormat.setFontItalic(true);
    m_charFormat.setFontOverline(true);
    if (inverted) {
      m_charFormat.setBackground(QBrush {QColor {m_settings.color_MyCall}});
    } else {
      m_charFormat.setForeground(QBrush {QColor {m_settings.color_MyCall}});
    }
    if (!underline && !DXped) {
      m_charFormat.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    }
  }

  int p = start;
  for (auto const &span : doubtful) {
    int const a = qMax(span.first, p);
    int const b = qMin(span.first + span.second, end);
    if (b <= a) {
      continue;
    }
    if (a > p) {
      putColumns(text.mid(p, a - p), m_charFormat);
    }
    putColumns(text.mid(a, b - a), doubtFormat(m_charFormat));
    p = b;
  }
  if (p < end) {
    putColumns(text.mid(p, end - p), m_charFormat);
  }

  if (wanted) {
    m_charFormat.setFontItalic(false);
    m_charFormat.setFontOverline(false);
    if (!underline && !DXped) {
      m_charFormat.clearProperty(QTextFormat::TextUnderlineStyle);
    }
  }
  m_charFormat.setFontStrikeOut(false);
  m_charFormat.setUnderlineStyle(QTextCharFormat::NoUnderline);
  m_charFormat.setBackground(QBrush {QColor {mark}});
  m_charFormat.setForeground(QBrush {QColor {servis_color}});
  if (!servis.isEmpty()) {
    auto format = m_charFormat;
    format.setProperty(serviceMarkProperty, true);
    put(servis.left(1), format);
  }
  m_charFormat.setBackground(QBrush {QColor {dark(QStringLiteral("#ffffff"))}});
  m_charFormat.setForeground(QBrush {QColor {dark(QStringLiteral("#000000"))}});
  if (cntryDoubtFrom >= 0 && cntryDoubtFrom < cntry.size()) {
    if (cntryDoubtFrom > 0) {
      put(cntry.left(cntryDoubtFrom), m_charFormat);
    }
    put(cntry.mid(cntryDoubtFrom), doubtFormat(m_charFormat));
  } else if (!cntry.isEmpty()) {
    put(cntry, m_charFormat);
  }
  if (!field.isEmpty()) {
    QFontMetricsF const metrics {m_charFormat.font(), viewport()};
    double const w = metrics.horizontalAdvance(cntry);
    double const s = metrics.horizontalAdvance(QLatin1Char(' '));
    int n = 1;
    double x = 0.0;
    if (s > 0) {
      double const d = fieldColumns * s - w;
      if (d >= s - 0.000001) {
        n = static_cast<int>(std::floor(d / s + 0.000001));
        x = qMax((d - n * s) / n, 0.0);
      }
    }
    auto spacing = m_charFormat;
    if (x > 0) {
      auto font = spacing.font();
      font.setLetterSpacing(QFont::AbsoluteSpacing, x);
      spacing.setFont(font);
    }
    put(QString(n, QLatin1Char(' ')), spacing);
    put(field, m_charFormat);
  }
  return line;
}

void DisplayText::appendText(QString const &text, QString const &bg, QString const &color,
                             int std_type, QString const &servis, QString const &servis_color,
                             QString const &cntry, bool forceBold, bool strikethrough,
                             bool underline, bool DXped, bool overwrite, bool wanted,
                             QList<QPair<int, int>> const &doubtful, int cntryDoubtFrom,
                             QString const &toolTip, QString const &field, int fieldColumns,
                             bool inverted)
{
  auto line = compose(text, bg, color, std_type, servis, servis_color, cntry, forceBold,
                      strikethrough, underline, DXped, wanted, doubtful, cntryDoubtFrom, toolTip,
                      field, fieldColumns, inverted);
  if (m_gathering && !overwrite) {
    m_pending.append(std::move(line));
    return;
  }
  // A line that replaces the newest one needs the lines held before it.
  writeHeld();
  writeNow(line, overwrite);
}

void DisplayText::writeNow(Written const &line, bool overwrite)
{
  auto *doc = document();
  // A cursor of its own, moved only inside the edit block below: moved
  // outside one, a cursor works out its x and shapes the line it lands on.
  QTextCursor cursor {doc};
  if (m_settings.scroll) {
    // Newest line on top: a full pane gives up its oldest (bottom) line so
    // that the cap applied below never cuts the line just written at the
    // top.
    trimBottom(m_blockCap - 1);
  } else {
    // A full pane gives up its oldest tenth in one edit. Every removal at
    // the top makes the text edit lay the whole document out again, which
    // costs milliseconds at 10,000 lines: once per thousand lines, not once
    // per line. The pane still never holds more than the cap.
    if (doc->blockCount() >= m_blockCap) {
      QTextCursor cut {doc};
      cut.beginEditBlock();
      cut.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                       qMax(1, m_blockCap / trimFraction));
      cut.removeSelectedText();
      cut.endEditBlock();
    }
  }
  // One edit block per line: the text edit then lays the document out once
  // per line instead of once per fragment.
  cursor.beginEditBlock();
  if (m_settings.scroll) {
    if (overwrite) {
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
  } else {
    cursor.movePosition(QTextCursor::End);
    if (!doc->isEmpty()) {
      if (overwrite) {
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
      } else {
        cursor.insertBlock();
      }
    } else {
      cursor.setCharFormat(line.startFormat);
    }
  }
  writeLine(cursor, line);

  bool const atBottom = !m_settings.scroll && !isRightToLeft();
  if (atBottom) {
    // The pane's cursor waits at the end of the newest line: the next line,
    // written after it, carries it along, so the common case needs no
    // setTextCursor() below, whose visibility check shapes the line again.
    cursor.movePosition(QTextCursor::EndOfBlock);
  } else if (!m_settings.scroll || overwrite) {
    cursor.movePosition(QTextCursor::StartOfBlock);
  } else {
    cursor.insertBlock();
  }
  cursor.endEditBlock();
  showNewest(cursor, atBottom);
  doc->setMaximumBlockCount(m_blockCap);
}

void DisplayText::showNewest(QTextCursor const &cursor, bool atBottom)
{
  // With the viewport's updates held, the scroll only moves the view and the
  // lines of one period are painted once, when the event loop next runs,
  // rather than shifted line by line.
  auto *view = viewport();
  bool const updates = view->updatesEnabled();
  view->setUpdatesEnabled(false);
  if (atBottom) {
    auto const current = textCursor();
    if (current.hasSelection() || current.position() != cursor.position()) {
      // Drops a selection the operator made in the pane.
      setTextCursor(cursor);
    }
    showLineStart(cursor.block());
  } else {
    // Also scrolls the new line into view.
    setTextCursor(cursor);
  }
  view->setUpdatesEnabled(updates);
}

QStringList DisplayText::writtenLines() const
{
  QStringList lines;
  for (auto block = document()->begin(); block.isValid(); block = block.next())
    lines << writtenLine(block);
  return lines;
}

QString DisplayText::writtenLine(QTextBlock const &block)
{
  QString columns;
  QString mark;
  bool written = false;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    auto const fragment = it.fragment();
    auto const format = fragment.charFormat();
    if (format.boolProperty(columnsProperty)) {
      columns += fragment.text();
      written = true;
    } else if (format.boolProperty(serviceMarkProperty)) {
      mark += fragment.text();
    }
  }
  if (!written)
    return block.text();
  mark = mark.trimmed();
  if (!mark.isEmpty()) {
    int const markAt = (columns.size() > 4 && columns.at(4) == QLatin1Char(' ')) ? 47 : 49;
    columns = columns.leftJustified(markAt) + mark;
  }
  return columns;
}

void DisplayText::showLineStart(QTextBlock const &block)
{
  // What the text edit does to bring a cursor at the start of the line into
  // view (its rectangle widened by five pixels to each side), computed from
  // the line's layout instead of shaping its text once more.
  auto const *layout = block.layout();
  if (!layout || layout->lineCount() == 0) {
    ensureCursorVisible();
    return;
  }
  auto const box = document()->documentLayout()->blockBoundingRect(block);
  auto const line = layout->lineAt(0);
  QRect const rect =
      QRectF {box.left() + line.x() - 5.0, box.top() + line.y(), 11.0, line.height()}.toRect();
  auto *h = horizontalScrollBar();
  auto *v = verticalScrollBar();
  int const width = viewport()->width();
  int const height = viewport()->height();
  if (rect.x() < h->value()) {
    h->setValue(rect.x());
  } else if (rect.x() + rect.width() > h->value() + width) {
    h->setValue(rect.x() + rect.width() - width);
  }
  if (rect.y() < v->value()) {
    v->setValue(rect.y());
  } else if (rect.y() + rect.height() > v->value() + height) {
    v->setValue(rect.y() + rect.height() - height);
  }
}

QTextCharFormat DisplayText::doubtFormat(QTextCharFormat format) const
{
  format.setUnderlineStyle(QTextCharFormat::NoUnderline);
  QColor colour {dark(QStringLiteral("#e60000"))};
  if (format.hasProperty(QTextFormat::BackgroundBrush)) {
    auto const background = format.background().color();
    if (background.isValid() && swatch_contrast::ratio(colour, background) < 2.0) {
      colour = swatch_contrast::luminance(background) >= blackOrWhite ? QColor {Qt::black}
                                                                      : QColor {Qt::white};
    }
  }
  format.setUnderlineColor(colour);
  format.setProperty(doubtProperty, true);
  return format;
}

void DisplayText::paintEvent(QPaintEvent *event)
{
  QTextEdit::paintEvent(event);

  QPainter painter {viewport()};
  painter.setRenderHint(QPainter::Antialiasing);
  auto const clip = event->rect();
  painter.setClipRect(clip);
  double const top = clip.top();
  double const bottom = clip.bottom();

  auto const *h = horizontalScrollBar();
  int const hOffset = layoutDirection() == Qt::RightToLeft ? h->maximum() - h->value() : h->value();
  int const vOffset = verticalScrollBar()->value();

  auto *layout = document()->documentLayout();
  auto block = cursorForPosition(QPoint {0, qMax(clip.top(), 0)}).block();
  if (block.previous().isValid()) {
    block = block.previous();
  }
  for (; block.isValid(); block = block.next()) {
    auto const rect = layout->blockBoundingRect(block);
    double const y = rect.top() - vOffset;
    if (y > bottom) {
      break;
    }
    if (y + rect.height() + 1.5 + 2.0 < top || !block.layout()) {
      continue;
    }
    double const x0 = rect.left() - hOffset;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      auto const fragment = it.fragment();
      if (!fragment.isValid() || fragment.length() == 0 ||
          !fragment.charFormat().property(doubtProperty).toBool()) {
        continue;
      }
      int const p = fragment.position() - block.position();
      int const n = fragment.length();
      auto const line = block.layout()->lineForTextPosition(p);
      if (!line.isValid()) {
        continue;
      }
      double const yb = line.y() + y + line.ascent() + line.descent() - 1.0;
      double const xa = line.cursorToX(p) + x0;
      double const xe = line.cursorToX(p + n) + x0;
      QPainterPath path {QPointF {xa, yb}};
      bool up = true;
      for (double x = xa; x < xe; x += zigzagStep) {
        double const next = qMin(x + zigzagStep, xe);
        path.quadTo(QPointF {(x + next) / 2, up ? yb - zigzagHeight : yb + zigzagHeight},
                    QPointF {next, yb});
        up = !up;
      }
      QPen pen {fragment.charFormat().underlineColor(), 2.0, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin};
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
    }
  }
}

QString DisplayText::doubtToolTip(phantom_decodes::Verdict const &verdict, QString const &country,
                                  int snr)
{
  using namespace phantom_decodes;
  QStringList lines;
  auto const bare = bareCall(verdict.callWord);
  if (verdict.reasons & reasonGrid) {
    lines << tr("Likely phantom decode: %1 lies outside %2, the country of %3.")
                 .arg(verdict.gridWord, country, bare);
    if (verdict.seenBefore) {
      lines << tr("%1 has sent this grid in an earlier period too: most likely a station "
                  "operating away from home.")
                   .arg(bare);
    }
  }
  if (verdict.reasons & reasonRover) {
    for (auto const &call : verdict.roverCalls) {
      lines << tr("Likely phantom decode: %1 signs /R (rover) below 30 MHz, and /R is a single "
                  "bit of the message.")
                   .arg(bareCall(call));
    }
  }
  if (verdict.reasons & reasonPortable) {
    auto const first = verdict.portableCalls.value(0);
    auto const second = verdict.portableCalls.value(1);
    lines << tr("Likely phantom decode: %1 and %2 both sign /P (portable), at %3 dB below 30 "
                "MHz; genuine park-to-park contacts are stronger.")
                 .arg(bareCall(first), bareCall(second), QString::number(snr));
  }
  if (verdict.reasons & reasonWhere) {
    lines << tr("Likely phantom decode: the prefix of %1 belongs to no country in cty.dat.")
                 .arg(bare);
  }
  if (lines.isEmpty()) {
    return {};
  }
  if (verdict.noAnswer) {
    lines << tr("Not answered automatically; a double click still answers it.");
  }
  if (!lowConfidence(verdict)) {
    lines << tr("No longer of low confidence: it goes to UDP clients and PSK Reporter like any "
                "other decode.");
  } else {
    lines << tr("Sent to UDP clients as a low-confidence decode, and never spotted to PSK "
                "Reporter.");
  }
  QString result;
  for (auto const &line : lines) {
    result += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
  }
  return result;
}

void DisplayText::insertLineSpacer(QString const &text)
{
  appendText(text, dark(QStringLiteral("#d3d3d3")), dark(QStringLiteral("#000000")), 0,
             QStringLiteral(" "), dark(QStringLiteral("#000000")), QStringLiteral(" "), true);
}

void DisplayText::mouseDoubleClickEvent(QMouseEvent *event)
{
  auto const modifiers = event->modifiers();
  QTextEdit::mouseDoubleClickEvent(event);
  Q_EMIT selectCallsign(modifiers.testFlag(Qt::AltModifier),
                        modifiers.testFlag(Qt::ControlModifier));
}
