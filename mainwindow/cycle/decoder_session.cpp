// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/decoder_session.h"

#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSharedMemory>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include "contest/contest_report.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "core/radio.h"
#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "lib/dec_data.h"
#include "logbook/logbook.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/display_text_pane.h"
#include "mainwindow/cycle/window_logging.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/station/cycle_clock.h"
#include "mainwindow/station/decode_status.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_identity.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/subprocess_reports.h"
#include "mainwindow/station/wspr_decoder.h"
#include "settings/configuration.h"
#include "widgets/tracespots.h"

// Builds the three child processes, the failure reports, the process wiring and the decode road,
// then follows StationState's mode, dial and style signals. Every reference passed in is kept, so
// the window, state, configuration, clock, records and host must outlive the session.
DecoderSession::DecoderSession(QMainWindow &window, View const &view, StationState &state,
                               Configuration &config, KOVADateTime &clock, QDir const &dataDir,
                               QString const &appDir, QProcessEnvironment const &env,
                               QSharedMemory *sharedMemory, window_settings::Common const &common,
                               AllTxt &allTxt, ContestIgnore &contestIgnore, Host &host)
  : m_window {window}
  , m_view {view}
  , m_state {state}
  , m_config {&config}
  , m_clock {&clock}
  , m_dataDir {dataDir}
  , m_appDir {appDir}
  , m_env {env}
  , m_sharedMemory {sharedMemory}
  , m_common {common}
  , m_allTxt {allTxt}
  , m_contestIgnore {contestIgnore}
  , m_host {host}
{
  // Each program gets its own process object before wireSubprocesses runs, because the reports and
  // the output handlers attach to these exact objects.
  m_decoderProcess = std::make_unique<NonInheritingProcess>();
  m_wsprDecoderProcess = std::make_unique<NonInheritingProcess>();
  m_userHardwareProcess = std::make_unique<NonInheritingProcess>();
  // The first function shows one failure report as a critical box and calls done once the operator
  // closes it. The second asks the host to end the run when a decoder fails.
  m_reports =
      new SubprocessReports {[this](QString const &text, QString const &informative,
                                    QString const &detailed, std::function<void()> done) {
                               // Window-modal and not run in a nested loop: the report arrives
                               // from a process's signal.
                               auto *box = new KOVAMessageBox {&m_window};
                               // Deleted on close, so each report box frees itself; several
                               // reports in a row each get their own box.
                               box->setAttribute(Qt::WA_DeleteOnClose);
                               box->setIcon(QMessageBox::Critical);
                               box->setWindowTitle(QString {});
                               box->setText(text);
                               box->setInformativeText(informative);
                               box->setDetailedText(detailed);
                               box->setStandardButtons(QMessageBox::Ok);
                               box->translate_buttons();
                               // The done function is copied into the handler, and the session is
                               // the context, so the handler is dropped if the session goes first.
                               connect(box, &QMessageBox::finished, this, [done] { done(); });
                               // open() shows the box window-modal and returns at once, so the
                               // process signal that brought the report is not held up.
                               box->open();
                             },
                             [this] { m_host.endRunOnDecoderFailure(); }, this};
  // The order matters: wireSubprocesses needs the reports and processes made above, and setupRoad
  // connects to the WSPR process made here.
  wireSubprocesses();
  setupRoad();
  // Only a flag: requestDecode passes it with the next request and clears it there.
  connect(&m_state, &StationState::modeChanged, this, [this] { m_modeChanged = true; });
  connect(&m_state, &StationState::modeSwitched, this, &DecoderSession::followModeSwitch);
  connect(&m_state, &StationState::darkStyleChanged, this, &DecoderSession::followStyle);
  // The dial change is kept with the second within the current T/R period at which it happened.
  // requestDecode sends both and resets them to false and 0.
  connect(&m_state, &StationState::dialFrequencyChanged, this, [this] {
    m_dialChanged = true;
    m_dialChangeSecond =
        cycle_clock::position(m_clock->currentMSecsSinceEpoch2(), m_state.period()).secInPeriod;
  });
}

// disconnect(this) removes every connection from a process to the session, the output and finished
// handlers included. The processes themselves are destroyed with their owning pointers after this
// body.
DecoderSession::~DecoderSession()
{
  // A process killed as it goes still signals its end; that must not reach
  // a session whose window's form is already gone.
  for (QObject *process : {static_cast<QObject *>(m_decoderProcess.get()),
                           static_cast<QObject *>(m_wsprDecoderProcess.get()),
                           static_cast<QObject *>(m_userHardwareProcess.get())})
    if (process)
      process->disconnect(this);
}

// Decoder output and WSPR output go to their readers. Both decoders are watched for failure, and
// the band-change program's messages go to the status bar.
void DecoderSession::wireSubprocesses()
{
  connect(m_decoderProcess.get(), &QProcess::readyReadStandardOutput, this,
          &DecoderSession::readFromStdout);
  connect(m_wsprDecoderProcess.get(), &QProcess::readyReadStandardOutput, this,
          [this] { readWsprOutput(); });
  m_reports->watch_decoder(m_decoderProcess.get());
  m_reports->watch_decoder(m_wsprDecoderProcess.get());
  m_reports->watch_band_change_program(m_userHardwareProcess.get(), [this](QString const &text) {
    m_window.statusBar()->showMessage(text);
  });
}

