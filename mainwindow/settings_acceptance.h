// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_SETTINGS_ACCEPTANCE_H
#define KOVA_MAINWINDOW_SETTINGS_ACCEPTANCE_H

#include <QDateTime>
#include <QString>

class BandControl;
class Configuration;
class KOVADateTime;
class StationState;
class WideGraph;

namespace Ui
{
  class MainWindow;
}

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
// Touches: the form's skipTx1, skipGrid, genStdMsgsPushButton,
// enableTxButton, TxFreqSpinBox, S_meter_button, PWRlabel, SWRlabel and
// bandComboBox; the window's stored Skip Tx1 choice; BandControl's
// program-QSY mark; the settings and the rig through Configuration; the
// program clock (read).
//
// Asks the window: see Host.
class SettingsAcceptance
{
public:
  class Host
  {
  public:
    virtual void writeToALLTXT(QString const &text) = 0;
    // The look: both panes take the display settings again; the style
    // follows the settings when it changed there.
    virtual void configurePanes() = 0;
    virtual bool darkStyle() const = 0;
    virtual void darkStyleChanged() = 0;
    virtual void setDecodeMenuColours() = 0;
    // The special activity in force: its rules, its contest log, the title.
    virtual void refreshSpecialOp(bool initial) = 0;
    virtual void setLastLoggedCall(QString const &call) = 0;
    virtual void setLastLogdLabel() = 0;
    // Skip Tx1 as the new own call allows it.
    virtual void toggle_skipTx1() = 0;
    // The CW identifier and the compound-call mark of a new own call.
    virtual void ownCallChanged(QString const &call) = 0;
    // The messages rebuilt for an own grid whose square changed.
    virtual void ownGridChanged(QString const &before) = 0;
    // The DX grid entry's consequences again (distance, points, status).
    virtual void reapplyDxGrid() = 0;
    // The log book and the own station's country follow the settings.
    virtual void enable_DXCC_entity() = 0;
    virtual void pskSetLocal(QString const &band) = 0;
    // The audio path.
    virtual bool monitoring() const = 0;
    virtual void monitorButtonClicked(bool on) = 0;
    virtual bool tciAudio() const = 0;
    virtual void setTciAudio(bool on) = 0;
    // Transmitting, or push-to-talk asked of the rig.
    virtual bool txBusy() const = 0;
    virtual void settingsOkPause(bool pause) = 0;
    virtual void startTxAgainTimer() = 0;
    virtual bool txAgainPending() const = 0;
    virtual void startAudioInput() = 0;
    virtual void startAudioOutput() = 0;
    // The sound card carries the audio again: the modulator takes the
    // transmit frequency, it and the detector the period length.
    virtual void soundCardTakesOver() = 0;
    // The split offset of the transmit audio frequency (Hz).
    virtual int xit() const = 0;
    // The rig, the mode and the status widgets.
    virtual void displayDialFrequency() = 0;
    virtual void rerunMode() = 0;
    virtual WideGraph *wideGraph() const = 0;
    virtual void setXIT(int txFreq, quint64 dial) = 0;
    virtual void update_watchdog_label() = 0;
    virtual void setEnableTxButtonStyle() = 0;
    // Wait and Call checks its context again (the band of the dial).
    virtual void waitCallCheck(QString const &band) = 0;
    // The spot choice changed: the spot button drops its highlight.
    virtual void spotChoiceChanged() = 0;
    // Power reading is off: the SWR reading and its halt are forgotten.
    virtual void forgetSwr() = 0;
    virtual void reservePowerColumn() = 0;
    virtual void reapplySpotText() = 0;

  protected:
    ~Host() = default;
  };

  SettingsAcceptance(Ui::MainWindow &ui, StationState &state, Configuration &config,
                     KOVADateTime &clock, window_settings::Common &common, BandControl &bands,
                     Host &host);

  // Opens the settings dialog; when the operator accepts it, brings the
  // window in line with the new settings.
  void run();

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

  Ui::MainWindow *ui;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  window_settings::Common &m_common;
  BandControl &m_bands;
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
  QDateTime m_lastLoggedTime;
};

#endif
