// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_WORLDMAP_TOOLTIPS_H
#define KOVA_MAPS_WORLDMAP_TOOLTIPS_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

// How the world map's tooltips write numbers, times and locators.
namespace map_texts
{
  // Megahertz with six decimals, a space before the last three
  // (14,074,123 Hz gives "14.074 123").
  QString megahertz(qint64 hz);
  // A dB value with its sign, "+" from 0 on ("+0", "+3", "-5").
  QString signedDb(int db);
  // Seconds since the epoch as the UTC time "HH:mm:ss".
  QString utc(qint64 seconds);
  // The square upper case, the rest lower case ("jo65AB" gives "JO65ab").
  QString locatorForm(const QString &locator);
  // Lines as one paragraph of Qt's rich text that keeps their spacing;
  // empty for no lines.
  QString asHtml(const QStringList &lines);
}

#endif
