// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/status_file.h"

#include <QSaveFile>

namespace status_file
{
  QString line(Fields const &fields)
  {
    return QString::number(static_cast<double>(fields.dialHz) / 1e6, 'g', 12) + QLatin1Char(';') +
           fields.mode + QLatin1Char(';') + fields.dxCall + QLatin1Char(';') +
           QString::number(fields.report) + QLatin1Char(';') + fields.modeTx + QLatin1Char('\n');
  }

  bool write(QDir const &dir, QString const &text, QString *error)
  {
    QSaveFile file {dir.absoluteFilePath(file_name)};
    QByteArray const bytes = text.toUtf8();
    bool const done = file.open(QIODevice::WriteOnly | QIODevice::Text) &&
                      file.write(bytes) == bytes.size() && file.commit();
    if (!done && error)
      *error = file.errorString();
    return done;
  }
}
