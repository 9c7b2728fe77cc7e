// SPDX-License-Identifier: GPL-3.0-or-later
// Answering a picked decode: a double click on a line of either pane, a
// companion program's Reply, or the line Wait and Call hands over. The rules
// of what is answered and how are pick_step's; this file carries them out on
// the window. Also the DX call and grid entries and their buttons.

#include "mainwindow/automation/reply_control.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringListModel>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include "contest/contest_report.h"
#include "contest/contest_rules.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "logbook/logbook.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/grid_change.h"
#include "mainwindow/station/msk144_path.h"
#include "mainwindow/station/pick_rules.h"
#include "mainwindow/station/station_state.h"
#include "maps/heardlog.h"
#include "network/messageclient.h"
#include "settings/configuration.h"

namespace
{
  // Raised for the length of one call, whatever way it is left.
  class Raised
  {
  public:
    // The earlier value is kept and put back by the destructor, so a raise inside another raise
    // leaves the outer one in force instead of forcing false.
    explicit Raised(bool &flag)
      : m_flag {flag}
      , m_before {flag}
    {
      m_flag = true;
    }
    ~Raised() { m_flag = m_before; }
    // Copying is deleted so that the restore happens exactly once.
    Raised(Raised const &) = delete;
    Raised &operator=(Raised const &) = delete;

  private:
    bool &m_flag;
    bool const m_before;
  };

  // Replaces a combo box's items and keeps the text it showed.
  void set_items(QComboBox *box, QStringList const &items)
  {
    QString const shown = box->currentText();
    // Signals are blocked while the box is emptied and refilled, so listeners see no empty or
    // changing intermediate state.
    QSignalBlocker quiet {box};
    box->clear();
    box->addItems(items);
    // setCurrentText shows the previous text again after the refill.
    box->setCurrentText(shown);
  }

  // Sets an entry to the text its handler made of it, where the operator's
  // cursor was.
  void normalise(QLineEdit *entry, QString const &text)
  {
    int const cursor = entry->cursorPosition();
    entry->setText(text);
    // The cursor is clamped to the new length: a cursor at 8 in a text cut to 6 goes to 6.
    entry->setCursorPosition(qMin(cursor, int(text.size())));
  }

  // The window's own texts, translated as they were there.
  QString mwTr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }
}

ReplyControl::ReplyControl(View const &view, StationState &state, Configuration &config,
                           window_settings::Common const &common, QDir const &dataDir,
                           AllTxtLines &allTxt, TxHalt &halt, ContestIgnore &contestIgnore,
                           QWidget &window, Host &host)
  : m_view {view}
  , m_state {state}
  , m_config {config}
  , m_common {common}
  , m_dataDir {dataDir}
  , m_allTxt {allTxt}
  , m_halt {halt}
  , m_contestIgnore {contestIgnore}
  , m_window {window}
  , m_host {host}
{
  // The entries are wired here. The panes and the message client are wired only in start(), which
  // also supplies the QSO history.
  connect(m_view.dxCall, &QLineEdit::textChanged, this, &ReplyControl::dxCallChanged);
  connect(m_view.dxGrid, &QLineEdit::textChanged, this, &ReplyControl::dxGridChanged);
  connect(m_view.lookup, &QAbstractButton::clicked, this, [this] { lookup(); });
  connect(m_view.add, &QAbstractButton::clicked, this, [this] { addToCall3(); });
  connect(m_view.clearDx, &QAbstractButton::clicked, this,
          [this] { clearDX(QStringLiteral(" is cleared by ClearDxButton, user action")); });
}

void ReplyControl::start(MessageClient &client, QsoHistory &history)
{
  // Until start() runs, m_history is null, and the methods that use it check for that.
  m_history = &history;
  connect(m_view.rxPane, &DisplayText::selectCallsign, this, &ReplyControl::doubleClickOnCall);
  connect(m_view.bandPane, &DisplayText::selectCallsign, this, &ReplyControl::doubleClickOnCall2);
  // The reply's last two arguments are dropped; only time, SNR, DT, DF, mode and message are used.
  connect(&client, &MessageClient::reply, this,
          [this](QTime time, qint32 snr, float dt, quint32 df, QString const &mode,
                 QString const &message, bool,
                 quint8) { replyToUDP(time, snr, dt, df, mode, message); });
  // The own grid is remembered so that regenerateForGrid can compare old messages against it.
  m_myGridBefore = m_config.my_grid();
}

