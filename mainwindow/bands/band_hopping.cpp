// SPDX-License-Identifier: GPL-3.0-or-later
// FT8, FT4 and FT2 band hopping on the window: its page, its timer and the
// hop itself.

#include "mainwindow/bands/band_hopping.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/modes.h"
#include "core/tooltips.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/station/band_change.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

namespace
{
  // Translates under the "MainWindow" context, so these texts share the window's translations.
  QString mwTr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }

  // Status bar notices stay up for 10000 ms, that is 10 s.
  constexpr int notice_ms = 10000;

  // Three settings keys: the ticked keys as a string list, the interval in minutes (1 or 2), and
  // whether the hop page was the current tab.
  QString const ticked_key {QStringLiteral("Common/ZOVI_vozazed/BandHoppingTicked")};
  QString const interval_key {QStringLiteral("Common/ZOVI_vozazed/BandHoppingInterval")};
  QString const tab_key {QStringLiteral("Common/ZOVI_vozazed/BandHoppingTabShown")};
}

// The page and its widgets are built here, so page "3" is in the tabs before readSettings runs;
// the check-box grid itself waits for rebuildHopList.
BandHopping::BandHopping(View const &view, StationState &state, Configuration &config,
                         KOVADateTime &clock, Station const &station, AllTxtLines &allTxt,
                         Host &host, QObject *parent)
  : QObject {parent}
  , m_view {view}
  , m_state {state}
  , m_config {config}
  , m_clock {clock}
  , m_station {station}
  , m_allTxt {allTxt}
  , m_host {host}
{
  // The timer polls four times a second. hop_minute decides which tick is a hop, and the timer
  // runs only between a start and stopHopping.
  m_timer.setInterval(250);
  connect(&m_timer, &QTimer::timeout, this, &BandHopping::hopTick);
  buildHopTab();
}

BandHopping::~BandHopping() = default;

// Reads the mark that hopNow sets around each move of the station.
bool BandHopping::inProgress() const
{
  return m_state.hopInProgress();
}

// refusal_source gives the untranslated text: ALL.TXT gets it raw and the status bar gets it
// translated.
QString BandHopping::refusalText(band_hopping::Refusal refusal)
{
  return mwTr(band_hopping::refusal_source(refusal));
}

void BandHopping::buildHopTab()
{
  m_page = new QWidget;
  m_page->setObjectName(QStringLiteral("hop_page"));
  auto *layout = new QVBoxLayout {m_page};
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto *scroll = new QScrollArea {m_page};
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto policy = scroll->sizePolicy();
  // With the vertical policy Ignored, the scroll area scrolls instead of a long grid making the
  // tabs taller.
  policy.setVerticalPolicy(QSizePolicy::Ignored);
  scroll->setSizePolicy(policy);
  m_list = new QWidget;
  m_list->setObjectName(QStringLiteral("hop_list"));
  scroll->setWidget(m_list);
  layout->addWidget(scroll, 1);

  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  m_interval = new QComboBox {m_page};
  m_interval->setObjectName(QStringLiteral("hop_interval"));
  // Each item's data is the interval in minutes, which hopTick passes to hop_minute and
  // writeSettings stores.
  m_interval->addItem(mwTr("Every minute"), 1);
  m_interval->addItem(mwTr("Every 2 minutes"), 2);
  // Without settings, the page starts at every 2 minutes.
  m_interval->setCurrentIndex(1);
  row->addWidget(m_interval, 0);
  m_button = new QPushButton {mwTr("Band Hopping"), m_page};
  m_button->setObjectName(QStringLiteral("hop_button"));
  // A checkable button makes clicked carry its down state into hopButtonClicked.
  m_button->setCheckable(true);
  // A right click raises customContextMenuRequested, which goes to hopRightClick; no menu is
  // shown.
  m_button->setContextMenuPolicy(Qt::CustomContextMenu);
  m_button->setToolTip(wrap_tooltip(
      mwTr("Moves the station through the frequencies ticked above - mode and dial - at the top of "
           "every minute or of every even minute (UTC), and listens there: with PSK Reporter, a "
           "look at the bands. A right click goes to the next one at once. Enable Tx, Tune, Halt "
           "Tx, Monitor off, opening a file or a band or mode changed by hand stops it. It needs "
           "rig control (CAT), and does not run in Hound mode, in a contest or with the band "
           "scheduler on."),
      64));
  row->addWidget(m_button, 1);
  layout->addLayout(row);
  connect(m_button, &QPushButton::clicked, this, &BandHopping::hopButtonClicked);
  connect(m_button, &QWidget::customContextMenuRequested, this, &BandHopping::hopRightClick);
  m_view.tabs->addTab(m_page, QStringLiteral("3"));
}

