#include "mainwindow/mainwindow.h"

// Handlers of the Decode menu: decoder threads, bandwidth, presets and expert options. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_actionMTAuto_triggered() {}

void MainWindow::on_actionMT1_triggered() {}

void MainWindow::on_actionMT2_triggered() {}

void MainWindow::on_actionMT3_triggered() {}

void MainWindow::on_actionMT4_triggered() {}

void MainWindow::on_actionMT5_triggered() {}

void MainWindow::on_actionMT6_triggered() {}

void MainWindow::on_actionMT7_triggered() {}

void MainWindow::on_actionMT8_triggered() {}

void MainWindow::on_actionMT9_triggered() {}

void MainWindow::on_actionMT10_triggered() {}

void MainWindow::on_actionMT11_triggered() {}

void MainWindow::on_actionMT12_triggered() {}

void MainWindow::on_actionMT13_triggered() {}

void MainWindow::on_actionMT14_triggered() {}

void MainWindow::on_actionMT15_triggered() {}

void MainWindow::on_actionMT16_triggered() {}

void MainWindow::on_actionMT17_triggered() {}

void MainWindow::on_actionMT18_triggered() {}

void MainWindow::on_actionMT19_triggered() {}

void MainWindow::on_actionMT20_triggered() {}

void MainWindow::on_actionMT21_triggered() {}

void MainWindow::on_actionMT22_triggered() {}

void MainWindow::on_actionMT23_triggered() {}

void MainWindow::on_actionMT24_triggered() {}

void MainWindow::on_actionFT8PresetDefault_triggered() {}

void MainWindow::on_actionFT8PresetMaxEfficiency_triggered() {}

void MainWindow::on_actionFT8PresetMaxDecodes_triggered() {}

void MainWindow::on_actionFT8PresetPipelineLight_triggered() {}

void MainWindow::on_actionFT8PresetPipeline_triggered() {}

void MainWindow::on_actionFT8PresetPipelineFull_triggered() {}

void MainWindow::on_actionFT8PresetPipelineRun_triggered() {}

void MainWindow::on_actionDecFT8cycles3_triggered() {}

void MainWindow::on_actionDecFT8cycles4_triggered() {}

void MainWindow::on_actionDecFT8cycles5_triggered() {}

void MainWindow::on_actionDecFT8cycles6_triggered() {}

void MainWindow::on_actionDecFT8cycles7_triggered() {}

void MainWindow::on_actionDecFT8cycles8_triggered() {}

void MainWindow::on_actionDecFT8cycles9_triggered() {}

void MainWindow::on_actionDecFT8SWLcycles3_triggered() {}

void MainWindow::on_actionDecFT8SWLcycles4_triggered() {}

void MainWindow::on_actionDecFT8SWLcycles5_triggered() {}

void MainWindow::on_actionDecFT8SWLcycles6_triggered() {}

void MainWindow::on_actionDecFT8SWLcycles7_triggered() {}

void MainWindow::on_actionDecFT8SWLcycles8_triggered() {}

void MainWindow::on_actionDecFT8SWLcycles9_triggered() {}

void MainWindow::on_actionRXfLow_triggered() {}

void MainWindow::on_actionRXfMedium_triggered() {}

void MainWindow::on_actionRXfHigh_triggered() {}

void MainWindow::on_actionFT8SensMin_toggled(bool) {}

void MainWindow::on_actionlowFT8thresholds_toggled(bool) {}

void MainWindow::on_actionFT8subpass_toggled(bool) {}

void MainWindow::on_actionFT8DeepOSD_toggled(bool) {}

void MainWindow::on_actionFT8TwoSlicings_toggled(bool) {}

void MainWindow::on_actionFT8AltPass_toggled(bool) {}

void MainWindow::on_actionFT8EnsembleOff_triggered() {}

void MainWindow::on_actionFT8EnsembleAuto_triggered() {}

void MainWindow::on_actionFT8EnsembleBudget_triggered() {}

void MainWindow::on_actionFT8Ensemble1_triggered() {}

void MainWindow::on_actionFT8Ensemble2_triggered() {}

void MainWindow::on_actionFT8Ensemble3_triggered() {}

void MainWindow::on_actionFT8Ensemble4_triggered() {}

void MainWindow::on_actionFT8Ensemble5_triggered() {}

void MainWindow::on_actionFT8BgEnabled_toggled(bool) {}

void MainWindow::on_actionFT8BgSWL_toggled(bool) {}

void MainWindow::on_actionBgCycles3_triggered() {}

void MainWindow::on_actionBgCycles4_triggered() {}

void MainWindow::on_actionBgCycles5_triggered() {}

void MainWindow::on_actionBgCycles6_triggered() {}

void MainWindow::on_actionBgCycles7_triggered() {}

void MainWindow::on_actionBgCycles8_triggered() {}

void MainWindow::on_actionBgCycles9_triggered() {}

void MainWindow::on_actionBgSWLcycles3_triggered() {}

void MainWindow::on_actionBgSWLcycles4_triggered() {}

void MainWindow::on_actionBgSWLcycles5_triggered() {}

void MainWindow::on_actionBgSWLcycles6_triggered() {}

void MainWindow::on_actionBgSWLcycles7_triggered() {}

void MainWindow::on_actionBgSWLcycles8_triggered() {}

void MainWindow::on_actionBgSWLcycles9_triggered() {}

void MainWindow::on_actionBgRXfLow_triggered() {}

void MainWindow::on_actionBgRXfMedium_triggered() {}

void MainWindow::on_actionBgRXfHigh_triggered() {}

void MainWindow::on_actionBgSensMin_triggered() {}

