// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer's state. Wait and Call's and Wait and Reply's are in
// automation_wait.cpp.

#include "mainwindow/automation.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui_mainwindow.h"

Automation::Automation(Ui::MainWindow &ui, Host &host)
  : ui {&ui}
  , m_host {host}
{}

void Automation::messageChosen(int qsoProgress, int decoderTxMessage)
{
  m_qsoProgress = qsoProgress;
  m_decoderTxMsg = decoderTxMessage;
}
