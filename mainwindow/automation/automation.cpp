// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer's state and the AutoSeq and DXpedition menus. Wait and
// Call's and Wait and Reply's are in automation_wait.cpp.

#include "mainwindow/automation/automation.h"

#include <QAction>
#include <QPushButton>

#include "contest/contest_rules.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

namespace
{
  constexpr int tx_again_ms = 2000;
}

Automation::Automation(View const &view, StationState &state, AllTxtLines &allTxt, TxHalt &halt,
                       Keying const &keying, Configuration const &config)
  : m_view {view}
  , m_state {state}
  , m_allTxt {allTxt}
  , m_halt {halt}
  , m_keying {keying}
  , m_config {config}
{
  m_txAgainTimer.setSingleShot(true);
  m_txAgainTimer.setInterval(tx_again_ms);
  connect(&m_txAgainTimer, &QTimer::timeout, this, [this] {
    m_state.setTxAgainPending(false);
    TxAgain();
  });
  // A right click on the Hound button switches SuperFox, on Enable Tx Wait
  // and Call.
  m_view.hound->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view.hound, &QWidget::customContextMenuRequested, this, [this] {
    if (m_view.superFoxMode->isEnabled())
      m_view.superFoxMode->toggle();
  });
  m_view.enableTx->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view.enableTx, &QWidget::customContextMenuRequested, this,
          [this] { m_view.waitAndCall->toggle(); });
  // A switch of the mode shows Enable Tx's own face again, unless the pause
  // after the settings holds it.
  connect(&m_state, &StationState::modeSwitched, this, &Automation::restoreEnableTxFace);
  // The look paints Enable Tx again as its switch or the style changes,
  // with the waits it was last handed (it listens first, being made
  // first); they are reckoned again here for the new switch.
  connect(&m_state, &StationState::txEnabledChanged, this, &Automation::setEnableTxButtonStyle);
  connect(&m_state, &StationState::darkStyleChanged, this, &Automation::setEnableTxButtonStyle);
}

void Automation::messageChosen(int qsoProgress, int decoderTxMessage)
{
  m_state.setQsoProgress(qsoProgress);
  m_state.setDecoderTxMessage(decoderTxMessage);
}

int Automation::decoderTxMessage() const
{
  return m_state.decoderTxMessage();
}

void Automation::setDecoderTxMessage(int n)
{
  m_state.setDecoderTxMessage(n);
}

bool Automation::txAgainPending() const
{
  return m_state.txAgainPending();
}

void Automation::dropTxAgain()
{
  m_txAgainTimer.stop();
  m_state.setTxAgainPending(false);
}

