// SPDX-License-Identifier: GPL-3.0-or-later
// Logging a contact: preparing the logging dialog, spreading a logged
// contact through the window, the contact counts and the log files.
#include "mainwindow/logging/logging_control.h"

#include <cstdio>

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUdpSocket>
#include <QUrl>

#include "contest/contest_exchange.h"
#include "contest/contest_rules.h"
#include "contest/contest_score.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "decodes/displaytext.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "logbook/countrydat.h"
#include "logbook/logqso.h"
#include "mainwindow/automation/station_sync.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/logging/log_upkeep.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/station/station_state.h"
#include "network/eqsl.h"
#include "network/messageclient.h"
#include "settings/configuration.h"

namespace
{
  // The logging dialog writes to the per-user data location; the window's
  // log book follows the same files.
  QDir log_data_dir()
  {
    // The directory is created when missing, so the logging dialog and LogUpkeep can write into it
    // on a first run.
    const QString dataPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir {}.mkpath(dataPath);
    return QDir {dataPath};
  }
}

// LogUpkeep is created here with the per-user data directory and owned by this object. The logging
// dialog belongs to the window. Connections tie the dialog's acceptance, data downloads, mode
// switches, log book changes and both single-shot timers to this object's handlers.
LoggingControl::LoggingControl(QMainWindow &window, View const &view, QSettings *settings,
                               Configuration &config, KOVADateTime &clock, StationState &state,
                               QNetworkAccessManager *network, Concerns const &concerns)
  : QObject {&window}
  , m_window {&window}
  , m_view {view}
  , m_concerns {concerns}
  , m_config {&config}
  , m_clock {&clock}
  , m_state {state}
  , m_logUpkeep {new LogUpkeep {log_data_dir(), this}}
{
  // A child of the window: it closes and goes with it.
  m_logDlg = new LogQSO {settings, m_config, m_clock, m_window};
  // An accepted dialog is the only path by which a contact gets written and spread.
  connect(m_logDlg, &LogQSO::acceptQSO, this, &LoggingControl::acceptQSO2);
  connect(m_config, &Configuration::data_files_updated, this, &LoggingControl::dataFilesUpdated);
  // A switch to a mode with contacts counts them again.
  connect(&m_state, &StationState::modeSwitched, this, [this](QString const &mode) {
    if (!mode.startsWith(QLatin1String("WSPR")))
      countQSOs();
  });
  // Every change of the main log book hands the decode panes a fresh copy.
  connect(m_logUpkeep, &LogUpkeep::logBookChanged, this, &LoggingControl::refreshPaneLogBook);
  // The contest log book takes the country data of the re-read main one.
  connect(m_logUpkeep, &LogUpkeep::logBookReread, this, [this]() {
    refreshContestLog();
    countQSOs();
    // The own call's country comes from the new log book's country data.
    publishOwnData();
  });
  // Single-shot, started with 0 by logAtFirst73, so logQSO runs from the event loop after the
  // current handler returns.
  m_logQSOTimer.setSingleShot(true);
  connect(&m_logQSOTimer, &QTimer::timeout, this, &LoggingControl::logQSO);
  m_logClearDXTimer.setSingleShot(true);
  // Fires once after logging, at the end of the current period, unless Auto Tx or automatic
  // sequencing clears the fields itself.
  connect(&m_logClearDXTimer, &QTimer::timeout, this, &LoggingControl::clearDxDue);
  if (m_view.logQSOButton)
    connect(m_view.logQSOButton, &QAbstractButton::clicked, this, &LoggingControl::logQSO);
  m_eqsl = new EQSL {network, m_config->eqsl_url(), this};
  // The uploader keeps the account out of its failure texts.
  connect(m_eqsl, &EQSL::failed, this,
          [this](EQSL::Failure, QString const &detail, QString const &call, QDateTime const &) {
            // The message stays in the status bar for ten seconds.
            m_window->statusBar()->showMessage(
                QCoreApplication::translate("MainWindow", "eQSL upload of %1 failed: %2")
                    .arg(call, detail),
                10000);
          });
}

