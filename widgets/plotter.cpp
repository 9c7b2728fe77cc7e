// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/plotter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "lib/dsp/flat4.h"
#include "widgets/colortable.h"

namespace
{
  constexpr int scale_height = 30;
  // This matches the 2048 entries of m_pixelSums, and draw() never handles more columns than this
  // per row.
  constexpr int max_columns = 2048;
  constexpr int bins = kova::ss_bins;
  // A first level above this marks a period line rather than data.
  constexpr float marker_level = 1.0e29f;

  // A finite integer from a double that may be huge or NaN: levels come
  // from outside (sound card, files), and a cast of NaN or of an
  // out-of-range value to int is undefined.
  int clamped_int(double v, int low, int high)
  {
    if (!(v >= low))
      return low;
    if (v >= high)
      return high;
    return static_cast<int>(v);
  }
}

void scale_by_median(float *s, int *n)
{
  // The median is taken from a copy so that s keeps its order; nth_element puts element n/2 in
  // place. For example, 1, 3, 2, 8 gives a median of 3, so m = 3.01 and 8 becomes about 2.66.
  if (*n < 1 || s[0] > marker_level)
    return;
  // NaN would break the ordering the selection relies on; it counts as the
  // weakest value.
  std::vector<float> sorted(s, s + *n);
  for (auto &v : sorted)
    if (std::isnan(v))
      v = -std::numeric_limits<float>::infinity();
  auto const middle = sorted.begin() + *n / 2;
  std::nth_element(sorted.begin(), middle, sorted.end());
  // The 0.01 keeps a zero median from dividing by zero; a median at or below -0.01 leaves s
  // unchanged.
  double const m = *middle + 0.01;
  if (m > 0)
    for (int i = 0; i < *n; ++i)
      s[i] = static_cast<float>(s[i] / m);
}

// No pictures are made here; they are built at the first real resize. The CQ timer is set to one
// second but is not started here.
CPlotter::CPlotter(QWidget *parent)
  : QFrame {parent}
  , m_averageSource {dec_data.ss_avg}
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_PaintOnScreen, false);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAttribute(Qt::WA_NoSystemBackground, true);
  m_cqClock.start();
  m_cqTimer.setInterval(1000);
  connect(&m_cqTimer, &QTimer::timeout, this, &CPlotter::pruneCqCalls);
}

CPlotter::~CPlotter() = default;

void CPlotter::refreshRgbTable()
{
  // The cache is rebuilt only when g_ColorTbl's data has moved or has fewer than 255 entries;
  // assigning a new table moves its data and so triggers a rebuild.
  if (m_rgbSource == g_ColorTbl.constData() && g_ColorTbl.size() >= 255)
    return;
  for (int k = 0; k < 256; ++k)
    m_rgb[k] = colour_table_entry(k).rgb();
  m_rgbSource = g_ColorTbl.constData();
}

void CPlotter::setColours(QVector<QColor> const &colours)
{
  if (colours.isSharedWith(g_ColorTbl))
    return;
  g_ColorTbl = colours;
  refreshRgbTable();
}

