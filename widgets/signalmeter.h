// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_SIGNALMETER_H
#define KOVA_WIDGETS_SIGNALMETER_H

#include <QFrame>
#include <QList>
#include <QWidget>

class QLabel;

// The bar of the receive level meter: 0..90 dB with a peak marker that
// holds the largest of the last ten levels.
class MeterWidget : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(int value READ value WRITE setValue)

public:
  explicit MeterWidget(QWidget *parent = nullptr);

  int value() const { return m_value; }
  int peak() const { return m_peak; }
  QSize sizeHint() const override;

  Q_SLOT void setValue(int value);

protected:
  void paintEvent(QPaintEvent *) override;

private:
  int m_value {0};
  int m_peak {0};
  QList<int> m_history;
};

// Tick marks and numbers beside the bar, "90+" at the top down to "0".
class Scale : public QWidget
{
public:
  explicit Scale(QWidget *parent = nullptr)
    : QWidget {parent}
  {}
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *) override;
};

// The receive level meter of the main window: bar, scale and the level as
// text below ("%2.0fdB"). The receive cycle calls setValue with the level in
// dB after every spectrum step; GUI thread only.
class SignalMeter : public QFrame
{
  Q_OBJECT

public:
  explicit SignalMeter(QWidget *parent = nullptr);

  Q_SLOT void setValue(float value);

  MeterWidget *meter() const { return m_meter; }
  QLabel *label() const { return m_label; }

private:
  MeterWidget *m_meter;
  Scale *m_scale;
  QLabel *m_label;
};

#endif
