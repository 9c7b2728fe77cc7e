// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/contest_exchange.h"

ExchangeTexts udp_exchange(bool contest, bool grid_exchange, QString const &my_grid,
                           QString const &dx_grid, QString const &report_sent,
                           QString const &report_received)
{
  if (!contest) {
    return {};
  }
  if (grid_exchange) {
    // Example: grids "fn42ab" and "JO62" give sent "FN42" and received "JO62"; a grid shorter than
    // four characters passes through whole, upper-cased.
    return {my_grid.left(4).toUpper(), dx_grid.left(4).toUpper()};
  }
  return {report_sent, report_received};
}
