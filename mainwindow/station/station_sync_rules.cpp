// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/station_sync_rules.h"

#include <algorithm>
#include <cmath>

#include "core/radio.h"

namespace station_sync
{
  namespace
  {
    // No decode moves the clock further than this either way: a line with a
    // wild DT, or average after average taken on a clock already moved,
    // must not carry the program's time away.
    constexpr double max_offset = 5.0;
    // Entries older than two minutes are ignored by newest and dropped by prune.
    constexpr qint64 book_window_ms = 120000;
    // PeriodOffsets holds at most this many pairs and drops the oldest first.
    constexpr int offsets_kept = 8;

    bool same(double a, double b)
    {
      // Values within half a millisecond count as equal, so a target 0.0004 s from the applied
      // value counts as reached.
      return std::abs(a - b) < 0.0005;
    }

    double bounded(double seconds)
    {
      // NaN or infinity becomes no offset at all; finite values are clamped, so 7.3 becomes 5.0.
      if (!std::isfinite(seconds))
        return 0.0;
      return std::clamp(seconds, -max_offset, max_offset);
    }

    QString number(double value)
    {
      // The sign is always shown with two decimals, so 0.5 prints as "+0.50".
      return QString::asprintf("%+.2f", value);
    }

    void settle(Run &run)
    {
      // Pending stays true while either part of the pair still differs from what the clock
      // carries.
      run.pending =
          !(same(run.targetBase, run.appliedBase) && same(run.targetStation, run.appliedStation));
    }

    double currentBase(Run const &run)
    {
      // While a move is pending, new aims build on the target rather than on the clock's present
      // value, so later steps stack on earlier ones.
      return run.pending ? run.targetBase : run.appliedBase;
    }

    double currentStation(Run const &run)
    {
      return run.pending ? run.targetStation : run.appliedStation;
    }

    // The pair to reach, kept inside the bound as a whole.
    void aim(Run &run, double base, double station)
    {
      run.targetBase = bounded(base);
      // The station part is trimmed so that the sum stays in bounds: base 4.0 with station 2.0
      // gives a sum of 6.0, clamped to 5.0, which leaves a station part of 1.0.
      run.targetStation = bounded(run.targetBase + station) - run.targetBase;
      settle(run);
    }

    qint64 wrapped(qint64 value, qint64 period)
    {
      // Folds the value into [-period, period) in steps of two periods: with a period of 15000,
      // 20000 becomes -10000.
      while (value < -period)
        value += 2 * period;
      while (value >= period)
        value -= 2 * period;
      return value;
    }

    Do moment(Run &run, Event const &event)
    {
      Do d;
      if (!run.pending)
        return d;
      // The whole remaining move of the summed offset, in milliseconds: a target sum of 0.30
      // against an applied 0.0 gives 300.
      qint64 const whole = std::llround(
          (run.targetBase + run.targetStation - run.appliedBase - run.appliedStation) * 1000.0);
      qint64 amount = whole;
      if (whole != 0) {
        if (event.live) {
          // A forward jump only shortens a period whose audio is handed over,
          // never past its end; a backward one waits for the hand-over or
          // carries the clock back over the period's start.
          if (whole > 0) {
            if (!event.decodeStarted)
              return d;
            // The jump stops 100 ms short of the period's end: with a period of 15000 at position
            // 14000, at most 900 ms moves now.
            amount = std::min(whole, event.periodMs - event.posInPeriod - 100);
            if (amount <= 0)
              return d;
          } else if (!event.decodeStarted && event.posInPeriod + whole >= 0) {
            return d;
          }
        }
        if (event.transmitting)
          return d;
        if (event.txPlanned) {
          // This is where the clock would stand relative to the station's own transmission after
          // the move; the move is refused if that lands between 100 ms before marginMs and txMs.
          qint64 const landing = wrapped(event.sinceOwnTx + amount, event.periodMs);
          if (event.marginMs - 100 <= landing && landing < event.txMs)
            return d;
        }
        if (amount == 0)
          return d;
      }
      qint64 moved = whole;
      // A whole move of 0 skips every check and adopts the pair at once, since the sum does not
      // change even though the parts do.
      if (amount == whole) {
        run.appliedBase = run.targetBase;
        run.appliedStation = run.targetStation;
        run.pending = false;
      } else {
        // Both parts advance by the same fraction: a whole of 2000 with 900 allowed gives 0.45,
        // and pending stays set so the rest follows at a later safe moment.
        double const f = double(amount) / double(whole);
        run.appliedBase += f * (run.targetBase - run.appliedBase);
        run.appliedStation += f * (run.targetStation - run.appliedStation);
        moved = amount;
      }
      d.apply = true;
      d.base = run.appliedBase;
      d.station = run.appliedStation;
      d.movedMs = moved;
      d.paint = true;
      // The log line reports the applied sum and its parts, and adds the milliseconds still to
      // come while a move is pending.
      d.lines << QStringLiteral("Clock offset %1 s (base %2 s, station %3 s): moved %4 ms%5")
                     .arg(number(run.appliedBase + run.appliedStation), number(run.appliedBase),
                          number(run.appliedStation))
                     .arg(moved)
                     .arg(run.pending ? QStringLiteral(", %1 ms to come").arg(whole - moved)
                                      : QString {});
      return d;
    }
  }

