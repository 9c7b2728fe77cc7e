// SPDX-License-Identifier: GPL-3.0-or-later
// The controls that show a value of the station state: each row ties one
// control to one value. The state is the source; a control writes the
// operator's change into it and shows whatever it holds, so no concern needs
// to read the control and none may write it behind the state's back.

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include "mainwindow/bands/band_hopping.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "ui_mainwindow.h"

namespace
{
  // A row: what connects the control's own change to the state and the
  // state's change to the control, and what puts the state's value into the
  // control at the start.
  struct Row
  {
    std::function<void()> bind;
  };

  // A spin box both ways. A value outside the box's range is held at its
  // end by the box, and the state takes that back: the state and the box
  // never show two numbers.
  // Whole numbers (QSpinBox) and decimals (QDoubleSpinBox) alike.
  template <typename Box, typename Get, typename Set, typename Changed>
  Row spin(Box *box, StationState &state, Get get, Set set, Changed changed)
  {
    using Value = decltype(box->value());
    return {[box, &state, get, set, changed] {
      QObject::connect(box, qOverload<Value>(&Box::valueChanged), &state,
                       [&state, set](Value value) { (state.*set)(value); });
      QObject::connect(&state, changed, box, [box, &state, set](Value value) {
        if (box->value() != value)
          box->setValue(value);
        if (box->value() != value)
          (state.*set)(box->value());
      });
      (state.*set)(box->value());
      if (box->value() != (state.*get)())
        box->setValue((state.*get)());
    }};
  }

  // A checkable button or action both ways: any change of its check mark,
  // by a click or by its key, is the operator's. Both directions pass on
  // the value as it stands, not the one the signal carried: a listener may
  // refuse a change (Hound mode without split) while the signal is still on
  // its way, and the older value must not come back after it.
  // At the start either the control shows the state's value, or the state
  // takes the tick the control already shows (an option the form ticks).
  enum class Start
  {
    stateShown,
    tickTaken
  };

  template <typename Control, typename Get, typename Set, typename Changed>
  Row check(Control *control, StationState &state, Get get, Set set, Changed changed,
            Start start = Start::stateShown)
  {
    return {[control, &state, get, set, changed, start] {
      QObject::connect(control, &Control::toggled, &state,
                       [control, &state, set] { (state.*set)(control->isChecked()); });
      QObject::connect(&state, changed, control, [control, &state, get] {
        if (control->isChecked() != (state.*get)())
          control->setChecked((state.*get)());
      });
      if (start == Start::tickTaken)
        (state.*set)(control->isChecked());
      else
        control->setChecked((state.*get)());
    }};
  }

  // A control that only shows by its enabled state whether the value may be
  // changed now.
  template <typename Get, typename Changed>
  Row enabled(QWidget *control, StationState &state, Get get, Changed changed)
  {
    return {[control, &state, get, changed] {
      QObject::connect(&state, changed, control, [control](bool on) { control->setEnabled(on); });
      control->setEnabled((state.*get)());
    }};
  }

  // A button that only shows the value: its click goes to a handler that
  // may refuse it (Enable Tx during the radio's tuner run) or put it off
  // (Tune ends after the transmitter is released) and writes the state
  // itself; whatever else starts or ends it writes the state too.
  template <typename Get, typename Changed>
  Row shows(QAbstractButton *button, StationState &state, Get get, Changed changed)
  {
    return {[button, &state, get, changed] {
      QObject::connect(&state, changed, button, [button](bool on) {
        if (button->isChecked() != on)
          button->setChecked(on);
      });
      button->setChecked((state.*get)());
    }};
  }

  // An entry whose text its handler turns into the value (a call, a grid),
  // so the handler writes the state; the state's value is shown unless the
  // handler itself is the one writing it, half way through the operator's
  // typing. A value another concern wrote reaches the handler as the shown
  // text with `showing` raised: the state already holds it, and the handler
  // does for it what it does for a typed one.
  template <typename Changed>
  Row entry(QLineEdit *line, StationState &state, bool const &taking, bool &showing,
            Changed changed)
  {
    return {[line, &state, &taking, &showing, changed] {
      QObject::connect(&state, changed, line, [line, &taking, &showing](QString const &text) {
        if (taking || line->text() == text)
          return;
        bool const before = showing;
        showing = true;
        line->setText(text);
        showing = before;
      });
    }};
  }

  // An option ticked on its control (a menu action, a button, a check box)
  // both ways, as check does; at the start the state takes the tick the form
  // shows, so that binding it ticks nothing and runs no handler.
  template <typename Control, typename Get, typename Set, typename Changed>
  Row option(Control *control, StationState &state, Get get, Set set, Changed changed)
  {
    return check(control, state, get, set, changed, Start::tickTaken);
  }

