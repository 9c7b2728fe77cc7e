// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin_decoders/script.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QFile>
#include <QThread>

StandinScript StandinScript::load(QString const &path, QString *error)
{
  StandinScript script;
  // An empty path gives an empty script and leaves error unset, so callers see no error and no
  // periods.
  if (path.isEmpty())
    return script;
  QFile file {path};
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (error)
      *error = file.errorString();
    return script;
  }
  bool in_background = false;
  while (!file.atEnd()) {
    auto line = QString::fromUtf8(file.readLine());
    // Stripping both '\n' and '\r' lets files with CRLF line ends load; other trailing spaces stay
    // in printed lines.
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    // Only a '#' in the first column makes a comment; an indented '#' line is printed.
    if (line.startsWith(QLatin1Char('#')))
      continue;
    if (line.trimmed() == QLatin1String("@period")) {
      script.periods.append(Period {});
      // Each new period starts in its main pass.
      in_background = false;
      continue;
    }
    if (script.periods.isEmpty()) {
      script.start << line;
      continue;
    }
    auto &period = script.periods.last();
    if (line.trimmed() == QLatin1String("!background")) {
      in_background = true;
      period.has_background = true;
      continue;
    }
    (in_background ? period.background : period.main) << line;
  }
  return script;
}

namespace
{
  // Set by "!avexdt" and held until standin_take_avexdt; a later "!avexdt" overwrites it.
  QString avexdt;
}

QString standin_take_avexdt()
{
  QString text;
  // The swap leaves avexdt null, so a second take before another "!avexdt" returns null.
  std::swap(text, avexdt);
  return text;
}

bool standin_run_line(QString const &line)
{
  if (!line.startsWith(QLatin1Char('!'))) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return true;
  }
  auto const word = line.section(QLatin1Char(' '), 0, 0);
  auto const rest = line.section(QLatin1Char(' '), 1);
  std::fflush(stdout);
  if (word == QLatin1String("!exit")) {
    // std::_Exit skips destructors and atexit handlers, so every stream is flushed first.
    std::fflush(nullptr);
    std::_Exit(rest.toInt());
  } else if (word == QLatin1String("!crash")) {
    std::abort();
  } else if (word == QLatin1String("!stderr")) {
    std::fprintf(stderr, "%s\n", rest.toUtf8().constData());
    std::fflush(stderr);
  } else if (word == QLatin1String("!sleep")) {
    QThread::msleep(rest.toULong());
  } else if (word == QLatin1String("!avexdt")) {
    avexdt = rest;
  }
  // Unknown actions such as "!cutshort" also return false and print nothing.
  return false;
}
