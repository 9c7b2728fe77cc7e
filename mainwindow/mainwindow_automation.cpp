// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/kovadatetime.h"
#include "mainwindow/automation/cq_word_entry.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/cycle/tx_messages.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

// The AutoSeq and DXpedition menus and their buttons, in both windows; the
// automation's view; the wanted lists' fields; and what the automation asks
// of the window.

namespace
{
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
    view.singleQso = ui->singleQSOButton;
    view.answerB4 = ui->AnsB4Button;
    view.hound = ui->HoundButton;
    view.enableTx = ui->enableTxButton;
    return view;
  }
}

void MainWindow::setupAutomation()
{
  m_cqWordEntry = std::make_unique<CqWordEntry>(
      CqWordEntry::View {ui->directionLineEdit, ui->direction1LineEdit});
  // The transmit messages take the word once they are made; until then (and
  // in the form-only window) the state takes it as it stands.
  connect(m_cqWordEntry.get(), &CqWordEntry::taken, this, [this](QString const &word, bool typed) {
    if (m_txMessages) {
      m_txMessages->takeCqWord(word, typed);
      return;
    }
    m_state.setCqWord(word);
    if (m_look)
      m_look->showCqWord();
  });
  // The concerns each effect reaches are made later, or not at all in the
  // form-only window: until then the effect is nothing.
  Automation::MenuEffects effects;
  effects.autoSeqLabel = [this] {
    if (m_look)
      m_look->setAutoSeqLabel();
  };
  effects.autoSeqLook = [this] {
    if (m_look)
      m_look->setAutoSeqButtonStyle(m_state.autoSeq());
  };
  effects.houndToggled = [this](bool on) {
    if (m_hound)
      m_hound->houndToggled(on);
  };
  effects.superFoxToggled = [this](bool on) {
    if (m_hound)
      m_hound->superFoxToggled(on);
  };
  effects.waitAndCall = [this](bool on) {
    if (!m_automation)
      return;
    if (on)
      m_automation->waitCallArm();
    else
      m_automation->waitCallEnd(QStringLiteral("switched off"), false);
  };
  effects.autoSeqClicked = [this](bool on) {
    if (m_txMessages)
      m_txMessages->autoSeqClicked(on);
  };
  Automation::wireMenus(automation_view(ui.get()), m_state, effects, m_common, m_config.get(),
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

void MainWindow::setupWait()
{
  Automation::Keying const keying {[this] { return m_transmit->txMessageNow(); },
                                   [this] { return m_transmit->pttRequested(); },
                                   [this] { return m_transmit->reencodePending(); }};
  m_automation = std::make_unique<Automation>(automation_view(ui.get()), m_state, m_allTxt,
                                              m_txHalt, keying, *m_config);
  Automation *automation = m_automation.get();
  connect(automation, &Automation::enableTxToClick, m_transmit.get(),
          &TransmitControl::enableTxClicked);
  connect(automation, &Automation::watchdogToReset, m_transmit.get(),
          &TransmitControl::resetWatchdog);
  connect(automation, &Automation::txFirstToAdopt, m_modes.get(), &ModeControl::adoptTxFirst);
  // Answered exactly as the operator's double click on the line would be.
  connect(automation, &Automation::lineToPick, m_reply.get(), &ReplyControl::pickLine);
  connect(automation, &Automation::enableTxWaitsToShow, m_look.get(),
          &WindowLook::showEnableTxWaits);
  connect(automation, &Automation::waitCallLineToShow, m_look.get(),
          &WindowLook::showWaitCallLabel);
  connect(automation, &Automation::statusMessageToShow, m_look.get(),
          &WindowLook::showStatusMessage);
  // The transmit messages, made later, take the tip from then on
  // (wireTxMessages).
  m_automation->startWaiting(*m_clock);
  // Any change of what a run was armed for is checked at once, whichever
  // control or program made it.
  auto const check = [this] { m_automation->waitCallCheck({}); };
  connect(&m_state, &StationState::dxCallChanged, this, [this](QString const &call) {
    m_automation->dxCallChanged(call);
    m_automation->waitCallCheck({});
  });
  connect(&m_state, &StationState::modeChanged, this, check);
  connect(&m_state, &StationState::dialFrequencyChanged, this, check);
  connect(ui->AutoSeqButton, &QAbstractButton::toggled, this, check);
  connect(&m_state, &StationState::houndModeChanged, this, check);
  connect(ui->actionSuperFox_mode, &QAction::toggled, this, check);
  // Only the operator's own Halt Tx (and the SWR's, which acts as it) holds
  // Wait and Reply; the program's other halts go through the same slot.
  connect(m_transmit.get(), &TransmitControl::haltTxPressed, m_automation.get(),
          &Automation::waitReplyHold);
  connect(ui->stopButton, &QAbstractButton::clicked, this,
          [this] { m_automation->stopWaitReplyTimer(); });
}
