// SPDX-License-Identifier: GPL-3.0-or-later
// The companion programs, PSK Reporter, WSPRnet and the Fox verifier: the
// clients, what goes to them and what comes back. A companion reaches the
// station only through the MessageClient, which already drops datagrams from
// anyone but the configured server; the operator's "accept UDP requests"
// switch is the second gate and is read at each request, so turning it off
// takes effect at once.

#include "mainwindow/companions/companions.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStatusBar>
#include <QUrl>
#include <QtDebug>

#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/stationlist.h"
#include "core/version.h"
#include "decodes/displaytext.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/cycle/window_logging.h"
#include "mainwindow/cycle/wspr_files.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/status_file.h"
#include "mainwindow/station/wspr_spots.h"
#include "network/foxverifier.h"
#include "network/hostresolver.h"
#include "network/messageclient.h"
#include "network/psk_reporter.h"
#include "network/wsprnet.h"
#include "settings/configuration.h"
#include "widgets/widegraph.h"

namespace
{
  // Its texts keep the window's translation context.
  QString mwTr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }

  constexpr int status_notice_ms = 10000;
  constexpr qint64 fox_note_pause_ms = 600000;
  constexpr int fox_outcome_hold_ms = 60000;
  // How often the hold looks at the program clock: its end shows this much late at most.
  constexpr int fox_hold_check_ms = 500;
  QString const spot_file = QStringLiteral("wspr_spots.txt");
  constexpr int upload_spread_ms = 20000;
}

Companions::Companions(QMainWindow &window, View const &view, StationState &state,
                       Configuration &config, KOVADateTime &clock, QDir const &dataDir,
                       AllTxtLines &allTxt, TxHalt &halt, Readings const &readings)
  : m_window {window}
  , m_view {view}
  , m_state {state}
  , m_config {&config}
  , m_clock {&clock}
  , m_dataDir {dataDir}
  , m_allTxt {allTxt}
  , m_halt {halt}
  , m_readings {readings}
{
  m_messageClient = new MessageClient {
      QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
      m_config->udp_server_name(), m_config->udp_server_port(), &m_window};
  connect(m_messageClient, &MessageClient::halt_tx, this, [this](bool enableTxOnly) {
    if (m_config->accept_udp_requests())
      companionHaltTx(enableTxOnly);
  });
  connect(m_messageClient, &MessageClient::free_text, this, [this](QString const &text, bool send) {
    if (m_config->accept_udp_requests())
      companionFreeText(text, send);
  });
  connect(m_messageClient, &MessageClient::set_tx_deltafreq, this, [this](quint32 df) {
    if (m_config->accept_udp_requests())
      companionSetTxDeltaFreq(df);
  });
  connect(m_messageClient, &MessageClient::trigger_CQ, this,
          [this](QString const &direction, bool periodGiven, bool period, bool send) {
            if (m_config->accept_udp_requests())
              companionTriggerCQ(direction, periodGiven, period, send);
          });
  connect(m_messageClient, &MessageClient::error, this, &Companions::companionError);
  // Only sends what the pane already shows: obeyed with requests refused too.
  connect(m_messageClient, &MessageClient::replay, this, &Companions::replayDecodes);
  // The status file follows the mode once a switch is complete, whatever
  // made it (the mode menu, a schedule, a restored setting).
  connect(&m_state, &StationState::modeChanged, this, &Companions::statusChanged,
          Qt::QueuedConnection);
  // Each switch, also to the mode in force, tells them at once.
  connect(&m_state, &StationState::modeSwitched, this, &Companions::statusChanged);
  connect(m_config, &Configuration::udp_server_changed, m_messageClient,
          [this](QString const &server) { m_messageClient->set_server(server); });
  connect(m_config, &Configuration::udp_server_port_changed, m_messageClient,
          [this](Configuration::port_type port) { m_messageClient->set_server_port(port); });
  // The dial as the rig's reports move it.
  connect(&m_state, &StationState::dialFrequencyChanged, this, &Companions::statusChanged);
}

Companions::~Companions() = default;

void Companions::companionHaltTx(bool enableTxOnly)
{
  if (!enableTxOnly) {
    m_halt.haltTx(QStringLiteral("UDP request "));
    emit waitReplyToHold();
    return;
  }
  // Only ever switches Enable Tx off, never on at a remote program's word.
  if (m_state.txEnabled())
    emit enableTxToClick(false);
}

