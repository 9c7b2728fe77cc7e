// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGQSO_H
#define KOVA_LOGBOOK_LOGQSO_H

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QSize>
#include <QString>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "core/radio.h"
#include "logbook/logged_contact.h"
#include "logbook/lognotice.h"
#include "logbook/logqso_settings.h"

class Configuration;
class ExternalLogger;
class KOVADateTime;
class QSettings;

namespace Ui
{
  class LogQSO;
}

// Period length in ms of a mode name (trimmed, any case); MSK144 takes the
// given period when it is above 0.
qint64 log_period_ms(const QString &mode, qint64 mskPeriodMs);
// The period button's text: "+15 s", "+7.5 s", "+3.75 s".
QString log_period_text(qint64 periodMs);

// The size of a dialog whose minimum size grew from savedMinimum to minimum
// (another language or font): grown by as much, never past the new minimum,
// never shrunk.
QSize log_grown_size(QSize current, QSize minimum, QSize savedMinimum);

// The station values the dialog copies from the settings each time a QSO
// is prepared; accept() uses these copies.
struct LogQsoStation
{
  QString myCall;
  QString myGrid;
  bool sendToEqsl {false};
  QString tcpServerName;
  quint16 tcpServerPort {0};
  bool tcpEnabled {false};
  bool tcpTrace {false};
  bool reportInComments {false};
  bool distanceInComments {false};
  bool logAsRtty {false};
  QString specialOpName;  // empty without a contest activity
  contest_rules::Rules contest;

  static LogQsoStation from(const Configuration &config);
};

// The dialog in which the operator confirms a finished QSO before it is
// logged. accept() writes the main ADIF log, the contest log and the text
// log in the data directory, hands the contact on through acceptQSO and to
// an external logger, and remembers the "Retain" values; the settings group
// "LogQSO" keeps them and the window geometry.
class LogQSO : public QDialog
{
  Q_OBJECT

public:
  // config may be null when a test gives the station values itself.
  LogQSO(QSettings *settings, const Configuration *config, KOVADateTime *clock,
         QWidget *parent = nullptr);
  ~LogQSO() override;

  // Fills the dialog for a QSO, then shows it, or logs at once.
  void initLogQSO(const QString &call, const QString &grid, QString mode, const QString &rptSent,
                  const QString &rptRcvd, const QString &distance, const QString &name,
                  const QDateTime &start, const QDateTime &end, Radio::Frequency txFrequency,
                  Radio::Frequency rxFrequency, bool logAtOnce, int points);

  void showPeriod();
  void satRowsEnabled();
  void loadSettings();
  void storeSettings() const;

  void setMskPeriodMs(qint64 ms) { m_mskPeriodMs = ms; }
  // The open contest log's file name in the data directory; empty for none.
  void setContestLogName(const QString &name) { m_contestLogName = name; }

  // Test seams: fixed station values instead of the settings; a data
  // directory instead of the per-user one; where notices go instead of
  // message boxes.
  void setStation(const LogQsoStation &station) { m_fixedStation = station; }
  void setDataDirectory(const QString &path) { m_dataDirOverride = path; }
  void setNotifier(std::function<void(const LogNotice &)> notifier);
  ExternalLogger *externalLogger();

  // The upper-case ADIF record handed on for each QSO (with its final blank).
  struct Record
  {
    QString call, grid, mode, rptSent, rptRcvd, band, name, txPower, comments, freqText;
    QString myCall, myGrid;
    QDateTime on, off;
    QString propMode, satName, satMode, bandRx, freqRx;
    bool sendToEqsl {false};
    QDate eqslDate;
  };
  static QString upperRecord(const Record &r);
  // The text-log line, without its line end; values holding a comma (or a
  // quote) are quoted so the columns stay put.
  static QString textLogLine(const Record &r);
  static QString frequencyText(Radio::Frequency hz);

signals:
  void acceptQSO(const LoggedContact &contact);

public slots:
  void accept() override;

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void restoreSavedGeometry();
  void fillCombos();
  QString dataPath(const QString &fileName) const;
  void notify(const LogNotice &notice);

  std::unique_ptr<Ui::LogQSO> ui;
  QSettings *m_settings;
  const Configuration *m_config;
  // The retained values; the "Retain" flags live in their check boxes.
  logqso_settings::Values m_kept;
  qint64 periodMs {15000};
  qint64 m_mskPeriodMs {15000};
  Radio::Frequency qsoFrequency {0};
  LogQsoStation m_station;
  QDateTime dateTimeOn;
  QString m_contestLogName;
  QDateTime dateTimeOff;
  KOVADateTime *clock;
  QByteArray savedGeometry;
  QSize savedMinimumSizeHint {-1, -1};
  bool geometryValid {false};
  bool showHandled {false};
  bool geometryRestored {false};

  Bands m_bands;
  std::optional<LogQsoStation> m_fixedStation;
  QString m_dataDirOverride;
  QString m_textLogPath;  // fixed at the first QSO of the run
  ExternalLogger *m_externalLogger {nullptr};
  std::function<void(const LogNotice &)> m_notifier;
};

#endif