void CPlotter::draw(float *line, bool newRow)
{
  // Gains are 10^(v/50), so 50 gives 10 and -50 gives 0.1.
  double const gW = std::pow(10.0, 0.02 * m_plotGain);
  double const g2 = std::pow(10.0, 0.02 * m_plot2dGain);
  int const W = m_plotWidth;
  int const S = m_startFreq;
  double const bw = m_binWidth;
  int const B = m_binsPerPixel;
  int const H2 = m_spectrumHeight;

  if (newRow && !m_waterfall.isNull()) {
    // The ring moves up one row: with height 200 and m_top 0, the new row goes to image row 199,
    // which paintEvent shows first.
    m_top = (m_top + m_waterfall.height() - 1) % m_waterfall.height();
    noteRow();
    followTip();
  }
  if (m_waterfall.isNull() || m_spectrumBackground.isNull())
    return;
  refreshRgbTable();

  QFont const font {"Arial", 11, 50};
  int const textHeight = QFontMetrics {font}.height();

  // This is the first bin of the view: a start of 200 Hz at 0.732421875 Hz per bin gives 273.07 +
  // 0.5, which is bin 273.
  int const i0 = static_cast<int>(S / bw + 0.5);
  // Columns reach up to 5000 Hz but no further than the width: start 0, width 1000 and span 2000
  // give 2500, which is held at 1000.
  int n = static_cast<int>((5000.0f - S) * static_cast<float>(W) / m_span + 0.5);
  n = std::clamp(n, 0, W);
  int const P = std::min(n, max_columns);
  // These are the bins of the average behind P columns of B bins each, cut off where the array
  // ends.
  int nb = std::max(0, i0 + P * B > bins ? bins - i0 : P * B);
  // This is the frequency at the right edge: 1000 columns × 2 × 0.732421875 + 0 gives 1464.
  m_fmax = static_cast<int>(static_cast<float>(n * B * bw + S));

  if (newRow) {
    // Levels from a broken input: NaN counts as a dead bin and infinity as
    // a very strong one; neither may pass for a period marker (above 1e29).
    for (int i = 0; i < P; ++i)
      if (!std::isfinite(line[i]))
        line[i] = line[i] > 0 ? 1.0e28f : 0.0f;
    int p = P;
    if (m_scale)
      scale_by_median(line, &p);
    flat4(line, P, m_flatten);
    // The decoder reads the same average: work on a private copy.
    if (nb > 0 && i0 >= 0) {
      std::copy(m_averageSource + i0, m_averageSource + i0 + nb, m_average.begin());
      if (m_scale)
        scale_by_median(m_average.data(), &nb);
      flat4(m_average.data(), nb, m_flatten);
    }
  }

  // The first value picks the pen for a period line: above 1e29 it is green and above 1.4e30
  // yellow, and yellow wins where both hold.
  QRgb pen = qRgb(0, 0, 0);
  float const v = P > 0 ? line[0] : 0.0f;
  if (v > marker_level && v < 1.5e30f)
    pen = qRgb(0, 255, 0);
  if (v > 1.4e30f)
    pen = qRgb(255, 255, 0);

  m_curve.resize(0);
  if (P > 0) {
    auto *row = reinterpret_cast<QRgb *>(m_waterfall.scanLine(m_top));
    int const columns = std::min(P, m_waterfall.width());
    double const gain = gW * 10.0;
    float ymin = 1.0e30f;
    for (int i = 0; i < P; ++i) {
      float const y = line[i];
      // Levels at or above marker_level keep the previous pen, so marker values keep the marker
      // colour and a row that starts with a marker opens green or yellow.
      if (y < marker_level) {
        // The index is 10·zero + 10·gW·y + 40, so zero 0, gain 0 and level 5 give 90.
        int const k = clamped_int(10.0 * m_plotZero + gain * y + 40.0, 0, 254);
        pen = m_rgb[k];
      } else if (std::isnan(y)) {
        pen = m_rgb[0];
      }
      if (i < columns)
        row[i] = pen;
      ymin = std::min(ymin, y);
    }

    m_curve.resize(P);
    for (int i = 0; i < P; ++i) {
      // Current mode plots the row above its lowest level; cumulative mode, if it is also on,
      // replaces that value below.
      double value = m_current ? m_plot2dZero + (line[i] - ymin) * g2 : 0.0;
      float sum = 0.0f;
      // Per-pixel sums of B average bins are made only for new rows and kept in m_pixelSums, so a
      // repaint of the same row reuses them.
      if (newRow) {
        if (B >= 1)
          for (int j = 0; j < B; ++j) {
            int const bin = i * B + j;  // relative to i0
            if (i0 + bin <= bins - 1 && bin < nb)
              sum += m_average[bin];
          }
        m_pixelSums[i] = sum;
      } else {
        sum = m_pixelSums[i];
      }
      if (m_cumulative)
        value = (m_plot2dZero + sum / B) * g2;
      if (m_flatten == 0)
        value += 15.0;
      // Value 0 sits at 90% of the spectrum height; with H2 100, value 35 lands at y 40.
      m_curve[i] = QPoint {i, clamped_int(value * H2 / -70.0 + 0.9 * H2, -1000000, 1000000)};
    }
  }

  // The row count restarts at each period line; FT4 and FT2 also restart it every 34 and 17 rows.
  if (line[0] > marker_level)
    m_rowCount = 0;
  if ((m_mode == "FT4" && m_rowCount == 34) || (m_mode == "FT2" && m_rowCount == 17))
    m_rowCount = 0;
  ++m_rowCount;

  // The stamp goes on the 16th row after a restart; timestamp mode 0 stamps nothing except in
  // JT9+JT65.
  if (m_rowCount == 16 && (m_timestampMode != 0 || m_mode == "JT9+JT65"))
    drawTimestamp(textHeight);

  update();
  m_replotReady = true;
}

