// SPDX-License-Identifier: GPL-3.0-or-later
// Answering a picked decode: a double click on a line of either pane, a
// companion program's Reply, or the line Wait and Call hands over. The rules
// of what is answered and how are pick_step's; this file carries them out on
// the window. Also the right-button meanings of three buttons.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>

#include "contest/contest_report.h"
#include "contest/contest_rules.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/companions.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/receive_control.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/msk144_path.h"
#include "mainwindow/station/pick_rules.h"
#include "network/messageclient.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

namespace
{
  // Raised for the length of one call, whatever way it is left.
  class Raised
  {
  public:
    explicit Raised(bool &flag)
      : m_flag {flag}
      , m_before {flag}
    {
      m_flag = true;
    }
    ~Raised() { m_flag = m_before; }
    Raised(Raised const &) = delete;
    Raised &operator=(Raised const &) = delete;

  private:
    bool &m_flag;
    bool const m_before;
  };
}

void MainWindow::setupReply()
{
  connect(ui->decodedTextBrowser2, &DisplayText::selectCallsign, this,
          &MainWindow::doubleClickOnCall);
  connect(ui->decodedTextBrowser, &DisplayText::selectCallsign, this,
          &MainWindow::doubleClickOnCall2);
  if (auto *client = m_companions ? m_companions->messageClient() : nullptr)
    connect(client, &MessageClient::reply, this,
            [this](QTime time, qint32 snr, float dt, quint32 df, QString const &mode,
                   QString const &message, bool,
                   quint8) { replyToUDP(time, snr, dt, df, mode, message); });
  m_myGridBefore = m_config->my_grid();
}

QString MainWindow::ownBaseCall() const
{
  return m_config ? Radio::base_callsign(m_config->my_callsign()) : QString {};
}

void MainWindow::doubleClickOnCall(bool alt, bool ctrl)
{
  // A pick counts as the operator being there.
  txwatchdog(false);
  DisplayText *pane = m_pickByProgram ? ui->decodedTextBrowser : ui->decodedTextBrowser2;
  // The line as the decoder gave it: the country and distance the pane
  // added would be read as part of the message, and added once more where
  // the line is shown again.
  QString const line = DisplayText::writtenLine(pane->textCursor().block());
  processMessage(line, line.size(), alt, ctrl);
}

void MainWindow::doubleClickOnCall2(bool alt, bool ctrl)
{
  Raised byProgram {m_pickByProgram};
  doubleClickOnCall(alt, ctrl);
}

void MainWindow::pickLine(QString const &line)
{
  Raised byProgram {m_pickByProgram};
  processMessage(line, line.size(), false, false);
}

QString MainWindow::txMessageText(int n) const
{
  // Tx1 to Tx6 only.
  return n >= 1 && n <= 6 ? m_state.message(n) : QString {};
}

void MainWindow::pickTxMessage(int n)
{
  if (m_messageTab == 1) {
    m_state.setMessage(StationState::GeneratedMessage, txMessageText(n));
    if (m_txMessages)
      m_txMessages->choose(StationState::GeneratedMessage, n, n);
    return;
  }
  if (m_txMessages)
    m_txMessages->choose(n, n, n);
}

void MainWindow::pickMessages(QString const &report)
{
  genStdMsgs(report);
}

void MainWindow::showPickedLine(DecodedText &decoded)
{
  auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr;
  auto const *worked = paneWorkedBefore();
  if (!road || !worked || !m_decoderSession->roadHistory() || !m_decoderSession->roadRxHistory())
    return;
  if (road->lastRxPaneLine().contains(decoded.string()))
    return;
  bool const toMe = decoded.string().contains(ownBaseCall());
  if (!(toMe && m_common.showMyCallRx)) {
    auto *pane = ui->decodedTextBrowser2;
    bool const hiding = pane->hidePhantomMessages;
    pane->hidePhantomMessages = false;
    pane->displayDecodedText(&decoded, ownBaseCall(), Radio::base_callsign(m_state.dxCall()),
                             m_state.dxGrid().left(4), false, *worked,
                             *m_decoderSession->roadRxHistory(), *m_decoderSession->roadHistory(),
                             static_cast<double>(m_state.dialFrequency()), m_state.mode(), true,
                             true, m_state.rxFrequency(), {}, {}, {}, {}, false, nullptr);
    pane->hidePhantomMessages = hiding;
  }
  road->setLastRxPaneLine(decoded.string());
}

