// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_EXPORTCABRILLO_H
#define KOVA_LOGBOOK_EXPORTCABRILLO_H

#include <memory>

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QString>

#include "logbook/cabrillo.h"
#include "logbook/countrydat.h"

class Configuration;
class QComboBox;
class QSettings;

namespace Ui
{
  class ExportCabrillo;
}

// The window that turns a contest session log into a Cabrillo file: every
// contest log of the data folder, the own call to send, the header fields
// remembered per person, contest and log, the whole text as it will be
// written and what is left out of it, and the save.
//
// Modeless; reads the logs again when it is activated, so a log the
// station went on writing meanwhile shows as it now stands.
class ExportCabrillo : public QDialog
{
  Q_OBJECT

public:
  struct LogFile
  {
    int contest {0};
    QString slug;
    QString path;
    QString period;
    QByteArray bytes;
    cabrillo::Log log;
    QString error;
  };

  ExportCabrillo(QSettings *settings, Configuration const *configuration,
                 CountryDat const *countries, QString const &running_log, QWidget *parent);
  ~ExportCabrillo() override;

  // The contest log the station writes now; listed first.
  void setRunningLog(QString const &name);

protected:
  bool event(QEvent *event) override;

private slots:
  void save();
  void showLog(int index);
  void edited();

private:
  QString key(QString const &name) const;
  QString contestKey(QString const &name) const;
  QList<LogFile> listed() const;
  QList<LogFile> findLogs() const;
  static void readLog(LogFile &log);
  static QString logLabel(LogFile const &log);
  void ownCallChanged();
  void refillCallsigns(QString const &keep);
  void showContestFields();
  QString defaultLocation() const;
  void storeContestFields();
  void storePersonFields();
  void updateSelection();
  void updateFile();
  QString summary() const;
  QString fileText() const;
  QString suggestedName() const;
  bool saveTo(QString const &path);
  void relist();
  void reload();
  LogFile const *shown() const;

  std::unique_ptr<Ui::ExportCabrillo> ui;
  QSettings *m_settings;
  Configuration const *m_configuration;
  CountryDat m_countries;
  QDir m_dataDir;
  QString m_runningLog;
  QList<LogFile> m_logs;
  int m_current {-1};
  bool m_filling {false};
  bool m_noScore {false};
  bool m_shownOnce {false};
  QString m_lastOwnCall;
  QString m_notice;
  cabrillo::Selection m_selection;
};

#endif
