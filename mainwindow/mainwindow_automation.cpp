// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mainwindow/mainwindow.h"
#include "mainwindow/wanted_control.h"
#include "ui_mainwindow.h"

// The AutoSeq and DXpedition menus and their buttons, in both windows; the
// automation's view; the wanted lists' fields; and what the automation asks
// of the window.

namespace
{
  constexpr int cq_word_typing_ms = 1000;

  Automation::View automation_view(Ui::MainWindow const *ui)
  {
    Automation::View view;
    view.callNone = ui->actionCallNone;
    view.callFirst = ui->actionCallFirst;
    view.callMid = ui->actionCallMid;
    view.callEnd = ui->actionCallEnd;
    view.answerWorkedB4 = ui->actionAnswerWorkedB4;
    view.callPriorityAndSearchCQ = ui->actionCallPriorityAndSearchCQ;
    view.maxDistance = ui->actionMaxDistance;
    view.reportMessagePriority = ui->actionReport_message_priority;
    view.singleShot = ui->actionSingleShot;
    view.autoFilter = ui->actionAutoFilter;
    view.filterOffAtSending73 = ui->actionSwitch_Filter_OFF_at_sending_73;
    view.filterOffAtGetting73 = ui->actionSwitch_Filter_OFF_at_getting_73;
    view.houndMode = ui->actionEnable_hound_mode;
    view.superFoxMode = ui->actionSuperFox_mode;
    view.waitAndCall = ui->actionWait_and_Call;
    view.autoSeq = ui->AutoSeqButton;
    view.autoTx = ui->AutoTxButton;
    view.singleQso = ui->singleQSOButton;
    view.answerB4 = ui->AnsB4Button;
    view.hound = ui->HoundButton;
    view.enableTx = ui->enableTxButton;
    return view;
  }
}

void MainWindow::setupAutomation()
{
  Automation::wireMenus(automation_view(ui.get()), m_state, m_concerns, m_common, m_config.get(),
                        this);
  // The form-only window keeps the fields as typed: only the station reads
  // the lists.
  auto const wanted = [this](QLineEdit *field, WantedControl::Field which) {
    connect(field, &QLineEdit::textChanged, this, [this, which](QString const &text) {
      if (m_stationWindow && m_wanted)
        m_wanted->wantedChanged(which, text);
    });
  };
  wanted(ui->wantedCall, WantedControl::call);
  wanted(ui->wantedPrefix, WantedControl::prefix);
  wanted(ui->wantedGrid, WantedControl::grid);
  wanted(ui->wantedCountry, WantedControl::country);
}

void MainWindow::setupAutomationTimers()
{
  Automation::Host &host = *this;
  m_automation =
      std::make_unique<Automation>(automation_view(ui.get()), m_state, m_concerns, *m_config, host);
  m_concerns.automation = m_automation.get();
  setupWait();
  m_cqWordTimer.setSingleShot(true);
  m_cqWordTimer.setInterval(cq_word_typing_ms);
  connect(&m_cqWordTimer, &QTimer::timeout, this, [this] { takeCqWord(true); });
}

// The option is read where the Hound's frequency is chosen.
void MainWindow::on_actionUse_TX_frequency_jumps_triggered() {}

// The automation's state and work are Automation's; these are the window's
// forwards into it and what it asks of the window.

void MainWindow::waitReplyHold()
{
  if (m_automation)
    m_automation->waitReplyHold();
}

void MainWindow::enableTxClicked(bool checked)
{
  if (m_transmit)
    m_transmit->enableTxClicked(checked);
}

void MainWindow::showWaitCallLabel(QString const &text, QString const &toolTip)
{
  auto *label = m_look ? m_look->waitCallLabel() : nullptr;
  if (!label)
    return;
  bool const shown = !text.isEmpty();
  if (shown) {
    label->setText(text);
    label->setToolTip(toolTip);
    // Read whole or not at all: squeezed, the label cut its text at both
    // ends.
    label->setMinimumWidth(label->sizeHint().width());
  }
  label->setVisible(shown);
  // The run says whom the station calls: while it shows, its label takes
  // the last transmitted message's place, and the period bar keeps room
  // at the window's first width.
  if (auto *lastTx = m_look->lastTxLabel())
    lastTx->setVisible(!shown);
}

bool MainWindow::txAgainPending() const
{
  return m_txAgainTimer.isActive();
}
