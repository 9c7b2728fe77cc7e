// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>

#include "core/kovadatetime.h"
#include "widgets/plotter.h"

namespace
{
  // The top 30 pixel rows of the waterfall hold the frequency scale. drawCqCalls subtracts this
  // height from the room it has, and tracesAt shifts y by it so that pixel row 30 maps to board
  // row 0.
  constexpr int scale_height = 30;

  // Converts each line and joins them with newlines; an empty vector gives an empty string.
  QString joined(std::vector<std::string> const &lines)
  {
    QStringList list;
    for (auto const &line : lines)
      list << QString::fromStdString(line);
    return list.join('\n');
  }
}

// Single-line text comes back unchanged. Multi-line text is HTML-escaped first and only then has
// its newlines replaced, so the inserted tags survive: "A\nB" gives a centred div holding
// "A<br>B".
QString tipText(QString const &text)
{
  if (!text.contains('\n'))
    return text;
  return "<div align=\"center\">" + text.toHtmlEscaped().replace('\n', "<br>") + "</div>";
}

void CPlotter::addCqCall(QString const &call, int freq, qint64 dial, QString const &mode,
                         bool replay)
{
  // A duration below 1 second switches the board off: nothing is stored and the timer is not
  // started.
  if (m_cqBoard.duration < 1)
    return;
  m_cqBoard.add(call.toStdString(), freq, cqNow(), {dial, mode.toStdString(), replay});
  // The timer runs only while there are spots to prune; pruneCqCalls stops it once none remain.
  if (!m_cqBoard.spots.empty() && !m_cqTimer.isActive())
    m_cqTimer.start();
  update();
}

void CPlotter::setCqOrigin(qint64 dial, QString const &mode, bool replay)
{
  m_cqOrigin = {dial, mode.toStdString(), replay};
  update();
}

void CPlotter::setCqDuration(int seconds)
{
  // Negative durations are stored as 0. Below 1 second every spot is dropped and the timer stops.
  // A positive duration with no spots also stops the timer, since there is nothing to expire.
  m_cqBoard.duration = std::max(0, seconds);
  if (seconds < 1) {
    m_cqBoard.spots.clear();
    m_cqTimer.stop();
  } else if (m_cqBoard.spots.empty()) {
    m_cqTimer.stop();
  }
  update();
}

void CPlotter::pruneCqCalls()
{
  m_cqBoard.prune(cqNow());
  if (m_cqBoard.spots.empty())
    m_cqTimer.stop();
  update();
}

void CPlotter::drawCqCalls(QPainter &painter)
{
  // Each item carries call, freq and age; age is divided by duration × 1000 below.
  auto const items = m_cqBoard.active(cqNow(), &m_cqOrigin);
  if (items.empty())
    return;
  QFont const font {"Arial", 8};
  QFontMetrics const fm {font};
  int const fh = fm.height();
  int const H = m_waterfallHeight;
  int const avail = H - scale_height;
  // At least one text line plus 10 pixels must fit below the scale, or nothing is drawn.
  if (avail < fh + 10)
    return;
  int const step = fh + 2;
  // Labels may stack into at most half the free height. For example, avail 200 and fh 13 give step
  // 15, then 100 / 15 = 6 rows, clamped to 1..8.
  int const rows = std::clamp((avail / 2) / step, 1, 8);
  int const W = m_plotWidth;
  int const S = m_startFreq;
  float const F = m_span;
  float const bw = signalBandwidth();
  double const lifetime = m_cqBoard.duration * 1000.0;

  struct Label
  {
    int x1, x2, alpha;
    QString call;
  };
  std::vector<Label> labels;
  std::vector<cq_spots::Box> boxes;
  for (auto const &item : items) {
    auto const f = static_cast<float>(item.freq);
    // A spot is skipped only when its whole band, f to f + bw, lies outside the shown span.
    if (S > f + bw || f > S + F)
      continue;
    // Maps Hz to pixel columns. With S 200, F 3000, W 1000 and bw 50, a spot at 1700 gives x1 500
    // and x2 round(516.7) = 517.
    int const x1 = std::clamp(static_cast<int>((f - S) * W / F + 0.5f), 0, W);
    int const x2 = std::clamp(static_cast<int>((f + bw - S) * W / F + 0.5f), 0, W);
    // Full opacity up to 70% of the lifetime, then a linear fade to 80. At r 0.85 the alpha is 255
    // − round(0.5 × 175) = 167; at r ≥ 1 it stays at 80.
    double const r = item.age / lifetime;
    int alpha = 255;
    if (r >= 1)
      alpha = 80;
    else if (r > 0.7)
      alpha = 255 - static_cast<int>((r - 0.7) / 0.3 * 175 + 0.5);
    auto const call = QString::fromStdString(item.call);
    labels.push_back({x1, x2, alpha, call});
    // Each label box is centred on its bracket and is the text width plus 4 pixels.
    boxes.push_back({(x1 + x2) / 2, fm.boundingRect(call).width() + 4});
  }
  if (labels.empty())
    return;
  // places[i] belongs to boxes[i]: row 0 sits just above the bracket, and a negative row is not
  // drawn but counted into the "+N" badge.
  auto const places = cq_spots::stack(boxes, W, rows, 2);

  painter.save();
  painter.setFont(font);
  // The first pass draws brackets for every spot, including hidden ones, and records them as
  // non-label hit areas. The second pass then paints labels over the leader lines.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto const &l = labels[i];
    painter.setPen(QPen {QColor {255, 220, 0, l.alpha}, 1, Qt::SolidLine});
    painter.drawLine(l.x1, H - 3, l.x2, H - 3);
    painter.drawLine(l.x1, H - 6, l.x1, H - 3);
    painter.drawLine(l.x2, H - 6, l.x2, H - 3);
    if (places[i].row > 0)
      painter.drawLine(boxes[i].centre, H - 6, boxes[i].centre, H - 7 - places[i].row * step);
    m_cqHits.push_back({QRect {QPoint {l.x1 - 2, H - 8}, QPoint {l.x2 + 2, H - 2}}, l.call, false});
  }
  int hidden = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto const &l = labels[i];
    if (places[i].row < 0) {
      ++hidden;
      continue;
    }
    // yb is the bottom edge of the label's row; row 0 ends at H − 7, just above the bracket ticks.
    int const yb = H - 7 - places[i].row * step;
    QRect const box {QPoint {places[i].left, yb - fh},
                     QPoint {places[i].left + boxes[i].width - 1, yb - 1}};
    // The backing fades with the text: alpha 255 gives 170, alpha 80 gives 53.
    painter.fillRect(box, QColor {0, 0, 0, l.alpha * 170 / 255});
    m_cqHits.push_back({box, l.call, true});
    painter.setPen(QColor {255, 220, 0, l.alpha});
    painter.drawText(box, Qt::AlignCenter, l.call);
  }
  if (hidden > 0) {
    auto const text = QString {"+%1"}.arg(hidden);
    int const tw = fm.boundingRect(text).width();
    // The badge sits at the right edge, just below the 30-pixel scale.
    QRect const badge {QPoint {W - tw - 10, 32}, QPoint {W - 5, fh + 31}};
    painter.fillRect(badge, QColor {0, 0, 0, 170});
    painter.setPen(QColor {255, 220, 0});
    painter.drawText(badge, Qt::AlignCenter, text);
  }
  painter.restore();
}

