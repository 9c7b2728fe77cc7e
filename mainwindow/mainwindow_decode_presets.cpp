// SPDX-License-Identifier: GPL-3.0-or-later
// The FT8, FT4 and FT2 decoding presets of the Decode menu: a preset writes
// its whole recipe into the window's settings record and re-ticks the option
// menus; after any option change the preset entries and the preset lamp show
// which preset, if any, the options now equal. Only the options are stored;
// the ticked preset is worked out from them again at the next start.

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decode_presets.h"
#include "mainwindow/station/decode_request.h"
#include "ui_mainwindow.h"

using namespace decode_presets;

namespace
{
  // The FT8 preset entries in menu order; Ensemble (4) has none.
  int ft8_preset_of_entry(int entry)
  {
    return entry >= ft8_ensemble ? entry + 1 : entry;
  }

  // Ticks the entry of `group` with data `entry`, or clears the group's mark
  // for a negative one.
  void mark(QActionGroup *group, int entry)
  {
    for (auto *member : group->actions())
      if (entry >= 0 && member->data().toInt() == entry) {
        member->setChecked(true);
        return;
      }
    if (entry < 0)
      if (auto *checked = group->checkedAction())
        checked->setChecked(false);
  }

  void tick_value(QActionGroup *group, int value)
  {
    for (auto *member : group->actions())
      if (member->data().toInt() == value) {
        member->setChecked(true);
        return;
      }
  }
}

int MainWindow::decoderThreads() const
{
  return decode_request::thread_count(m_common.ft8Threads, QThread::idealThreadCount());
}

void MainWindow::ft8PresetChosen(QAction *action)
{
  // Clicking the preset already ticked takes the tick away and changes no
  // option.
  if (action->isChecked())
    applyDecodePreset(ft8_preset_of_entry(action->data().toInt()));
}

void MainWindow::applyDecodePreset(int preset)
{
  int const t = decoderThreads();
  applyDecodeRecipe(ft8_recipe(preset, t), ft8_receive_ensemble(preset, t), false, true);
}

void MainWindow::applyDecodeRecipe(Ft8Recipe const &recipe, int ensemble, bool earlyStart,
                                   bool wideband)
{
  auto &c = m_common;
  c.swlMode = recipe.swl;
  ui->swlButton->setChecked(recipe.swl);
  if (recipe.cycles >= 3 && recipe.cycles <= 9) {
    c.nft8Cycles = recipe.cycles;
    tick_value(ui->actionDecFT8cycles3->actionGroup(), recipe.cycles);
  }
  if (recipe.swlCycles >= 3 && recipe.swlCycles <= 9) {
    c.nft8SwlCycles = recipe.swlCycles;
    tick_value(ui->actionDecFT8SWLcycles3->actionGroup(), recipe.swlCycles);
  }
  if (recipe.sensitivity >= 0 && recipe.sensitivity <= 2) {
    c.ft8Sensitivity = recipe.sensitivity;
    tick_value(ui->actionFT8SensMin->actionGroup(), recipe.sensitivity);
  }
  if (recipe.rxfRange >= 1 && recipe.rxfRange <= 3) {
    c.nft8QsoRxfSensitivity = recipe.rxfRange;
    tick_value(ui->actionRXfLow->actionGroup(), recipe.rxfRange);
  }
  c.ft8DeepOsd = recipe.deepOsd;
  c.ft8TwoSlicings = recipe.twoSlicings;
  c.ft8AltPass = recipe.altPass;
  ui->actionFT8DeepOSD->setChecked(recipe.deepOsd);
  ui->actionFT8TwoSlicings->setChecked(recipe.twoSlicings);
  ui->actionFT8AltPass->setChecked(recipe.altPass);
  c.ft8EnsembleEffort = ensemble;
  setEnsembleEffortAction();
  c.ft8BgEnabled = recipe.bgEnabled;
  c.ft8BgSwlMode = recipe.bgSwl;
  c.nft8BgCycles = recipe.bgCycles;
  c.nft8BgSwlCycles = recipe.bgSwlCycles;
  c.ft8BgSensitivity = recipe.bgSensitivity;
  c.nft8BgQsoRxfSensitivity = recipe.bgRxfRange;
  c.ft8BgDeepOsd = recipe.bgDeepOsd;
  c.ft8BgTwoSlicings = recipe.bgTwoSlicings;
  c.ft8BgAltPass = recipe.bgAltPass;
  c.ft8BgEnsembleEffort = recipe.bgEnsemble;
  c.ft8BgClassicCycles = recipe.bgClassic;
  setBackgroundActions();
  c.ft8EarlyStart = earlyStart;
  c.ft8WideDxCallSearch = wideband;
  ui->actionFT8EarlyStart->setChecked(earlyStart);
  ui->actionFT8WidebandDXCallSearch->setChecked(wideband);
  refreshDecodePreset();
}

