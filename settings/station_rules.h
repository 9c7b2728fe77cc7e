// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_STATION_RULES_H
#define KOVA_SETTINGS_STATION_RULES_H

// The decisions of the settings dialog's station, schedule and filter
// controls, as pure functions over plain values: the dialog gathers what its
// fields hold, asks here, and shows the answer.

#include <array>
#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The own call and grid as the operator types them: what is doubtful about
// them. A doubtful value may be kept, a malformed grid may not.
namespace own_station
{
  struct Verdict
  {
    int call_doubt {0};    // 1: the call's prefix belongs to no country
    int grid_doubt {0};    // 1: malformed; 2: the square lies outside the call's country
    QString country_name;  // with grid_doubt 2: the call's country
    QString square;        // with grid_doubt 2: the grid's four characters

    bool doubtful() const { return call_doubt != 0 || grid_doubt != 0; }
  };

  // A call's country record: "continent,master prefix,name,CQ zone,ITU
  // zone"; the prefix "?" for a call of no country; empty while no country
  // data is at hand.
  using Lookup = std::function<QString(QString const &)>;

  // A locator of 4, 6, 8 or 10 characters, letters in either case.
  bool wellFormedGrid(QString const &grid);

  // Without a lookup, or with country data not loaded, only the grid's form
  // is judged. A call working maritime or aeronautical mobile has no country
  // to be judged against.
  Verdict judge(QString const &call, QString const &grid, Lookup const &lookup);

  // A grid left with an odd pair (5, 7 or 9 characters) loses the dangling
  // character; any other length stays as typed.
  QString finishedGrid(QString const &grid);
}

// The band schedule's five slots, as the dialog stages them while it is
// open. Each field opens when the one before it holds a value; clearing a
// field clears everything after it, down to the last slot.
namespace band_schedule
{
  constexpr int slot_count {5};

  struct Slot
  {
    QString hour;
    QString minute;
    QString entry;  // a working frequency's "Mode Frequency" text
    bool mix {false};

    bool operator==(Slot const &o) const
    {
      return hour == o.hour && minute == o.minute && entry == o.entry && mix == o.mix;
    }
  };
  using Schedule = std::array<Slot, slot_count>;

  // Which controls of each slot are open and what the mix box shows.
  struct SlotView
  {
    bool hour_enabled {false};
    bool minute_enabled {false};
    bool entry_enabled {false};
    bool mix_enabled {false};
    bool mix_checked {false};
  };
  struct View
  {
    std::array<SlotView, slot_count> rows;
    // The switch that puts the schedule in force.
    bool use_enabled {false};
  };

  // Only JT65 frequencies offer the combined JT65+JT9 mode.
  bool offers_mix(QString const &entry);

  View view(Schedule const &, bool special_activity_live);

  // The operator's choice in one field of slot (0-4); an empty text clears
  // the field. What the choice leaves of the schedule.
  enum class Field
  {
    hour,
    minute,
    entry,
  };
  Schedule choose(Schedule, int slot, Field, QString const &text);
  Schedule choose_mix(Schedule, int slot, bool on);
}

// Small rules of the Reporting and Filters pages.
namespace option_rules
{
  // Boxes of which the operator may turn on one at a time: a click that
  // turned one on turns the others off; a click that turned one off changes
  // nothing else.
  QVector<bool> exclusive_click(QVector<bool> states, int clicked);

  // A list's switch follows its list: the states the switch takes.
  struct ListSwitch
  {
    bool enabled {false};
    // -1 leaves the switch as it is; 0 off; 1 on.
    int checked {-1};
  };
  // A hide filter (countries, calls) turns on with its first character and
  // off with its last; the content words only ever turn their switch off.
  ListSwitch hide_list_switch(QString const &text);
  ListSwitch content_list_switch(QString const &text);

  // A call from a decoded message as the callsign filter keeps it: in
  // capitals, or empty when the text is no call the filter's field would
  // take (a list separator, a hashed or portable call, a plain word).
  QString hideable_call(QString const &text);
  // The filter list with the call as an entry of its own; a list that
  // already holds that very entry comes back unchanged. Entries are whole
  // calls: K1AB is not hidden by K1ABC or WK1AB.
  QString with_hidden_call(QString const &list, QString const &call);
}

// What the General page says of a reference data file.
namespace data_file_status
{
  // The copy in use of a file the program also carries: a path starting
  // with ":/" is the program's own; none when it cannot be told.
  QString shared_file(bool downloading, QString const &in_use, QDate const &version);
  // CALL3.TXT: the copy in the data folder is in use; it counts as
  // downloaded unless its date is the shipped copy's and not the date of
  // the last download.
  QString call3(bool downloading, QDate const &in_use, QDate const &bundled,
                QDate const &last_download);
}

#endif