QString ReplyControl::ownBaseCall() const
{
  return Radio::base_callsign(m_config.my_callsign());
}

LogBook ReplyControl::paneLogBook() const
{
  // The logbook is fetched from the host on each call, so it reflects the host's current readings.
  return m_host.replyReadings().logBook;
}

void ReplyControl::setDxCallEntryColour(QString const &colour)
{
  emit dxCallEntryColourToSet(colour);
}

void ReplyControl::doubleClickOnCall(bool alt, bool ctrl)
{
  // A pick counts as the operator being there.
  emit watchdogToReset();
  // The band pane's signal comes through doubleClickOnCall2, which raises m_pickByProgram, so the
  // line is read from the pane that was clicked.
  DisplayText *pane = m_pickByProgram ? m_view.bandPane : m_view.rxPane;
  // The line as the decoder gave it: the country and distance the pane
  // added would be read as part of the message, and added once more where
  // the line is shown again.
  QString const line = DisplayText::writtenLine(pane->textCursor().block());
  processMessage(line, line.size(), alt, ctrl);
}

void ReplyControl::doubleClickOnCall2(bool alt, bool ctrl)
{
  // Raising the flag makes doubleClickOnCall read the band pane and makes followFrequencies show
  // the line again in the Rx-frequency pane.
  Raised byProgram {m_pickByProgram};
  doubleClickOnCall(alt, ctrl);
}

void ReplyControl::pickLine(QString const &line)
{
  // A line handed over by Wait and Call is answered as a band pane pick, with no modifiers.
  Raised byProgram {m_pickByProgram};
  processMessage(line, line.size(), false, false);
}

QString ReplyControl::txMessageText(int n) const
{
  // Tx1 to Tx6 only.
  return n >= 1 && n <= 6 ? m_state.message(n) : QString {};
}

void ReplyControl::selectTxMessage(int n, int qsoProgress, int decoderTxMessage)
{
  emit messageToChoose(n, qsoProgress, decoderTxMessage);
}

void ReplyControl::pickTxMessage(int n)
{
  // On the second tab (1), Tx n's text is copied into the generated message and that message is
  // chosen, with n as the QSO step and the decoder number. On the first tab, Tx n itself is
  // chosen.
  if (m_state.messageTab() == 1) {
    m_state.setMessage(StationState::GeneratedMessage, txMessageText(n));
    selectTxMessage(StationState::GeneratedMessage, n, n);
    return;
  }
  selectTxMessage(n, n, n);
}

void ReplyControl::pickMessages(QString const &report)
{
  emit standardMessagesFor(report);
}

void ReplyControl::processMessage(QString const &messages, int position, bool alt, bool ctrl)
{
  QString const mode = m_state.mode();
  // A short MSK144 message reads as its two calls and report.
  QString const picked = pick_step::picked_line(messages, position);
  // The MSK144 conversion happens before is_tx_line, so a short message is tested in its plain
  // form.
  QString const line = mode == QLatin1String("MSK144") ? msk144::sh_line_plain(picked) : picked;
  bool const isTx = pick_step::is_tx_line(line, lines_have_seconds(mode));
  auto const rules = contest_rules::contest_rules_of(m_config.special_op_id());
  // Under contest rules that drop report senders, a picked report message changes nothing, not
  // even the Tx period.
  if (rules.drop_report_senders && pick_step::contest_report_picked(line, mode)) {
    noteDebug(QStringLiteral("contest: double click ignored, signal report message ") +
              line.trimmed());
    return;
  }

  DecodedText decoded {line};
  bool const superFoxHound =
      m_state.houndMode() && m_common.superFoxMode && mode == QLatin1String("FT8");
  // With Alt+Ctrl, short-circuiting means followPeriod never runs, so the period never switches.
  // Otherwise the period is kept whenever followPeriod did not switch it.
  bool const keepPeriod = (alt && ctrl) || !followPeriod(decoded, isTx, superFoxHound);

  QStringList const words = pick_step::pick_words(decoded.string());
  // With fewer than six words nothing is answered, and no report is taken.
  if (words.size() < 6)
    return;
  QString deCall;
  QString deGrid;
  decoded.deCallAndGrid(deCall, deGrid);
  QString const hisCall = m_state.dxCall();
  // Alt+Ctrl only adds the sender to the wanted calls; the QSO is not touched.
  if (alt && ctrl) {
    addToWantedCalls(deCall, hisCall, mode);
    return;
  }
  bool const autoSeq = m_state.autoSeq();
  if (!pick_step::takes_line(Radio::is_callsign(deCall), words, ownBaseCall())) {
    // Not answered; without AutoSeq its report is still the one to send.
    if (!autoSeq)
      takeReportOf(decoded);
    return;
  }

  // nullopt, meaning no Tx submode for this decode, ends the pick. false or true says whether the
  // submode changed, which pick_step uses to decide whether the Tx frequency moves.
  auto const submodeChanged = followSubmode(decoded);
  if (!submodeChanged)
    return;
  bool const moveTx =
      pick_step::moves_tx_frequency(*submodeChanged, ctrl, m_state.txLock(), superFoxHound);
  // A line of the station's own transmission only moves frequencies. A Tx frequency that must move
  // but cannot ends the pick.
  if (!followFrequencies(decoded, line, isTx, ctrl, moveTx) || isTx)
    return;

  // The partner is compared by base call, so the same station with a different suffix still counts
  // as the partner.
  bool const fromPartner = Radio::base_callsign(deCall) == Radio::base_callsign(hisCall);
  bool const partnerChanged = pick_step::new_partner(deCall, hisCall);
  // The station is taken first: answerPicked reads m_state.dxCall() for the report, and that must
  // already be the new partner.
  takeStation(deCall, deGrid, partnerChanged);
  takeReportOf(decoded);
  answerPicked(decoded, words, rules.grid_exchange, deCall, fromPartner, partnerChanged);
  followUpPick(deCall, alt, autoSeq, keepPeriod);
}

