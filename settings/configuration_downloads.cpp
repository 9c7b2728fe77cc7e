// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's data files: their labels and downloads.
#include <QLabel>
#include <QPushButton>

#include "settings/configuration_impl.h"
#include "ui_configuration.h"

void Configuration::impl::update_data_file_labels()
{
  auto const dates = m_dataFileDates ? m_dataFileDates() : DataFileDates {};
  struct Row
  {
    QPushButton *button;
    QLabel *status;
    QString text;
  };
  Row const rows[] = {
      {ui->cty_download_push_button, ui->cty_file_status_label,
       data_file_status::shared_file(m_dataFileDownloading[0], dates.cty_downloaded,
                                     dates.cty_bundled)},
      {ui->lotw_download_push_button, ui->lotw_file_status_label,
       data_file_status::shared_file(m_dataFileDownloading[1], dates.lotw_downloaded,
                                     dates.lotw_bundled)},
      {ui->license_download_push_button, ui->license_file_status_label,
       data_file_status::shared_file(m_dataFileDownloading[2], dates.license_downloaded,
                                     dates.license_bundled)},
      {ui->call3_download_push_button, ui->call3_file_status_label,
       data_file_status::call3(m_dataFileDownloading[3], dates.call3_in_use, dates.call3_bundled,
                               dates.call3_last_download)},
  };
  int i = 0;
  for (auto const &row : rows) {
    row.button->setEnabled(!m_dataFileDownloading[i++]);
    row.status->setText(row.text);
  }
}
