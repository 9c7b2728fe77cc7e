// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGSETUP_H
#define KOVA_LOGBOOK_LOGSETUP_H

#include <QString>

#include "logbook/logbookloader.h"

class LogBook;

// The window's decisions around its main log book, as pure functions: when
// the settings that shape the log book changed enough to reload it, what it
// is loaded with, and whether a decoded call belongs to no known country.
namespace log_setup
{
  // The settings a load depends on, as the window remembers them from the
  // last load and reads them now.
  struct Settings
  {
    bool callFilter {false};  // log filtered by the own call
    QString myCall;
    bool gridFilter {false};  // log filtered by the own grid
    QString myGrid;
    QString since;  // start time of the filtering
    bool translatedNames {false};
    bool strictDirectionalCq {false};

    bool operator==(const Settings &other) const;
  };

  enum class Step
  {
    nothing,      // all equal: only the layout is refreshed
    ownDataOnly,  // only the strict directional-CQ switch changed
    reload        // reload the log book and the QSO history, then the own data
  };

  Step decide(bool loaded, const Settings &remembered, const Settings &current);

  // The request that loads the main log "vuvid_log.adi" with these
  // settings: the filters pass their value only while switched on.
  LogBookRequest mainRequest(const Settings &current);

  // The call (without "<" ">") belongs to no known country. Maritime and
  // aeronautical mobile parts after the first are ignored, so such a call
  // is judged by its home call; with no country data loaded every call
  // counts as known.
  bool countryUnknown(const LogBook &book, const QString &bareCall);
}

#endif
