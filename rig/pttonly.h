// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_PTTONLY_H
#define KOVA_RIG_PTTONLY_H

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>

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

  // Follows the PTT-only rig's failures for its driver: the text is caught at
  // once, for the driver's operation under way; the driver goes off line on
  // its own thread's turn, and only when the PTT-only rig went off line while
  // the driver was on line.
  inline void follow(TransceiverBase &driver, TransceiverBase &rig, Watch &watch,
                     std::function<void(QString const &)> go_offline)
  {
    QObject::connect(
        &rig, &Transceiver::failure, &driver,
        [&watch](QString const &reason) { watch.text = reason; }, Qt::DirectConnection);
    QObject::connect(
        &rig, &Transceiver::failure, &driver,
        [&driver, &rig, go_offline = std::move(go_offline)](QString const &reason) {
          if (driver.actual_state().online && !rig.actual_state().online) {
            go_offline(reason);
          }
        },
        Qt::QueuedConnection);
  }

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
