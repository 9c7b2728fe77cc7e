// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/resources.h"

#include <mutex>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

void logbook_resources()
{
  static std::once_flag once;
  // call_once registers the resources exactly once, even when several threads race on the first
  // call.
  std::call_once(once, [] { Q_INIT_RESOURCE(logbook); });
}

bool read_reference_file(const QString &path, QByteArray &contents)
{
  // The largest list, the LoTW activity list, is some 6 MB.
  constexpr qint64 largest = qint64(256) << 20;
  // Cleared first, so every false return leaves contents empty.
  contents.clear();
  if (path.isEmpty()) {
    return false;
  }
  logbook_resources();
  QFile file {path};
  // The size is checked before readAll, so a file over 256 MiB is refused unread.
  if (!file.open(QIODevice::ReadOnly) || file.size() > largest) {
    return false;
  }
  contents = file.readAll();
  return true;
}
