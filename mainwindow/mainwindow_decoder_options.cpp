// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers of the Decode menu: decoder threads, bandwidth, presets and expert
// options. The on/off options are wired by name to their form objects, each
// family of choices to one ...Chosen handler with the chosen value as the
// action's data. Every option lands in the window's settings record, which
// the decode request reads and the settings file keeps; the exclusive groups
// keep one mark per menu, and the re-tick functions below put the marks back
// from the record where the record changes without a click.

#include <QAction>
#include <QActionGroup>

#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

namespace
{
  int value_of(QAction const *action)
  {
    return action->data().toInt();
  }

  // Checks the member of `group` whose data is `value`; none for a value no
  // member stands for.
  void tick(QActionGroup *group, int value)
  {
    if (!group)
      return;
    for (auto *member : group->actions())
      if (member->data().toInt() == value) {
        member->setChecked(true);
        return;
      }
  }
}

void MainWindow::ft8ThreadsChosen(QAction *action)
{
  m_common.ft8Threads = value_of(action);
}

void MainWindow::ft8CyclesChosen(QAction *action)
{
  m_common.nft8Cycles = value_of(action);
}

void MainWindow::ft8SwlCyclesChosen(QAction *action)
{
  m_common.nft8SwlCycles = value_of(action);
}

void MainWindow::ft8RxfSensitivityChosen(QAction *action)
{
  m_common.nft8QsoRxfSensitivity = value_of(action);
}

// The three sensitivities are a group: only the member checked writes, so
// the one the group unchecks cannot undo the choice.
void MainWindow::on_actionFT8SensMin_toggled(bool checked)
{
  if (checked)
    m_common.ft8Sensitivity = 0;
}

void MainWindow::on_actionlowFT8thresholds_toggled(bool checked)
{
  if (checked)
    m_common.ft8Sensitivity = 1;
}

void MainWindow::on_actionFT8subpass_toggled(bool checked)
{
  if (checked)
    m_common.ft8Sensitivity = 2;
}

void MainWindow::on_actionFT8DeepOSD_toggled(bool checked)
{
  m_common.ft8DeepOsd = checked;
}

void MainWindow::on_actionFT8TwoSlicings_toggled(bool checked)
{
  m_common.ft8TwoSlicings = checked;
}

void MainWindow::on_actionFT8AltPass_toggled(bool checked)
{
  m_common.ft8AltPass = checked;
}

void MainWindow::ft8EnsembleChosen(QAction *action)
{
  m_common.ft8EnsembleEffort = value_of(action);
}

void MainWindow::on_actionFT8BgEnabled_toggled(bool checked)
{
  m_common.ft8BgEnabled = checked;
}

void MainWindow::on_actionFT8BgSWL_toggled(bool checked)
{
  m_common.ft8BgSwlMode = checked;
}

void MainWindow::ft8BgCyclesChosen(QAction *action)
{
  m_common.nft8BgCycles = value_of(action);
  setBackgroundActions();
}

void MainWindow::ft8BgSwlCyclesChosen(QAction *action)
{
  m_common.nft8BgSwlCycles = value_of(action);
  setBackgroundActions();
}

void MainWindow::ft8BgRxfSensitivityChosen(QAction *action)
{
  m_common.nft8BgQsoRxfSensitivity = value_of(action);
  setBackgroundActions();
}

void MainWindow::ft8BgSensitivityChosen(QAction *action)
{
  m_common.ft8BgSensitivity = value_of(action);
  setBackgroundActions();
}

void MainWindow::on_actionFT8BgDeepOSD_toggled(bool checked)
{
  m_common.ft8BgDeepOsd = checked;
}

void MainWindow::on_actionFT8BgTwoSlicings_toggled(bool checked)
{
  m_common.ft8BgTwoSlicings = checked;
}

void MainWindow::on_actionFT8BgAltPass_toggled(bool checked)
{
  m_common.ft8BgAltPass = checked;
}

void MainWindow::on_actionFT8BgClassic_toggled(bool checked)
{
  m_common.ft8BgClassicCycles = checked ? 6 : 0;
  refreshDecodePreset();
}

void MainWindow::ft8BgEnsembleChosen(QAction *action)
{
  m_common.ft8BgEnsembleEffort = value_of(action);
  setBackgroundActions();
}

void MainWindow::on_actionFT8EarlyStart_toggled(bool checked)
{
  m_common.ft8EarlyStart = checked;
}

void MainWindow::on_actionFT8WidebandDXCallSearch_toggled(bool checked)
{
  m_common.ft8WideDxCallSearch = checked;
}

void MainWindow::ft4DepthChosen(QAction *action)
{
  m_common.nft4Depth = value_of(action);
}

void MainWindow::on_actionFT4AltPass_toggled(bool checked)
{
  m_common.ft4AltPass = checked;
}

void MainWindow::on_actionFT4DeepOSD_toggled(bool checked)
{
  m_common.ft4DeepOsd = checked;
}

void MainWindow::on_actionFT4TwoSlicings_toggled(bool checked)
{
  m_common.ft4TwoSlicings = checked;
}

void MainWindow::ft4EnsembleChosen(QAction *action)
{
  m_common.ft4EnsembleEffort = value_of(action);
}

void MainWindow::ft4SensitivityChosen(QAction *action)
{
  m_common.ft4Sensitivity = value_of(action);
}