  // A combo box's text both ways: a text none of its items has leaves the
  // item shown, and the state takes that item's text back.
  template <typename Get, typename Set, typename Changed>
  Row itemText(QComboBox *box, StationState &state, Get get, Set set, Changed changed)
  {
    return {[box, &state, get, set, changed] {
      QObject::connect(box, &QComboBox::currentTextChanged, &state,
                       [&state, set](QString const &text) { (state.*set)(text); });
      QObject::connect(&state, changed, box, [box, &state, set](QString const &text) {
        if (box->currentText() == text)
          return;
        if (auto const index = box->findText(text); index >= 0)
          box->setCurrentIndex(index);
        if (box->currentText() != text)
          (state.*set)(box->currentText());
      });
      (state.*set)(box->currentText());
      if (box->currentText() != (state.*get)())
        box->setCurrentIndex(box->findText((state.*get)()));
    }};
  }

  // An entry's text both ways, as typed.
  template <typename Get, typename Set, typename Changed>
  Row text(QLineEdit *line, StationState &state, Get get, Set set, Changed changed)
  {
    return {[line, &state, get, set, changed] {
      QObject::connect(line, &QLineEdit::textChanged, &state,
                       [&state, set](QString const &value) { (state.*set)(value); });
      QObject::connect(&state, changed, line, [line](QString const &value) {
        if (line->text() != value)
          line->setText(value);
      });
      (state.*set)(line->text());
      if (line->text() != (state.*get)())
        line->setText((state.*get)());
    }};
  }

  // The automation's and the keying's options, as their menu ticks show them.
  // A combo box of choices both ways: the value is what its chosen item
  // stands for (valueOf reads it off the item's text), and the state takes
  // the item chosen when the row is bound, so the items are in place by
  // then; a value the state is given chooses the first item that stands for
  // it, and none is chosen for a value no item stands for.
  template <typename Get, typename Set, typename Changed, typename ValueOf>
  Row choice(QComboBox *combo, StationState &state, Get get, Set set, Changed changed,
             ValueOf valueOf)
  {
    return {[combo, &state, get, set, changed, valueOf] {
      QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), &state,
                       [combo, &state, set, valueOf](int index) {
                         if (index >= 0)
                           (state.*set)(valueOf(combo->itemText(index)));
                       });
      QObject::connect(&state, changed, combo, [combo, &state, get, valueOf] {
        if (combo->currentIndex() >= 0 && valueOf(combo->currentText()) == (state.*get)())
          return;
        for (int i = 0; i < combo->count(); ++i)
          if (valueOf(combo->itemText(i)) == (state.*get)()) {
            combo->setCurrentIndex(i);
            return;
          }
      });
      if (combo->currentIndex() >= 0)
        (state.*set)(valueOf(combo->currentText()));
    }};
  }

  // The power in dBm a WSPR power item begins with.
  int wspr_power_dbm(QString const &item)
  {
    return item.section(QLatin1Char(' '), 0, 0).toInt();
  }
}

