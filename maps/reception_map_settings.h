// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_RECEPTION_MAP_SETTINGS_H
#define KOVA_MAPS_RECEPTION_MAP_SETTINGS_H

#include <QString>
#include <QtGlobal>

// The reception map's options in the settings group "ReceptionMap": the
// display choices of its context menu and the spot feed's server. Its view,
// its geometry and whether it was open are state, kept by the window.
namespace reception_map_settings
{
  // One row per key, in the row format of the option tables
  // (settings/setting_table.h):
  // X(kind, access, name, member, key, default, low, high, fallback, shown,
  //   reader), where `name` and `member` are both the record's field. The
  // menu's actions are built in code, so no row names a form's object. The
  // access:
  //   action  a checkable action of the map's context menu shows the value;
  //           every change of its check is written at once
  //   field   read when the map is made and never written: the operator
  //           sets it in the file
  // The kinds:
  //   flag    bool, as the settings library reads it
  //   text    QString, as stored
  //   port    qint64; a value that is no number, or outside [low, high],
  //           gives the fallback
  // Defaults may name SpotFeed's (network/reception_feed.h); the file that
  // expands them includes it.
#define KOVA_RECEPTION_MAP_SETTINGS(X)                                                             \
  X(flag, action, showWeHear, showWeHear, "showWeHear", true, 0, 0, true, "", reception_map)       \
  X(flag, action, showOthers, showOthers, "showOthers", true, 0, 0, true, "", reception_map)       \
  X(flag, action, showAges, showAges, "showAges", true, 0, 0, true, "", reception_map)             \
  X(flag, action, showPrefixes, showPrefixes, "showPrefixes", true, 0, 0, true, "", reception_map) \
  X(flag, action, show30Minutes, show30Minutes, "show30Minutes", false, 0, 0, false, "",           \
    reception_map)                                                                                 \
  X(flag, action, reducedData, reducedData, "reducedData", false, 0, 0, false, "", reception_map)  \
  X(text, field, feedHost, feedHost, "feedHost", SpotFeed::defaultHost(), 0, 0,                    \
    SpotFeed::defaultHost(), "", reception_map)                                                    \
  X(port, field, feedPort, feedPort, "feedPort", SpotFeed::defaultPort(), 1, 65535,                \
    SpotFeed::defaultPort(), "", reception_map)

#define KOVA_RECEPTION_MAP_TYPE_flag bool
#define KOVA_RECEPTION_MAP_TYPE_text QString
#define KOVA_RECEPTION_MAP_TYPE_port qint64
#define KOVA_RECEPTION_MAP_MEMBER(kind, access, name, member, key, default_value, low, high,       \
                                  fallback, shown, reader)                                         \
  KOVA_RECEPTION_MAP_TYPE_##kind member {};

  // The values as read; the defaults come in with the reading.
  struct Choices
  {
    KOVA_RECEPTION_MAP_SETTINGS(KOVA_RECEPTION_MAP_MEMBER)
  };
}

#endif
