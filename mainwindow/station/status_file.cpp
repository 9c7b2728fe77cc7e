// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/status_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QTemporaryFile>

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
    // A file of its own beside the status file takes its place in one step,
    // so a reader sees the old line or the new one. Nothing waits for the
    // disk: the line is rewritten at every change of the dial, the mode or
    // the DX call and means nothing after a restart, while a flush to the
    // disk would hold the window at each of those changes.
    QString const name = dir.absoluteFilePath(file_name);
    QTemporaryFile file {name + QStringLiteral(".XXXXXX")};
    QByteArray const bytes = text.toUtf8();
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
      if (error)
        *error = file.errorString();
      return false;
    }
    // Readable by the programs that read it, as a new file would be.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(name).constData()) != 0) {
      if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    return true;
  }
}
