// SPDX-License-Identifier: GPL-3.0-or-later
// The reception map is made once, told the station, the own locator, the
// style, the lookups, the DXCC entities of the country file and the file of
// the feed's nonstandard calls for the decoder, and brought up on every
// later choice. The station follows every Status update.

#include "mainwindow/companions/reception_map_control.h"

#include <QFile>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "logbook/countrydat.h"
#include "logbook/logbook.h"
#include "mainwindow/station/station_state.h"
#include "maps/dxcc_places.h"
#include "maps/reception_map.h"
#include "maps/worldmap_view.h"
#include "settings/configuration.h"

ReceptionMapControl::ReceptionMapControl(QSettings *settings, KOVADateTime *clock,
                                         Configuration &config, StationState &state,
                                         QDir const &dataDir, Book book, GridOf gridOf, Made made)
  : m_settings {settings}
  , m_clock {clock}
  , m_config {config}
  , m_state {state}
  , m_dataDir {dataDir}
  , m_book {std::move(book)}
  , m_gridOf {std::move(gridOf)}
  , m_made {std::move(made)}
{}

ReceptionMapControl::~ReceptionMapControl() = default;

void ReceptionMapControl::open()
{
  if (!m_map) {
    m_map = std::make_unique<ReceptionMap>(m_settings, m_clock, nullptr);
    auto *map = m_map.get();
    map->setDarkStyle(m_state.darkStyle());
    map->setOwnLocator(m_config.my_grid_full());
    map->setHeardLog(&m_heardLog);
    auto const logBook = m_book;
    auto country = [logBook](QString const &call) {
      QString record;
      logBook().getDXCC(call, record);
      auto const fields = record.split(QLatin1Char(','));
      if (fields.size() < 3 || fields.at(1) == QLatin1String("?"))
        return QString();
      return fields.at(2);
    };
    auto distance = [this](QString const &locator) {
      int km = 0, miles = 0, azimuth = 0;
      if (!contest_rules::grid_distance_azimuth(m_config.my_grid_full(), locator, false, km, miles,
                                                azimuth))
        return QString();
      QString const length =
          m_config.miles() ? QStringLiteral("%1 mi").arg(miles) : QStringLiteral("%1 km").arg(km);
      return length + QStringLiteral("   %1°").arg(((azimuth % 360) + 360) % 360);
    };
    map->setLookups(m_gridOf, country, distance);
    std::vector<dxcc_places::Entity> places;
    QFile cty {CountryDat::fileToUse(m_dataDir, QStringLiteral("cty.dat"), CountryDat::ctyVersion)};
    if (cty.open(QIODevice::ReadOnly)) {
      places = dxcc_places::entities(cty.readAll().toStdString());
      LogBook const book = logBook();
      auto const *countries = book.countryData();
      for (auto &place : places) {
        QString const shown = countries->displayName(QString::fromStdString(place.name));
        if (!shown.isEmpty())
          place.name = shown.toStdString();
      }
    }
    map->view->setEntities(places);
    map->setFeedCallsFile(m_dataDir.absoluteFilePath(QStringLiteral("compound_calls_feed.txt")));
    followStation();
    if (m_made)
      m_made(*map);
    // The companions hear of a new dial or mode straight from the station
    // state, without the window's Status update: the map does the same.
    QObject::connect(&m_state, &StationState::dialFrequencyChanged, map,
                     [this] { followStation(); });
    QObject::connect(&m_state, &StationState::modeChanged, map, [this] { followStation(); });
    // It takes the colours of a style that changed as the window does.
    QObject::connect(&m_state, &StationState::darkStyleChanged, map,
                     [map](bool dark) { map->setDarkStyle(dark); });
  }
  auto *map = m_map.get();
  if (map->isMinimized())
    map->showNormal();
  else
    map->show();
  map->raise();
  map->activateWindow();
}

void ReceptionMapControl::followStation()
{
  if (m_map)
    m_map->setStation(m_config.my_callsign(), m_config.bands()->find(m_state.dialFrequency()),
                      m_state.mode());
}

void ReceptionMapControl::followOwnLocator()
{
  if (m_map)
    m_map->setOwnLocator(m_config.my_grid_full());
}
