#ifndef KOVA_RIG_PTTONLY_H
#define KOVA_RIG_PTTONLY_H

#include <QCoreApplication>
#include <QString>

#include "rig/transceiverbase.h"

// The PTT-only rig that keys the transmitter for a network driver when PTT
// does not go through the driver's own program.
namespace ptt_only
{
  // The last failure text of the PTT-only rig, caught while the rig fails
  // inside one of the driver's own operations.
  struct Watch
  {
    QString text;
  };

  // Keys or unkeys the PTT-only rig directly, in the driver's thread; throws
  // the rig's own failure text when that takes it off line.
  inline void key(TransceiverBase &rig, Watch const &watch, bool on)
  {
    auto state = rig.actual_state();
    state.ptt = on;
    rig.set(state, 0);
    if (!rig.actual_state().online) {
      throw TransceiverBase::error {
          watch.text.isEmpty()
              ? QCoreApplication::translate("TransceiverBase", "Unexpected rig error")
              : watch.text};
    }
  }

  // Starts the PTT-only rig; throws its failure text when it cannot.
  inline void start(TransceiverBase &rig, Watch &watch, KOVADateTime *clock)
  {
    watch.text.clear();
    rig.start(0, clock);
    if (!rig.actual_state().online) {
      throw TransceiverBase::error {
          watch.text.isEmpty()
              ? QCoreApplication::translate("TransceiverBase", "Unexpected rig error")
              : watch.text};
    }
  }
}

#endif
