// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/wspr_decoder.h"

#include <QDir>

QStringList wspr_decoder::arguments(int depth, QString const &dataDir,
                                    std::optional<double> dialMHz, QString const &wavPath)
{
  QStringList args;
  if (depth == 1)
    args << QStringLiteral("-qB");
  else if (depth == 2)
    args << QStringLiteral("-B");
  else if (depth == 3)
    args << QStringLiteral("-C") << QStringLiteral("5000") << QStringLiteral("-o")
         << QStringLiteral("4");
  args << QStringLiteral("-a") << QDir::toNativeSeparators(dataDir);
  if (dialMHz)
    args << QStringLiteral("-f") << QString::asprintf("%.6f", *dialMHz);
  args << QDir::toNativeSeparators(wavPath);
  return args;
}

QString wspr_decoder::line_text(QByteArray line)
{
  int const nul = line.indexOf('\0');
  if (nul >= 0)
    line.truncate(nul);
  // Cut the line ending only: a decoder that ends its lines with LF alone
  // must not lose the last character of a spot.
  while (line.endsWith('\n') || line.endsWith('\r'))
    line.chop(1);
  return QString::fromLatin1(line);
}
