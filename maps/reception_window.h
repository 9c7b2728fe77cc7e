// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_RECEPTION_WINDOW_H
#define KOVA_MAPS_RECEPTION_WINDOW_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "maps/reception_spots.h"

// The reception map window's decisions, apart from its widgets: which MQTT
// server the feed talks to, and the status texts of a refresh. Pure; the
// texts are translated in the window's context "ReceptionMap".
namespace reception_window
{
  struct Server
  {
    QString host;
    quint16 port {0};
    // The environment named no usable server: the feed never listens.
    bool disabled {false};
  };

  // The stored host and port (portOk: the stored value converted), then the
  // environment's "host:port" over them when set. A stored host that is
  // empty, or a port that did not convert or lies outside 1 to 65535, gives
  // the defaults; an environment value without a usable ":port" (none, the
  // colon first, not a decimal number from 1 to 65535) disables the feed
  // and leaves the stored server.
  Server chooseServer(QString const &storedHost, bool portOk, qint64 storedPort, bool envSet,
                      QString const &envValue, QString const &defaultHost, quint16 defaultPort);

  struct StatusInput
  {
    QString ownCall;
    QString band;
    QString mode;
    reception_spots::Counts counts;
    QString age;        // the board's window as the map writes an age
    QString time;       // "HH:mm UTC"
    QString feedState;  // empty when there is nothing to say about the feed
  };

  // The four status lines, longest first: with call, reporters and age;
  // without call and age; without reporters; the traffic alone.
  QStringList statusLines(StatusInput const &in);
  // The band and mode, trimmed.
  QString head(QString const &band, QString const &mode);
  // Heard by, hears (with those on the map when they differ), both ways.
  QString traffic(reception_spots::Counts const &counts);
}

#endif
