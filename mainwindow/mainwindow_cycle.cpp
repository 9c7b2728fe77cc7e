// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle on the window: the 100 ms tick's transmit side. The decisions
// live in tx_cycle; this file reads the widgets into them and carries out
// what they ask, never opening a box from inside the tick. The decoder's
// output road and ALL.TXT are the decoder session's.

#include <QStatusBar>
#include <QTimer>

#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "decodes/displaytext.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "lib/txdata.h"
#include "logbook/logbook.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/cycle_clock.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/tx_cycle.h"
#include "mainwindow/station/tx_keying.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupCycle()
{
  setupKeying();
  DecoderSession::Host &decoderHost = *this;
  DecoderSession::View const decoderView {ui->DecodeButton,
                                          ui->actionOpen,
                                          ui->actionOpen_next_in_directory,
                                          ui->actionDecode_remaining_files_in_directory,
                                          ui->actionAutoErase,
                                          ui->decodedTextLabel,
                                          ui->labelRxTiming,
                                          ui->labelTxTiming,
                                          ui->decodedTextBrowser,
                                          ui->decodedTextBrowser2,
                                          ui->label_6};
  // ALL.TXT is written from here on: the decode road holds its writer.
  m_allTxt.open(m_dataDir);
  m_decoderSession = std::make_unique<DecoderSession>(
      *this, decoderView, m_state, *m_config, *m_clock, m_dataDir, m_appDir, m_env, m_sharedMemory,
      m_common, m_allTxt, m_contestIgnore, decoderHost);
  wireDecoderLook();
  // After the decoder session: the dial writes ALL.TXT and erases the panes
  // through it.
  setupRigReports();
  // The lamps show nothing outside the FT modes, and their limits follow
  // the period.
  connect(&m_state, &StationState::modeChanged, this, &MainWindow::updateTimingLamps);
  connect(&m_state, &StationState::periodChanged, this, &MainWindow::updateTimingLamps);
  updateTimingLamps();
}

void MainWindow::guiUpdate()
{
  if (!m_transmit)
    return;
  bool const newSecond = m_transmit->tick();
  if (newSecond) {
    displayDialFrequency();
    bandSchedulerTick();
  }
  m_layout->tickGeometry();
  m_look->tickClock(newSecond);
}
