// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_METATYPES_H
#define KOVA_SETTINGS_METATYPES_H

class QVariant;

// Registers every value type of the program with the meta-type system, with
// the data-stream operators the settings file and drag and drop need. Runs
// once, first thing in main, before any settings are read.
void register_types();

namespace stored_lists
{
  // Whether a list value read from the settings file (working frequencies,
  // contest frequencies, stations) came from a damaged entry: the reader
  // stopped at the first bad record and kept only the records before it.
  bool was_damaged(QVariant const &);

  // How many damaged lists have been read so far in this process.
  int damaged_count();

  // For the readers of list values that live in libraries above this one
  // (the waterfall's user palette): notes a value that came from a damaged
  // entry, so that the file as it was is kept before it is written again.
  void note_damaged(QVariant const &);
}

#endif
