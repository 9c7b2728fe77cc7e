// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/station_rules.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "core/geodata.h"
#include "core/radio.h"

namespace own_station
{
  // The text is trimmed before matching, so " FN31 " passes. The first pair takes A to R, later
  // letter pairs A to X, in either case: "fn31pr" matches, while "FN3" and "FN31p" do not.
  bool wellFormedGrid(QString const &grid)
  {
    static QRegularExpression const locator {
        QStringLiteral("^[A-R]{2}[0-9]{2}(?:[A-X]{2}(?:[0-9]{2}(?:[A-X]{2})?)?)?$"),
        QRegularExpression::CaseInsensitiveOption};
    return locator.match(grid.trimmed()).hasMatch();
  }

  // The grid is judged before the call, so a malformed grid keeps grid_doubt 1 even when the call
  // returns early, and it later stops the country comparison.
  Verdict judge(QString const &call_text, QString const &grid_text, Lookup const &lookup)
  {
    Verdict verdict;
    auto const grid = grid_text.trimmed();
    if (!grid.isEmpty() && !wellFormedGrid(grid))
      verdict.grid_doubt = 1;

    auto const call = call_text.trimmed().toUpper();
    if (call.isEmpty())
      return verdict;
    // The call is not empty here, so the split yields at least one part. Dropping the first part
    // leaves only the suffixes: "K1ABC/MM" leaves ["MM"] and is exempt, while "MM/K1ABC" is not.
    auto parts = call.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    parts.removeFirst();
    for (auto const &part : parts)
      if (part == QLatin1String("MM") || part == QLatin1String("AM"))
        return verdict;

    // The whole upper-cased call, suffixes included, goes to the lookup.
    auto const record = lookup ? lookup(call) : QString {};
    if (record.isEmpty())
      return verdict;
    auto const fields = record.split(QLatin1Char(','));
    // value(1) gives an empty string for a record with fewer than two fields, so such a record
    // ends at the check below with no doubt.
    auto const prefix = fields.value(1).trimmed();
    if (prefix == QLatin1String("?")) {
      verdict.call_doubt = 1;
      return verdict;
    }
    if (prefix.isEmpty() || verdict.grid_doubt != 0 || grid.isEmpty())
      return verdict;
    // Only the field and square are compared, upper-cased because the trimmed grid keeps the
    // operator's case: "fn31pr" gives "FN31".
    auto const square = grid.left(4).toUpper();
    if (!geodata::gridFitsEntity(prefix.toLatin1().constData(), square.toLatin1().constData(), true,
                                 true)) {
      verdict.grid_doubt = 2;
      verdict.country_name = fields.value(2).trimmed();
      verdict.square = square;
    }
    return verdict;
  }

  // Counts the raw characters without trimming: "FN31p" becomes "FN31", while "FN31pr" and "FN3"
  // stay as they are.
  QString finishedGrid(QString const &grid)
  {
    auto const length = grid.size();
    return length == 5 || length == 7 || length == 9 ? grid.left(length - 1) : grid;
  }
}

namespace band_schedule
{
  namespace
  {
    // Clears the field and every field after it, down to the last slot.
    void clear_from(Schedule &schedule, int slot, Field field)
    {
      // Only the first slot starts at the given field; each later slot restarts at hour and is
      // wiped whole. From minute, the first slot keeps its hour and loses minute, entry and mix.
      for (; slot < slot_count; ++slot, field = Field::hour) {
        auto &s = schedule[slot];
        if (field == Field::hour)
          s.hour.clear();
        if (field != Field::entry)
          s.minute.clear();
        s.entry.clear();
        s.mix = false;
      }
    }
  }

  bool offers_mix(QString const &entry)
  {
    return entry.endsWith(QLatin1String("JT65"), Qt::CaseSensitive);
  }

  View view(Schedule const &schedule, bool special_activity_live)
  {
    View v;
    // open carries the previous slot's completeness forward. A slot opens only when every field
    // before it is enabled and filled, so values left in later slots open nothing.
    bool open = true;
    for (int i = 0; i < slot_count; ++i) {
      auto const &s = schedule[i];
      auto &shown = v.rows[i];
      shown.hour_enabled = open;
      shown.minute_enabled = shown.hour_enabled && !s.hour.isEmpty();
      shown.entry_enabled = shown.minute_enabled && !s.minute.isEmpty();
      open = shown.entry_enabled && !s.entry.isEmpty();
      shown.mix_enabled = open && offers_mix(s.entry);
      shown.mix_checked = shown.mix_enabled && s.mix;
      // The schedule can be put in force only when slot 0 is complete and no special activity is
      // live.
      if (i == 0)
        v.use_enabled = open && !special_activity_live;
    }
    return v;
  }

