// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's colour samples and colour sets: the Notifications
// page's pickers and the worked-before options that style the samples.
#include <cmath>

#include <QColorDialog>
#include <QLabel>

#include "core/radio.h"
#include "core/tooltips.h"
#include "settings/colours.h"
#include "settings/configuration_impl.h"
#include "settings/sample_styles.h"
#include "settings/swatch_contrast.h"
#include "settings/tiers.h"
#include "ui_configuration.h"

namespace
{
  // Keeps the settings dialog's colour and worked-before choices in staged copies while the dialog
  // is open, previews them on sample labels, and copies them to the live members only on commit.
  // fill_colours loads the staged state from the live one and styles the samples; the pickers and
  // check boxes change only staged fields and then restyle. Colours are kept per activity:
  // show_colors_of files the shown set in m_stagedColorSets before loading another, and
  // commit_colour_sets files the one on screen before copying. The tier and call samples share one
  // swatch_contrast marker, which gets its backdrop colour and its tip text from the two
  // callbacks.
  QLatin1String const other_marker_box {"otherMessagesMarker_check_box"};

  // The tier samples by place: plain trio, then band trio.
  char const *const tier_sample_stems[] = {"labNew", "labNewMc", "labNewSc"};
}

void Configuration::impl::setup_samples()
{
  // One label per entry of sample_styles::samples and in the same order, so index i of
  // m_sampleLabels pairs with samples[i] in every loop that styles them; a name with no matching
  // child gives a null entry.
  for (auto const &sample : sample_styles::samples)
    m_sampleLabels.push_back(findChild<QLabel *>(QLatin1String {sample.name}));
  // Six labels per tier. Slots 0-2 join the stems with the tier name, and slots 3-5 add "Band" as
  // well: for a tier named X, slot 4 looks up labNewMcXBand.
  for (int t = 0; t < tier_count; ++t)
    for (int i = 0; i < 6; ++i)
      m_tierSampleLabels[t][i] = findChild<QLabel *>(QLatin1String {tier_sample_stems[i % 3]} +
                                                     QLatin1String {tiers::table[t].name} +
                                                     (i < 3 ? QString {} : QStringLiteral("Band")));

  // One marker, parented to the dialog, filters every watched label; it gets the backdrop and the
  // tip through callbacks rather than through fixed values.
  auto *marker = new swatch_contrast::Marker {[this] { return contrast_backdrop(); },
                                              [this](double r) { return contrast_tip(r); }, this};
  for (auto const &six : m_tierSampleLabels)
    for (auto *label : six)
      label->installEventFilter(marker);
  for (auto *label : {ui->labCQ, ui->labMyCall, ui->labStandardCall, ui->labTx, ui->labWorkedCall,
                      ui->labWorkedMcCall, ui->labWorkedScCall})
    label->installEventFilter(marker);
}

QColor Configuration::impl::contrast_backdrop() const
{
  return QColor {Radio::convert_dark(QStringLiteral("#000000"), m_useDarkStyle)};
}

QString Configuration::impl::contrast_tip(double ratio) const
{
  // The ratio is cut down to one decimal rather than rounded, so 2.97 shows as floor(29.7)/10 =
  // 2.9 and never as 3.0, which would contradict "less than 3:1".
  return wrap_tooltip(tr("Hard to read: this text color stands only %1:1 against its background, "
                         "less than 3:1. The Recommended colors button restores colors that read "
                         "well.")
                          .arg(std::floor(10 * ratio) / 10, 0, 'f', 1),
                      64);
}

QVector<QColor> Configuration::impl::live_colors() const
{
  return m_liveColors;
}

QVector<QColor> Configuration::impl::staged_colors() const
{
  return m_stagedColors;
}

void Configuration::impl::stage_colors(QVector<QColor> const &colours)
{
  // Always exactly slot_count entries: value() gives an invalid QColor past the end of colours, so
  // a shorter set fills its missing slots with invalid colours, which commit_colours replaces
  // later.
  m_stagedColors.resize(highlight_colors::slot_count);
  for (int i = 0; i < highlight_colors::slot_count; ++i)
    m_stagedColors[i] = colours.value(i);
}

