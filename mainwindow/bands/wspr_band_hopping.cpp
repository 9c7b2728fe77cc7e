// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/bands/wspr_band_hopping.h"

#include <cstdlib>
#include <random>

#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/modes.h"
#include "lib/sun.h"
#include "settings/configuration.h"

namespace
{
  QString const group = QStringLiteral("WSPR Band Hopping");
  QString const phases = QStringLiteral("phases");

  // The options of the group, read and written row by row (the group is
  // open). A value arrives holding its default; the band rows arrive one
  // per part of the day, as wide as the band table.
  void read_phase_bands(QSettings &settings, QString const &key, QList<QBitArray> &rows,
                        QList<QBitArray> const &, int, int, QList<QBitArray> const &)
  {
    // Only as many stored rows are read as the constructor made, one per part of the day; extra
    // stored rows are dropped, and a missing row stays at the all-clear width the constructor gave
    // it.
    int const size = settings.beginReadArray(phases);
    for (int i = 0; i < size && i < rows.size(); ++i) {
      settings.setArrayIndex(i);
      QBitArray stored = settings.value(key).toBitArray();
      // A table from a program with another band table keeps its rows' width.
      stored.resize(rows[i].size());
      rows[i] = stored;
    }
    settings.endArray();
  }
  // An absent key yields byDefault, which is checked like any stored value: GrayLineDuration
  // stored as 200 is above 120 and gives the fallback 60.
  void read_ranged(QSettings &settings, QString const &key, int &value, int byDefault, int low,
                   int high, int fallback)
  {
    bool ok = false;
    int const stored = settings.value(key, byDefault).toInt(&ok);
    value = ok && stored >= low && stored <= high ? stored : fallback;
  }
  void read_text(QSettings &settings, QString const &key, QString &value, QString const &byDefault,
                 int, int, QString const &)
  {
    // Text is taken as stored, with no check; the dialog trims what the operator types.
    value = settings.value(key, byDefault).toString();
  }

  void write_phase_bands(QSettings &settings, QString const &key, QList<QBitArray> const &rows)
  {
    // The array's size is the row count, so the next read finds exactly these rows.
    settings.beginWriteArray(phases, rows.size());
    for (int i = 0; i < rows.size(); ++i) {
      settings.setArrayIndex(i);
      settings.setValue(key, rows[i]);
    }
    settings.endArray();
  }
  // Written as held; the range check happens only on reading.
  void write_ranged(QSettings &settings, QString const &key, int value)
  {
    settings.setValue(key, value);
  }
  void write_text(QSettings &settings, QString const &key, QString const &value)
  {
    settings.setValue(key, value);
  }
}

class WSPRBandHopping::impl
{
public:
  impl(QSettings *settings, Configuration const *configuration, KOVADateTime const *clock,
       QWidget *parent)
    : m_settings {settings}
    , m_configuration {configuration}
    , m_clock {clock}
    , m_parent {parent}
  {}

  // The bands for which the frequency list has WSPR entries in the configured region; the dialog
  // holds a pointer to this list, so a reload changes which columns its next rebuild shows.
  void load_wspr_bands()
  {
    auto const bands =
        m_configuration->frequencies()->all_bands(m_configuration->region(), Modes::WSPR);
    m_wsprBands = QStringList {bands.begin(), bands.end()};
  }

  // Band names in band-table order: a name's position here is its bit index in each row of
  // phaseBands.
  QStringList band_names() const
  {
    QStringList names;
    auto const *table = m_configuration->bands();
    for (auto it = table->begin(); it != table->end(); ++it)
      names << *it;
    return names;
  }

  QDateTime now() const
  {
    // Without a program clock, the system's UTC time is used.
    return m_clock ? m_clock->currentDateTimeUtc2() : QDateTime::currentDateTimeUtc();
  }

  bool tx_slot()
  {
    // A share of 100 or more transmits in every period without consulting the random schedule;
    // otherwise a nonzero state from the schedule, drawn with std::rand, means transmit.
    if (m_percent >= 100)
      return true;
    return wspr_schedule::next_tx_state(m_schedule, m_percent, now(), [] { return std::rand(); }) !=
           0;
  }