LoggingControl::~LoggingControl() = default;

void LoggingControl::setMessageClient(MessageClient *client)
{
  m_messageClient = client;
}

void LoggingControl::refreshContestLog()
{
  emit contestLogBookChanged();
}

// A stored 0 means nothing was logged yet and gives an invalid QDateTime.
QDateTime LoggingControl::lastLoggedTime() const
{
  qint64 const ms = m_state.lastLoggedMs();
  return ms != 0 ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime {};
}

// Does nothing while nothing is logged (0), so an unset time never turns into a negative one.
void LoggingControl::moveLastLoggedBack(qint64 seconds)
{
  if (qint64 const ms = m_state.lastLoggedMs())
    m_state.setLastLoggedMs(ms - seconds * 1000);
}

QsoHistory *LoggingControl::roadHistory() const
{
  return m_concerns.history;
}

// Marking the data files as updated makes reloadNeeded() true, so initLogIfNeeded starts the first
// read. The settings snapshot taken here is what enableDxccEntity later compares against.
void LoggingControl::start()
{
  m_logUpkeep->dataFilesUpdated();
  initLogIfNeeded();
  m_logLoaded = true;
  m_logSettings = logSettingsNow();
  publishOwnData();
}

// The settings the log book and QSO history depend on, gathered so log_setup::decide can tell
// which of them changed.
log_setup::Settings LoggingControl::logSettingsNow() const
{
  log_setup::Settings now;
  now.callFilter = m_config->callNotif();
  now.myCall = m_config->my_callsign();
  now.gridFilter = m_config->gridNotif();
  now.myGrid = m_config->my_grid();
  now.since = m_config->timeFrom();
  now.translatedNames = m_config->countryNameTranslated();
  now.strictDirectionalCq = m_config->strictdirCQ();
  return now;
}

// Skipped in WSPR modes. Given the loaded flag and the old and new snapshots, log_setup::decide
// returns one of three steps. A reload resets the QSO history and forces a re-read. Any step other
// than nothing stores the new snapshot and republishes the own data.
void LoggingControl::enableDxccEntity()
{
  if (m_state.mode().startsWith(QLatin1String("WSPR"))) {
    return;
  }
  log_setup::Settings const now = logSettingsNow();
  auto const step = log_setup::decide(m_logLoaded, m_logSettings, now);
  if (step == log_setup::Step::reload) {
    if (QsoHistory *history = roadHistory()) {
      history->init();
    }
    if (m_config->write_decoded_debug()) {
      m_concerns.allTxt.writeToALLTXT(
          QStringLiteral("QSO history initialized by enable_DXCC_entity"));
    }
    // Read at once, whatever the station does: the log book read so far
    // answers for the old call, grid or filter until the new one is in.
    auto const request = log_setup::mainRequest(now);
    LogUpkeep::Filter filter;
    filter.ownCall = request.ownCall;
    filter.ownGrid = request.ownGrid;
    filter.since = request.since;
    filter.translateNames = request.translateNames;
    // Marked first, because initLogIfNeeded starts nothing unless the log is marked.
    m_logUpkeep->markReloadNeeded();
    m_logUpkeep->initLogIfNeeded(filter);
    m_logLoaded = true;
    refreshContestLog();
  }
  if (step != log_setup::Step::nothing) {
    m_logSettings = now;
    publishOwnData();
  }
}

// The own call's country record is split on commas: the first field is the continent and the
// second the prefix. Missing fields become empty texts through value(), never an out-of-range
// access.
void LoggingControl::publishOwnData()
{
  QString record;
  m_logUpkeep->mainLogBook().getDXCC(m_config->my_callsign(), record);
  QStringList const fields = record.split(QLatin1Char(','), Qt::KeepEmptyParts);
  m_ownContinent = fields.value(0);
  m_ownPrefix = fields.value(1);
  m_view.bandActivity->setMyContinent(m_ownContinent);
  m_view.rxFrequency->setMyContinent(m_ownContinent);
  if (QsoHistory *history = roadHistory()) {
    history->owndata(m_ownContinent, m_ownPrefix, m_config->my_grid(), m_config->strictdirCQ());
  }
}

