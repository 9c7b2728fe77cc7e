// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setting_values.h"

#include <QRegularExpression>

namespace setting_values
{
  bool strict_bool(QVariant const &stored, bool default_value)
  {
    if (!stored.isValid())
      return default_value;
    // Case matters: "True" or "1" falls to the default, while a stored bool converts to the exact
    // text "true" or "false".
    auto const text = stored.toString();
    if (text == QLatin1String("true"))
      return true;
    if (text == QLatin1String("false"))
      return false;
    return default_value;
  }

  int ranged_int(QVariant const &stored, int default_value, int low, int high)
  {
    // Out of range gives the default, because the fallback is the default.
    return ranged_int(stored, default_value, low, high, default_value);
  }

  int ranged_int(QVariant const &stored, int default_value, int low, int high, int fallback)
  {
    if (!stored.isValid())
      return default_value;
    // Text that is not a number reads as 0, so "abc" passes when low is 0.
    auto const value = stored.toInt();
    return value < low || value > high ? fallback : value;
  }

  quint16 port(QVariant const &stored, quint16 default_value)
  {
    if (!stored.isValid())
      return default_value;
    bool ok {false};
    // The value is read as 64 bits and checked before narrowing, so 65536 gives the default rather
    // than wrapping to 0.
    auto const value = stored.toLongLong(&ok);
    if (!ok || value < 0 || value > 65535)
      return default_value;
    return static_cast<quint16>(value);
  }

  double tx_delay_seconds(QVariant const &stored)
  {
    // A missing key gives 100 ms, which is 0.1 s. The bounds let 0 and 500 ms through: 250 gives
    // 0.25, while 600 or -1 gives 0.1.
    auto const seconds = (stored.isValid() ? stored.toInt() : 100) / 1000.0;
    return seconds > -0.001 && seconds < 0.501 ? seconds : 0.1;
  }

  int tx_delay_millis(double seconds)
  {
    // The value is truncated toward zero, not rounded.
    return static_cast<int>(seconds * 1000);
  }

  QString log_filter_time(QVariant const &stored)
  {
    // The pattern is built once and anchored, so 15 digits or digits inside other text do not
    // match.
    static QRegularExpression const fourteen_digits {QStringLiteral("^[0-9]{14,14}$")};
    auto const text = stored.toString();
    return text.isEmpty() || fourteen_digits.match(text).hasMatch() ? text : QString {};
  }
}