  QSettings *m_settings;
  Configuration const *m_configuration;
  KOVADateTime const *m_clock;
  QWidget *m_parent;
  int m_percent {0};
  QStringList m_wsprBands;
  wspr_hopping::Queues m_queues;
  wspr_band_hopping_settings::Values m_values;
  wspr_schedule::State m_schedule;
  // Never seeded: the band draws come in the same order in every run.
  std::mt19937 m_shuffle;
  // Becomes null if the dialog is destroyed elsewhere, so show_dialog builds a new one and the
  // destructor's delete does nothing.
  QPointer<Dialog> m_dialog;
};

WSPRBandHopping::WSPRBandHopping(QSettings *settings, Configuration const *configuration,
                                 KOVADateTime const *clock, QWidget *parent)
  : m_ {std::make_unique<impl>(settings, configuration, clock, parent)}
{
  // Each part of the day gets one clear bit per band-table row; the read below fills in the stored
  // rows, resized to this width.
  int const rows = configuration->bands()->rowCount();
  for (int i = 0; i < wspr_hopping::row_count; ++i)
    m_->m_values.phaseBands << QBitArray {rows};
  m_->load_wspr_bands();
  // These connections are made before any dialog's, so when the frequency list changes the WSPR
  // band list is reloaded before an open dialog rebuilds its table.
  connect(configuration->frequencies(), &QAbstractItemModel::layoutChanged, this,
          [this] { m_->load_wspr_bands(); });
  connect(configuration->frequencies(), &QAbstractItemModel::modelReset, this,
          [this] { m_->load_wspr_bands(); });
  // Without settings, every value keeps its default from the record.
  if (!settings)
    return;
  settings->beginGroup(group);
#define KOVA_WSPR_HOPPING_READ(kind, access, name, member, key, default_value, low, high,          \
                               fallback, shown, reader)                                            \
  read_##kind(*settings, QStringLiteral(key), m_->m_values.member, default_value, low, high,       \
              fallback);
  // Expands to one read per settings row, for example read_ranged(*settings, "GrayLineDuration",
  // grayLineDuration, 60, 1, 120, 60).
  KOVA_WSPR_HOPPING_SETTINGS(KOVA_WSPR_HOPPING_READ)
#undef KOVA_WSPR_HOPPING_READ
  settings->endGroup();
}

WSPRBandHopping::~WSPRBandHopping()
{
  // The dialog edits this object's tables in place: it goes first.
  delete m_->m_dialog;
  // Values edited during the run are written to the settings only here, at destruction.
  if (!m_->m_settings)
    return;
  m_->m_settings->beginGroup(group);
#define KOVA_WSPR_HOPPING_WRITE(kind, access, name, member, key, default_value, low, high,         \
                                fallback, shown, reader)                                           \
  write_##kind(*m_->m_settings, QStringLiteral(key), m_->m_values.member);
  // Expands to one write per settings row, each with the record's live value.
  KOVA_WSPR_HOPPING_SETTINGS(KOVA_WSPR_HOPPING_WRITE)
#undef KOVA_WSPR_HOPPING_WRITE
  m_->m_settings->endGroup();
}

void WSPRBandHopping::show_dialog(bool)
{
  // The dialog is built once, with pointers into this object's values, so ticks and edits reach
  // next_hop immediately, with no apply step.
  if (!m_->m_dialog)
    m_->m_dialog = new Dialog {m_->m_settings,
                               m_->m_configuration,
                               &m_->m_wsprBands,
                               &m_->m_values.phaseBands,
                               &m_->m_values.grayLineDuration,
                               &m_->m_values.bandSwitchProgram,
                               m_->m_parent};
  // Raising and activating also brings an already open dialog to the front.
  m_->m_dialog->show();
  m_->m_dialog->raise();
  m_->m_dialog->activateWindow();
}

void WSPRBandHopping::set_tx_percent(int percent)
{
  // Not clamped: any value of 100 or more means every period transmits.
  m_->m_percent = percent;
}

bool WSPRBandHopping::next_is_tx()
{
  return m_->tx_slot();
}