void Configuration::impl::fill_colours()
{
  auto const dark = m_useDarkStyle;
  ui->labTx->setStyleSheet(sample_styles::tx_sheet(m_liveColors, dark));
  ui->test_PTT_push_button->setStyleSheet(sample_styles::test_ptt_sheet(dark));
  ui->macros_list_view->setStyleSheet(sample_styles::macros_list_sheet(dark));
  ui->save_path_display_label->setStyleSheet(sample_styles::save_path_sheet(dark));

  // The live colours are taken as the set of the current activity m_specialOpId, under which
  // show_colors_of and commit_colour_sets later file them.
  stage_colors(live_colors());
  m_stagedColorSets = m_colorSets;
  m_shownColorActivity = m_specialOpId;

  m_stagedTxtColor = m_txtColor;
  m_stagedWorkedColor = m_workedColor;
  m_stagedWorkedStriked = m_workedStriked;
  m_stagedWorkedUnderlined = m_workedUnderlined;
  m_stagedWorkedDontShow = m_workedDontShow;
  // The staged tier options were taken just before (stage_tiers).
  m_stagedNewPotential = m_newPotential;

  // Styled from the live options, which the staged ones equal at this point.
  sample_styles::Options const live {m_txtColor, m_workedColor, m_workedStriked,
                                     m_workedUnderlined};
  for (std::size_t i = 0; i < m_sampleLabels.size(); ++i)
    m_sampleLabels[i]->setStyleSheet(
        sample_styles::sheet(sample_styles::samples[i], m_liveColors, live, dark));
  refresh_samples();

  // The markers row of the page; OK compares with what it showed.
  ui->otherMessagesMarker_check_box->setChecked(m_otherMessagesMarker);
  // Records what the box showed, so that commit_worked_options can tell an operator's change from
  // an untouched box.
  m_shownValues.insert(other_marker_box, m_otherMessagesMarker);
  // The worked-before boxes show the staged options, never the stored
  // values through the generic fill: this has the last word on them.
  refresh_worked_options();
}

void Configuration::impl::commit_colours()
{
  // A colour the dialog could not show (a set that lacked it) keeps the
  // colour in force rather than going live as no colour at all.
  auto colours = staged_colors();
  // Example: if staged slot 3 is invalid, live slot 3 is kept; if live has no slot 3 either,
  // value() leaves it invalid.
  colours.resize(highlight_colors::slot_count);
  for (int i = 0; i < highlight_colors::slot_count; ++i)
    if (!colours[i].isValid())
      colours[i] = m_liveColors.value(i);
  stage_colors(colours);
  // Going through stage_colors gives m_liveColors exactly slot_count entries.
  m_liveColors = staged_colors();
}

void Configuration::impl::commit_worked_options()
{
  m_txtColor = m_stagedTxtColor;
  m_workedColor = m_stagedWorkedColor;
  m_workedStriked = m_stagedWorkedStriked;
  m_workedUnderlined = m_stagedWorkedUnderlined;
  m_workedDontShow = m_stagedWorkedDontShow;
  auto const marker = ui->otherMessagesMarker_check_box->isChecked();
  // Written only when the box differs from what fill_colours showed. This includes the case where
  // on_newPotential_check_box_clicked turned it off.
  if (m_shownValues.value(other_marker_box).toBool() != marker)
    m_otherMessagesMarker = marker;
}

void Configuration::impl::commit_colour_sets()
{
  // The set on screen is filed only when another activity is shown; without this step the edits to
  // it would be lost.
  m_stagedColorSets[m_shownColorActivity] = staged_colors();
  m_colorSets = m_stagedColorSets;
}

void Configuration::impl::refresh_samples()
{
  auto any_plain = false;
  for (int t = 0; t < tier_count; ++t) {
    auto const &staged = m_tierStaged[t];
    // The plain samples follow the plain tier option. The band samples also need band or band_mode
    // on, and each third sample also needs m_stagedNewPotential (see show_samples).
    auto const shown = staged[plain];
    auto const &six = m_tierSampleLabels[t];
    show_samples(six[0], six[1], six[2], shown);
    show_samples(six[3], six[4], six[5], shown && (staged[band] || staged[band_mode]));
    any_plain = any_plain || shown;
  }
  ui->labStandardCall->setVisible(m_stagedNewPotential);
  ui->labWorkedScCall->setVisible(m_stagedNewPotential && any_plain);
}

void Configuration::impl::show_samples(QLabel *first, QLabel *second, QLabel *third, bool on)
{
  first->setVisible(on);
  second->setVisible(on);
  third->setVisible(on && m_stagedNewPotential);
}

