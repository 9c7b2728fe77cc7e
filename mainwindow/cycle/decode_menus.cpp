// SPDX-License-Identifier: GPL-3.0-or-later
// The Decode menu's presets and the options that do more than keep their
// value. Every option lands in the window's settings record, which the
// decode request reads and the settings file keeps: the on/off options
// through one binding over the option table (MainWindow::bindOptions), the
// families of choices that only keep their value through the family table
// (mainwindow_action_families.cpp); the exclusive groups keep one mark per
// menu, and the re-tick functions below put the marks back from the record
// where the record changes without a click.

#include "mainwindow/cycle/decode_menus.h"

#include <initializer_list>
#include <iterator>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include "core/bands.h"
#include "core/tooltips.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/look/style/menu_walk.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

using namespace decode_presets;

namespace
{
  // actionBW0 to actionBW13 are looked up by name; any the window lacks is skipped.
  constexpr int bandwidth_actions = 14;

  // The window's own texts, translated as they were there.
  QString mwTr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }

  // The MSK144 period the record keeps for a band.
  template <class Common>
  auto &period_of_band(Common &common, QString const &band)
  {
    if (band == QLatin1String("2m"))
      return common.msk144TrPeriod2m;
    if (band == QLatin1String("6m") || band == QLatin1String("4m"))
      return common.msk144TrPeriod6m;
    return common.msk144TrPeriod;
  }

  int value_of(QAction const *action)
  {
    return action->data().toInt();
  }

  // Checks the member of `group` whose data is `value`; none for a value no
  // member stands for.
  void tick(QActionGroup *group, int value)
  {
    // A null group is ignored; the first member with the value is checked, and a value no member
    // has leaves the current mark as it is.
    if (!group)
      return;
    for (auto *member : group->actions())
      if (member->data().toInt() == value) {
        member->setChecked(true);
        return;
      }
  }
}

namespace
{
  // The FT8 preset entries in menu order; Ensemble (4) has none.
  int ft8_preset_of_entry(int entry)
  {
    // Entries from Ensemble's place on shift up by one: with ft8_ensemble 4, entry 3 stays preset
    // 3 and entry 4 becomes preset 5.
    return entry >= ft8_ensemble ? entry + 1 : entry;
  }

  // Ticks the entry of `group` with data `entry`, or clears the group's mark
  // for a negative one.
  void mark(QActionGroup *group, int entry)
  {
    // Unlike tick, a negative entry clears the group's mark; a non-negative entry no member has
    // leaves it unchanged.
    for (auto *member : group->actions())
      if (entry >= 0 && member->data().toInt() == entry) {
        member->setChecked(true);
        return;
      }
    if (entry < 0)
      if (auto *checked = group->checkedAction())
        checked->setChecked(false);
  }

  // A round dot in the preset's colour for its menu entry.
  QIcon menu_dot(QColor const &colour)
  {
    // A 16 by 16 transparent pixmap with a 10 px disc centred in it.
    QPixmap pixmap {16, 16};
    pixmap.fill(Qt::transparent);
    QPainter painter {&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF {3, 3, 10, 10});
    return QIcon {pixmap};
  }

