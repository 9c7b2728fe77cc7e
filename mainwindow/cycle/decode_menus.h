// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_DECODE_MENUS_H
#define KOVA_MAINWINDOW_CYCLE_DECODE_MENUS_H

#include <functional>

#include <QCoreApplication>
#include <QObject>
#include <QtGlobal>

#include "mainwindow/station/decode_presets.h"

class Configuration;
class QAbstractButton;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;
class StationState;

namespace window_settings
{
  struct Common;
}

// The Decode menu: the FT8, FT4 and FT2 decoding presets and the options
// that do more than keep their value, the decode bandwidth choice and the
// MSK144 option menus. A preset writes its whole recipe into the window's
// settings record and re-ticks the option menus; after any option change the
// preset entries and the preset lamp show which preset, if any, the options
// now equal. Only the options are stored; the ticked preset is worked out
// from them again at the next start.
//
// Owns: the actions of the view and the groups it makes (the bandwidth
// choice, the MSK144 periods, tolerances and depths), the chosen decode
// bandwidth, and the operator's FT8 recipe parked under the Default preset
// while SuperFox Hound operation runs.
//
// Touches: the window's settings record (the decoder options, the MSK144
// periods per band); the SWL button's check (a preset sets it); reads
// StationState's mode and dial.
//
// Calls no peer: it tells by optionsChanged that the decoder's timing lamps
// are due for a refresh, and the window wires that. Reads StationState's
// dark style for the submenus' tints.
// What the MSK144 menus choose goes to the MSK144 state's owner through the
// functions it was set up with.
//
// GUI thread only.
class DecodeMenus : public QObject
{
  Q_OBJECT

public:
  // The form's entries, by their names in the form.
  struct View
  {
    QMenuBar *menuBar {nullptr};
    QLabel *labelPreset {nullptr};
    QAbstractButton *swlButton {nullptr};
    QMenu *menuFT8_preset {nullptr};
    QMenu *menuFT8_RX {nullptr};
    QMenu *menuFT8_TX {nullptr};
    QMenu *menuFT8_threads {nullptr};
    QMenu *menuFT4_preset {nullptr};
    QMenu *menuFT4_RX {nullptr};
    QMenu *menuFT4_TX {nullptr};
    QMenu *menuFT2_preset {nullptr};
    QMenu *menuFT2_RX {nullptr};
    QMenu *menuFT2_TX {nullptr};
    QMenu *menuMSK144_TR {nullptr};
    QMenu *menuMSK144_FTol {nullptr};
    // FT8 receive.
    QAction *actionDecFT8cycles3 {nullptr};
    QAction *actionDecFT8SWLcycles3 {nullptr};
    QAction *actionFT8SensMin {nullptr};
    QAction *actionlowFT8thresholds {nullptr};
    QAction *actionFT8subpass {nullptr};
    QAction *actionRXfLow {nullptr};
    QAction *actionFT8DeepOSD {nullptr};
    QAction *actionFT8TwoSlicings {nullptr};
    QAction *actionFT8AltPass {nullptr};
    QAction *actionFT8EnsembleOff {nullptr};
    QAction *actionFT8EarlyStart {nullptr};
    QAction *actionFT8WidebandDXCallSearch {nullptr};
    // FT8 background.
    QAction *actionFT8BgEnabled {nullptr};
    QAction *actionFT8BgSWL {nullptr};
    QAction *actionBgCycles3 {nullptr};
    QAction *actionBgSWLcycles3 {nullptr};
    QAction *actionBgRXfLow {nullptr};
    QAction *actionBgSensMin {nullptr};
    QAction *actionFT8BgDeepOSD {nullptr};
    QAction *actionFT8BgTwoSlicings {nullptr};
    QAction *actionFT8BgAltPass {nullptr};
    QAction *actionFT8BgClassic {nullptr};
    QAction *actionFT8BgOff {nullptr};
    // FT4.
    QAction *actionFT4fast {nullptr};
    QAction *actionFT4AltPass {nullptr};
    QAction *actionFT4DeepOSD {nullptr};
    QAction *actionFT4TwoSlicings {nullptr};
    QAction *actionFT4EnsembleOff {nullptr};
    QAction *actionFT4SensStd {nullptr};
    QAction *actionFT4RXfLow {nullptr};
    QAction *actionFT4BgEnabled {nullptr};
    QAction *actionFT4BgFast {nullptr};
    QAction *actionFT4BgDeepOSD {nullptr};
    QAction *actionFT4BgAltPass {nullptr};
    QAction *actionFT4BgTwoSlicings {nullptr};
    QAction *actionFT4BgResidual {nullptr};
    QAction *actionFT4BgEnsembleOff {nullptr};
    QAction *actionFT4BgSensStd {nullptr};
    QAction *actionFT4BgRXfLow {nullptr};
    // FT2.
    QAction *actionFT2EnsembleOff {nullptr};
    QAction *actionFT2BgEnabled {nullptr};
    QAction *actionFT2BgEnsembleOff {nullptr};
    // The preset entries.
    QAction *actionFT8PresetDefault {nullptr};
    QAction *actionFT8PresetMaxEfficiency {nullptr};
    QAction *actionFT8PresetMaxDecodes {nullptr};
    QAction *actionFT8PresetPipelineLight {nullptr};
    QAction *actionFT8PresetPipeline {nullptr};
    QAction *actionFT8PresetPipelineFull {nullptr};
    QAction *actionFT8PresetPipelineRun {nullptr};
    QAction *actionFT4PresetFast {nullptr};
    QAction *actionFT4PresetBestPower {nullptr};
    QAction *actionFT4PresetRecommended {nullptr};
    QAction *actionFT4PresetMaxDecodes {nullptr};
    QAction *actionFT4PresetMaxEffort {nullptr};
    QAction *actionFT2PresetFast {nullptr};
    QAction *actionFT2PresetRecommended {nullptr};
    QAction *actionFT2PresetMaxEffort {nullptr};
    // MSK144.
    QAction *actionMSK144_Fast {nullptr};
    QAction *actionMSK144_Normal {nullptr};
    QAction *actionMSK144_Deep {nullptr};
    QAction *actionMSK144_Sh {nullptr};
  };