void MainWindow::processMessage(QString const &messages, int position, bool alt, bool ctrl)
{
  if (!m_config)
    return;
  bool const debug = m_config->write_decoded_debug();
  QString const mode = m_state.mode();
  bool const seconds = lines_have_seconds(mode);
  // A short MSK144 message reads as its two calls and report.
  QString const picked = pick_step::picked_line(messages, position);
  QString const line = mode == QLatin1String("MSK144") ? msk144::sh_line_plain(picked) : picked;
  bool const isTx = pick_step::is_tx_line(line, seconds);
  auto const rules = contest_rules::contest_rules_of(m_config->special_op_id());

  // Reports are what a contest exchanges by itself: picking one would jump
  // into the middle of another station's contact.
  if (rules.drop_report_senders) {
    QString const message = line.mid(mode.startsWith(QLatin1String("FT")) ? 23 : 21, 26);
    if (!message.isEmpty() && contest_report_message(message)) {
      if (debug)
        writeToALLTXT(QStringLiteral("contest: double click ignored, signal report message ") +
                      line.trimmed());
      return;
    }
  }

  DecodedText decoded {line};
  bool const houndFox =
      m_common.enableHoundMode && m_common.superFoxMode && mode == QLatin1String("FT8");
  bool keepPeriod = true;
  if (!(alt && ctrl)) {
    bool const odd = pick_step::odd_period(decoded.timeInSeconds(), m_state.period());
    if (!isTx && m_txFirst != odd && (!houndFox || m_forcingTxPeriod)) {
      m_txFirst = odd;
      if (ui->TxMinuteButton->isChecked() != odd)
        ui->TxMinuteButton->click();
      if (m_state.transmitting() && debug)
        writeToALLTXT(QStringLiteral("Tx halted: period changed via message click"));
      keepPeriod = false;
    }
  }

  QStringList const words = pick_step::pick_words(decoded.string());
  if (words.size() < 6)
    return;
  QString deCall;
  QString deGrid;
  decoded.deCallAndGrid(deCall, deGrid);
  QString const hisCall = m_state.dxCall();

  if (alt && ctrl) {
    if (!deCall.isEmpty() && deCall != hisCall && deCall != m_config->my_callsign()) {
      QString const entry = messages_77bit(mode) ? deCall : Radio::base_callsign(deCall);
      ui->wantedCall->setText(pick_step::wanted_calls_with(ui->wantedCall->text(), entry));
    }
    return;
  }

  bool const autoSeq = m_state.autoSeq();
  if (!pick_step::takes_line(Radio::is_callsign(deCall), words, ownBaseCall())) {
    if (!autoSeq) {
      m_state.setReport(decoded.report().toInt());
      pickMessages(decoded.report());
    }
    return;
  }

  // The submode of the line in JT9+JT65 becomes the one sent.
  bool submodeChanged = false;
  if (mode == QLatin1String("JT9+JT65") && !m_state.transmitting()) {
    QString txMode = m_state.modeTx();
    if (decoded.isJT9())
      txMode = QStringLiteral("JT9");
    else if (decoded.isJT65())
      txMode = QStringLiteral("JT65");
    if (txMode != m_state.modeTx()) {
      submodeChanged = true;
      m_state.setModeTx(txMode);
      ui->pbTxMode->setText(txMode == QLatin1String("JT9") ? QStringLiteral("Tx JT9  @")
                                                           : QStringLiteral("Tx JT65  #"));
      if (m_wideGraph)
        m_wideGraph->setModeTx(txMode);
    }
  } else if ((decoded.isJT9() && m_state.modeTx() != QLatin1String("JT9")) ||
             (decoded.isJT65() && m_state.modeTx() != QLatin1String("JT65"))) {
    return;
  }
  if (submodeChanged)
    on_spotLineEdit_textChanged(ui->spotLineEdit->text());

  int const freq = decoded.frequencyOffset();
  bool moveTx = submodeChanged || ctrl;
  if (m_state.txLock() && !houndFox)
    moveTx = true;
  if (moveTx) {
    if (!ui->TxFreqSpinBox->isEnabled())
      return;
    m_state.setTxFrequency(freq);
  }
  if (m_pickByProgram && !isTx) {
    // Shown again in the Rx-frequency pane, the line keeps the doubt it had.
    decoded.verdict = windowVerdict(line);
    showPickedLine(decoded);
  }
  if (ui->RxFreqSpinBox->isEnabled())
    m_state.setRxFrequency(freq);

  if (isTx) {
    if (ctrl && ui->TxFreqSpinBox->isEnabled())
      m_state.setTxFrequency(freq);
    return;
  }

  QsoHistory *const history = roadHistory();
  QString const deBase = Radio::base_callsign(deCall);
  bool const fromPartner = deBase == Radio::base_callsign(hisCall);
  bool const partnerChanged = !(fromPartner && deBase == deCall);
  if (partnerChanged) {
    if (!m_state.dxGrid().isEmpty())
      ui->dxGridEntry->clear();
    if (history)
      history->reset_count(deCall, QsoHistory::NONE);
    if (m_common.callsignToClipboard)
      QApplication::clipboard()->setText(deCall);
    ui->dxCallEntry->setText(deCall);
    setDxCallEntryColour(QStringLiteral("#ffffff"));
    if (m_sequencer)
      m_sequencer->contestIgnore().remove(deBase);
  }

  if (::gridOK(deGrid) && deGrid != m_state.dxGrid().left(4))
    ui->dxGridEntry->setText(deGrid);
  if (m_state.dxGrid().isEmpty()) {
    QString const sent = history ? history->gridSentBy(deCall) : QString {};
    if (::gridOK(sent))
      ui->dxGridEntry->setText(sent);
    else
      lookup();
  }

  m_state.setReport(decoded.report().toInt());
  pickMessages(decoded.report());

  int const kind = pick_step::kind_of(QLatin1Char(' ') + decoded.string() + QLatin1Char(' '),
                                      ownBaseCall(), decoded.call(), words);
  if (kind == pick_step::Bare73 && fromPartner) {
    pickTxMessage(5);
  } else if (kind == pick_step::ToMe) {
    bool const gridOk = words.size() >= 8 && ::gridOK(words.at(7));
    pickTxMessage(pick_step::tx_to_me(words, rules.grid_exchange, gridOk));
    QString received;
    QString prefix;
    if (decoded.report(ownBaseCall(), Radio::base_callsign(m_state.dxCall()), received, prefix,
                       rules.grid_exchange) &&
        m_logging)
      m_logging->setRptRcvd(received);
  } else {
    bool const tx2 = ui->skipTx1->isChecked() && !m_common.enableHoundMode;
    if (tx2 && partnerChanged && kind == pick_step::Other && history)
      history->remove(deCall);
    pickTxMessage(tx2 ? 2 : 1);
  }

  int const step = m_automation ? m_automation->qsoProgress() : 0;
  if ((step == 1 || step == 2) && m_common.autoFilter && autoSeq &&
      !ui->filterButton->isChecked()) {
    ui->filterButton->setChecked(true);
    if (m_receive)
      m_receive->filterButtonClicked(true);
  }
  if (keepPeriod && m_state.transmitting() && m_transmit)
    m_transmit->reencodeIfTransmitting();

  bool const quickCall = m_state.autoTx();
  if (quickCall && !alt && !m_state.txEnabled())
    ui->enableTxButton->click();
  if (alt && m_state.txEnabled())
    haltTx(QStringLiteral("TX halted: ALT modifier is used at double click on message "));
  if (debug)
    writeToALLTXT(QStringLiteral("double click on call processed: ") + deCall +
                  QStringLiteral("; EnableTx ") +
                  (m_state.txEnabled() ? QStringLiteral("On") : QStringLiteral("OFF")) +
                  QStringLiteral(", AutoTx ") +
                  (quickCall ? QStringLiteral("On") : QStringLiteral("OFF")));
  QString const spot = ui->spotLineEdit->text();
  if (!spot.isEmpty() && spot.contains(QLatin1Char('#')))
    on_spotLineEdit_textChanged(spot);
}

