// SPDX-License-Identifier: GPL-3.0-or-later
// The FT8, FT4 and FT2 decoding presets of the Decode menu: a preset writes
// its whole recipe into the window's settings record and re-ticks the option
// menus; after any option change the preset entries and the preset lamp show
// which preset, if any, the options now equal. Only the options are stored;
// the ticked preset is worked out from them again at the next start.

#include <iterator>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QThread>

#include "core/tooltips.h"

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
    // Entries at or past ft8_ensemble shift up by one to skip the preset that has no entry: the
    // entry whose data equals ft8_ensemble applies preset ft8_ensemble + 1, and the one below it
    // keeps its number. refreshDecodePreset undoes this with ft8 - 1.
    return entry >= ft8_ensemble ? entry + 1 : entry;
  }

  // Ticks the entry of `group` with data `entry`, or clears the group's mark
  // for a negative one.
  void mark(QActionGroup *group, int entry)
  {
    // A non-negative entry that no member carries ticks nothing and leaves the current mark where
    // it was. Only a negative entry clears.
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
    // The pixmap is filled transparent so only the dot shows. The 10 px circle at offset 3 sits
    // centred in the 16 px square (3 + 10 + 3).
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
    // The ticked dot uses a 14 px circle at offset 1, which is larger than the plain dot's 10 px.
    QPixmap pixmap {16, 16};
    pixmap.fill(Qt::transparent);
    QPainter painter {&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF {1, 1, 14, 14});
    QPainterPath tick;
    // The tick is stroked twice along the same path: a wide, half-transparent dark line, then a
    // narrower white one on top, so it stays visible on light and dark preset colours.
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

  // With a native menu bar only the plain dot is set; the swap between plain and ticked dot is
  // wired only for menus drawn by the application.
  void preset_dot(QAction *action, QColor const &colour, bool nativeMenuBar)
  {
    action->setIcon(menu_dot(colour));
    if (nativeMenuBar)
      return;
    auto redraw = [action, colour](bool checked) {
      action->setIcon(checked ? ticked_dot(colour) : menu_dot(colour));
    };
    // The action is the context object, so the connection ends with the action. The lambda keeps
    // its own copy of the colour.
    QObject::connect(action, &QAction::toggled, action, redraw);
    // toggled fires only on a change, so the icon is drawn once here to match the tick the action
    // already has.
    redraw(action->isChecked());
  }

  // The entry's text: the measured label, with the lead of the long text
  // after it unless the label already starts with it. The long text stays
  // as the tip.
  QString preset_menu_entry(QAction *action, QString const &label)
  {
    // This reads the action's current text, so it must run before setText replaces it. A second
    // pass would take the short entry text as both tip and lead.
    auto const text = action->text();
    action->setToolTip(wrap_tooltip(text, 64));
    auto const head = entry_head(text);
    // Example: a label that already begins with the lead, in any letter case, is used alone;
    // otherwise the entry reads "label - lead".
    if (label.startsWith(head, Qt::CaseInsensitive))
      return label;
    return QStringLiteral("%1 - %2").arg(label, head);
  }

  // A value that no member carries leaves the group's mark unchanged, and unlike mark it never
  // clears the group.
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
  // The same thread count feeds the choice of recipe and the match back to a preset. A change in
  // it can therefore change which preset unchanged options equal.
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
  // A preset always switches early start off and wideband DX call search on. The receive ensemble
  // comes from ft8_receive_ensemble and goes in as its own argument.
  int const t = decoderThreads();
  applyDecodeRecipe(ft8_recipe(preset, t), ft8_receive_ensemble(preset, t), false, true);
}

