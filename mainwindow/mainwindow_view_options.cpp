// On/off options of the menus that change what the window shows or how the
// decode display behaves. The options' states live in their actions, which
// the window's settings store; these handlers keep related options in step.

#include <QAction>
#include <QPushButton>

#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::on_actionBypass_all_text_filters_toggled(bool checked)
{
  ui->bypassButton->setChecked(checked);
}

void MainWindow::on_actionHide_clear_phantom_messages_toggled(bool checked)
{
  ui->decodedTextBrowser->hidePhantomMessages = checked;
  ui->decodedTextBrowser2->hidePhantomMessages = checked;
}

void MainWindow::on_actionReport_message_priority_toggled(bool checked)
{
  // Report priority and the longest distance exclude each other.
  if (checked && ui->actionMaxDistance->isChecked())
    ui->actionMaxDistance->setChecked(false);
}

// The two 73 options allow none or one of them: 1 switches the filter off
// when the own 73 is sent, 2 when the partner's 73 arrives, 0 never, and
// then the automatic filter goes off too.
void MainWindow::on_actionSwitch_Filter_OFF_at_sending_73_triggered()
{
  auto *sending = ui->actionSwitch_Filter_OFF_at_sending_73;
  auto *getting = ui->actionSwitch_Filter_OFF_at_getting_73;
  if (sending->isChecked()) {
    getting->setChecked(false);
    m_common.switchFilterOff = 1;
  } else if (getting->isChecked()) {
    m_common.switchFilterOff = 2;
  } else {
    m_common.switchFilterOff = 0;
    ui->actionAutoFilter->setChecked(false);
  }
}

void MainWindow::on_actionSwitch_Filter_OFF_at_getting_73_triggered()
{
  auto *sending = ui->actionSwitch_Filter_OFF_at_sending_73;
  auto *getting = ui->actionSwitch_Filter_OFF_at_getting_73;
  if (getting->isChecked()) {
    sending->setChecked(false);
    m_common.switchFilterOff = 2;
  } else if (sending->isChecked()) {
    m_common.switchFilterOff = 1;
  } else {
    m_common.switchFilterOff = 0;
    ui->actionAutoFilter->setChecked(false);
  }
}

int MainWindow::switchFilterOff() const
{
  return m_common.switchFilterOff;
}
