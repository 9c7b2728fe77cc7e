// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SETTING_VALUES_H
#define KOVA_SETTINGS_SETTING_VALUES_H

#include <QString>
#include <QVariant>
#include <QtGlobal>

// How one stored value becomes a live setting. The settings file is the
// operator's and may have been edited by hand or written by another edition,
// so each rule settles what a damaged or missing value turns into.
namespace setting_values
{
  // Only the exact texts "true" and "false" count; anything else (a missing
  // key, "1", "TRUE") is the default.
  bool strict_bool(QVariant const &stored, bool default_value);

  // An integer outside [low, high], or text that is no number (read as 0 and
  // then range checked), gives the default.
  int ranged_int(QVariant const &stored, int default_value, int low, int high);

  // As above, where a stored value outside [low, high] gives `fallback`
  // rather than the default (a missing one still gives the default).
  int ranged_int(QVariant const &stored, int default_value, int low, int high, int fallback);

  // A port number outside 0..65535 gives the default instead of being wrapped
  // into some other, unrelated port.
  quint16 port(QVariant const &stored, quint16 default_value);

  // Transmit delay: milliseconds in the file, seconds in memory; 0..500 ms.
  double tx_delay_seconds(QVariant const &stored);
  int tx_delay_millis(double seconds);

  // Empty, or exactly 14 digits (yyyyMMddHHmmss); anything else is empty.
  QString log_filter_time(QVariant const &stored);
}

#endif