void Companions::companionFreeText(QString const &text, bool send)
{
  // A companion at work counts as the operator being there.
  resetWatchdog();
  int number = 0;
  switch (m_state.messageTab()) {
  case 0:
    number = 5;
    break;
  case 1:
    number = StationState::FreeTextMessage;
    break;
  default:
    return;
  }
  if (!text.isEmpty())
    m_state.setMessage(number, text);
  if (send)
    emit freeTextToSend(number);
  else if (text.isEmpty())
    m_state.setMessage(number, text);
}

void Companions::companionSetTxDeltaFreq(unsigned df)
{
  resetWatchdog();
  auto const *waterfall = m_readings.waterfall();
  if (!waterfall)
    return;
  // Only inside what the waterfall shows, both ends excluded; compared as
  // unsigned, as the request carries it.
  auto const low = static_cast<unsigned>(waterfall->nStartFreq());
  auto const high = static_cast<unsigned>(waterfall->Fmax());
  if (df > low && df < high)
    m_state.setTxFrequency(static_cast<int>(df));
}

void Companions::companionTriggerCQ(QString const &direction, bool periodGiven, bool period,
                                    bool send)
{
  resetWatchdog();
  int const tab = m_state.messageTab();
  if (tab != 0 && tab != 1)
    return;
  emit cqWordToEnter(tab, direction);
  if (send)
    emit cqToSend(tab);
  if (periodGiven && period != m_state.txFirst())
    emit txPeriodToTake(period);
  if (send && !m_state.txEnabled())
    emit enableTxToClick(true);
}

void Companions::resetWatchdog()
{
  emit watchdogToReset();
}

void Companions::companionError(QString const &text)
{
  qCWarning(lcMainWindow).noquote() << "Network error:" << text;
  QString const informative =
      mwTr("Error: %1\nUDP server %2:%3")
          .arg(text, m_config->udp_server_name(), QString::number(m_config->udp_server_port()));
  // One box at a time: an error that comes while it is open takes the
  // place of the one it shows.
  if (m_networkErrorBox) {
    m_networkErrorBox->setInformativeText(informative);
    return;
  }
  // Not modal: a peer's trouble must not stop the operator's work.
  auto *box = new KOVAMessageBox {&m_window};
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->setIcon(QMessageBox::Warning);
  box->setText(mwTr("Network Error"));
  box->setInformativeText(informative);
  box->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Cancel);
  box->translate_buttons();
  // A failed lookup leaves the client without a server: Retry looks the
  // configured name up again.
  connect(box, &QMessageBox::finished, this, [this](int answer) {
    // Closed, though not yet deleted: the next error opens a box of its own.
    m_networkErrorBox.clear();
    if (answer == QMessageBox::Retry && m_messageClient)
      m_messageClient->set_server(m_config->udp_server_name());
  });
  m_networkErrorBox = box;
  box->show();
}

void Companions::statusUpdate(bool force)
{
  if (m_messageClient && m_config)
    m_messageClient->status_update(
        m_state.dialFrequency(), m_state.mode(), m_state.dxCall(),
        QString::number(m_state.report()), m_state.modeTx(), m_state.txEnabled(),
        m_state.transmitting(), m_state.decoderBusy(), m_state.rxFrequency(), m_state.txFrequency(),
        m_config->my_callsign(), m_config->my_grid(), m_state.dxGrid(),
        m_readings.watchdogTripped(), QString {}, false, m_state.txFirst(), force);
  // The reception map follows the station on every Status update.
  emit statusSent();
}

void Companions::statusChanged()
{
  statusUpdate();
  if (!m_config)
    return;
  QString const text = status_file::line({m_state.dialFrequency(), m_state.mode(), m_state.dxCall(),
                                          m_state.report(), m_state.modeTx()});
  QString why;
  if (!status_file::write(m_config->temp_dir(), text, &why))
    statusFileFailed(why);
}

void Companions::statusFileFailed(QString const &why)
{
  QString const name = m_config->temp_dir().absoluteFilePath(status_file::file_name);
  qCWarning(lcMainWindow).noquote() << "Cannot write" << name << why;
  // A rig report or a companion's request may be what changed the state:
  // the box opens after their handler, and one at a time while the
  // directory stays unwritable.
  if (m_statusFileBoxOpen)
    return;
  m_statusFileBoxOpen = true;
  QTimer::singleShot(0, this, [this, name, why] {
    auto *box = new KOVAMessageBox {&m_window};
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setText(mwTr("File Open Error"));
    box->setInformativeText(mwTr("Cannot open \"%1\" for append: %2").arg(name, why));
    box->setStandardButtons(QMessageBox::Ok);
    box->translate_buttons();
    connect(box, &QMessageBox::finished, this, [this] { m_statusFileBoxOpen = false; });
    box->open();
  });
}

