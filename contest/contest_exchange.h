// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_CONTEST_EXCHANGE_H
#define KOVA_CONTEST_CONTEST_EXCHANGE_H

#include <QString>

// The contest exchange a logged contact carries in the companion programs'
// logged-contact message.
struct ExchangeTexts
{
  QString sent;
  QString received;
};

// Outside contests both texts are empty; where locators are exchanged they
// are the two grids cut to four characters and upper-cased; otherwise the
// reports unchanged.
ExchangeTexts udp_exchange(bool contest, bool grid_exchange, QString const &my_grid,
                           QString const &dx_grid, QString const &report_sent,
                           QString const &report_received);

#endif
