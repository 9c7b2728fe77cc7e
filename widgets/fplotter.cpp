// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fplotter.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "core/kovadatetime.h"
#include "lib/msk144/fast_arrays.h"
#include "widgets/colortable.h"

namespace
{
  // The arrays come from another part of the program; a count outside them
  // must not take the plot outside them.
  int columns(int jh)
  {
    // Every column loop in draw() runs to this count times 64 levels, so a negative count gives no
    // columns at all.
    return std::clamp(jh, 0, kova::fast_columns);
  }

  // NaN fails the first test, because every comparison with NaN is false, and so gives low; values
  // at or above high give high; the rest truncate, so 3.7 in 0..254 gives 3.
  int clamped_int(double v, int low, int high)
  {
    if (!(v >= low))
      return low;
    if (v >= high)
      return high;
    return static_cast<int>(v);
  }
}

// m_width is declared before both pictures, so it already holds 703 when they are sized from it.
FPlotter::FPlotter(QWidget *parent)
  : QFrame {parent}
  , m_scalePixmap {m_width, 20}
  , m_waterfall {m_width, 200, QImage::Format_RGB32}
{
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_PaintOnScreen, false);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAttribute(Qt::WA_NoSystemBackground, true);
  m_waterfall.fill(Qt::black);
  m_scalePixmap.fill(Qt::white);
  drawScale();
  draw();
  setMouseTracking(true);
}

FPlotter::~FPlotter() = default;

void FPlotter::MakeTimeStrs()
{
  for (int i = 0; i <= m_labelCount; ++i)
    m_labels[i] = QString::number(i);
}

void FPlotter::drawScale()
{
  if (m_scalePixmap.isNull())
    return;
  QPainter p {&m_scalePixmap};
  p.setBackground(palette().window());
  p.setFont(QFont {"Arial", 8, QFont::Normal});
  m_scalePixmap.fill(Qt::black);
  p.setPen(Qt::white);
  p.drawRect(0, 0, m_width - 1, 18);
  p.drawLine(0, 19, m_width, 19);
  MakeTimeStrs();
  // Each label gets a box one second wide: at 23.4375 pixels per second, label 10 sits at x 234 in
  // a box starting at 223.
  int const box = static_cast<int>(m_pixPerSecond);
  for (int i = 0; i <= m_labelCount; ++i) {
    int const x = static_cast<int>(i * m_pixPerSecond);
    p.drawLine(x, 15, x, 19);
    // The first label is left-aligned from x 0 and the last is right-aligned to end at its tick,
    // so neither is centred past the strip's edge.
    if (i == 0)
      p.drawText(QRect {0, 0, box, 20}, Qt::AlignLeft | Qt::AlignVCenter, m_labels[i]);
    else if (i == m_labelCount)
      p.drawText(QRect {x - box, 0, box, 20}, Qt::AlignRight | Qt::AlignVCenter, m_labels[i]);
    else
      p.drawText(QRect {x - box / 2, 0, box, 20}, Qt::AlignCenter, m_labels[i]);
  }
}

QString FPlotter::diskTimeText() const
{
  // m_diskTime holds hhmmss as one integer, so 123456 prints as 12:34:56.
  return QString::asprintf("%2.2d:%2.2d:%2.2d", m_diskTime / 10000, (m_diskTime / 100) % 100,
                           m_diskTime % 100);
}

QRgb FPlotter::colourOf(float y, double gain) const
{
  // Zero shifts the colour index and gain scales the level: zero 0, gain factor 1 and level 10000
  // give index 50.
  int const k = clamped_int(m_plotZero + y * gain * 0.005, 0, 254);
  return colour_table_entry(k).rgb();
}

