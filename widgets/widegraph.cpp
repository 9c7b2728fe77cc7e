// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/widegraph.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QTimer>

#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/tooltips.h"
#include "lib/dec_data.h"
#include "ui_widegraph.h"
#include "widgets/plotter.h"

namespace
{
  // bins is the length of each spectrum passed to dataSink2. max_pixels caps how many waterfall
  // columns one line computes.
  constexpr int bins = kova::ss_bins;
  constexpr int max_pixels = 2048;

  // A stored integer inside [low, high], else the fallback (also for text
  // that is not a number).
  int ranged(QSettings const &settings, QString const &key, int fallback, int low, int high)
  {
    bool ok = false;
    // Example: a stored "abc" fails toInt and gives the fallback, and a stored 70 checked against
    // [-50, 50] gives the fallback too.
    int const v = settings.value(key, fallback).toInt(&ok);
    return ok && v >= low && v <= high ? v : fallback;
  }
}

QString const &WideGraph::user_defined()
{
  // The name is translated once, on the first call. It is compared both with the combo text and
  // with the stored palette name.
  static QString const name {tr("User Defined")};
  return name;
}

WideGraph::WideGraph(QSettings *settings, KOVADateTime *clock, QWidget *parent)
  : QDialog {parent}
  , ui {new Ui::WideGraph}
  , m_settings {settings}
  , m_clock {clock}
  , m_palettesDir {built_in_palettes()}
{
  // Error reporting and the designer are held as function objects, so the message box and the
  // modal dialog can be swapped out.
  m_reportError = [this](QString const &message) {
    KOVAMessageBox::critical_message(this, "WideGraph", message);
  };
  m_design = [this](WFPalette &palette) { return palette.design(this); };

  ui->setupUi(this);
  wrap_tooltips(this, 64);
  setWindowTitle(QApplication::applicationName() + " - " + tr("Wide Graph"));
  setWindowFlags(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setMaximumSize(2048, 880);

  auto *plot = ui->widePlot;
  plot->setClock(m_clock);
  plot->setCursor(Qt::CrossCursor);
  plot->setMaximumHeight(800);
  plot->setCurrent(false);
  ui->cbControls->setCursor(Qt::ArrowCursor);
  ui->cbBars->setCursor(Qt::ArrowCursor);
  // The filter lets eventFilter move this checkbox whenever it is resized.
  ui->cbControls->installEventFilter(this);

  connect(plot, &CPlotter::freezeDecode1, this, &WideGraph::wideFreezeDecode);
  connect(plot, &CPlotter::setFreq1, this, &WideGraph::setFreq2);
  connect(plot, &CPlotter::setRxFreq1, this, &WideGraph::setRxFreq2);
  connect(plot, &CPlotter::filter_on1, this, &WideGraph::filter_on2);
  connect(plot, &CPlotter::toggle_filter1, this, &WideGraph::toggle_filter2);

  // Settings are read before the palette list is filled, because fillPaletteList selects the entry
  // named by m_waterfallPalette. saveSettings then writes back the clamped values, but not the
  // geometry, since m_saveGeometry is still false.
  readSettings();
  saveSettings();
  fillPaletteList();
  readPalette();
  m_wsprTransmitted = false;
}

WideGraph::~WideGraph() = default;

CPlotter *WideGraph::plotter() const
{
  return ui->widePlot;
}

void WideGraph::readSettings()
{
  auto &s = *m_settings;
  auto *plot = ui->widePlot;
  s.beginGroup("WideGraph");
  m_geometry = s.value("geometry").toByteArray();
  m_geometryMinHint = s.value("geometryMinHint", QSize {-1, -1}).toSize();
  // A successful restore here is remembered, and restoreSavedGeometry applies it again after the
  // first show.
  if (!m_geometry.isEmpty() && restoreGeometry(m_geometry))
    m_geometryRestored = true;
  else
    resize(size().expandedTo(sizeHint()));

  plot->setPlotZero(ranged(s, "PlotZero", 0, -50, 50));
  plot->setPlotGain(ranged(s, "PlotGain", 0, -50, 50));
  plot->setPlot2dGain(ranged(s, "Plot2dGain", 0, -50, 50));
  plot->setPlot2dZero(ranged(s, "Plot2dZero", 0, -50, 50));
  ui->gainSlider->setValue(plot->plotGain());
  ui->zeroSlider->setValue(plot->plotZero());
  ui->gain2dSlider->setValue(plot->plot2dGain());
  ui->zero2dSlider->setValue(plot->plot2dZero());
  ui->gainWFLabel->setText(tr("Gain ") + QString::number(ui->gainSlider->value()));
  ui->zeroWFLabel->setText(tr("Zero ") + QString::number(ui->zeroSlider->value()));
  ui->gainSpecLabel->setText(tr("Gain ") + QString::number(ui->gain2dSlider->value()));
  ui->zeroSpecLabel->setText(tr("Zero ") + QString::number(ui->zero2dSlider->value()));

  auto const timestamp = s.value("Timestamp", 1).toString();
  // Only the text "0", "1" or "2" is accepted, matching the three combo indexes. Anything else
  // gives 1.
  m_timestamp = timestamp == "0" || timestamp == "1" || timestamp == "2" ? timestamp.toInt() : 1;
  ui->timestampComboBox->setCurrentIndex(m_timestamp);
  plot->setTimestamp(m_timestamp);

  m_bars = s.value("Bars", true).toBool();
  ui->cbBars->setChecked(m_bars);
  plot->setBars(m_bars);
  m_showFreq = s.value("Freq", false).toBool();
  ui->cbFreq->setChecked(m_showFreq);
  plot->showFreq(m_showFreq);

  int const cqCalls = ranged(s, "CqCalls", 30, 0, 600);
  ui->cqCallsSpinBox->setValue(cqCalls);
  plot->setCqDuration(cqCalls);

  m_scale = s.value("Scale", true).toBool();
  ui->cbScale->setChecked(m_scale);
  plot->setScale(m_scale);
  m_flatten = s.value("Flatten", false).toBool();
  ui->cbFlatten->setChecked(m_flatten);
  plot->setFlatten(m_flatten);

  plot->presetPlotWidth(ranged(s, "PlotWidth", 1000, 636, 4096));
  int const bpp = ranged(s, "BinsPerPixel", 5, 1, 100);
  ui->bppSpinBox->setValue(bpp);
  m_percent2D = ranged(s, "Percent2D", 30, 0, 100);
  ui->sbPercent2dPlot->setValue(m_percent2D);
  // The spin box may already show the value: the plotter gets it anyway.
  on_sbPercent2dPlot_valueChanged(m_percent2D);
  m_waterfallAvg = ranged(s, "WaterfallAvg", 1, 1, 50);
  ui->waterfallAvgSpinBox->setValue(m_waterfallAvg);
  plot->setWaterfallAvg(m_waterfallAvg);

  plot->setCurrent(s.value("Current", true).toBool());
  plot->setCumulative(s.value("Cumulative", false).toBool());
  {
    // The flags are set already; the index change must not reset them.
    QSignalBlocker const block {ui->spec2dComboBox};
    // If both flags are stored as true, index 1 wins. If neither is, the combo keeps whatever
    // index it already has.
    if (plot->current())
      ui->spec2dComboBox->setCurrentIndex(0);
    if (plot->cumulative())
      ui->spec2dComboBox->setCurrentIndex(1);
  }

  plot->setBinsPerPixel(bpp);
  plot->setStartFreq(ranged(s, "StartFreq", 50, 0, 4900));
  ui->fStartSpinBox->setValue(plot->startFreq());

  m_waterfallPalette = s.value("WaterfallPalette", "Default").toString();
  // An absent or unreadable UserPalette gives an empty colour list. Reading it as Colours relies
  // on register_widget_types having run.
  m_userPalette = WFPalette {s.value("UserPalette").value<WFPalette::Colours>()};
  m_fMin = ranged(s, "Fmin", 2400, 0, 5000);
  ui->fSplitSpinBox->setValue(m_fMin);
  plot->setRxRange(m_fMin);
  plot->DrawOverlay();
  plot->update();

  bool const hide = s.value("HideControls", false).toBool();
  ui->controls_widget->setVisible(!hide);
  // The checkbox is checked when the controls are shown, the inverse of the stored flag.
  ui->cbControls->setChecked(!hide);
  s.endGroup();
}

void WideGraph::saveSettings()
{
  auto &s = *m_settings;
  auto const *plot = ui->widePlot;
  s.beginGroup("WideGraph");
  // Geometry is written only after the first show has run restoreSavedGeometry. This keeps the
  // constructor's call from overwriting the stored geometry with the pre-show size.
  if (m_saveGeometry) {
    s.setValue("geometry", saveGeometry());
    s.setValue("geometryMinHint", minimumSizeHint());
  }
  s.setValue("PlotZero", plot->plotZero());
  s.setValue("PlotGain", plot->plotGain());
  s.setValue("Plot2dGain", plot->plot2dGain());
  s.setValue("Plot2dZero", plot->plot2dZero());
  s.setValue("Timestamp", m_timestamp);
  s.setValue("Bars", m_bars);
  s.setValue("Freq", m_showFreq);
  s.setValue("CqCalls", ui->cqCallsSpinBox->value());
  s.setValue("Scale", m_scale);
  s.setValue("Flatten", m_flatten);
  s.setValue("PlotWidth", plot->plotWidth());
  s.setValue("BinsPerPixel", plot->binsPerPixel());
  s.setValue("Percent2D", m_percent2D);
  s.setValue("WaterfallAvg", ui->waterfallAvgSpinBox->value());
  s.setValue("Current", plot->current());
  s.setValue("Cumulative", plot->cumulative());
  s.setValue("StartFreq", plot->startFreq());
  s.setValue("WaterfallPalette", m_waterfallPalette);
  s.setValue("UserPalette", QVariant::fromValue(m_userPalette.colours()));
  s.setValue("Fmin", m_fMin);
  s.setValue("HideControls", ui->controls_widget->isHidden());
  s.endGroup();
}

void WideGraph::fillPaletteList()
{
  // Every entry is listed, directories first and then by name. Each one is assumed to end in a
  // four-character suffix: "Default.pal" becomes "Default".
  auto const entries = m_palettesDir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System |
                                                       QDir::AllDirs | QDir::NoDotAndDotDot,
                                                   QDir::Name | QDir::DirsFirst);
  for (auto const &entry : entries) {
    auto const name = entry.fileName();
    ui->paletteComboBox->addItem(name.left(name.size() - 4));
    if (ui->paletteComboBox->itemText(ui->paletteComboBox->count() - 1) == m_waterfallPalette)
      ui->paletteComboBox->setCurrentIndex(ui->paletteComboBox->count() - 1);
  }
  // User Defined is always the last entry. It is selected only when the stored palette name equals
  // it.
  ui->paletteComboBox->addItem(user_defined());
  if (m_waterfallPalette == user_defined())
    ui->paletteComboBox->setCurrentIndex(ui->paletteComboBox->count() - 1);
}