void Automation::wireMenus(View const &v, StationState &state, MenuEffects const &effects,
                           window_settings::Common &common, Configuration const *config,
                           QObject *context)
{
  auto const autoSeqLabel = effects.autoSeqLabel;
  // The state holds the call mode as the actions' checks stand, before
  // anything that follows their toggles reads it: a member unchecked by
  // the group tells of it after the newly checked one is marked.
  auto const showCallMode = [v, &state] {
    state.setCallMode(v.callFirst->isChecked() ? 1
                      : v.callMid->isChecked() ? 2
                      : v.callEnd->isChecked() ? 3
                                               : 0);
  };
  for (QAction *action : {v.callNone, v.callFirst, v.callMid, v.callEnd})
    connect(action, &QAction::toggled, context, showCallMode);
  showCallMode();
  // A call mode the state is given (the stored one) is checked as the
  // operator's choice of it is.
  connect(&state, &StationState::callModeChanged, context, [v](int mode) {
    QAction *const actions[] = {v.callNone, v.callFirst, v.callMid, v.callEnd};
    if (mode >= 0 && mode <= 3 && !actions[mode]->isChecked())
      actions[mode]->setChecked(true);
  });
  // The call modes are one group: only the member checked writes. Call
  // priority with CQ search needs the modes that wait for the decodes (2
  // and 3); the first two grey it and, outside a special activity that
  // holds it, switch it off.
  auto const callModeChosen = [v, &common, config, autoSeqLabel](int mode) {
    common.callMode = mode;
    bool const held =
        config &&
        contest_rules::contest_rules_of(config->special_op_id()).suspend_priority_search_cq;
    auto *priority = v.callPriorityAndSearchCQ;
    if (mode < 2) {
      if (priority->isChecked() && !held)
        priority->setChecked(false);
      priority->setEnabled(false);
    } else if (!held) {
      priority->setEnabled(true);
    }
    autoSeqLabel();
  };
  auto const mode = [context, callModeChosen](QAction *action, int n) {
    connect(action, &QAction::toggled, context, [callModeChosen, n](bool checked) {
      if (checked)
        callModeChosen(n);
    });
  };
  mode(v.callNone, 0);
  mode(v.callFirst, 1);
  mode(v.callMid, 2);
  mode(v.callEnd, 3);
  connect(v.answerWorkedB4, &QAction::toggled, context,
          [v](bool checked) { v.answerB4->setChecked(checked); });
  // Searching the other period for callers moves the Rx frequency from
  // station to station: the automatic filter around it cannot go with it,
  // and stays greyed until the search is off again (in a contest, for good).
  connect(
      v.callPriorityAndSearchCQ, &QAction::toggled, context,
      [v, config, autoSeqLabel](bool checked) {
        if (checked) {
          v.autoFilter->setChecked(false);
          v.autoFilter->setEnabled(false);
        } else if (!(config && contest_rules::contest_rules_of(config->special_op_id()).active)) {
          v.autoFilter->setEnabled(true);
        }
        autoSeqLabel();
      });
  // Distance and report priority rank the callers two ways: the longest
  // distance wins over the report. Switching distance off gives nothing back.
  connect(v.maxDistance, &QAction::toggled, context, [v](bool checked) {
    if (checked && v.reportMessagePriority->isChecked())
      v.reportMessagePriority->setChecked(false);
  });
  connect(v.singleShot, &QAction::toggled, context, [v, effects](bool checked) {
    effects.autoSeqLook();
    v.singleQso->setChecked(checked);
  });
  // A filter that goes on by itself must also go off by itself: when
  // neither moment is chosen, the own 73 is.
  connect(v.autoFilter, &QAction::toggled, context, [v, &common](bool checked) {
    if (checked && !v.filterOffAtSending73->isChecked() && !v.filterOffAtGetting73->isChecked()) {
      v.filterOffAtSending73->setChecked(true);
      common.switchFilterOff = 1;
    }
  });
  // Hound operation follows the state, whoever switched it.
  connect(&state, &StationState::houndModeChanged, context,
          [&state, effects] { effects.houndToggled(state.houndMode()); });
  connect(v.superFoxMode, &QAction::toggled, context, effects.superFoxToggled);
  connect(v.waitAndCall, &QAction::toggled, context, effects.waitAndCall);
  // The message buttons' share of AutoSeq is the transmit messages'; Auto
  // Tx's they take from the state the button sets.
  connect(v.autoSeq, &QAbstractButton::clicked, context, effects.autoSeqClicked);
  // Both options live in their AutoSeq menu actions; the buttons mirror
  // them. The Hound button only mirrors its action, whose toggle does the
  // work.
  connect(v.singleQso, &QAbstractButton::clicked, context,
          [v](bool checked) { v.singleShot->setChecked(checked); });
  connect(v.answerB4, &QAbstractButton::clicked, context,
          [v](bool checked) { v.answerWorkedB4->setChecked(checked); });
  connect(v.hound, &QAbstractButton::clicked, context,
          [v](bool checked) { v.houndMode->setChecked(checked); });
}

void Automation::restoreEnableTxFace()
{
  if (!txAgainPending())
    setEnableTxButtonStyle();
}

int Automation::qsoProgress() const
{
  return m_state.qsoProgress();
}

void Automation::setQsoProgress(int step)
{
  m_state.setQsoProgress(step);
}

void Automation::setEnableTxButtonStyle()
{
  emit enableTxWaitsToShow(waitReplyArmed(), waitCallState());
}

bool Automation::houndModeOn() const
{
  return m_state.houndMode();
}

QString Automation::txMessageNow() const
{
  return m_keying.txMessageNow();
}

bool Automation::keyedNow() const
{
  return m_state.transmitting() || m_keying.pttRequested();
}

bool Automation::reencodePending() const
{
  return m_keying.reencodePending();
}

void Automation::resetTxWatchdog()
{
  emit watchdogToReset();
}
