// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGBOOKLOADER_H
#define KOVA_LOGBOOK_LOGBOOKLOADER_H

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QThread>

#include "logbook/logbook.h"

// What LogBook::init needs to build a main log book with its own country
// data.
struct LogBookRequest
{
  QString ownCall;
  QString ownGrid;
  QString since;
  QString logFileName;
  bool translateNames {false};
  QString dataDir;  // empty: the writable per-user application data location
};

Q_DECLARE_METATYPE(LogBookRequest)

// Builds a main log book on a worker thread, so that reading the reference
// files and a log of tens of thousands of QSOs never holds the window's
// thread. The window asks with request() and takes the finished log book
// from loaded() on its own thread; only the answer to the latest request is
// delivered, so an older read never replaces a newer one. The log is read as
// it stood when it was asked for (its size then): QSOs the window logs
// after a request are passed to addAsWorked() as well and are added to the
// finished log book before it is delivered, each counted once.
class LogBookLoader : public QObject
{
  Q_OBJECT

public:
  explicit LogBookLoader(QObject *parent = nullptr);
  ~LogBookLoader() override;

  quint64 request(const LogBookRequest &request);
  bool busy() const { return m_pending != m_delivered; }
  void addAsWorked(const QString &call, const QString &band, const QString &mode,
                   const QString &date, const QString &grid, const QString &name);

signals:
  void loaded(quint64 generation, LogBook book);
  // To the worker: read the log's first logBytes bytes.
  void build(quint64 generation, LogBookRequest request, qint64 logBytes);

private:
  struct Worked
  {
    QString call, band, mode, date, grid, name;
  };
  void built(quint64 generation, LogBook book);

  QThread *m_thread;  // abandoned, not destroyed, when it fails to stop
  quint64 m_pending {0};
  quint64 m_delivered {0};
  QList<Worked> m_workedMeanwhile;
};

#endif
