// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/reception_status.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "maps/worldmap_paint.h"

namespace
{
  // The report ramp's ranges, weakest first; fixed, not translated.
  QString const rampTexts[4] = {
      QStringLiteral("\u2264 \u221218"),
      QStringLiteral("\u221217\u2026\u221210"),
      QStringLiteral("\u22129\u2026\u22121"),
      QStringLiteral("\u2265 0 dB"),
  };

  // Builds the pen for the legend's symbol outlines, with square caps and bevel joins.
  QPen solidPen(QColor const &colour, double width)
  {
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
  }
}

ReceptionStatus::ReceptionStatus(QWidget *parent)
  : QWidget(parent)
{
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

ReceptionStatus::~ReceptionStatus() = default;

void ReceptionStatus::set(QStringList const &lines, QString const &bothWays, QString const &weHear)
{
  // Equal inputs return before the counter or a repaint is touched, so updates() counts only the
  // calls that changed something.
  if (lines == m_lines && bothWays == m_bothLabel && weHear == m_weHearLabel)
    return;
  m_lines = lines;
  m_bothLabel = bothWays;
  m_weHearLabel = weHear;
  ++m_updates;
  update();
}

void ReceptionStatus::setDark(bool dark)
{
  if (dark == m_dark)
    return;
  m_dark = dark;
  ++m_updates;
  update();
}

// The shown line and the legend are chosen again on each paint from the current width, so
// shownLine() and legendShown() describe only the most recent paint.
void ReceptionStatus::paintEvent(QPaintEvent *)
{
  // The map's own colours, so that the legend matches its symbols.
  auto const &colours = map_paint::palette(m_dark);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor background = colours.halo;
  background.setAlpha(225);
  painter.fillRect(rect(), background);
  QFont paintFont = font();
  paintFont.setPixelSize(11);
  painter.setFont(paintFont);
  QFontMetricsF const metrics(paintFont, this);
  auto advance = [&](QString const &text) { return metrics.horizontalAdvance(text); };
  double const w = width();
  double const h = height();

  // Gives the legend's full width as the drawing below uses it: an 8-pixel right margin, each ramp
  // text plus a 14-pixel symbol cell and a 10-pixel gap, the "we hear" text with its 14-pixel
  // cell, a 10-pixel gap, the "both ways" text with its 20-pixel cell, and 10 more pixels between
  // legend and line. With ramp texts of 30 pixels each and labels of 40 and 50, that is 152 + 4 ×
  // 54 = 368.
  double legend = advance(m_weHearLabel) + 8 + 14 + 10 + advance(m_bothLabel) + 20 + 10;
  for (auto const &text : rampTexts)
    legend += advance(text) + 14 + 10;

  m_shownLine.clear();
  m_legendShown = false;
  for (auto const &line : m_lines)
    if (advance(line) + 8 + 16 + legend <= w) {
      m_shownLine = line;
      m_legendShown = true;
      break;
    }
  // An empty list leaves m_shownLine empty, so nothing is drawn and the legend stays hidden.
  if (!m_legendShown && !m_lines.isEmpty()) {
    // Without the legend; the shortest line, cut off, when none fits.
    m_shownLine = m_lines.back();
    for (auto const &line : m_lines)
      if (advance(line) + 8 + 8 <= w) {
        m_shownLine = line;
        break;
      }
  }
  painter.setPen(colours.outline);
  painter.drawText(QRectF(8, 0, w - 8, h), Qt::AlignLeft | Qt::AlignVCenter, m_shownLine);
  if (!m_legendShown)
    return;

  QPen const haloPen = solidPen(colours.halo, 1.0);
  // The legend is laid out from the right edge leftward; x is the right end of the next item, and
  // each item subtracts its width before drawing so its text sits left-aligned in its own
  // rectangle.
  double x = w - 8;
  double const cy = h * 0.5;
  auto label = [&](QString const &text, double width) {
    painter.setPen(colours.outline);
    painter.drawText(QRectF(x, 0, width, h), Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  // Strongest last in rampTexts but drawn first at the far right, so the ramp reads weakest to
  // strongest from left to right.
  for (int colour = 3; colour >= 0; --colour) {
    double const tw = advance(rampTexts[colour]);
    x -= tw;
    label(rampTexts[colour], tw);
    x -= 14;
    painter.setBrush(colours.ramp[colour]);
    painter.setPen(haloPen);
    // A 9.2-pixel disc centred 5 pixels into its 14-pixel cell.
    painter.drawEllipse(QRectF(x + 5 - 4.6, cy - 4.6, 9.2, 9.2));
    x -= 10;
  }
  double const weHearWidth = advance(m_weHearLabel);
  x -= weHearWidth;
  label(m_weHearLabel, weHearWidth);
  x -= 14;
  // The same diamond as the map's kind-1 symbol: half-diagonals of 4.6, accent fill and a halo
  // outline.
  QPainterPath diamond;
  diamond.setFillRule(Qt::OddEvenFill);
  diamond.addPolygon(QPolygonF({QPointF(x + 5, cy - 4.6), QPointF(x + 9.6, cy),
                                QPointF(x + 5, cy + 4.6), QPointF(x + 0.4, cy)}));
  diamond.closeSubpath();
  painter.setBrush(colours.accent);
  painter.setPen(haloPen);
  painter.drawPath(diamond);
  double const bothWidth = advance(m_bothLabel);
  x -= 10 + bothWidth;
  label(m_bothLabel, bothWidth);
  x -= 20;
  // The both-ways sample: ramp colour 2 inside a 2-pixel accent ring, 10 pixels across, centred 9
  // pixels into its 20-pixel cell.
  painter.setBrush(colours.ramp[2]);
  painter.setPen(solidPen(colours.accent, 2.0));
  painter.drawEllipse(QRectF(x + 9 - 5, cy - 5, 10, 10));
}
