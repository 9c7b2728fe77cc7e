// Decodes on their way out of the station: to the companion programs as
// Decode and WSPRDecode messages, to PSK Reporter as spots, and a Fox's
// verification code to the verifier. The decode road decides what goes;
// this file owns the clients and hands it to them.

#include <QApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "contest/contest_report.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "core/stationlist.h"
#include "core/version.h"
#include "decodes/displaytext.h"
#include "logbook/logbook.h"
#include "logbook/logsetup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/wspr_spots.h"
#include "network/foxverifier.h"
#include "network/hostresolver.h"
#include "network/messageclient.h"
#include "network/psk_reporter.h"
#include "network/wsprnet.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

namespace
{
  constexpr int status_notice_ms = 10000;
  constexpr qint64 fox_note_pause_ms = 600000;
  constexpr int fox_outcome_hold_ms = 60000;
}

void MainWindow::setupNetwork(QNetworkAccessManager *network)
{
  if (!m_config)
    return;
  if (network) {
    m_wsprNet = new WSPRNet {network, m_config->wsprnet_url(), this};
    connect(m_wsprNet, &WSPRNet::uploadStatus, this, [this](QString const &status) {
      if (status == QLatin1String("done") || status.startsWith(QLatin1String("Upload Failed")))
        m_wsprUploadBusy = false;
      statusBar()->showMessage(status == QLatin1String("done") ? tr("WSPR upload done") : status,
                               status_notice_ms);
    });
    m_foxVerifier = new FoxVerifier {network, QStringLiteral("ZOVI_vozazed/") + version(), this};
    m_foxVerifier->set_base_urls(m_common.otpUrls);
    connect(m_foxVerifier, &FoxVerifier::result, this,
            [this](QString const &call, QDateTime const &slot, int hz, FoxVerifier::Outcome outcome,
                   FoxVerifier::Trouble trouble, QString const &detail, QString const &server) {
              foxVerification(call, slot, hz, outcome, trouble, detail, server);
            });
  }
  m_uploadTimer.setSingleShot(true);
  connect(&m_uploadTimer, &QTimer::timeout, this, &MainWindow::uploadSpots);
  // Companion programs show the report the station sends.
  connect(ui->rptSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
          &MainWindow::statusUpdate);
  if (m_decodeRoad) {
    m_decodeRoad->setBandOf([this](quint64 hz) { return m_config->bands()->find(hz); });
    m_decodeRoad->setHeardLog(&m_heardLog, [] { return QDateTime::currentSecsSinceEpoch(); });
    m_decodeRoad->setCountryUnknown([this](QString const &call) {
      return log_setup::countryUnknown(paneLogBook(), FoxVerifier::bare_call(call));
    });
  }
}

void MainWindow::networkStation(DecodeRoad::Station &st) const
{
  // Compared by base call: a compound own call is still the station's.
  st.baseCall = Radio::base_callsign(m_config->my_callsign());
  st.hisCall = m_state.dxCall();
  st.hisGrid = m_state.dxGrid();
  st.autoSeq = ui->AutoSeqButton->isChecked();
  st.decodeButton = ui->DecodeButton->isChecked();
  st.rrrOrShort = m_rrr;
  st.singleShot = ui->actionSingleShot->isChecked();
  st.callMode = ui->actionCallFirst->isChecked() ? 1
                : ui->actionCallMid->isChecked() ? 2
                : ui->actionCallEnd->isChecked() ? 3
                                                 : 0;
  st.bypassRxFilters = ui->actionBypass_text_filters_on_RX_frequency->isChecked();
  st.bypassAllFilters = ui->actionBypass_all_text_filters->isChecked();
  st.myCallRxfWindow = ui->actionMyCallRXFwindow->isChecked();
  st.wantedCallRxfWindow = ui->actionWantedCallRXFwindow->isChecked();
  st.enableContent = m_config->enableContent();
  st.content = m_config->content();
  st.spotToPsk = m_config->spot_to_psk_reporter();
  st.beepOnFirstMsg = m_config->beepOnFirstMsg();
  st.filterUdp = m_config->filterUDP();
  st.preventSpottingFalse = m_config->prevent_spotting_false();
  st.insertBlank = m_config->insert_blank();
  auto const rules = contest_rules::contest_rules_of(m_config->special_op_id());
  st.contestActive = rules.active;
  st.gridExchange = rules.grid_exchange;
  st.dropReportSenders = rules.drop_report_senders;
  st.showOtp = m_common.showOtp;
  st.verifyFoxOnline = ui->actionVerify_Fox_online->isChecked();
  st.houndMode = ui->actionEnable_hound_mode->isChecked();
  st.diskData = m_diskData;
  st.dialChangeSecs = m_transmit->dialChangeSecs();
  st.cqCallsOn = m_wideGraph && m_wideGraph->cqCallsOn();
}

