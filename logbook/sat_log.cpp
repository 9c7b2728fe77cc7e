// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/sat_log.h"

#include <cmath>

#include <QVector>

namespace sat_log
{
  const char rx_typed[] = R"(\d{0,6}([.,]\d{0,6})?)";

  // The length counts characters, so a letter outside the basic plane (two
  // UTF-16 units) counts once, as the reader counts it.
  QString tag(const QString &name, const QString &value)
  {
    if (value.isEmpty()) {
      return {};
    }
    return QLatin1Char('<') + name + QLatin1Char(':') + QString::number(value.toUcs4().size()) +
           QLatin1Char('>') + value;
  }

  QString adif(const Fields &fields, bool upper)
  {
    const struct
    {
      const char *name;
      const QString &value;
    } rows[] = {{"prop_mode", fields.prop_mode},
                {"sat_name", fields.sat_name},
                {"sat_mode", fields.sat_mode},
                {"band_rx", fields.band_rx},
                {"freq_rx", fields.freq_rx}};
    QString result;
    for (const auto &row : rows) {
      if (!row.value.isEmpty()) {
        QString name = QString::fromLatin1(row.name);
        result += QLatin1Char(' ') + tag(upper ? name.toUpper() : name, row.value);
      }
    }
    return result;
  }

  Prefill prefill(quint64 txHz, quint64 rxHz)
  {
    constexpr quint64 uplink_low = 2400000000ull;
    constexpr quint64 uplink_width = 500000ull;
    constexpr quint64 downlink_shift = 8089500000ull;
    Prefill p;
    // Unsigned on purpose: below the uplink the difference wraps to a huge
    // number and falls outside like a frequency above it.
    if (txHz - uplink_low <= uplink_width) {
      p.active = true;
      p.propMode = QStringLiteral("SAT");
      p.satName = QStringLiteral("QO-100");
      p.satMode = QStringLiteral("SX");
      p.rxFrequency = QString::number((rxHz + downlink_shift) / 1.0e6, 'f', 6);
    }
    return p;
  }

  QString freq_rx(const QString &typed)
  {
    QString text = typed.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double mhz = text.toDouble(&ok);
    if (!ok || !std::isfinite(mhz) || mhz <= 0.0 || mhz > 300000.0) {
      return {};
    }
    return QString::number(mhz, 'f', 6);
  }
}
