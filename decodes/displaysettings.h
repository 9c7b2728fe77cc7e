// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_DISPLAYSETTINGS_H
#define KOVA_DECODES_DISPLAYSETTINGS_H

#include <QString>

#include "contest/contest_rules.h"

class Configuration;

// Every setting a decoded-text pane reads while it renders, copied once so
// that a line never consults the settings store. Colours are "#rrggbb" names
// already in the current style.
struct DisplaySettings
{
  bool scroll {false};
  contest_rules::Rules contest;
  QString my_grid;
  QString my_callsign;
  int special_op_id {0};
  bool useDarkStyle {false};

  bool countryName {false};
  bool countryPrefix {false};
  bool usStates {true};
  bool showDistance {false};
  bool showAzimuth {false};
  bool miles {false};

  bool newCQZ {false}, newCQZBand {false}, newCQZBandMode {false};
  bool newITUZ {false}, newITUZBand {false}, newITUZBandMode {false};
  bool newDXCC {false}, newDXCCBand {false}, newDXCCBandMode {false};
  bool newState {false}, newStateBand {false}, newStateBandMode {false};
  bool newGrid {false}, newGridBand {false}, newGridBandMode {false};
  bool newPx {false}, newPxBand {false}, newPxBandMode {false};
  bool newCall {false}, newCallBand {false}, newCallBandMode {false};

  bool newPotential {false};
  bool txtColor {false};
  bool workedColor {false};
  bool workedStriked {false};
  bool workedUnderlined {false};
  bool workedDontShow {false};

  bool beepOnNewCQZ {false}, beepOnNewITUZ {false}, beepOnNewDXCC {false};
  bool beepOnNewState {false}, beepOnNewGrid {false}, beepOnNewPx {false};
  bool beepOnNewCall {false}, beepOnMyCall {false};

  bool RR73Marker {false};
  bool otherMessagesMarker {false};
  bool enableCountryFilter {false};
  bool enableCallsignFilter {false};
  bool hideOwnContinent {false};
  bool hidefree {false};
  bool showcq {false};
  bool showcqrrr73 {false};
  bool showcq73 {false};
  bool redMarker {false};
  bool blueMarker {false};
  bool hidehintMarker {false};
  bool hide_TX_messages {false};

  QString color_MyCall, color_CQ, color_StandardCall, color_WorkedCall;
  QString color_NewCQZ, color_NewCQZBand, color_NewITUZ, color_NewITUZBand;
  QString color_NewDXCC, color_NewDXCCBand, color_NewState, color_NewStateBand;
  QString color_NewGrid, color_NewGridBand, color_NewPx, color_NewPxBand;
  QString color_NewCall, color_NewCallBand;

  QString hideContinents;
  QString countries;
  QString callsigns;

  // Derived: any entity-like tier, any tier at all.
  bool entityTierOn() const { return newCQZ || newITUZ || newDXCC || newPx || newCall; }
  bool anyTierOn() const { return entityTierOn() || newGrid || newState; }

  static DisplaySettings from(Configuration const &);
};

#endif