void FPlotter::draw()
{
  int const jh = columns(fast_jh);
  if (m_diskData)
    m_t0 = diskTimeText();
  int first = m_jh0;
  // A count below the last one means a new sequence began, and the setters raise m_repaintAll;
  // otherwise only columns from m_jh0 on are painted.
  bool const fresh = jh < m_jh0 || m_repaintAll;
  QPainter p {&m_waterfall};
  if (fresh) {
    p.fillRect(0, 0, m_width, 119, Qt::black);
    if (m_diskData)
      m_t0 = diskTimeText();
    else
      m_t0 = (m_clock ? m_clock->currentDateTimeUtc2() : QDateTime::currentDateTimeUtc())
                 .toString("hh:mm:ss");
    if (jh > 0) {
      p.setPen(Qt::white);
      p.drawText(10, 95, m_t0);
    }
    first = 0;
  }

  // The gain slider is in dB: 20 gives a factor of 10 and -20 gives 0.1.
  double const gain = std::pow(10.0f, m_plotGain / 20.0f);
  // i runs over column*64 + level, and level r of column c lands at y = 64 - r, so the levels fill
  // rows 64 down to 1.
  for (int i = first * 64; i < jh * 64; ++i)
    m_waterfall.setPixel(i / 64, 64 - i % 64, colourOf(fast_s[i], gain));

  m_greenGain = 10;
  auto green_y = [this](float level, int offset, int limit) {
    // With m_h 220, zero 0 and offset 40, level 40 gives 198 + 40 - 126.5 = 111; level 0 gives
    // 238, which is held at the band's limit of 119.
    return std::min(
        clamped_int(level * -3.1622777f + 0.9 * m_h - m_greenZero + offset, -100000, 100000),
        limit);
  };
  p.setPen(QPen {Qt::green, 1});
  if (first <= jh) {
    QPolygon upper;
    for (int j = first; j <= jh; ++j)
      upper << QPoint {j, green_y(fast_green[j], 40, 119)};
    p.drawPolyline(upper);
  }

  if (fresh) {
    p.fillRect(QRect {QPoint {0, 120}, QPoint {m_width - 1, 338}}, Qt::black);
    // m_jh0 stays 9999 until a pass finds columns, so no earlier start time is printed before
    // then.
    if (jh > 0 && m_jh0 <= 9998) {
      p.setPen(Qt::white);
      p.drawText(10, 195, m_t1);
    }
    // Set only after drawing, so the lower band is labelled with the previous sequence's start
    // time.
    m_t1 = m_t0;
    int const jh2 = columns(fast_jh2);
    for (int i = 0; i < jh2 * 64; ++i)
      m_waterfall.setPixel(i / 64, 164 - i % 64, colourOf(fast_s2[i], gain));
    QPolygon lower;
    for (int j = 0; j <= jh2; ++j)
      lower << QPoint {j, green_y(fast_green2[j], 140, 219)};
    p.setPen(QPen {Qt::green, 1});
    p.drawPolyline(lower);
    m_repaintAll = false;
  }
  p.setPen(Qt::white);
  p.drawLine(0, 100, m_width, 100);
  if (jh > 0)
    m_jh0 = jh;
  update();
}

// Like the other level setters, it only raises m_repaintAll; the change shows at the next draw().
void FPlotter::setPlotZero(int v)
{
  m_plotZero = v;
  m_repaintAll = true;
}

void FPlotter::setPlotGain(int v)
{
  m_plotGain = v;
  m_repaintAll = true;
}

void FPlotter::setGreenZero(int v)
{
  m_greenZero = v;
  m_repaintAll = true;
}

void FPlotter::setTRperiod(double p)
{
  m_trPeriod = p;
  // Both rates fit one period into the 703-pixel width: 15 s × 46.875 and 30 s × 23.4375 each come
  // to about 703.
  m_pixPerSecond = p < 30 ? 46.875 : 23.4375;
  drawScale();
  update();
}

void FPlotter::paintEvent(QPaintEvent *)
{
  QPainter p {this};
  p.drawPixmap(0, 0, m_scalePixmap);
  p.drawImage(0, m_h1, m_waterfall);
}

void FPlotter::mouseMoveEvent(QMouseEvent *e)
{
  int const x = static_cast<int>(std::lround(e->localPos().x()));
  QPainter p {&m_waterfall};
  p.fillRect(78, 85, 40, 13, Qt::black);
  p.setPen(Qt::yellow);
  // The readout is written into the waterfall image itself, so the next fresh draw() erases it; x
  // 234 at 23.4375 pixels per second reads 9.98.
  p.drawText(80, 95, QString::asprintf("%5.2f", x / m_pixPerSecond));
  update();
}

void FPlotter::mousePressEvent(QMouseEvent *e)
{
  if (m_mode == "MSK144")
    return;
  int const x = static_cast<int>(std::lround(e->localPos().x()));
  int const y = static_cast<int>(std::lround(e->localPos().y()));
  // Left, right and middle buttons pick 1, 2 and 4 seconds on each side of the click.
  int b = 1;
  if (e->button() == Qt::RightButton)
    b = 2;
  else if (e->button() == Qt::MiddleButton)
    b = 4;
  int const x0 = std::max(0, static_cast<int>(x - b * m_pixPerSecond));
  int x1 = std::min(static_cast<int>(x + b * m_pixPerSecond),
                    static_cast<int>(m_pixPerSecond * m_trPeriod));
  // With a 30 s period, a right click at x 690 gives x0 643 and x1 = min(736, 703), which is then
  // held at 702.
  if (x1 >= 703)
    x1 = 702;
  emit fastPick(x0, x1, y);

  QPainter p {&m_waterfall};
  auto mark = [&p](int a, int z, int row) {
    p.drawLine(a, row, z, row);
    p.drawLine(a, row - 3, a, row + 3);
    p.drawLine(z, row - 3, z, row + 3);
  };
  // The previous pick is erased by drawing it again in black; both ends at 0 mean there is no pick
  // yet.
  if (m_pickX0 + m_pickX1 != 0) {
    p.setPen(Qt::black);
    mark(m_pickX0, m_pickX1, m_pickY);
  }
  // Clicks above y 120 mark the upper band's row 64, and all others mark row 164.
  int const r = y < 120 ? 64 : 164;
  p.setPen(Qt::yellow);
  mark(x0, x1, r);
  update();
  m_pickX0 = x0;
  m_pickX1 = x1;
  m_pickY = r;
}
