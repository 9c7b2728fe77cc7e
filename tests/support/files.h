// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_FILES_H
#define KOVA_TESTS_SUPPORT_FILES_H

#include <QByteArray>
#include <QString>

// Fixture files for tests: settings (INI) files, call lists, recordings.
namespace test_support
{
  // Replaces the file with bytes; false when it could not be written whole.
  bool write_file(QString const &path, QByteArray const &bytes);
  // The whole file; empty when it cannot be read.
  QByteArray read_file(QString const &path);
}

#endif