void MainWindow::closeDecodedPeriod(decoder_output::DecodeFinished const &finished)
{
  decoder_output::LagInputs lag;
  lag.nowMs = m_clock->currentMSecsSinceEpoch2();
  lag.requestMs = m_decodeStartMs;
  lag.period = m_state.period();
  lag.mode = m_state.mode();
  lag.decodeButton = ui->DecodeButton->isChecked();
  lag.replay = m_diskData;
  lag.swl = ui->swlButton->isChecked();
  lag.ft8EarlyStart = ui->actionFT8EarlyStart->isChecked();
  lag.superFoxHound =
      ui->actionSuperFox_mode->isChecked() && ui->actionEnable_hound_mode->isChecked();
  QString const lagText = decoder_output::lag_text(lag);
  if (!m_state.mode().startsWith(QLatin1String("FT"))) {
    ui->decodedTextLabel->setTextFormat(Qt::PlainText);
    ui->decodedTextLabel->setText(QStringLiteral("UTC     dB   DT ") + tr("Freq  ") +
                                  QLatin1Char(' ') + tr("Lag=") + lagText);
    return;
  }
  m_decodeLabelPrefix =
      QStringLiteral("UTC     dB   DT ") + tr("Freq  ") + QLatin1Char(' ') + tr("Avg=");
  m_decodeAvgDt = finished.avgDt;
  m_decodeLagLabel = tr("Lag=");
  m_decodeLag = lagText;
  m_mainPassRunning = false;
  m_decodeCount = m_decodeRoad->decodeCount();
  m_mainPassCount = m_decodeCount;
  m_backgroundPending = backgroundFollows(m_state.mode());
  updateDecodeLabel();
  if (auto const warning = decoder_output::clock_warning(m_state.mode(), finished.avgDt)) {
    setBandLabelColour(warning->colour);
    ui->label_6->setText(warning->checkTime ? tr("check time") : tr("Band"));
  }
}

void MainWindow::distributeDecode(DecodeRoad::Outcome const &out)
{
  if (out.periodClosed)
    closeDecodedPeriod(out.finished);
  if (out.kind == decoder_output::Kind::BackgroundFinished) {
    // Cut short by the next decode, not stopped at the program's own
    // request before a transmission.
    m_backgroundPending = false;
    m_backgroundDone = true;
    m_bgCutShortLabel = out.background.aborted && !m_bgAbortRequested;
    m_bgAbortRequested = false;
    m_decodeCount = m_decodeRoad->decodeCount();
    updateDecodeLabel();
  }
  if (out.kind == decoder_output::Kind::Decode && !out.dropped && m_state.mode() == QLatin1String("FT8") &&
      !m_decodeLabelPrefix.isEmpty()) {
    // The count runs with the lines; before a first period has closed the
    // label still shows the column header.
    m_decodeCount = m_decodeRoad->decodeCount();
    if (m_mainPassRunning)
      m_mainPassCount = m_decodeCount;
    updateDecodeLabel();
  }
  if (out.contestAbort)
    contestReportAbort(*out.contestAbort);
  if (out.fox) {
    if (out.fox->verifyLine && !out.fox->call.isEmpty() && !m_diskData) {
      QString const call = FoxVerifier::bare_call(out.fox->call);
      if (!call.isEmpty())
        m_foxVerifiedAt.insert(Radio::base_callsign(call), m_clock->currentMSecsSinceEpoch2());
    }
    if (!out.fox->code.isEmpty())
      askFoxCode(out.fox->line, out.fox->call, out.fox->code);
  }
  if (out.beep) {
    if (ui->actionEnable_main_window_popup->isChecked()) {
      showNormal();
      raise();
      activateWindow();
    }
    QApplication::beep();
  }
  if (m_scrollPosition != 0 && out.kind == decoder_output::Kind::Decode && !out.dropped)
    ui->decodedTextBrowser->horizontalScrollBar()->setValue(m_scrollPosition);
  if (m_wideGraph) {
    if (out.cqMark)
      m_wideGraph->addCqCall(out.cqMark->text, out.cqMark->frequency,
                             static_cast<qint64>(out.cqMark->dialHz), out.cqMark->mode,
                             out.cqMark->replay);
    if (out.decodeMark)
      m_wideGraph->addDecode(out.decodeMark->text, out.decodeMark->snr, out.decodeMark->frequency,
                             out.decodeMark->time, static_cast<qint64>(out.decodeMark->dialHz),
                             out.decodeMark->mode, out.decodeMark->replay);
  }
  if (out.reportReceived)
    m_rptRcvd = *out.reportReceived;
  if (out.post && m_messageClient)
    m_messageClient->decode(true, out.post->time, out.post->snr, out.post->dt, out.post->frequency,
                            out.post->modeMarker, out.post->message, out.post->lowConfidence,
                            m_diskData);
  if (out.pskLocalDial)
    pskSetLocal(m_config->bands()->find(*out.pskLocalDial));
  if (out.spot && m_pskReporter)
    m_pskReporter->addRemoteStation(out.spot->call, out.spot->grid, out.spot->frequency,
                                    out.spot->mode, out.spot->snr, out.spot->time);
}