WSPRBandHopping::NextHop WSPRBandHopping::next_hop(bool enable_tx)
{
  QDateTime const now = m_->now();
  QTime const t = now.time();
  // The UTC time of day in decimal hours: 13:30:36.000 gives 13 + 0.5 + 36/3600 = 13.51.
  auto const uth =
      static_cast<float>(t.hour() + t.minute() / 60.0 + (t.second() + t.msec() * 0.001) / 3600.0);
  // The grid is padded with spaces or cut to exactly 8 Latin-1 characters, so "AB12" is passed as
  // "AB12" followed by four spaces.
  QByteArray const grid =
      m_->m_configuration->my_grid().leftJustified(8, QLatin1Char(' '), true).toLatin1();
  int part = wspr_hopping::day;
  QDate const date = now.date();
  // If grayline fails, day is used whatever it may have written to part.
  if (!grayline(date.year(), date.month(), date.day(), uth,
                std::string_view {grid.constData(), static_cast<std::size_t>(grid.size())},
                m_->m_values.grayLineDuration, part))
    part = wspr_hopping::day;

  wspr_hopping::Inputs in;
  in.part = part;
  in.rotation = wspr_schedule::next_hopping_band(now);
  // One transmit decision is drawn for each hop.
  in.tx_slot = m_->tx_slot();
  in.enable_tx = enable_tx;
  in.bands = m_->m_values.phaseBands;
  in.band_names = m_->band_names();
  in.wspr_bands = m_->m_wsprBands;
  auto const *frequencies = m_->m_configuration->frequencies();
  // Captures the frequency list by pointer; the configuration has to outlive the call.
  in.best_working_frequency = [frequencies](QString const &band) {
    return frequencies->best_working_frequency(band);
  };
  // The shuffle draws uniformly from 0 to n−1 with the unseeded generator: for n = 3, it draws 0,
  // 1 or 2.
  return wspr_hopping::next_hop(in, m_->m_queues, [this](int n) {
    return std::uniform_int_distribution<int> {0, n - 1}(m_->m_shuffle);
  });
}

QString WSPRBandHopping::band_switch_program() const
{
  return m_->m_values.bandSwitchProgram;
}

wspr_schedule::Table const &WSPRBandHopping::tx_table() const
{
  return m_->m_schedule.tx;
}

WSPRBandHopping::Dialog::Dialog(QSettings *settings, Configuration const *configuration,
                                QStringList const *wspr_bands, QList<QBitArray> *bands,
                                int *duration, QString *program, QWidget *parent)
  : QDialog {parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMinimizeButtonHint}
  , m_settings {settings}
  , m_configuration {configuration}
  , m_wsprBands {wspr_bands}
  , m_bands {bands}
  , m_duration {duration}
  , m_program {program}
  , m_table {new QTableWidget {this}}
  , m_grayLine {new QSpinBox {this}}
  , m_programEdit {new QLineEdit {this}}
{
  setObjectName(QStringLiteral("WSPRBandHoppingDialog"));
  // The parent window's title, if any, becomes a prefix followed by a space.
  QString const title = parent ? parent->windowTitle() : QString {};
  setWindowTitle((title.isEmpty() ? QString {} : title + QLatin1Char(' ')) +
                 tr("WSPR Band Hopping"));
  if (m_settings) {
    m_settings->beginGroup(group);
    // The current geometry is the default, so a missing key leaves the dialog's size unchanged.
    restoreGeometry(m_settings->value(QStringLiteral("geometry"), saveGeometry()).toByteArray());
    m_settings->endGroup();
  }

  auto *layout = new QVBoxLayout {this};
  m_table->setObjectName(QStringLiteral("bands_table"));
  m_table->setRowCount(wspr_hopping::row_count);
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(m_table);

  auto *row = new QHBoxLayout;
  row->addStretch();
  auto *form = new QFormLayout;
  m_grayLine->setObjectName(QStringLiteral("gray_line_spin_box"));
  // The same range as the GrayLineDuration settings row, so a value read from the settings always
  // fits.
  m_grayLine->setRange(1, 120);
  m_grayLine->setSuffix(QStringLiteral("min"));
  m_grayLine->setValue(*m_duration);
  form->addRow(tr("Gray time:"), m_grayLine);
  m_programEdit->setObjectName(QStringLiteral("band_switch_program_line_edit"));
  m_programEdit->setText(*m_program);
  m_programEdit->setPlaceholderText(tr("none"));
  m_programEdit->setToolTip(
      tr("A program of your own, given by its full path, that each band hop runs with the "
         "band (20 for 20m): for example to switch antennas or filters. Nothing else is run."));
  form->addRow(tr("Band switching program:"), m_programEdit);
  row->addLayout(form);
  layout->addLayout(row);

  // Each edit writes straight into the hopping's record, with no OK step.
  connect(m_grayLine, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { *m_duration = value; });
  connect(m_programEdit, &QLineEdit::textChanged, this,
          [this](QString const &text) { *m_program = text.trimmed(); });
  connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
    // While frequencies_changed rebuilds the table, setting each cell's initial state must not be
    // written back as an edit.
    if (m_filling || !item)
      return;
    int const r = item->row();
    // The cell holds its band-table index, not its column: with bands A, B and C where only A and
    // C are WSPR bands, C sits in column 1 but sets bit 2.
    int const b = item->data(Qt::UserRole).toInt();
    if (r >= 0 && r < m_bands->size() && b >= 0 && b < (*m_bands)[r].size())
      (*m_bands)[r].setBit(b, item->checkState() == Qt::Checked);
  });
  // Builds the table once at construction; later rebuilds follow changes to the frequency list.
  frequencies_changed();
  resize(size().expandedTo(sizeHint()));
  connect(m_configuration->frequencies(), &QAbstractItemModel::layoutChanged, this,
          &Dialog::frequencies_changed);
  connect(m_configuration->frequencies(), &QAbstractItemModel::modelReset, this,
          &Dialog::frequencies_changed);
}

