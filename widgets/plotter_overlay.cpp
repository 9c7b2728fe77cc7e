// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "core/radio.h"
#include "widgets/plotter.h"

namespace
{
  constexpr int scale_height = 30;

  // A dial inside (low, high) MHz gets an orange line from (fw − dial) in Hz to 200 Hz above it.
  struct WsprWindow
  {
    double low, high;
    float fw;
  };
  constexpr WsprWindow wspr_windows[] {
      {1.83, 1.84, 1.838f},    {3.56, 3.57, 3.570f},     {5.28, 5.29, 5.2886f},
      {7.03, 7.05, 7.040f},    {10.13, 10.15, 10.1401f}, {14.09, 14.10, 14.097f},
      {18.10, 18.11, 18.106f}, {21.09, 21.10, 21.096f},  {24.92, 24.93, 24.926f},
      {28.12, 28.13, 28.126f}, {50.28, 50.30, 50.2944f}, {70.08, 70.10, 70.0924f},
  };

  // This is the grid step in Hz for a span: a span of 1464.8 Hz gives 200, and 500 gives 50.
  int division_for(double span)
  {
    if (span <= 100)
      return 10;
    if (span <= 250)
      return 20;
    if (span <= 500)
      return 50;
    if (span <= 1000)
      return 100;
    if (span <= 2500)
      return 200;
    return 500;
  }

  bool has_markers(QString const &mode)
  {
    // "JT9+JT65" also starts with JT, so it gets markers too.
    return mode.startsWith("FT") || mode.startsWith("JT") || mode == "T10";
  }
}

float CPlotter::signalBandwidth() const
{
  // FT8, JT65, JT9 and T10 are chosen by the Tx mode, while FT4 and FT2 are chosen by the Rx mode;
  // FT8 is tested first.
  if (m_modeTx == "FT8")
    return 43.75f;
  if (m_mode == "FT4")
    return 62.5f;
  if (m_mode == "FT2")
    return 125.0f;
  if (m_modeTx == "JT65")
    return 177.64892578125f;
  // nsps 6912 gives 15.625 Hz.
  if (m_modeTx == "JT9")
    return m_nsps > 0 ? 108000.0f / m_nsps : 0.0f;
  if (m_modeTx == "T10")
    return 62.5f;
  return 0.0f;
}

void CPlotter::MakeFrequencyStrs()
{
  // This is the first label at or above the start: start 150 with step 200 gives 349 - 149 = 200,
  // with an offset of 0.25 division.
  int const first =
      m_startFreq + m_freqPerDiv - 1 - (m_startFreq + m_freqPerDiv - 1) % m_freqPerDiv;
  m_labelOffset = static_cast<float>(first - m_startFreq) / static_cast<float>(m_freqPerDiv);
  // The table has room for 482 divisions; the window's limits stay far below.
  int const last = std::min(m_horDivs, static_cast<int>(m_freqLabels.size()) - 1);
  for (int k = 0; k <= last; ++k)
    m_freqLabels[k] = QString::number(first + k * m_freqPerDiv);
}

