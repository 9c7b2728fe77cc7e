// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers of the Misc menu: text filters, windows, UDP replies and tool tips.
// Each option is wired by name to its form object, the UDP reply choices (1 to
// 3 as the action's data) to one handler. The choices the settings record
// holds are kept there, so that the settings file stores what the operator
// chose; the others live in their actions, which the settings read.

#include <QAction>

#include "lib/dec_data.h"
#include "mainwindow/mainwindow.h"

void MainWindow::on_actionBypass_text_filters_on_RX_frequency_toggled(bool checked)
{
  m_common.bypassRxfTextFilters = checked;
}

void MainWindow::on_actionShow_messages_decoded_from_harmonics_toggled(bool checked)
{
  m_common.showHarmonics = checked;
  dec_data.params.show_harmonics = checked ? 1 : 0;
}

void MainWindow::on_actionMyCallRXFwindow_toggled(bool checked)
{
  m_common.showMyCallRx = checked;
}

void MainWindow::on_actionWantedCallRXFwindow_toggled(bool checked)
{
  m_common.showWantedCallRx = checked;
}

void MainWindow::on_actionEnable_main_window_popup_toggled(bool checked)
{
  m_common.enableMainWindowPopup = checked;
}

void MainWindow::on_actionAutoErase_toggled(bool checked)
{
  m_common.autoErase = checked;
}

void MainWindow::on_actionEraseWindowsAtBandChange_toggled(bool checked)
{
  m_common.eraseAtBandChange = checked;
}

void MainWindow::acceptUdpReplyChosen(QAction *action)
{
  m_common.acceptUdpReply = action->data().toInt();
}

void MainWindow::on_actionDisableTx73_toggled(bool checked)
{
  m_common.disableTx73 = checked;
}

void MainWindow::on_actionShow_tooltips_main_window_toggled(bool checked)
{
  m_common.showTooltips = checked;
}

void MainWindow::on_actionColor_Tx_message_buttons_toggled(bool checked)
{
  m_common.colorTxMessageButtons = checked;
}

void MainWindow::on_actionCallsign_to_clipboard_toggled(bool checked)
{
  m_common.callsignToClipboard = checked;
}

void MainWindow::on_actionCrossband_160m_HL_toggled(bool checked)
{
  m_common.crossband160mHL = checked;
}
