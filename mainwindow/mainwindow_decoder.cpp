// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder session on the window: the names the rest of the window
// calls, handed to the session that owns the work, and what the session
// asks of the window.

#include "mainwindow/mainwindow.h"

#include "mainwindow/decoder_session.h"

void MainWindow::abortTxBackground(QString const &reason, quint64 dialFreq, QString const &mode)
{
  if (m_decoderSession)
    m_decoderSession->abortTxBackground(reason, dialFreq, mode);
}

void MainWindow::updateTimingLamps()
{
  if (m_decoderSession)
    m_decoderSession->updateTimingLamps();
}

WorkedBefore const *MainWindow::paneWorkedBefore() const
{
  return m_decoderSession ? m_decoderSession->roadWorked() : nullptr;
}

bool MainWindow::decoderBusy() const
{
  return m_decoderSession && m_decoderSession->decoderBusy();
}

void MainWindow::endRunOnDecoderFailure()
{
  m_valid = false;
  close();
}