void Companions::setupNetwork(QNetworkAccessManager *network, QStringList const &foxUrls)
{
  if (network) {
    m_wsprNet = new WSPRNet {network, m_config->wsprnet_url(), &m_window};
    connect(m_wsprNet, &WSPRNet::uploadStatus, this, [this](QString const &status) {
      if (status == QLatin1String("done") || status.startsWith(QLatin1String("Upload Failed")))
        m_wsprUploadBusy = false;
      m_window.statusBar()->showMessage(
          status == QLatin1String("done") ? mwTr("WSPR upload done") : status, status_notice_ms);
    });
    m_foxVerifier =
        new FoxVerifier {network, QStringLiteral("ZOVI_vozazed/") + version(), &m_window};
    m_foxVerifier->set_base_urls(foxUrls);
    connect(m_foxVerifier, &FoxVerifier::result, this,
            [this](QString const &call, QDateTime const &slot, int hz, FoxVerifier::Outcome outcome,
                   FoxVerifier::Trouble trouble, QString const &detail, QString const &server) {
              foxVerification(call, slot, hz, outcome, trouble, detail, server);
            });
  }
  m_uploadTimer.setSingleShot(true);
  connect(&m_uploadTimer, &QTimer::timeout, this, &Companions::uploadSpots);
  m_foxHoldTimer.setInterval(fox_hold_check_ms);
  connect(&m_foxHoldTimer, &QTimer::timeout, this, [this] {
    if (m_clock->currentMSecsSinceEpoch2() < m_foxOutcomeUntil)
      return;
    m_foxHoldTimer.stop();
    setFoxOutcome(0);
  });
  // Companion programs show the report the station sends; the status file
  // carries it too.
  connect(&m_state, &StationState::reportChanged, this, &Companions::statusChanged);
  // The audio frequencies reach the companions however they were set.
  connect(&m_state, &StationState::rxFrequencyChanged, this, [this] { statusUpdate(); });
  connect(&m_state, &StationState::txFrequencyChanged, this, [this] { statusUpdate(); });
}

void Companions::foxDecoded(DecodeRoad::FoxCode const &fox)
{
  // A signature alone proves nothing: anyone can send one under the Fox's
  // call. It counts for the SuperFox gate once the service confirms it.
  if (fox.verifyLine)
    emit superFoxDecoded(fox.frequency, m_state.diskData(), fox.dialHz);
  if (fox.verifyLine && !fox.call.isEmpty() && !m_state.diskData()) {
    QString const call = FoxVerifier::bare_call(fox.call);
    QDateTime const slot = liveFoxSlot(fox.line);
    if (!call.isEmpty() && slot.isValid())
      emit foxHeard(call, slot.toString(QStringLiteral("yyyyMMddHHmmss")));
  }
  if (!fox.code.isEmpty())
    askFoxCode(fox.line, fox.call, fox.code);
}

void Companions::decodeToNetwork(DecodeRoad::Outcome const &out)
{
  if (out.post && m_messageClient)
    m_messageClient->decode(true, out.post->time, out.post->snr, out.post->dt, out.post->frequency,
                            out.post->modeMarker, out.post->message, out.post->lowConfidence,
                            m_state.diskData());
  if (out.pskLocalDial)
    pskSetLocal(m_config->bands()->find(*out.pskLocalDial));
  if (out.spot && m_pskReporter)
    m_pskReporter->addRemoteStation(out.spot->call, out.spot->grid, out.spot->frequency,
                                    out.spot->mode, out.spot->snr, out.spot->time);
}

void Companions::postDecode(bool isNew, QString const &line, bool doubtful)
{
  auto const post = decode_post_fields(line, doubtful);
  if (!post || !m_messageClient)
    return;
  m_messageClient->decode(isNew, post->time, post->snr, post->dt, post->frequency, post->modeMarker,
                          post->message, post->lowConfidence, m_state.diskData());
}

