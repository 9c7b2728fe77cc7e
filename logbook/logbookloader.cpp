// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbookloader.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/thread_shutdown.h"

namespace
{
  QDir dataDirOf(const LogBookRequest &request)
  {
    return QDir {request.dataDir.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                     : request.dataDir};
  }

  // Lives on the loader's thread; parentless so that it can move there.
  class Builder : public QObject
  {
    Q_OBJECT

  public:
    void build(quint64 generation, LogBookRequest request, qint64 logBytes)
    {
      LogBook book;
      book.init(request.ownCall, request.ownGrid, request.since, request.logFileName, nullptr,
                request.translateNames, dataDirOf(request), logBytes);
      emit built(generation, book);
    }

  signals:
    void built(quint64 generation, LogBook book);
  };
}

LogBookLoader::LogBookLoader(QObject *parent)
  : QObject {parent}
  , m_thread {new QThread}
{
  qRegisterMetaType<LogBook>("LogBook");
  qRegisterMetaType<LogBookRequest>("LogBookRequest");
  m_thread->setObjectName(QStringLiteral("Log book loader"));
  auto *builder = new Builder;
  builder->moveToThread(m_thread);
  connect(m_thread, &QThread::finished, builder, &QObject::deleteLater);
  connect(this, &LogBookLoader::build, builder, &Builder::build, Qt::QueuedConnection);
  connect(builder, &Builder::built, this, &LogBookLoader::built, Qt::QueuedConnection);
  m_thread->start();
}

LogBookLoader::~LogBookLoader()
{
  // A load in progress finishes within a second or so; past the bound the
  // thread is abandoned to the process exit rather than hanging the window.
  if (thread_shutdown::quit_and_wait(m_thread, 5000, "Log book loader")) {
    delete m_thread;
  }
}

quint64 LogBookLoader::request(const LogBookRequest &request)
{
  // Every QSO logged so far lies within the log's present size; the read
  // stops there, so only QSOs logged from now on are added to its result.
  // (The program's own appends are finished before it tells the loader.)
  m_workedMeanwhile.clear();
  const qint64 logBytes =
      QFileInfo {dataDirOf(request).absoluteFilePath(request.logFileName)}.size();
  emit build(++m_pending, request, logBytes);
  return m_pending;
}

void LogBookLoader::addAsWorked(const QString &call, const QString &band, const QString &mode,
                                const QString &date, const QString &grid, const QString &name)
{
  if (busy()) {
    m_workedMeanwhile.append(Worked {call, band, mode, date, grid, name});
  }
}

void LogBookLoader::built(quint64 generation, LogBook book)
{
  if (generation != m_pending) {
    return;  // a newer request is on its way
  }
  for (const auto &qso : qAsConst(m_workedMeanwhile)) {
    book.addAsWorked(qso.call, qso.band, qso.mode, qso.date, qso.grid, qso.name);
  }
  m_workedMeanwhile.clear();
  m_delivered = generation;
  emit loaded(generation, book);
}

#include "logbookloader.moc"
