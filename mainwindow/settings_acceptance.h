// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_SETTINGS_ACCEPTANCE_H
#define KOVA_MAINWINDOW_SETTINGS_ACCEPTANCE_H

#include <QDateTime>
#include <QString>

class AllTxtLines;
class AudioChain;
class Automation;
class BandControl;
class Companions;
class Configuration;
class DecodeMenus;
class DialControl;
class KOVADateTime;
class ModeControl;
class ReplyControl;
class QCheckBox;
class QComboBox;
class QPushButton;
class ReceiveControl;
class ReservedLabel;
class StationState;
class TransmitControl;
class TxMessages;
class WantedControl;
class WideGraph;
class WindowLook;

namespace window_settings
{
  struct Common;
}

// The settings dialog opened from the window, and the window brought in
// line with the settings once the operator accepted it: the decode panes and
// the style, the own call and grid and what follows from them, the audio
// streams or the TCI audio path, the rig, the mode, the transmit frequency
// and the status widgets, in a fixed order (see run()).
//
// Owns: the values taken just before the dialog opens (own call and grid,
// the worked-before filter's switches, the DX-cluster spot choice) and the
// copy of the strict directional CQ switch that the decodes read; what is
// derived from the own call (standard or not, base call) and the time the
// last logged contact counts from after a change of call.
//
// Owns no widget of its own. Sets, on behalf of the settings just accepted
// (View): the Skip Tx1 and Skip Grid boxes' enabled and checked states and
// a press of the message generator (the transmit messages'), Enable Tx's
// pause colour (the look's colours otherwise), the S meter button and the
// power label (the dial's rig readings) and the band shown in the band
// combo box (the dial's), without a signal.
//
// Touches: the window's stored Skip Tx1 choice; BandControl's program-QSY
// mark; the settings and the rig through Configuration; StationState's
// mode, period, dial, Tx audio frequency and monitoring (read) and the call
// logged last (cleared); the program clock (read); the power and SWR labels'
// reserved width; the dark style as the settings now say (written). Asks
// the look (panes, last-logged label, Enable Tx's
// and the spot button's style, the SWR shown), the receive control (Monitor
// off and on around a new audio path), the mode control (the special
// activity), the dial (the dial shown), the transmit control (XIT, the
// watchdog label, push-to-talk asked, the SWR halt), the mode control (the
// mode run again), ALL.TXT through AllTxtLines, the transmit messages (Skip Tx1 as the new own call allows
// it), the automation (the settings pause of Enable Tx, Wait and Call's
// context), the companions (PSK Reporter's band), the reply concern (the
// messages rebuilt for a new own grid, the DX grid's distance again), the
// audio chain (the streams started again, the TCI audio choice, the sound
// card's return) and the wanted control (the spot line again).
//
// Asks the window: see Host.
class SettingsAcceptance
{
public:
  class Host
  {
  public:
    // The CW identifier and the compound-call mark of a new own call.
    virtual void ownCallChanged(QString const &call) = 0;
    // An open reception map draws the own station from the own locator,
    // which may have changed to the last character.
    virtual void ownLocatorChanged() = 0;
    // The log book and the own station's country follow the settings.
    virtual void enable_DXCC_entity() = 0;
    // The audio path.
    // The mode and the status widgets.

  protected:
    ~Host() = default;
  };

  struct View
  {
    QCheckBox *skipTx1;
    QCheckBox *skipGrid {nullptr};
    QPushButton *generateMessages {nullptr};
    QPushButton *enableTx {nullptr};
    QPushButton *sMeter {nullptr};
    ReservedLabel *powerLabel {nullptr};
    QComboBox *bandCombo {nullptr};
    ReservedLabel *swrLabel {nullptr};
  };

  // The concerns it asks.
  struct Concerns
  {
    WindowLook &look;
    ModeControl &modes;
    DialControl &dial;
    TransmitControl &transmit;
    AllTxtLines &allTxt;
    TxMessages &messages;
    Automation &automation;
    Companions &companions;
    // Monitor off and on again around a change of the audio path, and the
    // waterfall's JT65 range.
    ReceiveControl *receive {nullptr};
    WideGraph *wideGraph {nullptr};
    DecodeMenus &decodeMenus;
    ReplyControl &reply;
    AudioChain &audio;
    WantedControl &wanted;
  };

  SettingsAcceptance(View const &view, StationState &state, Configuration &config,
                     KOVADateTime &clock, window_settings::Common &common, BandControl &bands,
                     Concerns const &concerns, Host &host);

  // Opens the settings dialog; when the operator accepts it, brings the
  // window in line with the new settings.
  void run();
  // The window's first show: once it has settled, the dialog is built while
  // the window is idle, so that the operator's first F2 only fills it.
  void windowShown();

  // After the first show: past the start, whose decoder and audio come
  // first.
  static constexpr int prepareDelayMs {500};

  bool strictDirCQ() const { return m_strictDirCQ; }
  bool myCallStd() const { return m_myCallStd; }
  QString const &baseCall() const { return m_baseCall; }
  // UTC: a contact with the same call logged before this is no duplicate.
  QDateTime const &lastLoggedTime() const { return m_lastLoggedTime; }

private:
  void takeValuesBefore();
  void applyPanesAndStyle();
  void applyOwnCall();
  void applyAudio();
  void applyRigAndMode();
  void applyStatusWidgets();
  void pauseForNewStreams();

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  window_settings::Common &m_common;
  BandControl &m_bands;
  Concerns const m_concerns;
  Host &m_host;

  bool m_strictDirCQ {false};
  QString m_myCallBefore;
  QString m_myGridBefore;
  bool m_callNotifBefore {false};
  bool m_gridNotifBefore {false};
  bool m_countryNameTranslatedBefore {false};
  QString m_timeFromBefore;
  bool m_spotToDxClusterBefore {false};
  bool m_myCallStd {true};
  QString m_baseCall;
  bool m_dialogPrepared {false};
  QDateTime m_lastLoggedTime;
};

#endif
