// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logsetup.h"

#include <QStringList>

#include "logbook/logbook.h"

namespace log_setup
{
  bool Settings::operator==(const Settings &o) const
  {
    return callFilter == o.callFilter && myCall == o.myCall && gridFilter == o.gridFilter &&
           myGrid == o.myGrid && since == o.since && translatedNames == o.translatedNames &&
           strictDirectionalCq == o.strictDirectionalCq;
  }

  // An unloaded book always reloads. Otherwise the remembered settings, with only the strict
  // directional-CQ switch taken from the current ones, are compared to the current: equal means
  // that switch was the only difference, so only the own data is redone; any other difference
  // reloads.
  Step decide(bool loaded, const Settings &remembered, const Settings &current)
  {
    if (!loaded) {
      return Step::reload;
    }
    if (remembered == current) {
      return Step::nothing;
    }
    Settings only_cq = remembered;
    only_cq.strictDirectionalCq = current.strictDirectionalCq;
    return only_cq == current ? Step::ownDataOnly : Step::reload;
  }

  LogBookRequest mainRequest(const Settings &current)
  {
    LogBookRequest request;
    // A filter switched off passes an empty call or grid, whatever text the own call or grid
    // holds.
    request.ownCall = current.callFilter ? current.myCall : QString {};
    request.ownGrid = current.gridFilter ? current.myGrid : QString {};
    request.since = current.since;
    request.logFileName = QStringLiteral("vuvid_log.adi");
    request.translateNames = current.translatedNames;
    return request;
  }

  bool countryUnknown(const LogBook &book, const QString &bareCall)
  {
    if (book.countryData()->isEmpty() || bareCall.isEmpty()) {
      return false;
    }
    // Walking from the end down to index 1 keeps removeAt from shifting parts not yet checked and
    // never drops the first part: "K1ABC/MM" becomes "K1ABC", "MM/K1ABC" stays whole, and "/MM"
    // leaves an empty call.
    QStringList parts = bareCall.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (int i = parts.size() - 1; i >= 1; --i) {
      if (parts[i] == QLatin1String("MM") || parts[i] == QLatin1String("AM")) {
        parts.removeAt(i);
      }
    }
    const QString call = parts.join(QLatin1Char('/'));
    if (call.isEmpty()) {
      return false;
    }
    QString record;
    book.getDXCC(call, record);
    // Unknown is read from the record getDXCC fills: its second comma-separated field, trimmed,
    // equals "?".
    return record.section(QLatin1Char(','), 1, 1).trimmed() == QLatin1String("?");
  }
}