// Builds the decode road: a line buffer, two QSO histories, a worked list from an empty log book,
// one pane for each text browser, and the ALL.TXT writer. The road holds raw pointers to these
// objects, which are owned by the session.
void DecoderSession::setupRoad()
{
  m_decoderLines = std::make_unique<decoder_output::LineBuffer>();
  m_roadHistory = std::make_unique<QsoHistory>();
  m_roadHistory2 = std::make_unique<QsoHistory>();
  // The first history serves the band pane and the second the Rx pane. Both are initialized before
  // the road can use them.
  m_roadHistory->init();
  m_roadHistory2->init();
  // The logging, made after the session, refreshes it from the log book.
  m_roadWorked = std::make_unique<LogBookWorked>(LogBook {});
  m_roadBandPane = std::make_unique<DisplayTextPane>(m_view.decodedTextBrowser);
  m_roadRxPane = std::make_unique<DisplayTextPane>(m_view.decodedTextBrowser2);
  m_decodeRoad =
      std::make_unique<DecodeRoad>(m_roadBandPane.get(), m_roadRxPane.get(), m_roadHistory.get(),
                                   m_roadHistory2.get(), m_roadWorked.get(), m_allTxt.writer());
  // The road stamps its lines with the session's clock, not the system clock.
  m_decodeRoad->setClock([this] { return m_clock->currentDateTimeUtc2(); });
  // On exit, the remaining output is read before wsprDecoderEnded runs, so the last lines are
  // emitted before busy clears. If a "<DecodeFinished>" line already ended the run,
  // wsprDecoderEnded returns early.
  if (m_wsprDecoderProcess)
    connect(m_wsprDecoderProcess.get(), qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
            this, [this] {
              readWsprOutput();
              wsprDecoderEnded();
            });
}

// Runs the decoder identity check unless the environment variable is set. A rejected check is
// shown to the operator and then thrown as std::runtime_error, so the caller must be ready to
// catch it.
void DecoderSession::check_decoder_identity(QString const &path)
{
  if (qEnvironmentVariableIsSet("KOVA_NO_DECODER_CHECK")) {
    qCWarning(lcMainWindow, "KOVA_NO_DECODER_CHECK is set: the decoder's identity is NOT checked");
    return;
  }
  auto const check = decoder_identity::run(path);
  if (check.verdict == decoder_identity::Verdict::accepted)
    return;
  auto const report = decoder_identity::report(check, path);
  KOVAMessageBox::critical_message(&m_window, report.title, report.text, report.informative);
  throw std::runtime_error {report.exception_text.toLocal8Bit().toStdString()};
}

// Makes the flag files in the configured temp directory, named by the application name. An empty
// directory means that failed, and its error is thrown. Then the decoder is started with the
// thread count, the program, data and flag directories.
void DecoderSession::startDecoder()
{
  m_flags = std::make_unique<FlagFiles>(m_config->temp_dir(), QCoreApplication::applicationName());
  if (m_flags->directory().isEmpty())
    throw std::runtime_error {m_flags->error().toLocal8Bit().toStdString()};
  auto const arguments = decoder_launch::arguments(
      QCoreApplication::applicationName(), QThread::idealThreadCount(), m_appDir,
      m_dataDir.absolutePath(), m_flags->directory(), m_config->data_dir().absolutePath());
  // start gets a callback for a flag file it could not remove. The callback returns true for Retry
  // and false for Abort, and a false result from start is reported below as the ".quit" file left
  // in place.
  auto const started = decoder_launch::start(
      *m_decoderProcess, *m_flags, decoder_launch::program_path(m_appDir, "zaruvu9"), arguments,
      decoder_launch::environment(m_env), [this](QString const &path) {
        // A way out: a ".quit" that stays would end the decoder at once.
        return KOVAMessageBox::query_message(
                   &m_window, QString {},
                   QCoreApplication::translate("MainWindow", "Error removing \"%1\"").arg(path),
                   QCoreApplication::translate("MainWindow",
                                               "Click Retry to try again, or Abort to quit."),
                   QString {}, QMessageBox::Retry | QMessageBox::Abort,
                   QMessageBox::Retry) == QMessageBox::Retry;
      });
  if (!started)
    throw std::runtime_error {
        QCoreApplication::translate("MainWindow",
                                    "The decoder's flag file \"%1\" could not be removed")
            .arg(m_flags->path(".quit"))
            .toLocal8Bit()
            .toStdString()};
}

// Turns the failure reports off, so a process ending after this shows no box.
void DecoderSession::quietReports()
{
  m_reports->set_enabled(false);
}

// Before startDecoder has made the flag files there is nothing to stop.
void DecoderSession::stopDecoder()
{
  if (m_flags)
    decoder_launch::stop(*m_decoderProcess, *m_flags, 1000);
}

// The reports are silenced before the stop, so the deliberate end is not reported as a failure.
// Nothing happens if the process is already not running.
void DecoderSession::stopIfRunning()
{
  if (m_flags && m_decoderProcess->state() != QProcess::NotRunning) {
    m_reports->set_enabled(false);
    decoder_launch::stop(*m_decoderProcess, *m_flags, 1000);
  }
}

bool DecoderSession::decoderBusy() const
{
  return m_state.decoderBusy();
}

qint64 DecoderSession::decodeStartMs() const
{
  return m_state.decodeStartMs();
}

bool DecoderSession::decoderFailed() const
{
  // False before the reports exist.
  return m_reports && m_reports->decoder_failed();
}

bool DecoderSession::backgroundFollows(QString const &mode) const
{
  // Only FT8, FT4 and FT2 have a background pass, each with its own switch in the record; any
  // other mode gives false.
  return (mode == QLatin1String("FT8") && m_common.ft8BgEnabled) ||
         (mode == QLatin1String("FT4") && m_common.ft4BgEnabled) ||
         (mode == QLatin1String("FT2") && m_common.ft2BgEnabled);
}

