// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's worked-before tiers and the special activity that locks them.
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "settings/configuration_impl.h"
#include "settings/store_keys.h"
#include "settings/tiers.h"
#include "ui_configuration.h"

namespace
{
  // Column indices within a tier row of m_tierBoxes. Column 0 is the tier's own switch and column
  // 3 its beep box. The columns between hold the Band and BandMode boxes, as setup_tiers lays them
  // out.
  constexpr int plain_option {0};
  constexpr int beep_option {3};

  // True when the option has a copy in m_tierStaged that the handlers here keep in step with its
  // box.
  bool has_staged_copy(int tier, int option)
  {
    return tiers::table[tier].options[option].staged;
  }

  // The option's index in SpecialOpSettings::flags, or negative when the option is not part of the
  // saved own settings. Callers test for a value of at least zero before they index with it.
  int saved_slot(int tier, int option)
  {
    return tiers::table[tier].options[option].saved_slot;
  }

  // The mark on the Contest tab while a contest holds options.
  QIcon contest_mark()
  {
    // Draws on a 12 by 12 transparent pixmap a filled, antialiased circle inset by one pixel, with
    // no outline.
    QPixmap pixmap {12, 12};
    pixmap.fill(Qt::transparent);
    QPainter painter {&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor {0, 170, 0});
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon {pixmap};
  }
}

// Gathers the operator's own options into one record, in this order: each tier option that has a
// saved slot, then the other saved boolean members found by store key, then the counter switches
// and limits. commit_special_activity keeps this record aside before a contest overwrites the live
// values.
Configuration::impl::SpecialOpSettings Configuration::impl::own_settings() const
{
  SpecialOpSettings own;
  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o)
      if (auto const slot = saved_slot(t, o); slot >= 0)
        own.flags[slot] = m_tierLive[t][o];
  for (auto const &row : tiers::other_saved_options)
    if (auto const member = store_keys::bool_member(row.key))
      own.flags[row.saved_slot] = this->*member;
  for (int i = 0; i < tiers::counter_count; ++i) {
    own.flags[tiers::counters[i].saved_switch_slot] = m_counterSwitch[i];
    own.limits[i] = m_counterLimit[i];
  }
  return own;
}

Configuration::impl::Snapshot Configuration::impl::take_snapshot() const
{
  // Pairs the live activity id with the live own options. commit_special_activity compares the
  // staged activity against this pair.
  return {m_specialOpId, own_settings()};
}

QAbstractButton *Configuration::impl::tier_box(int tier, int option) const
{
  return m_tierBoxes[tier][option];
}

void Configuration::impl::setup_tiers()
{
  // Row t is tier t and column o is option o. The row order must match tiers::table, because every
  // lookup into both uses the same t and o.
  m_tierBoxes = {{
      {ui->newGrid_check_box, ui->newGridBand_check_box, ui->newGridBandMode_check_box,
       ui->beep_on_newGrid_check_box},
      {ui->newCall_check_box, ui->newCallBand_check_box, ui->newCallBandMode_check_box,
       ui->beep_on_newCall_check_box},
      {ui->newCQZ_check_box, ui->newCQZBand_check_box, ui->newCQZBandMode_check_box,
       ui->beep_on_newCQZ_check_box},
      {ui->newITUZ_check_box, ui->newITUZBand_check_box, ui->newITUZBandMode_check_box,
       ui->beep_on_newITUZ_check_box},
      {ui->newDXCC_check_box, ui->newDXCCBand_check_box, ui->newDXCCBandMode_check_box,
       ui->beep_on_newDXCC_check_box},
      {ui->newState_check_box, ui->newStateBand_check_box, ui->newStateBandMode_check_box,
       ui->beep_on_newState_check_box},
      {ui->newPx_check_box, ui->newPxBand_check_box, ui->newPxBandMode_check_box,
       ui->beep_on_newPx_check_box},
  }};
  for (int t = 0; t < tiers::tier_count; ++t) {
    // Each tier switch gets cascade, which enables or disables the rest of its row and refills it.
    connect(tier_box(t, plain_option), &QAbstractButton::clicked, this,
            [this, t](bool on) { cascade(t, on); });
    // The Grid and Call beeps are neither staged nor saved: OK reads them.
    for (int o = plain_option + 1; o < tiers::option_count; ++o)
      if (has_staged_copy(t, o) || saved_slot(t, o) >= 0)
        connect(tier_box(t, o), &QAbstractButton::clicked, this,
                [this, t, o](bool on) { tier_row_clicked(t, o, on); });
  }
}