void MainWindow::on_actionBgSensLow_triggered() {}

void MainWindow::on_actionBgSensSubpass_triggered() {}

void MainWindow::on_actionFT8BgDeepOSD_toggled(bool) {}

void MainWindow::on_actionFT8BgTwoSlicings_toggled(bool) {}

void MainWindow::on_actionFT8BgAltPass_toggled(bool) {}

void MainWindow::on_actionFT8BgClassic_toggled(bool) {}

void MainWindow::on_actionFT8BgOff_triggered() {}

void MainWindow::on_actionFT8BgAuto_triggered() {}

void MainWindow::on_actionFT8Bg1_triggered() {}

void MainWindow::on_actionFT8Bg2_triggered() {}

void MainWindow::on_actionFT8Bg3_triggered() {}

void MainWindow::on_actionFT8Bg4_triggered() {}

void MainWindow::on_actionFT8Bg5_triggered() {}

void MainWindow::on_actionFT8EarlyStart_toggled(bool) {}

void MainWindow::on_actionFT8WidebandDXCallSearch_toggled(bool) {}

void MainWindow::on_actionFT4PresetFast_triggered() {}

void MainWindow::on_actionFT4PresetDefault_triggered() {}

void MainWindow::on_actionFT4PresetBestPower_triggered() {}

void MainWindow::on_actionFT4PresetRecommended_triggered() {}

void MainWindow::on_actionFT4PresetMaxDecodes_triggered() {}

void MainWindow::on_actionFT4PresetMaxEffort_triggered() {}

void MainWindow::on_actionFT4fast_triggered() {}

void MainWindow::on_actionFT4medium_triggered() {}

void MainWindow::on_actionFT4deep_triggered() {}

void MainWindow::on_actionFT4AltPass_toggled(bool) {}

void MainWindow::on_actionFT4DeepOSD_toggled(bool) {}

void MainWindow::on_actionFT4TwoSlicings_toggled(bool) {}

void MainWindow::on_actionFT4EnsembleOff_triggered() {}

void MainWindow::on_actionFT4EnsembleAuto_triggered() {}

void MainWindow::on_actionFT4EnsembleBudget_triggered() {}

void MainWindow::on_actionFT4Ensemble1_triggered() {}

void MainWindow::on_actionFT4Ensemble2_triggered() {}

void MainWindow::on_actionFT4Ensemble3_triggered() {}

void MainWindow::on_actionFT4Ensemble4_triggered() {}

void MainWindow::on_actionFT4Ensemble5_triggered() {}

void MainWindow::on_actionFT4Ensemble6_triggered() {}

void MainWindow::on_actionFT4SensStd_triggered() {}

void MainWindow::on_actionFT4SensLow_triggered() {}

void MainWindow::on_actionFT4RXfLow_triggered() {}

void MainWindow::on_actionFT4RXfMedium_triggered() {}

void MainWindow::on_actionFT4RXfHigh_triggered() {}

void MainWindow::on_actionFT4BgFast_triggered() {}

void MainWindow::on_actionFT4BgMedium_triggered() {}

void MainWindow::on_actionFT4BgDeep_triggered() {}

void MainWindow::on_actionFT4BgEnsembleOff_triggered() {}

void MainWindow::on_actionFT4BgEnsembleAuto_triggered() {}

void MainWindow::on_actionFT4BgEnsemble1_triggered() {}

void MainWindow::on_actionFT4BgEnsemble2_triggered() {}

void MainWindow::on_actionFT4BgEnsemble3_triggered() {}

void MainWindow::on_actionFT4BgEnsemble4_triggered() {}

void MainWindow::on_actionFT4BgEnsemble5_triggered() {}

void MainWindow::on_actionFT4BgEnsemble6_triggered() {}

void MainWindow::on_actionFT4BgSensStd_triggered() {}

void MainWindow::on_actionFT4BgSensLow_triggered() {}

void MainWindow::on_actionFT4BgRXfLow_triggered() {}

void MainWindow::on_actionFT4BgRXfMedium_triggered() {}

void MainWindow::on_actionFT4BgRXfHigh_triggered() {}

void MainWindow::on_actionFT4BgEnabled_toggled(bool) {}

void MainWindow::on_actionFT4BgAltPass_toggled(bool) {}

void MainWindow::on_actionFT4BgDeepOSD_toggled(bool) {}

void MainWindow::on_actionFT4BgTwoSlicings_toggled(bool) {}

void MainWindow::on_actionFT4BgResidual_toggled(bool) {}

void MainWindow::on_actionFT2PresetFast_triggered() {}

void MainWindow::on_actionFT2PresetDefault_triggered() {}

void MainWindow::on_actionFT2PresetRecommended_triggered() {}

void MainWindow::on_actionFT2PresetMaxEffort_triggered() {}

void MainWindow::on_actionFT2EnsembleOff_triggered() {}

void MainWindow::on_actionFT2EnsembleAuto_triggered() {}

void MainWindow::on_actionFT2EnsembleBudget_triggered() {}

void MainWindow::on_actionFT2BgEnsembleOff_triggered() {}

void MainWindow::on_actionFT2BgEnsemble3_triggered() {}

void MainWindow::on_actionFT2BgEnsemble6_triggered() {}

void MainWindow::on_actionFT2BgEnsembleAuto_triggered() {}

void MainWindow::on_actionFT2BgEnabled_toggled(bool) {}

void MainWindow::on_actionQuickDecode_triggered() {}

void MainWindow::on_actionMediumDecode_triggered() {}

void MainWindow::on_actionDeepestDecode_triggered() {}
