// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_FILE_APPEND_H
#define KOVA_LOGBOOK_FILE_APPEND_H

#include <QByteArray>
#include <QString>

// Appending to a file the operator keeps (the ADIF logs, the text log,
// ALL.TXT): all of the bytes or none of them. A disk that fills in the
// middle of a line or record must not leave half of it behind, where the
// next append would be glued to it.
namespace file_append
{
  struct Result
  {
    enum class Failure
    {
      none,
      open,   // the file could not be opened (or created) for appending
      write,  // the bytes did not all reach the file; it was cut back
      cut     // as write, and the file could not be cut back either
    };
    Failure failure {Failure::none};
    QString error;  // the system's own reason, such as "No space left on device"

    bool ok() const { return failure == Failure::none; }
  };

  // Appends bytes to the file at path, creating it when missing; ifEmpty
  // goes first when the file is empty (a log's header). Every write and the
  // close are checked; with sync the bytes are on the disk before success
  // is answered. On failure the file is cut back to its size before the
  // append and that size is checked.
  Result append(const QString &path, const QByteArray &bytes, bool sync,
                const QByteArray &ifEmpty = {});
}

#endif
