// SPDX-License-Identifier: GPL-3.0-or-later
// The band choice and the dial: their set-up and what the dial and band
// hopping ask of the window itself; the work is DialControl's and
// BandHopping's.

#include <QAction>
#include <QComboBox>
#include <QSettings>
#include <QStatusBar>

#include "decodes/qsohistory.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/band_change.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupDial()
{
  // The window starts on the dial it was left on; the rig's first report
  // takes over from there.
  quint64 const saved =
      m_settings->value(QStringLiteral("Common/DialFreq"), 14076000).toULongLong();
  m_dial->setMonitoredDial(saved);
  if (m_state.dialFrequency() == 0)
    m_state.setDialFrequency(saved);
  m_dial->bindBandCombo();
  BandHopping::Station const station {
      [this](QString const &mode, quint64 hz, QString const &refusal, QString const &source) {
        return m_dial->qsyTo(mode, hz, refusal, source);
      },
      [this] { return m_dial->rigStateKnown(); }, [this] { return m_transmit->pttRequested(); }};
  m_hopping =
      std::make_unique<BandHopping>(BandHopping::View {ui->tabWidget}, m_state, *m_config, *m_clock,
                                    station, m_allTxt, static_cast<BandHopping::Host &>(*this));
  bindBandHopping();
  connect(m_hopping.get(), &BandHopping::started, m_automation.get(),
          [this] { m_automation->waitCallCheck(QString {}); });
  // The operator's Monitor off ends hopping.
  connect(m_receive.get(), &ReceiveControl::hoppingToStop, m_hopping.get(),
          &BandHopping::stopHopping);
  // Every rebuild of the band buttons rebuilds the hop list.
  connect(m_dial.get(), &DialControl::bandButtonsRebuilt, m_hopping.get(),
          &BandHopping::rebuildHopList);
  m_hopping->rebuildHopList();
  m_hopping->readSettings(*m_settings);
  // A mode switched by hand ends hopping; a hop's own switch does not.
  connect(&m_state, &StationState::modeChanged, this, [this] {
    if (m_hopping && !m_state.programBandChange())
      m_hopping->stopHopping(tr("the band or mode was changed"));
  });
}

void MainWindow::set_scheduler(QString const &entry, bool mixed)
{
  auto const qsy = band_change::scheduler_entry(entry, mixed);
  if (!qsy) {
    // A frequency that is no number would move the dial to 0 Hz.
    if (m_config->write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("Scheduler entry skipped, no frequency: ") + entry);
    return;
  }
  if (m_dial)
    m_dial->qsyTo(qsy->mode, qsy->hz,
                  QStringLiteral("Scheduler entry skipped, mode not available now: ") + entry,
                  QStringLiteral("scheduler"));
}

void MainWindow::showStatusMessage(QString const &text, int ms)
{
  statusBar()->showMessage(text, ms);
}
