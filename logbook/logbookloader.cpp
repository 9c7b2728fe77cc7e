// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbookloader.h"

#include <QDir>
#include <QStandardPaths>

namespace
{
  // Lives on the loader's thread; parentless so that it can move there.
  class Builder : public QObject
  {
    Q_OBJECT

  public:
    void build(quint64 generation, LogBookRequest request)
    {
      LogBook book;
      const QString dir = request.dataDir.isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                              : request.dataDir;
      book.init(request.ownCall, request.ownGrid, request.since, request.logFileName, nullptr,
                request.translateNames, QDir {dir});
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
  m_thread->quit();
  // A load in progress finishes within a second or so; past the bound the
  // thread is abandoned to the process exit rather than hanging the window.
  if (m_thread->wait(5000)) {
    delete m_thread;
  }
}

quint64 LogBookLoader::request(const LogBookRequest &request)
{
  if (!busy()) {
    m_workedMeanwhile.clear();
  }
  emit build(++m_pending, request);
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
