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
      m_state.dialFrequency(), m_state.mode(), m_state.dxCall(), QString::number(ui->rptSpinBox->value()),
      m_state.modeTx(), ui->enableTxButton->isChecked(), m_state.transmitting(), m_decoderBusy,
      m_state.rxFrequency(), m_state.txFrequency(), m_config->my_callsign(),
      m_config->my_grid(), m_state.dxGrid(), m_transmit && m_transmit->watchdogTripped(), QString {}, false,
      m_txFirst);
}
