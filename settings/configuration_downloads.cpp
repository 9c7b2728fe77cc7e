// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's data files: which copy of each is in use, and the
// downloads that replace them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include "core/kovamessagebox.h"
#include "settings/configuration_impl.h"
#include "settings/contest_profile.h"
#include "settings/logging.h"
#include "ui_configuration.h"

namespace
{
  // Describes one downloadable data file: the name it is saved under in the writable data folder,
  // its fixed download address, and the text shown when a downloaded body is refused. The
  // rejection text is left untranslated here and passed through tr() when it is used.
  struct DataFileSource
  {
    char const *file_name;
    // Null for CALL3.TXT, whose address the operator may set.
    char const *url;
    // Marked with QT_TRANSLATE_NOOP in the "Configuration::impl" context, so the tr() call in
    // start_data_file_download finds its translation.
    char const *rejection;
  };

  // In the order of DataFileIndex.
  DataFileSource const data_file_sources[] = {
      {"cty.dat", "https://www.country-files.com/cty/cty.dat",
       QT_TRANSLATE_NOOP("Configuration::impl", "The downloaded file is not a cty.dat file.")},
      {"lotw-user-activity.csv", "https://lotw.arrl.org/lotw-user-activity.csv",
       QT_TRANSLATE_NOOP("Configuration::impl",
                         "The downloaded file is not a LoTW user activity file.")},
      {"us-license-states.txt", "https://kova-radio.org/data/us-license-states.txt",
       QT_TRANSLATE_NOOP("Configuration::impl",
                         "The downloaded file is not a list of US license states.")},
      {"CALL3.TXT", nullptr,
       QT_TRANSLATE_NOOP("Configuration::impl",
                         "The downloaded file is not a CALL3.TXT call list.")},
  };

  // The index must lie in 0..data_file_count-1, in the order of data_file_sources. Nothing here
  // checks the range.
  QString file_name_of(int which)
  {
    return QString::fromLatin1(data_file_sources[which].file_name);
  }

  // Looked up at every use: the place may change under the program.
  QDir writable_data_dir()
  {
    // Downloads are saved in this folder, and the status labels read the copies in it.
    return QDir {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)};
  }

  // Reads at most the first 4096 bytes and hands them to call3_file::version. If the file cannot
  // be opened, for example because no list has been downloaded yet, the result is an invalid
  // QDate.
  QDate call3_version_of(QString const &path)
  {
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? call3_file::version(file.read(4096)) : QDate {};
  }

  // The version of the last CALL3.TXT downloaded.
  QString call3_downloaded_key()
  {
    // The stored date sits in the "Configuration" group, under the name that
    // contest_profile::own_key builds from "CALL3Downloaded".
    return QStringLiteral("Configuration/") +
           contest_profile::own_key(QStringLiteral("CALL3Downloaded"));
  }
}

// Creates one download object per data file, indexed like data_file_sources. Without the services
// or a factory, every slot stays empty, and a later click reports "no network access".
void Configuration::impl::setup_downloads()
{
  auto const &services = m_services.data_files;
  if (!services || !services->make_download)
    return;
  for (int which = 0; which < data_file_count; ++which) {
    auto download = services->make_download();
    // Each lambda captures its own index, so every object's signals update only its own file.
    connect(download.get(), &DataFileDownload::complete, this,
            [this, which](QString const &filename) { data_file_downloaded(which, filename); });
    connect(download.get(), &DataFileDownload::error, this,
            [this, which](DataFileDownload::Failure failure, QString const &detail) {
              // The labels are refreshed before the warning appears, so the button and status
              // already reflect the ended download.
              update_data_file_labels();
              data_file_download_failed(file_name_of(which), failure, detail);
            });
    m_dataFileDownloads[which] = std::move(download);
  }
}

void Configuration::impl::on_cty_download_push_button_clicked(bool)
{
  start_data_file_download(cty_file);
}

void Configuration::impl::on_lotw_download_push_button_clicked(bool)
{
  start_data_file_download(lotw_file);
}

void Configuration::impl::on_license_download_push_button_clicked(bool)
{
  start_data_file_download(license_file);
}

void Configuration::impl::on_call3_download_push_button_clicked(bool)
{
  start_data_file_download(call3_list);
}

