// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_KOVADATETIME_H
#define KOVA_CORE_KOVADATETIME_H

#include <atomic>
#include <limits>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// The program clock. The main window makes exactly one and hands the same
// pointer to every object that needs the time, on any thread: system time
// plus the offset that Station sync sets. Only the GUI thread writes the
// offsets; the millisecond offset is atomic because the audio and rig
// threads read it while it may change.
//
// The inherited QDateTime value is not a clock; the class only keeps the
// constructors of its base.
class KOVADateTime : public QDateTime
{
public:
  KOVADateTime();
  KOVADateTime(const QDateTime &other);
  KOVADateTime(QDateTime &&other);
  KOVADateTime(const QDate &date, const QTime &time, const QTimeZone &zone);
  KOVADateTime(const QDate &date, const QTime &time, Qt::TimeSpec spec = Qt::LocalTime);
  KOVADateTime(const QDate &date, const QTime &time, Qt::TimeSpec spec, int offset_from_utc);
  KOVADateTime(const KOVADateTime &other);
  KOVADateTime &operator=(const KOVADateTime &other);

  qint64 currentMSecsSinceEpoch2() const;
  QDateTime currentDateTimeUtc2() const;
  QDateTime currentDateTime2() const;

  // Sets all four offsets together: the millisecond offset is the sum
  // rounded to the nearest millisecond, halves upwards.
  void set_offsets(double base_seconds, double station_seconds);

  // Test seam: while pinned, the clock reads msecs_since_epoch as the
  // system time (the offset still applies), so tests can stand exactly on a
  // period boundary instead of sleeping towards one.
  void pin_system_time(qint64 msecs_since_epoch);
  void advance_pinned_time(qint64 msecs);
  void unpin_system_time();

  float offset_seconds;              // offset_msecs / 1000, for display and ALL.TXT
  std::atomic<qint64> offset_msecs;  // what the clock functions add
  double base_offset;                // seconds
  double station_offset;             // seconds

private:
  static constexpr qint64 not_pinned = std::numeric_limits<qint64>::min();
  qint64 system_msecs() const;

  std::atomic<qint64> m_pinnedMsecs;
};

#endif
