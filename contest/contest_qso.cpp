// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/contest_qso.h"

#include <QStringList>

namespace contest_qso
{
  QString country_key(QString const &record)
  {
    auto const fields = record.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // A record whose master prefix field is "?" counts as no known country; the field is trimmed
    // first, so " ? " counts too.
    if (fields.size() < 3 || fields[1].trimmed() == QLatin1String("?")) {
      return {};
    }
    return fields.mid(0, 3).join(QLatin1Char(','));
  }

  int ybdxpi_points(bool member, QString const &mine, QString const &theirs)
  {
    if (member) {
      return 5;
    }
    auto const theirKey = country_key(theirs);
    if (theirKey.isEmpty()) {
      return 0;
    }
    if (theirKey == country_key(mine)) {
      return 1;
    }
    // The continent is the first field, trimmed, so this comparison ignores the spaces that
    // country_key keeps; an own record of unknown country still reaches this step.
    auto continent = [](QString const &record) {
      return record.section(QLatin1Char(','), 0, 0).trimmed();
    };
    if (continent(theirs) == continent(mine)) {
      return 2;
    }
    return 3;
  }
}
