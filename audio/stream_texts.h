// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_STREAM_TEXTS_H
#define KOVA_AUDIO_STREAM_TEXTS_H

#include <QAudio>
#include <QString>

// What the capture stream (SoundInput) and the playback stream (SoundOutput)
// tell the operator. The two say the same things but for the direction they
// name, and each keeps its own translation context.
namespace stream_texts
{
  enum class Direction
  {
    input,
    output
  };

  // The failure a stream's error state stands for; null for QAudio::NoError.
  QString error_text(QAudio::Error, Direction);

  // The status line for a stream's new state; a stop after a failure reads
  // "Error". Null for a state this program does not know.
  QString state_text(QAudio::State, Direction, bool failed);
}

#endif