void Configuration::impl::start_data_file_download(int which)
{
  auto *download = m_dataFileDownloads[which].get();
  // A click while the download is running does nothing. The button is disabled then anyway.
  if (download && download->running())
    return;
  auto const &source = data_file_sources[which];
  auto const name = file_name_of(which);
  // A missing download object or network manager is reported the same way as a network failure.
  if (!download || !m_networkManager) {
    data_file_download_failed(name, DataFileDownload::Network, tr("no network access"));
    return;
  }
  auto const directory = writable_data_dir();
  auto const rejection = tr(source.rejection);
  DataFileDownload::Validator validator;
  QString url;
  if (source.url) {
    url = QString::fromLatin1(source.url);
    // The validator returns an empty string to accept a body and returns the rejection text
    // otherwise. A body passes only when the service's version function gives a valid date for it
    // under this file's name.
    validator = [services = m_services.data_files, name, rejection](QByteArray const &body) {
      return services->version && services->version(name, body).isValid() ? QString {} : rejection;
    };
  } else {
    url = QString::fromUtf8(call3_file::source_url());
    // The list in use holds the calls the operator added; it is kept
    // before a download that passed replaces it, and only then.
    validator = [directory, rejection](QByteArray const &body) {
      if (!call3_file::checked_version(body).isValid())
        return rejection;
      QString error;
      if (!call3_file::keep_backup(directory, &error))
        return tr("The list in use could not be backed up, so it stays in use: %1").arg(error);
      return QString {};
    };
  }
  // The download is written over the file of the same name in the writable folder. The user agent
  // carries the application's version.
  download->configure(m_networkManager, url, directory.absoluteFilePath(name),
                      QStringLiteral("ZOVI_vozazed/") + QCoreApplication::applicationVersion(),
                      validator);
  download->start_download();
  // Called after the start so that this file's button is disabled and its label shows the running
  // state.
  update_data_file_labels();
}

void Configuration::impl::data_file_downloaded(int which, QString const &filename)
{
  if (which == call3_list) {
    // Records the version just saved so the CALL3 label can compare it with the copy in use and
    // the installed copy.
    m_settings->setValue(call3_downloaded_key(), call3_version_of(filename));
  }
  // Drops the remembered date for this file, so the label update that follows reads the new file.
  m_dataFileDates.forget(file_name_of(which));
  update_data_file_labels();
  // data_files_updated is emitted only for the three shared files. A new CALL3 list emits nothing
  // here.
  if (which != call3_list)
    Q_EMIT m_self->data_files_updated();
}

void Configuration::impl::data_file_download_failed(QString const &file_name,
                                                    DataFileDownload::Failure failure,
                                                    QString const &detail)
{
  QString reason;
  switch (failure) {
  case DataFileDownload::Network:
    reason = tr("Network error: %1").arg(detail);
    break;
  case DataFileDownload::NoSsl:
    reason = tr("SSL/TLS support is not installed, so %1 cannot be fetched.").arg(detail);
    break;
  case DataFileDownload::HttpStatus:
    reason = tr("The server answered with HTTP status %1.").arg(detail);
    break;
  case DataFileDownload::TooLarge:
    reason = tr("The download was stopped at %1 MB.").arg(detail);
    break;
  // A refusal's detail is already the validator's full message, so it is shown as it is.
  case DataFileDownload::Rejected:
    reason = detail;
    break;
  case DataFileDownload::Write:
    reason = tr("The file could not be saved: %1").arg(detail);
    break;
  case DataFileDownload::BadAddress:
    reason = tr("%1 is neither an http nor an https address.").arg(detail);
    break;
  }
  qCWarning(lcSettings, "Download of %s failed: %s", qPrintable(file_name), qPrintable(reason));
  // Logged and then shown to the operator. The warning's closing line states that the file in use
  // is unchanged.
  KOVAMessageBox::warning_message(this, tr("Download of %1 failed").arg(file_name), reason,
                                  tr("The copy in use has not been changed."));
}

void Configuration::impl::update_data_file_labels()
{
  auto const directory = writable_data_dir();
  QPushButton *const buttons[] = {ui->cty_download_push_button, ui->lotw_download_push_button,
                                  ui->license_download_push_button, ui->call3_download_push_button};
  QLabel *const labels[] = {ui->cty_file_status_label, ui->lotw_file_status_label,
                            ui->license_file_status_label, ui->call3_file_status_label};
  for (int which = 0; which < data_file_count; ++which) {
    auto const *download = m_dataFileDownloads[which].get();
    auto const running = download && download->running();
    auto const name = file_name_of(which);
    // The button stays disabled for as long as its download runs.
    buttons[which]->setEnabled(!running);
    QString text;
    if (which == call3_list) {
      // The CALL3 label is built from three dates: the list in the writable folder, the list in
      // m_dataDir, and the version recorded at the last download.
      text = data_file_status::call3(running, call3_version_of(directory.absoluteFilePath(name)),
                                     call3_version_of(m_dataDir.absoluteFilePath(name)),
                                     m_settings->value(call3_downloaded_key()).toDate());
    } else if (running || !m_services.data_files) {
      // While a download runs, or when there are no data services, the label gets no path and no
      // version.
      text = data_file_status::shared_file(running, {}, {});
    } else {
      // Goes through m_dataFileDates, whose entry for a file is cleared after each successful
      // download of it.
      auto const in_use = m_dataFileDates.in_use(*m_services.data_files, directory, name);
      text = data_file_status::shared_file(false, in_use.path, in_use.version);
    }
    labels[which]->setText(text);
  }
}
