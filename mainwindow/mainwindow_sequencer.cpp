// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic sequencer on the window: its runs are Sequencer's; these
// are its view, the transmit side's hooks into it and what it asks of the
// window.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/receive_control.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupSequencer()
{
  Sequencer::View view;
  view.callFirst = ui->actionCallFirst;
  view.callMid = ui->actionCallMid;
  view.callEnd = ui->actionCallEnd;
  view.singleShot = ui->actionSingleShot;
  view.txFrequencyJumps = ui->actionUse_TX_frequency_jumps;
  view.autoFilter = ui->actionAutoFilter;
  view.callPriorityAndSearchCQ = ui->actionCallPriorityAndSearchCQ;
  view.reportMessagePriority = ui->actionReport_message_priority;
  view.maxDistance = ui->actionMaxDistance;
  view.callWorkedB4 = ui->actionCallWorkedB4;
  view.answerWorkedB4 = ui->actionAnswerWorkedB4;
  view.callHigherNewCall = ui->actionCallHigherNewCall;
  view.callsignToClipboard = ui->actionCallsign_to_clipboard;
  view.decode = ui->DecodeButton;
  view.filter = ui->filterButton;
  view.rxPane = ui->decodedTextBrowser2;
  m_sequencer = std::make_unique<Sequencer>(view, m_state, *m_config, *m_clock, m_allTxt, m_txHalt,
                                            m_concerns);
  m_concerns.sequencer = m_sequencer.get();
}
