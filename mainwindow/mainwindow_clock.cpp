// The UTC clock, its date and the colours that alternate with the periods of
// the mode.

#include <QLabel>
#include <QPushButton>

#include "core/kovadatetime.h"
#include "mainwindow/clock_style.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/tx_step.h"
#include "ui_mainwindow.h"

void MainWindow::tickLook(bool newSecond)
{
  // The window manager places the window after the first show; the stored
  // geometry is put back once more when it has settled.
  if (m_geometryTicks > 0 && --m_geometryTicks == 0)
    restoreMainGeometry();
  if (!newSecond || !m_clock)
    return;
  auto const now = m_clock->currentDateTimeUtc2();
  ui->labUTC->setText(now.time().toString(Qt::TextDate));
  if (m_dateLabel)
    m_dateLabel->setText(now.date().toString(QStringLiteral("dd.MM.yyyy")));
  // Style sheets only at the seconds that can change them: each one makes
  // Qt re-polish the label.
  if (m_clockStylePending)
    setClockStyle(true);
  if (clock_refresh_due(m_state.mode(), now.time().second()))
    setClockStyle(false);
}

void MainWindow::setClockStyle(bool force)
{
  if (!m_clock)
    return;
  auto const decision = clock_style::decide(m_state.mode(), m_msk144Period, force, m_clockStylePending,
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