void MainWindow::postDecode(bool isNew, QString const &line, bool doubtful)
{
  auto const post = decode_post_fields(line, doubtful);
  if (!post || !m_messageClient)
    return;
  m_messageClient->decode(isNew, post->time, post->snr, post->dt, post->frequency, post->modeMarker,
                          post->message, post->lowConfidence, m_diskData);
}

void MainWindow::postWSPRDecode(bool isNew, QStringList fields)
{
  if (!m_messageClient)
    return;
  // An empty grid, not a null one: the protocol tells the two apart.
  if (fields.size() == 7)
    fields.insert(6, QStringLiteral(""));
  while (fields.size() < 8)
    fields << QStringLiteral("");
  m_messageClient->WSPR_decode(
      isNew, QTime::fromString(fields.at(0), QStringLiteral("hhmm")), fields.at(1).toInt(),
      fields.at(2).toFloat(), static_cast<Radio::Frequency>(fields.at(3).toDouble() * 1e6 + 0.5),
      fields.at(4).toInt(), fields.at(5), fields.at(6), fields.at(7).toInt(), m_diskData);
}

QString MainWindow::pskProgramDescription() const
{
  QString const text = QStringLiteral("KOVA v") + version(true) +
                       (m_tciAudio ? QStringLiteral(" tci ") : QStringLiteral(" ")) + revision() +
                       QStringLiteral(" contest");
  return text.simplified();
}

