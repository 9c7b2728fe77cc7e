// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/signalmeter.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QVBoxLayout>

namespace
{
  constexpr int history_length = 10;
  // history_length is the number of setValue calls the peak marker spans; full_scale is the top of
  // the bar in dB.
  constexpr int full_scale = 90;
}

MeterWidget::MeterWidget(QWidget *parent)
  : QWidget {parent}
{
  // Prefilled with zeros, so the append then removeFirst in setValue always keeps exactly ten
  // entries.
  for (int i = 0; i < history_length; ++i)
    m_history << 0;
}

QSize MeterWidget::sizeHint() const
{
  return {10, 100};
}

void MeterWidget::setValue(int value)
{
  m_value = value;
  m_history.append(value);
  m_history.removeFirst();
  // The peak is the largest of the last ten levels, but never below 0: ten levels of −5 give a
  // peak of 0.
  m_peak = std::max(0, *std::max_element(m_history.begin(), m_history.end()));
  update();
}

void MeterWidget::paintEvent(QPaintEvent *)
{
  // Clamping here rewrites the stored value, so value() returns the clamped level after a paint.
  m_value = std::clamp(m_value, 0, full_scale);
  QPainter p {this};
  p.setPen(Qt::NoPen);
  auto const r = contentsRect();
  int const h = r.bottom() + 1 - r.top();
  if (m_value > 0) {
    // The bar height is proportional to the value: 45 dB in a 200-pixel contents rect fills the
    // lower 100 pixels.
    int const top = static_cast<int>(r.bottom() + 1 - m_value / 90.0 * h);
    // 30 to 89 dB is orange; below 30 and at 90 it is pink.
    auto const colour =
        m_value >= 30 && m_value <= 89 ? QColor {255, 180, 0} : QColor {255, 150, 150};
    p.fillRect(QRect {QPoint {r.left(), top}, QPoint {r.right(), r.bottom()}}, colour);
  }
  if (m_peak != 0) {
    int const y = static_cast<int>(r.bottom() + 1 - m_peak / 90.0 * h);
    p.setBrush(Qt::black);
    // An 8-pixel-tall triangle on the left edge points right at the peak level.
    p.drawPolygon(
        QPolygon {{QPoint {r.left(), y - 4}, QPoint {r.left(), y + 4}, QPoint {r.right() + 1, y}}});
  }
}

QSize Scale::sizeHint() const
{
  return minimumSizeHint();
}

QSize Scale::minimumSizeHint() const
{
  QFontMetrics const metrics {font()};
  // Wide enough for six zeros plus the 5-pixel tick, and nine lines tall.
  return {metrics.horizontalAdvance("000000") + 5, 9 * metrics.lineSpacing()};
}

void Scale::paintEvent(QPaintEvent *)
{
  QPainter p {this};
  auto const metrics = p.fontMetrics();
  int const a = metrics.ascent();
  int const d = metrics.descent();
  int const a2 = a / 2;
  auto const r = contentsRect();
  int const h = r.bottom() + 1 - r.top();
  p.drawLine(r.left(), r.top() + a2, r.left(), r.bottom() - a2 - d);
  for (int i = 0; i < 10; ++i) {
    // Ten ticks are spaced evenly between a2 from the top and a2 + d from the bottom, so each
    // label baseline at y + a2 centres the text on its tick.
    int const y = r.top() + a2 + (h - a - d) * i / 9;
    p.drawLine(r.left(), y, r.left() + 4, y);
    // The top tick reads "90+", then 80 down to 0.
    auto const text = i == 0 ? QString {"%1%2"}.arg(90).arg('+') : QString::number(90 - 10 * i);
    p.drawText(r.left() + 5, y + a2, text);
  }
}

SignalMeter::SignalMeter(QWidget *parent)
  : QFrame {parent}
{
  auto *outer = new QVBoxLayout;
  outer->setSpacing(0);
  auto *inner = new QHBoxLayout;
  inner->setContentsMargins(9, 0, 9, 0);
  inner->setSpacing(0);
  m_meter = new MeterWidget;
  m_meter->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  inner->addWidget(m_meter);
  m_scale = new Scale;
  m_scale->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
  inner->addWidget(m_scale);
  m_label = new QLabel {this};
  outer->addLayout(inner);
  outer->addWidget(m_label);
  setLayout(outer);
}

void SignalMeter::setValue(float value)
{
  QFontMetrics const metrics {m_scale->font()};
  int const a = metrics.ascent();
  // These margins repeat the offsets Scale uses from the same font, so 0 and 90 on the bar line up
  // with their ticks.
  m_meter->setContentsMargins(0, a / 2, 0, metrics.descent() + a / 2);
  // NaN (a silent or broken input) reads as 0; a huge level must not
  // overflow the integer conversion.
  if (!(value > 0.0f))
    value = 0.0f;
  // The bar truncates and the text rounds: 37.6 moves the bar to 37 but shows "38dB".
  m_meter->setValue(value < 1e6f ? static_cast<int>(value) : 1000000);
  m_label->setText(QString::asprintf("%2.0fdB", value));
}