void MainWindow::applyDecodeRecipe(Ft8Recipe const &recipe, int ensemble, bool earlyStart,
                                   bool wideband)
{
  // The receive ensemble is taken from the ensemble argument, not from recipe.ensemble. The
  // options are written into the record and their menu marks set to match.
  auto &c = m_common;
  c.swlMode = recipe.swl;
  ui->swlButton->setChecked(recipe.swl);
  // An out-of-range value leaves both the stored option and its mark unchanged. For example,
  // cycles of 0 keeps the previous nft8Cycles; only 3 to 9 are taken.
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
  // The on/off options are written without a range check and their menu entries set to the same
  // state.
  c.ft8DeepOsd = recipe.deepOsd;
  c.ft8TwoSlicings = recipe.twoSlicings;
  c.ft8AltPass = recipe.altPass;
  ui->actionFT8DeepOSD->setChecked(recipe.deepOsd);
  ui->actionFT8TwoSlicings->setChecked(recipe.twoSlicings);
  ui->actionFT8AltPass->setChecked(recipe.altPass);
  c.ft8EnsembleEffort = ensemble;
  // setEnsembleEffortAction re-ticks the ensemble group from the record.
  setEnsembleEffortAction();
  // The background fields go in unchecked. setBackgroundActions then re-ticks every background
  // menu from the record in one pass.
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
  // The lamp and preset marks are refreshed last, so they see the whole new recipe. This runs
  // whether the call comes from a preset or from unparking.
  refreshDecodePreset();
}

// Built from the record alone, not from the menus. Early start and wideband search are not part of
// it, so they never affect which preset matches. Only the receive ensemble is resolved against the
// thread count; bgEnsemble is copied as stored.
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

// The FT4 background margin is not copied, so it plays no part in the match.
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

// FT2 shares the FT4 recipe type; its record fields, including its own RXf names, are copied into
// the FT4-named members.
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
  // FT4 entry data is the preset number itself, with no shift. Unlike FT8 there is no isChecked
  // test, so choosing any entry applies its preset.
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
  // The margin comes from the preset, not from the recipe.
  c.ft4BgMargin = ft4_margin(preset);
  ui->actionFT4BgDeepOSD->setChecked(r.bgDeepOsd);
  ui->actionFT4BgAltPass->setChecked(r.bgAltPass);
  ui->actionFT4BgTwoSlicings->setChecked(r.bgTwoSlicings);
  setFT4BgEffortAction();
  // A depth other than 2 or 3 ticks the entry with data 1; for example, depth 0 marks entry 1.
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
  // As with FT4, the margin comes from the preset, not from the recipe.
  c.ft2BgMargin = ft2_margin(preset);
  ui->actionFT2BgEnabled->setChecked(r.bgEnabled);
  setFT2EnsembleActions();
  refreshDecodePreset();
}

void MainWindow::refreshDecodePreset()
{
  // The timing lamps are refreshed by the decoder session when one exists.
  updateTimingLamps();
  int const t = decoderThreads();
  // All three modes are matched on every call, so each preset menu keeps a correct mark whatever
  // the current mode is.
  int const ft8 = ft8_preset_of(currentFt8Recipe(), t);
  int const ft4 = ft4_preset_of(currentFT4Recipe(), t);
  int const ft2 = ft2_preset_of(currentFT2Recipe(), t);
  // Ensemble has no entry: like Custom it ticks none.
  mark(ui->actionFT8PresetDefault->actionGroup(), ft8 == ft8_ensemble || ft8 == ft8_custom ? -1
                                                  : ft8 > ft8_ensemble                     ? ft8 - 1
                                                                                           : ft8);
  // Custom clears the group's mark; any other result is the entry's own data.
  mark(ui->actionFT4PresetFast->actionGroup(), ft4 == ft4_custom ? -1 : ft4);
  mark(ui->actionFT2PresetFast->actionGroup(), ft2 == ft2_custom ? -1 : ft2);

  auto const mode = m_state.mode();
  bool const ftMode = preset_mode(mode);
  auto *lamp = ui->labelPreset;
  lamp->setAutoFillBackground(true);
  // The lamp is greyed for a mode outside preset_mode but still shows the FT8 result, since every
  // mode other than FT2 and FT4 falls to ft8.
  lamp->setEnabled(ftMode);
  int const shown = mode == QLatin1String("FT2") ? ft2 : mode == QLatin1String("FT4") ? ft4 : ft8;
  auto const letter = preset_letter(mode, shown);
  // A null letter from preset_letter reads as Custom.
  lamp->setText(letter.isNull() ? tr("Custom") : tr("Preset %1").arg(letter));

  auto const colour = ftMode ? preset_colour(mode, shown) : QString {};
  // With no colour, either outside an FT mode or from preset_colour, the lamp keeps only a grey
  // border and its default colours.
  if (colour.isEmpty()) {
    lamp->setStyleSheet(
        QStringLiteral("QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}"));
  } else {
    // The text colour follows the fill's lightness: below 140 it is white, otherwise black. The
    // border is the fill darkened by 150.
    QColor const fill {colour};
    lamp->setStyleSheet(
        QStringLiteral("QLabel{color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 3px; padding: 1px 4px}")
            .arg(fill.lightness() < 140 ? QStringLiteral("#ffffff") : QStringLiteral("#000000"),
                 fill.name(), fill.darker(150).name()));
  }

  QString tip;
  if (!ftMode) {
    tip = tr("FT* decoding preset - greyed while the mode is none of them");
  } else {
    // The lambda returns an empty string when no member carries the entry.
    auto entryText = [](QActionGroup *group, int entry) {
      for (auto *member : group->actions())
        if (member->data().toInt() == entry)
          return member->text();
      return QString {};
    };
    if (mode == QLatin1String("FT2"))
      tip = ft2 == ft2_custom ? tr("Custom - the FT2 RX / TX background controls match no preset")
                              : entryText(ui->actionFT2PresetFast->actionGroup(), ft2);
    else if (mode == QLatin1String("FT4"))
      tip = ft4 == ft4_custom ? tr("Custom - the FT4 RX / TX background controls match no preset")
                              : entryText(ui->actionFT4PresetFast->actionGroup(), ft4);
    else if (ft8 == ft8_custom)
      tip = tr("Custom - the RX / TX background controls match no preset");
    else if (ft8 == ft8_ensemble)
      tip = tr("ensemble - the RX-only recipe of the former Ensemble preset (no menu entry)");
    else
      tip =
          entryText(ui->actionFT8PresetDefault->actionGroup(), ft8 > ft8_ensemble ? ft8 - 1 : ft8);
    // The right-click line matches the context menu that the window's event filter opens on this
    // lamp.
    tip += QLatin1Char('\n') + tr("Right click: the %1 decoding presets.").arg(mode);
  }
  lamp->setToolTip(wrap_tooltip(tip, 64));
}

