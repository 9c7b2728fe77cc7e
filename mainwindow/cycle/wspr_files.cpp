// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/wspr_files.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QTextCodec>
#include <QTimer>
#include <QWidget>

#include "core/kovamessagebox.h"
#include "logbook/file_append.h"
#include "mainwindow/station/wspr_spots.h"

namespace
{
  // The files whose last append failed and was told.
  QSet<QString> &failing()
  {
    // Function-local static, built on first use and keyed by absolute path, so ALL_WSPR.TXT and
    // WSPR_history.txt each keep their own told state.
    static QSet<QString> files;
    return files;
  }

  void append(QWidget *window, QString const &path, QString const &line)
  {
    // In the locale's encoding, as a text stream writes.
    auto const written = file_append::append(
        path, QTextCodec::codecForLocale()->fromUnicode(line + QLatin1Char('\n')), false);
    if (written.ok()) {
      // A success re-arms the warning, so the next failure on this path shows a box again.
      failing().remove(path);
      return;
    }
    // This path was already told, so stay quiet until an append to it succeeds.
    if (failing().contains(path))
      return;
    failing().insert(path);
    // Any failure other than open means the file opened but the write failed, which picks the
    // write-error box below.
    bool const opened = written.failure != file_append::Result::Failure::open;
    // Not from inside the tick or the reader: the box waits for the event loop.
    QTimer::singleShot(
        0, window, [window = QPointer<QWidget> {window}, path, opened, why = written.error] {
          // The QPointer goes null if the window was destroyed before the event loop ran this, and
          // then nothing is shown.
          if (!window)
            return;
          if (opened)
            KOVAMessageBox::warning_message(
                window, QString {}, QCoreApplication::translate("MainWindow", "File Write Error"),
                QCoreApplication::translate("MainWindow", "Cannot write to \"%1\": %2")
                    .arg(path, why));
          else
            KOVAMessageBox::warning_message(
                window, QString {}, QCoreApplication::translate("MainWindow", "File Open Error"),
                QCoreApplication::translate("MainWindow", "Cannot open \"%1\" for append: %2")
                    .arg(path, why));
        });
  }
}

void wspr_files::all_wspr(QWidget *window, QDir const &dataDir, QString const &line)
{
  append(window, dataDir.absoluteFilePath(QStringLiteral("ALL_WSPR.TXT")), line);
}

void wspr_files::history(QWidget *window, QDir const &dataDir, QDateTime const &utc, quint64 dial,
                         int count)
{
  // The line itself comes from wspr_spots::history_line, given the period's time, the dial
  // frequency and the count.
  append(window, dataDir.absoluteFilePath(QStringLiteral("WSPR_history.txt")),
         wspr_spots::history_line(utc, dial, count));
}