void MainWindow::bindStationState()
{
  using S = StationState;
  StationState &s = m_state;
  std::vector<Row> const rows = {
      spin(ui->RxFreqSpinBox, s, &S::rxFrequency, &S::setRxFrequency, &S::rxFrequencyChanged),
      spin(ui->TxFreqSpinBox, s, &S::txFrequency, &S::setTxFrequency, &S::txFrequencyChanged),
      spin(ui->rptSpinBox, s, &S::report, &S::setReport, &S::reportChanged),
      check(ui->AutoSeqButton, s, &S::autoSeq, &S::setAutoSeq, &S::autoSeqChanged),
      check(ui->AutoTxButton, s, &S::autoTx, &S::setAutoTx, &S::autoTxChanged),
      check(ui->pbTxLock, s, &S::txLock, &S::setTxLock, &S::txLockChanged),
      check(ui->actionLockTxFreq, s, &S::txLock, &S::setTxLock, &S::txLockChanged),
      check(ui->skipTx1, s, &S::skipTx1, &S::setSkipTx1, &S::skipTx1Changed),
      check(ui->skipGrid, s, &S::skipTx1, &S::setSkipTx1, &S::skipTx1Changed),
      check(ui->actionEnable_hound_mode, s, &S::houndMode, &S::setHoundMode, &S::houndModeChanged),
      enabled(ui->TxFreqSpinBox, s, &S::txFrequencyMovable, &S::txFrequencyMovableChanged),
      shows(ui->enableTxButton, s, &S::txEnabled, &S::txEnabledChanged),
      shows(ui->TxMinuteButton, s, &S::txFirst, &S::txFirstChanged),
      entry(ui->dxCallEntry, s, m_reply->entryTaking(), m_reply->dxCallShowing(),
            &S::dxCallChanged),
      entry(ui->dxGridEntry, s, m_reply->entryTaking(), m_reply->dxGridShowing(),
            &S::dxGridChanged),
      shows(ui->tuneButton, s, &S::tuning, &S::tuningChanged),
      check(ui->DecodeButton, s, &S::manualDecode, &S::setManualDecode, &S::manualDecodeChanged),
      check(ui->band_hopping_group_box, s, &S::wsprHopping, &S::setWsprHopping,
            &S::wsprHoppingChanged),
      // The decode road's and the companions' options, as their controls show them.
      option(ui->syncButton, s, &S::syncArmed, &S::setSyncArmed, &S::syncArmedChanged),
      option(ui->swlButton, s, &S::swlMode, &S::setSwlMode, &S::swlModeChanged),
      option(ui->actionBypass_text_filters_on_RX_frequency, s, &S::bypassRxFilters,
             &S::setBypassRxFilters, &S::bypassRxFiltersChanged),
      option(ui->actionBypass_all_text_filters, s, &S::bypassAllFilters, &S::setBypassAllFilters,
             &S::bypassAllFiltersChanged),
      option(ui->actionMyCallRXFwindow, s, &S::myCallRxfWindow, &S::setMyCallRxfWindow,
             &S::myCallRxfWindowChanged),
      option(ui->actionWantedCallRXFwindow, s, &S::wantedCallRxfWindow, &S::setWantedCallRxfWindow,
             &S::wantedCallRxfWindowChanged),
      option(ui->actionEnable_main_window_popup, s, &S::mainWindowPopup, &S::setMainWindowPopup,
             &S::mainWindowPopupChanged),
      option(ui->actionVerify_Fox_online, s, &S::verifyFoxOnline, &S::setVerifyFoxOnline,
             &S::verifyFoxOnlineChanged),
      option(ui->actionFT8EarlyStart, s, &S::ft8EarlyStart, &S::setFt8EarlyStart,
             &S::ft8EarlyStartChanged),
      spin(ui->candListSpinBox, s, &S::candidateThinning, &S::setCandidateThinning,
           &S::candidateThinningChanged),
      spin(ui->DTCenterSpinBox, s, &S::dtCenter, &S::setDtCenter, &S::dtCenterChanged),
      option(ui->cbNoOwnCall, s, &S::noOwnCallWspr, &S::setNoOwnCallWspr, &S::noOwnCallWsprChanged),
      option(ui->cbUploadWSPR_Spots, s, &S::uploadWsprSpots, &S::setUploadWsprSpots,
             &S::uploadWsprSpotsChanged),
      itemText(ui->TxPowerComboBox, s, &S::txPowerText, &S::setTxPowerText, &S::txPowerTextChanged),
      spin(ui->sbTxPercent, s, &S::txPercent, &S::setTxPercent, &S::txPercentChanged),
      text(ui->spotLineEdit, s, &S::spotText, &S::setSpotText, &S::spotTextChanged),
      // The automation's and the keying's options, as their menu ticks show them.
      check(ui->actionSingleShot, s, &S::singleShot, &S::setSingleShot, &S::singleShotChanged),
      check(ui->actionUse_TX_frequency_jumps, s, &S::txFrequencyJumps, &S::setTxFrequencyJumps,
            &S::txFrequencyJumpsChanged),
      check(ui->actionAutoFilter, s, &S::autoFilter, &S::setAutoFilter, &S::autoFilterChanged),
      check(ui->actionCallPriorityAndSearchCQ, s, &S::callPriorityAndSearchCq,
            &S::setCallPriorityAndSearchCq, &S::callPriorityAndSearchCqChanged),
      check(ui->actionReport_message_priority, s, &S::reportMessagePriority,
            &S::setReportMessagePriority, &S::reportMessagePriorityChanged),
      check(ui->actionMaxDistance, s, &S::maxDistance, &S::setMaxDistance, &S::maxDistanceChanged),
      check(ui->actionCallWorkedB4, s, &S::callWorkedB4, &S::setCallWorkedB4,
            &S::callWorkedB4Changed),
      check(ui->actionAnswerWorkedB4, s, &S::answerWorkedB4, &S::setAnswerWorkedB4,
            &S::answerWorkedB4Changed),
      check(ui->actionCallHigherNewCall, s, &S::callHigherNewCall, &S::setCallHigherNewCall,
            &S::callHigherNewCallChanged),
      check(ui->actionCallsign_to_clipboard, s, &S::callsignToClipboard, &S::setCallsignToClipboard,
            &S::callsignToClipboardChanged),
      check(ui->filterButton, s, &S::filterOn, &S::setFilterOn, &S::filterOnChanged),
      choice(ui->TxPowerComboBox, s, &S::wsprPowerDbm, &S::setWsprPowerDbm, &S::wsprPowerDbmChanged,
             wspr_power_dbm),
  };
  for (auto const &row : rows)
    row.bind();
}

void MainWindow::bindBandHopping()
{
  using S = StationState;
  check(m_hopping->button(), m_state, &S::bandHopping, &S::setBandHopping, &S::bandHoppingChanged)
      .bind();
}
