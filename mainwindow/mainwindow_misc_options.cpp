// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

// Handlers of the Misc menu: text filters, windows, UDP replies and tool tips. Each option is wired by
// name to its form object, the UDP reply choices (1 to 3 as the action's data) to one handler.

void MainWindow::on_actionBypass_text_filters_on_RX_frequency_toggled(bool) {}

void MainWindow::on_actionShow_messages_decoded_from_harmonics_toggled(bool) {}

void MainWindow::on_actionMyCallRXFwindow_toggled(bool) {}

void MainWindow::on_actionWantedCallRXFwindow_toggled(bool) {}

void MainWindow::on_actionEnable_main_window_popup_toggled(bool) {}

void MainWindow::on_actionAutoErase_toggled(bool) {}

void MainWindow::on_actionEraseWindowsAtBandChange_toggled(bool) {}

void MainWindow::acceptUdpReplyChosen(QAction *) {}

void MainWindow::on_actionDisableTx73_toggled(bool) {}

void MainWindow::on_actionShow_tooltips_main_window_toggled(bool) {}

void MainWindow::on_actionColor_Tx_message_buttons_toggled(bool) {}

void MainWindow::on_actionCallsign_to_clipboard_toggled(bool) {}

void MainWindow::on_actionCrossband_160m_HL_toggled(bool) {}
