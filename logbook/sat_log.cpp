#include "logbook/sat_log.h"

#include <QVector>

namespace sat_log
{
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
}