WFPalette WideGraph::chosenBuiltIn() const
{
  // Example: "Default" becomes "<palettes>/Default.pal". The WFPalette constructor reads the file
  // and can throw.
  return WFPalette {m_palettesDir.absoluteFilePath(m_waterfallPalette + ".pal")};
}

void WideGraph::readPalette()
{
  try {
    // The user palette is copied from the list kept in settings, and a built-in one is read from
    // its file. A read or interpolation failure is reported and the plot keeps its previous
    // colours.
    auto const palette = m_waterfallPalette == user_defined()
                             ? WFPalette {QList<QColor> {m_userPalette.colours()}}
                             : chosenBuiltIn();
    ui->widePlot->setColours(palette.interpolate());
  } catch (std::exception const &e) {
    m_reportError(QString::fromLocal8Bit(e.what()));
  }
}

void WideGraph::on_adjust_palette_push_button_clicked(bool)
{
  try {
    // With a built-in palette selected, the user palette is first replaced by a copy of it. That
    // replacement stays even if the designer is cancelled.
    if (m_waterfallPalette != user_defined())
      m_userPalette = chosenBuiltIn();
    if (m_design(m_userPalette)) {
      m_waterfallPalette = user_defined();
      // setCurrentText does not emit activated, so on_paletteComboBox_activated does not run again
      // here.
      ui->paletteComboBox->setCurrentText(user_defined());
      readPalette();
    }
  } catch (std::exception const &e) {
    m_reportError(QString::fromLocal8Bit(e.what()));
  }
}

