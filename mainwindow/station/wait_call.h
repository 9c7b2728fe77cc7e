// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_WAIT_CALL_H
#define KOVA_MAINWINDOW_STATION_WAIT_CALL_H

#include <QList>
#include <QString>

// Wait and Call: the operator names one DX station and leaves the station
// silent until that station is heard calling somebody else; then it answers
// through the ordinary reply, calls him in six transmissions and listens for
// his answer. The window turns every occurrence into one Event, steps its one
// Run and carries out the returned Do; nothing here touches a widget, timer
// or clock, so the whole run can be played through without the window.
namespace wait_call
{
  // How often the station calls before it listens.
  constexpr int calls_total = 6;

  enum State
  {
    Idle = 0,
    Armed = 1,      // waiting for his line
    Calling = 2,    // calling him
    Listening = 3,  // all calls made, waiting for his answer
  };

  // What the run depends on: a change of any of it ends the run.
  struct Arm
  {
    bool autoSeq {false};
    QString dxCall;
    QString mode;
    QString band;
    bool contest {false};   // a special operating activity is selected
    bool hopping {false};   // band hopping is on
    bool superFox {false};  // Hound and SuperFox modes on while in FT8
  };

  struct Run
  {
    int state {Idle};
    Arm arm;  // the context when it was armed
    int calls {0};
    // The next end of a transmission is not a call of ours: it carried the
    // message from before calling began, or a settings pause cut it.
    bool skipCount {false};
  };

  // One decoded line as the window sees it.
  struct Line
  {
    bool fromHim {false};       // sent by the DX call's base call
    bool toUs {false};          // addressed to the own base call
    bool manualDecode {false};  // from a Decode-button decode of old audio
    bool stale {false};         // decoded for another dial or mode
    bool replayed {false};      // from a recording, not treated as live
    QString message;
    bool houndMode {false};
    bool secondPeriod {false};  // received in the odd period of the cycle
  };

  enum Kind
  {
    ArmRequest = 0,
    Answer = 1,
    Heard = 2,
    Picked = 3,
    CallingStarts = 4,
    CallMade = 5,
    ListenTimeout = 6,
    ContextChanged = 7,
    GivenUp = 8,
    EndRequest = 9,
    EnableTxToggled = 10,
    SettingsPause = 11,
  };

  // One occurrence; each kind reads only its own fields.
  struct Event
  {
    int kind {ArmRequest};
    Arm now;                         // ArmRequest, ContextChanged
    Line line;                       // Answer, Heard
    QString txMessage;               // Picked: the message that would go out now
    QString dxCall;                  // Picked
    QString hisLine;                 // CallingStarts: the line that started it
    bool txEnabled {false};          // for EnableTxToggled the state before it
    bool transmitting {false};       // CallingStarts
    bool newMessagePending {false};  // CallingStarts: the new message
                                     // takes effect in this transmission
    QString reason;                  // GivenUp, EndRequest
    bool keep {false};               // EndRequest: leave Enable Tx as it is
    bool byWaitCall {false};         // EnableTxToggled: the run's own switching
    bool requested {false};          // EnableTxToggled: the state asked for
    bool pause {false};              // SettingsPause: pause (true) or resume
  };

  // What Do::enableTx asks for.
  enum EnableTx
  {
    EnableTxNothing = 0,
    EnableTxOn = 1,
    EnableTxOnUnlessOn = 2,
    EnableTxOff = 3,
    EnableTxOffIfOn = 4,
  };

  // The window carries these out in the order of the fields.
  struct Do
  {
    bool refused {false};  // arming refused: switch the action off, say why
    bool callNow {false};  // Heard: answer his line now
    bool setTxPeriod {false};
    bool txFirst {false};
    QStringList linesBefore;  // event-log lines before the other actions
    bool resetWatchdog {false};
    int enableTx {EnableTxNothing};
    bool startListenTimer {false};
    bool stopped {false};  // the run ended: stop the timer, action off
    QStringList linesAfter;
    bool txOff {false};  // cancel a pending resume and switch Enable Tx off
    bool show {false};   // refresh the display
    bool haltTx {false};
    bool calling {false};  // SettingsPause: the run is calling
  };

  Do step(Run &run, Event const &event);
  // Ends a run that is not idle; an idle one is left as it is.
  Do end(Run &run, QString const &reason, bool keep);
  // The context still allows the armed run.
  bool holds(Arm const &armed, Arm const &now);
  // Why the context no longer allows it; empty while it does.
  QString broken(Arm const &armed, Arm const &now);
  // The DX call was changed to another station.
  bool another_station(Arm const &armed, Arm const &now);
  // The message is addressed to the DX call (angle brackets ignored).
  bool to_him(QString const &txMessage, QString const &dxCall);
  // Whether a line stamped at this second of the day lies in the odd period
  // of the cycle. A stamp truncated to whole seconds still falls in its own
  // period where the period is not a whole number of seconds (FT4's 7.5 s).
  bool second_period(unsigned int seconds, double periodSeconds);
}

#endif