void MainWindow::setDecodeMenuColours()
{
  // With no look object the light tints are used.
  bool const dark = m_look && m_look->darkStyle();
  // Light and dark tint of the preset, receive and transmit submenus.
  static std::pair<char const *, char const *> const tints[] = {
      {"#dff3df", "#1e3a1e"}, {"#e4eeff", "#1b2a44"}, {"#ffe6dc", "#44221b"}};
  // The menus repeat preset, RX, TX for each mode, so i % 3 picks the tint; menuFT4_RX at i = 4
  // takes tints[1].
  QMenu *const menus[] = {ui->menuFT8_preset, ui->menuFT8_RX, ui->menuFT8_TX,
                          ui->menuFT4_preset, ui->menuFT4_RX, ui->menuFT4_TX,
                          ui->menuFT2_preset, ui->menuFT2_RX, ui->menuFT2_TX};
  for (std::size_t i = 0; i < std::size(menus); ++i) {
    QColor const colour {QString::fromLatin1(dark ? tints[i % 3].second : tints[i % 3].first)};
    menus[i]->setStyleSheet(QStringLiteral("QMenu { background-color: %1; }").arg(colour.name()));
    QPixmap swatch {40, 16};
    swatch.fill(colour);
    QPainter painter {&swatch};
    painter.setPen(dark ? Qt::lightGray : Qt::darkGray);
    painter.drawRect(0, 0, 38, 14);
    // The painter is ended before the pixmap is turned into an icon.
    painter.end();
    menus[i]->menuAction()->setIcon(QIcon {swatch});
  }
  // This runs after the loop, so the green dot replaces the swatch on the three preset submenus.
  for (auto *preset : {ui->menuFT8_preset, ui->menuFT4_preset, ui->menuFT2_preset})
    preset->menuAction()->setIcon(menu_dot(QColor {QStringLiteral("#3cb043")}));
}

