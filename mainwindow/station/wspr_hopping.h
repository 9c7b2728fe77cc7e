// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_WSPR_HOPPING_H
#define KOVA_MAINWINDOW_STATION_WSPR_HOPPING_H

#include <functional>

#include <QBitArray>
#include <QList>
#include <QString>
#include <QStringList>

// WSPR band hopping's choice for one two-minute period: the band of the
// coordinated rotation when the operator enabled it for the part of the
// day, else one drawn from the enabled bands so that each comes once
// before any comes again; whether the station tunes first and whether it
// transmits.
namespace wspr_hopping
{
  // The rows of the operator's table: four parts of the day, then the
  // bands to tune before listening and the bands never to transmit on.
  enum Row
  {
    sunrise = 0,
    day = 1,
    sunset = 2,
    night = 3,
    tune = 4,
    rx_only = 5,
    row_count = 6
  };
  QStringList const &periods();
  // The ten bands of the rotation; rotation band n is band table row n + 3.
  QStringList const &coordinated_bands();

  struct NextHop
  {
    QString period;
    int frequency_row {-1};  // the working frequency to select; -1 keeps the band
    bool tune {false};
    bool transmit {false};
  };

  // The bands still to be drawn, carried from period to period.
  struct Queues
  {
    QStringList rx_only;
    QStringList tx;
  };

  struct Inputs
  {
    int part {day};          // sunrise, day, sunset or night
    int rotation {0};        // the coming period's rotation band, 0 to 9
    bool tx_slot {false};    // the transmit table (or 100 %) says transmit
    bool enable_tx {false};  // Enable Tx is on
    QList<QBitArray> bands;  // the six rows, one bit per band table row
    QStringList band_names;  // the band table's names, by row
    QStringList wspr_bands;  // bands with a WSPR working frequency here
    // The row of the first preferred working frequency on a band, or -1.
    std::function<int(QString const &)> best_working_frequency;
  };

  // A uniform draw from 0 to n - 1.
  using Draw = std::function<int(int n)>;

  NextHop next_hop(Inputs const &in, Queues &queues, Draw const &draw);
}

#endif