void Companions::postWSPRDecode(bool isNew, QStringList fields)
{
  // A line too short for its call and power is no spot: it would go out
  // with an empty call.
  if (!m_messageClient || fields.size() < 7)
    return;
  // An empty grid, not a null one: the protocol tells the two apart.
  if (fields.size() == 7)
    fields.insert(6, QStringLiteral(""));
  m_messageClient->WSPR_decode(
      isNew, QTime::fromString(fields.at(0), QStringLiteral("hhmm")), fields.at(1).toInt(),
      fields.at(2).toFloat(), static_cast<Radio::Frequency>(fields.at(3).toDouble() * 1e6 + 0.5),
      fields.at(4).toInt(), fields.at(5), fields.at(6), fields.at(7).toInt(), m_state.diskData());
}

void Companions::replayDecodes()
{
  // The lines as written: the country the pane adds after a short message
  // is no part of it.
  for (ReplayLine const &line : replay_lines(m_view.decodedTextBrowser->writtenLines())) {
    if (line.wspr) {
      postWSPRDecode(false, line.wsprFields);
      continue;
    }
    bool const doubtful =
        line.hinted || phantom_decodes::lowConfidence(m_readings.windowVerdict(line.line));
    postDecode(false, line.columns, doubtful);
  }
  statusChanged();
}

QString Companions::pskProgramDescription() const
{
  bool const tciAudio = m_state.tciAudio();
  QString const text = QStringLiteral("KOVA v") + version(true) +
                       (tciAudio ? QStringLiteral(" tci ") : QStringLiteral(" ")) + revision() +
                       QStringLiteral(" contest");
  return text.simplified();
}

void Companions::pskSetLocal(QString const &band)
{
  if (!m_config)
    return;
  if (!m_pskReporter) {
    // Made when the first spot is due: a station that does not spot never
    // looks the service up.
    auto const psk = pskreporter_address::parse(m_config->psk_reporter_host());
    m_pskReporter = std::make_unique<PSK_Reporter>(m_messageClient, m_clock, psk.host, psk.port,
                                                   nullptr, public_service_resolver());
  }
  if (band != m_pskBand) {
    // What is queued was heard on the old band: it goes before the station
    // record changes.
    m_pskReporter->sendReport();
    m_pskBand = band;
  }
  QString antenna;
  for (auto const &station : m_config->stations()->station_list()) {
    if (station.band_name == band) {
      antenna = station.antenna_description;
      break;
    }
  }
  m_pskReporter->setLocalStation(m_config->my_callsign(), m_config->my_grid_full(), antenna,
                                 pskProgramDescription());
}

void Companions::pskSendReport()
{
  if (m_pskReporter)
    m_pskReporter->sendReport();
}

void Companions::askFoxCode(QByteArray const &line, QString const &call, QString const &code)
{
  if (!m_state.houndMode() || !m_state.verifyFoxOnline() || !m_foxVerifier)
    return;
  QDateTime slot = liveFoxSlot(line);
  if (!slot.isValid())
    return;
  QTime const time = slot.time();
  bool const debug = m_config->write_decoded_debug();
  if (m_state.diskData()) {
    static QRegularExpression const stamped {
        QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2})_[0-9]{6}")};
    auto const match = stamped.match(QFileInfo {m_readings.replayPath()}.fileName());
    QDate const date = match.hasMatch()
                           ? QDate {2000 + match.captured(1).toInt(), match.captured(2).toInt(),
                                    match.captured(3).toInt()}
                           : QDate {};
    if (!date.isValid()) {
      if (debug)
        m_allTxt.writeToALLTXT(
            QStringLiteral("Fox verification not asked: the replayed file's name "
                           "carries no date (yymmdd_hhmmss)"));
      return;
    }
    slot = QDateTime {date, time, Qt::UTC};
  }
  int const hz = QString::fromLatin1(line.mid(15, 5)).trimmed().toInt();
  auto const asked = m_foxVerifier->verify(call, slot, code, hz);
  QString const bare = FoxVerifier::bare_call(call);
  if (asked == FoxVerifier::Yes && m_state.diskData())
    m_replayFoxAsked.insert(bare + QLatin1Char('|') +
                            slot.toString(QStringLiteral("yyyyMMddHHmmss")));
  if (!debug)
    return;
  if (asked == FoxVerifier::Yes)
    m_allTxt.writeToALLTXT(QStringLiteral("Fox verification asked: ") + bare + QLatin1Char(' ') +
                           slot.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char(' ') +
                           code);
  else if (asked == FoxVerifier::QueueFull)
    m_allTxt.writeToALLTXT(QStringLiteral("Fox verification NOT asked, the queue is full: ") +
                           bare + QLatin1Char(' ') + code);
}

