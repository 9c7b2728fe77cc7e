// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_HEARDLOG_H
#define KOVA_MAPS_HEARDLOG_H

#include <map>

#include <QList>
#include <QString>

// The stations this station decoded, for the reception map: the latest
// decode of each call per band and mode for half an hour, and the grid each
// call last sent for a day. Filled by the decoder-output reader whether or
// not the map is open. GUI thread only.
namespace reception_spots
{
  namespace detail
  {
    // ASCII letters a to z upper-cased; every other character kept.
    QString upper(QString text);
    // 1 to 20 characters, each an ASCII letter, digit, "-", "." or "/".
    bool usableCall(QString const &call);
  }

  // The map can place the locator (4, 6, 8 or 10 characters in Maidenhead
  // pairs, any case) and it is not the "AA00" filler.
  bool placed(QString const &locator);
  // A word of a decoded message that is a grid (never the report "RR73").
  bool messageGrid(QString const &word);

  struct LineSender
  {
    QString call;  // as the message writes it, without angle brackets
    QString grid;
  };
  // The sender's call and grid of one decoded message.
  LineSender line(QString const &message);

  struct Heard
  {
    QString call;
    QString locator;
    qint64 time {0};
    qint32 snr {0};
    qint64 frequency {0};
  };

  class HeardLog
  {
  public:
    static constexpr qint64 decode_life_s = 1800;
    static constexpr qint64 grid_life_s = 86400;

    void hear(QString const &call, QString const &band, QString const &mode, QString const &grid,
              qint64 time, qint32 snr, qint64 frequency);
    void prune(qint64 now);
    // The decodes of a band and mode within the window (seconds before now),
    // with their grids, oldest first.
    QList<Heard> heard(QString const &band, QString const &mode, qint64 now, qint64 window) const;
    static QString key(QString const &band, QString const &mode);

  private:
    struct Entry
    {
      qint64 time {0};
      qint32 snr {0};
      qint64 frequency {0};
    };
    struct Grid
    {
      QString locator;
      qint64 time {0};
    };
    std::map<QString, std::map<QString, Entry>> m_entries;
    std::map<QString, Grid> m_grids;
  };
}

#endif
