// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_WIDEGRAPH_H
#define KOVA_WIDGETS_WIDEGRAPH_H

#include <array>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QSize>
#include <QString>

#include "widgets/wfpalette.h"

class QSettings;
class KOVADateTime;
class CPlotter;
namespace Ui
{
  class WideGraph;
}

// The waterfall window: the plotter above a row of display controls. It
// averages the receive cycle's step spectra into waterfall lines, keeps its
// display settings in the group "WideGraph", picks the colour palette, and
// relays the operator's clicks and keys to the main window.
//
// Created once by the main window without a parent; closing only hides it.
// GUI thread only.
class WideGraph : public QDialog
{
  Q_OBJECT

public:
  WideGraph(QSettings *settings, KOVADateTime *clock, QWidget *parent = nullptr);
  ~WideGraph() override;

  // The name of the operator's own palette in the palette list.
  static QString const &user_defined();

  void dataSink2(float const *s, float df3, int ihsym, int ndiskdata);
  void setRxFreq(int rxFreq);
  void setTxFreq(int txFreq);
  int rxFreq() const;
  int nStartFreq() const;
  int Fmin() const { return m_fMin; }
  int Fmax() const;
  int fSpan() const;
  void setPeriod(double trPeriod, int nsps);
  void setMode(QString const &mode);
  void setModeTx(QString const &mode);
  void setTopJT65(int f);
  void setTol(int tol);
  void setRxRange(int f);
  void setLockTxFreq(bool lock);
  void setFilter(bool on);
  void setHoundFilter(bool on);
  void setDarkStyle(bool dark);
  void setRxBand(QString const &band);
  Q_SLOT void setDialFreq(double mhz);
  void addCqCall(QString const &call, int freq, qint64 dial, QString const &mode, bool replay);
  void setCqOrigin(qint64 dial, QString const &mode, bool replay);
  bool cqCallsOn() const;
  void addDecode(QString const &message, int snr, int freq, int time, qint64 dial,
                 QString const &mode, bool replay);
  void beginReplay();
  bool scale() const { return m_scale; }
  bool flatten() const { return m_flatten; }
  void setWSPRtransmitted() { m_wsprTransmitted = true; }
  void saveSettings();
  Q_SLOT void readPalette();

  CPlotter *plotter() const;
  // The last line handed to the plotter, one value per pixel (2,048).
  float const *lastLine() const { return m_swide.data(); }
  QString const &waterfallPalette() const { return m_waterfallPalette; }
  WFPalette const &userPalette() const { return m_userPalette; }
  // How palette failures reach the operator; a critical message box titled
  // "WideGraph" unless a test replaces it.
  void setErrorReporter(std::function<void(QString const &)> reporter)
  {
    m_reportError = std::move(reporter);
  }
  // Runs the designer on the user palette; a test may replace it.
  void setDesigner(std::function<bool(WFPalette &)> designer) { m_design = std::move(designer); }

  Q_SIGNAL void freezeDecode2(int n);
  Q_SIGNAL void f11f12(int n);
  Q_SIGNAL void setXIT2(int n);
  Q_SIGNAL void setFreq3(int rxFreq, int txFreq);
  Q_SIGNAL void setRxFreq3(int rxFreq);
  Q_SIGNAL void filter_on3();
  Q_SIGNAL void toggle_filter3();
  Q_SIGNAL void esc_key();

protected:
  bool eventFilter(QObject *, QEvent *) override;
  void keyPressEvent(QKeyEvent *) override;
  void closeEvent(QCloseEvent *) override;
  void showEvent(QShowEvent *) override;

private:
  Q_SLOT void wideFreezeDecode(int n) { emit freezeDecode2(n); }
  Q_SLOT void setFreq2(int rxFreq, int txFreq) { emit setFreq3(rxFreq, txFreq); }
  Q_SLOT void setRxFreq2(int rxFreq) { emit setRxFreq3(rxFreq); }
  Q_SLOT void filter_on2() { emit filter_on3(); }
  Q_SLOT void toggle_filter2() { emit toggle_filter3(); }

  Q_SLOT void on_waterfallAvgSpinBox_valueChanged(int);
  Q_SLOT void on_bppSpinBox_valueChanged(int);
  Q_SLOT void on_spec2dComboBox_currentIndexChanged(int);
  Q_SLOT void on_fSplitSpinBox_valueChanged(int);
  Q_SLOT void on_fStartSpinBox_valueChanged(int);
  Q_SLOT void on_paletteComboBox_activated(QString const &);
  Q_SLOT void on_timestampComboBox_currentIndexChanged(int);
  Q_SLOT void on_cbScale_toggled(bool);
  Q_SLOT void on_cbFlatten_toggled(bool);
  Q_SLOT void on_cbControls_toggled(bool);
  Q_SLOT void on_cbBars_toggled(bool);
  Q_SLOT void on_cbFreq_toggled(bool);
  Q_SLOT void on_cqCallsSpinBox_valueChanged(int);
  Q_SLOT void on_adjust_palette_push_button_clicked(bool);
  Q_SLOT void on_gainSlider_valueChanged(int);
  Q_SLOT void on_zeroSlider_valueChanged(int);
  Q_SLOT void on_gain2dSlider_valueChanged(int);
  Q_SLOT void on_zero2dSlider_valueChanged(int);
  Q_SLOT void on_sbPercent2dPlot_valueChanged(int);

  void readSettings();
  void fillPaletteList();
  void replot();
  void restoreSavedGeometry();
  WFPalette chosenBuiltIn() const;

  std::unique_ptr<Ui::WideGraph> ui;
  QSettings *m_settings;
  KOVADateTime *m_clock;
  QDir m_palettesDir;
  WFPalette m_userPalette;
  QString m_waterfallPalette;
  int m_waterfallAvg {1};
  int m_fMin {2400};
  int m_percent2D {30};
  int m_timestamp {1};
  bool m_bars {true};
  bool m_showFreq {false};
  bool m_scale {true};
  bool m_flatten {false};
  int m_topJT65 {0};
  bool m_lockTxFreq {false};
  bool m_filter {false};
  bool m_wsprTransmitted {false};
  QString m_mode;
  QString m_modeTx;
  // Until the main window sets the mode's period: the FT8 period.
  double m_trPeriod {15.0};
  int m_nsps {6912};
  double m_lastSecond {0.0};
  QByteArray m_geometry;
  QSize m_geometryMinHint {-1, -1};
  bool m_geometryRestored {false};
  bool m_shown {false};
  bool m_saveGeometry {false};

  // The line in progress (sum, then mean, per spectrum bin), how many
  // spectra it holds, and the last line handed to the plotter.
  std::array<float, 6827> m_splot {};
  int m_n {0};
  std::array<float, 2048> m_swide {};

  std::function<void(QString const &)> m_reportError;
  std::function<bool(WFPalette &)> m_design;
};

#endif
