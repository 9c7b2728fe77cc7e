// The waterfall's clicks and keys reach the window here: frequencies into
// the spin boxes, the filter button, the split offset and the Escape halt.
// A click on the waterfall is the operator at the station, so it also
// resets the transmit watchdog.

#include <QPushButton>
#include <QSpinBox>

#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupWaterfallGlue()
{
  if (!m_wideGraph)
    return;
  WideGraph *graph = m_wideGraph.get();
  connect(graph, &WideGraph::setFreq3, this, &MainWindow::setFreq4);
  connect(graph, &WideGraph::setRxFreq3, this, &MainWindow::setRxFreq4);
  connect(graph, &WideGraph::filter_on3, this, &MainWindow::filter_on);
  connect(graph, &WideGraph::toggle_filter3, this, &MainWindow::toggle_filter);
  connect(graph, &WideGraph::setXIT2, this, [this](int txFreq) { setXIT(txFreq); });
  connect(graph, &WideGraph::esc_key, this, &MainWindow::escapeHalt);
}

void MainWindow::setFreq4(int rx, int tx)
{
  txwatchdog(false);
  if (ui->RxFreqSpinBox->isEnabled())
    m_state.setRxFrequency(rx);
  if (m_state.mode().startsWith(QLatin1String("WSPR"))) {
    ui->WSPRfreqSpinBox->setValue(tx);
  } else if (ui->TxFreqSpinBox->isEnabled()) {
    m_state.setTxFrequency(tx);
  }
}

// The JT9+JT65 submode switching that also lives here needs the dual mode,
// which the window cannot enter yet; in every other mode only the watchdog
// reset applies.
void MainWindow::setRxFreq4(int)
{
  txwatchdog(false);
}

void MainWindow::filter_on()
{
  if (!ui->filterButton->isChecked())
    ui->filterButton->click();
}

void MainWindow::toggle_filter()
{
  ui->filterButton->click();
}
