// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_HOP_LIST_H
#define KOVA_MAINWINDOW_STATION_HOP_LIST_H

#include <QList>
#include <QString>
#include <QStringList>

// FT8, FT4 and FT2 band hopping without the window: which working
// frequencies are offered in each mode and how each is labelled, the key a
// ticked frequency is stored under, the order the ticked ones are visited
// in, why hopping may not run, and when the timer hops.
namespace band_hopping
{
  // One working frequency as the hop list sees it.
  struct Row
  {
    quint64 frequency {0};
    QString mode;  // "" for the mode ALL, which never matches
    bool preferred {false};
    QString band;  // empty outside every band
  };

  // One hop target; the default entry stands for none.
  struct Entry
  {
    quint64 frequency {0};
    QString mode;
    bool operator==(Entry const &o) const { return frequency == o.frequency && mode == o.mode; }
    bool operator!=(Entry const &o) const { return !(*this == o); }
  };

  struct Offered : Entry
  {
    bool preferred {false};
    bool by_frequency {false};  // labelled by its frequency, not its band
  };

  // Why hopping cannot start or go on, by fixed numbers.
  enum class Refusal
  {
    none = 0,
    nothing_ticked = 1,
    no_rig_control = 2,
    enable_tx = 3,
    transmitting = 4,
    tuning = 5,
    monitor_off = 6,
    decoding_file = 7,
    hound_mode = 8,
    contest = 9,
    band_scheduler = 10
  };

  // The untranslated text of a refusal ("" for none and unknown values).
  char const *refusal_source(Refusal);

  // What the window's state says, in the order the gates are reported.
  struct Gates
  {
    bool any_ticked {false};
    bool rig_control {false};
    bool enable_tx {false};
    bool transmitting {false};
    bool tuning {false};
    bool monitoring {false};
    bool decoding_file {false};
    bool hound_mode {false};
    bool contest {false};
    bool band_scheduler {false};
  };

  // The first refusal that holds, in the fixed order of the tests.
  Refusal refusal(Gates const &);

  // "FT8", "FT4", "FT2": the hop modes, in column order.
  QStringList modes();
  int column(QString const &mode);
  bool before(Entry const &a, Entry const &b);
  QString key(Entry const &);
  Entry from_key(QString const &text);
  QList<Offered> offered(QList<Row> const &rows, QString const &mode);
  QList<Entry> in_order(QList<Entry> entries);

  // The entry after the current position in visiting order, wrapping to
  // the first; the default entry for an empty list.
  Entry next_after(QList<Entry> const &ordered, Entry const &current);

  // The timer's minute of the day to hop at, or -1 when it must not hop
  // now: only in the first three seconds, once a minute, at even minutes
  // only unless the interval is 1.
  int hop_minute(int hour, int minute, int second, int lastHopMinute, int interval);

  // The minute a hop by hand marks as done: this one in its first three
  // seconds, the coming one in the last three, else the mark as it was.
  int hand_hop_minute(int hour, int minute, int second, int lastHopMinute);
}

#endif
