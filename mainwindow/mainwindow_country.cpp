// The country of a call, from the log book in use: the contest session's
// while a contest is on, else the main log. The settings get the same
// lookup for their own-station check.

#include "logbook/countrydat.h"
#include "logbook/logbook.h"
#include "mainwindow/log_upkeep.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"

const LogBook &MainWindow::logBookInUse() const
{
  const bool contest = m_config && m_config->contest().active;
  return contest ? m_logUpkeep->contestLogBook() : m_logUpkeep->mainLogBook();
}

QString MainWindow::dxccOf(QString const &call) const
{
  if (!m_logUpkeep)
    return {};
  QString record;
  logBookInUse().getDXCC(call, record);
  return record;
}

void MainWindow::setupCountryLookup()
{
  // A null record while no country data is loaded tells the settings there
  // is nothing to check against, rather than "unknown country".
  m_config->set_country_lookup([this](QString const &call) {
    if (!m_logUpkeep)
      return QString {};
    const CountryDat *countries = logBookInUse().countryData();
    if (!countries || countries->isEmpty())
      return QString {};
    return dxccOf(call);
  });
}
