// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_PLOTTER_H
#define KOVA_WIDGETS_PLOTTER_H

#include <array>
#include <vector>

#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVector>

#include "widgets/cqspots.h"
#include "widgets/tracespots.h"

class KOVADateTime;

// Divides s[0..n-1] by its median (plus 0.01) unless s[0] marks a period
// line (above 1e29). n below 1 does nothing.
void scale_by_median(float *s, int *n);

// The waterfall and spectrum plotter: a 30-pixel frequency scale, the
// scrolling waterfall (newest row at the top) and the 2D spectrum below,
// with CQ call labels and decode traces over the waterfall.
//
// The waterfall rows live in a ring buffer image so that a new row costs
// one scan line, not a scroll of the whole picture.
//
// GUI thread only. draw() reads the average spectrum (dec_data.ss_avg by
// default) but never writes it: the decoder reads the same block, so the
// normalised and flattened average is a private copy.
class CPlotter : public QFrame
{
  Q_OBJECT

public:
  struct CqHit
  {
    QRect rect;
    QString call;
    bool is_label;
  };

  explicit CPlotter(QWidget *parent = nullptr);
  ~CPlotter() override;

  QSize sizeHint() const override { return {180, 180}; }
  QSize minimumSizeHint() const override { return {50, 50}; }

  void draw(float *line, bool newRow);
  void DrawOverlay();
  void UpdateOverlay() { DrawOverlay(); }
  void MakeFrequencyStrs();

  int XfromFreq(float f) const;
  float FreqfromX(int x) const;
  // The picture's width; the preset width until the first rebuild.
  int plotWidth() const { return m_waterfall.isNull() ? m_plotWidth : m_waterfall.width(); }
  int Fmax() const { return m_fmax; }
  float span() const { return m_span; }
  float signalBandwidth() const;

  void setColours(QVector<QColor> const &colours);
  void SetPercent2DScreen(int percent);
  void setStartFreq(int f);
  int startFreq() const { return m_startFreq; }
  void setBinsPerPixel(int n);
  int binsPerPixel() const { return m_binsPerPixel; }
  void setScale(bool on) { m_scale = on; }
  void setFlatten(bool on) { m_flatten = on ? 1 : 0; }
  void setTimestamp(int mode) { m_timestampMode = mode; }

  void setPlotZero(int v) { m_plotZero = v; }
  int plotZero() const { return m_plotZero; }
  void setPlotGain(int v) { m_plotGain = v; }
  int plotGain() const { return m_plotGain; }
  void setPlot2dGain(int v);
  int plot2dGain() const { return m_plot2dGain; }
  void setPlot2dZero(int v) { m_plot2dZero = v; }
  int plot2dZero() const { return m_plot2dZero; }

  void setFilter(bool on);
  void setHoundFilter(bool on);
  void setDarkStyle(bool on);
  void setBars(bool on);
  void showFreq(bool on);
  void setRxFreq(int f);
  int rxFreq() const { return m_rxFreq; }
  void setTxFreq(int f);
  int txFreq() const { return m_txFreq; }
  void setMode(QString const &mode);
  void setModeTx(QString const &mode) { m_modeTx = mode; }
  void setNsps(double period, int nsps);
  void setRxBand(QString const &band) { m_rxBand = band; }
  void setDialFreq(double mhz);
  void setTopJT65(int f) { m_topJT65 = f; }
  void setRxRange(int f) { m_rxRange = f; }
  void setTol(int tol);
  void setWaterfallAvg(int n) { m_waterfallAvg = n; }
  void SetRunningState(bool running) { m_running = running; }
  void setDataFromDisk(bool disk) { m_dataFromDisk = disk; }

  // State the owner sets or reads directly.
  void setClock(KOVADateTime *clock) { m_clock = clock; }
  void presetPlotWidth(int w) { m_plotWidth = w; }
  void setCurrent(bool on) { m_current = on; }
  bool current() const { return m_current; }
  void setCumulative(bool on) { m_cumulative = on; }
  bool cumulative() const { return m_cumulative; }
  void setLockTxFreq(bool on) { m_lockTxFreq = on; }
  bool replotReady() const { return m_replotReady; }
  int waterfallHeight() const { return m_waterfallHeight; }
  int spectrumHeight() const { return m_spectrumHeight; }
  double binWidth() const { return m_binWidth; }
  QString const *frequencyLabels() const { return m_freqLabels.data(); }
  double labelOffset() const { return m_labelOffset; }
  int horizontalDivisions() const { return m_horDivs; }
  int freqPerDiv() const { return m_freqPerDiv; }
  // The average spectrum draw() reads; dec_data.ss_avg unless a test
  // points it elsewhere. 6,827 values.
  void setAverageSpectrum(float const *average) { m_averageSource = average; }

