// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_COMPANIONS_DATA_FILE_SERVICE_H
#define KOVA_MAINWINDOW_COMPANIONS_DATA_FILE_SERVICE_H

#include <memory>

struct DataFileServices;

// The settings dialog's reference-file downloads over the program's network
// layer, judged by the log book's version rules.
std::shared_ptr<DataFileServices> network_data_files();

#endif