Ft8Recipe MainWindow::currentFt8Recipe() const
{
  auto const &c = m_common;
  Ft8Recipe r;
  r.swl = c.swlMode;
  r.cycles = c.nft8Cycles;
  r.swlCycles = c.nft8SwlCycles;
  r.sensitivity = c.ft8Sensitivity;
  r.rxfRange = c.nft8QsoRxfSensitivity;
  r.deepOsd = c.ft8DeepOsd;
  r.twoSlicings = c.ft8TwoSlicings;
  r.altPass = c.ft8AltPass;
  r.ensemble = ft8_resolved_ensemble(c.ft8EnsembleEffort, decoderThreads());
  r.bgEnabled = c.ft8BgEnabled;
  r.bgSwl = c.ft8BgSwlMode;
  r.bgCycles = c.nft8BgCycles;
  r.bgSwlCycles = c.nft8BgSwlCycles;
  r.bgSensitivity = c.ft8BgSensitivity;
  r.bgRxfRange = c.nft8BgQsoRxfSensitivity;
  r.bgDeepOsd = c.ft8BgDeepOsd;
  r.bgTwoSlicings = c.ft8BgTwoSlicings;
  r.bgAltPass = c.ft8BgAltPass;
  r.bgEnsemble = c.ft8BgEnsembleEffort;
  r.bgClassic = c.ft8BgClassicCycles;
  return r;
}

Ft4Recipe MainWindow::currentFT4Recipe() const
{
  auto const &c = m_common;
  Ft4Recipe r;
  r.depth = c.nft4Depth;
  r.altPass = c.ft4AltPass;
  r.ensemble = c.ft4EnsembleEffort;
  r.deepOsd = c.ft4DeepOsd;
  r.bgEnsemble = c.ft4BgEnsemble;
  r.bgDepth = c.ft4BgDepth;
  r.bgDeepOsd = c.ft4BgDeepOsd;
  r.bgAltPass = c.ft4BgAltPass;
  r.bgTwoSlicings = c.ft4BgTwoSlicings;
  r.sensitivity = c.ft4Sensitivity;
  r.bgResidual = c.ft4BgResidual;
  r.bgSensitivity = c.ft4BgSensitivity;
  r.twoSlicings = c.ft4TwoSlicings;
  r.bgEnabled = c.ft4BgEnabled;
  r.rxfRange = c.ft4QsoRxfSensitivity;
  r.bgRxfRange = c.ft4BgQsoRxfSensitivity;
  return r;
}

Ft4Recipe MainWindow::currentFT2Recipe() const
{
  auto const &c = m_common;
  Ft4Recipe r;
  r.depth = c.ft2Depth;
  r.altPass = c.ft2AltPass;
  r.ensemble = c.ft2Ensemble;
  r.deepOsd = c.ft2DeepOsd;
  r.bgEnsemble = c.ft2BgEnsemble;
  r.bgDepth = c.ft2BgDepth;
  r.bgDeepOsd = c.ft2BgDeepOsd;
  r.bgAltPass = c.ft2BgAltPass;
  r.bgTwoSlicings = c.ft2BgTwoSlicings;
  r.sensitivity = c.ft2Sensitivity;
  r.bgResidual = c.ft2BgResidual;
  r.bgSensitivity = c.ft2BgSensitivity;
  r.twoSlicings = c.ft2TwoSlicings;
  r.bgEnabled = c.ft2BgEnabled;
  r.rxfRange = c.ft2RxfSens;
  r.bgRxfRange = c.ft2BgRxfSens;
  return r;
}

void MainWindow::ft4PresetChosen(QAction *action)
{
  applyFT4Preset(action->data().toInt());
}

