// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/settings_change.h"

#include "core/textrules.h"

namespace settings_change
{
  OwnCall own_call(QString const &before, QString const &now, bool boxesEnabled,
                   bool contestHoldsSkip)
  {
    OwnCall out;
    out.changed = now != before;
    // An unchanged call returns every flag false and leaves the boxes as they are.
    if (!out.changed)
      return out;
    out.standard = std_call::standard(now);
    out.hasSlash = !now.isEmpty() && now.contains(QLatin1Char('/'));
    // An empty call stops here and leaves the boxes alone.
    if (now.isEmpty())
      return out;
    // A nonstandard call always turns the boxes off. A standard one re-enables them only if they
    // are disabled and no contest rule holds them.
    if (!out.standard)
      out.skipBoxes = SkipBoxes::off_and_disable;
    else if (!boxesEnabled && !contestHoldsSkip)
      out.skipBoxes = SkipBoxes::enable;
    return out;
  }

  bool grid_square_changed(QString const &before, QString const &now)
  {
    return before.left(4) != now.left(4);
  }

  AudioSteps audio(AudioInputs const &in)
  {
    AudioSteps out;
    // Example: leaving TCI while monitoring and idle gives monitorOff, a start for each chosen
    // device, backToSoundCard and monitorOnAgain.
    bool const pathMoves = in.restartTci || in.tciAudioNow != in.tciAudio;
    out.monitorOff = in.monitoring && pathMoves;
    out.tciPath = in.tciAudioNow;
    if (in.tciAudioNow) {
      out.pauseTx = in.txBusy;
    } else {
      out.startInput = (in.restartInput || in.tciAudio) && in.inputDevice;
      out.startOutput = (in.restartOutput || in.tciAudio) && in.outputDevice;
      out.pauseTx = out.startOutput && in.txBusy;
      out.backToSoundCard = in.tciAudio;
    }
    out.monitorOnAgain = out.monitorOff && !in.txBusy;
    return out;
  }

  bool spot_button_restyle(QString const &mode, bool spotBefore, bool spotNow)
  {
    return mode != QLatin1String("WSPR-2") && spotBefore != spotNow;
  }
}
