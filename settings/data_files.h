// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_DATA_FILES_H
#define KOVA_SETTINGS_DATA_FILES_H

#include <functional>
#include <memory>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

class QDir;
class QNetworkAccessManager;

// One download of a reference data file into the data directory. The
// program around the settings makes them (the network lies above the
// settings); the body is judged by the validator and replaces the file
// in use only when accepted and written in full.
class DataFileDownload : public QObject
{
  Q_OBJECT

public:
  enum Failure
  {
    Network,     // detail: the network layer's text
    NoSsl,       // detail: the address
    HttpStatus,  // detail: the status number
    TooLarge,    // detail: the limit in MB
    Rejected,    // detail: the validator's text
    Write,       // detail: the file error text
    BadAddress,  // detail: the address, which is neither http nor https
  };
  Q_ENUM(Failure)

  // An empty text accepts the body, any other is the reason for refusing.
  using Validator = std::function<QString(QByteArray const &)>;

  using QObject::QObject;

  virtual void configure(QNetworkAccessManager *manager, QString const &url,
                         QString const &destination, QString const &user_agent,
                         Validator validator) = 0;
  // Ignored while a download runs.
  virtual void start_download() = 0;
  virtual bool running() const = 0;

Q_SIGNALS:
  void complete(QString const &filename);
  void error(DataFileDownload::Failure failure, QString const &detail);
};

// What the settings dialog needs of the reference files, which the log
// book's library knows.
struct DataFileServices
{
  std::function<std::unique_ptr<DataFileDownload>()> make_download;
  // The version date of the text of "cty.dat", "lotw-user-activity.csv" or
  // "us-license-states.txt"; invalid when the text is not such a file.
  std::function<QDate(QString const &file_name, QByteArray const &text)> version;
  // The copy of such a file in use: the one in the directory, or the
  // program's own (a path starting with ":/"); and its version date.
  std::function<QString(QDir const &directory, QString const &file_name, QDate *version)>
      file_to_use;
};

// CALL3.TXT, the call and grid list, as a download.
namespace call3_file
{
  // KOVA_CALL3_URL when set and not empty, else the program's own address.
  QByteArray source_url();
  // The lines of the text that are "CALL,GRID," entries.
  int entries(QByteArray const &text);
  // The date of the header's "// Version:" line; invalid without one.
  QDate version(QByteArray const &text);
  // A downloaded list is taken (a valid date) only with 1,000 entries or
  // more; one without a readable version counts as of 1970-01-01.
  QDate checked_version(QByteArray const &text);
  // Keeps the list in the directory, with any calls the operator added, as
  // "CALL3_backup.TXT" before a download replaces it. An older backup that
  // differs is kept under the date and time it was made. False, with the
  // reason, when the list could not be kept.
  bool keep_backup(QDir const &directory, QString *error);
}

namespace data_file_dates
{
  // The copy in use of a shared reference file and its version, worked out
  // again only when the data directory's copy changed (path, size, time):
  // the files are large and the dialog asks at every opening.
  class Cache
  {
  public:
    struct InUse
    {
      QString path;
      QDate version;
    };
    InUse in_use(DataFileServices const &, QDir const &directory, QString const &file_name);
    void forget(QString const &file_name) { m_entries.remove(file_name); }

  private:
    struct Entry
    {
      QString local;
      bool exists {false};
      qint64 size {-1};
      QDateTime modified;
      InUse answer;
    };
    QHash<QString, Entry> m_entries;
  };
}

#endif
