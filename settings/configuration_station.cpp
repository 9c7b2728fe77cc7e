// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's own station, band schedule and small options.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabWidget>

#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/logging.h"
#include "ui_configuration.h"

namespace
{
  // Sets the field's text without moving the operator's cursor.
  void keep_cursor_set(QLineEdit *edit, QString const &wanted)
  {
    if (edit->text() == wanted)
      return;
    auto const cursor = edit->cursorPosition();
    edit->setText(wanted);
    edit->setCursorPosition(cursor);
  }

  void apply(QAbstractButton *box, option_rules::ListSwitch const &rule)
  {
    if (rule.checked >= 0)
      box->setChecked(rule.checked == 1);
    box->setEnabled(rule.enabled);
  }

  // A click on one of a set of boxes of which one at a time may be on.
  void exclusive(std::initializer_list<QAbstractButton *> boxes, int clicked)
  {
    QVector<bool> states;
    for (auto *box : boxes)
      states << box->isChecked();
    auto const after = option_rules::exclusive_click(states, clicked);
    int i = 0;
    for (auto *box : boxes)
      box->setChecked(after[i++]);
  }

  // The schedule's controls of one slot (0-4).
  struct ScheduleRow
  {
    QComboBox *hour;
    QComboBox *minute;
    QComboBox *entry;
    QAbstractButton *mix;
  };

  ScheduleRow schedule_row(QObject *dialog, int slot)
  {
    auto const n = QString::number(slot + 1);
    return {dialog->findChild<QComboBox *>(QStringLiteral("hhComboBox_") + n),
            dialog->findChild<QComboBox *>(QStringLiteral("mmComboBox_") + n),
            dialog->findChild<QComboBox *>(QStringLiteral("bandComboBox_") + n),
            dialog->findChild<QAbstractButton *>(QStringLiteral("band_mix_check_box_") + n)};
  }

  // Qt 5 keeps a combo's placeholder text but never draws it for a combo
  // with no current item, so a schedule slot holding a text the lists do
  // not offer would look empty while OK keeps that text. This draws the
  // placeholder in the combo's own style instead.
  class PlaceholderPainter final : public QObject
  {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
      auto *combo = qobject_cast<QComboBox *>(watched);
      if (!combo || event->type() != QEvent::Paint || combo->currentIndex() >= 0 ||
          combo->placeholderText().isEmpty())
        return false;
      QStylePainter painter {combo};
      painter.setPen(combo->palette().color(QPalette::Text));
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      option.frame = combo->hasFrame();
      option.subControls = QStyle::SC_All;
      option.currentText = combo->placeholderText();
      painter.drawComplexControl(QStyle::CC_ComboBox, option);
      painter.drawControl(QStyle::CE_ComboBoxLabel, option);
      return true;
    }
  };

  // Shows a stored text in a combo. A text it does not list (a one-digit
  // hour, a frequency whose row has changed) is shown as it is stored, with
  // no choice made, so the operator sees what OK would keep.
  bool show_text(QComboBox *combo, QString const &text, int none)
  {
    auto const index = text.isEmpty() ? none : combo->findText(text);
    auto const listed = text.isEmpty() || index >= 0;
    combo->setPlaceholderText(listed ? QString {} : text);
    combo->setCurrentIndex(listed ? index : -1);
    return listed;
  }
}