void MainWindow::pskSetLocal(QString const &band)
{
  if (!m_config)
    return;
  if (!m_pskReporter) {
    // Made when the first spot is due: a station that does not spot never
    // looks the service up.
    auto const psk = pskreporter_address::parse(m_config->psk_reporter_host());
    m_pskReporter = std::make_unique<PSK_Reporter>(m_messageClient, m_clock, psk.host, psk.port,
                                                   nullptr, system_host_resolver());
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

void MainWindow::contestReportAbort(QString const &sender)
{
  auto const plan = contest_report::abort_plan(sender, m_state.dxCall(), m_contestIgnore,
                                               m_clock->currentMSecsSinceEpoch2());
  if (plan.call.isEmpty())
    return;
  if (plan.drop)
    clearDX(plan.clear_reason);
  if (!plan.notice.isEmpty()) {
    ui->decodedTextBrowser->displayContestNotice(plan.notice);
    writeToALLTXT(QStringLiteral("contest: ") + plan.notice);
  }
}

void MainWindow::askFoxCode(QByteArray const &line, QString const &call, QString const &code)
{
  if (!ui->actionEnable_hound_mode->isChecked() || !ui->actionVerify_Fox_online->isChecked() ||
      !m_foxVerifier)
    return;
  QTime const time {line.mid(0, 2).toInt(), line.mid(2, 2).toInt(), line.mid(4, 2).toInt()};
  bool const digits = QRegularExpression {QStringLiteral("^[0-9]{6}")}
                          .match(QString::fromLatin1(line.left(6)))
                          .hasMatch();
  if (!digits || !time.isValid())
    return;
  QDateTime slot = FoxVerifier::slot_from_time(time, m_clock->currentDateTimeUtc2());
  bool const debug = m_config->write_decoded_debug();
  if (m_diskData) {
    static QRegularExpression const stamped {
        QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2})_[0-9]{6}")};
    auto const match = stamped.match(QFileInfo {m_replayPath}.fileName());
    QDate const date = match.hasMatch()
                           ? QDate {2000 + match.captured(1).toInt(), match.captured(2).toInt(),
                                    match.captured(3).toInt()}
                           : QDate {};
    if (!date.isValid()) {
      if (debug)
        writeToALLTXT(QStringLiteral("Fox verification not asked: the replayed file's name "
                                     "carries no date (yymmdd_hhmmss)"));
      return;
    }
    slot = QDateTime {date, time, Qt::UTC};
  }
  int const hz = QString::fromLatin1(line.mid(15, 5)).trimmed().toInt();
  auto const asked = m_foxVerifier->verify(call, slot, code, hz);
  QString const bare = FoxVerifier::bare_call(call);
  if (asked == FoxVerifier::Yes && m_diskData)
    m_replayFoxAsked.insert(bare + QLatin1Char('|') +
                            slot.toString(QStringLiteral("yyyyMMddHHmmss")));
  if (!debug)
    return;
  if (asked == FoxVerifier::Yes)
    writeToALLTXT(QStringLiteral("Fox verification asked: ") + bare + QLatin1Char(' ') +
                  slot.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char(' ') + code);
  else if (asked == FoxVerifier::QueueFull)
    writeToALLTXT(QStringLiteral("Fox verification NOT asked, the queue is full: ") + bare +
                  QLatin1Char(' ') + code);
}

void MainWindow::foxVerification(QString const &call, QDateTime const &slotUtc, int hz, int outcome,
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
    ui->decodedTextBrowser->displayFoxVerification(line, verified ? 1 : 2);
    QString const dx = m_state.dxCall();
    if (!dx.isEmpty() && (Radio::base_callsign(dx) == Radio::base_callsign(call) ||
                          dx.left(6).section(QLatin1Char('/'), 0, 0) == call))
      ui->decodedTextBrowser2->displayFoxVerification(line, verified ? 1 : 2);
    if (m_config->write_decoded() || m_config->write_decoded_debug())
      writeToALLTXT(QStringLiteral("Fox verification: ") + line.mid(23) + QStringLiteral(" (") +
                    detail + QStringLiteral(") from ") + server);
    for (auto it = m_foxNotes.begin(); it != m_foxNotes.end();)
      it = it.key().startsWith(QLatin1String("failed:")) ||
                   it.key() == QStringLiteral("unknown:") + call
               ? m_foxNotes.erase(it)
               : std::next(it);
    QString const key =
        call + QLatin1Char('|') + slotUtc.toString(QStringLiteral("yyyyMMddHHmmss"));
    if (m_replayFoxAsked.remove(key))
      return;
    m_foxOutcome = verified ? 1 : 2;
    int const serial = ++m_foxOutcomeSerial;
    QTimer::singleShot(fox_outcome_hold_ms, this, [this, serial] {
      if (serial == m_foxOutcomeSerial)
        m_foxOutcome = 0;
    });
    return;
  }
  bool const unknown = outcome == FoxVerifier::Unknown;
  QString const message =
      unknown ? tr("Fox verification: %1 is not known to the verification server").arg(call)
              : tr("Fox verification failed: %1").arg(detail);
  if (m_config->write_decoded_debug())
    writeToALLTXT(message + QStringLiteral(" [") +
                  (unknown && m_foxVerifier ? m_foxVerifier->base_urls().join(QStringLiteral(", "))
                                            : server) +
                  QLatin1Char(']'));
  QString const key = unknown ? QStringLiteral("unknown:") + call
                              : QStringLiteral("failed:") + QString::number(trouble);
  auto const it = m_foxNotes.constFind(key);
  if (it == m_foxNotes.constEnd() || now - *it >= fox_note_pause_ms) {
    m_foxNotes.insert(key, now);
    statusBar()->showMessage(message, status_notice_ms);
  }
}