LogBook LoggingControl::paneLogBook() const
{
  return m_logUpkeep->mainLogBook();
}

void LoggingControl::refreshPaneLogBook()
{
  // The panes hold a copy (cheap: the tables are shared) so that colouring
  // a line never reads a log book halfway through its re-read.
  if (auto *worked = dynamic_cast<LogBookWorked *>(m_concerns.worked)) {
    worked->setLogBook(paneLogBook());
  }
}

// Sets the flag logQSO reads to let autolog accept the dialog at once, then defers logQSO to the
// event loop.
void LoggingControl::logAtFirst73()
{
  m_autoLogPending = true;
  m_logQSOTimer.start(0);
}

// Returns without a dialog or a DX call. It works out the contact's end, start, grid, distance,
// points and reports, then fills the dialog. When autolog is on and logAtFirst73 is pending, the
// dialog logs without waiting.
void LoggingControl::logQSO()
{
  const QString dxCall = m_state.dxCall();
  if (!m_logDlg || dxCall.isEmpty()) {
    return;
  }
  emit loggingStarted();
  const double period = m_state.period();
  const QDateTime now = m_clock->currentDateTimeUtc2();
  QDateTime end = now;
  // A Hound logs when the Fox's report arrives: nothing of the contact lies ahead.
  if (!m_state.houndMode() && (m_config->prompt_to_log() || m_config->autolog())) {
    // The end lies ahead only when prompting or autologging. For FT8 endAhead gives 14 s, so
    // logging at 12:00:00 records 12:00:14.
    end = end.addSecs(log_upkeep::endAhead(m_state.mode(), period));
  }
  // The start falls back to the end when it is invalid, after the end, or more than ten periods
  // earlier. For FT8's 15 s period the limit is 150,000 ms.
  m_autoSeqTime = log_upkeep::correctedStart(m_autoSeqTime, end, period);
  const bool logAtOnce = m_autoLogPending && m_config->autolog();
  const auto contest = m_config->contest();
  const QString ownGrid = m_config->my_grid();
  QString distance = m_view.distance->text();
  const QString dxGrid = m_state.dxGrid();
  QString historyGrid;
  if (roadHistory()) {
    roadHistory()->status(dxCall, historyGrid);
  }
  // A grid looked up in CALL3.TXT may be years old: only what the station
  // sent, or the operator typed, is logged.
  bool const fromCall3 = m_state.dxGridFromCall3();
  // The history grid replaces the box when the box is empty or came from CALL3.TXT. When the
  // chosen grid differs from the box, the distance is recomputed for it.
  const QString grid = dxGrid.isEmpty() || fromCall3 ? historyGrid : dxGrid;
  if (grid != dxGrid) {
    distance = contest_rules::grid_distance_text(ownGrid, grid, contest.active, m_config->miles());
  }
  // By default the box's points are used. Contests with an optional grid score by distance in km.
  // Member-country contests give 0 for a grid shorter than 4 characters, else points from the
  // contest log book's country data.
  int points = m_state.dxGridPoints();
  if (contest.grid_optional) {
    points = m_config->special_op_points(contest_rules::grid_distance_km(ownGrid, grid, true));
  } else if (contest.member_country_points) {
    points = grid.size() < 4
                 ? 0
                 : contest_qso::ybdxpi_points_of(*m_logUpkeep->contestLogBook().countryData(),
                                                 dxCall, m_config->my_callsign());
  }
  if (m_config->write_decoded_debug()) {
    auto shown = [](const QString &value) { return value.isEmpty() ? QStringLiteral("-") : value; };
    m_concerns.allTxt.writeToALLTXT(
        QStringLiteral("Log grid ") + dxCall + QStringLiteral(": box ") + shown(dxGrid) +
        (fromCall3 ? QStringLiteral(" (CALL3.TXT, not logged)") : QString {}) +
        QStringLiteral(", history ") + shown(historyGrid) + QStringLiteral(", sent by this call ") +
        shown(roadHistory() ? roadHistory()->gridSentBy(dxCall) : QString {}) +
        QStringLiteral(", logged ") + shown(grid) + QStringLiteral(", distance ") +
        shown(distance));
  }

  quint32 startSeconds = 0;
  QString historyRcvd;
  QString historySent;
  // Without a QSO history the status is NONE, and the sequencer's start and reports stay.
  const auto status = roadHistory()
                          ? roadHistory()->log_data(dxCall, startSeconds, historyRcvd, historySent)
                          : QsoHistory::NONE;
  QDateTime start = m_autoSeqTime;
  QString rptSent = m_rptSent;
  // In a contest the received report starts empty and is filled only from the history.
  QString rptRcvd = contest.active ? QString {} : m_rptRcvd;
  // Once the history saw the exchange reach RRREPORT or beyond, its start time and any reports it
  // holds win. For example, a start at 86,390 s (23:59:50) with the end at 00:00:44 lands after
  // the end on the current day, so historyStart moves it back one day.
  if (status >= QsoHistory::RRREPORT) {
    start = log_upkeep::historyStart(now, end, startSeconds);
    if (!historyRcvd.isEmpty()) {
      rptRcvd = historyRcvd;
    }
    if (!historySent.isEmpty()) {
      rptSent = historySent;
    }
  }
  // The dialog takes the MSK144 period in milliseconds; the state holds seconds.
  m_logDlg->setMskPeriodMs(static_cast<qint64>(m_state.msk144Period()) * 1000);
  // Tx and Rx frequencies are the dial frequency plus each audio offset.
  m_logDlg->initLogQSO(
      dxCall, grid, m_state.modeTx(), rptSent, rptRcvd, distance, m_dxName, start, end,
      m_state.dialFrequency() + static_cast<Radio::Frequency>(m_state.txFrequency()),
      m_state.dialFrequency() + static_cast<Radio::Frequency>(m_state.rxFrequency()), logAtOnce,
      points);
  // Cleared whether or not the dialog is accepted, so a later manual log never autologs.
  m_autoLogPending = false;
}

