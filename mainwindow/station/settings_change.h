// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_SETTINGS_CHANGE_H
#define KOVA_MAINWINDOW_STATION_SETTINGS_CHANGE_H

#include <QString>

// What an accepted settings dialog changes in the window, told from the
// values taken just before the dialog opened and the values in force after
// it. Pure: the window gathers the inputs and carries out the answer.
namespace settings_change
{
  // The Skip Tx1 and Skip Grid boxes after the own call changed.
  enum class SkipBoxes
  {
    leave,            // nothing to do
    off_and_disable,  // a nonstandard call cannot skip Tx1: off and greyed
    enable            // a standard call may skip it again
  };

  struct OwnCall
  {
    bool changed {false};
    bool standard {false};  // the new call is a standard callsign
    bool hasSlash {false};
    SkipBoxes skipBoxes {SkipBoxes::leave};
  };

  // boxesEnabled: the Skip Tx1 box is enabled now; contestHoldsSkip: the
  // active activity's rules force or forbid Skip Tx1, so the boxes stay as
  // the activity keeps them.
  OwnCall own_call(QString const &before, QString const &now, bool boxesEnabled,
                   bool contestHoldsSkip);

  // What depends on the own grid is made again only when its square (the
  // first four characters) changed; the sub-square is not in any message.
  bool grid_square_changed(QString const &before, QString const &now);

  struct AudioInputs
  {
    bool monitoring {false};     // receiving was on when the dialog closed
    bool tciAudio {false};       // the TCI radio carried the audio so far
    bool tciAudioNow {false};    // it carries it under the new settings
    bool restartTci {false};     // the TCI link must be started again
    bool restartInput {false};   // the input device or channel changed
    bool restartOutput {false};  // the output device or channel changed
    bool inputDevice {false};    // a sound card input is chosen
    bool outputDevice {false};   // a sound card output is chosen
    bool txBusy {false};         // transmitting, or push-to-talk is asked for
  };

  struct AudioSteps
  {
    bool monitorOff {false};  // stop receiving before the audio path moves
    bool tciPath {false};     // the audio goes through the TCI radio
    bool startInput {false};
    bool startOutput {false};
    bool pauseTx {false};  // hold the transmission until the streams settle
    // The audio moves back from the TCI radio to the sound card: the
    // modulator takes the transmit frequency and the period again.
    bool backToSoundCard {false};
    // Receive again once the path moved, unless a transmission is under way.
    bool monitorOnAgain {false};
  };

  AudioSteps audio(AudioInputs const &in);

  // The DX-cluster spot button is restyled (and its highlight dropped) when
  // the spot choice changed, outside WSPR.
  bool spot_button_restyle(QString const &mode, bool spotBefore, bool spotNow);
}

#endif
