// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/companions/data_file_service.h"

#include <QDir>

#include "logbook/countrydat.h"
#include "logbook/licensestates.h"
#include "network/filedownload.h"
#include "settings/data_files.h"

namespace
{
  // FileDownload's enumerators in the settings' order.
  DataFileDownload::Failure failure_of(FileDownload::Failure failure)
  {
    // Each FileDownload failure maps to the DataFileDownload enumerator of the same name.
    // BadAddress breaks out of the switch, so it reaches the return below.
    switch (failure) {
    case FileDownload::Network:
      return DataFileDownload::Network;
    case FileDownload::NoSsl:
      return DataFileDownload::NoSsl;
    case FileDownload::HttpStatus:
      return DataFileDownload::HttpStatus;
    case FileDownload::TooLarge:
      return DataFileDownload::TooLarge;
    case FileDownload::Rejected:
      return DataFileDownload::Rejected;
    case FileDownload::Write:
      return DataFileDownload::Write;
    case FileDownload::BadAddress:
      break;
    }
    // This return covers BadAddress and any value the switch does not name, so every input yields
    // some failure.
    return DataFileDownload::BadAddress;
  }

  // An adapter that puts a FileDownload behind the DataFileDownload interface: configure,
  // start_download and running pass straight through, and its two signals are relayed.
  class NetworkDownload final : public DataFileDownload
  {
  public:
    NetworkDownload()
    {
      // Completion is relayed signal to signal with nothing changed.
      connect(&m_download, &FileDownload::complete, this, &DataFileDownload::complete);
      connect(&m_download, &FileDownload::error, this,
              [this](FileDownload::Failure failure, QString const &detail) {
                Q_EMIT error(failure_of(failure), detail);
              });
    }

    void configure(QNetworkAccessManager *manager, QString const &url, QString const &destination,
                   QString const &user_agent, Validator validator) override
    {
      m_download.configure(manager, url, destination, user_agent, std::move(validator));
    }
    void start_download() override { m_download.start_download(); }
    bool running() const override { return m_download.running(); }

  private:
    FileDownload m_download;
  };

  // Picks the version reader by exact file name. Only these three names have one; any other name
  // gives nullptr, which both lambdas in network_data_files treat as a file they cannot judge.
  CountryDat::VersionFunction version_function(QString const &file_name)
  {
    if (file_name == QLatin1String("cty.dat"))
      return &CountryDat::ctyVersion;
    if (file_name == QLatin1String("lotw-user-activity.csv"))
      return &CountryDat::lotwVersion;
    if (file_name == QLatin1String("us-license-states.txt"))
      return &LicenseStates::version;
    return nullptr;
  }
}

std::shared_ptr<DataFileServices> network_data_files()
{
  auto services = std::make_shared<DataFileServices>();
  // Each call makes a new, separate download that the caller owns.
  services->make_download = [] { return std::make_unique<NetworkDownload>(); };
  services->version = [](QString const &file_name, QByteArray const &text) {
    auto const version = version_function(file_name);
    // For a file name with no version reader, the version is a null QDate.
    return version ? version(text) : QDate {};
  };
  services->file_to_use = [](QDir const &directory, QString const &file_name, QDate *date) {
    auto const version = version_function(file_name);
    // An unknown file name clears *date and returns an empty path. The pointer is written to
    // unconditionally, so callers must pass a valid one.
    if (!version) {
      *date = {};
      return QString {};
    }
    return CountryDat::fileToUse(directory, file_name, version, date);
  };
  return services;
}