// Asks decode_status whether a background pass should be stopped before a transmission. The inputs
// are: a pass pending, the main pass running, and a change of band or mode since the request. For
// example, a request on a dial in one band table entry and a dial now in another counts as
// changed.
void DecoderSession::abortTxBackground(QString const &reason, quint64 dialFreq, QString const &mode)
{
  // Without flag files no decoder was started and there is nothing to abort.
  if (!m_flags)
    return;
  auto const *bands = m_config->bands();
  auto const changed =
      bands->find(dialFreq) != bands->find(m_decodeRequestDial) || mode != m_decodeRequestMode;
  auto const decision = decode_status::abort_background(
      {m_backgroundPending, m_mainPassRunning, changed, backgroundFollows(m_decodeRequestMode)});
  if (!decision.abort)
    return;
  // The flag is kept set so the pass that then reports itself aborted is not shown as cut short
  // (see backgroundFinishedLabel).
  m_flags->create(decoder_exchange::bgabort_file);
  m_bgAbortRequested = true;
  m_backgroundPending = false;
  updateDecodeLabel();
  if (m_config->write_decoded_debug())
    m_allTxt.writeToALLTXT(
        QStringLiteral("TX background aborted") +
        (decision.before_it_began ? QStringLiteral(" before it began") : QString {}) +
        QStringLiteral(": ") + reason);
}

void DecoderSession::followModeSwitch(QString const &mode)
{
  // Another mode starts the QSO history over; the first switch, at start,
  // starts it too.
  if (mode != m_historyMode) {
    m_historyMode = mode;
    // Only the band pane's history starts over; the Rx pane's second history keeps its entries.
    m_roadHistory->init();
    if (m_config->write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("QSO history initialized by switch_mode"));
  }
  // A WSPR switch leaves the background pass to the band change it makes.
  if (!mode.startsWith(QLatin1String("WSPR")))
    abortTxBackground(QStringLiteral("mode change"), m_state.dialFrequency(), mode);
  // The decoder is told of the switch with its next request.
  m_modeChanged = true;
}

void DecoderSession::followStyle()
{
  updateTimingLamps();
  // Only the rich-text label of the FT modes carries colours. The plain-text label of the other
  // modes is left as it is.
  if (m_view.decodedTextLabel->textFormat() == Qt::RichText)
    updateDecodeLabel();
}

// Repaints the decode label as one HTML span: header prefix, average DT, lag label, lag, and the
// count section, coloured for the current style. It clears the pending count because this paint
// shows the count as it is now.
void DecoderSession::updateDecodeLabel()
{
  m_decodeCountPending = false;
  bool const dark = m_state.darkStyle();
  m_view.decodedTextLabel->setTextFormat(Qt::RichText);
  m_view.decodedTextLabel->setText(
      QStringLiteral("<span>") + decode_status::prefix_html(m_decodeLabelPrefix) +
      decode_status::avg_html(m_decodeAvgDt, dark) + decode_status::prefix_html(m_decodeLagLabel) +
      decode_status::lag_html(m_decodeLag, dark) +
      decode_status::count_html({m_mainPassRunning, m_backgroundPending, m_backgroundDone,
                                 m_decodeCount, m_mainPassCount, m_bgCutShortLabel},
                                dark) +
      QStringLiteral("</span>"));
  emit decodeLabelChanged();
}

// Called when an FT mode's main pass has closed. It stores the header, the average DT and the lag,
// takes the decode count as the main pass's count, and marks a background pass pending when the
// mode has one switched on.
void DecoderSession::periodClosedLabel(QString const &avgDt, QString const &lag)
{
  m_decodeLabelPrefix = QStringLiteral("UTC     dB   DT ") +
                        QCoreApplication::translate("MainWindow", "Freq  ") + QLatin1Char(' ') +
                        QCoreApplication::translate("MainWindow", "Avg=");
  m_decodeAvgDt = avgDt;
  m_decodeLagLabel = QCoreApplication::translate("MainWindow", "Lag=");
  m_decodeLag = lag;
  if (!lag.isEmpty()) {
    m_lagSeconds = lag.toDouble();
    m_lagValid = true;
  }
  m_mainPassRunning = false;
  m_decodeCount = m_decodeRoad->decodeCount();
  m_mainPassCount = m_decodeCount;
  m_backgroundPending = backgroundFollows(m_state.mode());
  updateDecodeLabel();
  updateTimingLamps();
}

// Called when a background pass has ended.
void DecoderSession::backgroundFinishedLabel(bool aborted)
{
  // Cut short by the next decode, not stopped at the program's own
  // request before a transmission.
  m_backgroundPending = false;
  m_backgroundDone = true;
  // For example, aborted with m_bgAbortRequested set gives false: the pass was stopped on request.
  // Aborted without the request gives true. The request flag is then cleared for the next period.
  m_bgCutShortLabel = aborted && !m_bgAbortRequested;
  m_bgCutShort = m_bgCutShortLabel;
  m_bgTimingValid = true;
  m_bgAbortRequested = false;
  m_decodeCount = m_decodeRoad->decodeCount();
  updateTimingLamps();
  updateDecodeLabel();
}

void DecoderSession::updateTimingLamps()
{
  decode_status::TimingInput in;
  in.mode = m_state.mode();
  in.period = m_state.period();
  in.background_on = backgroundFollows(in.mode);
  in.lag_valid = m_lagValid;
  in.lag_seconds = m_lagSeconds;
  in.background_valid = m_bgTimingValid;
  in.background_cut_short = m_bgCutShort;
  // The lamps' enabled states and levels come from the mode, the period, whether a background
  // follows, and the last lag and background results.
  auto const lamps = decode_status::timing_lamps(in);
  bool const dark = m_state.darkStyle();
  // The lamps paint their own background: the style sheet's colour shows.
  for (auto *lamp : {m_view.labelRxTiming, m_view.labelTxTiming})
    lamp->setAutoFillBackground(true);
  m_view.labelRxTiming->setEnabled(lamps.rx_enabled);
  m_view.labelTxTiming->setEnabled(lamps.tx_enabled);
  m_view.labelRxTiming->setStyleSheet(window_style::timing_lamp_style(lamps.rx_level, dark));
  m_view.labelTxTiming->setStyleSheet(window_style::timing_lamp_style(lamps.tx_level, dark));
}