void CPlotter::DrawOverlay()
{
  // DrawOverlay needs the pictures from rebuild(), so before the first resize nothing is drawn.
  if (m_spectrumBackground.isNull() || m_waterfall.isNull())
    return;
  int const Wp = m_waterfall.width();
  int const W = m_plotWidth;
  int const H = m_height;
  int const H2 = m_spectrumHeight;
  // Held at 1 so that hpp below is never zero.
  if (m_binsPerPixel < 1)
    m_binsPerPixel = 1;
  double const hpp = m_binsPerPixel * m_binWidth;

  {
    QPainter p {&m_spectrumBackground};
    QLinearGradient gradient {0, 0, 0, static_cast<qreal>(H2)};
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::black);
    p.setBrush(gradient);
    p.drawRect(0, 0, W - 1, H2 - 1);
    // The span comes from the waterfall width: 1000 pixels × 2 × 0.732421875 = 1464.8 Hz, giving
    // step 200 and 7.32 + 1.9999 = 9 grid divisions.
    m_span = static_cast<float>(Wp * hpp);
    m_freqPerDiv = division_for(Wp * hpp);
    m_horDivs = static_cast<int>(Wp * hpp / m_freqPerDiv + 1.9999);
    p.setPen(QPen {Qt::white, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin});
    if (m_horDivs >= 2) {
      float const ppd = static_cast<float>(m_freqPerDiv / hpp);
      float const ratio = static_cast<float>(m_startFreq) / m_freqPerDiv;
      // With start 150 and step 200: ratio 0.75, ppd 136.5 and x0 102, so the first grid line
      // falls at x 34, under the 200 Hz label.
      int const x0 = static_cast<int>((ratio - std::floor(ratio)) * ppd + 0.5f);
      for (int i = 1; i < m_horDivs; ++i) {
        int const x = static_cast<int>(i * ppd) - x0;
        if (x >= 0 && x <= W)
          p.drawLine(x, 0, x, H2);
      }
    }
    // Six level lines cut the spectrum into seven bands.
    float const step = H2 / 7.0f;
    for (int k = 1; k <= 6; ++k) {
      int const y = static_cast<int>(k * step);
      p.drawLine(0, y, Wp, y);
    }
  }

  QPainter p {&m_scalePixmap};
  p.setFont(QFont {"Arial", 12, 50});
  p.setPen(QColor {Radio::convert_dark("#000000", m_darkStyle)});
  // This is recomputed for the scale with a ceiling, so 7.32 gives 8; horizontalDivisions()
  // reports this later value.
  m_horDivs = static_cast<int>(Wp * hpp / m_freqPerDiv + 0.9999);
  m_scalePixmap.fill(QColor {Radio::convert_dark("#ffffff", m_darkStyle)});
  p.drawRect(0, 0, Wp - 1, 29);
  MakeFrequencyStrs();
  float const ppd = static_cast<float>(m_freqPerDiv / hpp);
  for (int j = 0; j < m_horDivs; ++j) {
    int const x = static_cast<int>((j + m_labelOffset) * ppd);
    p.drawLine(x, 18, x, 30);
  }
  // Minor ticks come every 50 Hz at a 200 Hz step, and at a fifth of the step otherwise.
  int const minor = m_freqPerDiv == 200 ? 4 : 5;
  for (int i = 1; i < m_horDivs * minor; ++i) {
    int const x = static_cast<int>(i * ppd / minor);
    p.drawLine(x, 24, x, 30);
  }
  int const last = std::min(m_horDivs, static_cast<int>(m_freqLabels.size()) - 1);
  for (int k = 0; k <= last; ++k) {
    // Each label's box is one division wide and centred on its tick.
    int const x = static_cast<int>((k + m_labelOffset) * ppd - 0.5 * ppd);
    p.drawText(QRect {QPoint {x, 0}, QPoint {x + static_cast<int>(ppd) - 1, 19}}, Qt::AlignCenter,
               m_freqLabels[k]);
  }

  float bwS = signalBandwidth();
  auto const rx = static_cast<double>(m_rxFreq);
  if (m_filter) {
    struct Bracket
    {
      double low, high;
    };
    // Brackets are given in Hz below and above Rx; modes not listed here draw none.
    Bracket bracket {0, 0};
    bool known = true;
    if (m_mode == "FT8")
      bracket = m_houndFilter ? Bracket {-290, 340} : Bracket {-60, 110};
    else if (m_mode == "FT4")
      bracket = {-95, 179};
    else if (m_mode == "FT2")
      bracket = {-190, 358};
    else if (m_mode == "JT65" || (m_mode == "JT9+JT65" && m_modeTx == "JT65"))
      bracket = {-200, 375};
    else if (m_mode == "JT9")
      bracket = {-50, 65.6};
    else if (m_mode == "T10")
      bracket = {-80, 142.4};
    else
      known = false;
    if (known) {
      p.setPen(QPen {QColor {Radio::convert_dark("#0000ff", m_darkStyle)}, 2, Qt::SolidLine,
                     Qt::SquareCap, Qt::BevelJoin});
      int const xl = xOf(rx + bracket.low);
      int const xh = xOf(rx + bracket.high);
      p.drawLine(xl, 23, xl, 30);
      p.drawLine(xl, 23, xh, 23);
      p.drawLine(xh, 23, xh, 30);
      // Only the JT65 bracket starts at -200, and it adds an orange band from Rx - 50 to Rx + 225
      // Hz.
      if (bracket.low == -200) {
        p.setPen(QPen {QColor {255, 170, 127}, 4});
        p.drawLine(xOf(rx - 50), 28, xOf(rx + 225), 28);
        p.drawLine(xOf(rx - 50), 26, xOf(rx + 225), 26);
      }
    }
  }

  p.setPen(QPen {Qt::green, 3, Qt::SolidLine});
  if (m_mode == "WSPR-2")
    p.drawLine(xOf(1400), 29, xOf(1600), 29);

  // This painter is begun only when bars are on, and every draw on it below sits behind the same
  // test.
  QPainter overlay;
  if (m_bars) {
    m_overlayPixmap.fill(Qt::transparent);
    overlay.begin(&m_overlayPixmap);
  }

  // The Rx marker is a green bracket from Rx to Rx plus the signal bandwidth.
  if (has_markers(m_mode)) {
    int const x1 = xOf(rx);
    int const x2 = xOf(rx + bwS);
    p.drawLine(x1, 24, x1, 30);
    p.drawLine(x1, 28, x2, 28);
    p.drawLine(x2, 24, x2, 30);
    if (m_bars) {
      overlay.setPen(QPen {Qt::green, 1});
      overlay.drawLine(x1, 0, x1, H);
      overlay.drawLine(x2, 0, x2, H);
    }
  }

  if (has_markers(m_mode) || m_mode.left(4) == "WSPR") {
    p.setPen(QPen {Qt::red, 3, Qt::SolidLine});
    auto const tx = static_cast<double>(m_txFreq);
    int xa, xb;
    // WSPR-2 marks Tx ±2.9296875 Hz and sets the bandwidth to 5.859375 Hz, which the cursor width
    // below then uses.
    if (m_mode == "WSPR-2") {
      xa = xOf(tx - 2.9296875);
      xb = xOf(tx + 2.9296875);
      bwS = 5.859375f;
    } else {
      xa = xOf(tx);
      xb = xOf(tx + bwS);
    }
    p.drawLine(xa, 17, xa, 21);
    p.drawLine(xa, 17, xb, 17);
    p.drawLine(xb, 17, xb, 21);
    if (m_bars) {
      overlay.setPen(QPen {Qt::red, 1});
      overlay.drawLine(xa, 0, xa, H);
      overlay.drawLine(xb, 0, xb, H);
    }
  }
  // The painter is ended before paintEvent can draw the pixmap.
  if (overlay.isActive())
    overlay.end();

  if (m_bars) {
    m_cursorPixmap.fill(Qt::transparent);
    QPainter cursor {&m_cursorPixmap};
    cursor.setPen(QPen {Qt::white, 1});
    // Two white lines are drawn one signal bandwidth apart, and paintEvent draws them at the
    // pointer; FT8 at 1.4648 Hz per pixel gives about 30 pixels.
    int const d = xOf(rx + bwS) - xOf(rx);
    cursor.drawLine(0, scale_height, 0, H);
    cursor.drawLine(d, scale_height, d, H);
  }

  if (m_mode == "JT9+JT65") {
    p.setPen(QPen {Qt::blue, 3});
    int const xs = std::max(xOf(m_rxRange), 2);
    p.drawLine(xs, 8, xs, 28);
    // A grey double line runs from m_topJT65 to 3 pixels short of m_rxRange when m_topJT65 is the
    // lower of the two.
    if (m_topJT65 < m_rxRange) {
      p.setPen(QPen {Qt::gray, 3});
      int const xt = xOf(m_topJT65);
      int const xe = xOf(m_rxRange) - 3;
      p.drawLine(xt, 22, xt, 28);
      p.drawLine(xt, 26, xe, 26);
      p.drawLine(xt, 24, xe, 24);
    }
  }
  if (m_mode == "JT9+JT65" || m_mode == "JT65") {
    p.setPen(QPen {Qt::gray, 3});
    int const xt = std::max(xOf(m_topJT65), 2);
    if (m_mode == "JT65" || m_topJT65 != m_rxRange)
      p.drawLine(xt, 8, xt, 28);
    if (m_mode == "JT9+JT65" && m_topJT65 == m_rxRange)
      p.drawLine(xt, 20, xt, 28);
  }

  for (auto const &window : wspr_windows) {
    if (m_dialMhz > window.low && m_dialMhz < window.high) {
      // A dial of 14.0956 MHz gives (14.097 - 14.0956) × 1e6, about 1400 Hz, with the line running
      // to about 1600 Hz.
      auto const sw = static_cast<float>((window.fw - m_dialMhz) * 1000000.0);
      p.setPen(QPen {QColor {255, 165, 0}, 3});
      p.drawLine(xOf(sw), 9, xOf(static_cast<double>(sw) + 200), 9);
      break;
    }
  }
}