void ReplyControl::noteDebug(QString const &text)
{
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(text);
}

bool ReplyControl::followPeriod(DecodedText const &decoded, bool isTx, bool superFoxHound)
{
  // The decode's time in seconds and the period length decide whether the line falls in an odd
  // period.
  bool const odd = pick_step::odd_period(decoded.timeInSeconds(), m_state.period());
  bool const forcing = m_state.txPeriodForced();
  // A false return makes processMessage treat the pick as keeping the period.
  if (!pick_step::switches_period(isTx, m_state.txFirst(), odd, superFoxHound, forcing))
    return false;
  // The period's switch is the TX period button's, and the state takes the
  // period even where the button is greyed.
  emit txPeriodToTake(odd);
  m_state.setTxFirst(odd);
  if (m_state.transmitting())
    noteDebug(QStringLiteral("Tx halted: period changed via message click"));
  return true;
}

void ReplyControl::addToWantedCalls(QString const &deCall, QString const &hisCall,
                                    QString const &mode)
{
  // An empty call, the current DX call and the own call are never added.
  if (deCall.isEmpty() || deCall == hisCall || deCall == m_config.my_callsign())
    return;
  // In modes with 77-bit messages the full call goes in; otherwise the base call.
  QString const entry = messages_77bit(mode) ? deCall : Radio::base_callsign(deCall);
  m_view.wantedCall->setText(pick_step::wanted_calls_with(m_view.wantedCall->text(), entry));
}

void ReplyControl::takeReportOf(DecodedText const &decoded)
{
  // A report that is not a number sets the report to 0, since QString::toInt returns 0 on failure.
  // The text itself still goes to the standard messages.
  m_state.setReport(decoded.report().toInt());
  pickMessages(decoded.report());
}

std::optional<bool> ReplyControl::followSubmode(DecodedText const &decoded)
{
  QString const before = m_state.modeTx();
  auto const txMode = pick_step::tx_submode(m_state.mode(), m_state.transmitting(), decoded.isJT9(),
                                            decoded.isJT65(), before);
  if (!txMode)
    return std::nullopt;
  if (*txMode == before)
    return false;
  // The spot line is re-sent after the mode change so that its label can follow.
  emit txModeToChoose(*txMode);
  emit spotToFollow(m_view.spotLine->text());
  return true;
}

bool ReplyControl::followFrequencies(DecodedText const &decoded, QString const &line, bool isTx,
                                     bool ctrl, bool moveTx)
{
  int const freq = decoded.frequencyOffset();
  if (moveTx) {
    // If the Tx frequency must move but cannot, the pick stops before the Rx frequency is touched.
    if (!m_state.txFrequencyMovable())
      return false;
    m_state.setTxFrequency(freq);
  }
  if (m_pickByProgram && !isTx) {
    // Shown again in the Rx-frequency pane, the line keeps the doubt it had.
    emit pickedLineToShow(line);
  }
  // A disabled Rx box keeps the Rx frequency where it is.
  if (m_view.rxFrequency->isEnabled())
    m_state.setRxFrequency(freq);
  // Ctrl on one of the station's own Tx lines moves the Tx frequency to that line when it may
  // move.
  if (isTx && ctrl && m_state.txFrequencyMovable())
    m_state.setTxFrequency(freq);
  return true;
}

