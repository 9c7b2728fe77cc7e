// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers of the WSPR controls, each wired by name to its form object.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "core/radio.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::on_WSPRfreqSpinBox_valueChanged(int value)
{
  ui->TxFreqSpinBox->setValue(value);
}

void MainWindow::on_sbTxPercent_valueChanged(int value)
{
  m_common.txPercent = value;
  if (value < 1) {
    ui->pbTxNext->setChecked(false);
    ui->pbTxNext->setEnabled(false);
  } else {
    ui->pbTxNext->setEnabled(true);
  }
}

void MainWindow::on_cbUploadWSPR_Spots_toggled(bool checked)
{
  m_common.uploadSpots = checked;
  ui->cbUploadWSPR_Spots->setStyleSheet(
      checked ? QString {}
              : QStringLiteral("QCheckBox{background: %1}")
                    .arg(Radio::convert_dark(QStringLiteral("#ffff00"), darkStyle())));
}

// The tick reads the button itself when it decides on the period.
void MainWindow::on_pbTxNext_clicked(bool) {}

void MainWindow::on_TxPowerComboBox_currentIndexChanged(const QString &text)
{
  // The item begins with the power in dBm, then a blank.
  int const blank = text.indexOf(QLatin1Char(' '));
  m_common.dBm = (blank < 0 ? text : text.left(blank)).toInt();
}