int CPlotter::clickX(double x) const
{
  // Before the first resize the width is -1, so every click maps to 0.
  int const limit = std::max(0, m_widgetSize.width());
  return std::clamp(static_cast<int>(std::floor(x + 0.5)), 0, limit);
}

void CPlotter::mousePressEvent(QMouseEvent *e)
{
  int const x = clickX(e->localPos().x());
  int const fx = static_cast<int>(FreqfromX(x) + 0.5f);
  bool const control = e->modifiers() & Qt::ControlModifier;
  bool const alt = e->modifiers() & Qt::AltModifier;
  int rx, tx;
  // A right click without the lock keeps Rx and moves Tx; other clicks move Rx, and move Tx too
  // with Ctrl or the lock.
  if (e->button() == Qt::RightButton && !m_lockTxFreq) {
    rx = m_rxFreq;
    tx = fx;
  } else {
    rx = fx;
    tx = control || m_lockTxFreq ? fx : m_txFreq;
  }
  emit setFreq1(rx, tx);
  if (e->button() == Qt::LeftButton) {
    if (!m_lockTxFreq)
      emit setRxFreq1(rx);
    if (alt)
      emit filter_on1();
  }
  // The value is 1 for a click or 101 with Ctrl; a double click sends 2 or 102.
  emit freezeDecode1(control ? 101 : 1);
}

