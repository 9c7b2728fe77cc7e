// SPDX-License-Identifier: GPL-3.0-or-later
// The waterfall's clicks and keys reach the window here: frequencies into
// the spin boxes and the filter button (ReceiveControl's work), the split
// offset and the Escape halt. A click on the waterfall is the operator at
// the station, so it also resets the transmit watchdog.

#include "mainwindow/cycle/audio_frequency_control.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupWaterfallGlue()
{
  if (!m_wideGraph)
    return;
  WideGraph *graph = m_wideGraph.get();
  ReceiveControl *receive = m_receive.get();
  connect(graph, &WideGraph::setFreq3, receive, &ReceiveControl::setFreq4);
  connect(graph, &WideGraph::setRxFreq3, receive, &ReceiveControl::setRxFreq4);
  connect(graph, &WideGraph::filter_on3, receive, &ReceiveControl::filter_on);
  connect(graph, &WideGraph::toggle_filter3, receive, &ReceiveControl::toggle_filter);
  connect(graph, &WideGraph::setXIT2, this, [this](int txFreq) {
    if (m_transmit)
      m_transmit->setXIT(txFreq);
  });
  connect(graph, &WideGraph::esc_key, this, &MainWindow::escapeHalt);
  AudioFrequencyControl *audioFreq = m_audioFreq.get();
  connect(graph, &WideGraph::f11f12, this, [audioFreq](int code) { audioFreq->bump(code); });
  // A right click sends the Rx mark back with the Tx frequency: the marks
  // must be the state's from the start, not the waterfall's own defaults.
  m_audioFreq->showMarks();
}