// Order matters. The main log is written first, so the watcher's notice counts as the program's
// own; the contest log follows only while a contest is active. Then, in order: companions, the
// second UDP server, eQSL, the last-logged state, the clear timer, counts, ALL.TXT and the wanted
// list.
void LoggingControl::acceptQSO2(LoggedContact const &contact)
{
  QString const &call = contact.call;
  QString const &grid = contact.grid;
  const QString date = contact.on.toString(QStringLiteral("yyyyMMdd"));
  const QString band = m_config->bands()->find(contact.frequency);
  m_concerns.stationSync.logged(call);
  m_logUpkeep->contactLogged(call, band, contact.mode, date, grid, contact.name);
  if (m_config->contest().active) {
    m_logUpkeep->contestContactLogged(call, band, contact.mode, date, grid, contact.name);
    emit contestContactLogged();
  }

  contactToCompanions(contact);
  sendToSecondUdpServer(contact.adif);
  if (m_config->send_to_eqsl()) {
    contactToEqsl(contact, band);
  }

  m_concerns.look.setDxCallEntryColour(QStringLiteral("#7fff7f"));
  m_state.setLastLoggedCall(call);
  qint64 const loggedMs = m_clock->currentDateTimeUtc2().toMSecsSinceEpoch();
  m_state.setLastLoggedMs(loggedMs);
  // With Auto Tx or automatic sequencing on, the sequencer clears the DX
  // fields itself.
  if (m_config->clear_DX() && !m_logClearDXTimer.isActive() && !m_state.autoTx() &&
      !m_state.autoSeq()) {
    // For FT8 (15 s), logging at 37,000 ms of the day is 7 s into the period, giving |15 − 7| ×
    // 1000 = 8000 ms.
    m_logClearDXTimer.start(log_upkeep::clearDelayAfterLoggingMs(m_state.period(), loggedMs));
  }
  countQSOs();
  m_concerns.allTxt.writeToALLTXT(QStringLiteral("QSO logged: ") + call);

  // Modes with 77-bit messages keep the full call; the others drop it to the base call.
  m_concerns.wanted.removeLogged(messages_77bit(m_state.mode()) ? call : Radio::base_callsign(call),
                                 grid);
  // A Fox works the next Hound at once: the logged one must not be called again.
  if (m_state.houndMode() && !m_state.dxCall().isEmpty()) {
    // Asks the window to clear the DX fields and turns the call entry white again.
    emit dxToClear(QStringLiteral(" cleared: QSO logged in DXpedition mode"));
    m_concerns.look.setDxCallEntryColour(QStringLiteral("#ffffff"));
  }
}

