// The colours of the UTC clock, which alternate with the periods of the mode.

#include <QLabel>
#include <QPushButton>

#include "core/kovadatetime.h"
#include "mainwindow/clock_style.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::setClockStyle(bool force)
{
  if (!m_clock)
    return;
  auto const decision = clock_style::decide(m_mode, m_msk144Period, force, m_clockStylePending,
                                            clock_style::time_of(m_clock->currentDateTimeUtc2()));
  if (decision.label)
    ui->labUTC->setStyleSheet(clock_style::sheet(*decision.label, m_darkStyle));
  if (decision.wspr_button) {
    ui->TxMinuteButton->setText(QStringLiteral("N/A"));
    ui->TxMinuteButton->setStyleSheet(clock_style::wspr_button_sheet(m_darkStyle));
  }
  if (decision.clear_pending)
    m_clockStylePending = false;
}