void ReplyControl::takeStation(QString const &deCall, QString const &deGrid, bool isNew)
{
  QsoHistory *const history = m_history;
  // For a new partner the old grid is cleared first, the history count restarts, and the call
  // leaves the contest ignore list.
  if (isNew) {
    m_state.setDxGrid({});
    if (history)
      history->reset_count(deCall, QsoHistory::NONE);
    if (m_common.callsignToClipboard)
      QApplication::clipboard()->setText(deCall);
    m_state.setDxCall(deCall);
    setDxCallEntryColour(QStringLiteral("#ffffff"));
    m_contestIgnore.remove(Radio::base_callsign(deCall));
  }

  // A decoded grid is compared with the first four characters of the held grid. With FN42ab held
  // and FN42 decoded, the held grid stays.
  if (::gridOK(deGrid) && deGrid != m_state.dxGrid().left(4))
    m_state.setDxGrid(deGrid);
  // With no grid yet, the grid from the QSO history comes first; only without a valid one is
  // CALL3.TXT searched.
  if (m_state.dxGrid().isEmpty()) {
    QString const sent = history ? history->gridSentBy(deCall) : QString {};
    if (::gridOK(sent))
      m_state.setDxGrid(sent);
    else
      lookup();
  }
}

void ReplyControl::answerPicked(DecodedText const &decoded, QStringList const &words,
                                bool gridExchange, QString const &deCall, bool fromPartner,
                                bool partnerChanged)
{
  int const kind = pick_step::kind_of(QLatin1Char(' ') + decoded.string() + QLatin1Char(' '),
                                      ownBaseCall(), decoded.call(), words);
  // The eighth word is read as a grid only when there are at least eight words.
  bool const gridOk = words.size() >= 8 && ::gridOK(words.at(7));
  // The message to send in reply to a message to me comes from tx_to_me; any other kind passes 0.
  int const toMe = kind == pick_step::ToMe ? pick_step::tx_to_me(words, gridExchange, gridOk) : 0;
  int const answer =
      pick_step::answer_message(kind, fromPartner, toMe, m_state.skipTx1(), m_state.houndMode());
  // Called with the report straight away, a new DX station's record starts
  // afresh.
  if (answer == 2 && kind == pick_step::Other && partnerChanged)
    if (m_history)
      m_history->remove(deCall);
  pickTxMessage(answer);
  // A received report is taken only from a message addressed to me.
  if (kind != pick_step::ToMe)
    return;
  QString received;
  QString prefix;
  if (decoded.report(ownBaseCall(), Radio::base_callsign(m_state.dxCall()), received, prefix,
                     gridExchange))
    emit reportReceived(received);
}

void ReplyControl::followUpPick(QString const &deCall, bool alt, bool autoSeq, bool keepPeriod)
{
  int const step = m_state.qsoProgress();
  if (pick_step::filter_on_pick(step, m_common.autoFilter, autoSeq, m_common.filter))
    emit filterToSwitchOn();
  // When the period is kept during a transmission, the window is asked to encode again.
  if (keepPeriod && m_state.transmitting())
    emit reencodeToAsk();

  bool const autoTx = m_state.autoTx();
  // pick_step decides from AutoTx, Alt and the current Tx state whether to enable Tx, halt it or
  // leave it.
  switch (pick_step::keying_after_pick(autoTx, alt, m_state.txEnabled())) {
  case pick_step::Keying::enable:
    emit enableTxToClick();
    break;
  case pick_step::Keying::halt:
    m_halt.haltTx(QStringLiteral("TX halted: ALT modifier is used at double click on message "));
    break;
  case pick_step::Keying::keep:
    break;
  }
  noteDebug(QStringLiteral("double click on call processed: ") + deCall +
            QStringLiteral("; EnableTx ") +
            (m_state.txEnabled() ? QStringLiteral("On") : QStringLiteral("OFF")) +
            QStringLiteral(", AutoTx ") + (autoTx ? QStringLiteral("On") : QStringLiteral("OFF")));
  QString const spot = m_view.spotLine->text();
  // A spot comment with '#' makes its label follow, as in dxGridChanged.
  if (!spot.isEmpty() && spot.contains(QLatin1Char('#')))
    emit spotToFollow(spot);
}

