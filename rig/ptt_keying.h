// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_PTT_KEYING_H
#define KOVA_RIG_PTT_KEYING_H

#include <QByteArray>
#include <QString>

// What the Hamlib driver makes of its rig's words about push-to-talk.
//
// A push-to-talk request either keys the transmitter or fails, and a report
// the driver cannot read is a failure of the rig: never a state. Every
// driver reads its rig's reports by that rule; these are the Hamlib
// driver's readings of it.
namespace ptt_keying
{
  // Hamlib's answer to a push-to-talk command (an unkey too) that says the
  // rig's back end cannot key at all, as opposed to a refusal.
  bool has_no_ptt(int hamlib_code);

  // A Hamlib network daemon's answer line to a push-to-talk read: "0" to
  // "3" (off, on, on by microphone, on by data), or "RPRT <code>" when the
  // daemon's rig failed; anything else cannot be read.
  struct DaemonAnswer
  {
    enum class Kind
    {
      state,
      error,
      unreadable
    };
    Kind kind {Kind::unreadable};
    int value {0};  // the push-to-talk state, or Hamlib's code of the error
  };
  DaemonAnswer read_daemon_answer(QByteArray const &line);

  // A push-to-talk state Hamlib can report (off, on, on by microphone, on
  // by data); any other number came from an answer that could not be read.
  bool is_ptt_state(int value);

  // The answer as the operator is told it: printable, and short.
  QString shown_answer(QByteArray const &line);
}

#endif
