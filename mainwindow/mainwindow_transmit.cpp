#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

// Handlers of the transmitting and audio frequency controls. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_enableTxButton_clicked(bool checked)
{
  // The tick reads it at its next run: a transmission under way finishes
  // its period, and no new one starts once it is off.
  m_txEnabled = checked;
  setEnableTxButtonStyle();
}

void MainWindow::on_stopTxButton_clicked()
{
  // Halt Tx: the transmitter is released at the next tick, and Enable Tx
  // goes off so that nothing starts again in this window.
  m_txEnabled = false;
  ui->enableTxButton->setChecked(false);
  setEnableTxButtonStyle();
  m_stopTxRequested = true;
  writeHaltTxEvent(QStringLiteral("Halt Tx button clicked "), m_transmitting);
}

void MainWindow::on_tuneButton_clicked(bool checked)
{
  m_tuning = checked;
}

void MainWindow::on_TxMinuteButton_clicked(bool) {}

void MainWindow::on_outAttenuation_valueChanged(int) {}

void MainWindow::on_pbTxLock_clicked(bool) {}

void MainWindow::on_pbTxMode_clicked() {}

void MainWindow::on_TxFreqSpinBox_valueChanged(int) {}

void MainWindow::on_RxFreqSpinBox_valueChanged(int) {}

void MainWindow::on_pbR2T_clicked() {}

void MainWindow::on_pbT2R_clicked() {}

void MainWindow::on_rptSpinBox_valueChanged(int) {}
