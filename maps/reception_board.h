// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_RECEPTION_BOARD_H
#define KOVA_MAPS_RECEPTION_BOARD_H

#include <functional>
#include <map>

#include <QString>
#include <QStringList>
#include <QVector>

#include "maps/reception_spots.h"

namespace reception_spots
{
  class HeardLog;

  // The feed's report is usable on a board of this band and mode now:
  // matching band (2190m taken as the feed's 2200m) and mode in any case,
  // calls of 1 to 20 letters, digits, "-", "." or "/", a placeable
  // receiver locator, 1 Hz to just under 1 THz, a report from -60 to 99 dB,
  // and a time from half an hour ago to two minutes ahead.
  bool sound(Spot const &spot, QString const &band, QString const &mode, qint64 now);
  // b is a shorter, agreeing form of the placeable locator a.
  bool refines(QString const &a, QString const &b);

  // The model behind the reception map, for one own call, band and mode:
  // who reported in the last half hour and where, who heard us and how
  // well, when each sender was last heard, and what receivers say of
  // themselves; merged on demand with our own decodes into the stations to
  // draw. All times are seconds since 1970 handed in by the caller; the
  // board reads no clock. Owned by the reception map window, GUI thread.
  class Board
  {
  public:
    static constexpr qint64 life_s = 1800;

    // Starts a new history when call, band or mode differ; window stays.
    bool setStation(QString const &call, QString const &band, QString const &mode);
    bool addSpot(Spot const &spot, qint64 now);
    // Drops entries older than life_s; returns the asked calls that went.
    QStringList prune(qint64 now);
    // A locator for a call, or empty; may be left empty.
    using Lookup = std::function<QString(QString const &call)>;
    QVector<Station> stations(HeardLog const &log, Lookup const &lookup, qint64 now,
                              Counts *counts = nullptr) const;
    // Receivers that heard us within the window and were not asked yet.
    QStringList infoToAsk(qint64 now);
    bool infoWanted(QString const &call);
    void setInfo(QString const &call, Info const &info);
    void dropInfo(QString const &call);

    void setWindow(qint64 seconds) { m_window = seconds; }
    qint64 window() const { return m_window; }
    QString call() const { return m_call; }
    QString band() const { return m_band; }
    QString mode() const { return m_mode; }
    int reporterCount() const { return static_cast<int>(m_reporters.size()); }

  private:
    struct Reporter
    {
      QString locator;
      qint64 time {0};
    };
    struct Hearing
    {
      qint64 time {0};
      bool hasReport {false};
      qint32 report {0};
      qint64 frequency {0};
    };
    struct Transmit
    {
      qint64 time {0};
      qint64 frequency {0};
    };

    QString m_call;
    QString m_band;
    QString m_mode;
    qint64 m_window {900};
    std::map<QString, Reporter> m_reporters;
    std::map<QString, Hearing> m_hearing;
    std::map<QString, Transmit> m_transmits;
    std::map<QString, Info> m_infos;
    std::map<QString, bool> m_asked;
  };
}

#endif
