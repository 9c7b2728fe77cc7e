// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/cqspots.h"

#include <algorithm>
#include <numeric>

namespace cq_spots
{
  namespace
  {
    constexpr std::size_t max_spots = 256;

    // Intervals are half-open and widened by gap. With gap 4, a box ending at 10 and one starting
    // at 14 do not clash, but one starting at 13 does.
    bool overlap(int left_a, int right_a, int left_b, int right_b, int gap)
    {
      return left_a < right_b + gap && left_b < right_a + gap;
    }

    // The lowest row on which box i conflicts with no placed box, or -1.
    int free_row(std::size_t i, std::vector<int> const &row_of, std::vector<int> const &left,
                 std::vector<int> const &right, int rows, int gap)
    {
      // Rows are tried from 0 upward, so the lowest free row wins. Boxes still at -1 never equal a
      // row j, so they are ignored.
      for (int j = 0; j < rows; ++j) {
        bool clash = false;
        for (std::size_t k = 0; k < row_of.size() && !clash; ++k)
          clash = k != i && row_of[k] == j && overlap(left[i], right[i], left[k], right[k], gap);
        if (!clash)
          return j;
      }
      return -1;
    }
  }

  bool matches(Origin const &a, Origin const &b)
  {
    auto const difference = a.dial > b.dial ? a.dial - b.dial : b.dial - a.dial;
    // For example, dials 14074000 and 14074050 match, but 14074051 does not.
    return a.mode == b.mode && a.replay == b.replay && difference <= 50;
  }

  void Board::add(std::string const &call, int freq, std::int64_t time, Origin const &origin)
  {
    // With duration 0 (labels off) nothing is stored; a non-positive frequency or an empty call is
    // dropped too.
    if (duration == 0 || freq <= 0 || call.empty())
      return;
    // An older spot of the same call is removed first, so re-adding a call moves it to the back
    // and the board stays one per call, oldest first.
    spots.erase(std::remove_if(spots.begin(), spots.end(),
                               [&call](Spot const &s) { return s.call == call; }),
                spots.end());
    // At 256 spots the oldest, at the front, is dropped before the new one goes in.
    if (spots.size() >= max_spots)
      spots.erase(spots.begin());
    spots.push_back({call, freq, time, origin});
  }

  std::vector<Active> Board::active(std::int64_t now, Origin const *origin) const
  {
    std::vector<Active> result;
    // Widened to 64 bits before the multiply. A spot expires once its age equals the lifetime:
    // with duration 30, a spot at time 1000 is gone when now is 31000.
    std::int64_t const lifetime = std::int64_t {duration} * 1000;
    // Walking back to front yields the newest first.
    for (auto s = spots.rbegin(); s != spots.rend(); ++s) {
      if (now - s->time >= lifetime)
        continue;
      if (origin && !matches(s->origin, *origin))
        continue;
      // A spot time later than now gives age 0.
      result.push_back({s->call, s->freq, std::max<std::int64_t>(0, now - s->time)});
    }
    return result;
  }

  void Board::prune(std::int64_t now)
  {
    std::int64_t const lifetime = std::int64_t {duration} * 1000;
    spots.erase(std::remove_if(spots.begin(), spots.end(),
                               [&](Spot const &s) { return now - s.time >= lifetime; }),
                spots.end());
  }

  namespace detail
  {
    std::vector<int> rows_by_age(std::vector<int> const &left, std::vector<int> const &right,
                                 int rows, int gap)
    {
      std::vector<int> row_of(left.size(), -1);
      for (std::size_t i = 0; i < left.size(); ++i) {
        if (i == 0) {
          // The first box goes on row 0 whenever any row exists; each later box gets the lowest
          // row free of the boxes before it, or -1.
          row_of[0] = rows > 0 ? 0 : -1;
          continue;
        }
        // Only the boxes before i count; later ones are still -1.
        row_of[i] = free_row(i, row_of, left, right, rows, gap);
      }
      return row_of;
    }

    std::vector<int> rows_from_left(std::vector<int> const &left, std::vector<int> const &right,
                                    int rows, int gap)
    {
      std::size_t const n = left.size();
      std::vector<bool> remaining(n, true);
      std::vector<int> row_of(n, -1);
      if (rows <= 0)
        return row_of;
      // Each pass fits the remaining boxes, in left-edge order, first-fit into rows. When a box
      // fails, one box is dropped and the pass restarts. Every failure removes one box, so the
      // loop ends.
      for (;;) {
        std::vector<std::size_t> listed;
        for (std::size_t i = 0; i < n; ++i)
          if (remaining[i])
            listed.push_back(i);
        std::stable_sort(listed.begin(), listed.end(),
                         [&left](std::size_t a, std::size_t b) { return left[a] < left[b]; });
        std::fill(row_of.begin(), row_of.end(), -1);
        std::vector<bool> used(rows, false);
        std::vector<int> last_right(rows, 0);
        std::size_t failed = n;
        for (auto a : listed) {
          for (int j = 0; j < rows; ++j) {
            // Checking only the last right edge of a row is enough because boxes arrive sorted by
            // left edge.
            if (!used[j] || last_right[j] + gap <= left[a]) {
              used[j] = true;
              last_right[j] = right[a];
              row_of[a] = j;
              break;
            }
          }
          if (row_of[a] < 0) {
            failed = a;
            break;
          }
        }
        if (failed == n)
          break;
        // Among the listed boxes overlapping the failed one (itself included), the highest index
        // is dropped, which is the oldest for newest-first input.
        std::size_t victim = failed;
        for (auto u : listed)
          if (overlap(left[u], right[u], left[failed], right[failed], gap))
            victim = std::max(victim, u);
        remaining[victim] = false;
      }
      // Dropped boxes get a second chance in any gap the final layout leaves.
      for (std::size_t i = 0; i < n; ++i)
        if (row_of[i] < 0)
          row_of[i] = free_row(i, row_of, left, right, rows, gap);
      return row_of;
    }
  }

  std::vector<Place> stack(std::vector<Box> const &boxes, int width, int rows, int gap)
  {
    std::vector<Place> places;
    std::vector<int> left, right;
    for (auto const &box : boxes) {
      // The box is clamped into the strip, right edge first. With width 1000, a box 80 wide
      // centred at 990 gets left 920; a box wider than the strip ends at left 0.
      int l = box.centre - box.width / 2;
      if (l > width - box.width)
        l = width - box.width;
      if (l < 0)
        l = 0;
      places.push_back({-1, l});
      left.push_back(l);
      right.push_back(l + box.width);
    }
    // With no rows, every place keeps row -1 but still carries its clamped left edge.
    if (rows <= 0)
      return places;
    auto const a = detail::rows_from_left(left, right, rows, gap);
    auto const b = detail::rows_by_age(left, right, rows, gap);
    auto placed = [](std::vector<int> const &r) {
      return std::count_if(r.begin(), r.end(), [](int row) { return row >= 0; });
    };
    // On a tie the left-to-right layout is kept.
    auto const &chosen = placed(b) > placed(a) ? b : a;
    for (std::size_t i = 0; i < places.size(); ++i)
      places[i].row = chosen[i];
    return places;
  }
}