void WideGraph::on_paletteComboBox_activated(QString const &palette)
{
  // activated fires only when the user picks an entry, so selections made in code do not reload
  // the palette.
  m_waterfallPalette = palette;
  readPalette();
}

void WideGraph::dataSink2(float const *s, float df3, int ihsym, int ndiskdata)
{
  int const bpp = ui->widePlot->binsPerPixel();
  // Spectra are averaged over m_waterfallAvg calls. With 3, the first call copies, the second
  // adds, and the third adds, divides by 3 and draws. Every other call returns early.
  if (m_n == 0)
    std::copy(s, s + bins, m_splot.begin());
  else
    for (int i = 0; i < bins; ++i)
      m_splot[i] += s[i];
  ++m_n;
  if (m_n < m_waterfallAvg)
    return;
  float const count = static_cast<float>(m_n);
  for (auto &v : m_splot)
    v /= count;
  m_n = 0;

  int const startFreq = ui->widePlot->startFreq();
  float const step = bpp * df3;
  // Pixel i sums bpp bins starting at bin i0 + i*bpp. Example: startFreq 200 and df3 2.5 give i0
  // 80. With bpp 2, the step is 5 and pixels = (4800/5 + 0.5) = 960. A zero df3 gives no pixels.
  int const pixels = step > 0 ? static_cast<int>((5000.0 - startFreq) / step + 0.5) : 0;
  int const i0 = df3 > 0 ? static_cast<int>(startFreq / df3 + 0.5f) : 0;
  for (int i = 0; i < std::min(pixels, max_pixels); ++i) {
    float sum = 0.0f;
    for (int j = 0; j < bpp; ++j) {
      int const bin = i0 + i * bpp + j;
      // Bins past either end of the spectrum add nothing, so those columns sum to 0.
      if (bin >= 0 && bin <= bins - 1)
        sum += m_splot[bin];
    }
    m_swide[i] = sum;
  }

  qint64 const ms = m_clock ? m_clock->currentMSecsSinceEpoch2() : 0;
  // ms % 86400000 is the time into the current UTC day, and t is the seconds into the current T/R
  // period. Example: with a 15 s period, 12:00:07.5 gives t = 7.5.
  double const t = m_trPeriod > 0 ? std::fmod((ms % 86400000) * 0.001, m_trPeriod) : 0.0;
  // For live data, a marker line is drawn when t drops (say from 14.9 to 0.2), which means a new
  // period has started. For disk data, the marker is drawn while ihsym is still no more than the
  // averaging count.
  bool const marker = ndiskdata == 0 ? m_lastSecond > t : m_waterfallAvg >= ihsym;
  if (marker) {
    // The whole line is filled with one sentinel value, larger when a transmission was flagged.
    // The flag is cleared so that only one line carries it.
    m_swide.fill(m_wsprTransmitted ? 2.0e30f : 1.0e30f);
    m_wsprTransmitted = false;
  }
  m_lastSecond = t;
  // true adds a new waterfall line. replot and setRxFreq pass false and only redraw with the last
  // line.
  ui->widePlot->draw(m_swide.data(), true);
}