void Configuration::impl::stage_tiers()
{
  // Makes the staged copies start from the stored values. Options without a staged copy are left
  // out.
  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o)
      if (has_staged_copy(t, o))
        m_tierStaged[t][o] = m_tierLive[t][o];
}

void Configuration::impl::cascade(int tier, bool on)
{
  m_tierStaged[tier][plain_option] = on;
  // Back from a contest to no activity in this opening: the own options
  // saved aside are the ones to show again.
  auto const from_own = m_specialOpId != 0 && m_stagedSpecialOp == 0 && m_savedOwnValid;
  for (int o = plain_option + 1; o < tiers::option_count; ++o) {
    auto *box = tier_box(tier, o);
    auto value = false;
    // Turning a tier off unchecks and disables every other box in its row but leaves m_tierLive as
    // it is. For example, switching tier 0 off clears its Band, BandMode and beep boxes, and
    // switching it back on restores them.
    if (on) {
      auto const slot = saved_slot(tier, o);
      value = from_own && slot >= 0 ? m_stagedOwnSettings.flags[slot] : m_tierLive[tier][o];
    }
    box->setChecked(value);
    box->setEnabled(on);
    if (has_staged_copy(tier, o))
      m_tierStaged[tier][o] = value;
  }
  refresh_samples();
  refresh_worked_options();
}

void Configuration::impl::tier_row_clicked(int tier, int option, bool on)
{
  auto const slot = saved_slot(tier, option);
  // Uses the same condition as from_own in cascade. While going back from a contest to no
  // activity, a click is also written into the staged own record, so a later cascade or commit
  // sees it.
  if (slot >= 0 && m_specialOpId != 0 && m_stagedSpecialOp == 0 && m_savedOwnValid)
    m_stagedOwnSettings.flags[slot] = on;
  if (has_staged_copy(tier, option)) {
    m_tierStaged[tier][option] = on;
    // Only options with a staged copy change the samples.
    refresh_samples();
  }
}

