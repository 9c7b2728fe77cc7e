// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_SETTINGS_ACCEPTANCE_H
#define KOVA_MAINWINDOW_SETTINGS_ACCEPTANCE_H

#include <functional>

#include <QObject>
#include <QString>

class AllTxtLines;
class BandControl;
class Configuration;
class QComboBox;
class QPushButton;
class ReservedLabel;
class StationState;
class WideGraph;

// The settings dialog opened from the window, and the window brought in
// line with the settings once the operator accepted it, in a fixed order
// (see run()): what follows the settings as a whole, the own call and grid,
// the style, the audio streams or the TCI audio path, the rig and the mode,
// and the status widgets.
//
// Owns: the values taken just before the dialog opens (own call and grid,
// the DX-cluster spot choice).
//
// Owns no widget of its own. Sets, on behalf of the settings just accepted
// (View): Enable Tx's pause colour (the look's colours otherwise), the S
// meter button and the power label (the dial's rig readings) and the band
// shown in the band combo box (the dial's), without a signal.
//
// Touches: BandControl's program-QSY mark; the settings and the rig through
// Configuration; StationState's mode, period, dial, Tx audio frequency and
// monitoring (read), the call logged last (cleared) and the dark style as
// the settings now say (written); the power and SWR labels' reserved width;
// the waterfall's JT65 range.
//
// Tells the rest of the window by its signals, which the window wires, in
// the order of run(); each stage's listeners run before the next stage
// begins. Asks by its signals, which the window wires, that Monitor be
// switched off and on around a new audio path and that transmitting pause
// for the new streams; reads what the audio path needs of the keying
// (push-to-talk asked, XIT for the TCI radio) through the Readings
// the window gives; has the audio chain start the streams again, follow
// the TCI audio choice and give the sound card back, by its signals too;
// writes ALL.TXT through AllTxtLines.
class SettingsAcceptance : public QObject
{
  Q_OBJECT

public:
  struct View
  {
    QPushButton *enableTx {nullptr};
    QPushButton *sMeter {nullptr};
    ReservedLabel *powerLabel {nullptr};
    QComboBox *bandCombo {nullptr};
    ReservedLabel *swrLabel {nullptr};
  };

  // What the audio path reads of the keying and the audio chain:
  // push-to-talk asked of the rig, the XIT in force (Hz) and whether TCI
  // carries the audio now.
  struct Readings
  {
    std::function<bool()> pttRequested;
    std::function<int()> xit;
    std::function<bool()> tciAudio;
  };

  // What the audio path works with.
  struct Parts
  {
    AllTxtLines &allTxt;
    WideGraph &wideGraph;
    Readings readings;
  };

  SettingsAcceptance(View const &view, StationState &state, Configuration &config,
                     BandControl &bands, Parts const &parts);

  // Opens the settings dialog; when the operator accepts it, brings the
  // window in line with the new settings.
  void run();
  // The window's first show: once it has settled, the dialog is built while
  // the window is idle, so that the operator's first F2 only fills it.
  void windowShown();

  // After the first show: past the start, whose decoder and audio come
  // first.
  static constexpr int prepareDelayMs {500};

signals:
  // The operator accepted the dialog. First of all: what follows the
  // settings as a whole (the panes, the own station's place and country,
  // the special activity), before the audio path is weighed, since a change
  // of the activity halts a transmission the new path would otherwise pause
  // for.
  void accepted();
  // A new own call (the one before): sent only when it changed.
  void ownCallChanged(QString const &call, QString const &before);
  // A new own grid square (the one before): sent only when it changed.
  void ownGridChanged(QString const &before);
  // The audio path is in place: the dial and the mode in force are applied
  // again, before the rig is asked on line.
  void audioPathSet();
  // The DX-cluster spot choice changed.
  void spotChoiceChanged();
  // The settings read no power or SWR from the rig.
  void powerReadingsOff();
  // Last: the rig asked on line and the status widgets set.
  void applied();
  // Within the audio path's stage: Monitor is to be switched off (false)
  // before a new audio path and on again (true) once it is in place.
  void monitorToSet(bool on);
  // Within the audio path's stage: transmitting is to pause for the new
  // streams and resume a little later (the settings pause of Enable Tx).
  void txToPause();
  // Within the audio path's stage: the audio chain starts its input or
  // output stream again, gives the sound card back after TCI audio, and
  // takes whether TCI carries the audio from now on.
  void audioInputToStart();
  void audioOutputToStart();
  void soundCardToTakeOver();
  void tciAudioToSet(bool on);

private:
  void takeValuesBefore();
  void applyStyle();
  void applyOwnCall();
  void applyAudio();
  void applyRig();
  void applyStatusWidgets();
  void pauseForNewStreams();

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  BandControl &m_bands;
  Parts const m_parts;

  QString m_myCallBefore;
  QString m_myGridBefore;
  bool m_spotToDxClusterBefore {false};
  bool m_dialogPrepared {false};
};

#endif
