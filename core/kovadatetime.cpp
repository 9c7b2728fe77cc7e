// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kovadatetime.h"

#include <cmath>

// Every constructor other than the copy constructor starts with zero offsets and an unpinned
// clock.
KOVADateTime::KOVADateTime()
  : offset_seconds {0.f}
  , offset_msecs {0}
  , base_offset {0.}
  , station_offset {0.}
  , m_pinnedMsecs {not_pinned}
{}

KOVADateTime::KOVADateTime(const QDateTime &other)
  : QDateTime {other}
  , offset_seconds {0.f}
  , offset_msecs {0}
  , base_offset {0.}
  , station_offset {0.}
  , m_pinnedMsecs {not_pinned}
{}

KOVADateTime::KOVADateTime(QDateTime &&other)
  : QDateTime {std::move(other)}
  , offset_seconds {0.f}
  , offset_msecs {0}
  , base_offset {0.}
  , station_offset {0.}
  , m_pinnedMsecs {not_pinned}
{}

KOVADateTime::KOVADateTime(const QDate &date, const QTime &time, const QTimeZone &zone)
  : QDateTime {date, time, zone}
  , offset_seconds {0.f}
  , offset_msecs {0}
  , base_offset {0.}
  , station_offset {0.}
  , m_pinnedMsecs {not_pinned}
{}

KOVADateTime::KOVADateTime(const QDate &date, const QTime &time, Qt::TimeSpec spec)
  : QDateTime {date, time, spec}
  , offset_seconds {0.f}
  , offset_msecs {0}
  , base_offset {0.}
  , station_offset {0.}
  , m_pinnedMsecs {not_pinned}
{}

KOVADateTime::KOVADateTime(const QDate &date, const QTime &time, Qt::TimeSpec spec,
                           int offset_from_utc)
  : QDateTime {date, time, spec, offset_from_utc}
  , offset_seconds {0.f}
  , offset_msecs {0}
  , base_offset {0.}
  , station_offset {0.}
  , m_pinnedMsecs {not_pinned}
{}

// std::atomic cannot be copied, so each atomic member is loaded explicitly.
KOVADateTime::KOVADateTime(const KOVADateTime &other)
  : QDateTime {other}
  , offset_seconds {other.offset_seconds}
  , offset_msecs {other.offset_msecs.load()}
  , base_offset {other.base_offset}
  , station_offset {other.station_offset}
  , m_pinnedMsecs {other.m_pinnedMsecs.load()}
{}

// Copies field by field for the same reason; std::atomic has no copy assignment.
KOVADateTime &KOVADateTime::operator=(const KOVADateTime &other)
{
  QDateTime::operator=(other);
  offset_seconds = other.offset_seconds;
  offset_msecs = other.offset_msecs.load();
  base_offset = other.base_offset;
  station_offset = other.station_offset;
  m_pinnedMsecs = other.m_pinnedMsecs.load();
  return *this;
}

qint64 KOVADateTime::system_msecs() const
{
  auto pinned = m_pinnedMsecs.load();
  // A pinned value replaces the wall clock completely until unpin_system_time is called.
  return pinned != not_pinned ? pinned : QDateTime::currentMSecsSinceEpoch();
}

qint64 KOVADateTime::currentMSecsSinceEpoch2() const
{
  return system_msecs() + offset_msecs.load();
}

QDateTime KOVADateTime::currentDateTimeUtc2() const
{
  return QDateTime::fromMSecsSinceEpoch(currentMSecsSinceEpoch2(), Qt::UTC);
}

QDateTime KOVADateTime::currentDateTime2() const
{
  return QDateTime::fromMSecsSinceEpoch(currentMSecsSinceEpoch2(), Qt::LocalTime);
}

void KOVADateTime::set_offsets(double base_seconds, double station_seconds)
{
  base_offset = base_seconds;
  station_offset = station_seconds;
  // Adding .5 and taking the floor rounds halves upward: a total of -0.0015 s gives -1.5 + .5,
  // which floors to -1 ms, and 0.2504 s gives 250 ms.
  auto msecs = static_cast<qint64>(std::floor((base_seconds + station_seconds) * 1000. + .5));
  // Derived from the rounded milliseconds, so the displayed offset equals what the clock actually
  // adds.
  offset_seconds = static_cast<float>(msecs) / 1000.f;
  // The only offset the clock functions read. Readers on other threads see the new value as soon
  // as this store completes.
  offset_msecs = msecs;
}

void KOVADateTime::pin_system_time(qint64 msecs_since_epoch)
{
  m_pinnedMsecs = msecs_since_epoch;
}

void KOVADateTime::advance_pinned_time(qint64 msecs)
{
  auto pinned = m_pinnedMsecs.load();
  // When the clock is not pinned, it is pinned here at the current system time plus msecs.
  m_pinnedMsecs = (pinned != not_pinned ? pinned : QDateTime::currentMSecsSinceEpoch()) + msecs;
}

void KOVADateTime::unpin_system_time()
{
  m_pinnedMsecs = not_pinned;
}
