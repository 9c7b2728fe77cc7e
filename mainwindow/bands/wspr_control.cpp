// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/bands/wspr_control.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "mainwindow/bands/wspr_band_hopping.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/window_logging.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/cycle/wspr_files.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/wspr_spots.h"
#include "settings/configuration.h"

namespace
{
  // Notices stay on the status bar for 10000 ms, that is 10 s; the refusal and both process
  // handlers below use it.
  int const status_notice_ms = 10000;

  // The window's own texts, translated as they were there.
  QString mwTr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }
}

// Each View widget writes its value into the shared settings record m_common, and the Tx
// percentage also feeds the band-hopping scheduler.
WsprControl::WsprControl(View const &view, QMainWindow &window, StationState &state,
                         Configuration &config, KOVADateTime &clock, QSettings *settings,
                         QDir const &dataDir, AllTxtLines &allTxt, window_settings::Common &common)
  : m_view {view}
  , m_window {window}
  , m_state {state}
  , m_config {&config}
  , m_clock {&clock}
  , m_dataDir {dataDir}
  , m_allTxt {allTxt}
  , m_common {common}
  , m_hopping {std::make_unique<WSPRBandHopping>(settings, &config, &clock, &window)}
{
  connect(m_view.txPercent, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    m_common.txPercent = value;
    // A percentage of 0 means no transmissions, so Tx Next is unchecked and disabled. Going back
    // to 1 or more only enables it again; it stays unchecked.
    if (value < 1) {
      m_view.txNext->setChecked(false);
      m_view.txNext->setEnabled(false);
    } else {
      m_view.txNext->setEnabled(true);
    }
  });
  connect(m_view.uploadSpots, &QCheckBox::toggled, this, [this](bool checked) {
    m_common.uploadSpots = checked;
    // When unchecked, the box gets a yellow background converted for the dark style. Checking it
    // clears the style sheet.
    m_view.uploadSpots->setStyleSheet(
        checked ? QString {}
                : QStringLiteral("QCheckBox{background: %1}")
                      .arg(Radio::convert_dark(QStringLiteral("#ffff00"), m_state.darkStyle())));
  });
  connect(m_view.txPower, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    // The item begins with the power in dBm, then a blank; no item, no text.
    QString const text = m_view.txPower->itemText(index);
    int const blank = text.indexOf(QLatin1Char(' '));
    // For example, "30 dBm" has its blank at 2, so "30" gives 30. An item with no blank is read
    // whole, and an invalid index gives empty text, which reads as 0.
    m_common.dBm = (blank < 0 ? text : text.left(blank)).toInt();
  });
  // valueChanged fires only on later changes, so the scheduler is seeded with the value the spin
  // box holds now.
  m_hopping->set_tx_percent(m_view.txPercent->value());
  connect(m_view.txPercent, qOverload<int>(&QSpinBox::valueChanged), m_hopping.get(),
          &WSPRBandHopping::set_tx_percent);
  connect(m_view.bandHoppingSchedule, &QAbstractButton::clicked, m_hopping.get(),
          &WSPRBandHopping::show_dialog);
  m_tuneTimer.setSingleShot(true);
  // A one-shot of 2.5 s; its timeout asks for the hop's tune to end. hopTuneDue is true while it
  // runs.
  m_tuneTimer.setInterval(2500);
  connect(&m_tuneTimer, &QTimer::timeout, this, [this] { emit tuneAsked(false); });
  // The timer ends the hop's own carrier: a tune ended otherwise takes it
  // along, and a tune the operator starts after it is his.
  connect(&m_state, &StationState::tuningChanged, this, [this](bool on) {
    if (!on)
      m_tuneTimer.stop();
  });
  connect(&m_bandSwitchProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    // Only failing to start and crashing are reported. A crash also emits finished with CrashExit,
    // which the finished handler skips, so each crash is reported once.
    if (e != QProcess::FailedToStart && e != QProcess::Crashed)
      return;
    QString const text = mwTr("The band switching program %1 failed: %2")
                             .arg(m_bandSwitchProcess.program(), m_bandSwitchProcess.errorString());
    qCWarning(lcMainWindow) << text;
    m_allTxt.writeToALLTXT(text);
    m_window.statusBar()->showMessage(text, status_notice_ms);
  });
  connect(&m_bandSwitchProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
          [this](int code, QProcess::ExitStatus status) {
            // A zero exit is silent, and a crash was already reported by errorOccurred.
            if (status != QProcess::NormalExit || code == 0)
              return;
            QString const text = mwTr("The band switching program %1 ended with code %2")
                                     .arg(m_bandSwitchProcess.program())
                                     .arg(code);
            qCWarning(lcMainWindow) << text;
            m_allTxt.writeToALLTXT(text);
            m_window.statusBar()->showMessage(text, status_notice_ms);
          });
}