QDateTime Companions::liveFoxSlot(QByteArray const &line) const
{
  static QRegularExpression const digits {QStringLiteral("^[0-9]{6}")};
  QTime const time {line.mid(0, 2).toInt(), line.mid(2, 2).toInt(), line.mid(4, 2).toInt()};
  if (!digits.match(QString::fromLatin1(line.left(6))).hasMatch() || !time.isValid())
    return {};
  return FoxVerifier::slot_from_time(time, m_clock->currentDateTimeUtc2());
}

void Companions::setFoxOutcome(int outcome)
{
  bool const red = m_foxOutcome == 2;
  m_foxOutcome = outcome;
  if (red != (outcome == 2))
    emit foxInvalidShown(outcome == 2);
}

void Companions::foxVerification(QString const &call, QDateTime const &slotUtc, int hz, int outcome,
                                 int trouble, QString const &detail, QString const &server)
{
  qint64 const now = m_clock->currentMSecsSinceEpoch2();
  if (outcome == FoxVerifier::Verified || outcome == FoxVerifier::Invalid) {
    QString note;
    if (m_foxVerifier && !server.isEmpty() && !m_foxVerifier->base_urls().isEmpty() &&
        server != m_foxVerifier->base_urls().first()) {
      QString const host = QUrl {server}.host();
      note = QStringLiteral(" (") + (host.isEmpty() ? server : host) + QLatin1Char(')');
    }
    bool const verified = outcome == FoxVerifier::Verified;
    QString const line =
        QStringLiteral("%1   0  0.0%2 ~ %3 %4%5")
            .arg(slotUtc.toString(QStringLiteral("HHmmss")))
            .arg(hz, 5)
            .arg(call, verified ? QStringLiteral("verified") : QStringLiteral("invalid"), note);
    m_view.decodedTextBrowser->displayFoxVerification(line, verified ? 1 : 2);
    QString const dx = m_state.dxCall();
    if (!dx.isEmpty() && (Radio::base_callsign(dx) == Radio::base_callsign(call) ||
                          dx.left(6).section(QLatin1Char('/'), 0, 0) == call))
      m_view.decodedTextBrowser2->displayFoxVerification(line, verified ? 1 : 2);
    if (m_config->write_decoded() || m_config->write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("Fox verification: ") + line.mid(23) +
                             QStringLiteral(" (") + detail + QStringLiteral(") from ") + server);
    for (auto it = m_foxNotes.begin(); it != m_foxNotes.end();)
      it = it.key().startsWith(QLatin1String("failed:")) ||
                   it.key() == QStringLiteral("unknown:") + call
               ? m_foxNotes.erase(it)
               : std::next(it);
    QString const key =
        call + QLatin1Char('|') + slotUtc.toString(QStringLiteral("yyyyMMddHHmmss"));
    if (m_replayFoxAsked.remove(key))
      return;
    emit foxVerdict(call, slotUtc.toString(QStringLiteral("yyyyMMddHHmmss")), verified);
    // Held for a minute of the program clock, which moves with the station's
    // time offset (and a test's pinned time), not of the machine's.
    m_foxOutcomeUntil = now + fox_outcome_hold_ms;
    setFoxOutcome(verified ? 1 : 2);
    m_foxHoldTimer.start();
    return;
  }
  bool const unknown = outcome == FoxVerifier::Unknown;
  QString const message =
      unknown ? mwTr("Fox verification: %1 is not known to the verification server").arg(call)
              : mwTr("Fox verification failed: %1").arg(detail);
  if (m_config->write_decoded_debug())
    m_allTxt.writeToALLTXT(message + QStringLiteral(" [") +
                           (unknown && m_foxVerifier
                                ? m_foxVerifier->base_urls().join(QStringLiteral(", "))
                                : server) +
                           QLatin1Char(']'));
  QString const key = unknown ? QStringLiteral("unknown:") + call
                              : QStringLiteral("failed:") + QString::number(trouble);
  auto const it = m_foxNotes.constFind(key);
  if (it == m_foxNotes.constEnd() || now - *it >= fox_note_pause_ms) {
    m_foxNotes.insert(key, now);
    m_window.statusBar()->showMessage(message, status_notice_ms);
  }
}