void Configuration::impl::apply_special_op_lock(bool lock)
{
  // The activity read here is the staged one, not the live m_specialOpId.
  auto const activity = m_stagedSpecialOp;
  QAbstractButton *const logging_on[] = {ui->autolog_check_box, ui->clear_DX_check_box,
                                         ui->distance_in_comments_check_box};
  QAbstractButton *const logging_off[] = {ui->prompt_to_log_check_box, ui->log_as_RTTY_check_box,
                                          ui->report_in_comments_check_box, ui->UseSched_check_box};
  // Each counter's check box paired with its limit spin box, in the order of tiers::counters.
  std::pair<QAbstractButton *, QSpinBox *> const counters[] = {
      {ui->answerCQCount_checkBox, ui->sbAnswerCQCounter},
      {ui->answerInCallCount_checkBox, ui->sbAnswerInCallCounter},
      {ui->sentRReportCount_checkBox, ui->sbSentRReportCounter},
      {ui->sentRR7373Count_checkBox, ui->sbSentRR7373Counter},
  };

  // Locking writes the contest's values into the form. Unlocking leaves every box as it is and
  // only changes which boxes are enabled.
  if (lock) {
    // contest_keeps leaves the box alone, contest_on checks it, and any other value unchecks it.
    // The staged copy follows the box.
    auto const impose = [this](int t, int o, tiers::ContestValue value) {
      if (value == tiers::contest_keeps)
        return;
      auto const on = value == tiers::contest_on;
      tier_box(t, o)->setChecked(on);
      if (has_staged_copy(t, o))
        m_tierStaged[t][o] = on;
    };
    for (int t = 0; t < tiers::tier_count; ++t) {
      // The tier switch is imposed first, and cascade refills the row before the row options are
      // imposed. In the other order, cascade would overwrite the imposed values.
      impose(t, plain_option, tiers::contest_value(activity, t, plain_option));
      // The options a contest leaves alone show what the operator has.
      cascade(t, tier_box(t, plain_option)->isChecked());
      for (int o = plain_option + 1; o < tiers::option_count; ++o)
        impose(t, o, tiers::contest_value(activity, t, o));
    }
    refresh_samples();
    for (auto *box : logging_on)
      box->setChecked(true);
    for (auto *box : logging_off)
      box->setChecked(false);
    // Under lock, every counter switch is checked and its spin box set to that counter's default
    // limit.
    for (int i = 0; i < tiers::counter_count; ++i) {
      counters[i].first->setChecked(true);
      counters[i].second->setValue(tiers::counters[i].default_limit);
    }
  }

  // Enabled states are set whether or not the form is locked. tiers::option_enabled decides each
  // box from the lock, the column and the tier switch.
  for (int t = 0; t < tiers::tier_count; ++t) {
    auto const plain_checked = tier_box(t, plain_option)->isChecked();
    for (int o = 0; o < tiers::option_count; ++o)
      tier_box(t, o)->setEnabled(tiers::option_enabled(lock, o, plain_checked));
  }
  for (auto *box : logging_on)
    box->setEnabled(!lock);
  for (auto *box : logging_off)
    box->setEnabled(!lock);
  for (auto const &[box, count] : counters) {
    box->setEnabled(!lock);
    count->setEnabled(!lock);
  }
  // The contest frequency group is usable only under lock, and the ordinary frequency table only
  // without it.
  ui->gbContestFrequencies->setEnabled(lock);
  ui->frequencies_table_view->setEnabled(!lock);

  // Picks the label text from the staged activity. Any activity other than 6, 7 or 8, 0 and 5
  // included, takes the WWDigi button's text. The mnemonic '&' is stripped.
  auto const *named = activity == 6   ? ui->rbSpecialOpARRLDigi
                      : activity == 7 ? ui->rbSpecialOpYBDXPI
                      : activity == 8 ? ui->rbSpecialOpFTChallenge
                                      : ui->rbSpecialOpWWDigi;
  ui->labContestColors->setText(
      m_contestColorsLabelText.arg(named->text().remove(QLatin1Char('&'))));
  ui->labContestColors->setVisible(lock);

  // The page sits in a scroll area of its own: its tab is the one holding it.
  auto *tabs = ui->configuration_tabs;
  // Finds the tab whose page is, or contains, the special activity page, marks it, then stops.
  for (int i = 0; i < tabs->count(); ++i) {
    auto *page = tabs->widget(i);
    if (page != ui->special_op_tab && !page->isAncestorOf(ui->special_op_tab))
      continue;
    // Being static, the icon is drawn on the first pass only and reused afterwards. Unlocking sets
    // a default-constructed colour and an empty icon.
    static QIcon const mark = contest_mark();
    tabs->tabBar()->setTabTextColor(i, lock ? QColor {0, 64, 0} : QColor {});
    tabs->setTabIcon(i, lock ? mark : QIcon {});
    break;
  }
}