void CPlotter::drawTimestamp(int textHeight)
{
  QString text;
  if (m_clock) {
    if (m_trPeriod < 60.0) {
      qint64 const ms = m_clock->currentMSecsSinceEpoch2();
      // Rows are stamped with the period's start: a 15 s period at 12:00:37.5 gives 43237.5 s mod
      // 15 = 7.5, so the time goes back 7 s to 12:00:30.
      auto const back = static_cast<qint64>(std::fmod((ms % 86400000) * 0.001, m_trPeriod));
      text = m_clock->currentDateTimeUtc2().addSecs(-back).toString("hh:mm:ss");
    } else {
      text = m_clock->currentDateTimeUtc2().toString("hh:mm");
    }
  }
  text += "    " + m_rxBand;

  // The stamp covers the newest rows; they may wrap around the ring, so it
  // is drawn on a strip and copied back row by row.
  int const W = m_waterfall.width();
  int const rows = std::clamp(textHeight - 2, 0, m_waterfall.height());
  if (rows == 0)
    return;
  QImage strip {W, rows, m_waterfall.format()};
  // Each row copies W*4 bytes, since RGB32 stores four bytes per pixel.
  for (int r = 0; r < rows; ++r)
    std::copy_n(m_waterfall.constScanLine((m_top + r) % m_waterfall.height()), W * 4,
                strip.scanLine(r));
  {
    QPainter p {&strip};
    p.setPen(Qt::white);
    auto const align = Qt::AlignVCenter | (m_timestampMode == 2 ? Qt::AlignRight : Qt::AlignLeft);
    // The box starts two pixels above the strip, so the text sits on the newest rows.
    p.drawText(QRect {QPoint {5, -2}, QPoint {W - 6, textHeight - 3}}, align, text);
  }
  for (int r = 0; r < rows; ++r)
    std::copy_n(strip.constScanLine(r), W * 4,
                m_waterfall.scanLine((m_top + r) % m_waterfall.height()));
}

void CPlotter::resizeEvent(QResizeEvent *event)
{
  int const W = width();
  int const H = height();
  // Until the first real resize the widget has no real size yet: building
  // the pictures from a setter then would replace the preset plot width
  // with a placeholder.
  if (W < 0 || H < 0 || (!event && m_widgetSize == QSize {-1, -1}))
    return;
  // The pictures are rebuilt only when the size or the split changes, because a rebuild blanks the
  // waterfall; the overlay is redrawn on every call.
  if (QSize {W, H} != m_widgetSize || m_percent2D != m_lastPercent2D)
    rebuild();
  DrawOverlay();
}

void CPlotter::rebuild()
{
  int const W = width();
  int const H = height();
  m_widgetSize = {W, H};
  m_plotWidth = W;
  m_height = H;
  int h2 = static_cast<int>(m_percent2D * H / 100.0);
  // The spectrum height stays between 1 and H - 30: H 400 at 30% gives 120, leaving a waterfall of
  // 280.
  h2 = std::max(1, std::min(h2, H - scale_height));
  m_spectrumHeight = h2;
  m_waterfallHeight = H - h2;
  m_overlayPixmap = QPixmap {std::max(W, 1), std::max(H, 1)};
  m_overlayPixmap.fill(Qt::transparent);
  m_cursorPixmap = QPixmap {std::max(W, 1), std::max(H, 1)};
  m_cursorPixmap.fill(Qt::transparent);
  m_waterfall = QImage {std::max(W, 1), std::max(H - h2, 1), QImage::Format_RGB32};
  m_waterfall.fill(Qt::black);
  // A new ring is all black, so its top starts at row 0.
  m_top = 0;
  m_spectrumBackground = QPixmap {std::max(W, 1), h2};
  m_spectrumBackground.fill(Qt::black);
  m_curve.clear();
  // Decode traces are dropped along with the old picture, while CQ labels are kept.
  m_traceBoard.clear();
  m_scalePixmap = QPixmap {std::max(W, 1), scale_height};
  m_scalePixmap.fill(Qt::white);
  m_lastPercent2D = m_percent2D;
}