void MainWindow::markPresetEntries()
{
  bool const native = menuBar()->isNativeMenuBar();
  struct Entry
  {
    QAction *action;
    char const *mode;
    int preset;
    char const *label;
  };
  // The labels are only marked for translation here; tr() translates them when the entry text is
  // built.
  Entry const entries[] = {
      {ui->actionFT8PresetMaxEfficiency, "FT8", ft8_max_efficiency, QT_TR_NOOP("best power")},
      {ui->actionFT8PresetMaxDecodes, "FT8", ft8_max_decodes, QT_TR_NOOP("best value")},
      {ui->actionFT8PresetPipelineLight, "FT8", ft8_pipeline_light,
       QT_TR_NOOP("best medium effort")},
      {ui->actionFT8PresetPipeline, "FT8", ft8_pipeline, QT_TR_NOOP("best results")},
      {ui->actionFT8PresetPipelineFull, "FT8", ft8_pipeline_full, QT_TR_NOOP("max effort")},
      {ui->actionFT8PresetPipelineRun, "FT8", ft8_pipeline_run, QT_TR_NOOP("most results")},
      {ui->actionFT4PresetBestPower, "FT4", ft4_best_power, QT_TR_NOOP("best power")},
      {ui->actionFT4PresetRecommended, "FT4", ft4_recommended, QT_TR_NOOP("best value")},
      {ui->actionFT4PresetMaxDecodes, "FT4", ft4_max_decodes, QT_TR_NOOP("most at reply time")},
      {ui->actionFT4PresetMaxEffort, "FT4", ft4_max_effort, QT_TR_NOOP("max effort")},
      {ui->actionFT2PresetRecommended, "FT2", ft2_recommended, QT_TR_NOOP("best value")},
      {ui->actionFT2PresetMaxEffort, "FT2", ft2_max_effort, QT_TR_NOOP("max effort")},
  };
  // Each entry becomes bold with its preset's dot and the text "label (gain)" plus the lead of its
  // original text. The original text moves to the tip.
  for (auto const &entry : entries) {
    auto const mode = QString::fromLatin1(entry.mode);
    auto font = entry.action->font();
    font.setWeight(QFont::Bold);
    entry.action->setFont(font);
    preset_dot(entry.action, QColor {preset_colour(mode, entry.preset)}, native);
    entry.action->setText(preset_menu_entry(
        entry.action,
        QStringLiteral("%1 (%2)").arg(tr(entry.label), preset_gain(mode, entry.preset))));
  }
  for (auto *recommended : {ui->actionFT8PresetPipeline, ui->actionFT8PresetPipelineLight,
                            ui->actionFT4PresetRecommended, ui->actionFT2PresetRecommended}) {
    auto font = recommended->font();
    font.setUnderline(true);
    recommended->setFont(font);
  }
  // The prefix goes on after the entry text is built, so it leads the whole entry. A second call
  // of this function would add it again.
  for (auto *recommended : {ui->actionFT8PresetPipelineLight, ui->actionFT4PresetRecommended,
                            ui->actionFT2PresetRecommended})
    recommended->setText(tr("recommended: %1").arg(recommended->text()));
  // The long descriptions live in the tips, so tips are switched on in these menus.
  for (auto *menu : {ui->menuFT8_preset, ui->menuFT4_preset, ui->menuFT2_preset})
    menu->setToolTipsVisible(true);
}

// The flag keeps a repeated park from overwriting the saved state, and an unpark without a park
// does nothing.
void MainWindow::parkDecodePreset(bool park)
{
  auto const &c = m_common;
  if (park && !m_decodePresetParked) {
    m_parkedRecipe = currentFt8Recipe();
    // The saved recipe's ensemble is zeroed because the raw effort is kept in m_parkedEnsemble and
    // restored through applyDecodeRecipe's own argument.
    m_parkedRecipe.ensemble = 0;
    m_parkedEnsemble = c.ft8EnsembleEffort;
    // Early start and wideband search are read from their menu ticks, not from the record.
    m_parkedEarlyStart = ui->actionFT8EarlyStart->isChecked();
    m_parkedWideband = ui->actionFT8WidebandDXCallSearch->isChecked();
    m_decodePresetParked = true;
    applyDecodePreset(ft8_default);
  } else if (!park && m_decodePresetParked) {
    m_decodePresetParked = false;
    applyDecodeRecipe(m_parkedRecipe, m_parkedEnsemble, m_parkedEarlyStart, m_parkedWideband);
  }
  // The FT8 preset entries stay disabled while parked. Their state is set on every call, including
  // one that changes nothing.
  for (auto *entry : ui->actionFT8PresetDefault->actionGroup()->actions())
    entry->setEnabled(!m_decodePresetParked);
}
