// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's tables: working and contest frequencies, stations,
// the region. The views always show the staged lists; the opening copies
// the live lists into them and OK copies back the ones that changed.
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/bands.h"
#include "core/foreignkeydelegate.h"
#include "core/frequencydelegate.h"
#include "core/kovamessagebox.h"
#include "core/metatypes.h"
#include "settings/configuration_impl.h"
#include "settings/contest_frequencies.h"
#include "settings/frequency_file.h"
#include "settings/frequencydialog.h"
#include "settings/logging.h"
#include "settings/stationdialog.h"
#include "ui_configuration.h"

namespace
{
  bool is_contest(int activity)
  {
    return activity >= 5 && activity <= 8;
  }

  QString frequency_files()
  {
    return Configuration::impl::tr("Frequency files (*.qrg);;All files (*.*)");
  }

  // The handlers act on whole rows, whatever cells the operator picked.
  QModelIndexList selected_rows(QTableView *view)
  {
    // Widens the current selection to whole rows before reading it, because selectedRows only
    // reports rows whose every column is selected; one picked cell would otherwise give no rows at
    // all. As a side effect, the view's visible selection grows to full rows.
    auto *selection = view->selectionModel();
    selection->select(selection->selection(),
                      QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
    return selection->selectedRows();
  }

  // A question that throws rows away defaults to No; replacing with a file
  // the operator has just picked has no default.
  bool confirmed(QWidget *parent, QString const &title, QString const &text,
                 KOVAMessageBox::StandardButton preset = KOVAMessageBox::No)
  {
    // Only Yes counts as agreement; No, or closing the box, returns false. The preset becomes the
    // default button, and KOVAMessageBox::NoButton leaves none, so Enter alone cannot confirm.
    return KOVAMessageBox::Yes ==
           KOVAMessageBox::query_message(parent, title, text, {}, {},
                                         KOVAMessageBox::Yes | KOVAMessageBox::No, preset);
  }

  // Shows the list by frequency, edits the region and mode with a choice of
  // the keys and the frequency in MHz; the last two columns are the same
  // rows in other forms.
  void set_up_frequency_view(QTableView *view, FrequencyList_v2 *model, QObject *owner,
                             IARURegions *regions, QAbstractItemModel *modes)
  {
    // Both frequency tables share this set-up. The delegates are parented to owner, so they live
    // as long as the dialog and not the view. Sorting through the view reorders the staged model
    // itself.
    view->setModel(model);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->sortByColumn(FrequencyList_v2::frequency_column, Qt::AscendingOrder);
    // The two MHz columns stay hidden in the table; the schedule's band combo boxes read
    // mode_frequency_mhz_column from the same staged model.
    view->setColumnHidden(FrequencyList_v2::frequency_mhz_column, true);
    view->setColumnHidden(FrequencyList_v2::mode_frequency_mhz_column, true);
    view->setItemDelegateForColumn(FrequencyList_v2::frequency_column,
                                   new FrequencyDelegate {owner});
    // Region and mode cells are edited by choosing a key from column 0 of the given model, so for
    // the contest table only the modes that the proxy lets through can be picked.
    view->setItemDelegateForColumn(FrequencyList_v2::region_column,
                                   new ForeignKeyDelegate {regions, 0, owner});
    view->setItemDelegateForColumn(FrequencyList_v2::mode_column,
                                   new ForeignKeyDelegate {modes, 0, owner});
  }

  // Handler may be a member pointer or a lambda. Using the dialog as the connection's context
  // drops the connection when the dialog goes. The action is parented to the view and added to its
  // action list, so it goes with the view.
  template <typename Handler>
  QAction *menu_action(QAbstractItemView *view, QString const &text, Configuration::impl *dialog,
                       Handler handler)
  {
    auto *action = new QAction {text, view};
    view->addAction(action);
    QObject::connect(action, &QAction::triggered, dialog, handler);
    return action;
  }

  void add_separator(QAbstractItemView *view)
  {
    // A separator is an action with no text or handler; it only splits the view's action list into
    // groups.
    auto *separator = new QAction {view};
    separator->setSeparator(true);
    view->addAction(separator);
  }
}

void Configuration::impl::setup_lists()
{
  // Must run once, before fill_lists, since fill_lists writes into the staged models created here.
  // Regions and modes come first because the dialogs, delegates and proxy below all refer to them.
  m_regions = new IARURegions {this};
  m_modes = new Modes {this};
  m_stagedFrequencies = new FrequencyList_v2 {m_bands, this};
  m_stagedContestFrequencies = new FrequencyList_v2 {m_bands, this};
  m_stagedStations = new StationList {m_bands, this};

  ui->region_combo_box->setModel(m_regions);

  // The working frequencies (the live list is sorted from the start).
  m_frequencyDialog = new FrequencyDialog {m_regions, m_modes, this};
  auto *frequencies = ui->frequencies_table_view;
  set_up_frequency_view(frequencies, m_stagedFrequencies, this, m_regions, m_modes);
  // The returned actions are kept per table in one struct, so the two tables' actions stay apart
  // although their texts are the same.
  auto &working = m_frequencyActions;
  working.remove = menu_action(frequencies, tr("&Delete"), this, &impl::delete_frequencies);
  working.insert = menu_action(frequencies, tr("&Insert ..."), this, &impl::insert_frequency);
  working.load = menu_action(frequencies, tr("&Load ..."), this, &impl::load_frequencies);
  working.save = menu_action(frequencies, tr("&Save as ..."), this, &impl::save_frequencies);
  working.merge = menu_action(frequencies, tr("&Merge ..."), this, &impl::merge_frequencies);
  working.reset = menu_action(frequencies, tr("&Reset"), this, &impl::reset_frequencies);
  add_separator(frequencies);
  // One method marks defaults for both tables, so each lambda passes its own view and staged list;
  // true marks the selected rows and false unmarks them.
  working.mark_default = menu_action(frequencies, tr("Mark as de&fault"), this, [this] {
    mark_default_frequencies(ui->frequencies_table_view, m_stagedFrequencies, true);
  });
  working.unmark_default = menu_action(frequencies, tr("&Unmark default"), this, [this] {
    mark_default_frequencies(ui->frequencies_table_view, m_stagedFrequencies, false);
  });

  // The contest frequencies: FT8 and FT4 rows only. The live contest list
  // keeps the order it was stored in.
  m_contestModes = new QSortFilterProxyModel {this};
  // The pattern is anchored and matched against column 0, so only keys exactly equal to FT8 or FT4
  // pass; a longer key that merely starts with FT8 does not.
  m_contestModes->setSourceModel(m_modes);
  m_contestModes->setFilterKeyColumn(0);
  m_contestModes->setFilterRegularExpression(QRegularExpression {QStringLiteral("^(FT8|FT4)$")});
  // The contest dialog and the contest table's mode delegate both see this proxy, so
  // show_contest_frequencies can narrow both at once by changing its filter.
  m_contestFrequencyDialog = new FrequencyDialog {m_regions, m_contestModes, this};
  auto *contest = ui->contest_frequencies_table_view;
  set_up_frequency_view(contest, m_stagedContestFrequencies, this, m_regions, m_contestModes);
  auto &listed = m_contestFrequencyActions;
  listed.remove = menu_action(contest, tr("&Delete"), this, &impl::delete_contest_frequencies);
  listed.insert = menu_action(contest, tr("&Insert ..."), this, &impl::insert_contest_frequency);
  listed.load = menu_action(contest, tr("&Load ..."), this, &impl::load_contest_frequencies);
  listed.save = menu_action(contest, tr("&Save as ..."), this, &impl::save_contest_frequencies);
  listed.merge = menu_action(contest, tr("&Merge ..."), this, &impl::merge_contest_frequencies);
  listed.reset = menu_action(contest, tr("&Reset"), this, &impl::reset_contest_frequencies);
  add_separator(contest);
  listed.mark_default = menu_action(contest, tr("Mark as de&fault"), this, [this] {
    mark_default_frequencies(ui->contest_frequencies_table_view, m_stagedContestFrequencies, true);
  });
  listed.unmark_default = menu_action(contest, tr("&Unmark default"), this, [this] {
    mark_default_frequencies(ui->contest_frequencies_table_view, m_stagedContestFrequencies, false);
  });
  // This button offers the selected contest's built-in defaults, which differ from the menu's
  // Reset: Reset copies rows from the working list.
  connect(ui->pbContestDefaults, &QPushButton::clicked, this,
          &impl::set_contest_default_frequencies);

  // The schedule offers the working list as it is being edited.
  for (auto *band : {ui->bandComboBox_1, ui->bandComboBox_2, ui->bandComboBox_3, ui->bandComboBox_4,
                     ui->bandComboBox_5}) {
    // All five combo boxes share the staged working list, so an insert or delete in the table
    // shows up there at once, before OK.
    band->setModel(m_stagedFrequencies);
    band->setModelColumn(FrequencyList_v2::mode_frequency_mhz_column);
  }

  // The stations: one row per band (the live list is sorted from the start).
  auto *stations = ui->stations_table_view;
  stations->setModel(m_stagedStations);
  stations->sortByColumn(StationList::band_column, Qt::AscendingOrder);
  // The default delegate with the shared editor factory serves every station column; the band
  // column then gets its own delegate that offers keys from m_bands.
  auto *cells = new QStyledItemDelegate {this};
  cells->setItemEditorFactory(item_editor_factory());
  stations->setItemDelegate(cells);
  stations->setItemDelegateForColumn(
      StationList::band_column,
      new ForeignKeyDelegate {m_bands, m_stagedStations, 0, 0, this, Qt::EditRole, Qt::EditRole});
  // The station dialog is given the staged stations as well as the bands.
  m_stationDialog = new StationDialog {m_stagedStations, m_bands, this};
  m_deleteStationsAction = menu_action(stations, tr("&Delete"), this, &impl::delete_stations);
  m_insertStationAction = menu_action(stations, tr("&Insert ..."), this, &impl::insert_station);
}

// Copies live into staged so that Cancel can discard every edit. The contest table starts from the
// live contest list, while the per-activity map is copied whole into the staged map.
void Configuration::impl::fill_lists()
{
  m_stagedFrequencies->frequency_list(m_frequencies->frequency_list());
  m_stagedContestFrequencies->frequency_list(m_contestFrequencies->frequency_list());
  m_stagedContestLists = m_contestLists;
  // Any special operation outside 5..8 falls back to showing activity 5's list.
  m_shownContestActivity = is_contest(m_specialOpId) ? m_specialOpId : 5;
  ui->region_combo_box->setCurrentIndex(m_region);
  m_stagedStations->station_list(m_stations->station_list());
}

void Configuration::impl::commit_lists()
{
  // With no region chosen (index -1), m_region keeps its old value.
  if (ui->region_combo_box->currentIndex() >= 0)
    m_region = IARURegions::value(ui->region_combo_box->currentText());

  // A list left as it was is not touched: a reset or a new order would
  // lose the window's place in it.
  auto const take = [](auto *live, auto const &staged, int column) {
    // Example: open the dialog, change nothing and press OK. The lists compare equal, so the live
    // model is neither reset nor re-sorted.
    if (staged == live->frequency_list())
      return;
    live->frequency_list(staged);
    live->sort(column, Qt::AscendingOrder);
  };
  take(m_frequencies, m_stagedFrequencies->frequency_list(), FrequencyList_v2::frequency_column);

  // The table's current rows are filed under the activity on show before the map is copied;
  // without this step, edits made since the last switch of activity would be lost.
  m_stagedContestLists.insert(m_shownContestActivity, m_stagedContestFrequencies->frequency_list());
  m_contestLists = m_stagedContestLists;
  // The live contest list follows the current special operation, or 5, and not the activity on
  // show; QMap::value gives an empty list for an activity with no entry.
  take(m_contestFrequencies, m_contestLists.value(is_contest(m_specialOpId) ? m_specialOpId : 5),
       FrequencyList_v2::frequency_column);

  auto const &stations = m_stagedStations->station_list();
  // The same rule holds for stations: the live model is only reset and re-sorted by band when the
  // staged list differs.
  if (stations != m_stations->station_list()) {
    m_stations->station_list(stations);
    m_stations->sort(StationList::band_column, Qt::AscendingOrder);
  }
}

void Configuration::impl::show_contest_frequencies(int activity)
{
  // The mode filter changes for every activity, including non-contest ones. Activity 7 narrows the
  // dialog and the delegate to FT8 only.
  m_contestModes->setFilterRegularExpression(
      QRegularExpression {7 == activity ? QStringLiteral("^FT8$") : QStringLiteral("^(FT8|FT4)$")});
  // Only the contests have lists: edits are never filed under another
  // activity, where OK would drop them.
  if (activity == m_shownContestActivity || !is_contest(activity))
    return;
  // Files the rows on show under the old activity, then loads the new activity's staged list,
  // which is empty if none was ever filed.
  m_stagedContestLists.insert(m_shownContestActivity, m_stagedContestFrequencies->frequency_list());
  m_shownContestActivity = activity;
  m_stagedContestFrequencies->frequency_list(m_stagedContestLists.value(activity));
  ui->contest_frequencies_table_view->resizeColumnToContents(FrequencyList_v2::mode_column);
}

// The working frequencies' menu.

void Configuration::impl::insert_frequency()
{
  // A cancelled dialog adds nothing.
  if (QDialog::Accepted != m_frequencyDialog->exec())
    return;
  // A row the table holds already is not added, and no row is current then.
  ui->frequencies_table_view->setCurrentIndex(m_stagedFrequencies->add(m_frequencyDialog->item()));
  ui->frequencies_table_view->resizeColumnToContents(FrequencyList_v2::mode_column);
}

void Configuration::impl::delete_frequencies()
{
  // Removes whole selected rows, even when only single cells were picked.
  m_stagedFrequencies->removeDisjointRows(selected_rows(ui->frequencies_table_view));
  ui->frequencies_table_view->resizeColumnToContents(FrequencyList_v2::mode_column);
}

void Configuration::impl::mark_default_frequencies(QTableView *view, FrequencyList_v2 *list,
                                                   bool on)
{
  // Uses the same row widening as deletion, so a single picked cell marks or unmarks its whole
  // row.
  list->set_default(selected_rows(view), on);
}

void Configuration::impl::load_frequencies()
{
  // The file dialog starts in the data directory; an empty path means the operator cancelled.
  auto const path = QFileDialog::getOpenFileName(this, tr("Load Working Frequencies"),
                                                 m_dataDir.absolutePath(), frequency_files());
  if (path.isEmpty())
    return;
  // A failed read has already been reported by read_frequencies_file and returns no rows; an empty
  // file also gives none. In both cases the table is left as it is.
  auto const rows = read_frequencies_file(path);
  if (rows.isEmpty())
    return;
  // The question is asked only when there are rows to discard; KOVAMessageBox::NoButton gives it
  // no default answer.
  if (!m_stagedFrequencies->frequency_list().isEmpty() &&
      !confirmed(this, tr("Replace Working Frequencies"),
                 tr("Are you sure you want to discard your current working frequencies and "
                    "replace them with the loaded ones?"),
                 KOVAMessageBox::NoButton))
    return;
  m_stagedFrequencies->frequency_list(rows);
}

void Configuration::impl::merge_frequencies()
{
  auto const path = QFileDialog::getOpenFileName(this, tr("Merge Working Frequencies"),
                                                 m_dataDir.absolutePath(), frequency_files());
  if (path.isEmpty())
    return;
  // A failed or empty read merges an empty list, so nothing is added.
  m_stagedFrequencies->frequency_list_merge(read_frequencies_file(path));
}

void Configuration::impl::save_frequencies()
{
  auto const chosen = QFileDialog::getSaveFileName(this, tr("Save Working Frequencies"),
                                                   m_dataDir.absolutePath(), frequency_files());
  if (chosen.isEmpty())
    return;
  // By default the whole list is saved. With a selection the operator chooses: Yes saves just the
  // selected rows, No saves all of them.
  auto rows = m_stagedFrequencies->frequency_list();
  auto const selected = selected_rows(ui->frequencies_table_view);
  if (!selected.isEmpty() &&
      confirmed(this, tr("Only Save Selected  Working Frequencies"),
                tr("Are you sure you want to save only the working frequencies that are "
                   "currently selected? Click No to save all.")))
    rows = m_stagedFrequencies->frequency_list(selected);
  // The boolean result is ignored here, since write_frequencies_file has already logged and shown
  // any failure.
  write_frequencies_file(frequency_file::with_extension(chosen), rows);
}

void Configuration::impl::reset_frequencies()
{
  // No is the default, so an accidental Enter keeps the current list.
  if (confirmed(this, tr("Reset Working Frequencies"),
                tr("Are you sure you want to discard your current working frequencies and "
                   "replace them with default ones?")))
    m_stagedFrequencies->reset_to_defaults();
}

FrequencyList_v2::FrequencyItems Configuration::impl::read_frequencies_file(QString const &path)
{
  using frequency_file::Fault;
  // Turns each fault into a warning for the operator and always returns an empty list on failure,
  // so callers cannot tell a bad file from an empty one. Only an unreadable file is logged, and
  // only it shows the detail text.
  auto const contents = frequency_file::read(path);
  QString reason;
  switch (contents.fault) {
  case Fault::none:
    return contents.items;
  case Fault::unreadable:
    qCWarning(lcSettings, "cannot read %s: %s", qPrintable(path), qPrintable(contents.detail));
    KOVAMessageBox::warning_message(
        this, tr("Cannot read frequencies file"),
        tr("The file \"%1\" cannot be read.").arg(QDir::toNativeSeparators(path)), contents.detail);
    return {};
  case Fault::bad_magic:
    reason = tr("Incorrect file magic");
    break;
  case Fault::too_new:
    reason = tr("Version is too new");
    break;
  case Fault::corrupt:
    reason = tr("Contents corrupt");
    break;
  }
  KOVAMessageBox::warning_message(this, tr("Not a valid frequencies file"), reason);
  return {};
}

bool Configuration::impl::write_frequencies_file(QString const &path,
                                                 FrequencyList_v2::FrequencyItems const &rows)
{
  QString reason;
  // Success is silent. On failure the reason filled in by frequency_file::write is both logged and
  // shown.
  if (frequency_file::write(path, rows, &reason))
    return true;
  qCWarning(lcSettings, "cannot write %s: %s", qPrintable(path), qPrintable(reason));
  KOVAMessageBox::warning_message(
      this, tr("Cannot save frequencies file"),
      tr("The file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(path)), reason);
  return false;
}

// The contest frequencies' menu and button.

void Configuration::impl::insert_contest_frequency()
{
  // Works like insert_frequency, but the dialog only offers the modes that the contest proxy lets
  // through.
  if (QDialog::Accepted != m_contestFrequencyDialog->exec())
    return;
  ui->contest_frequencies_table_view->setCurrentIndex(
      m_stagedContestFrequencies->add(m_contestFrequencyDialog->item()));
  ui->contest_frequencies_table_view->resizeColumnToContents(FrequencyList_v2::mode_column);
}

void Configuration::impl::delete_contest_frequencies()
{
  m_stagedContestFrequencies->removeDisjointRows(selected_rows(ui->contest_frequencies_table_view));
  ui->contest_frequencies_table_view->resizeColumnToContents(FrequencyList_v2::mode_column);
}

void Configuration::impl::load_contest_frequencies()
{
  auto const path = QFileDialog::getOpenFileName(this, tr("Load Contest Frequencies"),
                                                 m_dataDir.absolutePath(), frequency_files());
  if (path.isEmpty())
    return;
  // Filtering comes before the emptiness check, so a file with no FT8 or FT4 rows changes nothing.
  // While activity 7 is on show, only FT8 rows are kept.
  auto const rows =
      contest_frequencies::ft_only(read_frequencies_file(path), 7 == m_shownContestActivity);
  if (rows.isEmpty())
    return;
  if (!m_stagedContestFrequencies->frequency_list().isEmpty() &&
      !confirmed(this, tr("Replace Contest Frequencies"),
                 tr("Are you sure you want to discard your current contest frequencies and "
                    "replace them with the loaded ones?"),
                 KOVAMessageBox::NoButton))
    return;
  m_stagedContestFrequencies->frequency_list(rows);
}

void Configuration::impl::merge_contest_frequencies()
{
  auto const path = QFileDialog::getOpenFileName(this, tr("Merge Contest Frequencies"),
                                                 m_dataDir.absolutePath(), frequency_files());
  if (path.isEmpty())
    return;
  // Merged rows go through the same FT filter as loaded ones.
  m_stagedContestFrequencies->frequency_list_merge(
      contest_frequencies::ft_only(read_frequencies_file(path), 7 == m_shownContestActivity));
}

void Configuration::impl::save_contest_frequencies()
{
  auto const chosen = QFileDialog::getSaveFileName(this, tr("Save Contest Frequencies"),
                                                   m_dataDir.absolutePath(), frequency_files());
  if (chosen.isEmpty())
    return;
  // Unlike the working list, the contest list is always saved whole, with no question about a
  // selection.
  write_frequencies_file(frequency_file::with_extension(chosen),
                         m_stagedContestFrequencies->frequency_list());
}

void Configuration::impl::reset_contest_frequencies()
{
  // The question names exactly the rows the table will hold.
  auto const ft8_only = 7 == m_shownContestActivity;
  auto const text =
      ft8_only ? tr("Are you sure you want to discard your current contest frequencies and "
                    "replace them with the FT8 entries from the working frequencies?")
               : tr("Are you sure you want to discard your current contest frequencies and "
                    "replace them with the FT8 and FT4 entries from the working frequencies?");
  // The source is the staged working list, so unsaved edits there carry over. Activity 7 takes
  // only FT8 rows; the others take FT8 and FT4.
  if (confirmed(this, tr("Reset Contest Frequencies"), text))
    m_stagedContestFrequencies->frequency_list(
        contest_frequencies::ft_only(m_stagedFrequencies->frequency_list(), ft8_only));
}

void Configuration::impl::set_contest_default_frequencies()
{
  // The defaults come from the staged special operation, not from the activity on show. A contest
  // without defaults is reported and the table stays unchanged.
  auto const defaults = contest_frequencies::contest_default_frequencies(m_stagedSpecialOp);
  if (defaults.isEmpty()) {
    KOVAMessageBox::information_message(
        this, tr("Contest defaults"),
        tr("No default frequencies are defined for the selected contest."));
    return;
  }
  if (!confirmed(this, tr("Contest defaults"),
                 tr("Are you sure you want to discard your current contest frequencies and "
                    "replace them with the selected contest's defaults?")))
    return;
  m_stagedContestFrequencies->frequency_list(defaults);
  ui->contest_frequencies_table_view->resizeColumnToContents(FrequencyList_v2::mode_column);
}

// The stations' menu.

void Configuration::impl::insert_station()
{
  if (QDialog::Accepted != m_stationDialog->exec())
    return;
  // With every band taken the dialog offers no band, and a row without one
  // would offset nothing.
  auto const station = m_stationDialog->station();
  if (station.band_name.isEmpty())
    return;
  // The new station becomes the current row; the band and offset columns are then resized to fit
  // it.
  ui->stations_table_view->setCurrentIndex(m_stagedStations->add(station));
  ui->stations_table_view->resizeColumnToContents(StationList::band_column);
  ui->stations_table_view->resizeColumnToContents(StationList::offset_column);
}

void Configuration::impl::delete_stations()
{
  // Deletes whole selected rows, then refits the band and offset columns to what remains.
  m_stagedStations->removeDisjointRows(selected_rows(ui->stations_table_view));
  ui->stations_table_view->resizeColumnToContents(StationList::band_column);
  ui->stations_table_view->resizeColumnToContents(StationList::offset_column);
}
