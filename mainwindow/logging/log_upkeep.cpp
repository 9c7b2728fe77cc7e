// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/logging/log_upkeep.h"

#include <cmath>

#include <QFile>
#include <QTimer>

#include "core/kovamessagebox.h"

constexpr char LogUpkeep::log_file_name[];

LogUpkeep::LogUpkeep(const QDir &dataDir, QObject *parent)
  : QObject {parent}
  , m_dataDir {dataDir}
  , m_loader {new LogBookLoader {this}}
{
  m_logWatcher.addPath(logPath());
  connect(&m_logWatcher, &QFileSystemWatcher::fileChanged, this, &LogUpkeep::logChanged);
  connect(m_loader, &LogBookLoader::loaded, this, &LogUpkeep::loaded);
}

bool LogUpkeep::loading() const
{
  return m_loader->busy();
}

void LogUpkeep::contactLogged(const QString &call, const QString &band, const QString &mode,
                              const QString &date, const QString &grid, const QString &name)
{
  // Only a watched file brings a notice of this append. The first contact
  // of a new log created the file unwatched: no notice comes for it, and a
  // flag left waiting would swallow the next edit by another program.
  if (m_logWatcher.files().contains(logPath())) {
    m_ownLogWrite = true;
  } else {
    m_logWatcher.addPath(logPath());
  }
  m_logBook.addAsWorked(call, band, mode, date, grid, name);
  // A re-read under way may have stopped short of this contact.
  m_loader->addAsWorked(call, band, mode, date, grid, name);
  emit logBookChanged();
}

void LogUpkeep::openContestLog(const QString &fileName, const Filter &filter)
{
  m_contestLogBook = LogBook {};
  if (!fileName.isEmpty()) {
    m_contestLogBook.init(filter.ownCall, filter.ownGrid, filter.since, fileName,
                          m_logBook.countryData(), false, m_dataDir);
  }
}

void LogUpkeep::contestContactLogged(const QString &call, const QString &band, const QString &mode,
                                     const QString &date, const QString &grid, const QString &name)
{
  m_contestLogBook.addAsWorked(call, band, mode, date, grid, name);
}

void LogUpkeep::logChanged()
{
  if (m_ownLogWrite) {
    m_ownLogWrite = false;
  } else {
    const bool marked = !m_logReloadNeeded;
    m_logReloadNeeded = true;
    if (marked) {
      emit reloadMarked();
    }
  }
  // An editor that replaces the file, or a deletion, drops it from the
  // watch list. Wait a little for it to come back, on the event loop rather
  // than by sleeping in it.
  watchAgain(15);
}

void LogUpkeep::watchAgain(int triesLeft)
{
  if (QFile::exists(logPath()) || triesLeft <= 0) {
    m_logWatcher.addPath(logPath());
    return;
  }
  QTimer::singleShot(10, this, [this, triesLeft]() { watchAgain(triesLeft - 1); });
}

void LogUpkeep::dataFilesUpdated()
{
  m_logReloadNeeded = true;
  m_dataFilesUpdated = true;
}

bool LogUpkeep::initLogIfNeeded(const Filter &filter)
{
  if (!m_logReloadNeeded) {
    return false;
  }
  LogBookRequest request;
  request.ownCall = filter.ownCall;
  request.ownGrid = filter.ownGrid;
  request.since = filter.since;
  request.logFileName = QLatin1String(log_file_name);
  request.translateNames = filter.translateNames;
  request.dataDir = m_dataDir.absolutePath();
  m_loader->request(request);
  // The read takes the log as it stands now: an edit from here on marks it
  // again.
  m_logReloadNeeded = false;
  m_dataFilesUpdated = false;
  return true;
}

void LogUpkeep::loaded(quint64, LogBook book)
{
  // The contest log book points at the main log book's country data, a
  // member that stays where it is when the log book is replaced.
  m_logBook = std::move(book);
  emit logBookChanged();
  emit logBookReread();
}

namespace log_upkeep
{
  QString countText(const QString &mode, const LogBook &logBook)
  {
    auto n = [&](const char *name) {
      return QString::number(logBook.get_qso_count(QLatin1String(name)));
    };
    for (const char *plain : {"FT8", "FT4", "FT2", "MSK144", "JT9", "JT65", "T10"}) {
      if (mode == QLatin1String(plain)) {
        return mode + QStringLiteral("  ") + n(plain);
      }
    }
    if (mode == QLatin1String("JT9+JT65")) {
      return QStringLiteral("JT65/9 ") + n("JT65") + QLatin1Char('/') + n("JT9");
    }
    return QStringLiteral(" ");
  }

  int endAhead(const QString &mode, double periodSeconds)
  {
    if (mode == QLatin1String("FT8")) {
      return 14;
    }
    if (mode == QLatin1String("FT4")) {
      return 7;
    }
    if (mode == QLatin1String("FT2")) {
      return 3;
    }
    if (mode == QLatin1String("MSK144")) {
      return qMax(static_cast<int>(periodSeconds) - 1, 1);
    }
    return 50;
  }

  QDateTime correctedStart(const QDateTime &start, const QDateTime &end, double periodSeconds)
  {
    QDateTime s = start;
    if (!s.isValid() || end < s) {
      s = end;
    }
    const qint64 limit = static_cast<qint64>(periodSeconds) * 10000;
    if (std::llabs(s.msecsTo(end)) > limit) {
      s = end;
    }
    return s;
  }

  int clearDelayMs(double periodSeconds, int secondInPeriod)
  {
    return std::abs(static_cast<int>(periodSeconds) - secondInPeriod) * 1000;
  }

  int clearDelayAfterLoggingMs(double periodSeconds, qint64 msSinceEpoch)
  {
    // Periods of FT4 and FT2 are not whole seconds long: the second within
    // the period comes from the milliseconds, not from the whole seconds of
    // the day.
    constexpr qint64 msPerDay = 86400000;
    const qint64 periodMs = periodSeconds > 0.0 ? std::llround(periodSeconds * 1000.0) : 60000;
    const qint64 msOfDay = ((msSinceEpoch % msPerDay) + msPerDay) % msPerDay;
    return clearDelayMs(periodSeconds,
                        static_cast<int>(msOfDay % qMax<qint64>(periodMs, 1) / 1000));
  }

  QDateTime historyStart(const QDateTime &now, const QDateTime &end, quint32 startSeconds)
  {
    if (startSeconds < 1 || startSeconds >= 86400) {
      return now;
    }
    QDateTime start = now;
    start.setTime(QTime {0, 0}.addSecs(static_cast<int>(startSeconds)));
    if (end < start) {
      start = start.addSecs(-86400);
    }
    return start;
  }

  bool confirmAndErase(QWidget *parent, const QString &question, const QString &path)
  {
    // Erasing cannot be undone: only an explicit Yes erases.
    const auto answer = KOVAMessageBox::warning_message(
        parent, QString {}, QObject::tr("Confirm Erase"), question, QString {},
        KOVAMessageBox::Yes | KOVAMessageBox::No, KOVAMessageBox::No);
    if (answer != KOVAMessageBox::Yes) {
      return false;
    }
    QFile file {path};
    if (!file.exists()) {
      return true;
    }
    if (!file.remove()) {
      KOVAMessageBox::warning_message(
          parent, QString {}, QObject::tr("Cannot erase \"%1\"").arg(path), file.errorString());
      return false;
    }
    return true;
  }
}