void Configuration::impl::fill_tiers()
{
  for (int t = 0; t < tiers::tier_count; ++t) {
    // The Band and BandMode boxes show checked only when the tier is on. Beeps are set after the
    // lock, further down.
    auto const plain = m_tierLive[t][plain_option];
    tier_box(t, plain_option)->setChecked(plain);
    for (int o = plain_option + 1; o < beep_option; ++o)
      tier_box(t, o)->setChecked(plain && m_tierLive[t][o]);
  }

  // While a contest holds the options, the staged own record starts from the saved record.
  // Otherwise it starts from the live values.
  m_stagedOwnSettings = m_savedOwnValid ? m_savedOwnSettings : own_settings();

  // Checking a button runs its handler, which files the colours and lists
  // of the activity shown before.
  auto *const button = m_specialOpId == 5   ? ui->rbSpecialOpWWDigi
                       : m_specialOpId == 6 ? ui->rbSpecialOpARRLDigi
                       : m_specialOpId == 7 ? ui->rbSpecialOpYBDXPI
                       : m_specialOpId == 8 ? ui->rbSpecialOpFTChallenge
                                            : ui->rbSpecialOpNone;
  button->setChecked(true);
  // An activity the form has no button for stays staged as it is.
  m_stagedSpecialOp = m_specialOpId;
  // Locks the form only when the stored activity is a contest. The call also sets every enabled
  // state.
  apply_special_op_lock(tiers::is_contest(m_specialOpId));

  // The beeps show the stored options, also where the lock has just set
  // a contest value.
  for (int t = 0; t < tiers::tier_count; ++t)
    tier_box(t, beep_option)->setChecked(m_tierLive[t][plain_option] && m_tierLive[t][beep_option]);
}

void Configuration::impl::commit_tiers()
{
  // Reads the form back into m_tierLive, one tier at a time.
  for (int t = 0; t < tiers::tier_count; ++t) {
    auto &live = m_tierLive[t];
    auto const plain = tier_box(t, plain_option)->isChecked();
    live[plain_option] = plain;
    // A tier that is off shows its other options off, whatever they hold:
    // they keep what they hold for when the tier is switched on again.
    if (!plain)
      continue;
    // A beep that the staged activity holds back keeps its live value. Every other option of an on
    // tier takes its box.
    for (int o = plain_option + 1; o < tiers::option_count; ++o)
      if (o != beep_option || !tiers::beep_held_back(m_stagedSpecialOp, t))
        live[o] = tier_box(t, o)->isChecked();
  }
}

// Makes the staged activity live. A contest keeps the own record, writes the committed tier values
// and sets fixed logging options. Going from a contest to none restores the tiers that are off and
// drops the record. Any other case only stores the new id.
void Configuration::impl::commit_special_activity(Snapshot const &before)
{
  auto const activity = m_stagedSpecialOp;
  if (tiers::is_contest(activity)) {
    // The own options are saved once, when the first contest becomes live;
    // one contest after another keeps them.
    if (!m_savedOwnValid) {
      m_savedOwnSettings = before.own;
      m_savedOwnValid = true;
    }
    for (int t = 0; t < tiers::tier_count; ++t)
      for (int o = 0; o < tiers::option_count; ++o) {
        // Uses committed_value here, while the form under lock uses contest_value.
        auto const value = tiers::committed_value(activity, t, o);
        if (value != tiers::contest_keeps)
          m_tierLive[t][o] = value == tiers::contest_on;
      }
    // These match what apply_special_op_lock puts in the form. Autolog, clear DX and distance in
    // comments are on; prompt, RTTY, report in comments and the scheduler are off.
    m_autolog = true;
    m_clearDX = true;
    m_logAsRTTY = false;
    m_reportInComments = false;
    m_distanceInComments = true;
    m_promptToLog = false;
    m_usesched = false;
    force_counters();
  } else if (activity == 0 && before.special_op != 0 && m_savedOwnValid) {
    // Leaving a contest: the options of a tier that is off come back from
    // the saved ones, as the form cannot show them.
    for (int t = 0; t < tiers::tier_count; ++t) {
      // Tiers that are on already took their options from the form in commit_tiers.
      if (m_tierLive[t][plain_option])
        continue;
      for (int o = plain_option + 1; o < tiers::option_count; ++o)
        if (auto const slot = saved_slot(t, o); slot >= 0)
          m_tierLive[t][o] = m_stagedOwnSettings.flags[slot];
    }
    // Clearing the flag makes the next contest save a fresh own record.
    m_savedOwnValid = false;
  }
  // The new id is stored whichever branch ran.
  m_specialOpId = activity;
}