  // The on/off handlers of the FT8 sensitivities and the classic background
  // cycles are connected here, with the form, before anything else connects
  // to those actions. The configuration is null in the form-only window.
  DecodeMenus(QWidget &window, View const &view, window_settings::Common &common,
              StationState &state, Configuration const *config);

  // The handlers of the choice families (mainwindow_action_families.cpp).
  void ft8PresetChosen(QAction *action);
  // A choice of the FT8 background's families, after the family has kept
  // its value in the record: the background's entries follow the record.
  void ft8BackgroundChosen(QAction *action);
  void ft4PresetChosen(QAction *action);
  void ft4RxfSensitivityChosen(QAction *action);
  void ft4BgRxfSensitivityChosen(QAction *action);
  void ft2PresetChosen(QAction *action);

  // The preset entries' marks and measured gains, once at construction.
  void markPresetEntries();
  // The bandwidth choice's group, from the record.
  void setupBandwidthActions();
  // Every decoder option's change refreshes the preset lamp.
  void wireRefresh();
  // The MSK144 T/R periods and frequency tolerances are entries the station
  // window adds to its empty form menus; with the three depths they are
  // three more families. periodChosen takes a period chosen that differs
  // from the one in use, already stored for the band of the dial;
  // shortMessages the short messages' switch.
  void setupMsk144Menus(std::function<void(int)> periodChosen,
                        std::function<void(bool)> shortMessages);

  // Re-ticks the Decode submenus from the settings record, after reading
  // the settings.
  void tickFromRecord();
  // Refreshes the decoder-preset lamp after any change of a decoder option.
  void refreshDecodePreset();
  // The decoding submenus tinted for the light or dark style.
  void setDecodeMenuColours();
  // The operator's FT8 recipe parked under the Default preset (true) and
  // given back (false).
  void parkDecodePreset(bool park);
  // The MSK144 period stored for the band of a dial frequency.
  int mskPeriodOfBand(quint64 dialHz) const;
  // The MSK144 menus' marks from the values.
  void mskMenuMark();

  int decodeBandwidth() const { return m_decodeBandwidth; }

  // An FT mode's preset menu: the mode, an entry of the menu (its group
  // holds them all), the preset number that stands for none of them and
  // the lamp's tip then, and a preset with no entry of its own (-1: none;
  // the entries after it stand for the preset one above) with its tip.
  struct PresetMenu
  {
    char const *mode;
    QAction *View::*entry;
    int custom;
    char const *customTip;
    int unlisted;
    char const *unlistedTip;
  };

signals:
  // A decoder option may have changed, before the preset marks follow it.
  void optionsChanged();

private:
  // The three sensitivities are a group: only the member checked writes, so
  // the one the group unchecks cannot undo the choice.
  void ft8SensMinToggled(bool checked);
  void lowFT8thresholdsToggled(bool checked);
  void ft8SubpassToggled(bool checked);
  void ft8BgClassicToggled(bool checked);
  void setBackgroundActions();
  void setEnsembleEffortAction();
  void setFT4EnsembleAction();
  void setFT4BgEnsembleAction();
  void setFT4BgEffortAction();
  void setFT4RXfActions();
  void setFT4SensAction();
  void setFT4BgSensAction();
  void setFT2EnsembleActions();
  // The effective decoder thread count, a preset's recipe made live, and
  // the options gathered as recipes for the matchers.
  int decoderThreads() const;
  void applyDecodePreset(int preset);
  void applyDecodeRecipe(decode_presets::Ft8Recipe const &recipe, int ensemble, bool earlyStart,
                         bool wideband);
  void applyFT4Preset(int preset);
  void applyFT2Preset(int preset);
  decode_presets::Ft8Recipe currentFt8Recipe() const;
  decode_presets::Ft4Recipe currentFT4Recipe() const;
  decode_presets::Ft4Recipe currentFT2Recipe() const;
  // The preset the options in force for the menu's mode match.
  int presetMatched(PresetMenu const &menu, int threads) const;
  int &mskPeriodStore(quint64 dialHz);

  QWidget &m_window;
  View const m_view;
  window_settings::Common &m_common;
  StationState &m_state;
  Configuration const *m_config;
  QActionGroup *m_bandwidthActions {nullptr};
  int m_decodeBandwidth {0};
  bool m_decodePresetParked {false};
  decode_presets::Ft8Recipe m_parkedRecipe;
  int m_parkedEnsemble {0};
  bool m_parkedEarlyStart {false};
  bool m_parkedWideband {true};
};

#endif