void ReplyControl::replyToUDP(QTime time, qint32 snr, float dt, quint32 df, QString const &mode,
                              QString const &message)
{
  // The debug setting is read once, so one request is logged all or not at all.
  bool const debug = m_config.write_decoded_debug();
  auto const note = [this, debug](QString const &text) {
    if (debug)
      m_allTxt.writeToALLTXT(text);
  };
  note(QStringLiteral("UDP Reply request received: ") + message);
  // A request has to pass both the global UDP option and the reply filter before the pane is
  // searched.
  if (!m_config.accept_udp_requests()) {
    note(QStringLiteral("UDP Reply request ignored: UDP accept option disabled"));
    return;
  }
  if (!pick_step::reply_accepted(m_common.acceptUdpReply, message)) {
    note(QStringLiteral("rejecting UDP request to reply as decode is not valid: ") + message);
    return;
  }
  QString const line = pick_step::reply_line(time, snr, dt, df, mode, message, false);
  QString const text = m_view.bandPane->toPlainText();
  // A blank at index 6 marks a six-digit time stamp, which selects the longer prefix below.
  bool const sixDigits = line.indexOf(QLatin1Char(' ')) == 6;
  // The decoder may print one or two blanks after the mode mark; the pane
  // shows its line as printed, so either layout is looked for.
  int at = -1;
  // For each layout, narrow then wide, a prefix of the line is looked for first, then the full
  // other form (true). lastIndexOf makes the newest matching line win.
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
  if (message.contains(QLatin1Char(' ') + m_state.dxCall() + QLatin1Char(' ')))
    emit replyNamesDxCall();
  // Coming to the front and restoring from minimised are separate options, and both may apply.
  if (m_config.udpWindowToFront()) {
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
  }
  if (m_config.udpWindowRestore() && m_window.isMinimized()) {
    m_window.showNormal();
    m_window.raise();
  }
  // Answered as a double click on that line of the pane is.
  QString const found = DisplayText::writtenLine(m_view.bandPane->document()->findBlock(at));
  {
    // Raised so that followFrequencies shows the answered line again in the Rx-frequency pane, as
    // it does for a band pane double click.
    Raised byProgram {m_pickByProgram};
    processMessage(found, found.size(), false, false);
  }
  emit watchdogToReset();
  if (m_common.enableMainWindowPopup)
    QApplication::alert(&m_window);
  note(QStringLiteral("UDP Reply request processed"));
}