void Configuration::impl::refresh_worked_options()
{
  auto any_plain = false;
  for (auto const &staged : m_tierStaged)
    any_plain = any_plain || staged[plain];
  // Both stored on strike (as the samples and the decoded lines show), so
  // "strike it" shows on and stays usable: the operator can always get out
  // of the pair, and OK keeps both as stored until one is clicked.
  auto const struck = m_stagedWorkedStriked;
  auto const underlined = m_stagedWorkedUnderlined && !struck;
  ui->workedColor_check_box->setChecked(any_plain && m_stagedWorkedColor);
  ui->workedStriked_check_box->setChecked(any_plain && struck);
  ui->workedUnderlined_check_box->setChecked(any_plain && underlined);
  ui->workedDontShow_check_box->setChecked(any_plain && m_stagedWorkedDontShow);
  ui->workedColor_check_box->setEnabled(any_plain);
  // Each of the strike and underline pair is disabled while the other shows on, so at most one of
  // them is on and usable; with both off, both are enabled.
  ui->workedStriked_check_box->setEnabled(any_plain && !underlined);
  ui->workedUnderlined_check_box->setEnabled(any_plain && !struck);
  ui->workedDontShow_check_box->setEnabled(any_plain);
  ui->labWorkedCall->setVisible(any_plain);
  ui->labWorkedMcCall->setVisible(any_plain);
  ui->labWorkedScCall->setVisible(any_plain && m_stagedNewPotential);
}

void Configuration::impl::show_colors_of(int activity)
{
  // Choosing the activity already shown returns early, so its staged edits are not replaced by its
  // filed set.
  if (activity == m_shownColorActivity)
    return;
  // The outgoing activity's edits are filed first and survive until commit or cancel.
  m_stagedColorSets[m_shownColorActivity] = staged_colors();
  m_shownColorActivity = activity;
  stage_colors(highlight_colors::set_of(m_stagedColorSets, activity));
  restyle_samples();
}

void Configuration::impl::restyle_samples()
{
  ui->labTx->setStyleSheet(sample_styles::tx_sheet(m_stagedColors, m_useDarkStyle));
  // The txtColor handler, called with its current value, restyles every sample label with the
  // newly staged colours.
  on_txtColor_check_box_clicked(m_stagedTxtColor);
}

void Configuration::impl::restyle_worked_samples()
{
  sample_styles::Options const staged {m_stagedTxtColor, m_stagedWorkedColor, m_stagedWorkedStriked,
                                       m_stagedWorkedUnderlined};
  for (std::size_t i = 0; i < m_sampleLabels.size(); ++i)
    if (sample_styles::samples[i].family == sample_styles::Family::worked)
      m_sampleLabels[i]->setStyleSheet(
          sample_styles::sheet(sample_styles::samples[i], m_stagedColors, staged, m_useDarkStyle));
}

void Configuration::impl::pick_colour(char const *light_key, QString const &title)
{
  auto const slot = highlight_colors::slot_of(light_key, m_useDarkStyle);
  // A key without a slot, or a slot past the staged vector, opens no picker.
  if (slot < 0 || slot >= m_stagedColors.size())
    return;
  // The picker opens on the colour as stored, fully opaque (an empty slot
  // of a set opens on black).
  QColor initial;
  initial.setNamedColor(m_stagedColors[slot].name());
  auto const chosen = QColorDialog::getColor(initial, this, title);
  // A cancelled picker returns an invalid colour, and the slot stays as it was.
  if (!chosen.isValid())
    return;
  m_stagedColors[slot] = chosen;
  restyle_samples();
}

void Configuration::impl::on_pbCQmsg_clicked()
{
  pick_colour("colorCQ", QStringLiteral("CQ Messages Color"));
}

void Configuration::impl::on_pbMyCall_clicked()
{
  pick_colour("colorMyCall", QStringLiteral("My Call Messages Color"));
}

void Configuration::impl::on_pbStandardCall_clicked()
{
  pick_colour("colorStandardCall", QStringLiteral("Standard Messages Color"));
}

void Configuration::impl::on_pbTxMsg_clicked()
{
  pick_colour("colorTxMsg", QStringLiteral("Tx Messages Color"));
}

void Configuration::impl::on_pbWorkedCall_clicked()
{
  pick_colour("colorWorkedCall", QStringLiteral("Worked Call Color"));
}

void Configuration::impl::on_pbNewCQZ_clicked()
{
  pick_colour("colorNewCQZ", QStringLiteral("New CQZ Messages Color"));
}

void Configuration::impl::on_pbNewCQZBand_clicked()
{
  pick_colour("colorNewCQZBand", QStringLiteral("New CQZ on Band/Mode Messages Color"));
}

void Configuration::impl::on_pbNewITUZ_clicked()
{
  pick_colour("colorNewITUZ", QStringLiteral("New ITUZ Messages Color"));
}

void Configuration::impl::on_pbNewITUZBand_clicked()
{
  pick_colour("colorNewITUZBand", QStringLiteral("New ITUZ on Band/Mode Messages Color"));
}

void Configuration::impl::on_pbNewDXCC_clicked()
{
  pick_colour("colorNewDXCC", QStringLiteral("New DXCC Messages Color"));
}

void Configuration::impl::on_pbNewDXCCBand_clicked()
{
  pick_colour("colorNewDXCCBand", QStringLiteral("New DXCC on Band/Mode Messages Color"));
}