bool Companions::wsprSpotLine(QString const &line)
{
  if (m_state.noOwnCallWspr() && wspr_spots::names_call(line, m_config->my_callsign()))
    return false;
  if (line.contains(QLatin1String("<DecodeFinished>"))) {
    wsprPeriodEnd();
    return true;
  }
  auto const shown = wspr_spots::format(line, m_config->my_grid(), m_config->miles());
  if (shown.text.isEmpty())
    return false;
  if (shown.spot)
    postWSPRDecode(true, shown.fields);
  if (m_config->insert_blank() && m_wsprBlankPending) {
    // The separator names the band of the spot's own frequency; a line too
    // short to carry one takes the period's dial.
    quint64 hz =
        m_readings.decodeDialFreq() != 0 ? m_readings.decodeDialFreq() : m_state.dialFrequency();
    if (shown.spot)
      hz = static_cast<quint64>(shown.fields.at(3).toDouble() * 1e6 + 0.5);
    m_view.decodedTextBrowser->appendText(
        wspr_spots::band_separator(m_config->bands()->find(hz)),
        Radio::convert_dark(QStringLiteral("#ffffff"), m_state.darkStyle()),
        Radio::convert_dark(QStringLiteral("#000000"), m_state.darkStyle()));
    m_wsprBlankPending = false;
  }
  ++m_wsprDecodeCount;
  m_view.decodedTextBrowser->appendText(
      shown.text, Radio::convert_dark(QStringLiteral("#ffffff"), m_state.darkStyle()),
      Radio::convert_dark(QStringLiteral("#000000"), m_state.darkStyle()));
  return false;
}

void Companions::wsprPeriodEnd()
{
  QDateTime const now = m_clock->currentDateTimeUtc2();
  // The period's dial, taken as its samples were handed over.
  quint64 const dial =
      m_readings.decodeDialFreq() != 0 ? m_readings.decodeDialFreq() : m_state.dialFrequency();
  // Keeps or deletes the period's recording once the save rule allows.
  emit periodDecodeToClose(m_wsprDecodeCount > 0);
  if (!m_state.diskData()) {
    wspr_files::history(&m_window, m_dataDir, now, dial, m_wsprDecodeCount);
    if (m_wsprDecodeCount == 0 && m_state.wsprHopping())
      m_view.decodedTextBrowser->appendText(
          wspr_spots::receiving_line(wspr_spots::period_hhmm(now, -60), m_state.mode(),
                                     m_config->bands()->find(dial)),
          Radio::convert_dark(QStringLiteral("#ffffff"), m_state.darkStyle()),
          Radio::convert_dark(QStringLiteral("#000000"), m_state.darkStyle()));
  }
  m_wsprDecodeCount = 0;
  m_state.setManualDecode(false);
  QString const spots =
      QDir::toNativeSeparators(m_dataDir.absolutePath()) + QLatin1Char('/') + spot_file;
  if (!m_state.uploadWsprSpots() || !m_config->is_transceiver_online()) {
    QFile::remove(spots);
  } else {
    // Spread the stations' uploads over 20 s.
    m_uploadTimer.start(static_cast<int>(
        (quint64 {QRandomGenerator::global()->generate()} * upload_spread_ms) >> 32));
  }
  m_wsprBlankPending = true;
}

void Companions::uploadSpots()
{
  if (m_state.diskData() || !m_config->is_transceiver_online() || !m_wsprNet)
    return;
  // An upload still under way keeps going: the new period's spots queue
  // behind its own, none of which are dropped.
  auto const mhz = [](quint64 hz) { return QString::number(hz / 1e6, 'f', 6); };
  quint64 const dial =
      m_readings.decodeDialFreq() != 0 ? m_readings.decodeDialFreq() : m_state.dialFrequency();
  QString const power = m_state.txPowerText();
  int const blank = power.indexOf(QLatin1Char(' '));
  int const dbm = (blank < 0 ? power : power.left(blank)).toInt();
  m_wsprNet->upload(m_config->my_callsign(), m_config->my_grid(), mhz(dial + 1500),
                    mhz(dial + static_cast<quint64>(m_state.txFrequency())), m_state.mode(),
                    QString::number(m_state.txEnabled() ? m_state.txPercent() : 0),
                    QString::number(dbm), version(true),
                    QDir::toNativeSeparators(m_dataDir.absolutePath()) + QLatin1Char('/') +
                        spot_file);
  m_wsprUploadBusy = true;
}
