// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-in for the WSPR decoder wsprd_kova, started once per WSPR period.
// It decodes nothing: it replays the next period of the script named by
// KOVA_STANDIN_WSPR_SCRIPT (a period counter is kept beside the data
// directory's spot file), ends with "<DecodeFinished>" and writes the
// period's lines to wspr_spots.txt in the data directory ("-a").

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "tools/standin_decoders/script.h"

int main(int argc, char *argv[])
{
  QCoreApplication app {argc, argv};
  auto const args = QCoreApplication::arguments().mid(1);
  auto const record_path = qEnvironmentVariable("KOVA_STANDIN_RECORD");
  if (!record_path.isEmpty()) {
    QFile file {record_path};
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
      file.write(QStringLiteral("wsprd:%1\n").arg(args.join(QLatin1Char('|'))).toUtf8());
  }
  auto const at = args.indexOf(QStringLiteral("-a"));
  QDir const data {at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QDir::currentPath()};

  QString error;
  auto const script = StandinScript::load(qEnvironmentVariable("KOVA_STANDIN_WSPR_SCRIPT"), &error);
  if (!error.isEmpty())
    std::fprintf(stderr, "wsprd_kova: cannot read the script: %s\n", error.toUtf8().constData());
  for (auto const &line : script.start)
    standin_run_line(line);

  QFile counter {data.filePath(QStringLiteral("wsprd_kova.count"))};
  int period = 0;
  if (counter.open(QIODevice::ReadOnly))
    period = counter.readAll().trimmed().toInt();
  counter.close();
  if (counter.open(QIODevice::WriteOnly | QIODevice::Truncate))
    counter.write(QByteArray::number(period + 1));
  counter.close();

  QFile spots {data.filePath(QStringLiteral("wspr_spots.txt"))};
  bool const spots_open = spots.open(QIODevice::WriteOnly | QIODevice::Truncate);
  if (period < script.periods.size()) {
    for (auto const &line : script.periods.at(period).main) {
      // The window's reader cuts two characters off every line.
      if (line.startsWith(QLatin1Char('!'))) {
        standin_run_line(line);
        continue;
      }
      std::printf("%s\r\n", line.toUtf8().constData());
      std::fflush(stdout);
      if (spots_open)
        spots.write(line.toUtf8() + '\n');
    }
  }
  std::printf("<DecodeFinished>\r\n");
  std::fflush(stdout);
  return 0;
}