void ReplyControl::dxCallChanged(QString const &text)
{
  // A call another concern wrote is already the state's: what it replaced
  // was another, so an empty one here is a call taken away, not an entry
  // still empty.
  bool const written = std::exchange(m_dxCallShowing, false);
  QString const before = m_state.dxCall();
  QString const call = dx_entry::call_of(text);
  {
    // m_dxEntryTaking marks the state change as coming from the entry. Every path out of this
    // block puts back the earlier value.
    bool const was = m_dxEntryTaking;
    m_dxEntryTaking = true;
    // For two characters or fewer, a text that upper-casing and trimming would change is written
    // back and this call stops. The rewrite runs this handler again, so ' k' becomes 'K'.
    if (text.size() <= 2) {
      QString const shown = text.toUpper().trimmed();
      if (shown != text) {
        normalise(m_view.dxCall, shown);
        m_dxEntryTaking = was;
        return;
      }
      // With no DX call held and no call written from elsewhere, a short entry is not taken yet. A
      // 'K' typed from empty stays in the entry only.
      if (before.isEmpty() && !written) {
        m_hisCallHasSlash = false;
        m_dxEntryTaking = was;
        return;
      }
    }
    // Anything else is taken, including an empty text that clears a held call.
    m_state.setDxCall(call);
    m_dxEntryTaking = was;
  }
  // The MSK144 short message label follows the call; the call held for
  // Wait and Reply is another station's once the DX call moved on.
  emit dxCallMovedOn();
  m_hisCallHasSlash = call.contains(QLatin1Char('/'));
  // Two compound calls force Tx1 back on and lock both skip boxes.
  if (m_ownCallCompound && m_hisCallHasSlash) {
    // Two compound calls cannot skip the calls' exchange.
    if (m_state.skipTx1()) {
      m_state.setSkipTx1(false);
      selectTxMessage(1, 1, 1);
    }
    m_view.skipTx1->setEnabled(false);
    m_view.skipGrid->setEnabled(false);
  } else {
    auto const rules = contest_rules::contest_rules_of(m_config.special_op_id());
    // The skip boxes are enabled again only outside Hound mode and when no contest rule fixes Skip
    // Tx1.
    if (!m_state.houndMode() && !rules.force_skip_tx1 && !rules.forbid_skip_tx1) {
      m_view.skipTx1->setEnabled(true);
      m_view.skipGrid->setEnabled(true);
    }
  }
  // When call_of changed the text, the normalised call is written back, and the rest of the work
  // runs on the handler's second call.
  if (text != call && !call.isEmpty()) {
    normalise(m_view.dxCall, call);
    return;
  }
  QString grid;
  // The logbook may fill in the grid and the name. Without a logbook entry, the name from any
  // earlier call is cleared.
  if (!call.isEmpty() && paneLogBook().getData(call, grid, m_hisName)) {
    if (!grid.isEmpty())
      m_state.setDxGrid(grid);
  } else {
    m_hisName.clear();
  }
  setDxCallEntryColour(QStringLiteral("#ffffff"));
  emit clearDxTimerToStop();
  auto const macros = m_config.macros()->stringList();
  // The Tx5 and free-text lists are rebuilt from the macros for this call, the own base call, the
  // report and the name.
  auto const texts = dx_entry::macro_texts(macros, call, ownBaseCall(),
                                           QString::number(m_state.report()), m_hisName);
  set_items(m_view.tx5, texts);
  set_items(m_view.freeText, texts);
  emit dxCallMarksToForget();
  emit dxCallTaken();
}

void ReplyControl::dxGridChanged(QString const &text)
{
  // Whatever set the grid before, a changed grid is no longer CALL3.TXT's.
  m_state.setDxGridFromCall3(false);
  // A grid another concern wrote is already the state's: an empty one here
  // is a grid taken away.
  bool const written = std::exchange(m_dxGridShowing, false);
  int const n = text.size();
  QString const grid = dx_entry::grid_case(text);
  // Only lengths 4, 6, 8 and 10 are taken as a grid.
  if (n == 4 || n == 6 || n == 8 || n == 10) {
    {
      bool const was = m_dxEntryTaking;
      m_dxEntryTaking = true;
      m_state.setDxGrid(grid);
      m_dxEntryTaking = was;
    }
    // A grid that needs its case changed is written back, and the distance is worked out on the
    // handler's second call.
    if (text != grid) {
      normalise(m_view.dxGrid, grid);
    } else {
      emit dxGridTaken();
      // Under active contest rules both grids are cut by contest_grid before the distance is
      // measured.
      bool const cut = contest_rules::contest_rules_of(m_config.special_op_id()).active;
      QString const mine = contest_rules::contest_grid(m_config.my_grid(), cut);
      QString const theirs = contest_rules::contest_grid(grid, cut);
      int km = 0;
      int miles = 0;
      int azimuth = 0;
      int points = 0;
      // Points come from the distance only when both grids exist and the measure succeeds.
      // Otherwise distance, miles and azimuth are all shown as 0.
      if (!mine.isEmpty() && !theirs.isEmpty() &&
          contest_rules::grid_distance_azimuth(mine, theirs, false, km, miles, azimuth))
        points = m_config.special_op_points(km);
      else
        km = miles = azimuth = 0;
      m_state.setDxGridPoints(points);
      m_view.azimuth->setText(QStringLiteral("Az: %1").arg(azimuth));
      m_view.distance->setText(m_config.miles() ? QStringLiteral("%1 mi").arg(miles)
                                                : QStringLiteral("%1 km").arg(km));
    }
  } else {
    if (grid != text) {
      normalise(m_view.dxGrid, grid);
      return;
    }
    // Three characters or fewer clear the grid only if one was held or written. Lengths 5, 7 and 9
    // leave everything as it is.
    if (n <= 3 && (!m_state.dxGrid().isEmpty() || written)) {
      m_view.azimuth->clear();
      m_view.distance->clear();
      {
        bool const was = m_dxEntryTaking;
        m_dxEntryTaking = true;
        m_state.setDxGrid({});
        m_dxEntryTaking = was;
      }
      m_state.setDxGridPoints(0);
      emit dxGridTaken();
    }
    return;
  }
  QString const spot = m_view.spotLine->text();
  if (!spot.isEmpty() && spot.contains(QLatin1Char('#')))
    emit spotToFollow(spot);
}