// Does nothing until setMessageClient supplied a client. The exchange texts come from udp_exchange
// and the contest rules; the grid is cut to 8 characters. The own call fills two arguments. A raw
// ADIF record follows only when that option is on.
void LoggingControl::contactToCompanions(const LoggedContact &contact)
{
  MessageClient *const client = m_messageClient;
  if (!client) {
    return;
  }
  const auto rules = m_config->contest();
  const QString ownCall = m_config->my_callsign();
  const QString ownGrid = m_config->my_grid();
  const auto exchange = udp_exchange(rules.active, rules.grid_exchange, ownGrid, contact.grid,
                                     contact.rptSent, contact.rptRcvd);
  client->qso_logged(contact.off, contact.call, contact.grid.left(8), contact.frequency,
                     contact.mode, contact.rptSent, contact.rptRcvd, contact.txPower,
                     contact.comments, contact.name, contact.on, ownCall, ownCall, ownGrid,
                     exchange.sent, exchange.received, contact.propMode, contact.satellite,
                     contact.satMode, contact.freqRx);
  if (m_config->enable_udp1_adif_sending()) {
    client->logged_ADIF(contact.adif);
  }
}

void LoggingControl::contactToEqsl(const LoggedContact &contact, const QString &band)
{
  if (!m_eqsl) {
    return;
  }
  // The band is the one found from the contact's frequency in acceptQSO2.
  m_eqsl->upload(m_config->eqsl_username(), m_config->eqsl_passwd(), m_config->eqsl_nickname(),
                 contact.call, contact.mode, contact.on, contact.rptSent, band,
                 contact.eqslComments, contact.propMode, contact.satellite);
}

// Sends only when the broadcast is enabled and the settings are valid. One datagram goes from a
// socket living just for this call, and a failed write (-1) is reported in a warning box.
void LoggingControl::sendToSecondUdpServer(const QByteArray &record)
{
  if (!m_config->enable_udp2_broadcast() || !m_config->valid_udp2()) {
    return;
  }
  // The setting holds an address; no name is looked up for it.
  QUdpSocket socket;
  const QHostAddress address {m_config->udp2_server_name()};
  if (socket.writeDatagram(record, address, m_config->udp2_server_port()) == -1) {
    KOVAMessageBox::warning_message(
        m_window, QString {},
        QCoreApplication::translate("MainWindow",
                                    "Error sending QSO ADIF data to secondary UDP server"),
        QCoreApplication::translate("MainWindow", "Write returned \"%1\"")
            .arg(socket.errorString()));
  }
}

// Returns without a count label. During a contest the last-logged and date labels hide, and the
// counts come from the contest log book; the tooltip then names the special operation.
void LoggingControl::countQSOs()
{
  QLabel *const countLabel = m_view.qsoCount;
  QLabel *const lastLoggedLabel = m_view.lastLogged;
  QLabel *const dateLabel = m_view.date;
  if (!countLabel) {
    return;
  }
  const bool contest = m_config->contest().active;
  const LogBook &counted = logBookInUse();
  if (lastLoggedLabel) {
    lastLoggedLabel->setVisible(!contest);
  }
  if (dateLabel) {
    dateLabel->setVisible(!contest);
  }
  countLabel->setText(log_upkeep::countText(m_state.mode(), counted));
  countLabel->setToolTip(contest ? m_config->special_op_name() : QString {});
}