void CPlotter::mouseDoubleClickEvent(QMouseEvent *e)
{
  emit freezeDecode1(e->modifiers() & Qt::ControlModifier ? 102 : 2);
}

void CPlotter::mouseMoveEvent(QMouseEvent *e)
{
  int const x = clickX(e->localPos().x());
  // The screen position is needed only for the frequency tip, so it is kept only while that tip is
  // on.
  if (m_showFreq)
    m_mouseGlobal = QPoint {static_cast<int>(std::lround(e->screenPos().x())),
                            static_cast<int>(std::lround(e->screenPos().y()))};
  m_mouseX = x;
  m_mouseY = static_cast<int>(std::lround(e->localPos().y()));
  update();
  // The event is ignored so the parent also sees the move.
  e->ignore();
}

void CPlotter::leaveEvent(QEvent *e)
{
  // -1 marks the pointer as outside, and paintEvent then shows no frequency tip.
  m_mouseX = m_lastMouseX = m_mouseY = -1;
  m_freqTip.clear();
  m_tipText.clear();
  e->ignore();
}

void CPlotter::keyPressEvent(QKeyEvent *e)
{
  if (e->key() == Qt::Key_Z && (e->modifiers() & Qt::AltModifier)) {
    emit toggle_filter1();
    return;
  }
  QFrame::keyPressEvent(e);
}