WsprControl::~WsprControl()
{
  // A running process is killed and given up to 1 s to finish before it is destroyed with this
  // object.
  if (m_bandSwitchProcess.state() != QProcess::NotRunning) {
    m_bandSwitchProcess.kill();
    m_bandSwitchProcess.waitForFinished(1000);
  }
}

void WsprControl::endTunePeriod()
{
  m_state.setWsprTunePeriod(false);
}

void WsprControl::WSPR_scheduling()
{
  // Cleared first so that each return below leaves a fresh decision. Without an online, non-dummy
  // rig or with hopping unchecked, only the scheduler's transmit choice is used.
  m_state.setWsprTxScheduled(false);
  if (!m_config->is_transceiver_online() || m_config->is_dummy_rig() ||
      !m_view.bandHopping->isChecked()) {
    m_state.setWsprTxScheduled(m_hopping->next_is_tx());
    return;
  }
  auto const hop = m_hopping->next_hop(m_state.txEnabled());
  m_state.setWsprTxScheduled(hop.transmit);
  // The band combo shows the working frequencies, a row each.
  auto const *rows = m_config->frequencies();
  // A row of -1 or one equal to rowCount leaves the dial and tune state untouched, though the
  // transmit decision above still stands.
  if (!rows || hop.frequency_row < 0 || hop.frequency_row >= rows->rowCount())
    return;
  emit bandRowChosen(hop.frequency_row);
  // This is looked up after bandRowChosen returns, when the dial has moved. A name such as "20m"
  // becomes "20", the program's single argument.
  QString band = m_config->bands()->find(m_state.dialFrequency());
  band.remove(QLatin1Char('m'));
  runBandSwitchProgram(band);
  // Any previous hop's tune period is cleared before this hop decides on its own.
  m_state.setWsprTunePeriod(false);
  // A carrier the operator already holds is his: the hop neither takes it
  // over nor ends it.
  if (hop.tune && !m_state.tuning()) {
    m_state.setWsprTunePeriod(true);
    emit tuneAsked(true);
    // The timer ends this carrier 2.5 s after it was asked for.
    m_tuneTimer.start();
  }
}

void WsprControl::runBandSwitchProgram(QString const &band)
{
  // Only a program the operator named by its full path: nothing found
  // lying beside this program is ever run, and no shell reads the band.
  QString const program = m_hopping->band_switch_program();
  if (program.isEmpty())
    return;
  QString refusal;
  QFileInfo const info {program};
  // The checks run in order: a relative path, then a path that is not an executable regular file,
  // then a run from the last hop that is still going. The first one that fails gives the reason
  // shown.
  if (!info.isAbsolute())
    refusal = mwTr("it is not given by its full path");
  else if (!info.isFile() || !info.isExecutable())
    refusal = mwTr("it is not an executable file");
  else if (m_bandSwitchProcess.state() != QProcess::NotRunning)
    refusal = mwTr("it is still running from the last hop");
  if (!refusal.isEmpty()) {
    QString const text =
        mwTr("The band switching program %1 was not run: %2").arg(program, refusal);
    qCWarning(lcMainWindow) << text;
    m_allTxt.writeToALLTXT(text);
    m_window.statusBar()->showMessage(text, status_notice_ms);
    return;
  }
  // The band goes to the program as one argument, and the program is started directly rather than
  // through a shell.
  m_bandSwitchProcess.start(QDir::toNativeSeparators(info.absoluteFilePath()), {band});
}

void WsprControl::WSPR_history(quint64 dial, int count)
{
  // The period time comes from the program clock in UTC, so it follows the station's time offset.
  wspr_files::history(&m_window, m_dataDir, m_clock->currentDateTimeUtc2(), dial, count);
}
