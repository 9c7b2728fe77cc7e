// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_WSPR_FILES_H
#define KOVA_MAINWINDOW_CYCLE_WSPR_FILES_H

#include <QDateTime>
#include <QDir>
#include <QString>

class QWidget;

// The WSPR files of the data directory, ALL_WSPR.TXT and WSPR_history.txt:
// one writer for every concern that adds to them. A line goes in whole or
// not at all (a full disk leaves no part of it for the next to be glued
// to); a failure is told on the window once, until an append to that file
// works again, so a full disk does not stack a box every period. GUI thread
// only.
namespace wspr_files
{
  // One line of ALL_WSPR.TXT.
  void all_wspr(QWidget *window, QDir const &dataDir, QString const &line);

  // One line of WSPR_history.txt for the period of utc: count -1 for a
  // transmission, else the number of spots decoded.
  void history(QWidget *window, QDir const &dataDir, QDateTime const &utc, quint64 dial, int count);
}

#endif
