// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fastgraph.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QSettings>

#include "lib/msk144/fast_arrays.h"
#include "ui_fastgraph.h"
#include "widgets/fplotter.h"

FastGraph::FastGraph(QSettings *settings, QWidget *parent)
  : QDialog {parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint}
  , ui {new Ui::FastGraph}
  , m_settings {settings}
{
  ui->setupUi(this);
  setWindowTitle(QApplication::applicationName() + " - " + tr("Fast Graph"));
  // The parent becomes an event filter on this dialog, so it sees the dialog's events before the
  // dialog does.
  if (parent)
    installEventFilter(parent);
  ui->fastPlot->setCursor(Qt::CrossCursor);

  m_settings->beginGroup("FastGraph");
  // The current geometry is the default, so the first run keeps the designed size.
  restoreGeometry(m_settings->value("geometry", saveGeometry()).toByteArray());
  ui->fastPlot->setPlotZero(m_settings->value("PlotZero", 0).toInt());
  // Slider values are set from the plotter. When a value changes, setValue fires the matching
  // on_*_valueChanged slot, which redraws with the same value.
  ui->zeroSlider->setValue(ui->fastPlot->plotZero());
  ui->fastPlot->setPlotGain(m_settings->value("PlotGain", 0).toInt());
  ui->gainSlider->setValue(ui->fastPlot->plotGain());
  ui->fastPlot->setGreenZero(m_settings->value("GreenZero", 0).toInt());
  ui->greenZeroSlider->setValue(ui->fastPlot->greenZero());
  m_settings->endGroup();

  ui->controls_widget->setVisible(true);
  connect(ui->fastPlot, &FPlotter::fastPick, this, &FastGraph::fastPick);
}

FastGraph::~FastGraph() = default;

FPlotter *FastGraph::plotter() const
{
  return ui->fastPlot;
}

void FastGraph::saveSettings()
{
  m_settings->beginGroup("FastGraph");
  m_settings->setValue("geometry", saveGeometry());
  m_settings->setValue("PlotZero", ui->fastPlot->plotZero());
  m_settings->setValue("PlotGain", ui->fastPlot->plotGain());
  m_settings->setValue("GreenZero", ui->fastPlot->greenZero());
  m_settings->setValue("GreenGain", ui->fastPlot->greenGain());
  m_settings->endGroup();
}

void FastGraph::plotSpec(bool diskData, int utc)
{
  ui->fastPlot->setDiskData(diskData, utc);
  ui->fastPlot->draw();
}

void FastGraph::setClock(KOVADateTime *clock)
{
  ui->fastPlot->setClock(clock);
}

void FastGraph::setTRPeriod(double p)
{
  // The period is kept here as well as passed to the plotter.
  m_trPeriod = p;
  ui->fastPlot->setTRperiod(p);
}

void FastGraph::setMode(QString const &mode)
{
  ui->fastPlot->setMode(mode);
}

void FastGraph::on_gainSlider_valueChanged(int value)
{
  ui->fastPlot->setPlotGain(value);
  ui->fastPlot->draw();
}

void FastGraph::on_zeroSlider_valueChanged(int value)
{
  ui->fastPlot->setPlotZero(value);
  ui->fastPlot->draw();
}

void FastGraph::on_greenZeroSlider_valueChanged(int value)
{
  ui->fastPlot->setGreenZero(value);
  ui->fastPlot->draw();
}

void FastGraph::on_pbAutoLevel_clicked()
{
  // Sums fast_green[0..jh] and divides by jh; a jh of 0 or below gives 0 instead of dividing by
  // zero.
  int const jh = std::min(fast_jh, kova::fast_columns);
  float sum = 0.0f;
  for (int j = 0; j <= jh; ++j)
    sum += fast_green[j];
  m_ave = jh > 0 ? sum / jh : 0.0f;
  // Levels written elsewhere; keep the slider arithmetic finite.
  if (!std::isfinite(m_ave))
    m_ave = 0.0f;
  // The clamp keeps the int casts below in range.
  m_ave = std::clamp(m_ave, -10000.0f, 10000.0f);
  // For m_ave 20: gain 127 - 44 = 83, zero 40, green zero 160 - 66 = 94. Each setValue fires its
  // slot and redraws.
  ui->gainSlider->setValue(127 - static_cast<int>(m_ave * 2.2));
  ui->zeroSlider->setValue(static_cast<int>(m_ave) + 20);
  ui->greenZeroSlider->setValue(160 - static_cast<int>(m_ave * 3.3));
}

void FastGraph::keyPressEvent(QKeyEvent *e)
{
  QDialog::keyPressEvent(e);
}

void FastGraph::closeEvent(QCloseEvent *e)
{
  // Saving on every close carries geometry and levels to the next construction.
  saveSettings();
  QDialog::closeEvent(e);
}