void WideGraph::replot()
{
  if (ui->widePlot->replotReady())
    ui->widePlot->draw(m_swide.data(), false);
}

void WideGraph::setRxFreq(int rxFreq)
{
  ui->widePlot->setRxFreq(rxFreq);
  ui->widePlot->draw(m_swide.data(), false);
  // With the Tx frequency locked, every Rx change also moves Tx and emits the new offset.
  if (m_lockTxFreq) {
    emit setXIT2(rxFreq);
    ui->widePlot->setTxFreq(rxFreq);
  }
}

void WideGraph::setTxFreq(int txFreq)
{
  emit setXIT2(txFreq);
  ui->widePlot->setTxFreq(txFreq);
}

int WideGraph::rxFreq() const
{
  return ui->widePlot->rxFreq();
}

int WideGraph::nStartFreq() const
{
  return ui->widePlot->startFreq();
}

int WideGraph::Fmax() const
{
  // The limit of 5000 matches the 5000 Hz top edge that dataSink2 maps onto pixels.
  return std::min(5000, ui->widePlot->Fmax());
}

int WideGraph::fSpan() const
{
  return static_cast<int>(ui->widePlot->span());
}

void WideGraph::setPeriod(double trPeriod, int nsps)
{
  m_trPeriod = trPeriod;
  m_nsps = nsps;
  ui->widePlot->setNsps(trPeriod, nsps);
}