void ReplyControl::lookup()
{
  QString const call = m_state.dxCall();
  // A skipped lookup changes nothing. A call not found clears the grid.
  auto const found = call3_file::lookup(m_dataDir, call);
  if (found.outcome == call3_file::Lookup::skipped)
    return;
  if (found.outcome == call3_file::Lookup::notFound) {
    m_state.setDxGrid({});
    return;
  }
  // The grid is set only when it differs. The CALL3 flag is raised after the grid is set.
  if (m_state.dxGrid() != found.grid) {
    m_state.setDxGrid(found.grid);
    m_state.setDxGridFromCall3(true);
  }
}

void ReplyControl::addToCall3()
{
  QString const call = m_state.dxCall();
  QString const grid = m_state.dxGrid();
  // An empty grid gets a warning; an empty call returns without one.
  if (grid.isEmpty()) {
    KOVAMessageBox::warning_message(&m_window, QString {}, mwTr("Add to CALL3.TXT"),
                                    mwTr("Please enter a valid grid locator"));
    return;
  }
  if (call.isEmpty())
    return;
  // An existing line for the call is replaced only if the operator answers Yes.
  auto const result = call3_file::add(m_dataDir, call, grid, [this](QString const &line) {
    return KOVAMessageBox::query_message(
               &m_window, QString {}, mwTr("Add to CALL3.TXT"),
               mwTr("%1\nis already in CALL3.TXT, do you wish to replace it?").arg(line)) ==
           QMessageBox::Yes;
  });
  if (result.outcome == call3_file::AddResult::failed)
    KOVAMessageBox::warning_message(&m_window, QString {}, mwTr("Add to CALL3.TXT"), result.error);
}

QString ReplyControl::localGridOf(QString const &call)
{
  // Calls with these portable suffixes are given no local grid.
  for (char const *portable : {"/P", "/MM", "/A", "/M"})
    if (call.endsWith(QLatin1String(portable)))
      return {};
  if (call.isEmpty())
    return {};
  QString grid;
  QString name;
  // The logbook is tried first. The CALL3.TXT index is read only once: the flag is set before the
  // read, so a file that fails to open is not tried again.
  if (paneLogBook().getData(call, grid, name) && reception_spots::placed(grid))
    return grid;
  if (!m_call3IndexRead) {
    m_call3IndexRead = true;
    QFile file {m_dataDir.filePath(QStringLiteral("CALL3.TXT"))};
    if (file.open(QIODevice::ReadOnly))
      m_call3Index.read(file.readAll());
  }
  QByteArray const answer = m_call3Index.grid(call.toLatin1());
  if (answer.isNull())
    return {};
  // The answer is cut at the first NUL, if it has one.
  int const nul = answer.indexOf('\0');
  QString const found = QString::fromLatin1(nul < 0 ? answer : answer.left(nul));
  return reception_spots::placed(found) ? found : QString {};
}

void ReplyControl::lookupDxCallOnQrz()
{
  // The call is trimmed and upper-cased; an empty call opens nothing.
  auto const call = m_state.dxCall().trimmed().toUpper();
  if (call.isEmpty())
    return;
  // The call goes into the path only: whatever it holds cannot change the
  // site, the scheme or add a query.
  QUrl page {QStringLiteral("https://www.qrz.com")};
  page.setPath(QStringLiteral("/db/") + call, QUrl::DecodedMode);
  QDesktopServices::openUrl(page);
}

void ReplyControl::clearDXfields(QString const &reason)
{
  m_hisName.clear();
  // Only the call, grid, name and entry colour are cleared. The Rx frequency and messages are left
  // to clearDX.
  QString const old = m_state.dxCall();
  m_state.setDxCall({});
  m_state.setDxGrid({});
  setDxCallEntryColour(QStringLiteral("#ffffff"));
  if (!reason.isEmpty() && m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("DX Call ") + old + reason);
}

