// SPDX-License-Identifier: GPL-3.0-or-later
// The WSPR frequency's handler, wired by name to its form object; the WSPR
// controls, the periods' plan and history (WsprControl) and the band
// scheduler.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "mainwindow/bands/wspr_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/band_change.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::on_WSPRfreqSpinBox_valueChanged(int value)
{
  m_state.setTxFrequency(value);
}

void MainWindow::setupWspr()
{
  // The tick reads the Tx Next button itself when it decides on the period.
  WsprControl::View const view {ui->band_hopping_group_box,
                                ui->band_hopping_schedule_push_button,
                                ui->sbTxPercent,
                                ui->pbTxNext,
                                ui->cbUploadWSPR_Spots,
                                ui->TxPowerComboBox};
  m_wspr = std::make_unique<WsprControl>(view, *this, m_state, *m_config, *m_clock, m_settings,
                                         m_dataDir, m_allTxt, m_common);
  // A hop picks its band through the band combo's owner and keys its tune
  // as the Tune button does.
  connect(m_wspr.get(), &WsprControl::bandRowChosen, m_dial.get(), &DialControl::chooseBandRow);
  connect(m_wspr.get(), &WsprControl::tuneAsked, m_transmit.get(), &TransmitControl::tuneClicked);
}

void MainWindow::bandSchedulerTick()
{
  QList<band_change::Slot> const entries {{m_config->sched_hh_1(), m_config->sched_mm_1(),
                                           m_config->sched_band_1(), m_config->sched_mix_1()},
                                          {m_config->sched_hh_2(), m_config->sched_mm_2(),
                                           m_config->sched_band_2(), m_config->sched_mix_2()},
                                          {m_config->sched_hh_3(), m_config->sched_mm_3(),
                                           m_config->sched_band_3(), m_config->sched_mix_3()},
                                          {m_config->sched_hh_4(), m_config->sched_mm_4(),
                                           m_config->sched_band_4(), m_config->sched_mix_4()},
                                          {m_config->sched_hh_5(), m_config->sched_mm_5(),
                                           m_config->sched_band_5(), m_config->sched_mix_5()}};
  int const due = band_change::due_slot(entries, m_clock->currentDateTimeUtc2().time(),
                                        m_config->usesched(), m_state.txEnabled());
  if (due >= 0)
    set_scheduler(entries[due].band, entries[due].mixed);
}
