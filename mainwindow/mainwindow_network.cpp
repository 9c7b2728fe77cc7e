// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes on their way out of the station: the decode road decides what
// goes; this file hands the companion programs', PSK Reporter's and the Fox
// verifier's share to Companions, and carries out the rest (the decode
// label, the contest report filter's consequences, beeps and waterfall
// marks).

#include <QApplication>
#include <QScrollBar>

#include "contest/contest_report.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "lib/dec_data.h"
#include "logbook/logbook.h"
#include "mainwindow/dx_spotter.h"
#include "mainwindow/logging.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/reception_map_control.h"
#include "mainwindow/sequencer.h"
#include "mainwindow/station_sync.h"
#include "mainwindow/wanted_control.h"
#include "maps/reception_map.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/tracespots.h"
#include "widgets/widegraph.h"

void MainWindow::setupNetwork(QNetworkAccessManager *network)
{
  if (!m_config)
    return;
  m_companions->setupNetwork(network, m_common.otpUrls);
  m_dxSpotter =
      new DxSpotter {*this, *ui->pbSpotDXCall, m_state, *m_config, *m_look, *m_wanted, network};
  m_concerns.dxSpotter = m_dxSpotter;
  m_receptionMaps = std::make_unique<ReceptionMapControl>(
      m_settings, m_clock, *m_config, m_state, m_dataDir, m_concerns,
      [this](QString const &call) { return m_reply ? m_reply->localGridOf(call) : QString {}; },
      [this](ReceptionMap &map) {
        connect(this, &MainWindow::finished, &map, &ReceptionMap::closeForExit);
      });
  m_concerns.receptionMap = m_receptionMaps.get();
  if (auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr) {
    road->setBandOf([this](quint64 hz) { return m_config->bands()->find(hz); });
    road->setHeardLog(&m_receptionMaps->heardLog(),
                      [] { return QDateTime::currentSecsSinceEpoch(); });
    road->setCountryUnknown([this](QString const &call) { return countryUnknown(call); });
  }
}

void MainWindow::networkStation(DecodeRoad::Station &st) const
{
  // Compared by base call: a compound own call is still the station's.
  st.baseCall = Radio::base_callsign(m_config->my_callsign());
  st.hisCall = m_state.dxCall();
  st.hisGrid = m_state.dxGrid();
  st.autoSeq = m_state.autoSeq();
  st.decodeButton = ui->DecodeButton->isChecked();
  st.rrrOrShort = m_state.rrr();
  st.singleShot = ui->actionSingleShot->isChecked();
  st.callMode = ui->actionCallFirst->isChecked() ? 1
                : ui->actionCallMid->isChecked() ? 2
                : ui->actionCallEnd->isChecked() ? 3
                                                 : 0;
  // The same samples decoded again, or a frozen decode: the operator asked
  // to see what the Rx frequency holds, filters or not.
  st.bypassRxFilters = ui->actionBypass_text_filters_on_RX_frequency->isChecked() ||
                       dec_data.params.decode_again == 1 || dec_data.params.freeze_decode == 1;
  st.bypassAllFilters = ui->actionBypass_all_text_filters->isChecked();
  st.myCallRxfWindow = ui->actionMyCallRXFwindow->isChecked();
  st.wantedCallRxfWindow = ui->actionWantedCallRXFwindow->isChecked();
  st.mainWindowPopup = ui->actionEnable_main_window_popup->isChecked();
  if (m_wanted) {
    st.wantedCalls = m_wanted->list(WantedControl::call);
    st.wantedPrefixes = m_wanted->list(WantedControl::prefix);
    st.wantedGrids = m_wanted->list(WantedControl::grid);
    st.wantedCountries = m_wanted->list(WantedControl::country);
  }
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
  st.diskData = m_state.diskData();
  st.dialChangeSecs = m_dial ? m_dial->dialChangeSecs() : 0;
  st.cqCallsOn = m_wideGraph && m_wideGraph->cqCallsOn();
  // Sequencer: what the per-decode decision asks of it.
  if (m_sequencer) {
    st.autoRanThisPeriod = m_sequencer->ranThisPeriod();
    st.qsoStatus = m_sequencer->status();
  }
}