void DecoderSession::decodeCounted()
{
  // The count runs with the lines; before a first period has closed the
  // label still shows the column header.
  if (m_decodeLabelPrefix.isEmpty())
    return;
  m_decodeCount = m_decodeRoad->decodeCount();
  // The main pass count follows only while the main pass runs, so later background decodes raise
  // only m_decodeCount.
  if (m_mainPassRunning)
    m_mainPassCount = m_decodeCount;
  // Shown when the reader is through the lines it has: the window paints
  // none of the counts in between, and each costs the rich-text label a
  // layout, hundreds of them in a busy period.
  m_decodeCountPending = true;
}

void DecoderSession::showPendingCount()
{
  // Repaints only when decodeCounted left a count unshown, so the label is laid out once per read.
  if (m_decodeCountPending)
    updateDecodeLabel();
}

void DecoderSession::erasePanes()
{
  m_view.decodedTextBrowser->clear();
  m_view.decodedTextBrowser2->clear();
}

// Shows a picked line in the Rx pane. A line already contained in the pane's last line is skipped.
// Lines containing the own base call are not shown here when showMyCallRx is on.
void DecoderSession::showPickedLine(QString const &line, phantom_decodes::Verdict verdict)
{
  DecodedText decoded {line};
  decoded.verdict = verdict;
  if (m_decodeRoad->lastRxPaneLine().contains(decoded.string()))
    return;
  QString const ownBaseCall = Radio::base_callsign(m_config->my_callsign());
  bool const toMe = decoded.string().contains(ownBaseCall);
  if (!(toMe && m_common.showMyCallRx)) {
    auto *pane = m_view.decodedTextBrowser2;
    bool const hiding = pane->hidePhantomMessages;
    // Phantom hiding is switched off for this one line and then restored, so a picked line shows
    // even when judged a phantom.
    pane->hidePhantomMessages = false;
    pane->displayDecodedText(&decoded, ownBaseCall, Radio::base_callsign(m_state.dxCall()),
                             m_state.dxGrid().left(4), false, *m_roadWorked, *m_roadHistory2,
                             *m_roadHistory, static_cast<double>(m_state.dialFrequency()),
                             m_state.mode(), true, true, m_state.rxFrequency(), {}, {}, {}, {},
                             false, nullptr);
    pane->hidePhantomMessages = hiding;
  }
  // Recorded even when not shown, so the same line picked again is still skipped.
  m_decodeRoad->setLastRxPaneLine(decoded.string());
}

void DecoderSession::releaseDecodeButton()
{
  m_view.DecodeButton->setChecked(false);
}

// Gathers the station's state for the road's decision on one line. It is rebuilt for each line, so
// a change made by an earlier line, such as a new Rx frequency, is seen by the next.
DecodeRoad::Station DecoderSession::roadStation() const
{
  DecodeRoad::Station st;
  st.baseCall = m_config->my_callsign();
  st.dialHz = m_state.dialFrequency();
  st.mode = m_state.mode();
  st.modeTx = m_state.modeTx();
  st.rxFrequency = m_state.rxFrequency();
  st.txEnabled = m_state.txEnabled();
  st.writeDecoded = m_config->write_decoded();
  st.writeDebug = m_config->write_decoded_debug();
  st.clockOffset = m_clock->offset_seconds;
  // Compared by base call: a compound own call is still the station's.
  st.baseCall = Radio::base_callsign(m_config->my_callsign());
  st.hisCall = m_state.dxCall();
  st.hisGrid = m_state.dxGrid();
  st.autoSeq = m_state.autoSeq();
  st.decodeButton = m_view.DecodeButton->isChecked();
  st.rrrOrShort = m_state.rrr();
  st.singleShot = m_state.singleShot();
  st.callMode = m_state.callMode();
  // The same samples decoded again, or a frozen decode: the operator asked
  // to see what the Rx frequency holds, filters or not.
  st.bypassRxFilters = m_state.bypassRxFilters() || dec_data.params.decode_again == 1 ||
                       dec_data.params.freeze_decode == 1;
  st.bypassAllFilters = m_state.bypassAllFilters();
  st.myCallRxfWindow = m_state.myCallRxfWindow();
  st.wantedCallRxfWindow = m_state.wantedCallRxfWindow();
  st.mainWindowPopup = m_state.mainWindowPopup();
  auto const around = m_host.decodeRoadReadings();
  st.wantedCalls = m_state.wantedList(StationState::WantedCalls);
  st.wantedPrefixes = m_state.wantedList(StationState::WantedPrefixes);
  st.wantedGrids = m_state.wantedList(StationState::WantedGrids);
  st.wantedCountries = m_state.wantedList(StationState::WantedCountries);
  st.enableContent = m_config->enableContent();
  st.content = m_config->content();
  st.spotToPsk = m_config->spot_to_psk_reporter();
  st.beepOnFirstMsg = m_config->beepOnFirstMsg();
  st.filterUdp = m_config->filterUDP();
  st.preventSpottingFalse = m_config->prevent_spotting_false();
  st.insertBlank = m_config->insert_blank();
  // The contest flags come from the rules of the configured special operation.
  auto const rules = contest_rules::contest_rules_of(m_config->special_op_id());
  st.contestActive = rules.active;
  st.gridExchange = rules.grid_exchange;
  st.dropReportSenders = rules.drop_report_senders;
  st.showOtp = m_common.showOtp;
  st.verifyFoxOnline = m_state.verifyFoxOnline();
  st.houndMode = m_state.houndMode();
  st.diskData = m_state.diskData();
  st.dialChangeSecs = m_state.dialChangeSecs();
  st.cqCallsOn = around.cqCallsOn;
  // The sequencer's part of the per-decode decision.
  st.autoRanThisPeriod = m_state.sequencerRanThisPeriod();
  st.qsoStatus = m_state.partnerStatus();
  return st;
}

