// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own settings: the group "MainWindow" (geometry, splitter,
// directories, QSO fields, and the choices of its table) and the choices of
// the group "Common".

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

#include "lib/dec_data.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/cycle/window_logging.h"
#include "mainwindow/look/window_layout.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  // The mode names that have a menu action, in the mode table's order.
  QStringList const mode_names {"FT8", "FT4", "FT2",    "JT65",  "JT9+JT65",
                                "JT9", "T10", "MSK144", "WSPR-2"};

  // Spin boxes get a fixed start value first, so that their change handler
  // runs for the value read even when it equals the designed one.
  template <typename Box, typename Value>
  void set_in_order(Box *box, Value start, Value value)
  {
    box->setValue(start);
    box->setValue(value);
  }
}

// Every change of a bound action's check is the option's new value. The
// action's own handlers, connected by name when the form was set up, run
// first; a handler that sets the check back (a refused mode) has the last
// word, so the record takes the check as it stands, not the signal's value.
void MainWindow::bindOptions()
{
  for (auto const &option : window_settings::bound_options()) {
    auto *action = findChild<QAction *>(QLatin1String(option.shown));
    if (!action) {
      qCWarning(lcMainWindow, "The form has no action \"%s\"", option.shown);
      continue;
    }
    auto const field = option.field;
    connect(action, &QAction::toggled, this,
            [this, action, field](bool) { m_common.*field = action->isChecked(); });
  }
}

void MainWindow::setChecked(char const *objectName, bool checked)
{
  auto const name = QLatin1String(objectName);
  if (auto *action = findChild<QAction *>(name))
    action->setChecked(checked);
  else if (auto *button = findChild<QAbstractButton *>(name))
    button->setChecked(checked);
  else if (auto *group = findChild<QGroupBox *>(name))
    group->setChecked(checked);
  else
    qCWarning(lcMainWindow, "The form has no checkable \"%s\"", objectName);
}

bool MainWindow::isChecked(char const *objectName) const
{
  auto const name = QLatin1String(objectName);
  if (auto *action = findChild<QAction *>(name))
    return action->isChecked();
  if (auto *button = findChild<QAbstractButton *>(name))
    return button->isChecked();
  if (auto *group = findChild<QGroupBox *>(name))
    return group->isChecked();
  return false;
}

void MainWindow::readSettings()
{
  auto &s = *m_settings;
  setChecked("actionNarrow_controls", s.value("Common/NarrowControls", false).toBool());
  setChecked("actionMode_buttons", s.value("Common/ModeButtons", false).toBool());
  setChecked("actionBand_mode_buttons", s.value("Common/BandModeButtons", false).toBool());
  {
    QSignalBlocker block {ui->actionAlternative_layout};
    ui->actionAlternative_layout->setChecked(
        s.value("Common/ZOVI_vozazed/AlternativeLayout", false).toBool() &&
        m_layout->applyAlternativeLayout(true));
  }

  // The group's choices, shown among its remembered state in the order the
  // handlers they run expect.
  auto const c = window_settings::read_main(s);
  s.beginGroup(QStringLiteral("MainWindow"));
  m_layout->setFirstStart(!s.contains(m_layout->layoutKey("geometry")) &&
                          !s.contains(QStringLiteral("geometry")));
  restoreGeometry(
      s.value(m_layout->layoutKey("geometry"), s.value("geometry", saveGeometry())).toByteArray());
  restoreState(s.value(QStringLiteral("state"), saveState()).toByteArray());
  ui->splitter->restoreState(
      s.value(m_layout->layoutKey("vertSplitter"), s.value("vertSplitter")).toByteArray());
  auto const save_dir = m_config->save_directory().absolutePath();
  m_fileMenu->readSettings(s, save_dir);
  m_state.setTxFirst(c.txFirst);
  m_state.setRrr(c.rrr);
  ui->rrrCheckBox->setChecked(m_state.rrr());
  ui->rrr1CheckBox->setChecked(m_state.rrr());
  ui->pbSendRRR->setText(m_state.rrr() ? QStringLiteral("RRR") : QStringLiteral("RR73"));
  m_state.setCqWord(c.cqWord);
  ui->directionLineEdit->setText(c.cqWord);
  ui->pbCallCQ->setText(m_state.cqWord().isEmpty() ? QStringLiteral("CQ")
                                                   : QStringLiteral("CQ ") + m_state.cqWord());
  m_state.setDxCall(s.value(QStringLiteral("DXcall")).toString());
  m_state.setDxGrid(s.value(QStringLiteral("DXgrid")).toString());
  ui->wantedCall->setText(c.wantedCallList);
  ui->wantedCountry->setText(c.wantedCountryList);
  ui->wantedPrefix->setText(c.wantedPrefixList);
  ui->wantedGrid->setText(c.wantedGridList);
  if (s.contains(QStringLiteral("FreeText")))
    m_state.setMessage(StationState::FreeTextMessage,
                       s.value(QStringLiteral("FreeText")).toString());
  ui->cbMenus->setChecked(c.showMenus);
  ui->cbShowWanted->setChecked(c.showWanted);
  s.endGroup();

  // The station window always has its verifier, whose list is stored.
  m_common = window_settings::read_common(s, mode_names, {}, true);
  // A copy: the handlers that the checks run keep the record as they go.
  applyCommonSettings(window_settings::Common {m_common});
  // Only the options are stored: the presets they match are ticked anew.
  m_decodeMenus->refreshDecodePreset();
  // The dial shows its band at start: its MSK144 period is the one in use.
  if (m_stationWindow) {
    m_state.setMsk144Period(m_decodeMenus->mskPeriodOfBand(m_common.dialFreq));
    m_decodeMenus->mskMenuMark();
  }

  // What the rig is asked to read: the S meter's button and the power column.
  bool const snr = m_config->do_snr();
  if (snr)
    ui->S_meter_button->setText(ui->S_meter_button->isChecked() ? QStringLiteral("S0")
                                                                : QStringLiteral("dBm"));
  else
    ui->S_meter_button->setText(QCoreApplication::translate("QMainWindow", "S meter"));
  ui->S_meter_button->setEnabled(snr);
  reservePowerColumn(m_config && m_config->do_pwr());

  // As after a finished period: the decoder is not calling the DX station.
  dec_data.params.not_calling_dx = 1;
}

