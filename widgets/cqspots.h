// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_CQSPOTS_H
#define KOVA_WIDGETS_CQSPOTS_H

#include <cstdint>
#include <string>
#include <vector>

// The board of stations recently decoded calling CQ, shown as labels on the
// waterfall, and the row stacking of those labels. Plain values, no Qt.
namespace cq_spots
{
  // Where a decode was received. Two origins match when mode and replay flag
  // are equal and the dials lie at most 50 Hz apart.
  struct Origin
  {
    std::int64_t dial {0};
    std::string mode;
    bool replay {false};
  };
  bool matches(Origin const &a, Origin const &b);

  struct Spot
  {
    std::string call;
    int freq;
    std::int64_t time;  // ms of the plotter's elapsed-time clock
    Origin origin;
  };

  struct Active
  {
    std::string call;
    int freq;
    std::int64_t age;  // ms, never negative
  };

  // One spot per call, at most 256, oldest first.
  struct Board
  {
    int duration {0};  // seconds; 0 = labels off
    std::vector<Spot> spots;

    void add(std::string const &call, int freq, std::int64_t time, Origin const &origin);
    // Unexpired spots matching origin (every spot when null), newest first.
    std::vector<Active> active(std::int64_t now, Origin const *origin) const;
    // Removes the spots whose age reached the duration.
    void prune(std::int64_t now);
  };

  struct Box
  {
    int centre;
    int width;
  };

  struct Place
  {
    int row;  // 0 is the lowest, -1 = not placed
    int left;
  };

  // Stacks the boxes (newest first) into at most rows rows of a strip width
  // pixels wide, gap pixels apart; takes the left-to-right layout unless
  // placing by age fits strictly more labels.
  std::vector<Place> stack(std::vector<Box> const &boxes, int width, int rows, int gap);

  namespace detail
  {
    std::vector<int> rows_by_age(std::vector<int> const &left, std::vector<int> const &right,
                                 int rows, int gap);
    std::vector<int> rows_from_left(std::vector<int> const &left, std::vector<int> const &right,
                                    int rows, int gap);
  }
}

#endif