void Configuration::impl::setup_station()
{
  // After the by-name handlers that tidy the letter case.
  connect(ui->callsign_line_edit, &QLineEdit::textChanged, this, &impl::refresh_own_marks);
  connect(ui->grid_line_edit, &QLineEdit::textChanged, this, &impl::refresh_own_marks);

  m_stagedUsStates = m_usStates;
  on_countryName_check_box_clicked(m_countryName);

  // Only the operator's choices change the staged schedule; what the
  // program shows in the combos never does.
  auto *placeholders = new PlaceholderPainter {this};
  for (int slot = 0; slot < band_schedule::slot_count; ++slot) {
    auto const row = schedule_row(this, slot);
    for (auto *combo : {row.hour, row.minute, row.entry})
      if (combo)
        combo->installEventFilter(placeholders);
    using Field = band_schedule::Field;
    connect(row.hour, QOverload<int>::of(&QComboBox::activated), this,
            [this, slot](int index) { schedule_chosen(slot, Field::hour, index); });
    connect(row.minute, QOverload<int>::of(&QComboBox::activated), this,
            [this, slot](int index) { schedule_chosen(slot, Field::minute, index); });
    connect(row.entry, QOverload<int>::of(&QComboBox::activated), this,
            [this, slot](int index) { schedule_chosen(slot, Field::entry, index); });
    connect(row.mix, &QAbstractButton::clicked, this, [this, slot](bool on) {
      m_stagedSchedule = band_schedule::choose_mix(m_stagedSchedule, slot, on);
      show_schedule(false);
    });
  }

  // The colour button names the messages the marker covers, as it is
  // clicked; Cancel names them after the setting in force again.
  connect(ui->RR73_marker_check_box, &QAbstractButton::clicked, this, [this](bool on) {
    on_RR73_marker_check_box_clicked(on);
    ui->pbCQmsg->setText(m_formState.cq_color_button_text);
  });
}

void Configuration::impl::fill_station()
{
  update_data_file_labels();
  // The call and the grid are in their fields by now.
  refresh_own_marks();

  // A list's switch shows its setting, open only while the list holds
  // something; setting the lists above may have turned them.
  std::pair<QAbstractButton *, bool> const switches[] = {
      {ui->enableContent_check_box, m_enableContent},
      {ui->enableCountryFilter_check_box, m_enableCountryFilter},
      {ui->enableCallsignFilter_check_box, m_enableCallsignFilter},
  };
  std::pair<QLineEdit *, int> const lists[] = {
      {ui->content_line_edit, 0}, {ui->countries_line_edit, 1}, {ui->callsigns_line_edit, 2}};
  for (auto const &[edit, i] : lists) {
    auto *box = switches[i].first;
    box->setChecked(switches[i].second);
    box->setEnabled(!edit->text().isEmpty());
    m_shownValues.insert(box->objectName(), box->isChecked());
  }

  ui->label_11->setText(QStringLiteral("<a><img src=\":/decpasses.png\" height=\"464\" /></a>"));
  ui->label_13->setText(QStringLiteral("<a><img src=\":/dtrange.png\" height=\"165\" /></a>"));
  ui->save_path_display_label->setText(m_saveDirectory.absolutePath());
}

void Configuration::impl::fill_general()
{
  m_stagedUsStates = m_usStates;
  on_countryName_check_box_clicked(m_countryName);
  // OK takes a dependent box only when the operator changed it: with the
  // country names off, a prefix or translation option that is on stays on.
  for (auto *box :
       {ui->countryPrefix_check_box, ui->countryNameTranslated_check_box, ui->usStates_check_box})
    m_shownValues.insert(box->objectName(), box->isChecked());
}

void Configuration::impl::commit_general()
{
  // The US states follow the operator's choice, also while the box is off
  // because the country names are.
  m_usStates = m_stagedUsStates;
  auto const save_dir = ui->save_path_display_label->text();
  if (!save_dir.isEmpty())
    m_saveDirectory.setPath(save_dir);
}

// Own station

own_station::Verdict Configuration::impl::own_verdict() const
{
  return own_station::judge(ui->callsign_line_edit->text(), ui->grid_line_edit->text(),
                            m_countryLookup);
}

QString Configuration::impl::own_call_doubt(own_station::Verdict const &verdict) const
{
  if (verdict.call_doubt != 1)
    return {};
  return tr("No DXCC country in cty.dat has the prefix of %1.")
      .arg(ui->callsign_line_edit->text().trimmed().toUpper());
}

QString Configuration::impl::own_grid_doubt(own_station::Verdict const &verdict) const
{
  switch (verdict.grid_doubt) {
  case 1:
    return tr("A grid has 4, 6, 8 or 10 characters, as IO91, IO91wm, IO91wm99 or IO91wm99aa.");
  case 2:
    return tr("Your grid %1 does not lie in %2, the DXCC country of %3.")
        .arg(verdict.square, verdict.country_name,
             ui->callsign_line_edit->text().trimmed().toUpper());
  default:
    return {};
  }
}