// The log is marked at once; the read itself may wait for a quiet moment.
void LoggingControl::dataFilesUpdated()
{
  m_logUpkeep->dataFilesUpdated();
  // Re-reading parses the whole log: while the station receives or sends it
  // waits for the next quiet moment.
  if (!m_state.transmitting() && !m_state.monitoring()) {
    initLogIfNeeded();
  }
}

// Returns unless the log is marked. It prints a timing line to stdout, builds the filter from the
// current settings and starts the read. The contest log and counts are refreshed immediately, and
// again when logBookReread arrives.
void LoggingControl::initLogIfNeeded()
{
  if (!m_logUpkeep->reloadNeeded()) {
    return;
  }
  const QDateTime now = m_clock->currentDateTimeUtc2();
  std::printf("%s(%0.1f) Timing Log_init_needed\n",
              qPrintable(now.toString(QStringLiteral("hh:mm:ss.zzz"))),
              double {m_clock->offset_seconds});
  std::fflush(stdout);
  if (m_config->write_decoded_debug()) {
    m_concerns.allTxt.writeToALLTXT(
        m_logUpkeep->dataFilesWereUpdated()
            ? QStringLiteral("Log initialization is started: cty.dat or the LoTW user "
                             "list was downloaded")
            : QStringLiteral("Log initialization is started: vuvid_log.adi file was "
                             "changed"));
  }
  LogUpkeep::Filter filter;
  filter.ownCall = m_config->callNotif() ? m_config->my_callsign() : QString {};
  filter.ownGrid = m_config->gridNotif() ? m_config->my_grid() : QString {};
  filter.since = m_config->timeFrom();
  filter.translateNames = m_config->countryNameTranslated();
  m_logUpkeep->initLogIfNeeded(filter);
  // The contest session is settled now (at start-up: before the window is
  // up); its log is read again with the new log book's country data.
  refreshContestLog();
  countQSOs();
}

void LoggingControl::eraseAllTxt()
{
  // The name is the current UTC year and month, then "_ALL.TXT".
  const QString name = m_clock->currentDateTimeUtc2().date().toString(QStringLiteral("yyyyMM_")) +
                       QStringLiteral("ALL.TXT");
  const QDir dataDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
  log_upkeep::confirmAndErase(
      m_window,
      QCoreApplication::translate("MainWindow", "Are you sure you want to erase file ALL.TXT ?"),
      dataDir.absoluteFilePath(name));
}

void LoggingControl::eraseLog()
{
  // The watcher's notice then marks the log book for re-reading.
  log_upkeep::confirmAndErase(
      m_window,
      QCoreApplication::translate("MainWindow", "Are you sure you want to erase your QSO LOG?"),
      m_logUpkeep->logPath());
}

void LoggingControl::openLog()
{
  // Opens the ADIF file with whatever program the desktop associates with it.
  QDesktopServices::openUrl(QUrl::fromLocalFile(m_logUpkeep->logPath()));
}

// The country of a call, from the log book in use: the contest session's
// while a contest is on, else the main log.
const LogBook &LoggingControl::logBookInUse() const
{
  // Consulted by every country query below, so they follow the contest setting as it stands at
  // each call.
  const bool contest = m_config->contest().active;
  return contest ? m_logUpkeep->contestLogBook() : m_logUpkeep->mainLogBook();
}

QString LoggingControl::dxccOf(QString const &call) const
{
  QString record;
  logBookInUse().getDXCC(call, record);
  return record;
}

bool LoggingControl::countryDataLoaded() const
{
  // False when the log book holds no country data or that data is empty.
  const CountryDat *countries = logBookInUse().countryData();
  return countries && !countries->isEmpty();
}

bool LoggingControl::countryUnknown(QString const &bareCall) const
{
  return log_setup::countryUnknown(logBookInUse(), bareCall);
}

QString LoggingControl::settingsCountryOf(QString const &call) const
{
  // A null record while no country data is loaded tells the settings there
  // is nothing to check against, rather than "unknown country".
  if (!countryDataLoaded())
    return QString {};
  return dxccOf(call);
}
