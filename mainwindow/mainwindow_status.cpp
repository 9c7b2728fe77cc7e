// The station's state as the companion programs see it, sent whenever a
// change they care about happens (watchdog, report box, start-up).

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "mainwindow/mainwindow.h"
#include "network/messageclient.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::statusUpdate()
{
  if (!m_messageClient || !m_config)
    return;
  m_messageClient->status_update(
      m_dialFreq, m_mode, ui->dxCallEntry->text(), QString::number(ui->rptSpinBox->value()),
      m_modeTx, ui->enableTxButton->isChecked(), m_transmitting, m_decoderBusy,
      ui->RxFreqSpinBox->value(), ui->TxFreqSpinBox->value(), m_config->my_callsign(),
      m_config->my_grid(), ui->dxGridEntry->text(), m_watchdog.tripped, QString {}, false,
      m_txFirst);
}