  Schedule choose(Schedule schedule, int slot, Field field, QString const &text)
  {
    // The schedule comes by value; an out-of-range slot returns it untouched.
    if (slot < 0 || slot >= slot_count)
      return schedule;
    auto &s = schedule[slot];
    switch (field) {
    case Field::hour:
      if (text.isEmpty())
        clear_from(schedule, slot, Field::hour);
      else
        s.hour = text;
      break;
    case Field::minute:
      if (text.isEmpty())
        clear_from(schedule, slot, Field::minute);
      else
        s.minute = text;
      break;
    case Field::entry:
      if (text.isEmpty()) {
        clear_from(schedule, slot, Field::entry);
        if (slot + 1 < slot_count)
          clear_from(schedule, slot + 1, Field::hour);
      } else {
        s.entry = text;
        // A mix flag set for a JT65 entry does not survive a change to a frequency that cannot
        // mix.
        if (!offers_mix(text))
          s.mix = false;
      }
      break;
    }
    return schedule;
  }

  Schedule choose_mix(Schedule schedule, int slot, bool on)
  {
    // Turning mix on is ignored unless the slot's entry offers it.
    if (slot >= 0 && slot < slot_count)
      schedule[slot].mix = on && offers_mix(schedule[slot].entry);
    return schedule;
  }
}

namespace option_rules
{
  QVector<bool> exclusive_click(QVector<bool> states, int clicked)
  {
    // A click that turned a box off, or an index out of range, leaves every state as given.
    // {true,true,false} clicked at 1 gives {false,true,false}.
    if (clicked < 0 || clicked >= states.size() || !states[clicked])
      return states;
    for (int i = 0; i < states.size(); ++i)
      states[i] = i == clicked;
    return states;
  }

  ListSwitch hide_list_switch(QString const &text)
  {
    return {!text.isEmpty(), text.isEmpty() ? 0 : 1};
  }

  ListSwitch content_list_switch(QString const &text)
  {
    return {!text.isEmpty(), text.isEmpty() ? 0 : -1};
  }

  QString hideable_call(QString const &text)
  {
    // The field's own characters, less the separator; long enough for the
    // longest call a message carries in full.
    static QRegularExpression const shape {QStringLiteral("^[A-Z0-9]{3,11}$")};
    auto const call = text.trimmed().toUpper();
    // Separators, "<", "/" and words of fewer than 3 or more than 11 characters fail the shape
    // before Radio::is_callsign is asked.
    if (!shape.match(call).hasMatch() || !Radio::is_callsign(call))
      return {};
    return call;
  }

  QString with_hidden_call(QString const &list, QString const &call)
  {
    if (call.isEmpty())
      return list;
    if (list.isEmpty())
      return call;
    // Entries are compared exactly as they stand, spaces included, so " W1XY" does not match
    // "W1XY".
    for (auto const &entry : list.splitRef(QLatin1Char(',')))
      if (entry == call)
        return list;
    return list + QLatin1Char(',') + call;
  }
}

namespace data_file_status
{
  namespace
  {
    QString tr(char const *text)
    {
      return QCoreApplication::translate("Configuration::impl", text);
    }
    QString iso(QDate const &date)
    {
      return date.toString(Qt::ISODate);
    }
  }

  QString shared_file(bool downloading, QString const &in_use, QDate const &version)
  {
    if (downloading)
      return tr("downloading...");
    if (in_use.isEmpty())
      return tr("version unknown");
    // An undated copy still tells its origin, as in "version unknown, downloaded".
    auto const shown = version.isValid() ? iso(version) : tr("version unknown");
    if (in_use.startsWith(QLatin1String(":/")))
      return tr("%1, bundled with this release").arg(shown);
    return tr("%1, downloaded").arg(shown);
  }

  QString call3(bool downloading, QDate const &in_use, QDate const &bundled,
                QDate const &last_download)
  {
    if (downloading)
      return tr("downloading...");
    if (!in_use.isValid())
      return tr("version unknown");
    // A copy dated like the shipped one also counts as downloaded when the last download bore that
    // same date.
    if (in_use == bundled && in_use != last_download)
      return tr("%1, bundled with this release").arg(iso(in_use));
    return tr("%1, downloaded").arg(iso(in_use));
  }
}
