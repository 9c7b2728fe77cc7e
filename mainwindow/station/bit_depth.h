// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_BIT_DEPTH_H
#define KOVA_MAINWINDOW_STATION_BIT_DEPTH_H

#include <QString>
#include <QStringList>

// The bit-depth conversion of a recording reports with this text, instead of
// an error description, that the converted copy already exists.
inline QString const EXISTS {QStringLiteral("__exists__")};

// Mono signed-integer recordings from 16 to 32 bits per sample and back,
// with their LIST-INFO texts and Broadcast-Wave description. The source is
// only read; an existing file is never written over, and an output that
// could not be written whole is removed again.
namespace bit_depth
{
  // The depth a source of that many bits becomes: 16 from 32, else 32.
  int new_depth(int sourceBits);

  // The converted copy's name: in folder (the source's own when empty), the
  // source's name without its last extension, "_16" or "_32" for the new
  // depth and ".wav".
  QString output_name(QString const &source, int newDepth, QString const &folder = {});

  // The bits per sample of a recording, 0 when it cannot be read.
  int sample_bits(QString const &path);

  // Converts source into output (by output_name when empty on entry; set to
  // the name used) and sets newDepth. On failure sets error: the reason as
  // the operator reads it, or EXISTS when output is already there.
  bool convert(QString const &source, QString &output, int &newDepth, QString &error);

  // The outcome of converting several files at once, each beside its source.
  struct Batch
  {
    int chosen {0};
    int converted {0};
    int skipped {0};       // the converted copy was there already
    QStringList failures;  // "<file name> <reason>"
  };
  // What the operator is told of a batch.
  QString batch_summary(Batch const &batch);
}

#endif