void MainWindow::replyToUDP(QTime time, qint32 snr, float dt, quint32 df, QString const &mode,
                            QString const &message)
{
  bool const debug = m_config->write_decoded_debug();
  auto const note = [this, debug](QString const &text) {
    if (debug)
      writeToALLTXT(text);
  };
  note(QStringLiteral("UDP Reply request received: ") + message);
  if (!m_config->accept_udp_requests()) {
    note(QStringLiteral("UDP Reply request ignored: UDP accept option disabled"));
    return;
  }
  if (!pick_step::reply_accepted(m_common.acceptUdpReply, message)) {
    note(QStringLiteral("rejecting UDP request to reply as decode is not valid: ") + message);
    return;
  }
  QString const line = pick_step::reply_line(time, snr, dt, df, mode, message, false);
  QString const text = ui->decodedTextBrowser->toPlainText();
  bool const sixDigits = line.indexOf(QLatin1Char(' ')) == 6;
  // The decoder may print one or two blanks after the mode mark; the pane
  // shows its line as printed, so either layout is looked for.
  int at = -1;
  for (bool const wide : {false, true}) {
    QString const form = pick_step::reply_line(time, snr, dt, df, mode, message, false, wide);
    at = text.lastIndexOf(form.left((sixDigits ? 42 : 40) + (wide ? 1 : 0)));
    if (at < 0)
      at = text.lastIndexOf(pick_step::reply_line(time, snr, dt, df, mode, message, true, wide));
    if (at >= 0)
      break;
  }
  if (at < 0) {
    note(QStringLiteral("UDP Reply request ignored, decode not found: ") + line);
    return;
  }
  // The companion hears of the station even when nothing changed since the
  // last Status, which the client would otherwise drop as a repeat.
  if (message.contains(QLatin1Char(' ') + m_state.dxCall() + QLatin1Char(' ')) && m_companions)
    m_companions->statusUpdate(true);
  if (m_config->udpWindowToFront()) {
    show();
    raise();
    activateWindow();
  }
  if (m_config->udpWindowRestore() && isMinimized()) {
    showNormal();
    raise();
  }
  // Answered as a double click on that line of the pane is.
  QString const found = DisplayText::writtenLine(ui->decodedTextBrowser->document()->findBlock(at));
  {
    Raised byProgram {m_pickByProgram};
    processMessage(found, found.size(), false, false);
  }
  txwatchdog(false);
  if (m_common.enableMainWindowPopup)
    QApplication::alert(this);
  note(QStringLiteral("UDP Reply request processed"));
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
  QMainWindow::mousePressEvent(event);
  if (event->button() != Qt::RightButton || !m_config)
    return;
  QString const hisCall = m_state.dxCall();
  if (ui->ClearDxButton->hasFocus() && !hisCall.isEmpty()) {
    if (auto *history = roadHistory()) {
      if (event->modifiers() & Qt::ControlModifier) {
        history->blacklist(hisCall);
      } else {
        history->remove(hisCall);
        history->forget(hisCall);
      }
    }
    clearDX(QStringLiteral(" cleared and erased from QSO history by right mouse button click, "
                           "user action"));
  }
  if (ui->EraseButton->hasFocus()) {
    qint64 const now = m_clock->currentMSecsSinceEpoch2();
    ui->decodedTextBrowser2->clear();
    if (!m_state.mode().startsWith(QLatin1String("WSPR"))) {
      if (auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr)
        road->setLastRxPaneLine({});
      if (now - m_lastEraseRightClickMs <= 499) {
        ui->decodedTextBrowser->clear();
        if (auto *client = m_companions ? m_companions->messageClient() : nullptr)
          client->clear_decodes();
      }
    } else {
      ui->decodedTextBrowser->clear();
    }
    m_lastEraseRightClickMs = now;
  }
  if (ui->pbSpotDXCall->hasFocus() && Radio::base_callsign(hisCall).size() >= 3) {
    m_config->add_callsign_hideFilter(Radio::base_callsign(hisCall));
    m_look->setDxCallMarks(true, m_look->dxCallSpotted());
  }
}
