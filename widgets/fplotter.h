// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_FPLOTTER_H
#define KOVA_WIDGETS_FPLOTTER_H

#include <array>

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QString>

class KOVADateTime;

// The fast-mode plot: the MSK144 spectrogram of the current sequence in the
// upper half and of the previous one in the lower half, each with a green
// level curve, under a scale of seconds. It draws from the program-level
// fast arrays (lib/msk144/fast_arrays.h) and paints only the columns added
// since the last call unless a new sequence began or a level changed.
// GUI thread only.
class FPlotter : public QFrame
{
  Q_OBJECT

public:
  explicit FPlotter(QWidget *parent = nullptr);
  ~FPlotter() override;

  void draw();
  void drawScale();
  void setPlotZero(int v);
  void setPlotGain(int v);
  void setGreenZero(int v);
  void setTRperiod(double p);
  void setMode(QString const &mode) { m_mode = mode; }
  void setClock(KOVADateTime *clock) { m_clock = clock; }
  void setDiskData(bool disk, int utc)
  {
    m_diskData = disk;
    m_diskTime = utc;
  }
  int XfromTime(float t) const { return static_cast<int>(t * m_pixPerSecond); }
  float TimefromX(int x) const { return static_cast<float>(x / m_pixPerSecond); }
  void MakeTimeStrs();

  int plotZero() const { return m_plotZero; }
  int plotGain() const { return m_plotGain; }
  int greenZero() const { return m_greenZero; }
  int greenGain() const { return m_greenGain; }
  double pixPerSecond() const { return m_pixPerSecond; }
  QString const &startTime() const { return m_t0; }
  QImage const &picture() const { return m_waterfall; }

  Q_SIGNAL void fastPick(int x0, int x1, int y);

  Q_SLOT void mousePressEvent(QMouseEvent *) override;
  Q_SLOT void mouseMoveEvent(QMouseEvent *) override;

protected:
  void paintEvent(QPaintEvent *) override;

private:
  QRgb colourOf(float y, double gain) const;
  QString diskTimeText() const;

  int m_width {703};
  int m_plotZero {0};
  int m_plotGain {0};
  int m_greenGain {0};
  int m_greenZero {0};
  int m_pickX0 {0};
  int m_pickX1 {0};
  int m_pickY {0};
  int m_diskTime {0};
  bool m_diskData {false};
  KOVADateTime *m_clock {nullptr};
  QPixmap m_scalePixmap;
  std::array<QString, 483> m_labels;
  QString m_t0;
  QString m_t1;
  QString m_mode;
  double m_pixPerSecond {23.4375};
  // Until the main window sets the mode's period: 30 s.
  double m_trPeriod {30.0};
  int m_labelCount {30};
  int m_h {220};
  int m_h1 {20};
  QImage m_waterfall;
  int m_jh0 {9999};
  bool m_repaintAll {true};
};

#endif
