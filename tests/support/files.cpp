// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/files.h"

#include <QFile>

namespace test_support
{
  // True only when the file opened and every byte went in; a short write counts as failure.
  bool write_file(QString const &path, QByteArray const &bytes)
  {
    QFile file {path};
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
  }

  QByteArray read_file(QString const &path)
  {
    QFile file {path};
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {};
  }
}