void CPlotter::paintEvent(QPaintEvent *)
{
  if (m_painting)
    return;
  m_painting = true;
  QPainter p {this};
  if (!m_waterfall.isNull()) {
    p.drawPixmap(0, 0, m_scalePixmap);
    int const h = m_waterfall.height();
    // Newest rows first: the ring from m_top down, then its start.
    p.drawImage(QPoint {0, scale_height}, m_waterfall,
                QRect {0, m_top, m_waterfall.width(), h - m_top});
    // With height 200 and m_top 150, rows 150–199 fill y 30–79 and rows 0–149 follow from y 80.
    if (m_top > 0)
      p.drawImage(QPoint {0, scale_height + h - m_top}, m_waterfall,
                  QRect {0, 0, m_waterfall.width(), m_top});
    p.drawPixmap(0, m_waterfallHeight, m_spectrumBackground);
    if (!m_curve.isEmpty()) {
      p.save();
      p.translate(0, m_waterfallHeight);
      p.setClipRect(0, 0, width(), m_spectrumHeight);
      p.setPen(Qt::green);
      p.drawPolyline(m_curve);
      p.restore();
    }
    int const xr = XfromFreq(m_rxFreq);
    if (m_bars) {
      p.drawPixmap(0, scale_height, m_overlayPixmap);
      // The cursor pair is left out while the pointer is on the Rx column.
      if (m_mouseX >= 0 && m_mouseX != xr)
        p.drawPixmap(m_mouseX, 0, m_cursorPixmap);
    }
  }
  m_cqHits.clear();
  if (!m_cqBoard.spots.empty())
    drawCqCalls(p);

  if (m_showFreq && m_mouseX >= 0) {
    auto const f = QString::number(
        static_cast<int>(static_cast<float>(m_mouseX * m_binsPerPixel * m_binWidth + m_startFreq)));
    auto const calls = callsAt(QPoint {m_mouseX, m_mouseY}, nullptr);
    auto const tip = calls.isEmpty() ? f : tipText(calls) + "\n" + f;
    // The tip is shown again only when the column or its text changes.
    if (m_mouseX != m_lastMouseX || tip != m_freqTip) {
      int const pt = std::max(1, font().pointSize());
      QToolTip::showText(
          QPoint {m_mouseGlobal.x() - (pt * f.size() + 64 / pt), m_mouseGlobal.y() - 10}, tip);
      m_freqTip = tip;
    }
  }
  m_lastMouseX = m_mouseX;
  m_painting = false;
}

int CPlotter::XfromFreq(float f) const
{
  float const product = (f - m_startFreq) * static_cast<float>(m_plotWidth) / m_span;
  // The result is rounded and held within the picture: f 1500, start 0, width 1000 and span 2000
  // give 750.
  return clamped_int(static_cast<double>(product) + 0.5, 0, m_plotWidth);
}

float CPlotter::FreqfromX(int x) const
{
  // This uses bins per pixel and bin width rather than span; DrawOverlay sets span to waterfall
  // width × bins × bin width, which keeps the two in step.
  return static_cast<float>(x * m_binsPerPixel * m_binWidth + m_startFreq);
}

int CPlotter::xOf(double f) const
{
  return XfromFreq(static_cast<float>(f));
}

void CPlotter::SetPercent2DScreen(int percent)
{
  m_percent2D = percent;
  // resizeEvent(nullptr) does nothing before the first real resize; after that, a changed split
  // rebuilds the pictures.
  resizeEvent(nullptr);
  update();
}

void CPlotter::setStartFreq(int f)
{
  m_startFreq = f;
  resizeEvent(nullptr);
  update();
}

void CPlotter::setBinsPerPixel(int n)
{
  // Only the overlay is redrawn here; the waterfall keeps its old rows.
  m_binsPerPixel = n;
  DrawOverlay();
  update();
}

void CPlotter::setPlot2dGain(int v)
{
  m_plot2dGain = v;
  update();
}