void ReplyControl::clearDX(QString const &reason)
{
  QString const old = m_state.dxCall();
  // clearDX gets an empty reason so it logs once itself, with the call it held before.
  clearDXfields(QString {});
  pickMessages(QString {});
  // SuperFox reception keeps the receive frequency on the Fox's signal.
  if (!m_state.superFoxActive())
    m_state.setRxFrequency(m_state.txFrequency());
  // Tx6 is chosen with QSO step 0. On the second tab it is copied into the generated message
  // first.
  if (m_state.messageTab() == 1) {
    m_state.setMessage(StationState::GeneratedMessage, m_state.message(6));
    selectTxMessage(StationState::GeneratedMessage, 0, 6);
  } else {
    selectTxMessage(6, 0, 6);
  }
  emit dxCallMarksToForget();
  if (!reason.isEmpty() && m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("DX Call ") + old + reason);
}

void ReplyControl::eraseDx(bool blacklist)
{
  QString const hisCall = m_state.dxCall();
  if (m_history) {
    // A blacklisted call stays in the history as blacklisted; otherwise the call is removed and
    // forgotten.
    if (blacklist) {
      m_history->blacklist(hisCall);
    } else {
      m_history->remove(hisCall);
      m_history->forget(hisCall);
    }
  }
  clearDX(QStringLiteral(" cleared and erased from QSO history by right mouse button click, "
                         "user action"));
}

void ReplyControl::logClearDX()
{
  clearDX(QStringLiteral(" cleared by logClearDXTimer"));
  // The QSO step goes back to 0 after clearing.
  emit qsoStepToSet(0);
}

void ReplyControl::clearDxForCq(QString const &reason)
{
  QString const old = m_state.dxCall();
  // Unlike clearDX, both entries are emptied directly and the Rx frequency and messages are left
  // alone. With debug on, the line is written even when the reason is empty.
  m_view.dxCall->clear();
  m_view.dxGrid->clear();
  m_state.setDxCall(QString {});
  m_state.setDxGrid(QString {});
  setDxCallEntryColour(QStringLiteral("#ffffff"));
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("DX Call ") + old + reason);
}

void ReplyControl::ownGridChanged(QString const &before)
{
  // The grid before the change is kept so that regenerateForGrid can tell which texts still carry
  // it.
  m_myGridBefore = before;
  regenerateForGrid();
}

void ReplyControl::reapplyDxGrid()
{
  // dxGridChanged is run again on the held grid, so distance, azimuth and points are worked out
  // anew.
  dxGridChanged(m_state.dxGrid());
}

void ReplyControl::ownCallChanged(QString const &call)
{
  // Only a '/' in the own call makes it compound; an empty call never does.
  m_ownCallCompound = !call.isEmpty() && call.contains(QLatin1Char('/'));
}

void ReplyControl::regenerateForGrid()
{
  // The old texts are captured before pickMessages rebuilds the messages.
  QString const oldTexts[6] = {txMessageText(1), txMessageText(2), txMessageText(3),
                               txMessageText(4), txMessageText(5), txMessageText(6)};
  QString const generated = m_state.message(StationState::GeneratedMessage);
  int shown = -1;
  // The first Tx whose text equals the generated message is the one it showed.
  for (int i = 0; i < 6 && !generated.isEmpty(); ++i)
    if (oldTexts[i] == generated) {
      shown = i;
      break;
    }
  int const selected = m_state.selectedMessage();
  int const step = m_state.qsoProgress();
  int const decoderMessage = m_state.decoderTxMessage();
  QString const colour = m_state.dxCallEntryColour();
  // Messages are rebuilt with the current report. The entry colour, the selected message, the QSO
  // step and the decoder number are put back afterwards.
  pickMessages(QString::number(m_state.report()));
  if (!colour.isEmpty())
    setDxCallEntryColour(colour);
  m_state.setSelectedMessage(selected);
  emit messageChosenAgain(step, decoderMessage);
  // With a DX call, Tx2 to Tx5 get back their old texts wherever grid_change::keep_text accepts
  // them against the grid before the change.
  if (!m_state.dxCall().isEmpty()) {
    // Tx2 to Tx5.
    for (int i = 1; i < 5; ++i)
      if (grid_change::keep_text(oldTexts[i], m_myGridBefore))
        m_state.setMessage(i + 1, oldTexts[i]);
  }
  // The generated message follows the new text of the Tx it showed, or keeps its old text if it
  // showed none.
  m_state.setMessage(StationState::GeneratedMessage,
                     shown >= 0 ? txMessageText(shown + 1) : generated);
  // The current grid becomes the grid before for the next change.
  m_myGridBefore = m_config.my_grid();
  emit messagesRebuiltForGrid();
}
