// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TOOLS_STANDIN_SCRIPT_H
#define KOVA_TOOLS_STANDIN_SCRIPT_H

#include <QString>
#include <QStringList>
#include <QVector>

// The script a stand-in decoder replays. Plain text, one line per output
// line; lines before the first "@period" run at start-up, each "@period"
// line opens the next period. Lines beginning with "!" are actions:
//   !exit N          end the program with status N
//   !crash           end it abnormally (abort)
//   !stderr TEXT     write TEXT to standard error
//   !sleep MS        wait MS milliseconds
//   !background      the lines after it form the period's background pass
//   !cutshort        (in a background pass) the pass reports itself cut
//                    short by the next decode, as when it ran out of time
//   !avexdt TEXT     the period's finish line gives TEXT (up to six
//                    characters, right-aligned) as its average time offset
// "#" starts a comment line. Every other line is printed as it stands.
struct StandinScript
{
  QStringList start;
  struct Period
  {
    QStringList main;
    QStringList background;
    bool has_background {false};
  };
  QVector<Period> periods;

  // An unreadable or missing file gives an empty script (and the reason).
  static StandinScript load(QString const &path, QString *error);
};

// Carries out one line: an action, or prints the line. Returns false when
// the line was an action (printed nothing).
bool standin_run_line(QString const &line);

// The average time offset a "!avexdt" line set for the period's finish, and
// clears it; null when none was set.
QString standin_take_avexdt();

#endif