void WideGraph::setMode(QString const &mode)
{
  m_mode = mode;
  // Only "JT9+JT65" shows the split spin box, and it hides the timestamp controls.
  bool const split = mode == "JT9+JT65";
  ui->fSplitSpinBox->setVisible(split);
  ui->labTime->setVisible(!split);
  ui->timestampComboBox->setVisible(!split);
  ui->widePlot->setMode(mode);
  ui->widePlot->DrawOverlay();
  ui->widePlot->update();
}

void WideGraph::setModeTx(QString const &mode)
{
  m_modeTx = mode;
  ui->widePlot->setModeTx(mode);
  ui->widePlot->DrawOverlay();
  ui->widePlot->update();
}

void WideGraph::setTopJT65(int f)
{
  m_topJT65 = f;
  ui->widePlot->setTopJT65(f);
  ui->widePlot->DrawOverlay();
  ui->widePlot->update();
}

void WideGraph::setTol(int tol)
{
  ui->widePlot->setTol(tol);
  ui->widePlot->DrawOverlay();
  ui->widePlot->update();
}

void WideGraph::setRxRange(int f)
{
  ui->widePlot->setRxRange(f);
  ui->widePlot->DrawOverlay();
  ui->widePlot->update();
}

void WideGraph::setLockTxFreq(bool lock)
{
  m_lockTxFreq = lock;
  ui->widePlot->setLockTxFreq(lock);
}

void WideGraph::setFilter(bool on)
{
  m_filter = on;
  ui->widePlot->setFilter(on);
}

void WideGraph::setHoundFilter(bool on)
{
  ui->widePlot->setHoundFilter(on);
}

void WideGraph::setDarkStyle(bool dark)
{
  ui->widePlot->setDarkStyle(dark);
}

void WideGraph::setRxBand(QString const &band)
{
  ui->widePlot->setRxBand(band);
}

void WideGraph::setDialFreq(double mhz)
{
  ui->widePlot->setDialFreq(mhz);
}

void WideGraph::addCqCall(QString const &call, int freq, qint64 dial, QString const &mode,
                          bool replay)
{
  // MSK144 calls are dropped here, and addDecode drops MSK144 decodes the same way.
  if (mode == "MSK144")
    return;
  ui->widePlot->addCqCall(call, freq, dial, mode, replay);
}

void WideGraph::setCqOrigin(qint64 dial, QString const &mode, bool replay)
{
  ui->widePlot->setCqOrigin(dial, mode, replay);
}

bool WideGraph::cqCallsOn() const
{
  return ui->widePlot->cqDuration() > 0;
}

void WideGraph::addDecode(QString const &message, int snr, int freq, int time, qint64 dial,
                          QString const &mode, bool replay)
{
  if (mode == "MSK144")
    return;
  ui->widePlot->addDecode(message, snr, freq, time, dial, mode, replay);
}

void WideGraph::beginReplay()
{
  ui->widePlot->beginReplay();
}

void WideGraph::on_waterfallAvgSpinBox_valueChanged(int n)
{
  // The new count takes effect mid-average. If it is already reached or passed, the next dataSink2
  // call divides by however many spectra were summed.
  m_waterfallAvg = n;
  ui->widePlot->setWaterfallAvg(n);
}

void WideGraph::on_bppSpinBox_valueChanged(int n)
{
  ui->widePlot->setBinsPerPixel(n);
}

void WideGraph::on_spec2dComboBox_currentIndexChanged(int index)
{
  // Index 0 means current and index 1 means cumulative. Any other index clears both.
  ui->widePlot->setCurrent(index == 0);
  ui->widePlot->setCumulative(index == 1);
  replot();
}

void WideGraph::on_fSplitSpinBox_valueChanged(int n)
{
  m_fMin = n;
  setRxRange(n);
}

void WideGraph::on_fStartSpinBox_valueChanged(int n)
{
  ui->widePlot->setStartFreq(n);
}

void WideGraph::on_timestampComboBox_currentIndexChanged(int index)
{
  m_timestamp = index;
  ui->widePlot->setTimestamp(index);
}

void WideGraph::on_cbScale_toggled(bool b)
{
  m_scale = b;
  ui->widePlot->setScale(b);
}

void WideGraph::on_cbFlatten_toggled(bool b)
{
  m_flatten = b;
  ui->widePlot->setFlatten(b);
}