WSPRBandHopping::Dialog::~Dialog()
{
  // The geometry is saved on destruction as well as on close, so it is kept either way.
  save_geometry();
}

void WSPRBandHopping::Dialog::save_geometry()
{
  if (!m_settings)
    return;
  m_settings->beginGroup(group);
  m_settings->setValue(QStringLiteral("geometry"), saveGeometry());
  m_settings->endGroup();
}

void WSPRBandHopping::Dialog::closeEvent(QCloseEvent *e)
{
  save_geometry();
  QDialog::closeEvent(e);
}

void WSPRBandHopping::Dialog::frequencies_changed()
{
  // The table is held by QPointer; once it is gone, there is nothing to rebuild.
  if (!m_table)
    return;
  m_filling = true;
  QStringList names;
  auto const *table = m_configuration->bands();
  for (auto it = table->begin(); it != table->end(); ++it)
    names << *it;
  // One column for each band in the band table that is also a WSPR band.
  int columns = 0;
  for (auto const &name : names)
    columns += m_wsprBands->contains(name) ? 1 : 0;
  // Clearing deletes every item and header before they are rebuilt.
  m_table->clear();
  m_table->setColumnCount(columns);
  m_table->setRowCount(wspr_hopping::row_count);
  QBrush const coordinated {QColor {Qt::yellow}, Qt::SolidPattern};
  for (int r = 0; r < wspr_hopping::row_count; ++r) {
    // Each row is headed by its part of the day, in the order of the rows of phaseBands.
    auto *header = new QTableWidgetItem {wspr_hopping::periods().at(r)};
    header->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->setVerticalHeaderItem(r, header);
    int column = 0;
    for (int b = 0; b < names.size(); ++b) {
      if (!m_wsprBands->contains(names[b]))
        continue;
      // Column headers are set only once, while the first row is built.
      if (r == 0)
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem {names[b]});
      auto *cell = new QTableWidgetItem;
      cell->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
      // A bit beyond a row's width shows as unticked.
      bool const on = r < m_bands->size() && b < (*m_bands)[r].size() && (*m_bands)[r].testBit(b);
      cell->setCheckState(on ? Qt::Checked : Qt::Unchecked);
      cell->setData(Qt::UserRole, b);
      // Coordinated bands get a yellow background.
      if (wspr_hopping::coordinated_bands().contains(names[b]))
        cell->setBackground(coordinated);
      m_table->setItem(r, column, cell);
      ++column;
    }
  }
  m_table->resizeColumnsToContents();
  m_filling = false;
  // The dialog is shown while it is sized, then hidden again if it was hidden before, so a rebuild
  // never opens a closed dialog.
  bool const hidden = isHidden();
  show();
  resize_to_maximum();
  adjustSize();
  if (hidden)
    hide();
}

void WSPRBandHopping::Dialog::resize_to_maximum()
{
  // The table's size is fixed to its headers' lengths plus the frame on both sides, so the whole
  // grid fits with its scroll bars off.
  int const frame = m_table->frameWidth() * 2;
  QSize const size {
      m_table->horizontalHeader()->length() + m_table->verticalHeader()->width() + frame,
      m_table->verticalHeader()->length() + m_table->horizontalHeader()->height() + frame};
  m_table->setMinimumSize(size);
  m_table->setMaximumSize(size);
}