void MainWindow::closeDecodedPeriod(decoder_output::DecodeFinished const &finished)
{
  decoder_output::LagInputs lag;
  lag.nowMs = m_clock->currentMSecsSinceEpoch2();
  lag.requestMs = m_decoderSession ? m_decoderSession->decodeStartMs() : 0;
  lag.period = m_state.period();
  lag.mode = m_state.mode();
  lag.decodeButton = ui->DecodeButton->isChecked();
  lag.replay = m_state.diskData();
  lag.swl = ui->swlButton->isChecked();
  lag.ft8EarlyStart = ui->actionFT8EarlyStart->isChecked();
  lag.superFoxHound =
      ui->actionSuperFox_mode->isChecked() && ui->actionEnable_hound_mode->isChecked();
  if (m_stationSync)
    lag.syncShiftMs = m_stationSync->syncShiftMs();
  QString const lagText = decoder_output::lag_text(lag);
  if (m_stationSync)
    m_stationSync->periodClosed(finished.avgDt, lag.superFoxHound, m_state.diskData());
  if (!m_state.mode().startsWith(QLatin1String("FT"))) {
    ui->decodedTextLabel->setTextFormat(Qt::PlainText);
    ui->decodedTextLabel->setText(QStringLiteral("UTC     dB   DT ") + tr("Freq  ") +
                                  QLatin1Char(' ') + tr("Lag=") + lagText);
    return;
  }
  m_decoderSession->periodClosedLabel(finished.avgDt, lagText);
  if (!decoder_output::avg_dt(finished.avgDt)) {
    // Neither a clock far off nor one on time: the band label stays as the
    // request left it.
    qCWarning(lcMainWindow).noquote()
        << QStringLiteral("The decoder's average time offset \"%1\" is not a number; the "
                          "clock warning is not given")
               .arg(finished.avgDt);
    return;
  }
  if (auto const warning = decoder_output::clock_warning(m_state.mode(), finished.avgDt)) {
    setBandLabelColour(warning->colour);
    ui->label_6->setText(warning->checkTime ? tr("check time") : tr("Band"));
  }
}

void MainWindow::distributeDecode(DecodeRoad::Outcome const &out)
{
  // Station sync keeps the newest line of every FT8 station heard live.
  if (m_stationSync && out.kind == decoder_output::Kind::Decode && !out.dropped && out.post &&
      !m_state.diskData() && m_state.mode() == QLatin1String("FT8")) {
    auto const sender =
        QString::fromStdString(trace_spots::sender(out.post->message.toStdString()));
    if (!sender.isEmpty())
      m_stationSync->heard(sender, out.post->dt, out.post->time.msecsSinceStartOfDay() / 1000);
  }
  if (out.periodClosed)
    closeDecodedPeriod(out.finished);
  if (out.kind == decoder_output::Kind::BackgroundFinished)
    m_decoderSession->backgroundFinishedLabel(out.background.aborted);
  if (out.kind == decoder_output::Kind::Decode && !out.dropped &&
      m_state.mode() == QLatin1String("FT8"))
    m_decoderSession->decodeCounted();
  if (out.contestAbort)
    contestReportAbort(*out.contestAbort);
  if (out.fox && m_companions)
    m_companions->foxDecoded(*out.fox);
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
  if (out.reportReceived && m_logging)
    m_logging->setRptRcvd(*out.reportReceived);
  // Wait and Reply and Wait and Call hear the line before the sequencer
  // decides on it; Wait and Call calls him after that.
  if (out.heard) {
    auto const &h = *out.heard;
    m_automation->waitReplyLine(h.message, h.seconds, h.toMe, h.fromDx, h.stale);
    m_automation->waitCallAnswer(h.message, h.seconds, h.toMe, h.fromDx, h.stale);
  }
  if (m_companions)
    m_companions->decodeToNetwork(out);
  // Sequencer: a decode may ask for a run now or at the next Tx start; the
  // end of the period runs it when nothing else did.
  if (m_sequencer) {
    if (out.kind == decoder_output::Kind::Decode && !out.dropped)
      m_sequencer->decodeDecision(out.decision, out.audioFrequency);
  }
  if (out.heard) {
    auto const &h = *out.heard;
    m_automation->waitCallLine(h.text, h.seconds, h.toMe, h.fromDx, h.stale);
  }
  if (m_sequencer && out.periodClosed)
    m_sequencer->periodEnd(autoseq_step::Event::DecodeFinished);
}

void MainWindow::contestReportAbort(QString const &sender)
{
  // The partners ignored are the sequencer's, made with the station.
  if (!m_sequencer)
    return;
  auto const plan = contest_report::abort_plan(
      sender, m_state.dxCall(), m_sequencer->contestIgnore(), m_clock->currentMSecsSinceEpoch2());
  if (plan.call.isEmpty())
    return;
  if (auto *history = roadHistory())
    history->forget(sender);
  if (plan.drop) {
    if (m_reply)
      m_reply->clearDX(plan.clear_reason);
    // The partner is gone: the sequencer may pick another in this period.
    if (m_sequencer)
      m_sequencer->allowRunAgain();
  }
  if (!plan.notice.isEmpty()) {
    ui->decodedTextBrowser->displayContestNotice(plan.notice);
    ui->decodedTextBrowser2->displayContestNotice(plan.notice);
    writeToALLTXT(QStringLiteral("contest: ") + plan.notice);
  }
}