void WideGraph::on_cbControls_toggled(bool b)
{
  ui->controls_widget->setVisible(b);
}

void WideGraph::on_cbBars_toggled(bool b)
{
  m_bars = b;
  ui->widePlot->setBars(b);
}

void WideGraph::on_cbFreq_toggled(bool b)
{
  m_showFreq = b;
  ui->widePlot->showFreq(b);
}

void WideGraph::on_cqCallsSpinBox_valueChanged(int n)
{
  ui->widePlot->setCqDuration(n);
}

void WideGraph::on_gainSlider_valueChanged(int value)
{
  ui->widePlot->setPlotGain(value);
  ui->gainWFLabel->setText(tr("Gain ") + QString::number(value));
}

void WideGraph::on_zeroSlider_valueChanged(int value)
{
  ui->widePlot->setPlotZero(value);
  ui->zeroWFLabel->setText(tr("Zero ") + QString::number(value));
}

void WideGraph::on_gain2dSlider_valueChanged(int value)
{
  ui->widePlot->setPlot2dGain(value);
  replot();
  ui->gainSpecLabel->setText(tr("Gain ") + QString::number(value));
}

void WideGraph::on_zero2dSlider_valueChanged(int value)
{
  ui->widePlot->setPlot2dZero(value);
  replot();
  ui->zeroSpecLabel->setText(tr("Zero ") + QString::number(value));
}

void WideGraph::on_sbPercent2dPlot_valueChanged(int n)
{
  m_percent2D = n;
  ui->widePlot->SetPercent2DScreen(n);
}

void WideGraph::keyPressEvent(QKeyEvent *e)
{
  // F11 and F12 emit 11 and 12, or 111 and 112 with Ctrl held. Z without Alt is swallowed. Other
  // keys go to QDialog, which handles Escape only after this switch has intercepted it.
  bool const control = e->modifiers() & Qt::ControlModifier;
  switch (e->key()) {
  case Qt::Key_Z:
    if (e->modifiers() & Qt::AltModifier)
      emit toggle_filter3();
    return;
  case Qt::Key_Escape:
    emit esc_key();
    return;
  case Qt::Key_F11:
    emit f11f12(control ? 111 : 11);
    return;
  case Qt::Key_F12:
    emit f11f12(control ? 112 : 12);
    return;
  default:
    QDialog::keyPressEvent(e);
  }
}

bool WideGraph::eventFilter(QObject *object, QEvent *event)
{
  if (object == ui->cbControls && event->type() == QEvent::Resize) {
    // The checkbox's bottom edge is kept at y 27 while it fits. Height 20 puts it at 7, and height
    // 30 pins it at 0.
    int const y = std::max(0, 27 - ui->cbControls->height());
    if (ui->cbControls->y() != y)
      ui->cbControls->move(ui->cbControls->x(), y);
  }
  return QDialog::eventFilter(object, event);
}

void WideGraph::closeEvent(QCloseEvent *e)
{
  // Settings are saved on every close.
  saveSettings();
  QDialog::closeEvent(e);
}

void WideGraph::showEvent(QShowEvent *e)
{
  QDialog::showEvent(e);
  // The restore runs once, on the first show. It is deferred through a zero-delay timer so that it
  // runs after the show has been handled.
  if (m_shown)
    return;
  m_shown = true;
  QTimer::singleShot(0, this, &WideGraph::restoreSavedGeometry);
}

void WideGraph::restoreSavedGeometry()
{
  // Geometry saving is enabled from now on, whether or not a restore is applied.
  m_saveGeometry = true;
  if (m_geometryRestored && !m_geometry.isEmpty() && restoreGeometry(m_geometry) &&
      m_geometryMinHint.width() >= 0 && m_geometryMinHint.height() >= 0) {
    auto const hint = minimumSizeHint();
    auto const now = size();
    // The saved geometry is applied again, then the window grows only as far as a minimum size
    // hint that has grown since saving. Example: saved hint 400, hint now 450, width 420 gives
    // min(450, 470) = 450. Width 600 stays at 600.
    int const w = std::max(
        now.width(), std::min(hint.width(),
                              now.width() + std::max(0, hint.width() - m_geometryMinHint.width())));
    int const h =
        std::max(now.height(),
                 std::min(hint.height(),
                          now.height() + std::max(0, hint.height() - m_geometryMinHint.height())));
    resize(w, h);
  }
}