// Reads everything the decoder has written into the line buffer and passes whole lines to the
// road, one at a time. For each line it forwards the outcome and follows any Rx frequency move.
// When a period closes it resets the request parameters and releases the busy state.
void DecoderSession::readFromStdout()
{
  if (!m_decodeRoad || !m_decoderProcess)
    return;
  m_decoderLines->append(m_decoderProcess->readAllStandardOutput());
  // One period per call: lines after a period's finish wait for the next
  // signal, so the first period is closed before the second is shown.
  bool shown = false;
  while (auto line = m_decoderLines->take()) {
    // Lines the decoder marks as deleted are also written to the deleted log in the data
    // directory.
    if (decoder_output::classify(*line) == decoder_output::Kind::Deleted)
      m_deletedLog.take(m_dataDir, m_clock->currentDateTimeUtc2(), *line);
    auto const out = m_decodeRoad->take(*line, roadStation());
    m_allTxt.showFailure(out.allTxt);
    distributeDecode(out);
    // Remembers whether any kept decode was shown, so the panes' flush restores the sideways
    // scroll only then.
    shown = shown || (out.kind == decoder_output::Kind::Decode && !out.dropped);
    if (out.followRx)
      m_state.setRxFrequency(*out.followRx);
    if (out.periodClosed) {
      flushPanes(shown);
      // The next request is a new one: not calling the DX station until it
      // says so, and neither a decode again nor a frozen one.
      dec_data.params.not_calling_dx = 1;
      dec_data.params.decode_again = 0;
      dec_data.params.freeze_decode = 0;
      dec_data.params.disk_data = 0;
      // Creating the lock file holds the decoder until requestDecode removes it again as the next
      // go signal.
      if (m_flags)
        m_flags->create(decoder_exchange::lock_file);
      m_state.setDecodeStartMs(0);
      m_view.DecodeButton->setChecked(false);
      decodeBusy(false);
      emit replayFinished();
      emit periodDecodeClosed(m_decodeRoad->periodDecoded());
      emit logToStartIfNeeded();
      // Lines left over belong to the next period. They are read on a zero-time timer, not in this
      // loop, so the event loop can paint the closed period first.
      if (m_decoderLines->hasLine())
        QTimer::singleShot(0, this, &DecoderSession::readFromStdout);
      showPendingCount();
      return;
    }
  }
  flushPanes(shown);
  showPendingCount();
}

// Writes the road's buffered lines into the panes.
void DecoderSession::flushPanes(bool decodesShown)
{
  m_decodeRoad->flushPanes();
  // The band pane keeps the operator's sideways scroll over the new lines.
  if (decodesShown && m_scrollPosition != 0)
    m_view.decodedTextBrowser->horizontalScrollBar()->setValue(m_scrollPosition);
}

// Takes one line from a real-time source together with its own dial, mode and replay origin.
void DecoderSession::takeRealTimeLine(QByteArray const &line, quint64 dialHz, QString const &mode,
                                      bool replay)
{
  if (!m_decodeRoad)
    return;
  // The decoder program's lines keep their order and their own origin.
  if (m_decoderProcess) {
    m_decoderLines->append(m_decoderProcess->readAllStandardOutput());
    // readFromStdout returns after each closed period, so it is called until the buffer holds no
    // whole line.
    while (m_decoderLines->hasLine())
      readFromStdout();
  }
  DecodeRoad::Request origin;
  origin.dialHz = dialHz;
  origin.mode = mode;
  origin.replay = replay;
  auto const out = m_decodeRoad->takeFrom(line, roadStation(), origin);
  m_allTxt.showFailure(out.allTxt);
  distributeDecode(out);
  if (out.followRx)
    m_state.setRxFrequency(*out.followRx);
}

void DecoderSession::realTimePeriodBegin()
{
  if (m_decodeRoad)
    m_decodeRoad->realTimePeriodBegin();
}

void DecoderSession::realTimePeriodEnd()
{
  if (m_decodeRoad)
    m_decodeRoad->realTimePeriodEnd(roadStation());
}

// Both signals are emitted even when requestDecode makes no request.
void DecoderSession::decode()
{
  // Sequencer: a request not made by the Decode button opens its period.
  emit decodeRequested(dec_data.params.new_data != 0);
  // Read before requestDecode refills dec_data.params.
  bool const fresh = dec_data.params.new_data != 0 && !m_state.diskData();
  requestDecode();
  // Station sync: the period's clock offset is kept and the clock may move.
  emit decodeRequestMade(fresh);
}

