// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/stream_texts.h"

#include <QCoreApplication>

namespace stream_texts
{
  namespace
  {
    // A text as each stream says it, in the translation context of its class.
    struct Said
    {
      char const *input;
      char const *output;
    };

    // Picks the member for the direction and looks it up in that stream's own context, so equal
    // source texts such as "Stopped" can still get different translations for input and output.
    QString translated(Said const &said, Direction direction)
    {
      // The context string must match the one given to QT_TRANSLATE_NOOP for that member;
      // otherwise no translation is found and QCoreApplication::translate returns the source text
      // unchanged.
      return direction == Direction::input
                 ? QCoreApplication::translate("SoundInput", said.input)
                 : QCoreApplication::translate("SoundOutput", said.output);
    }
  }

  QString error_text(QAudio::Error error, Direction direction)
  {
    // There is no default label, so any value the cases below do not list falls through to the
    // null return.
    switch (error) {
    case QAudio::OpenError:
      return translated(
          {QT_TRANSLATE_NOOP("SoundInput", "An error opening the audio input device has occurred."),
           QT_TRANSLATE_NOOP("SoundOutput",
                             "An error opening the audio output device has occurred.")},
          direction);
    case QAudio::IOError:
      return translated(
          {QT_TRANSLATE_NOOP("SoundInput",
                             "An error occurred during read from the audio input device."),
           QT_TRANSLATE_NOOP("SoundOutput",
                             "An error occurred during write to the audio output device.")},
          direction);
    case QAudio::UnderrunError:
      return translated(
          {QT_TRANSLATE_NOOP("SoundInput",
                             "Audio data not being fed to the audio input device fast enough."),
           QT_TRANSLATE_NOOP("SoundOutput",
                             "Audio data not being fed to the audio output device fast enough.")},
          direction);
    case QAudio::FatalError:
      return translated(
          {QT_TRANSLATE_NOOP("SoundInput",
                             "Non-recoverable error, audio input device not usable at this time."),
           QT_TRANSLATE_NOOP(
               "SoundOutput",
               "Non-recoverable error, audio output device not usable at this time.")},
          direction);
    // No failure to describe: the break leads to a null QString, which callers can test with
    // isNull().
    case QAudio::NoError:
      break;
    }
    return {};
  }

  // The failed flag only matters for StoppedState; every other state ignores it.
  QString state_text(QAudio::State state, Direction direction, bool failed)
  {
    switch (state) {
    case QAudio::ActiveState:
      return translated({QT_TRANSLATE_NOOP("SoundInput", "Receiving"),
                         QT_TRANSLATE_NOOP("SoundOutput", "Sending")},
                        direction);
    case QAudio::SuspendedState:
      return translated({QT_TRANSLATE_NOOP("SoundInput", "Suspended"),
                         QT_TRANSLATE_NOOP("SoundOutput", "Suspended")},
                        direction);
    // A stop reads "Error" when failed is true and "Stopped" otherwise. For example, StoppedState
    // with failed true gives "Error" in both contexts.
    case QAudio::StoppedState:
      if (failed)
        return translated(
            {QT_TRANSLATE_NOOP("SoundInput", "Error"), QT_TRANSLATE_NOOP("SoundOutput", "Error")},
            direction);
      return translated(
          {QT_TRANSLATE_NOOP("SoundInput", "Stopped"), QT_TRANSLATE_NOOP("SoundOutput", "Stopped")},
          direction);
    case QAudio::IdleState:
      return translated(
          {QT_TRANSLATE_NOOP("SoundInput", "Idle"), QT_TRANSLATE_NOOP("SoundOutput", "Idle")},
          direction);
    case QAudio::InterruptedState:
      return translated({QT_TRANSLATE_NOOP("SoundInput", "Interrupted"),
                         QT_TRANSLATE_NOOP("SoundOutput", "Interrupted")},
                        direction);
    }
    // Reached only for a state value not listed above; the default-constructed QString is null.
    return {};
  }
}