  // The dot of a ticked entry: larger, with a tick through it, since a menu
  // that draws the icon hides the check mark.
  QIcon ticked_dot(QColor const &colour)
  {
    QPixmap pixmap {16, 16};
    pixmap.fill(Qt::transparent);
    QPainter painter {&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The disc grows to 14 px; the tick is drawn twice, a wide translucent dark stroke under a
    // narrow white one, so it shows on any preset colour.
    painter.drawEllipse(QRectF {1, 1, 14, 14});
    QPainterPath tick;
    tick.moveTo(4.3, 8.2);
    tick.lineTo(6.9, 10.8);
    tick.lineTo(11.7, 5.4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen {QColor {0, 0, 0, 150}, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.drawPath(tick);
    painter.setPen(QPen {Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.drawPath(tick);
    return QIcon {pixmap};
  }

  void preset_dot(QAction *action, QColor const &colour, bool nativeMenuBar)
  {
    action->setIcon(menu_dot(colour));
    // With a native menu bar only the plain dot is set and no redraw is wired; otherwise the icon
    // follows each toggle and is drawn once now for the current check state.
    if (nativeMenuBar)
      return;
    auto redraw = [action, colour](bool checked) {
      action->setIcon(checked ? ticked_dot(colour) : menu_dot(colour));
    };
    QObject::connect(action, &QAction::toggled, action, redraw);
    redraw(action->isChecked());
  }

  // The entry's text: the measured label, with the lead of the long text
  // after it unless the label already starts with it. The long text stays
  // as the tip.
  QString preset_menu_entry(QAction *action, QString const &label)
  {
    auto const text = action->text();
    // The tip takes the entry's full text, wrapped at 64; the text itself is then shortened. If
    // the label starts with the head (case ignored) it stands alone, otherwise the result is
    // "label - head".
    action->setToolTip(wrap_tooltip(text, 64));
    auto const head = entry_head(text);
    if (label.startsWith(head, Qt::CaseInsensitive))
      return label;
    return QStringLiteral("%1 - %2").arg(label, head);
  }

  void tick_value(QActionGroup *group, int value)
  {
    // Same as tick but without the null-group check; callers pass groups of existing actions.
    for (auto *member : group->actions())
      if (member->data().toInt() == value) {
        member->setChecked(true);
        return;
      }
  }

  using window_settings::Common;

  // Where the record keeps each member of an FT4 or FT2 recipe, for FT4 and
  // for FT2: the recipe in force is read from these rows and a preset is
  // applied through them, for either mode.
  template <class Each>
  void ft4_ft2_rows(Each &&each)
  {
    using R = Ft4Recipe;
    // Each row names a recipe member, its FT4 field and its FT2 field; a recipe member with no row
    // here is neither read from the record nor written by a preset, so it also never affects
    // preset matching.
    each(&R::depth, &Common::nft4Depth, &Common::ft2Depth);
    each(&R::altPass, &Common::ft4AltPass, &Common::ft2AltPass);
    each(&R::ensemble, &Common::ft4EnsembleEffort, &Common::ft2Ensemble);
    each(&R::deepOsd, &Common::ft4DeepOsd, &Common::ft2DeepOsd);
    each(&R::bgEnsemble, &Common::ft4BgEnsemble, &Common::ft2BgEnsemble);
    each(&R::bgDepth, &Common::ft4BgDepth, &Common::ft2BgDepth);
    each(&R::bgDeepOsd, &Common::ft4BgDeepOsd, &Common::ft2BgDeepOsd);
    each(&R::bgAltPass, &Common::ft4BgAltPass, &Common::ft2BgAltPass);
    each(&R::bgTwoSlicings, &Common::ft4BgTwoSlicings, &Common::ft2BgTwoSlicings);
    each(&R::sensitivity, &Common::ft4Sensitivity, &Common::ft2Sensitivity);
    each(&R::bgResidual, &Common::ft4BgResidual, &Common::ft2BgResidual);
    each(&R::bgSensitivity, &Common::ft4BgSensitivity, &Common::ft2BgSensitivity);
    each(&R::twoSlicings, &Common::ft4TwoSlicings, &Common::ft2TwoSlicings);
    each(&R::bgEnabled, &Common::ft4BgEnabled, &Common::ft2BgEnabled);
    each(&R::rxfRange, &Common::ft4QsoRxfSensitivity, &Common::ft2RxfSens);
    each(&R::bgRxfRange, &Common::ft4BgQsoRxfSensitivity, &Common::ft2BgRxfSens);
  }

  Ft4Recipe ft4_ft2_recipe_of(Common const &c, bool ft2)
  {
    Ft4Recipe r;
    ft4_ft2_rows([&](auto member, auto ft4Field, auto ft2Field) {
      // The ft2 flag picks the column, so one row table serves reading and storing for both modes.
      r.*member = c.*(ft2 ? ft2Field : ft4Field);
    });
    return r;
  }

  void store_ft4_ft2_recipe(Common &c, Ft4Recipe const &r, bool ft2)
  {
    ft4_ft2_rows([&](auto member, auto ft4Field, auto ft2Field) {
      c.*(ft2 ? ft2Field : ft4Field) = r.*member;
    });
  }

  // Where the record keeps the members of an FT8 recipe that a preset
  // writes as they stand: the receive pass's decoding options and the whole
  // background pass. The cycles, sensitivity and Rx range are written only
  // within their menus' ranges, and the ensemble as resolved for the
  // threads.
  template <class Each>
  void ft8_plain_rows(Each &&each)
  {
    using R = Ft8Recipe;
    // One field per row, used in both directions by applyDecodeRecipe and currentFt8Recipe.
    each(&R::deepOsd, &Common::ft8DeepOsd);
    each(&R::twoSlicings, &Common::ft8TwoSlicings);
    each(&R::altPass, &Common::ft8AltPass);
    each(&R::bgEnabled, &Common::ft8BgEnabled);
    each(&R::bgSwl, &Common::ft8BgSwlMode);
    each(&R::bgCycles, &Common::nft8BgCycles);
    each(&R::bgSwlCycles, &Common::nft8BgSwlCycles);
    each(&R::bgSensitivity, &Common::ft8BgSensitivity);
    each(&R::bgRxfRange, &Common::nft8BgQsoRxfSensitivity);
    each(&R::bgDeepOsd, &Common::ft8BgDeepOsd);
    each(&R::bgTwoSlicings, &Common::ft8BgTwoSlicings);
    each(&R::bgAltPass, &Common::ft8BgAltPass);
    each(&R::bgEnsemble, &Common::ft8BgEnsembleEffort);
    each(&R::bgClassic, &Common::ft8BgClassicCycles);
  }
}

namespace
{
  // The FT modes' preset menus, one row a mode, in the order their marks
  // are put back; FT8's first, as the lamp shows it outside the FT modes.
  DecodeMenus::PresetMenu const preset_menus[] = {
      {"FT8", &DecodeMenus::View::actionFT8PresetDefault, ft8_custom,
       QT_TR_NOOP("Custom - the RX / TX background controls match no preset"), ft8_ensemble,
       QT_TR_NOOP("ensemble - the RX-only recipe of the former Ensemble preset (no menu entry)")},
      {"FT4", &DecodeMenus::View::actionFT4PresetFast, ft4_custom,
       QT_TR_NOOP("Custom - the FT4 RX / TX background controls match no preset"), -1, nullptr},
      {"FT2", &DecodeMenus::View::actionFT2PresetFast, ft2_custom,
       QT_TR_NOOP("Custom - the FT2 RX / TX background controls match no preset"), -1, nullptr},
  };

  // The entry of a mode's preset menu that stands for a preset; -1 for
  // Custom and the preset with no entry.
  int entry_of(DecodeMenus::PresetMenu const &menu, int preset)
  {
    // For FT8 with ft8_ensemble 4, preset 3 gives entry 3, preset 5 entry 4, and Custom or 4 give
    // -1; for FT4 and FT2 unlisted is -1, so every preset but Custom is its own entry.
    if (preset == menu.custom || preset == menu.unlisted)
      return -1;
    return menu.unlisted >= 0 && preset > menu.unlisted ? preset - 1 : preset;
  }
}

DecodeMenus::DecodeMenus(QWidget &window, View const &view, window_settings::Common &common,
                         StationState &state, Configuration const *config)
  : m_window {window}
  , m_view {view}
  , m_common {common}
  , m_state {state}
  , m_config {config}
{
  connect(&m_state, &StationState::darkStyleChanged, this, &DecodeMenus::setDecodeMenuColours);
  // Each switch of the mode marks the presets, and MSK144's its options.
  connect(&m_state, &StationState::modeSwitched, this, [this](QString const &mode) {
    refreshDecodePreset();
    if (mode == QLatin1String("MSK144"))
      mskMenuMark();
  });
  connect(m_view.actionFT8SensMin, &QAction::toggled, this, &DecodeMenus::ft8SensMinToggled);
  connect(m_view.actionlowFT8thresholds, &QAction::toggled, this,
          &DecodeMenus::lowFT8thresholdsToggled);
  connect(m_view.actionFT8subpass, &QAction::toggled, this, &DecodeMenus::ft8SubpassToggled);
  connect(m_view.actionFT8BgClassic, &QAction::toggled, this, &DecodeMenus::ft8BgClassicToggled);
}

// The three sensitivities are a group: only the member checked writes, so
// the one the group unchecks cannot undo the choice.
void DecodeMenus::ft8SensMinToggled(bool checked)
{
  // The three write 0, 1 and 2, the values the sensitivity group's members carry.
  if (checked)
    m_common.ft8Sensitivity = 0;
}

void DecodeMenus::lowFT8thresholdsToggled(bool checked)
{
  if (checked)
    m_common.ft8Sensitivity = 1;
}

void DecodeMenus::ft8SubpassToggled(bool checked)
{
  if (checked)
    m_common.ft8Sensitivity = 2;
}

void DecodeMenus::ft8BgClassicToggled(bool checked)
{
  // Checked stores 6 classic cycles and unchecked 0; the cycles are part of the FT8 recipe, so the
  // preset marks are refreshed.
  m_common.ft8BgClassicCycles = checked ? 6 : 0;
  refreshDecodePreset();
}

void DecodeMenus::ft8BackgroundChosen(QAction *)
{
  // The chosen action is not read: any background choice re-ticks every background mark from the
  // record.
  setBackgroundActions();
}

void DecodeMenus::ft4RxfSensitivityChosen(QAction *action)
{
  m_common.ft4QsoRxfSensitivity = value_of(action);
  // The background group is re-ticked from the record, so both FT4 Rx-range menus show what the
  // record holds.
  tick(m_view.actionFT4BgRXfLow->actionGroup(), m_common.ft4BgQsoRxfSensitivity);
}

// The receive entry is re-ticked first: with no valid receive range stored it
// takes the level just chosen for the background.
void DecodeMenus::ft4BgRxfSensitivityChosen(QAction *action)
{
  m_common.ft4BgQsoRxfSensitivity = value_of(action);
  auto const receive = m_common.ft4QsoRxfSensitivity;
  // For example, a stored receive range 0 with background level 2 just chosen ticks 2 in the
  // receive menu; the record's receive value is left unchanged.
  tick(m_view.actionFT4RXfLow->actionGroup(),
       receive >= 1 && receive <= 3 ? receive : m_common.ft4BgQsoRxfSensitivity);
  action->setChecked(true);
}

void DecodeMenus::tickFromRecord()
{
  setEnsembleEffortAction();
  setFT4EnsembleAction();
  setFT4BgEnsembleAction();
  setBackgroundActions();
  setFT2EnsembleActions();
}

void DecodeMenus::setBackgroundActions()
{
  auto const &c = m_common;
  m_view.actionFT8BgEnabled->setChecked(c.ft8BgEnabled);
  m_view.actionFT8BgSWL->setChecked(c.ft8BgSwlMode);
  tick(m_view.actionBgCycles3->actionGroup(), c.nft8BgCycles);
  tick(m_view.actionBgSWLcycles3->actionGroup(), c.nft8BgSwlCycles);
  tick(m_view.actionBgRXfLow->actionGroup(), c.nft8BgQsoRxfSensitivity);
  tick(m_view.actionBgSensMin->actionGroup(), c.ft8BgSensitivity);
  m_view.actionFT8BgDeepOSD->setChecked(c.ft8BgDeepOsd);
  m_view.actionFT8BgTwoSlicings->setChecked(c.ft8BgTwoSlicings);
  m_view.actionFT8BgAltPass->setChecked(c.ft8BgAltPass);
  m_view.actionFT8BgClassic->setChecked(c.ft8BgClassicCycles > 0);
  // Any negative background effort ticks the member whose data is -1.
  tick(m_view.actionFT8BgOff->actionGroup(),
       c.ft8BgEnsembleEffort < 0 ? -1 : c.ft8BgEnsembleEffort);
}

void DecodeMenus::setEnsembleEffortAction()
{
  auto const effort = m_common.ft8EnsembleEffort;
  // Efforts below -2 tick the -1 member: -3 shows as -1, while -2, -1 and up tick their own
  // members.
  tick(m_view.actionFT8EnsembleOff->actionGroup(), effort < -2 ? -1 : effort);
}

void DecodeMenus::setFT4EnsembleAction()
{
  tick(m_view.actionFT4EnsembleOff->actionGroup(), m_common.ft4EnsembleEffort);
}

void DecodeMenus::setFT4BgEnsembleAction()
{
  tick(m_view.actionFT4BgEnsembleOff->actionGroup(), m_common.ft4BgEnsemble);
}

void DecodeMenus::setFT4BgEffortAction()
{
  auto const depth = m_common.ft4BgDepth;
  // Depths 1 and 2 tick their own entries; any other depth ticks 3.
  tick(m_view.actionFT4BgFast->actionGroup(), depth == 1 || depth == 2 ? depth : 3);
}

void DecodeMenus::setFT4RXfActions()
{
  tick(m_view.actionFT4RXfLow->actionGroup(), m_common.ft4QsoRxfSensitivity);
  tick(m_view.actionFT4BgRXfLow->actionGroup(), m_common.ft4BgQsoRxfSensitivity);
}

void DecodeMenus::setFT4SensAction()
{
  // A sensitivity of 1 ticks 1; any other value, out-of-range ones included, ticks 0.
  tick(m_view.actionFT4SensStd->actionGroup(), m_common.ft4Sensitivity == 1 ? 1 : 0);
}

void DecodeMenus::setFT4BgSensAction()
{
  tick(m_view.actionFT4BgSensStd->actionGroup(), m_common.ft4BgSensitivity == 1 ? 1 : 0);
}

void DecodeMenus::setFT2EnsembleActions()
{
  auto const ensemble = m_common.ft2Ensemble;
  // Receive ensembles -1 and -2 and background ones -1, 3 and 6 tick as they are; anything else
  // ticks 0.
  tick(m_view.actionFT2EnsembleOff->actionGroup(), ensemble == -1 || ensemble == -2 ? ensemble : 0);
  auto const background = m_common.ft2BgEnsemble;
  tick(m_view.actionFT2BgEnsembleOff->actionGroup(),
       background == -1 || background == 3 || background == 6 ? background : 0);
}

int DecodeMenus::decoderThreads() const
{
  // The FT8 recipes and their matching depend on this count, taken from the setting and the
  // machine's ideal thread count.
  return decode_request::thread_count(m_common.ft8Threads, QThread::idealThreadCount());
}

void DecodeMenus::ft8PresetChosen(QAction *action)
{
  // Clicking the preset already ticked takes the tick away and changes no
  // option.
  if (action->isChecked())
    applyDecodePreset(ft8_preset_of_entry(action->data().toInt()));
}

void DecodeMenus::applyDecodePreset(int preset)
{
  int const t = decoderThreads();
  // A preset always sets early start off and the wideband DX call search on; the receive ensemble
  // is computed apart from the recipe, both for the same thread count.
  applyDecodeRecipe(ft8_recipe(preset, t), ft8_receive_ensemble(preset, t), false, true);
}

void DecodeMenus::applyDecodeRecipe(Ft8Recipe const &recipe, int ensemble, bool earlyStart,
                                    bool wideband)
{
  auto &c = m_common;
  c.swlMode = recipe.swl;
  m_view.swlButton->setChecked(recipe.swl);
  // Ranged members are written only inside their menus' ranges: cycles 3 to 9, sensitivity 0 to 2,
  // Rx range 1 to 3. A recipe with cycles 0 leaves the stored cycles and their tick as they were.
  if (recipe.cycles >= 3 && recipe.cycles <= 9) {
    c.nft8Cycles = recipe.cycles;
    tick_value(m_view.actionDecFT8cycles3->actionGroup(), recipe.cycles);
  }
  if (recipe.swlCycles >= 3 && recipe.swlCycles <= 9) {
    c.nft8SwlCycles = recipe.swlCycles;
    tick_value(m_view.actionDecFT8SWLcycles3->actionGroup(), recipe.swlCycles);
  }
  if (recipe.sensitivity >= 0 && recipe.sensitivity <= 2) {
    c.ft8Sensitivity = recipe.sensitivity;
    tick_value(m_view.actionFT8SensMin->actionGroup(), recipe.sensitivity);
  }
  if (recipe.rxfRange >= 1 && recipe.rxfRange <= 3) {
    c.nft8QsoRxfSensitivity = recipe.rxfRange;
    tick_value(m_view.actionRXfLow->actionGroup(), recipe.rxfRange);
  }
  // These members go into the record as they stand; their marks come from setBackgroundActions
  // below, after the ensemble is stored.
  ft8_plain_rows([&](auto member, auto field) { c.*field = recipe.*member; });
  m_view.actionFT8DeepOSD->setChecked(recipe.deepOsd);
  m_view.actionFT8TwoSlicings->setChecked(recipe.twoSlicings);
  m_view.actionFT8AltPass->setChecked(recipe.altPass);
  c.ft8EnsembleEffort = ensemble;
  setEnsembleEffortAction();
  setBackgroundActions();
  c.ft8EarlyStart = earlyStart;
  c.ft8WideDxCallSearch = wideband;
  m_view.actionFT8EarlyStart->setChecked(earlyStart);
  m_view.actionFT8WidebandDXCallSearch->setChecked(wideband);
  // Ends by refreshing, which emits optionsChanged and re-marks the menus from the record just
  // written.
  refreshDecodePreset();
}

Ft8Recipe DecodeMenus::currentFt8Recipe() const
{
  auto const &c = m_common;
  Ft8Recipe r;
  r.swl = c.swlMode;
  r.cycles = c.nft8Cycles;
  r.swlCycles = c.nft8SwlCycles;
  r.sensitivity = c.ft8Sensitivity;
  r.rxfRange = c.nft8QsoRxfSensitivity;
  // The ensemble is resolved for the thread count, so a stored effort compares equal to the preset
  // recipe that produced it.
  r.ensemble = ft8_resolved_ensemble(c.ft8EnsembleEffort, decoderThreads());
  ft8_plain_rows([&](auto member, auto field) { r.*member = c.*field; });
  return r;
}

Ft4Recipe DecodeMenus::currentFT4Recipe() const
{
  return ft4_ft2_recipe_of(m_common, false);
}

Ft4Recipe DecodeMenus::currentFT2Recipe() const
{
  return ft4_ft2_recipe_of(m_common, true);
}

void DecodeMenus::ft4PresetChosen(QAction *action)
{
  applyFT4Preset(action->data().toInt());
}

void DecodeMenus::applyFT4Preset(int preset)
{
  auto const r = ft4_recipe(preset);
  store_ft4_ft2_recipe(m_common, r, false);
  // The margin is kept outside the recipe rows, so it is stored apart and plays no part in
  // matching.
  m_common.ft4BgMargin = ft4_margin(preset);
  m_view.actionFT4BgDeepOSD->setChecked(r.bgDeepOsd);
  m_view.actionFT4BgAltPass->setChecked(r.bgAltPass);
  m_view.actionFT4BgTwoSlicings->setChecked(r.bgTwoSlicings);
  setFT4BgEffortAction();
  // Receive depths 3 and 2 tick as they are and anything else ticks 1, a different fallback from
  // the background depth's 3.
  tick_value(m_view.actionFT4fast->actionGroup(), r.depth == 3 || r.depth == 2 ? r.depth : 1);
  m_view.actionFT4AltPass->setChecked(r.altPass);
  m_view.actionFT4DeepOSD->setChecked(r.deepOsd);
  setFT4EnsembleAction();
  setFT4BgEnsembleAction();
  m_view.actionFT4BgResidual->setChecked(r.bgResidual);
  setFT4SensAction();
  setFT4BgSensAction();
  m_view.actionFT4TwoSlicings->setChecked(r.twoSlicings);
  m_view.actionFT4BgEnabled->setChecked(r.bgEnabled);
  setFT4RXfActions();
  refreshDecodePreset();
}

void DecodeMenus::ft2PresetChosen(QAction *action)
{
  applyFT2Preset(action->data().toInt());
}

void DecodeMenus::applyFT2Preset(int preset)
{
  auto const r = ft2_recipe(preset);
  store_ft4_ft2_recipe(m_common, r, true);
  m_common.ft2BgMargin = ft2_margin(preset);
  // Of FT2's marks only the background switch and both ensemble menus are re-ticked here.
  m_view.actionFT2BgEnabled->setChecked(r.bgEnabled);
  setFT2EnsembleActions();
  refreshDecodePreset();
}

void DecodeMenus::refreshDecodePreset()
{
  // Listeners hear first, before any marks change; every preset path ends here.
  emit optionsChanged();
  int const t = decoderThreads();
  auto const mode = m_state.mode();
  // Outside the FT modes the lamp, greyed, shows FT8's.
  auto const *lampMenu = &preset_menus[0];
  int lampPreset = ft8_custom;
  // Each mode's menu is marked whatever the current mode is. The lamp starts on FT8's row and
  // moves to the row whose mode is current: in FT4 it shows FT4's match, in a non-FT mode FT8's,
  // greyed.
  for (auto const &menu : preset_menus) {
    int const preset = presetMatched(menu, t);
    mark((m_view.*menu.entry)->actionGroup(), entry_of(menu, preset));
    if (&menu == &preset_menus[0] || mode == QLatin1String(menu.mode)) {
      lampMenu = &menu;
      lampPreset = preset;
    }
  }

  bool const ftMode = preset_mode(mode);
  auto *lamp = m_view.labelPreset;
  lamp->setAutoFillBackground(true);
  lamp->setEnabled(ftMode);
  auto const letter = preset_letter(mode, lampPreset);
  // A null letter means no preset, shown as Custom.
  lamp->setText(letter.isNull() ? mwTr("Custom") : mwTr("Preset %1").arg(letter));

  // With no colour, outside the FT modes or for Custom, a plain grey border is used; otherwise
  // text is white on fills with lightness below 140 and black above, with a border 150 % darker.
  auto const colour = ftMode ? preset_colour(mode, lampPreset) : QString {};
  if (colour.isEmpty()) {
    lamp->setStyleSheet(
        QStringLiteral("QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}"));
  } else {
    QColor const fill {colour};
    lamp->setStyleSheet(
        QStringLiteral("QLabel{color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 3px; padding: 1px 4px}")
            .arg(fill.lightness() < 140 ? QStringLiteral("#ffffff") : QStringLiteral("#000000"),
                 fill.name(), fill.darker(150).name()));
  }

  QString tip;
  if (!ftMode) {
    tip = mwTr("FT* decoding preset - greyed while the mode is none of them");
  } else {
    // Custom shows the menu's Custom tip, the unlisted preset its own tip, any other the text of
    // its ticked entry; the right-click hint is added in every FT mode.
    int const entry = entry_of(*lampMenu, lampPreset);
    if (lampPreset == lampMenu->custom)
      tip = mwTr(lampMenu->customTip);
    else if (entry < 0)
      tip = mwTr(lampMenu->unlistedTip);
    else
      for (auto *member : (m_view.*lampMenu->entry)->actionGroup()->actions())
        if (member->data().toInt() == entry) {
          tip = member->text();
          break;
        }
    tip += QLatin1Char('\n') + mwTr("Right click: the %1 decoding presets.").arg(mode);
  }
  lamp->setToolTip(wrap_tooltip(tip, 64));
}

int DecodeMenus::presetMatched(PresetMenu const &menu, int threads) const
{
  // The mode string picks the matcher; any row that is not FT2 or FT4 is matched as FT8.
  auto const mode = QLatin1String(menu.mode);
  if (mode == QLatin1String("FT2"))
    return ft2_preset_of(currentFT2Recipe(), threads);
  if (mode == QLatin1String("FT4"))
    return ft4_preset_of(currentFT4Recipe(), threads);
  return ft8_preset_of(currentFt8Recipe(), threads);
}

void DecodeMenus::setDecodeMenuColours()
{
  bool const dark = m_state.darkStyle();
  // Light and dark tint of the preset, receive and transmit submenus.
  static std::pair<char const *, char const *> const tints[] = {
      {"#dff3df", "#1e3a1e"}, {"#e4eeff", "#1b2a44"}, {"#ffe6dc", "#44221b"}};
  // Menus come in preset, RX, TX order per mode, so i % 3 picks the tint: FT4's RX menu, index 4,
  // takes the second tint.
  QMenu *const menus[] = {m_view.menuFT8_preset, m_view.menuFT8_RX, m_view.menuFT8_TX,
                          m_view.menuFT4_preset, m_view.menuFT4_RX, m_view.menuFT4_TX,
                          m_view.menuFT2_preset, m_view.menuFT2_RX, m_view.menuFT2_TX};
  for (std::size_t i = 0; i < std::size(menus); ++i) {
    QColor const colour {QString::fromLatin1(dark ? tints[i % 3].second : tints[i % 3].first)};
    menus[i]->setStyleSheet(QStringLiteral("QMenu { background-color: %1; }").arg(colour.name()));
    QPixmap swatch {40, 16};
    swatch.fill(colour);
    QPainter painter {&swatch};
    painter.setPen(dark ? Qt::lightGray : Qt::darkGray);
    painter.drawRect(0, 0, 38, 14);
    painter.end();
    menus[i]->menuAction()->setIcon(QIcon {swatch});
  }
  // The preset submenus' swatches are then replaced by a fixed dot.
  for (auto *preset : {m_view.menuFT8_preset, m_view.menuFT4_preset, m_view.menuFT2_preset})
    preset->menuAction()->setIcon(menu_dot(QColor {QStringLiteral("#3cb043")}));
}

void DecodeMenus::markPresetEntries()
{
  // With a native menu bar the dots stay plain, since their toggle redraw is not wired.
  bool const native = m_view.menuBar->isNativeMenuBar();
  struct Entry
  {
    QAction *action;
    char const *mode;
    int preset;
    char const *label;
  };
  Entry const entries[] = {
      {m_view.actionFT8PresetMaxEfficiency, "FT8", ft8_max_efficiency, QT_TR_NOOP("best power")},
      {m_view.actionFT8PresetMaxDecodes, "FT8", ft8_max_decodes, QT_TR_NOOP("best value")},
      {m_view.actionFT8PresetPipelineLight, "FT8", ft8_pipeline_light,
       QT_TR_NOOP("best medium effort")},
      {m_view.actionFT8PresetPipeline, "FT8", ft8_pipeline, QT_TR_NOOP("best results")},
      {m_view.actionFT8PresetPipelineFull, "FT8", ft8_pipeline_full, QT_TR_NOOP("max effort")},
      {m_view.actionFT8PresetPipelineRun, "FT8", ft8_pipeline_run, QT_TR_NOOP("most results")},
      {m_view.actionFT4PresetBestPower, "FT4", ft4_best_power, QT_TR_NOOP("best power")},
      {m_view.actionFT4PresetRecommended, "FT4", ft4_recommended, QT_TR_NOOP("best value")},
      {m_view.actionFT4PresetMaxDecodes, "FT4", ft4_max_decodes, QT_TR_NOOP("most at reply time")},
      {m_view.actionFT4PresetMaxEffort, "FT4", ft4_max_effort, QT_TR_NOOP("max effort")},
      {m_view.actionFT2PresetRecommended, "FT2", ft2_recommended, QT_TR_NOOP("best value")},
      {m_view.actionFT2PresetMaxEffort, "FT2", ft2_max_effort, QT_TR_NOOP("max effort")},
  };
  for (auto const &entry : entries) {
    auto const mode = QString::fromLatin1(entry.mode);
    auto font = entry.action->font();
    font.setWeight(QFont::Bold);
    entry.action->setFont(font);
    // The dot and label gain come from preset_colour and preset_gain for this mode and preset.
    preset_dot(entry.action, QColor {preset_colour(mode, entry.preset)}, native);
    // preset_menu_entry reads the action's current text as the tip, so this must run once: a
    // second call would take the composed text as the long one.
    entry.action->setText(preset_menu_entry(
        entry.action,
        QStringLiteral("%1 (%2)").arg(mwTr(entry.label), preset_gain(mode, entry.preset))));
  }
  for (auto *recommended : {m_view.actionFT8PresetPipeline, m_view.actionFT8PresetPipelineLight,
                            m_view.actionFT4PresetRecommended, m_view.actionFT2PresetRecommended}) {
    auto font = recommended->font();
    font.setUnderline(true);
    recommended->setFont(font);
  }
  // The prefix goes in front of the already composed text.
  for (auto *recommended : {m_view.actionFT8PresetPipelineLight, m_view.actionFT4PresetRecommended,
                            m_view.actionFT2PresetRecommended})
    recommended->setText(mwTr("recommended: %1").arg(recommended->text()));
  for (auto *menu : {m_view.menuFT8_preset, m_view.menuFT4_preset, m_view.menuFT2_preset})
    menu->setToolTipsVisible(true);
}

void DecodeMenus::parkDecodePreset(bool park)
{
  auto const &c = m_common;
  // Parking saves the current recipe, the raw ensemble effort (the recipe's own resolved value is
  // zeroed) and the two checkboxes, then applies the default. A second park while parked does
  // nothing, so the first saved state survives; unparking restores it with applyDecodeRecipe.
  if (park && !m_decodePresetParked) {
    m_parkedRecipe = currentFt8Recipe();
    m_parkedRecipe.ensemble = 0;
    m_parkedEnsemble = c.ft8EnsembleEffort;
    m_parkedEarlyStart = m_view.actionFT8EarlyStart->isChecked();
    m_parkedWideband = m_view.actionFT8WidebandDXCallSearch->isChecked();
    m_decodePresetParked = true;
    applyDecodePreset(ft8_default);
  } else if (!park && m_decodePresetParked) {
    m_decodePresetParked = false;
    applyDecodeRecipe(m_parkedRecipe, m_parkedEnsemble, m_parkedEarlyStart, m_parkedWideband);
  }
  // The FT8 preset entries stay disabled as long as a preset is parked.
  for (auto *entry : m_view.actionFT8PresetDefault->actionGroup()->actions())
    entry->setEnabled(!m_decodePresetParked);
}

void DecodeMenus::setupMsk144Menus(std::function<void(int)> periodChosen,
                                   std::function<void(bool)> shortMessages)
{
  auto const family = [this](QMenu *menu, QString const &caption,
                             std::initializer_list<int> values) {
    // Each family's group is parented to the window and holds one checkable action per value, the
    // value as its data.
    auto *group = new QActionGroup {&m_window};
    for (int value : values) {
      auto *action = menu->addAction(caption.arg(value));
      action->setCheckable(true);
      action->setData(value);
      group->addAction(action);
    }
    return group;
  };
  auto *periods = family(m_view.menuMSK144_TR, mwTr("%1 s"), {5, 10, 15, 30});
  connect(periods, &QActionGroup::triggered, this,
          [this, periodChosen = std::move(periodChosen)](QAction *action) {
            int const seconds = action->data().toInt();
            // Choosing the period already in force does nothing; otherwise it is stored for the
            // band of the current dial frequency, then handed to the caller.
            if (seconds == m_state.msk144Period())
              return;
            mskPeriodStore(m_state.dialFrequency()) = seconds;
            periodChosen(seconds);
          });
  auto *tolerances = family(m_view.menuMSK144_FTol, mwTr("%1 Hz"),
                            {20, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500});
  connect(tolerances, &QActionGroup::triggered, this,
          [this](QAction *action) { m_common.msk144FTol = action->data().toInt(); });
  auto *depths = new QActionGroup {&m_window};
  // Fast, Normal and Deep carry 1, 2 and 3 in that order.
  int depth = 1;
  for (auto *action :
       {m_view.actionMSK144_Fast, m_view.actionMSK144_Normal, m_view.actionMSK144_Deep}) {
    action->setData(depth++);
    depths->addAction(action);
  }
  connect(depths, &QActionGroup::triggered, this,
          [this](QAction *action) { m_common.msk144Depth = action->data().toInt(); });
  connect(m_view.actionMSK144_Sh, &QAction::triggered, this, std::move(shortMessages));
}

int DecodeMenus::mskPeriodOfBand(quint64 dialHz) const
{
  // With no configuration, or a dial frequency in no band, the general MSK144 period is used.
  return period_of_band(m_common, m_config ? m_config->bands()->find(dialHz) : QString {});
}

int &DecodeMenus::mskPeriodStore(quint64 dialHz)
{
  return period_of_band(m_common, m_config ? m_config->bands()->find(dialHz) : QString {});
}

void DecodeMenus::mskMenuMark()
{
  // Every action with the value is checked, without needing a group.
  auto const mark = [](QList<QAction *> const &actions, int value) {
    for (auto *action : actions)
      if (action->data().toInt() == value)
        action->setChecked(true);
  };
  mark(m_view.menuMSK144_TR->actions(), m_state.msk144Period());
  mark(m_view.menuMSK144_FTol->actions(), m_common.msk144FTol);
  mark(m_view.actionMSK144_Fast->actionGroup()->actions(), m_common.msk144Depth);
  m_view.actionMSK144_Sh->setChecked(m_common.msk144ShMsgs);
}

void DecodeMenus::setupBandwidthActions()
{
  m_bandwidthActions = new QActionGroup {&m_window};
  m_bandwidthActions->setExclusive(true);
  for (int index = 0; index < bandwidth_actions; ++index) {
    auto *action = m_window.findChild<QAction *>(QStringLiteral("actionBW%1").arg(index));
    if (!action)
      continue;
    // The index is the action's data, and it is what the record stores.
    action->setData(index);
    action->setCheckable(true);
    m_bandwidthActions->addAction(action);
  }
  m_decodeBandwidth = m_common.decodeBandwidth;
  // A stored bandwidth with no action checks nothing.
  for (auto *action : m_bandwidthActions->actions())
    if (action->data().toInt() == m_decodeBandwidth)
      action->setChecked(true);
  connect(m_bandwidthActions, &QActionGroup::triggered, this, [this](QAction *action) {
    m_decodeBandwidth = action->data().toInt();
    m_common.decodeBandwidth = m_decodeBandwidth;
  });
}

void DecodeMenus::wireRefresh()
{
  auto const refresh = [this](QAction *action) {
    // Every action found in these menus refreshes the preset marks when triggered, as does the SWL
    // button.
    connect(action, &QAction::triggered, this, &DecodeMenus::refreshDecodePreset);
  };
  for (auto *menu : {m_view.menuFT8_RX, m_view.menuFT8_TX, m_view.menuFT8_threads,
                     m_view.menuFT4_RX, m_view.menuFT4_TX, m_view.menuFT2_RX, m_view.menuFT2_TX})
    menu_walk::each_action(menu, refresh);
  connect(m_view.swlButton, &QAbstractButton::clicked, this, &DecodeMenus::refreshDecodePreset);
}