// Fills dec_data.params for one decode request, copies it to the shared memory, opens the request
// in the road and marks the decoder busy. Lifting the lock file then lets the decoder start.
void DecoderSession::requestDecode()
{
  if (!m_decodeRoad || !m_flags)
    return;
  // MSK144 is not requested here, and neither is a request without data or with a period of zero
  // or less.
  if (m_state.mode() == QLatin1String("MSK144") || !m_state.dataAvailable() ||
      m_state.period() <= 0)
    return;
  bool const diskData = m_state.diskData();
  if (m_view.actionAutoErase->isChecked())
    m_view.decodedTextBrowser->clear();
  // Only live new data gets the current period's time; replayed data keeps the time already in the
  // parameters.
  if (dec_data.params.new_data && !diskData)
    dec_data.params.utc_time = decode_request::live_utc_time(m_clock->currentDateTimeUtc2(),
                                                             m_state.mode(), m_state.period());
  QString const myCall = m_config->my_callsign();
  QString const dxCall = m_state.dxCall();
  decode_request::Fields f;
  f.myCall = myCall;
  f.myBaseCall = Radio::base_callsign(myCall);
  f.dxCall = dxCall;
  f.dxBaseCall = decode_request::dx_base_call(dxCall);
  f.dxGrid = m_state.dxGrid();
  f.mode = m_state.mode();
  f.modeTx = m_state.modeTx();
  f.period = m_state.period();
  f.utcTime = dec_data.params.utc_time;
  f.dialHz = m_state.dialFrequency();
  auto const around = m_host.decodeRequestReadings(f.utcTime, diskData);
  // The host's SuperFox frequency, when given, marks a SuperFox period and replaces the Rx
  // frequency.
  f.superFoxPeriod = around.superFoxFreq.has_value();
  f.rxFreq = around.superFoxFreq.value_or(m_state.rxFrequency());
  f.txFreq = m_state.txFrequency();
  // The bandwidth menu keeps its choice in the stored settings.
  auto const range = decode_request::decode_bandwidth(m_common.decodeBandwidth);
  // For example, a stored choice whose range has a negative low edge, or a mode not starting with
  // "FT", falls back to the waterfall's range when the host reports one. Otherwise the low and
  // high edges are left as the fields were made.
  if (range.low >= 0 && m_state.mode().startsWith(QLatin1String("FT"))) {
    f.freqLow = range.low;
    f.freqHigh = range.high;
  } else if (around.waterfall) {
    f.freqLow = around.waterfallLow;
    f.freqHigh = around.waterfallHigh;
  }
  if (around.waterfall)
    f.splitFreq = around.waterfallSplit;
  f.newData = dec_data.params.new_data != 0;
  f.diskData = diskData;
  f.qsoProgress = m_state.qsoProgress();
  f.txMessage = m_state.decoderTxMessage();
  f.txEnabled = m_state.txEnabled();
  f.txRecently = m_state.txRecently();
  f.lastTxMarkMs = m_state.lastTxMarkMs();
  f.nowMs = m_clock->currentMSecsSinceEpoch2();
  f.lastLoggedCall = m_state.lastLoggedCall();
  f.modeChanged = m_modeChanged;
  f.dialChanged = m_dialChanged;
  f.dialChangeSecond = m_dialChangeSecond;
  // Started for a named rig: "KOVA - <rig>".
  f.namedInstance = QCoreApplication::applicationName().size() > 4;
  f.trials = {m_config->ntrials(),    m_config->ntrials10(),      m_config->ntrialsrxf10(),
              m_config->aggressive(), m_config->harmonicsdepth(), m_config->ntopfreq65(),
              m_config->npreampass(), m_config->nsingdecatt()};
  f.fmaskact = m_config->fmaskact();
  f.hide2ndHash = m_config->hide2ndHash();
  f.bypassAllFilters = m_common.bypassAllTextFilters;
  f.syncButton = m_state.syncArmed();
  auto const options = decoderOptions(m_state.lateStartDs());
  bool const txOffDuringDxQso = m_state.txOffDuringDxQso();
  f.callingDx = decode_request::calling_dx(options.hint, dxCall, m_state.txEnabled(),
                                           txOffDuringDxQso, m_state.msgSent());
  // The contact Enable Tx left counts for this one request.
  if (options.hint && !dxCall.isEmpty() && (m_state.txEnabled() || txOffDuringDxQso))
    emit txOffDuringDxQsoUsed();
  // The mode and dial change flags are sent once. They are cleared after fill, so the next request
  // reports only newer changes.
  decode_request::fill(dec_data.params, f);
  m_modeChanged = false;
  m_dialChanged = false;
  m_dialChangeSecond = 0;
  decode_request::fill_options(dec_data.params, options);
  // The period's time of day going back is a new day: ALL.TXT gets a
  // header with the date before the next decode.
  if (dec_data.params.utc_time < m_lastNutc)
    m_decodeRoad->requestHeader();
  m_lastNutc = dec_data.params.utc_time;
  // Copied only when a segment is attached, and bounded by the segment's size.
  if (m_sharedMemory && m_sharedMemory->data())
    decode_request::copy_to_segment(dec_data, m_sharedMemory->data(),
                                    static_cast<std::size_t>(m_sharedMemory->size()));
  m_decodeRoad->beginRequest(
      {m_state.dialFrequency(), m_state.mode(), diskData, dec_data.params.request_count});
  if (f.newData) {
    // A background pass of this period may delete the same decodes again;
    // the next period's are new.
    m_deletedLog.replay = diskData;
    m_deletedLog.dial = m_state.dialFrequency();
    m_deletedLog.logged.clear();
  }
  // Busy and the start time are set before the lock is lifted, so the close of the period finds
  // them.
  decodeBusy(true);
  m_state.setDecodeStartMs(m_clock->currentMSecsSinceEpoch2());
  // The go signal comes last, after the copy.
  m_flags->remove(decoder_exchange::bgabort_file);
  m_flags->remove(decoder_exchange::lock_file);
}

// Undoes a request that will not finish: the road drops it, the button is released, the lock is
// set again, busy clears and the start time goes back to 0. No period-closed signals are emitted.
void DecoderSession::decodeRecovered()
{
  if (m_decodeRoad)
    m_decodeRoad->abandonRequest();
  m_view.DecodeButton->setChecked(false);
  if (m_flags)
    m_flags->create(decoder_exchange::lock_file);
  decodeBusy(false);
  m_state.setDecodeStartMs(0);
}

void DecoderSession::decodeBusy(bool busy)
{
  // The busy state is shared through StationState and announced by busyChanged.
  m_state.setDecoderBusy(busy);
  // A recording opened while the decoder works would overwrite the samples
  // it is reading.
  for (QAction *action : {m_view.actionOpen, m_view.actionOpen_next_in_directory,
                          m_view.actionDecode_remaining_files_in_directory})
    action->setEnabled(!busy);
  m_view.DecodeButton->setEnabled(!busy);
  emit busyChanged();
}

// Marks busy first; wsprDecoderEnded clears it when the period's last line comes or the process
// exits. The program is "wsprd_kova" in the application directory, run with the decode depth, data
// directory, optional dial and recording path.
void DecoderSession::startWsprDecoder(std::optional<double> dialMHz, QString const &wavPath)
{
  decodeBusy(true);
  m_wsprDecoderProcess->start(
      m_appDir + QStringLiteral("/wsprd_kova"),
      wspr_decoder::arguments(m_common.ndepth, m_dataDir.absolutePath(), dialMHz, wavPath),
      QIODevice::ReadWrite);
}

