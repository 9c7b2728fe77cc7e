// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/reception_map.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>
#include <QVBoxLayout>

#include "maps/worldmap_view.h"

namespace
{
  const QString group = QStringLiteral("ReceptionMap");
}

ReceptionMap::ReceptionMap(QSettings *settings, KOVADateTime *clock, QWidget *parent)
  : QWidget(parent, Qt::Window)
  , m_settings(settings)
{
  view = new WorldMapView(this);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + tr("Reception Map"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  view->setClock(clock);
  resize(sizeHint());

  m_settings->beginGroup(group);
  if (!m_settings->value(QStringLiteral("viewHome"), true).toBool()) {
    bool okX = false, okY = false, okZoom = false;
    double const x = m_settings->value(QStringLiteral("viewX")).toDouble(&okX);
    double const y = m_settings->value(QStringLiteral("viewY")).toDouble(&okY);
    double const zoom = m_settings->value(QStringLiteral("viewZoom")).toDouble(&okZoom);
    if (okX && okY && okZoom)
      view->setView(x, y, zoom);
  }
  m_agesAction = new QAction(tr("Show age labels"), this);
  m_agesAction->setCheckable(true);
  m_agesAction->setChecked(m_settings->value(QStringLiteral("showAges"), true).toBool());
  m_prefixesAction = new QAction(tr("Show DXCC prefixes"), this);
  m_prefixesAction->setCheckable(true);
  m_prefixesAction->setChecked(m_settings->value(QStringLiteral("showPrefixes"), true).toBool());
  m_settings->endGroup();

  view->setMenuActions({m_agesAction, m_prefixesAction});
  view->setShowAges(m_agesAction->isChecked());
  view->setShowPrefixes(m_prefixesAction->isChecked());
  connect(m_agesAction, &QAction::toggled, this, [this](bool on) {
    keep("showAges", on);
    view->setShowAges(on);
  });
  connect(m_prefixesAction, &QAction::toggled, this, [this](bool on) {
    keep("showPrefixes", on);
    view->setShowPrefixes(on);
  });
}

ReceptionMap::~ReceptionMap() = default;

bool ReceptionMap::wasOpen(QSettings *settings)
{
  return settings->value(group + QStringLiteral("/open"), false).toBool();
}

void ReceptionMap::setStation(const QString &call, const QString &band, const QString &mode)
{
  if (call == m_ownCall && band == m_band && mode == m_mode)
    return;
  m_ownCall = call;
  m_band = band;
  m_mode = mode;
  view->setMode(mode);
}

void ReceptionMap::setOwnLocator(const QString &locator)
{
  view->setOwnLocator(locator);
}

void ReceptionMap::setDarkStyle(bool dark)
{
  view->setDarkStyle(dark);
}

void ReceptionMap::setHeardLog(reception_spots::HeardLog *log)
{
  m_heardLog = log;
}

void ReceptionMap::setLookups(Lookup grid, Lookup country, Lookup distance)
{
  m_gridLookup = std::move(grid);
  view->setLookups(std::move(country), std::move(distance));
}

void ReceptionMap::closeForExit()
{
  m_forExit = true;
  saveSettings(isVisible());
  close();
}

void ReceptionMap::closeEvent(QCloseEvent *event)
{
  if (!m_forExit)
    saveSettings(false);
  QWidget::closeEvent(event);
}

void ReceptionMap::saveSettings(bool open)
{
  m_settings->beginGroup(group);
  m_settings->setValue(QStringLiteral("viewHome"), view->atHome());
  auto const v = view->view();
  m_settings->setValue(QStringLiteral("viewX"), v.x);
  m_settings->setValue(QStringLiteral("viewY"), v.y);
  m_settings->setValue(QStringLiteral("viewZoom"), v.zoom);
  m_settings->setValue(QStringLiteral("open"), open);
  m_settings->endGroup();
}

void ReceptionMap::keep(const char *key, bool value)
{
  m_settings->setValue(group + QLatin1Char('/') + QLatin1String(key), value);
}