void BandHopping::readSettings(QSettings &settings)
{
  // Only a stored 1 picks "Every minute" (index 0); any other value, and the default 2, picks
  // index 1.
  m_interval->setCurrentIndex(settings.value(interval_key, 2).toInt() == 1 ? 0 : 1);
  // Keys whose frequencies have no box now stay in m_ticked, so they tick their boxes again once
  // the list offers them.
  m_ticked = settings.value(ticked_key).toStringList();
  for (auto *box : m_boxes) {
    // m_ticked already holds the ticks, so ticksChanged is kept from running once per box while
    // they are set.
    QSignalBlocker quiet {box};
    box->setChecked(m_ticked.contains(box->property("hopKey").toString()));
  }
  // Shows the hop page again when it was the current tab at the last write.
  if (settings.value(tab_key, false).toBool())
    m_view.tabs->setCurrentWidget(m_page);
}

void BandHopping::writeSettings(QSettings &settings) const
{
  // Stores the item's data (1 or 2), not its index.
  settings.setValue(interval_key, m_interval->currentData().toInt());
  settings.setValue(ticked_key, m_ticked);
  settings.setValue(tab_key, m_view.tabs->currentWidget() == m_page);
}

// Each frequency-list entry of the set region becomes a row with its mode name (empty for
// Modes::ALL) and its band; without a list or a band table there are no rows.
QList<band_hopping::Row> BandHopping::rows() const
{
  QList<band_hopping::Row> result;
  auto const *list = m_config.frequencies();
  auto const *bands = m_config.bands();
  if (!list || !bands)
    return result;
  auto const region = m_config.region();
  for (auto const &item : list->frequency_list()) {
    // Entries of another region are skipped, unless the setting or the entry is ALL.
    if (region != IARURegions::ALL && item.region != IARURegions::ALL && item.region != region)
      continue;
    QString const mode = item.mode == Modes::ALL ? QString {} : QString {Modes::name(item.mode)};
    result << band_hopping::Row {item.frequency, mode, item.preferred, bands->find(item.frequency)};
  }
  return result;
}