bool CPlotter::event(QEvent *e)
{
  if (e->type() != QEvent::ToolTip)
    return QFrame::event(e);
  // With the frequency readout on, paintEvent shows its own tip, so this event is taken and
  // nothing is shown.
  if (m_showFreq)
    return true;
  auto *help = static_cast<QHelpEvent *>(e);
  QRect rect;
  auto const calls = callsAt(help->pos(), &rect);
  if (!calls.isEmpty()) {
    m_tipPos = help->pos();
    m_tipText = tipText(calls);
    // The tip hides once the pointer leaves rect.
    QToolTip::showText(help->globalPos(), m_tipText, this, rect);
  } else {
    m_tipText.clear();
    QToolTip::hideText();
    e->ignore();
  }
  return true;
}

// A new row moves the labels under a still pointer; a tip still showing this widget's text is
// redrawn or hidden to match, and any other tip just clears the stored text.
void CPlotter::followTip()
{
  if (m_tipText.isEmpty())
    return;
  if (QToolTip::isVisible() && QToolTip::text() == m_tipText) {
    QRect rect;
    auto const calls = callsAt(m_tipPos, &rect);
    auto const text = calls.isEmpty() ? QString {} : tipText(calls);
    if (text != m_tipText) {
      m_tipText = text;
      if (text.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(mapToGlobal(m_tipPos), text, this, rect);
    }
  } else {
    m_tipText.clear();
  }
}

void CPlotter::setFilter(bool on)
{
  m_filter = on;
  DrawOverlay();
  update();
}

void CPlotter::setHoundFilter(bool on)
{
  m_houndFilter = on;
  // Hound brackets show only with the filter on, so otherwise nothing is redrawn.
  if (m_filter) {
    DrawOverlay();
    update();
  }
}

void CPlotter::setDarkStyle(bool on)
{
  m_darkStyle = on;
  DrawOverlay();
  update();
}

void CPlotter::setBars(bool on)
{
  // Tracking stays on while either the bars or the frequency readout need the pointer.
  setMouseTracking(on || m_showFreq);
  m_bars = on;
  DrawOverlay();
  update();
}

void CPlotter::showFreq(bool on)
{
  setMouseTracking(on || m_bars);
  m_showFreq = on;
}

void CPlotter::setRxFreq(int f)
{
  m_rxFreq = f;
  DrawOverlay();
  update();
}

void CPlotter::setTxFreq(int f)
{
  m_txFreq = f;
  DrawOverlay();
  update();
}

void CPlotter::setMode(QString const &mode)
{
  m_mode = mode;
  m_cqOrigin.mode = mode.toStdString();
  // The markers follow the new mode only at the next DrawOverlay(); this call repaints the old
  // overlay.
  update();
}

void CPlotter::setNsps(double period, int nsps)
{
  m_trPeriod = period;
  m_nsps = nsps;
  // Other nsps values, the default 6912 among them, give 0.732421875 Hz per bin.
  switch (nsps) {
  case 40960:
    m_binWidth = 0.244140625;
    break;
  case 82944:
    m_binWidth = 0.1220703125;
    break;
  case 252000:
    m_binWidth = 0.0457763671875;
    break;
  default:
    m_binWidth = 0.732421875;
    break;
  }
  DrawOverlay();
  update();
}

void CPlotter::setDialFreq(double mhz)
{
  // The dial is stored in whole Hz, rounded, so 14.074 MHz gives 14074000.
  m_cqOrigin.dial = static_cast<qint64>(std::floor(mhz * 1000000.0 + 0.5));
  m_dialMhz = mhz;
  DrawOverlay();
  update();
}

void CPlotter::setTol(int tol)
{
  m_tol = tol;
  // There is no update() here, so the redrawn overlay shows at the next paint.
  DrawOverlay();
}
