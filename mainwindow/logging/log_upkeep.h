// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOGGING_LOG_UPKEEP_H
#define KOVA_MAINWINDOW_LOGGING_LOG_UPKEEP_H

#include <QDateTime>
#include <QDir>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include "logbook/logbook.h"
#include "logbook/logbookloader.h"

class QWidget;

// Keeps the window's main log book in step with "vuvid_log.adi": the
// program's own appends are absorbed, an edit by another program marks the
// log for re-reading, and the re-reading waits for a quiet moment. The
// reading itself (the reference files and the whole log) runs on the log
// book loader's thread; the old log book answers until the new one is in.
// Lives on the GUI thread.
class LogUpkeep : public QObject
{
  Q_OBJECT

public:
  static constexpr char log_file_name[] = "vuvid_log.adi";

  // What a re-read filters by (empty texts switch a filter off).
  struct Filter
  {
    QString ownCall;
    QString ownGrid;
    QString since;
    bool translateNames {false};
  };

  explicit LogUpkeep(const QDir &dataDir, QObject *parent = nullptr);

  LogBook &mainLogBook() { return m_logBook; }
  const LogBook &mainLogBook() const { return m_logBook; }
  // The open contest session's log; it shares the main log book's country
  // data, so it lives here beside it.
  const LogBook &contestLogBook() const { return m_contestLogBook; }
  // Reads a contest log of the data directory afresh; an empty name leaves
  // an empty log book.
  void openContestLog(const QString &fileName, const Filter &filter);
  // A contact also written to the open contest log.
  void contestContactLogged(const QString &call, const QString &band, const QString &mode,
                            const QString &date, const QString &grid, const QString &name);
  const QDir &dataDir() const { return m_dataDir; }

  // The program appended a contact: the next change notice is its own, and
  // the log book counts the contact at once.
  void contactLogged(const QString &call, const QString &band, const QString &mode,
                     const QString &date, const QString &grid, const QString &name);
  // The country, LoTW or licence-state data were downloaded anew.
  void dataFilesUpdated();
  // The settings the log book is filtered by changed.
  void markReloadNeeded() { m_logReloadNeeded = true; }
  // Starts re-reading the log book when marked; true when it did.
  // logBookReread() tells when the new log book is in.
  bool initLogIfNeeded(const Filter &filter);
  bool reloadNeeded() const { return m_logReloadNeeded; }
  // A re-read is under way.
  bool loading() const;
  bool dataFilesWereUpdated() const { return m_dataFilesUpdated; }

  QString logPath() const { return m_dataDir.absoluteFilePath(QLatin1String(log_file_name)); }

signals:
  void reloadMarked();
  // The log book learnt a contact or was re-read: holders of a copy (the
  // decode panes' worked-before answers) take a fresh one.
  void logBookChanged();
  // The log book of the latest re-read is in (after logBookChanged()).
  void logBookReread();

private:
  void logChanged();
  void loaded(quint64 generation, LogBook book);
  void watchAgain(int triesLeft);

  QDir m_dataDir;
  LogBookLoader *m_loader;
  LogBook m_logBook;
  LogBook m_contestLogBook;
  QFileSystemWatcher m_logWatcher;
  bool m_ownLogWrite {false};
  bool m_logReloadNeeded {false};
  bool m_dataFilesUpdated {false};
};

namespace log_upkeep
{
  // The status bar's contact count for a mode ("FT8  12", "JT65/9 12/3", a
  // blank for modes without one).
  QString countText(const QString &mode, const LogBook &logBook);

  // Seconds the logged end lies ahead of the moment of logging, so that it
  // covers the closing transmission.
  int endAhead(const QString &mode, double periodSeconds);
  // The contact's start corrected against its end: never after it, never
  // more than ten periods before it.
  QDateTime correctedStart(const QDateTime &start, const QDateTime &end, double periodSeconds);

  // How long after logging the DX fields are cleared: about the end of the
  // current period.
  int clearDelayMs(double periodSeconds, int secondInPeriod);
  // The same for a contact logged at that moment of the program clock.
  int clearDelayAfterLoggingMs(double periodSeconds, qint64 msSinceEpoch);

  // The start of a contact whose exchange the QSO history saw begin at
  // startSeconds of the UTC day (1 to 86,399; anything else leaves now):
  // that time on the day of now, or the day before when the contact ran
  // over midnight.
  QDateTime historyStart(const QDateTime &now, const QDateTime &end, quint32 startSeconds);

  // Asks (default No) and deletes the file; a failed deletion is reported.
  // True when the file is gone.
  bool confirmAndErase(QWidget *parent, const QString &question, const QString &path);
}

#endif