  char const *why_text(Why why)
  {
    switch (why) {
    case Why::rightClick:
      return "right click";
    case Why::anotherDxCall:
      return "another DX call";
    case Why::qsoLogged:
      return "QSO logged";
    case Why::anotherBand:
      return "another band";
    case Why::anotherMode:
      return "another mode";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
  }

  void Book::hear(QString const &call, double dt, double offset, qint64 ms)
  {
    // Keyed by Radio::base_callsign, so calls with the same base share one entry and the latest
    // hearing overwrites it.
    auto const base = Radio::base_callsign(call);
    if (base.isEmpty())
      return;
    m_heard.insert(base, Heard {dt, offset, ms, true});
    // The book is walked only once it outgrows m_pruneAbove, not on every insertion.
    if (m_heard.size() > m_pruneAbove)
      prune(ms);
  }

  void Book::prune(qint64 nowMs)
  {
    for (auto it = m_heard.begin(); it != m_heard.end();)
      it = nowMs - it->ms > book_window_ms ? m_heard.erase(it) : std::next(it);
    // A busy band can hold more stations of the last two minutes than the
    // limit: the next walk through the book waits until it has doubled,
    // rather than coming with every line and finding nothing to drop.
    m_pruneAbove = std::max(limit, 2 * m_heard.size());
  }

  Heard Book::newest(QString const &call, qint64 nowMs) const
  {
    auto const found = m_heard.constFind(Radio::base_callsign(call));
    // An absent or stale entry yields a default Heard; the request step checks its valid flag.
    if (found == m_heard.cend() || nowMs - found->ms > book_window_ms)
      return {};
    return *found;
  }

  void PeriodOffsets::set(int period, double offset)
  {
    // An existing entry for the period is removed first, so the re-append leaves each period once,
    // at the newest end.
    for (int i = 0; i < m_pairs.size(); ++i)
      if (m_pairs[i].first == period) {
        m_pairs.removeAt(i);
        break;
      }
    m_pairs.append({period, offset});
    if (m_pairs.size() > offsets_kept)
      m_pairs.removeFirst();
  }

  double PeriodOffsets::offsetOf(int period, double fallback) const
  {
    // The search runs from the newest end and gives the fallback when the period is absent.
    for (int i = m_pairs.size() - 1; i >= 0; --i)
      if (m_pairs[i].first == period)
        return m_pairs[i].second;
    return fallback;
  }

  namespace detail
  {
    Do end(Run &run, Why why)
    {
      Do d;
      d.status = ended;
      d.why = why;
      d.call = run.call;
      d.lines << QStringLiteral("Station sync to %1 ended: %2")
                     .arg(run.call, QString::fromLatin1(why_text(why)));
      run.call.clear();
      run.band.clear();
      run.mode.clear();
      // The base is kept and only the station part is aimed back to zero; the clock undoes that
      // part at a later safe moment.
      run.targetBase = currentBase(run);
      run.targetStation = 0.0;
      settle(run);
      d.paint = true;
      return d;
    }
  }

  Do step(Run &run, Event const &event)
  {
    Do d;
    switch (event.kind) {
    case request: {
      if (event.mode != QLatin1String("FT8")) {
        d.status = notFT8;
        return d;
      }
      if (event.call.isEmpty()) {
        d.status = noDxCall;
        return d;
      }
      if (!event.heard.valid) {
        d.status = noRecentDecode;
        d.call = event.call;
        return d;
      }
      double const base = currentBase(run);
      // The wanted total is the offset minus the line's DT, bounded: an offset of 0.2 and a DT of
      // 0.7 give -0.5, and with a base of 0.1 the station part is -0.6.
      double const station = bounded(event.heard.offset - event.heard.dt) - base;
      run.call = Radio::base_callsign(event.call);
      run.band = event.band;
      run.mode = event.mode;
      aim(run, base, station);
      d.status = syncing;
      d.call = run.call;
      d.stationPart = run.targetStation;
      d.uncheckSync = true;
      d.paint = true;
      d.lines << QStringLiteral("Station sync to %1: his line at DT %2 s under the offset %3 s - "
                                "the station part %4 s, the base %5 s")
                     .arg(run.call, number(event.heard.dt), number(event.heard.offset),
                          number(run.targetStation), number(run.targetBase));
      return d;
    }
    case averageArmed:
      // Arming average sync during a station sync unchecks it again and reports the active run.
      if (run.active()) {
        d.uncheckSync = true;
        d.status = stationSyncActive;
      }
      return d;
    case averageResult:
      // Averages are ignored while a station sync runs, and so is a non-finite DT.
      if (run.active() || !std::isfinite(event.averageDt))
        return d;
      // The base moves against the band's DT and the station part is kept: a base of 0.1 with an
      // average of 0.3 gives -0.2.
      aim(run, currentBase(run) - event.averageDt, currentStation(run));
      d.lines << QStringLiteral("Average sync: the band's DT %1 s - the base %2 s")
                     .arg(number(event.averageDt), number(run.targetBase));
      return d;
    case rightClick:
      if (run.active())
        return detail::end(run, Why::rightClick);
      // Without a run, a right click resets the base to zero, and does nothing if the base is
      // already there.
      if (same(currentBase(run), 0.0))
        return d;
      aim(run, 0.0, currentStation(run));
      d.disableSync = true;
      d.lines << QStringLiteral("Average sync: the base back to 0");
      return d;
    case contextChanged:
      if (!run.active())
        return d;
      // The checks run in the order call, band, mode, and the first mismatch names the reason.
      if (event.call.isEmpty() || Radio::base_callsign(event.call) != run.call)
        return detail::end(run, Why::anotherDxCall);
      if (event.band != run.band)
        return detail::end(run, Why::anotherBand);
      if (event.mode != run.mode)
        return detail::end(run, Why::anotherMode);
      return d;
    case logged:
      // Only a QSO with the synced station ends the run.
      if (run.active() && Radio::base_callsign(event.call) == run.call)
        return detail::end(run, Why::qsoLogged);
      return d;
    case safeMoment:
      // Movement happens only here; every other event just sets targets.
      return moment(run, event);
    default:
      return d;
    }
  }
}
