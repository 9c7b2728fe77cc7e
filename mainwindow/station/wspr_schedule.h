// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_WSPR_SCHEDULE_H
#define KOVA_MAINWINDOW_STATION_WSPR_SCHEDULE_H

#include <array>
#include <functional>

#include <QDateTime>

// In which two-minute WSPR periods the station transmits: a table of the 60
// periods of a two-hour window, filled at random for a share of periods,
// with the transmissions spread out, runs of them limited, and (for the
// larger shares) each of the ten bands of the coordinated rotation given
// about as many as the others. Rebuilt for each new two-hour window and
// each new share.
namespace wspr_schedule
{
  // 0 listen, 1 transmit; slot s is the period starting 2 s minutes into
  // the window, row s / 10 its 20-minute cycle, column s % 10 its band of
  // the rotation.
  using Table = std::array<signed char, 60>;
  // A source of non-negative random numbers, as rand() gives them.
  using Random = std::function<int()>;

  Table create_tx_schedule(int percent, Random const &random);
  // Clears slot 0 and every transmission after `run` in a row; the count
  // of transmissions left.
  int tx_trim(Table &table, int run);
  // A transmission in the middle of the widest free stretch; 1 when one
  // was added.
  int tx_add_one(Table &table);
  // A transmission in a random row of the column; 1 when one was added.
  int tx_add_to_band(Table &table, int column, Random const &random);

  // The coordinated band (0 to 9) of the period starting within 30 s.
  int next_hopping_band(QDateTime const &utcNow);

  struct State
  {
    Table tx {};
    int window {-1};  // the two-hour window the table is for
    int percent {0};
  };
  // 1 when the period starting within 30 s is a transmit slot; the table is
  // rebuilt for a new window or a new share.
  int next_tx_state(State &state, int percent, QDateTime const &utcNow, Random const &random);
}

#endif
