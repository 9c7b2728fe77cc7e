// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/wspr_schedule.h"

#include <algorithm>

int wspr_schedule::tx_add_to_band(Table &table, int column, Random const &random)
{
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Each try picks one of the six rows. After ten tries that all land on taken slots it gives
    // up, even if the column still has a free row.
    int const row = random() % 6;
    auto &slot = table[static_cast<std::size_t>(row * 10 + column)];
    if (slot != 1) {
      slot = 1;
      return 1;
    }
  }
  return 0;
}

int wspr_schedule::tx_trim(Table &table, int run)
{
  // Slot 0 is always cleared. With run 1, a stretch 1,1,1 becomes 1,0,1, because the transmission
  // after run in a row is cleared and the count restarts.
  table[0] = 0;
  int seen = 0;
  for (std::size_t s = 1; s < table.size(); ++s) {
    if (table[s] != 1) {
      seen = 0;
    } else if (seen < run) {
      ++seen;
    } else {
      table[s] = 0;
      seen = 0;
    }
  }
  return static_cast<int>(std::count(table.begin(), table.end(), 1));
}

int wspr_schedule::tx_add_one(Table &table)
{
  // Free stretches of 13, 11, down to 3 slots are searched from the left within slots 0 to 58. A
  // free 13 at start 0 puts the transmission in slot 6.
  for (int width = 13; width >= 3; width -= 2) {
    for (int start = 0; start + width <= 59; ++start) {
      bool const free = std::none_of(table.begin() + start, table.begin() + start + width,
                                     [](signed char v) { return v == 1; });
      if (free) {
        table[static_cast<std::size_t>(start + width / 2)] = 1;
        return 1;
      }
    }
  }
  if (table[58] == 0 && table[59] == 0) {
    table[59] = 1;
    return 1;
  }
  return 0;
}

wspr_schedule::Table wspr_schedule::create_tx_schedule(int percent, Random const &random)
{
  Table tx {};
  if (percent <= 0)
    return tx;
  if (percent <= 25) {
    // For 20%, base is 4 and gap is 3 to 5, so transmissions come every 4 to 6 slots. For 1%, the
    // first gap of 98 already exceeds 58, so the table stays empty.
    auto const base = static_cast<float>(100.0 / percent - 1);
    int position = 0;
    for (;;) {
      int const r = random() % 100;
      double const x = static_cast<float>(r / 100.0) * 3.0 + base - 1.0;
      int const gap = static_cast<int>(x);
      if (position + gap > 58)
        break;
      position += gap + 1;
      tx[static_cast<std::size_t>(position)] = 1;
    }
    return tx;
  }
  // For 50%, k is 3 per column, run is 2 and target is 30; 33% rounds 19.8 + 0.5 to a target of
  // 20.
  int const k = percent <= 32 ? 1 : percent <= 49 ? 2 : percent <= 59 ? 3 : 4;
  int const run = percent <= 49 ? 1 : percent <= 59 ? 2 : 3;
  int const target = static_cast<int>(percent / 100.0 * 60 + 0.5);
  for (int i = 0; i < k; ++i)
    for (int column = 0; column < 10; ++column)
      tx_add_to_band(tx, column, random);
  int count = tx_trim(tx, run);
  // This takes up to 100 passes, topping each column up to k and trimming again; it stops after a
  // pass in which no column was short.
  for (int pass = 0; pass < 100; ++pass) {
    bool shortColumn = false;
    int counts[10] {};
    for (int s = 0; s < 60; ++s)
      counts[s % 10] += tx[static_cast<std::size_t>(s)] == 1;
    for (int column = 0; column < 10; ++column)
      if (counts[column] < k) {
        shortColumn = true;
        for (int i = counts[column]; i < k; ++i)
          tx_add_to_band(tx, column, random);
      }
    count = tx_trim(tx, run);
    if (!shortColumn)
      break;
  }
  // This makes target - count tries, some of which may add nothing. A count above the target is
  // left as it is.
  for (int m = target - count; m > 0; --m)
    tx_add_one(tx);
  return tx;
}

int wspr_schedule::next_hopping_band(QDateTime const &utcNow)
{
  // Adding 30 s lands in the coming period: 12:17:45 becomes 12:18:15, giving (18 % 20) / 2 = 9.
  int const minute = utcNow.addSecs(30).time().minute();
  return (minute % 20) / 2;
}

int wspr_schedule::next_tx_state(State &state, int percent, QDateTime const &utcNow,
                                 Random const &random)
{
  QTime const t = utcNow.addSecs(30).time();
  int const window = t.hour() / 2;
  if (window != state.window || percent != state.percent) {
    state.tx = create_tx_schedule(percent, random);
    state.window = window;
    state.percent = percent;
  }
  // At 13:45 the slot is 30 + 20 + 2 = 52: row 5 and column 2, the same band number that
  // next_hopping_band gives.
  return state.tx[static_cast<std::size_t>((t.hour() % 2) * 30 + (t.minute() / 20) * 10 +
                                           (t.minute() % 20) / 2)];
}
