// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_TRACESPOTS_H
#define KOVA_WIDGETS_TRACESPOTS_H

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "widgets/cqspots.h"

// Which receive period each waterfall row belongs to, the frequency scale
// each row was drawn with, and the signals decoded in each period, so that
// the waterfall can name the station behind a trace. Plain values, no Qt.
namespace trace_spots
{
  struct Scale
  {
    double start;  // Hz at pixel column 0
    double step;   // Hz per pixel column
  };

  struct Signal
  {
    std::string call;
    int snr;
    int freq;
  };

  struct Hit
  {
    // ("signals" is a macro wherever Qt headers are seen.)
    std::vector<Signal> decoded;  // ascending by freq ("signals" is a Qt macro)
    int left {0};
    int right {0};
  };

  struct Board
  {
    struct Scaled
    {
      std::int64_t row;
      Scale scale;
    };
    struct Period
    {
      std::int64_t row;
      int second;
      cq_spots::Origin origin;
      double bandwidth;
      std::vector<Signal> decoded;
    };

    std::int64_t rows {0};
    std::deque<Scaled> scales;
    std::deque<Period> periods;

    void row(Scale const &scale);
    void begin_period(int second, cq_spots::Origin const &origin, double bandwidth);
    void air(cq_spots::Origin const &origin, double bandwidth);
    void keep(int rows_shown);
    bool add(int second, cq_spots::Origin const &origin, std::string const &call, int snr,
             int freq);
    Hit at(int row, int x) const;
    void clear();
  };

  // "Q1XYZ -12": the call, a blank and the SNR with its sign.
  std::string label(Signal const &signal);
  // The sender callsign of a decoded message, or empty.
  std::string sender(std::string const &message);

  namespace detail
  {
    std::vector<std::string> words(std::string const &text);
    bool callsign_like(std::string const &word);
  }
}

#endif