QString CPlotter::cqCallsAt(QPoint const &pos, QRect *area) const
{
  // A label under the point wins outright, with its own box as the area.
  for (auto const &hit : m_cqHits) {
    if (hit.is_label && hit.rect.contains(pos)) {
      if (area)
        *area = hit.rect;
      return hit.call;
    }
  }
  // Otherwise every bracket under the point contributes its call once, and the areas are united.
  // With no hit the string and the rectangle are both empty.
  QStringList calls;
  QRect united;
  for (auto const &hit : m_cqHits) {
    if (hit.is_label || !hit.rect.contains(pos) || calls.contains(hit.call))
      continue;
    calls << hit.call;
    united = united.united(hit.rect);
  }
  if (area)
    *area = united;
  return calls.join('\n');
}

void CPlotter::noteRow()
{
  // Every waterfall row records its scale: start Hz and Hz per pixel (bins per pixel × bin width).
  m_traceBoard.row({static_cast<double>(m_startFreq), m_binsPerPixel * m_binWidth});
  double const bw = signalBandwidth();
  bool live = true;
  // The first row after a replay request begins a period at second 0 if the origin is a replay.
  // Later replay rows only call air, which starts a period when the origin changes.
  if (m_replayPending) {
    m_replayPending = false;
    if (m_cqOrigin.replay) {
      m_traceBoard.begin_period(0, m_cqOrigin, bw);
      live = false;
    }
  } else if (m_cqOrigin.replay) {
    m_traceBoard.air(m_cqOrigin, bw);
    live = false;
  }
  if (live) {
    qint64 const now =
        m_clock ? m_clock->currentMSecsSinceEpoch2() : QDateTime::currentMSecsSinceEpoch();
    // Milliseconds into the day, less the offset into the T/R period. With a 15 s period and ms
    // 45,300,123, rem is 123 and start is second 45300. A period of 0 gives the current second.
    double const ms = static_cast<double>(now % 86400000);
    double const rem = m_trPeriod > 0 ? std::fmod(ms, m_trPeriod * 1000.0) : 0.0;
    int const start = static_cast<int>((ms - rem) / 1000.0);
    // Still the same period: only an origin change starts a new one. The second is normalised as
    // the board does.
    if (!m_traceBoard.periods.empty() &&
        m_traceBoard.periods.back().second == ((start % 86400) + 86400) % 86400)
      m_traceBoard.air(m_cqOrigin, bw);
    else
      m_traceBoard.begin_period(start, m_cqOrigin, bw);
  }
  // Drops periods and scales that have scrolled out of the waterfall's height.
  m_traceBoard.keep(m_waterfallHeight);
}

void CPlotter::addDecode(QString const &message, int snr, int freq, int second, qint64 dial,
                         QString const &mode, bool replay)
{
  // Decodes with no recognisable sender are ignored. A false result from add (no matching period)
  // is ignored as well.
  auto const call = trace_spots::sender(message.toStdString());
  if (call.empty())
    return;
  m_traceBoard.add(second, {dial, mode.toStdString(), replay}, call, snr, freq);
}

QString CPlotter::tracesAt(QPoint const &pos, QRect *area) const
{
  int const H = m_waterfallHeight;
  // Only points on waterfall rows (y from 30 to H − 1) are looked up; pixel row 30 is board row 0,
  // the newest.
  if (!(pos.y() > 29 && pos.y() < H))
    return {};
  auto const hit = m_traceBoard.at(pos.y() - scale_height, pos.x());
  if (hit.decoded.empty())
    return {};
  std::vector<std::string> lines;
  for (auto const &signal : hit.decoded)
    lines.push_back(trace_spots::label(signal));
  if (area)
    *area = QRect {QPoint {hit.left, scale_height}, QPoint {hit.right, H - 1}};
  return joined(lines);
}

QString CPlotter::callsAt(QPoint const &pos, QRect *area) const
{
  auto const calls = cqCallsAt(pos, area);
  // CQ labels and brackets take priority; traces are looked up only when no CQ call is under the
  // point.
  return calls.isEmpty() ? tracesAt(pos, area) : calls;
}
