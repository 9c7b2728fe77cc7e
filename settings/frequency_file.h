// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_FREQUENCY_FILE_H
#define KOVA_SETTINGS_FREQUENCY_FILE_H

#include <QByteArray>
#include <QString>

#include "core/frequencylist.h"

// The working-frequency file (".qrg"): a QDataStream of the default version
// holding the 32-bit magic 0xADBCCBDB, the 32-bit format version 101, the
// 32-bit number of items and the items as FrequencyList_v2::Item streams
// them. Reading is all or nothing: a file that is not exactly that yields no
// rows and says why.
namespace frequency_file
{
  constexpr quint32 magic = 0xADBCCBDB;
  constexpr quint32 version = 101;
  // Files of this version or later are a newer program's.
  constexpr quint32 first_unknown_version = 102;

  enum class Fault
  {
    none,
    unreadable,  // the file cannot be opened or read
    bad_magic,   // not a working-frequency file
    too_new,     // written by a later format version
    corrupt      // truncated, a bad item, an absurd count or trailing bytes
  };

  struct Contents
  {
    Fault fault {Fault::none};
    FrequencyList_v2::FrequencyItems items;  // empty unless fault is none
    QString detail;                          // the system's reason for unreadable
  };

  Contents decode(QByteArray const &bytes);
  QByteArray encode(FrequencyList_v2::FrequencyItems const &items);

  Contents read(QString const &path);
  // Writes the file as a whole or not at all (an earlier file of that name
  // stays as it was); false with the reason when it could not be written.
  bool write(QString const &path, FrequencyList_v2::FrequencyItems const &items,
             QString *reason = nullptr);

  // The name a save ends up with: ".qrg" appended unless already there.
  QString with_extension(QString const &path);
}

#endif