void DecoderSession::wsprDecoderEnded()
{
  // Whether it finished its period or died on the way, the decoder is no
  // longer busy: nothing else would ever clear it (the hang recovery leaves
  // WSPR alone).
  if (!m_state.decoderBusy())
    return;
  decodeBusy(false);
  emit replayFinished();
}

void DecoderSession::setContestRules(contest_rules::Rules const &rules)
{
  // Both histories take the rules; a history not yet made is skipped.
  for (auto *history : {m_roadHistory.get(), m_roadHistory2.get()})
    if (history)
      history->contest(rules);
}

// Emits each whole line the WSPR decoder has written, reading at most 4096 bytes per line. Text
// after the last newline waits for the next signal or for the process's end.
void DecoderSession::readWsprOutput()
{
  auto *const process = m_wsprDecoderProcess.get();
  if (!process)
    return;
  while (process->canReadLine()) {
    QString const line = wspr_decoder::line_text(process->readLine(4096));
    emit wsprLine(line);
    // The period's last line ends the run, once the companions have it.
    if (line.contains(QLatin1String("<DecodeFinished>")))
      wsprDecoderEnded();
  }
}

// Gathers the decoder options from StationState, the clock and the settings record. The FT4 and
// FT2 groups are filled by position, so their order must match the fields of the option structs.
decode_request::Options DecoderSession::decoderOptions(int lateStartDs) const
{
  auto const &c = m_common;
  decode_request::Options o;
  o.mode = m_state.mode();
  o.period = m_state.period();
  o.diskData = m_state.diskData();
  o.txEnabled = m_state.txEnabled();
  o.txFirst = m_state.txFirst();
  // The milliseconds since UTC midnight: for example, 90000000 since the epoch gives 3600000,
  // which is 01:00.
  o.msOfDay = m_clock->currentMSecsSinceEpoch2() % 86400000;
  o.idealThreads = QThread::idealThreadCount();
  o.ft8Threads = c.ft8Threads;
  o.depth = c.ndepth;
  o.candidates = m_state.candidateThinning();
  o.dtCenter = m_state.dtCenter();
  o.ft8Cycles = c.nft8Cycles;
  o.ft8SwlCycles = c.nft8SwlCycles;
  o.ft8RxfRange = c.nft8QsoRxfSensitivity;
  o.hound = m_state.houndMode();
  o.superFox = c.superFoxMode;
  o.ft8Ensemble = c.ft8EnsembleEffort;
  o.ft8BgCycles = c.nft8BgCycles;
  o.ft8BgSwlCycles = c.nft8BgSwlCycles;
  o.ft8BgEnsemble = c.ft8BgEnsembleEffort;
  o.ft8BgRxfRange = c.nft8BgQsoRxfSensitivity;
  o.ft8BgClassic = c.ft8BgClassicCycles;
  o.ft8Sensitivity = c.ft8Sensitivity;
  o.ft8BgSensitivity = c.ft8BgSensitivity;
  o.ft8Bg = c.ft8BgEnabled;
  o.ft4Bg = c.ft4BgEnabled;
  o.ft2Bg = c.ft2BgEnabled;
  o.ft8BgMargin = c.ft8BgMargin;
  o.ft4BgMargin = c.ft4BgMargin;
  o.ft2BgMargin = c.ft2BgMargin;
  o.ft8RxBudget = c.ft8RxBudget;
  o.ft4RxBudget = c.ft4RxBudget;
  o.ft2RxBudget = c.ft2RxBudget;
  o.swl = c.swlMode;
  o.filter = c.filter;
  o.agc = c.agcCompensation;
  o.hint = c.hint;
  o.ft8WideDxSearch = c.ft8WideDxCallSearch;
  o.skipTx1 = m_state.skipTx1();
  o.ft8EarlyStart = c.ft8EarlyStart;
  o.ft8DeepOsd = c.ft8DeepOsd;
  o.ft8TwoSlicings = c.ft8TwoSlicings;
  o.ft8AltPass = c.ft8AltPass;
  o.ft8BgSwl = c.ft8BgSwlMode;
  o.ft8BgDeepOsd = c.ft8BgDeepOsd;
  o.ft8BgTwoSlicings = c.ft8BgTwoSlicings;
  o.ft8BgAltPass = c.ft8BgAltPass;
  o.hideContest = c.hideFTContest;
  o.hideTelemetry = c.hideTelemetry;
  o.hideFt8Dupes = c.hideFT8Dupes;
  o.bypassAllFilters = c.bypassAllTextFilters;
  o.superFoxTolerance = c.superFoxTol;
  o.lateStartDs = lateStartDs;
  o.ft4 = {c.nft4Depth,         c.ft4AltPass,           c.ft4TwoSlicings,
           c.ft4EnsembleEffort, c.ft4DeepOsd,           c.ft4BgEnsemble,
           c.ft4BgDepth,        c.ft4BgDeepOsd,         c.ft4BgAltPass,
           c.ft4BgTwoSlicings,  c.ft4BgResidual,        c.ft4Sensitivity,
           c.ft4BgSensitivity,  c.ft4QsoRxfSensitivity, c.ft4BgQsoRxfSensitivity};
  o.ft2 = {c.ft2Depth,         c.ft2AltPass,       c.ft2TwoSlicings, c.ft2Ensemble,
           c.ft2DeepOsd,       c.ft2BgEnsemble,    c.ft2BgDepth,     c.ft2BgDeepOsd,
           c.ft2BgAltPass,     c.ft2BgTwoSlicings, c.ft2BgResidual,  c.ft2Sensitivity,
           c.ft2BgSensitivity, c.ft2RxfSens,       c.ft2BgRxfSens};
  return o;
}