void Configuration::impl::on_rbSpecialOpNone_toggled(bool on)
{
  // Qt also sends toggled(false) to the button being left; only the newly checked button acts.
  if (!on)
    return;
  m_stagedSpecialOp = 0;
  show_colors_of(0);
  // The staged own record, set by fill_tiers and kept current by tier_row_clicked.
  auto const &own = m_stagedOwnSettings;
  // In the order of the saved logging options and the band scheduler.
  QAbstractButton *const others[] = {
      ui->autolog_check_box,       ui->clear_DX_check_box,    ui->distance_in_comments_check_box,
      ui->prompt_to_log_check_box, ui->log_as_RTTY_check_box, ui->report_in_comments_check_box,
      ui->UseSched_check_box};
  // Button i pairs with row i of other_saved_options, so the counts must match at compile time.
  static_assert(std::size(others) ==
                std::tuple_size<std::decay_t<decltype(tiers::other_saved_options)>>::value);
  for (std::size_t i = 0; i < std::size(others); ++i)
    others[i]->setChecked(own.flags[tiers::other_saved_options[i].saved_slot]);
  std::pair<QAbstractButton *, QSpinBox *> const counters[] = {
      {ui->answerCQCount_checkBox, ui->sbAnswerCQCounter},
      {ui->answerInCallCount_checkBox, ui->sbAnswerInCallCounter},
      {ui->sentRReportCount_checkBox, ui->sbSentRReportCounter},
      {ui->sentRR7373Count_checkBox, ui->sbSentRR7373Counter},
  };
  for (int i = 0; i < tiers::counter_count; ++i) {
    counters[i].first->setChecked(own.flags[tiers::counters[i].saved_switch_slot]);
    counters[i].second->setValue(own.limits[i]);
  }
  for (int t = 0; t < tiers::tier_count; ++t) {
    // cascade runs first, then every saved option in the row is set to plain && flag. As a result
    // the row shows the own values whatever cascade took, and an off tier shows them unchecked.
    auto const plain = own.flags[saved_slot(t, plain_option)];
    tier_box(t, plain_option)->setChecked(plain);
    cascade(t, plain);
    for (int o = plain_option + 1; o < tiers::option_count; ++o) {
      auto const slot = saved_slot(t, o);
      if (slot < 0)
        continue;
      auto const value = plain && own.flags[slot];
      tier_box(t, o)->setChecked(value);
      if (has_staged_copy(t, o))
        m_tierStaged[t][o] = value;
    }
  }
  refresh_samples();
  // Unlocking comes last, so the enabled states follow the switch values just set.
  apply_special_op_lock(false);
}

void Configuration::impl::choose_contest(int activity)
{
  // Staged only; commit_special_activity makes it live.
  m_stagedSpecialOp = activity;
  show_contest_frequencies(activity);
  show_colors_of(activity);
  apply_special_op_lock(true);
}

void Configuration::impl::on_rbSpecialOpWWDigi_toggled(bool on)
{
  // The four contest buttons map to ids 5, 6, 7 and 8.
  if (on)
    choose_contest(5);
}

void Configuration::impl::on_rbSpecialOpARRLDigi_toggled(bool on)
{
  if (on)
    choose_contest(6);
}

void Configuration::impl::on_rbSpecialOpYBDXPI_toggled(bool on)
{
  if (on)
    choose_contest(7);
}

void Configuration::impl::on_rbSpecialOpFTChallenge_toggled(bool on)
{
  if (on)
    choose_contest(8);
}