void Configuration::impl::on_pbNewState_clicked()
{
  pick_colour("colorNewState", QStringLiteral("New US State Messages Color"));
}

void Configuration::impl::on_pbNewStateBand_clicked()
{
  pick_colour("colorNewStateBand", QStringLiteral("New US State on Band Messages Color"));
}

void Configuration::impl::on_pbNewGrid_clicked()
{
  pick_colour("colorNewGrid", QStringLiteral("New Grid Messages Color"));
}

void Configuration::impl::on_pbNewGridBand_clicked()
{
  pick_colour("colorNewGridBand", QStringLiteral("New Grid on Band/Mode Messages Color"));
}

void Configuration::impl::on_pbNewPx_clicked()
{
  pick_colour("colorNewPx", QStringLiteral("New Prefix Messages Color"));
}

void Configuration::impl::on_pbNewPxBand_clicked()
{
  pick_colour("colorNewPxBand", QStringLiteral("New Prefix on Band/Mode Messages Color"));
}

void Configuration::impl::on_pbNewCall_clicked()
{
  pick_colour("colorNewCall", QStringLiteral("New Call Messages Color"));
}

void Configuration::impl::on_pbNewCallBand_clicked()
{
  pick_colour("colorNewCallBand", QStringLiteral("New Call on Band/Mode Messages Color"));
}

void Configuration::impl::on_pbDefaultColors_clicked()
{
  QVector<QColor> recommended;
  // One recommended colour per slot, in color_slots order. Only the staged colours change; the
  // live ones change on commit.
  for (auto const *key : highlight_colors::color_slots)
    recommended << highlight_colors::parse(
        highlight_colors::recommended_color(QLatin1String {key}));
  stage_colors(recommended);
  on_txtColor_check_box_clicked(m_stagedTxtColor);
  on_workedColor_check_box_clicked(m_stagedWorkedColor);
  // The tx sample is styled apart, because the check box handlers above restyle only the labels in
  // m_sampleLabels.
  ui->labTx->setStyleSheet(sample_styles::tx_sheet(m_stagedColors, m_useDarkStyle));
}

void Configuration::impl::on_txtColor_check_box_clicked(bool on)
{
  m_stagedTxtColor = on;
  sample_styles::Options const staged {m_stagedTxtColor, m_stagedWorkedColor, m_stagedWorkedStriked,
                                       m_stagedWorkedUnderlined};
  for (std::size_t i = 0; i < m_sampleLabels.size(); ++i)
    m_sampleLabels[i]->setStyleSheet(
        sample_styles::sheet(sample_styles::samples[i], m_stagedColors, staged, m_useDarkStyle));
}

void Configuration::impl::on_workedColor_check_box_clicked(bool on)
{
  m_stagedWorkedColor = on;
  restyle_worked_samples();
}

void Configuration::impl::on_workedStriked_check_box_clicked(bool on)
{
  m_stagedWorkedStriked = on;
  // Turning strike on clears underline. Turning it off brings back the stored underline: with
  // underline stored on, strike on then off leaves underline checked again.
  m_stagedWorkedUnderlined = !on && m_workedUnderlined;
  ui->workedUnderlined_check_box->setChecked(m_stagedWorkedUnderlined);
  ui->workedUnderlined_check_box->setEnabled(!on);
  restyle_worked_samples();
}

void Configuration::impl::on_workedUnderlined_check_box_clicked(bool on)
{
  m_stagedWorkedUnderlined = on;
  // The mirror of the strike handler: the stored strike comes back when underline goes off.
  m_stagedWorkedStriked = !on && m_workedStriked;
  ui->workedStriked_check_box->setChecked(m_stagedWorkedStriked);
  ui->workedStriked_check_box->setEnabled(!on);
  restyle_worked_samples();
}

void Configuration::impl::on_workedDontShow_check_box_clicked(bool on)
{
  // No restyle follows, because this option is not part of sample_styles::Options.
  m_stagedWorkedDontShow = on;
}

void Configuration::impl::on_newPotential_check_box_clicked(bool on)
{
  m_stagedNewPotential = on;
  refresh_samples();
  // New potential and the other-messages marker exclude each other, so turning this one on clears
  // the marker box.
  if (on)
    ui->otherMessagesMarker_check_box->setChecked(false);
}

void Configuration::impl::on_otherMessagesMarker_check_box_clicked(bool on)
{
  // Turning the marker off leaves new potential as it is; only turning it on clears that box.
  if (!on)
    return;
  ui->newPotential_check_box->setChecked(false);
  // The samples preview what OK takes: the box just went off.
  m_stagedNewPotential = false;
  refresh_samples();
}
