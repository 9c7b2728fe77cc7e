// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_DECODES_COUNTRIES_H
#define KOVA_TESTS_DECODES_COUNTRIES_H

#include <QHash>
#include <QString>

// A tiny country table for the tests: full calls first, then the longest
// leading prefix; anything else is a call of no known country.
inline QString countryOf(QString const &call)
{
  static QHash<QString, QString> const prefixes {
      {QStringLiteral("DL"), QStringLiteral("EU,DL,Germany,14,28")},
      {QStringLiteral("F"), QStringLiteral("EU,F,France,14,27")},
      {QStringLiteral("K"), QStringLiteral("NA,K,United States,5,8")},
      {QStringLiteral("W"), QStringLiteral("NA,K,United States,5,8")},
      {QStringLiteral("N"), QStringLiteral("NA,K,United States,5,8")},
      {QStringLiteral("JA"), QStringLiteral("AS,JA,Japan,25,45")},
      {QStringLiteral("VK"), QStringLiteral("OC,VK,Australia,30,59")},
      {QStringLiteral("PY"), QStringLiteral("SA,PY,Brazil,11,15")},
      // The one entity whose name holds a comma.
      {QStringLiteral("FT"), QStringLiteral("AF,FT/j,Juan de Nova, Europa,53,53")},
      // A record without a continent, as a damaged country file may give.
      {QStringLiteral("QQ"), QStringLiteral(",QQ,Nowhere,0,0")},
  };
  if (call.isEmpty()) {
    return QStringLiteral("  ,?,where?,,");
  }
  for (int n = qMin(call.size(), 2); n > 0; --n) {
    auto const it = prefixes.constFind(call.left(n));
    if (it != prefixes.constEnd()) {
      return *it;
    }
  }
  return QStringLiteral("  ,?,unknown,,");
}

#endif
