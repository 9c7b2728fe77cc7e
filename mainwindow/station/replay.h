// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_REPLAY_H
#define KOVA_MAINWINDOW_STATION_REPLAY_H

#include <cstdint>

#include <QDir>
#include <QString>
#include <QStringList>

// Replaying recordings: which file comes next, and loading one into the
// receive sample array as the decoder expects it.
namespace replay
{
  // The recording names of the folder that follow current, by name. Only
  // the program's own ".wav" names take part, compared whole, so "1.wav"
  // never matches the end of "11.wav".
  QStringList files_after(QDir const &dir, QString const &currentName);

  struct Loaded
  {
    int count {0};  // 12 kHz samples loaded
    bool supported {false};
    QString note;  // an ALL.TXT line about the file, when there is one
  };

  // Loads at most max samples (12 kHz, 16-bit) into id2 and zeroes the rest
  // up to max. Takes mono signed PCM of 16 or 32 bits at 12,000 per second,
  // and mono 16-bit at 11,025, resampled; anything else loads silence.
  Loaded load(QString const &path, std::int16_t *id2, int max);
}

#endif