  // CQ labels.
  void addCqCall(QString const &call, int freq, qint64 dial, QString const &mode, bool replay);
  void setCqOrigin(qint64 dial, QString const &mode, bool replay);
  void setCqDuration(int seconds);
  int cqDuration() const { return m_cqBoard.duration; }
  cq_spots::Board const &cqBoard() const { return m_cqBoard; }
  QString cqCallsAt(QPoint const &pos, QRect *area) const;
  std::vector<CqHit> const &cqHits() const { return m_cqHits; }
  // The elapsed-time clock of the labels; tests move it with this offset.
  qint64 cqNow() const { return m_cqClock.elapsed() + m_cqClockShift; }
  void shiftCqClock(qint64 ms) { m_cqClockShift += ms; }
  void pruneCqCalls();

  // Decode traces.
  void addDecode(QString const &message, int snr, int freq, int second, qint64 dial,
                 QString const &mode, bool replay);
  void beginReplay() { m_replayPending = true; }
  QString tracesAt(QPoint const &pos, QRect *area) const;
  QString callsAt(QPoint const &pos, QRect *area) const;
  trace_spots::Board const &traceBoard() const { return m_traceBoard; }

  Q_SIGNAL void freezeDecode1(int n);
  Q_SIGNAL void setFreq1(int rxFreq, int txFreq);
  Q_SIGNAL void setRxFreq1(int rxFreq);
  Q_SIGNAL void filter_on1();
  Q_SIGNAL void toggle_filter1();

protected:
  bool event(QEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseDoubleClickEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;
  void keyPressEvent(QKeyEvent *) override;
  void leaveEvent(QEvent *) override;
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;

private:
  void rebuild();
  void noteRow();
  void followTip();
  void drawCqCalls(QPainter &);
  void drawTimestamp(int textHeight);
  void refreshRgbTable();
  int clickX(double x) const;
  int xOf(double f) const;

  KOVADateTime *m_clock {nullptr};
  int m_plotZero {0};
  int m_plotGain {0};
  int m_plot2dGain {0};
  int m_plot2dZero {0};
  int m_binsPerPixel {2};
  int m_plotWidth {0};
  int m_flatten {0};
  bool m_scale {false};
  bool m_current {false};
  bool m_cumulative {false};
  bool m_replotReady {false};
  int m_timestampMode {0};
  float m_span {2000.0f};
  double m_binWidth {0.732421875};
  double m_trPeriod {15.0};
  int m_nsps {6912};
  int m_startFreq {0};
  int m_rxFreq {1020};
  int m_txFreq {0};
  int m_fmax {0};
  int m_percent2D {30};
  int m_lastPercent2D {0};
  QSize m_widgetSize {-1, -1};
  int m_height {0};
  int m_waterfallHeight {0};
  int m_spectrumHeight {0};
  QString m_mode;
  QString m_modeTx;
  QString m_rxBand;
  int m_rowCount {0};
  std::array<float, 2048> m_pixelSums {};
  std::array<float, 6827> m_average {};
  float const *m_averageSource;
  bool m_painting {false};
  int m_mouseX {-1};
  int m_lastMouseX {-1};
  int m_mouseY {-1};
  QPoint m_mouseGlobal;
  QString m_freqTip;

  double m_dialMhz {0.0};
  bool m_filter {false};
  bool m_houndFilter {false};
  bool m_darkStyle {false};
  bool m_bars {false};
  bool m_showFreq {false};
  bool m_lockTxFreq {false};
  int m_topJT65 {0};
  int m_rxRange {0};
  int m_tol {0};
  int m_freqPerDiv {200};
  int m_horDivs {20};
  double m_labelOffset {0.0};
  std::array<QString, 483> m_freqLabels;
  QPoint m_tipPos;
  QString m_tipText;
  int m_waterfallAvg {1};
  bool m_running {false};
  bool m_dataFromDisk {false};

  // Pictures. The waterfall is a ring: logical row r (0 = newest) is image
  // row (m_top + r) % height.
  QPixmap m_scalePixmap;
  QImage m_waterfall;
  int m_top {0};
  QPixmap m_spectrumBackground;
  QPolygon m_curve;
  QPixmap m_overlayPixmap;
  QPixmap m_cursorPixmap;
  std::array<QRgb, 256> m_rgb {};
  QColor const *m_rgbSource {nullptr};

  cq_spots::Board m_cqBoard;
  cq_spots::Origin m_cqOrigin;
  QElapsedTimer m_cqClock;
  qint64 m_cqClockShift {0};
  QTimer m_cqTimer;
  std::vector<CqHit> m_cqHits;

  trace_spots::Board m_traceBoard;
  bool m_replayPending {false};
};

// The tool-tip text of one or more lines: several lines become an escaped,
// centred HTML block; a single line comes back unchanged.
QString tipText(QString const &text);

#endif