void Configuration::impl::refresh_own_marks()
{
  auto const verdict = own_verdict();
  auto const mark = [this](QLineEdit *field, QString const &doubt, QString const &tool_tip) {
    QString colour;
    if (field->text().trimmed().isEmpty())
      colour = QStringLiteral("#ffccff");
    else if (!doubt.isEmpty())
      colour = QStringLiteral("#ff9c9c");
    auto const sheet = colour.isEmpty() ? QString {}
                                        : QStringLiteral("QLineEdit {background-color: %1;}")
                                              .arg(Radio::convert_dark(colour, m_useDarkStyle));
    if (field->styleSheet() != sheet)
      field->setStyleSheet(sheet);
    field->setToolTip(doubt.isEmpty() ? tool_tip
                                      : QStringLiteral("<p>") + doubt.toHtmlEscaped() +
                                            QStringLiteral("</p>") + tool_tip);
  };
  mark(ui->callsign_line_edit, own_call_doubt(verdict), m_callsignToolTip);
  mark(ui->grid_line_edit, own_grid_doubt(verdict), m_gridToolTip);
}

bool Configuration::impl::own_station_confirmed()
{
  auto const verdict = own_verdict();
  if (!verdict.doubtful())
    return true;
  QStringList doubts;
  for (auto const &doubt : {own_call_doubt(verdict), own_grid_doubt(verdict)})
    if (!doubt.isEmpty())
      doubts << doubt;

  QMessageBox box {QMessageBox::Warning, tr("Check your call and grid"),
                   doubts.join(QStringLiteral("\n\n")), QMessageBox::NoButton, this};
  box.setInformativeText(
      tr("Distances, PSK Reporter spots and the WW Digi exchange are worked out from them."));
  // A malformed grid cannot be kept: nothing could be worked out from it.
  QPushButton *keep = nullptr;
  if (verdict.grid_doubt != 1)
    keep = box.addButton(tr("&Keep it"), QMessageBox::AcceptRole);
  auto *correct = box.addButton(tr("&Correct it"), QMessageBox::RejectRole);
  box.setDefaultButton(correct);
  box.setEscapeButton(correct);
  box.exec();
  if (keep && box.clickedButton() == keep)
    return true;

  auto *field = verdict.call_doubt != 0 ? ui->callsign_line_edit : ui->grid_line_edit;
  auto *tabs = ui->configuration_tabs;
  for (int i = 0; i < tabs->count(); ++i) {
    auto *page = tabs->widget(i);
    if (!page->isAncestorOf(field))
      continue;
    tabs->setCurrentIndex(i);
    if (auto *scroll = qobject_cast<QScrollArea *>(page))
      scroll->ensureWidgetVisible(field, 50, 50);
  }
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  return false;
}

void Configuration::impl::on_callsign_line_edit_editingFinished()
{
  refresh_own_marks();
}

void Configuration::impl::on_grid_line_edit_editingFinished()
{
  auto const finished = own_station::finishedGrid(ui->grid_line_edit->text());
  if (finished != ui->grid_line_edit->text())
    ui->grid_line_edit->setText(finished);
  refresh_own_marks();
}

// The callsign filter from outside the dialog

void Configuration::add_callsign_hideFilter(QString const &callsign)
{
  // The call comes from decoded traffic: only a call the filter's own field
  // would take joins the list, so a stray word never hides others.
  auto const call = option_rules::hideable_call(callsign);
  if (call.isEmpty()) {
    qCInfo(lcSettings, "Not hidden: %s is no call the callsign filter takes",
           qPrintable(callsign.left(32)));
    return;
  }
  auto &list = m_->m_callsigns;
  if (list.isEmpty())
    m_->m_enableCallsignFilter = true;
  list = option_rules::with_hidden_call(list, call);
}

// Country names