void MainWindow::applyCommonSettings(window_settings::Common const &c)
{
  auto pick = [this](QStringList const &names, int index) {
    if (index >= 0 && index < names.size())
      setChecked(names.at(index).toLatin1().constData(), true);
  };
  pick({QStringLiteral("actionMTAuto")}, c.ft8Threads == 0 ? 0 : -1);
  if (c.ft8Threads > 0)
    setChecked(QStringLiteral("actionMT%1").arg(c.ft8Threads).toLatin1().constData(), true);
  pick({"actionAcceptUDPCQ", "actionAcceptUDPCQ73", "actionAcceptUDPAny"}, c.acceptUdpReply - 1);
  m_state.setMode(c.mode);
  m_state.setModeTx(c.modeTx);
  for (auto *action : ui->actionFT8->actionGroup()->actions())
    if (action->data().toString() == c.mode)
      action->setChecked(true);
  if (m_state.mode().startsWith(QLatin1String("JT9")) && c.modeTx.startsWith(QLatin1String("JT9")))
    ui->pbTxMode->setText(QStringLiteral("Tx JT9  @"));
  else if (c.modeTx == QLatin1String("JT65"))
    ui->pbTxMode->setText(QStringLiteral("Tx JT65  #"));
  pick({"actionNone", "actionSave_decoded", "actionSave_all"}, c.saveWav);
  // The call-mode actions show the state's call mode.
  if (c.callMode >= 0 && c.callMode <= 3)
    m_state.setCallMode(c.callMode);
  // The call mode comes first: call priority waits for a mode that allows it.
  // The layout's switches among them were shown before the geometry
  // (readSettings) and are shown the same here.
  for (auto const &option : window_settings::bound_options())
    setChecked(option.shown, c.*option.field);
  // Its action has shown it to the state by now.
  m_state.setHoundMode(c.enableHoundMode);

  pick({"actionFT4SensStd", "actionFT4SensLow"}, c.ft4Sensitivity);
  pick({"actionFT4BgSensStd", "actionFT4BgSensLow"}, c.ft4BgSensitivity);
  pick({"", "actionFT4RXfLow", "actionFT4RXfMedium", "actionFT4RXfHigh"}, c.ft4QsoRxfSensitivity);
  pick({"", "actionFT4BgRXfLow", "actionFT4BgRXfMedium", "actionFT4BgRXfHigh"},
       c.ft4BgQsoRxfSensitivity);
  pick({"", "actionFT4BgFast", "actionFT4BgMedium", "actionFT4BgDeep"},
       c.ft4BgDepth >= 1 && c.ft4BgDepth <= 2 ? c.ft4BgDepth : 3);
  pick({"actionFT8SensMin", "actionlowFT8thresholds", "actionFT8subpass"}, c.ft8Sensitivity);
  m_decodeMenus->tickFromRecord();

  pick({"", "actionQuickDecode", "actionMediumDecode", "actionDeepestDecode"}, c.ndepth);
  set_in_order(ui->candListSpinBox, 5, c.candidateThinning);
  set_in_order(ui->DTCenterSpinBox, 0.1, c.dtCenter);
  setChecked(QStringLiteral("actionDecFT8cycles%1").arg(c.nft8Cycles).toLatin1().constData(), true);
  setChecked(QStringLiteral("actionDecFT8SWLcycles%1").arg(c.nft8SwlCycles).toLatin1().constData(),
             true);
  pick({"", "actionRXfLow", "actionRXfMedium", "actionRXfHigh"}, c.nft8QsoRxfSensitivity);
  pick({"", "actionFT4fast", "actionFT4medium", "actionFT4deep"}, c.nft4Depth);

  if (c.switchFilterOff) {
    setChecked("actionSwitch_Filter_OFF_at_sending_73", c.switchFilterOff == 1);
    setChecked("actionSwitch_Filter_OFF_at_getting_73", c.switchFilterOff == 2);
    // The automatic filter, checked above, chose the own 73 while neither
    // action was checked yet: the stored moment holds.
    m_common.switchFilterOff = c.switchFilterOff;
  }
  m_state.setTxLock(c.lockTxFreq);
  // Set twice, so that the value's listeners hear it even when it is the
  // one the state started with.
  m_state.setRxFrequency(100);
  m_state.setRxFrequency(c.rxFreq);
  set_in_order(ui->WSPRfreqSpinBox, 1400, c.wsprFreq);
  m_state.setTxFrequency(100);
  m_state.setTxFrequency(c.txFreq);
  ui->tabWidget->setCurrentIndex(c.guiTab);
  m_state.setSkipTx1(c.skipTx1);
  m_state.setWsprHopping(c.bandHopping);
  ui->swlButton->setChecked(c.swlMode);
  m_state.setFilterOn(c.filter);
  ui->AGCcButton->setChecked(c.agcCompensation);
  ui->hintButton->setChecked(c.hint);
  m_state.setAutoTx(c.quickCall);
  m_state.setAutoSeq(c.autoSequence);
  ui->spotLineEdit->setText(c.spotText);
  ui->cbClearCallsign->setChecked(c.clearWCallAtLog);
  ui->cbClearGrid->setChecked(c.clearWGridAtLog);
  ui->cbNoOwnCall->setChecked(c.noOwnCallWspr);
  ui->S_meter_button->setChecked(c.sMeterUnits);
}