// The signature holds, in mode order, each offered entry's key, "f" or "b" for how it is labelled,
// and its band. Widgets are rebuilt only when the signature differs, so a repeated call keeps the
// boxes as they are.
void BandHopping::rebuildHopList()
{
  if (!m_list)
    return;
  auto const all = rows();
  auto const *bands = m_config.bands();
  QStringList signature;
  QList<QList<band_hopping::Offered>> columns;
  for (auto const &mode : band_hopping::modes()) {
    columns << band_hopping::offered(all, mode);
    for (auto const &o : columns.last())
      signature << band_hopping::key(o) +
                       (o.by_frequency ? QStringLiteral("f") : QStringLiteral("b")) +
                       bands->find(o.frequency);
  }
  // On the first call m_list has no layout, so even an empty signature builds the grid and its "no
  // frequencies" label.
  if (m_list->layout() && signature == m_signature)
    return;
  m_signature = signature;
  // The old layout and every direct child widget of m_list go. m_ticked stays, so the new boxes
  // take their ticks by key.
  delete m_list->layout();
  for (auto *child : m_list->findChildren<QWidget *>(QString {}, Qt::FindDirectChildrenOnly))
    delete child;
  m_boxes.clear();

  auto *grid = new QGridLayout {m_list};
  grid->setContentsMargins(2, 0, 2, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  int column = 0;
  int lastRow = 0;
  auto const modes = band_hopping::modes();
  for (int m = 0; m < modes.size(); ++m) {
    // A mode with nothing offered gets no column, so the columns shown close up from the left.
    if (columns.at(m).isEmpty())
      continue;
    grid->addWidget(new QLabel {modes.at(m), m_list}, 0, column);
    int r = 1;
    for (auto const &o : columns.at(m)) {
      // The text has three decimals; an entry labelled by frequency drops its last four
      // characters, and any other entry shows its band.
      QString const mhz = band_change::button_mhz(o.frequency, 3, QLocale {});
      auto *box =
          new QCheckBox {o.by_frequency ? mhz.chopped(4) : bands->find(o.frequency), m_list};
      box->setToolTip(mhz + QLatin1Char(' ') + o.mode);
      QString const key = band_hopping::key(o);
      // The key ties the box to m_ticked, to ticksChanged and to hopNow's from_key.
      box->setProperty("hopKey", key);
      box->setChecked(m_ticked.contains(key));
      box->setFocusPolicy(Qt::NoFocus);
      connect(box, &QCheckBox::toggled, this, &BandHopping::ticksChanged);
      m_boxes << box;
      grid->addWidget(box, r, column);
      KOVA::fit_one(box);
      // lastRow follows the longest column, so the stretch row sits below every box.
      lastRow = qMax(lastRow, r);
      ++r;
    }
    ++column;
  }
  // When no mode offered anything, the notice takes the first cell and the stretch goes to column
  // 1.
  if (column == 0) {
    auto *none =
        new QLabel {mwTr("No FT8, FT4 or FT2 frequencies in Settings > Frequencies"), m_list};
    none->setWordWrap(true);
    grid->addWidget(none, 0, 0);
    column = 1;
  }
  // The stretch row and stretch column keep the boxes packed at the top left.
  grid->setRowStretch(lastRow + 1, 1);
  grid->setColumnStretch(column, 1);
  KOVA::watch_narrow_labels(m_list);
}

// Brings m_ticked in line with every box shown: a ticked key is added once, and every copy of an
// unticked key is removed. Keys without a box are left alone.
void BandHopping::ticksChanged()
{
  for (auto *box : m_boxes) {
    QString const key = box->property("hopKey").toString();
    if (box->isChecked()) {
      if (!m_ticked.contains(key))
        m_ticked << key;
    } else {
      m_ticked.removeAll(key);
    }
  }
}

// Takes a snapshot of everything refusal judges. Rig control needs a known rig state and a rig
// name not starting with "None"; a requested PTT counts as transmitting. any_ticked reads the
// boxes, not m_ticked.
band_hopping::Gates BandHopping::gates() const
{
  band_hopping::Gates g;
  g.rig_control =
      m_station.rigStateKnown() && !m_config.rig_name().startsWith(QLatin1String("None"));
  g.enable_tx = m_state.txEnabled();
  g.transmitting = m_state.transmitting() || m_station.pttRequested();
  g.tuning = m_state.tuning();
  g.monitoring = m_state.monitoring();
  g.decoding_file = m_state.diskData();
  g.hound_mode = m_state.houndMode();
  g.contest = m_config.special_op_id() != Configuration::NONE;
  g.band_scheduler = m_config.usesched();
  g.any_ticked = std::any_of(m_boxes.begin(), m_boxes.end(),
                             [](QCheckBox const *box) { return box->isChecked(); });
  return g;
}

// StationState's bandHopping flag; hopTick stops the timer as soon as it reads false.
bool BandHopping::hopping() const
{
  return m_state.bandHopping();
}

// Button up stops hopping without a reason, so no status message appears; ALL.TXT still gets a
// line when debug writing is on.
void BandHopping::hopButtonClicked(bool down)
{
  if (!down) {
    stopHopping(QString {});
    return;
  }
  auto const refusal = band_hopping::refusal(gates());
  if (refusal != band_hopping::Refusal::none) {
    m_state.setBandHopping(false);
    m_host.showStatusMessage(mwTr("Band hopping not started: %1").arg(refusalText(refusal)),
                             notice_ms);
    if (m_config.write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("Band hopping not started: ") +
                             band_hopping::refusal_source(refusal));
    return;
  }
  // Forgets the last hop minute before the timer starts. The first hop comes from a tick, not from
  // the click.
  m_hopMinute = -1;
  m_timer.start();
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Band hopping started"));
  // Wait and Call reads a start as a change of its context.
  emit started();
}

// Gates are checked only when hop_minute returns a minute (0 or above), so a refusal that arises
// between hops stops hopping at the next hop boundary.
void BandHopping::hopTick()
{
  if (!hopping()) {
    m_timer.stop();
    return;
  }
  auto const now = m_clock.currentDateTimeUtc2().time();
  int const minute = band_hopping::hop_minute(now.hour(), now.minute(), now.second(), m_hopMinute,
                                              m_interval->currentData().toInt());
  if (minute < 0)
    return;
  m_hopMinute = minute;
  auto const refusal = band_hopping::refusal(gates());
  if (refusal != band_hopping::Refusal::none)
    stopHopping(refusalText(refusal));
  else
    hopNow();
}

// Ignored while hopping is off. A refusal stops hopping. Otherwise hand_hop_minute sets the
// recorded minute from the time now and the previous hop minute, and the move happens at once.
void BandHopping::hopRightClick()
{
  if (!hopping())
    return;
  auto const refusal = band_hopping::refusal(gates());
  if (refusal != band_hopping::Refusal::none) {
    stopHopping(refusalText(refusal));
    return;
  }
  auto const now = m_clock.currentDateTimeUtc2().time();
  m_hopMinute = band_hopping::hand_hop_minute(now.hour(), now.minute(), now.second(), m_hopMinute);
  hopNow();
}

// Hops to the next ticked entry after the current dial and mode, in in_order's order. A mode that
// is unavailable makes qsyTo return false, and the entry after that one is tried; there are at
// most as many tries as there are ticked entries. Example: ticked A, B and C with the dial on A,
// and B's mode unavailable: the next try is after B, which is C.
void BandHopping::hopNow()
{
  QList<band_hopping::Entry> entries;
  for (auto *box : m_boxes)
    if (box->isChecked())
      entries << band_hopping::from_key(box->property("hopKey").toString());
  auto const ordered = band_hopping::in_order(entries);
  if (ordered.isEmpty()) {
    stopHopping(refusalText(band_hopping::Refusal::nothing_ticked));
    return;
  }
  // The current entry is the dial and mode of StationState, which need not be one of the ticked
  // entries.
  band_hopping::Entry current {m_state.dialFrequency(), m_state.mode()};
  for (int attempt = 0; attempt < ordered.size(); ++attempt) {
    auto const candidate = band_hopping::next_after(ordered, current);
    // The mark is set only for the time of qsyTo and then put back to its earlier value, so the
    // move is known as a hop's while it runs.
    bool const was = m_state.hopInProgress();
    m_state.setHopInProgress(true);
    // An empty mode keeps the one the station is in.
    bool const moved = m_station.qsyTo(
        candidate.mode == m_state.mode() ? QString {} : candidate.mode, candidate.frequency,
        QStringLiteral("Band hopping entry skipped, mode not available now: ") +
            band_hopping::key(candidate),
        QStringLiteral("band hopping"));
    m_state.setHopInProgress(was);
    if (moved)
      return;
    current = candidate;
  }
  // Every ticked entry was tried and none of their modes could run.
  stopHopping(mwTr("the mode of no ticked frequency is available now"));
}

// Already off and with the timer idle, nothing happens, so a second stop writes no status message
// or ALL.TXT line.
void BandHopping::stopHopping(QString const &reason)
{
  if (!hopping() && !m_timer.isActive())
    return;
  m_timer.stop();
  m_state.setBandHopping(false);
  if (!reason.isEmpty())
    m_host.showStatusMessage(mwTr("Band hopping stopped: %1").arg(reason), notice_ms);
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Band hopping stopped") +
                           (reason.isEmpty() ? QString {} : QStringLiteral(": ") + reason));
}