void Configuration::impl::on_countryName_check_box_clicked(bool on)
{
  std::pair<QAbstractButton *, bool> const dependents[] = {
      {ui->countryPrefix_check_box, m_countryPrefix},
      {ui->countryNameTranslated_check_box, m_countryNameTranslated},
      {ui->usStates_check_box, m_stagedUsStates},
  };
  for (auto const &[box, value] : dependents) {
    box->setChecked(on && value);
    box->setEnabled(on);
  }
}

void Configuration::impl::on_usStates_check_box_clicked(bool checked)
{
  m_stagedUsStates = checked;
}

// Reporting and Filters

void Configuration::impl::on_autolog_check_box_clicked(bool)
{
  exclusive({ui->autolog_check_box, ui->prompt_to_log_check_box}, 0);
}

void Configuration::impl::on_prompt_to_log_check_box_clicked(bool)
{
  exclusive({ui->autolog_check_box, ui->prompt_to_log_check_box}, 1);
}

void Configuration::impl::on_write_decoded_check_box_clicked(bool)
{
  exclusive({ui->write_decoded_check_box, ui->write_decoded_debug_check_box}, 0);
}

void Configuration::impl::on_write_decoded_debug_check_box_clicked(bool)
{
  exclusive({ui->write_decoded_check_box, ui->write_decoded_debug_check_box}, 1);
}

void Configuration::impl::on_ShowCQ_check_box_clicked(bool)
{
  exclusive({ui->ShowCQ_check_box, ui->ShowCQRRR73_check_box, ui->ShowCQ73_check_box}, 0);
}

void Configuration::impl::on_ShowCQRRR73_check_box_clicked(bool)
{
  exclusive({ui->ShowCQ_check_box, ui->ShowCQRRR73_check_box, ui->ShowCQ73_check_box}, 1);
}

void Configuration::impl::on_ShowCQ73_check_box_clicked(bool)
{
  exclusive({ui->ShowCQ_check_box, ui->ShowCQRRR73_check_box, ui->ShowCQ73_check_box}, 2);
}

void Configuration::impl::on_content_line_edit_textChanged(QString const &text)
{
  keep_cursor_set(ui->content_line_edit, text.toUpper());
  apply(ui->enableContent_check_box,
        option_rules::content_list_switch(ui->content_line_edit->text()));
}

void Configuration::impl::on_countries_line_edit_textChanged(QString const &text)
{
  keep_cursor_set(ui->countries_line_edit, text.toUpper());
  apply(ui->enableCountryFilter_check_box,
        option_rules::hide_list_switch(ui->countries_line_edit->text()));
}

void Configuration::impl::on_callsigns_line_edit_textChanged(QString const &text)
{
  keep_cursor_set(ui->callsigns_line_edit, text.toUpper());
  apply(ui->enableCallsignFilter_check_box,
        option_rules::hide_list_switch(ui->callsigns_line_edit->text()));
}

void Configuration::impl::on_countries_clear_push_button_clicked()
{
  ui->countries_line_edit->clear();
  ui->enableCountryFilter_check_box->setChecked(false);
}

void Configuration::impl::on_callsigns_clear_push_button_clicked()
{
  ui->callsigns_line_edit->clear();
  ui->enableCallsignFilter_check_box->setChecked(false);
}

void Configuration::impl::on_content_reset_push_button_clicked()
{
  ui->content_line_edit->setText(
      QStringLiteral("AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO"));
}

void Configuration::impl::on_save_path_select_push_button_clicked(bool)
{
  QFileDialog browser {this, tr("Save Directory"), ui->save_path_display_label->text()};
  browser.setFileMode(QFileDialog::Directory);
  browser.setOption(QFileDialog::ShowDirsOnly);
  if (browser.exec() != QDialog::Accepted)
    return;
  auto const chosen = browser.selectedFiles();
  if (!chosen.isEmpty())
    ui->save_path_display_label->setText(chosen.first());
}

// Band schedule

