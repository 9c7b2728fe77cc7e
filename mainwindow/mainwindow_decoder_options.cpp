// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers of the Decode menu that do more than keep their option: presets,
// background cycles and the re-tick functions. Every option lands in the
// window's settings record, which the decode request reads and the settings
// file keeps: the on/off options through one binding over the option table
// (MainWindow::bindOptions), the families of choices that only keep their
// value through the family table (mainwindow_action_families.cpp); the
// exclusive groups keep one mark per menu, and the re-tick functions below
// put the marks back from the record where the record changes without a
// click.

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

void MainWindow::ft4RxfSensitivityChosen(QAction *action)
{
  m_common.ft4QsoRxfSensitivity = value_of(action);
  tick(ui->actionFT4BgRXfLow->actionGroup(), m_common.ft4BgQsoRxfSensitivity);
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