void MainWindow::applyFT4Preset(int preset)
{
  auto const r = ft4_recipe(preset);
  auto &c = m_common;
  c.nft4Depth = r.depth;
  c.ft4AltPass = r.altPass;
  c.ft4EnsembleEffort = r.ensemble;
  c.ft4DeepOsd = r.deepOsd;
  c.ft4BgEnsemble = r.bgEnsemble;
  c.ft4BgDepth = r.bgDepth;
  c.ft4BgDeepOsd = r.bgDeepOsd;
  c.ft4BgAltPass = r.bgAltPass;
  c.ft4BgTwoSlicings = r.bgTwoSlicings;
  c.ft4Sensitivity = r.sensitivity;
  c.ft4BgResidual = r.bgResidual;
  c.ft4BgSensitivity = r.bgSensitivity;
  c.ft4TwoSlicings = r.twoSlicings;
  c.ft4BgEnabled = r.bgEnabled;
  c.ft4QsoRxfSensitivity = r.rxfRange;
  c.ft4BgQsoRxfSensitivity = r.bgRxfRange;
  c.ft4BgMargin = ft4_margin(preset);
  ui->actionFT4BgDeepOSD->setChecked(r.bgDeepOsd);
  ui->actionFT4BgAltPass->setChecked(r.bgAltPass);
  ui->actionFT4BgTwoSlicings->setChecked(r.bgTwoSlicings);
  setFT4BgEffortAction();
  tick_value(ui->actionFT4fast->actionGroup(), r.depth == 3 || r.depth == 2 ? r.depth : 1);
  ui->actionFT4AltPass->setChecked(r.altPass);
  ui->actionFT4DeepOSD->setChecked(r.deepOsd);
  setFT4EnsembleAction();
  setFT4BgEnsembleAction();
  ui->actionFT4BgResidual->setChecked(r.bgResidual);
  setFT4SensAction();
  setFT4BgSensAction();
  ui->actionFT4TwoSlicings->setChecked(r.twoSlicings);
  ui->actionFT4BgEnabled->setChecked(r.bgEnabled);
  setFT4RXfActions();
  refreshDecodePreset();
}

void MainWindow::ft2PresetChosen(QAction *action)
{
  applyFT2Preset(action->data().toInt());
}

void MainWindow::applyFT2Preset(int preset)
{
  auto const r = ft2_recipe(preset);
  auto &c = m_common;
  c.ft2Depth = r.depth;
  c.ft2AltPass = r.altPass;
  c.ft2Ensemble = r.ensemble;
  c.ft2DeepOsd = r.deepOsd;
  c.ft2BgEnsemble = r.bgEnsemble;
  c.ft2BgDepth = r.bgDepth;
  c.ft2BgDeepOsd = r.bgDeepOsd;
  c.ft2BgAltPass = r.bgAltPass;
  c.ft2BgTwoSlicings = r.bgTwoSlicings;
  c.ft2Sensitivity = r.sensitivity;
  c.ft2BgResidual = r.bgResidual;
  c.ft2BgSensitivity = r.bgSensitivity;
  c.ft2TwoSlicings = r.twoSlicings;
  c.ft2BgEnabled = r.bgEnabled;
  c.ft2RxfSens = r.rxfRange;
  c.ft2BgRxfSens = r.bgRxfRange;
  c.ft2BgMargin = ft2_margin(preset);
  ui->actionFT2BgEnabled->setChecked(r.bgEnabled);
  setFT2EnsembleActions();
  refreshDecodePreset();
}

void MainWindow::refreshDecodePreset()
{
  updateTimingLamps();
  int const t = decoderThreads();
  int const ft8 = ft8_preset_of(currentFt8Recipe(), t);
  int const ft4 = ft4_preset_of(currentFT4Recipe(), t);
  int const ft2 = ft2_preset_of(currentFT2Recipe(), t);
  // Ensemble has no entry: like Custom it ticks none.
  mark(ui->actionFT8PresetDefault->actionGroup(), ft8 == ft8_ensemble || ft8 == ft8_custom ? -1
                                                  : ft8 > ft8_ensemble                     ? ft8 - 1
                                                                                           : ft8);
  mark(ui->actionFT4PresetFast->actionGroup(), ft4 == ft4_custom ? -1 : ft4);
  mark(ui->actionFT2PresetFast->actionGroup(), ft2 == ft2_custom ? -1 : ft2);

  auto const mode = m_state.mode();
  bool const ftMode =
      mode == QLatin1String("FT8") || mode == QLatin1String("FT4") || mode == QLatin1String("FT2");
  ui->labelPreset->setEnabled(ftMode);
  QString text;
  if (mode == QLatin1String("FT2"))
    text = ft2 == ft2_custom ? tr("Custom") : tr("Preset %1").arg(QLatin1Char("FDRM"[ft2]));
  else if (mode == QLatin1String("FT4"))
    text = ft4 == ft4_custom ? tr("Custom") : tr("Preset %1").arg(QLatin1Char("F4PROMC"[ft4]));
  else
    text = ft8 == ft8_custom ? tr("Custom") : tr("Preset %1").arg(QLatin1Char("3PVREBMOC"[ft8]));
  ui->labelPreset->setText(text);
}
