// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_VERSION_H
#define KOVA_CORE_VERSION_H

#include <QString>

// The texts by which the program names its own build: the application
// version, the decoder identity check, spot and status reports, the update
// check, Cabrillo headers, recordings and the main window title.

// "3.0", or "3.0.0-rc13" with the patch suffix.
QString version(bool include_patch = true);

// The source revision. The built-in revision keyword always wins; the
// argument, an expanded source-control keyword, is the fallback.
QString revision(const QString &keyword = QString {});

// Main window title; the recording files pass revision() for the revision.
QString program_title(const QString &revision = QString {});

namespace version_detail
{
  // The value of a numeric revision keyword such as ":Rev: r1234 $"
  // (untrimmed), or empty.
  QString revision_extract_number(const QString &keyword);
  // revision() with its built-in keyword given, so the fallbacks can be
  // exercised.
  QString revision_from(const QString &builtin_keyword, const QString &keyword);
}

#endif