// Closes a decoded period. It computes the lag text, announces the close with the average DT, and
// updates the label. Modes not starting with "FT" get a plain-text header with the lag and nothing
// more. FT modes get the rich label, a check of the average DT and any clock warning.
void DecoderSession::closeDecodedPeriod(decoder_output::DecodeFinished const &finished)
{
  decoder_output::LagInputs lag;
  lag.nowMs = m_clock->currentMSecsSinceEpoch2();
  lag.requestMs = m_state.decodeStartMs();
  lag.period = m_state.period();
  lag.mode = m_state.mode();
  lag.decodeButton = m_view.DecodeButton->isChecked();
  lag.replay = m_state.diskData();
  lag.swl = m_state.swlMode();
  lag.ft8EarlyStart = m_state.ft8EarlyStart();
  lag.superFoxHound = m_common.superFoxMode && m_state.houndMode();
  lag.syncShiftMs = m_state.syncShiftMs();
  QString const lagText = decoder_output::lag_text(lag);
  emit periodClosed(finished.avgDt, lag.superFoxHound, m_state.diskData());
  if (!m_state.mode().startsWith(QLatin1String("FT"))) {
    m_view.decodedTextLabel->setTextFormat(Qt::PlainText);
    m_view.decodedTextLabel->setText(
        QStringLiteral("UTC     dB   DT ") + QCoreApplication::translate("MainWindow", "Freq  ") +
        QLatin1Char(' ') + QCoreApplication::translate("MainWindow", "Lag=") + lagText);
    return;
  }
  periodClosedLabel(finished.avgDt, lagText);
  if (!decoder_output::avg_dt(finished.avgDt))
    qCWarning(lcMainWindow).noquote()
        << QStringLiteral("The decoder's average time offset \"%1\" is not a number; read as 0")
               .arg(finished.avgDt);
  if (auto const warning = decoder_output::clock_warning(m_state.mode(), finished.avgDt)) {
    emit clockWarning(warning->colour);
    // label_6 reads "check time" or "Band", as the warning says.
    m_view.label_6->setText(warning->checkTime
                                ? QCoreApplication::translate("MainWindow", "check time")
                                : QCoreApplication::translate("MainWindow", "Band"));
  }
}

// Forwards one road outcome to the window's parts. The order of the signals is kept on purpose:
// heard before the decision, the network copy, the sequencer's decision, heard after it, and the
// period's end last.
void DecoderSession::distributeDecode(DecodeRoad::Outcome const &out)
{
  // Station sync keeps the newest line of every FT8 station heard live.
  if (out.kind == decoder_output::Kind::Decode && !out.dropped && out.post && !m_state.diskData() &&
      m_state.mode() == QLatin1String("FT8")) {
    auto const sender =
        QString::fromStdString(trace_spots::sender(out.post->message.toStdString()));
    // A line with no sender gives no station; the time passed is in whole seconds of the day.
    if (!sender.isEmpty())
      emit stationHeard(sender, out.post->dt, out.post->time.msecsSinceStartOfDay() / 1000);
  }
  // The period is closed before a background finish or a count in the same outcome is handled.
  if (out.periodClosed)
    closeDecodedPeriod(out.finished);
  if (out.kind == decoder_output::Kind::BackgroundFinished)
    backgroundFinishedLabel(out.background.aborted);
  if (out.kind == decoder_output::Kind::Decode && !out.dropped &&
      m_state.mode() == QLatin1String("FT8"))
    decodeCounted();
  if (out.contestAbort)
    contestReportAbort(*out.contestAbort);
  if (out.fox)
    emit foxDecoded(*out.fox);
  if (out.beep) {
    // With the popup option the window is shown and raised before the beep.
    if (m_state.mainWindowPopup()) {
      m_window.showNormal();
      m_window.raise();
      m_window.activateWindow();
    }
    QApplication::beep();
  }
  // Each kept decode restores the operator's sideways scroll in the band pane.
  if (m_scrollPosition != 0 && out.kind == decoder_output::Kind::Decode && !out.dropped)
    m_view.decodedTextBrowser->horizontalScrollBar()->setValue(m_scrollPosition);
  if (out.cqMark)
    emit cqMarked(*out.cqMark);
  if (out.decodeMark)
    emit decodeMarked(*out.decodeMark);
  if (out.reportReceived)
    emit reportReceived(*out.reportReceived);
  // Wait and Reply and Wait and Call hear the line before the sequencer
  // decides on it; Wait and Call calls him after that.
  if (out.heard)
    emit heardBeforeDecision(*out.heard);
  emit decodedToNetwork(out);
  // Sequencer: a decode may ask for a run now or at the next Tx start; the
  // end of the period runs it when nothing else did.
  if (out.kind == decoder_output::Kind::Decode && !out.dropped)
    emit decodeDecision(out.decision, out.audioFrequency);
  if (out.heard)
    emit heardAfterDecision(*out.heard);
  if (out.periodClosed)
    emit periodDecoded();
}

// Carries out contest_report's plan for a sender. An empty call in the plan means nothing is done.
// Otherwise the sender is forgotten in the band history, the DX partner may be dropped, and any
// notice goes to both panes and ALL.TXT.
void DecoderSession::contestReportAbort(QString const &sender)
{
  auto const plan = contest_report::abort_plan(sender, m_state.dxCall(), m_contestIgnore,
                                               m_clock->currentMSecsSinceEpoch2());
  if (plan.call.isEmpty())
    return;
  if (auto *history = m_roadHistory.get())
    history->forget(sender);
  if (plan.drop) {
    emit dxToClear(plan.clear_reason);
    // The partner is gone: the sequencer may pick another in this period.
    emit partnerDropped();
  }
  if (!plan.notice.isEmpty()) {
    m_view.decodedTextBrowser->displayContestNotice(plan.notice);
    m_view.decodedTextBrowser2->displayContestNotice(plan.notice);
    m_allTxt.writeToALLTXT(QStringLiteral("contest: ") + plan.notice);
  }
}
