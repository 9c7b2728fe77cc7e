// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/reserved_label.h"

#include <QEvent>

// The probe label is not made here. It is made in setReserve only when a non-empty reserve first
// arrives, so a label that never gets a reserve holds no child.
ReservedLabel::ReservedLabel(QWidget *parent)
  : QLabel(parent, Qt::WindowFlags())
{}

ReservedLabel::~ReservedLabel() = default;

void ReservedLabel::setReserve(const QStringList &texts)
{
  // Called after every accepted settings dialog: an unchanged list must not
  // throw the cache away or cost a relayout.
  if (texts == m_reserve)
    return;
  m_reserve = texts;
  // The probe is made at most once and is kept when the reserve later empties. With an empty
  // reserve the hint getters return before they reach measured().
  if (!m_probe && !m_reserve.isEmpty()) {
    // A child, so it measures with this label's font and style sheet.
    m_probe = new QLabel(this);
    m_probe->hide();
  }
  // The cache is dropped before updateGeometry, so the layout's next query of the hints measures
  // again.
  m_measurementValid = false;
  updateGeometry();
}

ReservedLabel::Measured ReservedLabel::measured() const
{
  if (m_measurementValid)
    return {m_measuredHint, m_measuredMinimumHint};
  QSize hint(-1, -1);
  QSize minimumHint(-1, -1);
  if (m_probe) {
    // The probe takes the label's text settings on every new measurement, so each sample is laid
    // out the way the label itself would lay it out.
    m_probe->setAlignment(alignment());
    m_probe->setTextFormat(textFormat());
    m_probe->setMargin(margin());
    m_probe->setIndent(indent());
    m_probe->setWordWrap(wordWrap());
    // ensurePolished applies the style before the first sizeHint call, so the samples are measured
    // with styled metrics.
    m_probe->ensurePolished();
    for (const QString &text : m_reserve) {
      m_probe->setText(text);
      const QSize h = m_probe->sizeHint();
      const QSize m = m_probe->minimumSizeHint();
      // expandedTo takes the maximum of each component, so the invalid (-1, -1) start gives way to
      // the first real size. For example, hints of 30x14 and 24x28 give 30x28.
      hint = hint.expandedTo(h);
      minimumHint = minimumHint.expandedTo(m);
    }
  }
  m_measuredHint = hint;
  m_measuredMinimumHint = minimumHint;
  // These members are mutable, which lets the const hint getters fill the cache.
  m_measurementValid = true;
  return {hint, minimumHint};
}

QSize ReservedLabel::sizeHint() const
{
  const QSize own = QLabel::sizeHint();
  if (m_reserve.isEmpty())
    return own;
  // The label's own hint still counts, so a shown text longer than every sample still widens the
  // label.
  return own.expandedTo(measured().hint);
}

QSize ReservedLabel::minimumSizeHint() const
{
  const QSize own = QLabel::minimumSizeHint();
  if (m_reserve.isEmpty())
    return own;
  return own.expandedTo(measured().minimumHint);
}

void ReservedLabel::changeEvent(QEvent *event)
{
  // A style or font change reaches the probe too, because it is a child, so the cache is dropped.
  // The base handler still runs.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
    m_measurementValid = false;
  QLabel::changeEvent(event);
}

namespace pwr_column
{
  QStringList wattsWidest(const QString &format)
  {
    QStringList texts;
    for (QChar d = '0'; d <= '9'; d = QChar(d.unicode() + 1))
      texts << format.arg(QString(3, d), 0, QLatin1Char(' '));
    return texts;
  }

  QStringList swrWidest()
  {
    QStringList texts;
    for (QChar d = '0'; d <= '9'; d = QChar(d.unicode() + 1)) {
      // One argument fills every %1. So d = 7 gives "swr\n7.77" and "swr\n77.77", the two shapes
      // that swr_text in window_style produces.
      texts << QStringLiteral("swr\n%1.%1%1").arg(d);
      texts << QStringLiteral("swr\n%1%1.%1%1").arg(d);
    }
    return texts;
  }

  void reserve(ReservedLabel *power, ReservedLabel *swr, bool powerReading,
               const QString &powerFormat)
  {
    // With power reading off, both labels fall back to plain QLabel sizing.
    power->setReserve(powerReading ? wattsWidest(powerFormat) : QStringList());
    swr->setReserve(powerReading ? swrWidest() : QStringList());
  }
}