window_settings::Common MainWindow::collectCommonSettings() const
{
  auto c = m_common;
  c.mode = m_state.mode();
  c.modeTx = m_state.modeTx();
  c.candidateThinning = ui->candListSpinBox->value();
  c.dtCenter = ui->DTCenterSpinBox->value();
  c.rxFreq = m_state.rxFrequency();
  c.wsprFreq = ui->WSPRfreqSpinBox->value();
  c.txFreq = m_state.txFrequency();
  c.skipTx1 = m_state.skipTx1();
  c.enableHoundMode = m_state.houndMode();
  c.bandHopping = m_state.wsprHopping();
  c.clearWCallAtLog = ui->cbClearCallsign->isChecked();
  c.clearWGridAtLog = ui->cbClearGrid->isChecked();
  c.noOwnCallWspr = ui->cbNoOwnCall->isChecked();
  c.sMeterUnits = ui->S_meter_button->isChecked();
  // The slider's level once this run has one, else the level read at start.
  if (auto const level = m_transmit ? m_transmit->txPowerKnown() : std::nullopt)
    c.outAttenuation = *level;
  c.alternativeLayout = m_layout->altLayoutShown();
  return c;
}

void MainWindow::writeSettings()
{
  auto &s = *m_settings;
  s.beginGroup(QStringLiteral("MainWindow"));
  s.setValue(m_layout->layoutKey("geometry"), saveGeometry());
  s.setValue(m_layout->layoutKey("geometryMinHint"), minimumSizeHint());
  s.setValue(QStringLiteral("state"), saveState());
  s.setValue(m_layout->layoutKey("vertSplitter"), ui->splitter->saveState());
  m_fileMenu->writeSettings(s, m_receive ? m_receive->replayPath() : m_fileMenu->replayFolder());
  s.setValue(QStringLiteral("DXcall"), m_state.dxCall());
  s.setValue(QStringLiteral("DXgrid"), m_state.dxGrid());
  s.setValue(QStringLiteral("FreeText"), m_state.message(StationState::FreeTextMessage));
  s.endGroup();
  window_settings::Main c;
  c.txFirst = m_state.txFirst();
  c.rrr = m_state.rrr();
  c.cqWord = m_state.cqWord();
  c.wantedCallList = ui->wantedCall->text();
  c.wantedCountryList = ui->wantedCountry->text();
  c.wantedPrefixList = ui->wantedPrefix->text();
  c.wantedGridList = ui->wantedGrid->text();
  c.showMenus = ui->cbMenus->isChecked();
  c.showWanted = ui->cbShowWanted->isChecked();
  window_settings::write_main(s, c);
  window_settings::write_common(s, collectCommonSettings());
  // The dial and band hopping (DialControl, BandHopping).
  if (m_dial)
    s.setValue(QStringLiteral("Common/DialFreq"), m_dial->monitoredDial());
  if (m_hopping)
    m_hopping->writeSettings(s);
}
