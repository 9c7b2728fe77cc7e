// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/wspr_hopping.h"

#include <QSet>

QStringList const &wspr_hopping::periods()
{
  // The order follows the Row enum, so periods().at(part) names the part of the day, and rows 4
  // and 5 give "Tune" and "Rx only".
  static QStringList const names {QStringLiteral("Sunrise grayline"),
                                  QStringLiteral("Day"),
                                  QStringLiteral("Sunset grayline"),
                                  QStringLiteral("Night"),
                                  QStringLiteral("Tune"),
                                  QStringLiteral("Rx only")};
  return names;
}

QStringList const &wspr_hopping::coordinated_bands()
{
  static QStringList const bands {
      QStringLiteral("160m"), QStringLiteral("80m"), QStringLiteral("60m"), QStringLiteral("40m"),
      QStringLiteral("30m"),  QStringLiteral("20m"), QStringLiteral("17m"), QStringLiteral("15m"),
      QStringLiteral("12m"),  QStringLiteral("10m")};
  return bands;
}

namespace
{
  bool bit(QList<QBitArray> const &bands, int row, int index)
  {
    // A row or band index outside the table reads as a clear bit, so a missing or short row leaves
    // those bands disabled.
    if (row < 0 || row >= bands.size() || index < 0 || index >= bands[row].size())
      return false;
    return bands[row].testBit(index);
  }

  void shuffle(QStringList &list, wspr_hopping::Draw const &draw)
  {
    // A Fisher-Yates shuffle: position k swaps with a position drawn from k to the end, so a
    // three-name list calls draw(3) and then draw(2); draw must return 0 to n - 1.
    for (int k = 0; k + 1 < list.size(); ++k)
      list.swapItemsAt(k, k + draw(list.size() - k));
  }
}

wspr_hopping::NextHop wspr_hopping::next_hop(Inputs const &in, Queues &queues, Draw const &draw)
{
  // Any part outside sunrise to night, such as tune (4), is treated as day.
  int const part = in.part >= sunrise && in.part <= night ? in.part : day;
  NextHop hop;
  hop.period = periods().at(part);
  bool const txAllowed = in.tx_slot && in.enable_tx;
  int const rotationRow = in.rotation + 3;
  QString const rotationName = rotationRow >= 0 && rotationRow < in.band_names.size()
                                   ? in.band_names.at(rotationRow)
                                   : QString {};
  // Without a callback every band reports -1, so no band is ever found.
  auto const best = [&in](QString const &name) {
    return in.best_working_frequency ? in.best_working_frequency(name) : -1;
  };
  int chosenRow = -1;
  // The rotation band wins only if it is enabled for this part, has a WSPR frequency and has a
  // preferred working frequency; it is also removed from both queues.
  if (bit(in.bands, part, rotationRow) && in.wspr_bands.contains(rotationName) &&
      best(rotationName) >= 0) {
    queues.rx_only.removeOne(rotationName);
    queues.tx.removeOne(rotationName);
    hop.frequency_row = best(rotationName);
    chosenRow = rotationRow;
  } else {
    // Both sets start from the WSPR bands. A band disabled for the part leaves both, and the
    // rx_only bit then sends each band to exactly one of the sets.
    QSet<QString> rxOnly {in.wspr_bands.begin(), in.wspr_bands.end()};
    QSet<QString> tx = rxOnly;
    int const rows = part < in.bands.size() ? in.bands[part].size() : 0;
    for (int i = 0; i < rows && i < in.band_names.size(); ++i) {
      QString const &name = in.band_names.at(i);
      if (!bit(in.bands, part, i)) {
        rxOnly.remove(name);
        tx.remove(name);
      }
      if (bit(in.bands, rx_only, i))
        tx.remove(name);
      else
        rxOnly.remove(name);
    }
    if (!rxOnly.isEmpty() || !tx.isEmpty()) {
      auto const stale = [](QStringList const &queue, QSet<QString> const &set) {
        for (auto const &name : queue)
          if (!set.contains(name))
            return true;
        return false;
      };
      // The queues are refilled when both are used up or when a queued name has left its set, for
      // example after the operator edits the table.
      if ((queues.rx_only.isEmpty() && queues.tx.isEmpty()) || stale(queues.rx_only, rxOnly) ||
          stale(queues.tx, tx)) {
        // Sorted first, so that a draw depends on the sets alone.
        queues.rx_only = QStringList {rxOnly.begin(), rxOnly.end()};
        queues.rx_only.sort();
        queues.tx = QStringList {tx.begin(), tx.end()};
        queues.tx.sort();
        shuffle(queues.rx_only, draw);
        shuffle(queues.tx, draw);
      }
      QString name;
      // The tx queue is preferred when this period may transmit; otherwise rx_only goes first,
      // with tx as the fallback so a band is still chosen.
      if (txAllowed && !queues.tx.isEmpty())
        name = queues.tx.takeFirst();
      else if (!queues.rx_only.isEmpty())
        name = queues.rx_only.takeFirst();
      else if (!queues.tx.isEmpty())
        name = queues.tx.takeFirst();
      hop.frequency_row = best(name);
      if (hop.frequency_row >= 0) {
        chosenRow = in.band_names.indexOf(name);
        // A name with a frequency but no row in the band table finds nothing.
        if (chosenRow < 0)
          hop.frequency_row = -1;
      }
    }
  }
  bool const found = hop.frequency_row >= 0;
  // Tuning happens only in a listening period with Enable Tx on, on a found band whose tune bit is
  // set and that is not rx-only.
  hop.tune = in.enable_tx && !in.tx_slot && found && bit(in.bands, tune, chosenRow) &&
             !bit(in.bands, rx_only, chosenRow);
  hop.transmit = txAllowed && found && !bit(in.bands, rx_only, chosenRow);
  return hop;
}