band_schedule::Schedule Configuration::impl::live_schedule() const
{
  band_schedule::Schedule schedule;
  for (int slot = 0; slot < band_schedule::slot_count; ++slot)
    schedule[slot] = {m_schedHh[slot], m_schedMm[slot], m_schedBand[slot], m_schedMix[slot]};
  return schedule;
}

void Configuration::impl::fill_schedule()
{
  m_stagedSchedule = live_schedule();
  // The entries are the rows of the frequency list the combos show; a list
  // that changes while the dialog is open is shown again at once.
  if (auto *entries = ui->bandComboBox_1->model(); entries != m_watchedScheduleEntries) {
    m_watchedScheduleEntries = entries;
    // Tied to a combo, so that a list going away with the dialog finds
    // nothing left to show.
    auto *context = ui->bandComboBox_1;
    auto const again = [this] { show_schedule(false); };
    connect(entries, &QAbstractItemModel::modelReset, context, again);
    connect(entries, &QAbstractItemModel::layoutChanged, context, again);
    connect(entries, &QAbstractItemModel::rowsInserted, context, again);
    connect(entries, &QAbstractItemModel::rowsRemoved, context, again);
    connect(entries, &QAbstractItemModel::dataChanged, context, again);
  }
  show_schedule(true);
  m_shownValues.insert(ui->UseSched_check_box->objectName(), ui->UseSched_check_box->isChecked());
}

void Configuration::impl::show_schedule(bool filling)
{
  auto const view = band_schedule::view(m_stagedSchedule, m_specialOpId != 0);
  for (int slot = 0; slot < band_schedule::slot_count; ++slot) {
    auto const row = schedule_row(this, slot);
    if (!row.hour || !row.minute || !row.entry || !row.mix)
      return;
    auto const &staged = m_stagedSchedule[slot];
    auto const &shown = view.rows[slot];
    auto const hour = show_text(row.hour, shown.hour_enabled ? staged.hour : QString {}, 0);
    auto const minute = show_text(row.minute, shown.minute_enabled ? staged.minute : QString {}, 0);
    auto const entry = show_text(row.entry, shown.entry_enabled ? staged.entry : QString {}, -1);
    if (filling && !(hour && minute && entry))
      qCWarning(lcSettings,
                "Band schedule slot %d (%s:%s %s) is not among the choices; it is kept as stored",
                slot + 1, qPrintable(staged.hour), qPrintable(staged.minute),
                qPrintable(staged.entry));
    row.hour->setEnabled(shown.hour_enabled);
    row.minute->setEnabled(shown.minute_enabled);
    row.entry->setEnabled(shown.entry_enabled);
    row.mix->setEnabled(shown.mix_enabled);
    row.mix->setChecked(shown.mix_checked);
  }
  // The switch opens with the setting in force when the first slot gets
  // its entry and closes unchecked when it loses it; in between it is the
  // operator's (and the contest lock's).
  auto *use = ui->UseSched_check_box;
  if (filling || view.use_enabled != m_scheduleSwitchOpen) {
    use->setChecked(view.use_enabled && m_usesched);
    use->setEnabled(view.use_enabled);
  }
  m_scheduleSwitchOpen = view.use_enabled;
}

void Configuration::impl::schedule_chosen(int slot, band_schedule::Field field, int index)
{
  auto const row = schedule_row(this, slot);
  auto *combo = field == band_schedule::Field::hour     ? row.hour
                : field == band_schedule::Field::minute ? row.minute
                                                        : row.entry;
  // The blank first item of the hour and minute lists clears the field.
  auto const blank = field != band_schedule::Field::entry && index <= 0;
  auto const text = blank || index < 0 ? QString {} : combo->itemText(index);
  m_stagedSchedule = band_schedule::choose(m_stagedSchedule, slot, field, text);
  show_schedule(false);
}

void Configuration::impl::commit_schedule()
{
  for (int slot = 0; slot < band_schedule::slot_count; ++slot) {
    auto const &staged = m_stagedSchedule[slot];
    m_schedHh[slot] = staged.hour;
    m_schedMm[slot] = staged.minute;
    m_schedBand[slot] = staged.entry;
    m_schedMix[slot] = staged.mix;
  }
}