void MainWindow::ft4RxfSensitivityChosen(QAction *action)
{
  m_common.ft4QsoRxfSensitivity = value_of(action);
  tick(ui->actionFT4BgRXfLow->actionGroup(), m_common.ft4BgQsoRxfSensitivity);
}

void MainWindow::ft4BgDepthChosen(QAction *action)
{
  m_common.ft4BgDepth = value_of(action);
}

void MainWindow::ft4BgEnsembleChosen(QAction *action)
{
  m_common.ft4BgEnsemble = value_of(action);
}

void MainWindow::ft4BgSensitivityChosen(QAction *action)
{
  m_common.ft4BgSensitivity = value_of(action);
}

// The receive entry is re-ticked first: with no valid receive range stored it
// takes the level just chosen for the background.
void MainWindow::ft4BgRxfSensitivityChosen(QAction *action)
{
  m_common.ft4BgQsoRxfSensitivity = value_of(action);
  auto const receive = m_common.ft4QsoRxfSensitivity;
  tick(ui->actionFT4RXfLow->actionGroup(),
       receive >= 1 && receive <= 3 ? receive : m_common.ft4BgQsoRxfSensitivity);
  action->setChecked(true);
}

void MainWindow::on_actionFT4BgEnabled_toggled(bool checked)
{
  m_common.ft4BgEnabled = checked;
}

void MainWindow::on_actionFT4BgAltPass_toggled(bool checked)
{
  m_common.ft4BgAltPass = checked;
}

void MainWindow::on_actionFT4BgDeepOSD_toggled(bool checked)
{
  m_common.ft4BgDeepOsd = checked;
}

void MainWindow::on_actionFT4BgTwoSlicings_toggled(bool checked)
{
  m_common.ft4BgTwoSlicings = checked;
}

void MainWindow::on_actionFT4BgResidual_toggled(bool checked)
{
  m_common.ft4BgResidual = checked;
}

void MainWindow::ft2EnsembleChosen(QAction *action)
{
  m_common.ft2Ensemble = value_of(action);
}

void MainWindow::ft2BgEnsembleChosen(QAction *action)
{
  m_common.ft2BgEnsemble = value_of(action);
}

void MainWindow::on_actionFT2BgEnabled_toggled(bool checked)
{
  m_common.ft2BgEnabled = checked;
}

void MainWindow::jt9DepthChosen(QAction *action)
{
  m_common.ndepth = value_of(action);
}

void MainWindow::setBackgroundActions()
{
  auto const &c = m_common;
  ui->actionFT8BgEnabled->setChecked(c.ft8BgEnabled);
  ui->actionFT8BgSWL->setChecked(c.ft8BgSwlMode);
  tick(ui->actionBgCycles3->actionGroup(), c.nft8BgCycles);
  tick(ui->actionBgSWLcycles3->actionGroup(), c.nft8BgSwlCycles);
  tick(ui->actionBgRXfLow->actionGroup(), c.nft8BgQsoRxfSensitivity);
  tick(ui->actionBgSensMin->actionGroup(), c.ft8BgSensitivity);
  ui->actionFT8BgDeepOSD->setChecked(c.ft8BgDeepOsd);
  ui->actionFT8BgTwoSlicings->setChecked(c.ft8BgTwoSlicings);
  ui->actionFT8BgAltPass->setChecked(c.ft8BgAltPass);
  ui->actionFT8BgClassic->setChecked(c.ft8BgClassicCycles > 0);
  tick(ui->actionFT8BgOff->actionGroup(), c.ft8BgEnsembleEffort < 0 ? -1 : c.ft8BgEnsembleEffort);
}

void MainWindow::setEnsembleEffortAction()
{
  auto const effort = m_common.ft8EnsembleEffort;
  tick(ui->actionFT8EnsembleOff->actionGroup(), effort < -2 ? -1 : effort);
}

void MainWindow::setFT4EnsembleAction()
{
  tick(ui->actionFT4EnsembleOff->actionGroup(), m_common.ft4EnsembleEffort);
}

void MainWindow::setFT4BgEnsembleAction()
{
  tick(ui->actionFT4BgEnsembleOff->actionGroup(), m_common.ft4BgEnsemble);
}

void MainWindow::setFT4BgEffortAction()
{
  auto const depth = m_common.ft4BgDepth;
  tick(ui->actionFT4BgFast->actionGroup(), depth == 1 || depth == 2 ? depth : 3);
}

void MainWindow::setFT4RXfActions()
{
  tick(ui->actionFT4RXfLow->actionGroup(), m_common.ft4QsoRxfSensitivity);
  tick(ui->actionFT4BgRXfLow->actionGroup(), m_common.ft4BgQsoRxfSensitivity);
}

void MainWindow::setFT4SensAction()
{
  tick(ui->actionFT4SensStd->actionGroup(), m_common.ft4Sensitivity == 1 ? 1 : 0);
}

void MainWindow::setFT4BgSensAction()
{
  tick(ui->actionFT4BgSensStd->actionGroup(), m_common.ft4BgSensitivity == 1 ? 1 : 0);
}

void MainWindow::setFT2EnsembleActions()
{
  auto const ensemble = m_common.ft2Ensemble;
  tick(ui->actionFT2EnsembleOff->actionGroup(), ensemble == -1 || ensemble == -2 ? ensemble : 0);
  auto const background = m_common.ft2BgEnsemble;
  tick(ui->actionFT2BgEnsembleOff->actionGroup(),
       background == -1 || background == 3 || background == 6 ? background : 0);
}
