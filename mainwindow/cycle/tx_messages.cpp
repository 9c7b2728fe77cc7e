// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/tx_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVariant>

#include "contest/contest_rules.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "decodes/decodedtext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/decoder_session.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/station/autoseq.h"
#include "mainwindow/station/mode_table.h"
#include "mainwindow/station/pick_rules.h"
#include "mainwindow/station/settings_change.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/std_messages.h"
#include "settings/configuration.h"

namespace
{
  // Name of the widget property that keeps the widget's own tool tip, so each check note is added
  // to that tip and not to an earlier note.
  char const base_tool_tip[] = "kovaBaseToolTip";

  // Translations for the helpers in this namespace, under the "TxMessages" context.
  QString tr(char const *text)
  {
    return QCoreApplication::translate("TxMessages", text);
  }

  // Whether the text packs as a structured message, as a decoded line
  // carrying it tells.
  bool packs_as_standard(QString const &text)
  {
    // The text goes after a fixed decoded-line prefix so that DecodedText parses it as it would a
    // received line; its standardMessage flag is the answer.
    DecodedText const decoded {QStringLiteral("161545  -4  0.1 1939 & ") + text};
    return decoded.standardMessage;
  }

  // Any generation setting other than the two named here gives the full message in Tx3.
  std_messages::Type2 type2_of(Configuration::Type2MsgGen gen)
  {
    switch (gen) {
    case Configuration::type_2_msg_1_full:
      return std_messages::Type2::fullInTx1;
    case Configuration::type_2_msg_5_only:
      return std_messages::Type2::fullInTx5Only;
    default:
      return std_messages::Type2::fullInTx3;
    }
  }
}

// The first call stores the widget's tool tip as its base; every later call starts again from that
// base, so notes never pile up. A cannot_send result adds a fixed note, a changed one adds the
// text that goes out, and any other kind shows the base alone. For example, a base "A" and a
// changed result "B" give "A", a line break, then "Goes out as: B".
void showTxCheck(QWidget *widget, tx_check::Result const &result)
{
  if (!widget->property(base_tool_tip).isValid())
    widget->setProperty(base_tool_tip, widget->toolTip());
  QString const base = widget->property(base_tool_tip).toString();
  QString note;
  if (result.kind == tx_check::cannot_send)
    note = tr("This message cannot be sent");
  else if (result.kind == tx_check::changed)
    note = tr("Goes out as: %1").arg(result.text);
  if (note.isEmpty())
    widget->setToolTip(base);
  else if (base.isEmpty())
    widget->setToolTip(note);
  else
    widget->setToolTip(base + QLatin1Char('\n') + note);
}

TxMessages::TxMessages(TxMessagesView const &view, StationState &state, Configuration &config,
                       window_settings::Common &common, Readings const &readings,
                       AllTxtLines &allTxt, TxHalt &halt)
  : m_view {view}
  , m_state {state}
  , m_config {config}
  , m_common {common}
  , m_readings {readings}
  , m_allTxt {allTxt}
  , m_halt {halt}
{
  // Before the binding: the handlers of the message combos run before the
  // binding writes their text to the state.
  connectView();
}

// Wires the message fields, the row buttons, the RRR and Skip boxes, the quick-call buttons and
// two of StationState's signals to this object's handlers.
void TxMessages::connectView()
{
  connect(m_view.genStdMsgs, &QAbstractButton::clicked, this, [this] { genStdMsgs(m_rpt); });
  QLineEdit *const fields[] = {m_view.tx1, m_view.tx2, m_view.tx3, m_view.tx4, m_view.tx6};
  for (QLineEdit *field : fields)
    connect(field, &QLineEdit::editingFinished, this, [this, field] { editingFinished(field); });
  connect(m_view.tx5, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TxMessages::tx5IndexChanged);
  connect(m_view.tx5, &QComboBox::currentTextChanged, this, &TxMessages::tx5TextChanged);
  connect(m_view.freeTextMsg, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TxMessages::freeTextIndexChanged);
  connect(m_view.freeTextMsg, &QComboBox::currentTextChanged, this, &TxMessages::freeTextChanged);
  // Row buttons 1 to 5 each choose their own number as the message, the QSO step and the decoder's
  // message; button 6 is the CQ and takes its own path.
  for (int n = 1; n <= 5; ++n)
    connect(m_view.txb[static_cast<std::size_t>(n - 1)], &QAbstractButton::clicked, this,
            [this, n] { choose(n, n, n); });
  connect(m_view.txb[5], &QAbstractButton::clicked, this, [this] { cqClicked(); });
  // The first tab's box passes true, the second tab's false, so rrrChanged knows which box to
  // mirror.
  connect(m_view.rrrCheckBox, &QCheckBox::stateChanged, this,
          [this](int state) { rrrChanged(true, state == Qt::Checked); });
  connect(m_view.rrr1CheckBox, &QCheckBox::stateChanged, this,
          [this](int state) { rrrChanged(false, state == Qt::Checked); });
  // The boxes show the state, which their toggle has set by now.
  for (QCheckBox *box : {m_view.skipTx1, m_view.skipGrid})
    connect(box, &QAbstractButton::clicked, this, [this](bool checked) { skipTx1Chosen(checked); });
  connect(m_view.pbCallCQ, &QAbstractButton::clicked, this, [this] { callCq(); });
  connect(m_view.pbAnswerCQ, &QAbstractButton::clicked, this, [this] { answerCq(); });
  connect(m_view.pbAnswerCaller, &QAbstractButton::clicked, this, [this] { answerCaller(); });
  connect(m_view.pbSendReport, &QAbstractButton::clicked, this, [this] { sendReport(); });
  connect(m_view.pbSendRRR, &QAbstractButton::clicked, this, [this] { sendRrr(); });
  connect(m_view.pbSend73, &QAbstractButton::clicked, this, [this] { send73(); });
  // Auto Tx's stored choice and its button's look follow the state,
  // whoever switched it.
  connect(&m_state, &StationState::autoTxChanged, this, &TxMessages::autoTxClicked);
  connect(&m_state, &StationState::modeSwitched, this, &TxMessages::followModeSwitch);
}

// m_stdMsgsTxFirst is the Tx-first choice at the last Generate. Suppose the messages were made for
// the first period and the operator picks the second while Enable Tx and AutoSeq are both on: the
// DX station is cleared.
void TxMessages::txPeriodTaken(bool first)
{
  // Messages made for the other period do not fit the contact AutoSeq
  // runs: its DX station goes.
  if (first != m_stdMsgsTxFirst && m_state.txEnabled() && m_state.autoSeq())
    emit dxToClear(QStringLiteral(" cleared, Tx Minute button clicked"));
}

// m_cqWords77 records which kind of message (77-bit or not) the CQ word was last made for. The
// early WSPR return leaves it unchanged, so a switch back to a QSO mode compares against the mode
// in use before WSPR.
void TxMessages::followModeSwitch(QString const &mode, bool restored)
{
  // A chosen mode that sequences by itself turns AutoSeq on as its button
  // does; a restored one keeps the operator's choice.
  auto const *row = mode_table::find(mode);
  if (row && row->autoSeq && !restored) {
    m_state.setAutoSeq(true);
    autoSeqClicked(true);
  }
  // WSPR sends no CQ message: the kind counts from the QSO mode before it.
  if (mode.startsWith(QLatin1String("WSPR")))
    return;
  // A CQ word's message is made again in the other kind of messages.
  bool const words77 = messages_77bit(mode);
  // A word shorter than three characters is never made again here.
  if (m_state.cqWord().size() >= 3 && words77 != m_cqWords77) {
    emit cqWordToShow();
    genCQMsg();
    // A generated message that was the CQ follows it.
    if (m_state.message(StationState::GeneratedMessage).startsWith(QLatin1String("CQ ")))
      m_state.setMessage(StationState::GeneratedMessage, m_state.message(6));
  }
  m_cqWords77 = words77;
}

// Only 5 (the Tx5 row) and FreeTextMessage (the second tab's free text, sent as QSO step 5) are
// handled, and each only while its control is enabled. Any other number does nothing.
void TxMessages::sendFreeText(int number)
{
  if (number == 5 && m_view.txb[4]->isEnabled())
    choose(5, 5, 5);
  else if (number == StationState::FreeTextMessage && m_view.rbFreeText->isEnabled())
    choose(StationState::FreeTextMessage, 5, StationState::FreeTextMessage);
}

// Tab 0 uses the Tx6 row's CQ and tab 1 uses Call CQ, each only while its button is enabled; other
// tabs do nothing.
void TxMessages::sendCq(int tab)
{
  if (tab == 0 && m_view.txb[5]->isEnabled())
    cqClicked();
  else if (tab == 1 && m_view.pbCallCQ->isEnabled())
    callCq();
}

// The selection goes into the state before messageChosen is emitted. The re-encode request that
// follows lets a transmission already under way switch to the new message.
void TxMessages::choose(int n, int qsoProgress, int decoderTxMessage)
{
  m_state.setSelectedMessage(n);
  emit messageChosen(qsoProgress, decoderTxMessage);
  emit messageToReencode();
}

// Keying that the readings still report counts as well, so a halt is still asked for while
// push-to-talk outlasts Enable Tx.
bool TxMessages::txActive() const
{
  return m_state.txEnabled() || m_state.transmitting() || m_readings.keyingActive();
}

// Must run after connectView, so that the form's combo handlers run before this binding writes a
// combo's text to the state.
void TxMessages::bindMessages()
{
  // The state is the source: the fields first show what it holds (the
  // settings' free text among it), then follow it. A field writes back on
  // every change of its text, so no write can leave the two apart; what it
  // shows back is unchanged and goes no further.
  QLineEdit *const edits[] = {m_view.tx1, m_view.tx2, m_view.tx3,   m_view.tx4,
                              nullptr,    m_view.tx6, m_view.genMsg};
  // The edits array is indexed by message number minus one. Its null entry is message 5, which is
  // a combo and is bound in the next loop.
  for (int number = 1; number <= StationState::GeneratedMessage; ++number) {
    QLineEdit *const edit = edits[number - 1];
    if (!edit)
      continue;
    edit->setText(m_state.message(number));
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit, number] { m_state.setMessage(number, edit->text()); });
  }
  std::pair<QComboBox *, int> const combos[] = {
      {m_view.tx5, 5}, {m_view.freeTextMsg, StationState::FreeTextMessage}};
  for (auto const &[combo, number] : combos) {
    combo->setEditText(m_state.message(number));
    // The combo's own text, not the signal's: the form's handler of the
    // same signal runs first and may already have changed it.
    connect(combo, &QComboBox::currentTextChanged, this, [this, combo = combo, number = number] {
      m_state.setMessage(number, combo->currentText());
    });
  }
  // Numbers 5 and FreeTextMessage update their combos' edit text; every other number updates its
  // line edit.
  connect(&m_state, &StationState::messageChanged, this,
          [this, edits](int number, QString const &text) {
            if (number == 5 || number == StationState::FreeTextMessage) {
              auto *combo = number == 5 ? m_view.tx5 : m_view.freeTextMsg;
              if (combo->currentText() != text)
                combo->setEditText(text);
            } else if (edits[number - 1]->text() != text) {
              edits[number - 1]->setText(text);
            }
          });
}

// Fields are listed in message-number order; Tx5 and the free text are matched through their
// combos' line edits. A null or unknown field gives 0, and msgtype then writes nothing to the
// state.
int TxMessages::messageNumber(QLineEdit const *field) const
{
  QLineEdit const *const fields[] = {m_view.tx1,
                                     m_view.tx2,
                                     m_view.tx3,
                                     m_view.tx4,
                                     m_view.tx5->lineEdit(),
                                     m_view.tx6,
                                     m_view.genMsg,
                                     m_view.freeTextMsg->lineEdit()};
  for (int number = 1; number <= StationState::FreeTextMessage; ++number)
    if (field && fields[number - 1] == field)
      return number;
  return 0;
}

// The special-operation name with its hyphens turned into blanks, for the Halt Tx reason.
QString TxMessages::contestName() const
{
  return m_config.special_op_name().replace(QLatin1Char('-'), QLatin1Char(' '));
}

bool TxMessages::noGridToExchange() const
{
  auto const rules = m_config.contest();
  return std_messages::no_grid_to_exchange(rules.active, rules.grid_exchange, m_config.my_grid());
}

bool TxMessages::mskShInEffect() const
{
  return msk144::sh_in_effect(m_common.msk144ShMsgs, m_state.mode(), m_config.my_callsign(),
                              m_state.dxCall());
}

// The RRR button's text depends on the RRR choice and also on whether MSK144 short messages apply
// to this contact.
void TxMessages::mskShLabel()
{
  m_view.pbSendRRR->setText(msk144::rrr_button_text(m_state.rrr(), m_common.msk144ShMsgs,
                                                    m_state.mode(), m_config.my_callsign(),
                                                    m_state.dxCall()));
}

// Clears the azimuth and distance labels, messages 1 to 5 and the generated message. Tx6 (the CQ)
// and the free text stay.
void TxMessages::clearContactMessages()
{
  m_view.labAz->clear();
  m_view.labDist->clear();
  for (int number : {1, 2, 3, 4, 5, int(StationState::GeneratedMessage)})
    m_state.setMessage(number, QString {});
}

// The verdict sets the field's tool tip and its background, in the "bad" colour or white as
// converted for the dark style. Example: typing "cq" first stores "cq" and then "CQ".
// QLineEdit::setText moves the cursor to the end, so the saved cursor position is put back
// afterwards.
void TxMessages::msgtype(QString const &text, QLineEdit *field)
{
  auto const verdict = tx_check::field_verdict(text, m_state.mode());
  showTxCheck(field, verdict.shown);
  auto palette = field->palette();
  palette.setColor(QPalette::Base,
                   QColor {Radio::convert_dark(verdict.bad ? QStringLiteral("#ffccff")
                                                           : QStringLiteral("#ffffff"),
                                               m_state.darkStyle())});
  field->setPalette(palette);
  int const number = messageNumber(field);
  if (number == 0)
    return;
  // The field's own text first: the form's handler that called here runs
  // before the field's binding has written its edit to the state.
  m_state.setMessage(number, field->text());
  QString const upper = text.toUpper();
  if (m_state.message(number) != upper) {
    int const cursor = field->cursorPosition();
    m_state.setMessage(number, upper);
    field->setCursorPosition(cursor);
  }
}

// Records whether the CQ word went into Tx6 and which word it was; takeCqWord compares against
// both. An empty CQ clears message 6; otherwise the CQ goes through msgtype, which colours the
// field and upper-cases the text.
void TxMessages::genCQMsg()
{
  auto const cq =
      std_messages::cq_message({m_config.my_callsign(), m_config.my_grid(), m_state.cqWord(),
                                messages_77bit(m_state.mode()), noGridToExchange()});
  m_cqWordInTx6 = cq.wordInTx6;
  m_cqWordInTx6Set = cq.wordSet;
  if (cq.tx6.isEmpty())
    m_state.setMessage(6, QString {});
  else
    msgtype(cq.tx6, m_view.tx6);
}

void TxMessages::genStdMsgs(QString const &rpt)
{
  // A Generate undoes an AutoSeq switch-off that an edit caused, as the AutoSeq button would.
  if (!m_state.autoSeq() && m_autoSeqOffByEdit) {
    m_autoSeqOffByEdit = false;
    m_state.setAutoSeq(true);
    autoSeqClicked(true);
  }
  // Kept so that txPeriodTaken can tell when the operator later picks the other period.
  m_stdMsgsTxFirst = m_state.txFirst();
  genCQMsg();
  // A contest that needs a grid while no own grid is set: the contact's messages are cleared and
  // any transmission is halted. The reason ends in a blank, as TxHalt expects.
  if (noGridToExchange()) {
    clearContactMessages();
    if (txActive())
      m_halt.haltTx(QStringLiteral("%1 contest, station grid is not set ").arg(contestName()));
    return;
  }
  emit dxCallEntryToColour(QStringLiteral("#ffffff"));
  QString const his = m_state.dxCall();
  // Without a DX call only the CQ is left; the contact's messages are cleared.
  if (his.isEmpty()) {
    clearContactMessages();
    return;
  }
  bool const hound = m_state.houndMode();
  std_messages::Input in;
  in.ownCall = m_config.my_callsign();
  in.hisCall = his;
  in.myGrid = m_config.my_grid();
  in.report = rpt;
  in.messages77 = messages_77bit(m_state.mode());
  in.mskShort = mskShInEffect();
  in.rrr = m_state.rrr();
  in.houndMode = hound;
  in.gridExchange = m_config.contest().grid_exchange;
  in.type2 = type2_of(m_config.type_2_msg_gen());
  auto const m = std_messages::generate(in);
  m_myCallStd = m.myCallStd;
  msgtype(m.tx1, m_view.tx1);
  msgtype(m.tx2, m_view.tx2);
  msgtype(m.tx3, m_view.tx3);
  msgtype(m.tx4, m_view.tx4);
  msgtype(m.tx5, m_view.tx5->lineEdit());
  // When the generator gives no Tx6, the CQ that genCQMsg just made stays.
  if (!m.tx6.isEmpty())
    msgtype(m.tx6, m_view.tx6);

  // Tx1 is chosen unless Skip Tx1 is on and this is not a Hound. With Skip Tx1 on: 2 for a normal
  // station, 1 for a Hound.
  int const first = !m_state.skipTx1() || hound ? 1 : 2;
  emit messageChosen(first, first);
  // The row is selected first; on the second tab the generated message is then selected over it.
  m_state.setSelectedMessage(first);
  m_state.setSelectedMessage(m_state.messageTab() == 1 ? StationState::GeneratedMessage : first);
  // The report the generator settled on becomes the one used by later Generates.
  m_rpt = m.rpt;
  // Only 72-bit modes pass a spot line that contains '#' on to be followed.
  if (!in.messages77 && m_view.spotLineEdit->text().contains(QLatin1Char('#')))
    emit spotToFollow(m_view.spotLineEdit->text());
}

void TxMessages::takeCqWord(QString const &word, bool typed)
{
  // A typed word that equals the current one and is already in Tx6 is only shown again.
  bool const unchanged = typed && word == m_state.cqWord() && m_cqWordInTx6Set;
  m_state.setCqWord(word);
  emit cqWordToShow();
  if (unchanged)
    return;
  if (typed && m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("CQ word typed: ") +
                           (word.isEmpty() ? QStringLiteral("none") : word));
  // A single-character word goes no further than being stored and shown.
  if (word.size() == 1)
    return;
  // When the typed word would put the same CQ word into Tx6 as now, nothing is selected again. A
  // non-standard own call always compares an empty word here.
  if (typed && m_cqWordInTx6Set) {
    QString const w = std_call::standard(m_config.my_callsign())
                          ? std_messages::cq_word(word, messages_77bit(m_state.mode()))
                          : QString {};
    if (w == m_cqWordInTx6)
      return;
  }
  selectCqAgain(m_readings.cqEditDirection1());
}

// Each lambda chooses the CQ again only if it was that tab's choice (row 6 chosen, plus a CQ in
// the generated message or an empty Tx1). The argument decides which tab is served first. Tx6 is
// then made again, and a generated CQ follows it.
void TxMessages::selectCqAgain(bool secondTabFirst)
{
  // A Hound calls no CQ: its CQ buttons are greyed.
  if (m_state.houndMode())
    return;
  auto const second = [this] {
    if (m_state.message(StationState::GeneratedMessage).startsWith(QLatin1String("CQ ")) &&
        m_state.chosenRow() == 6)
      callCq();
  };
  auto const first = [this] {
    if (m_state.message(1).isEmpty() && m_state.chosenRow() == 6)
      cqClicked();
  };
  if (secondTabFirst) {
    second();
    first();
  } else {
    first();
    second();
  }
  genCQMsg();
  if (m_state.message(StationState::GeneratedMessage).startsWith(QLatin1String("CQ ")))
    m_state.setMessage(StationState::GeneratedMessage, m_state.message(6));
}

void TxMessages::editingFinished(QLineEdit *field)
{
  // Checks the text the state holds for the field, not the field's own text, once editing ends.
  msgtype(m_state.message(messageNumber(field)), field);
}

void TxMessages::tx5TextChanged(QString const &text)
{
  // Any text other than the AutoSeq 73 counts as edited; autoSeqOffForEdit reads this flag.
  m_tx5Edited = !std_messages::is_autoseq_73(text);
  tx_check::TypedInput in;
  in.text = text;
  in.messages77 = messages_77bit(m_state.mode());
  // The decoded-line flag matters only to a text the marks and emptiness
  // have not settled.
  in.standard = tx_check::typed_verdict(in).runMsgtype && packs_as_standard(text);
  auto const verdict = tx_check::typed_verdict(in);
  // An empty colour leaves the combo's style as it was.
  if (!verdict.colour.isEmpty())
    m_view.tx5->setStyleSheet(QStringLiteral("QComboBox {background: %1}")
                                  .arg(Radio::convert_dark(verdict.colour, m_state.darkStyle())));
  if (verdict.runMsgtype)
    msgtype(text, m_view.tx5->lineEdit());
}

void TxMessages::tx5IndexChanged(int index)
{
  // A transmission re-encodes only when Tx5 is the chosen row and the index really changed;
  // m_tx5Index holds the previous index.
  if (m_state.transmitting() && m_state.chosenRow() == 5 && index != m_tx5Index)
    emit messageToReencode();
  m_tx5Index = index;
}

void TxMessages::freeTextChanged(QString const &text)
{
  // The edited flag is set even when the text gets no check below.
  m_freeTextEdited = !std_messages::is_autoseq_73(text);
  tx_check::TypedInput in;
  in.text = text;
  in.freeText = true;
  in.messages77 = messages_77bit(m_state.mode());
  if (!tx_check::typed_verdict(in).showCheck)
    return;
  // 77-bit modes use the full transmit check; other modes only ask whether the text packs as a
  // structured message.
  if (in.messages77)
    in.check = txCheck77(text);
  else
    in.standard = packs_as_standard(text);
  auto const verdict = tx_check::typed_verdict(in);
  showTxCheck(m_view.freeTextMsg->lineEdit(), in.check);
  m_view.freeTextMsg->setStyleSheet(
      QStringLiteral("background: %1;color: %2")
          .arg(Radio::convert_dark(verdict.colour, m_state.darkStyle()),
               Radio::convert_dark(QStringLiteral("#000000"), m_state.darkStyle())));
  if (verdict.runMsgtype)
    msgtype(text, m_view.freeTextMsg->lineEdit());
}

void TxMessages::freeTextIndexChanged(int index)
{
  // As with Tx5: a re-encode only while transmitting the free text and only when the index
  // changed.
  if (m_state.transmitting() && m_state.chosenQuick() == StationState::FreeTextMessage &&
      index != m_freeTextIndex)
    emit messageToReencode();
  m_freeTextIndex = index;
}

// Clears the DX call if there is one and the contact's messages, and undoes an AutoSeq switch-off
// caused by an edit. Then it selects Tx6 at QSO step 0, copies Tx6 into the generated message and
// asks for a re-encode.
void TxMessages::cqClicked()
{
  if (!m_state.dxCall().isEmpty())
    emit dxToClearForCq(QStringLiteral(" field cleared, SLOT on_txb6_clicked()"));
  clearContactMessages();
  if (m_autoSeqOffByEdit) {
    m_autoSeqOffByEdit = false;
    m_state.setAutoSeq(true);
    autoSeqClicked(true);
  }
  // The DX station is no longer the spotted one.
  emit dxCallMarksToForget();
  m_state.setSelectedMessage(6);
  emit messageChosen(0, 6);
  m_state.setMessage(StationState::GeneratedMessage, m_state.message(6));
  emit messageToReencode();
}

// The generated message is set before it is selected, so the selection never points at stale text.
void TxMessages::selectQuick(QString const &message, int qsoStep, int decoderTxMessage)
{
  m_state.setMessage(StationState::GeneratedMessage, message);
  m_state.setSelectedMessage(StationState::GeneratedMessage);
  emit messageChosen(qsoStep, decoderTxMessage);
  emit messageToReencode();
}

void TxMessages::callCq()
{
  // The contact is cleared first, so the Generate that follows leaves Tx6 as the message.
  cqClicked();
  genStdMsgs(m_rpt);
  selectQuick(m_state.message(6), 0, 6);
}

void TxMessages::answerCq()
{
  genStdMsgs(m_rpt);
  QString message = m_state.message(1);
  if (!messages_77bit(m_state.mode())) {
    // A 72-bit Tx2 that starts with a compound call carries the call in
    // full where Tx1 cannot.
    QString const tx2 = m_state.message(2);
    // Example: a Tx2 of "A/B C D" has its slash at 1, before the blank at 3, so Tx2 is sent. A
    // slash at position 0 does not count.
    int const slash = tx2.indexOf(QLatin1Char('/'));
    int const blank = tx2.indexOf(QLatin1Char(' '));
    if (slash > 0 && (blank < 0 || slash < blank))
      message = tx2;
  }
  selectQuick(message, 1, 1);
}

void TxMessages::answerCaller(QString const &message, int n)
{
  // Number 3 is QSO step 3; every other number is step 2.
  selectQuick(message, n == 3 ? 3 : 2, n);
}

void TxMessages::answerCaller()
{
  genStdMsgs(m_rpt);
  // answer_caller chooses between Tx2 and Tx3 from the grid-exchange rule.
  auto const answer =
      answer_caller(m_config.contest().grid_exchange, m_state.message(2), m_state.message(3));
  selectQuick(answer.text, answer.number == 3 ? 3 : 2, answer.number);
}

void TxMessages::sendReport()
{
  genStdMsgs(m_rpt);
  selectQuick(m_state.message(3), 3, 3);
}

void TxMessages::sendRrr()
{
  genStdMsgs(m_rpt);
  selectQuick(m_state.message(4), 4, 4);
}

void TxMessages::send73()
{
  genStdMsgs(m_rpt);
  selectQuick(m_state.message(5), 5, 5);
}

void TxMessages::genMsgChosen(bool checked)
{
  // An unchecked button does nothing. The re-encode is asked for only when the selection really
  // moves to the generated message.
  if (!checked)
    return;
  if (m_state.selectedMessage() != StationState::GeneratedMessage)
    emit messageToReencode();
  m_state.setSelectedMessage(StationState::GeneratedMessage);
}

void TxMessages::reportChanged(int report)
{
  // Example: a report of -10 becomes "-10". Tx5 and the selection are saved before the Generate
  // and restored after it, so an edited Tx5 and the operator's choice survive.
  m_rpt = QString::number(report);
  int const ntx = m_state.selectedMessage();
  QString const tx5 = m_state.message(5);
  genStdMsgs(m_rpt);
  m_state.setMessage(5, tx5);
  m_state.setSelectedMessage(ntx);
  emit statusChanged();
}

// Each box mirrors the other. setChecked emits stateChanged only when the state actually changes,
// so the pair calls into each other once and then stops.
void TxMessages::rrrChanged(bool firstTab, bool on)
{
  m_state.setRrr(on);
  if (firstTab) {
    mskShLabel();
    m_view.rrr1CheckBox->setChecked(on);
    QString const gen = m_state.message(StationState::GeneratedMessage);
    if (gen.contains(QLatin1String(" RRR")) || gen.contains(QLatin1String(" RR73")))
      sendRrr();
  } else {
    m_view.rrrCheckBox->setChecked(on);
    if (!m_state.message(4).isEmpty())
      genStdMsgs(m_rpt);
  }
}

void TxMessages::chooseRrr(bool on)
{
  {
    // The blocker keeps this setChecked from calling rrrChanged for the first tab a second time;
    // the direct call below makes that call once.
    QSignalBlocker quiet {m_view.rrrCheckBox};
    m_view.rrrCheckBox->setChecked(on);
  }
  rrrChanged(true, on);
}

void TxMessages::skipTx1Chosen(bool on)
{
  bool const quick = m_state.messageTab() == 1;
  // The row is chosen and announced first; on the second tab the generated message is then
  // selected again, and a re-encode follows.
  auto const move = [this, quick](int n) {
    m_state.setSelectedMessage(n);
    emit messageChosen(n, n);
    m_state.setSelectedMessage(quick ? StationState::GeneratedMessage : n);
    emit messageToReencode();
  };
  // Turning on moves a chosen Tx1 to Tx2, and a generated copy of Tx1 becomes Tx2; turning off
  // does the reverse.
  if (on) {
    if (m_state.chosenRow() == 1)
      move(2);
    if (m_state.message(StationState::GeneratedMessage) == m_state.message(1))
      m_state.setMessage(StationState::GeneratedMessage, m_state.message(2));
  } else {
    if (m_state.chosenRow() == 2)
      move(1);
    if (m_state.message(StationState::GeneratedMessage) == m_state.message(2))
      m_state.setMessage(StationState::GeneratedMessage, m_state.message(1));
  }
}

void TxMessages::ownCallChanged(QString const &call, QString const &before)
{
  auto const rules = m_config.contest();
  auto const change = settings_change::own_call(before, call, m_view.skipTx1->isEnabled(),
                                                rules.force_skip_tx1 || rules.forbid_skip_tx1);
  if (!call.isEmpty())
    toggle_skipTx1();
  switch (change.skipBoxes) {
  case settings_change::SkipBoxes::off_and_disable:
    m_state.setSkipTx1(false);
    m_view.skipTx1->setEnabled(false);
    m_view.skipGrid->setEnabled(false);
    break;
  case settings_change::SkipBoxes::enable:
    m_view.skipTx1->setEnabled(true);
    m_view.skipGrid->setEnabled(true);
    break;
  case settings_change::SkipBoxes::leave:
    break;
  }
  // The messages carry the new call, as Generate would make them.
  genStdMsgs(m_rpt);
}

void TxMessages::remakeForShortForm()
{
  if (m_state.dxCall().isEmpty() || m_state.message(1).isEmpty())
    return;
  auto const texts = [this] {
    QStringList rows;
    for (int n = 1; n <= 6; ++n)
      rows << m_state.message(n);
    return rows;
  };
  QString const gen = m_state.message(StationState::GeneratedMessage);
  // Records which of rows 1 to 6 the generated text matched. Example: it matched Tx3 (index 2), so
  // after the Generate it takes the new Tx3. When it matched no row, the old text stays.
  int const at = gen.isEmpty() ? -1 : texts().indexOf(gen);
  int const row = m_state.chosenRow();
  int const selected = m_state.selectedMessage();
  // The generator also starts the contact over: its steps, its flags and
  // the DX call's colour are the contact's and stay as they were. Held off,
  // the AutoSeq flag cannot switch AutoSeq on meanwhile.
  int const qsoProgress = m_state.qsoProgress();
  int const decoderTxMessage = m_state.decoderTxMessage();
  bool const offByEdit = m_autoSeqOffByEdit;
  bool const stdMsgsTxFirst = m_stdMsgsTxFirst;
  QString const colour = m_state.dxCallEntryColour();
  // Held false during the Generate so that it cannot switch AutoSeq back on.
  m_autoSeqOffByEdit = false;
  genStdMsgs(m_rpt);
  m_autoSeqOffByEdit = offByEdit;
  m_stdMsgsTxFirst = stdMsgsTxFirst;
  if (!colour.isEmpty())
    emit dxCallEntryToColour(colour);
  emit messageChosen(qsoProgress, decoderTxMessage);
  // The operator's choice of message stays where it was.
  m_state.setSelectedMessage(row);
  m_state.setSelectedMessage(selected);
  m_state.setMessage(StationState::GeneratedMessage, at >= 0 ? texts().at(at) : gen);
  emit statusChanged();
}

void TxMessages::chooseSkipTx1(bool on)
{
  m_state.setSkipTx1(on);
  skipTx1Chosen(on);
}

void TxMessages::contestTookControls()
{
  auto const rules = m_config.contest();
  if (rules.force_skip_tx1 && !m_state.skipTx1())
    chooseSkipTx1(true);
  if (rules.forbid_skip_tx1 && m_state.skipTx1())
    chooseSkipTx1(false);
}

void TxMessages::contestGaveBackControls()
{
  // Gives back the Skip Tx1 choice that was parked while the contest held it.
  if (m_state.skipTx1() != m_common.parkedSkipTx1)
    chooseSkipTx1(m_common.parkedSkipTx1);
}

void TxMessages::followContestLock(bool lock)
{
  auto const rules = m_config.contest();
  // A locked contest that forces or forbids Skip Tx1 greys both Skip boxes. Otherwise
  // toggle_skipTx1 decides whether they are enabled.
  if (lock && (rules.force_skip_tx1 || rules.forbid_skip_tx1)) {
    m_view.skipTx1->setEnabled(false);
    m_view.skipGrid->setEnabled(false);
  } else {
    toggle_skipTx1();
  }
  // A contest that always skips Tx1 leaves its row nothing to send.
  bool const forced = lock && rules.force_skip_tx1;
  m_view.txb[0]->setEnabled(!forced);
  m_view.tx1->setEnabled(!forced);
  m_view.rows[0]->setEnabled(!forced && !m_state.autoSeq());
}

void TxMessages::toggle_skipTx1()
{
  // A non-standard own call cannot skip Tx1: the choice is cleared and both boxes are greyed. An
  // already enabled box, or a contest rule, leaves everything as it is. Skip Grid is enabled, and
  // Skip Tx1 only for a station that is not a Hound.
  if (!std_call::standard(m_config.my_callsign())) {
    m_state.setSkipTx1(false);
    m_view.skipTx1->setEnabled(false);
    m_view.skipGrid->setEnabled(false);
    return;
  }
  if (m_view.skipTx1->isEnabled())
    return;
  auto const rules = m_config.contest();
  if (rules.force_skip_tx1 || rules.forbid_skip_tx1)
    return;
  m_view.skipGrid->setEnabled(true);
  if (!m_state.houndMode())
    m_view.skipTx1->setEnabled(true);
}

void TxMessages::styleAutoTxButton(bool on, bool autoSeq)
{
  bool const dark = m_state.darkStyle();
  auto const c = [dark](char const *colour) {
    return Radio::convert_dark(QLatin1String(colour), dark);
  };
  // On: a rounded button with a solid background. Off: the background shows whether AutoSeq is on.
  if (on)
    m_view.autoTxButton->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;"
                       "border-width: 1px;border-radius: 5px;border-color: %3;min-width: 5em;"
                       "padding: 3px}")
            .arg(c("#000000"), c("#00ff00"), c("#000000")));
  else
    m_view.autoTxButton->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;"
                       "border-width: 1px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(c("#000000"), c(autoSeq ? "#ffbbbb" : "#e0e0e0"), c("#808080")));
}

void TxMessages::autoTxClicked(bool on)
{
  // The stored quick-call choice follows Auto Tx however it was switched.
  m_common.quickCall = on;
  styleAutoTxButton(on, m_state.autoSeq());
}

void TxMessages::showAutoSeq(bool on)
{
  // With AutoSeq the sequencer chooses the message, not the operator.
  for (auto *row : m_view.rows)
    row->setEnabled(!on);
  // A forced Skip Tx1 keeps row 1 greyed even when AutoSeq is off.
  if (!on && m_config.contest().force_skip_tx1)
    m_view.rows[0]->setEnabled(false);
}

void TxMessages::autoSeqOffForEdit()
{
  autoseq_step::EditedSend in;
  in.autoSeq = m_state.autoSeq();
  in.tab = m_state.messageTab();
  in.freeTextChosen = m_state.chosenQuick() == StationState::FreeTextMessage;
  in.freeTextEdited = m_freeTextEdited;
  in.tx5Chosen = m_state.chosenRow() == 5;
  in.tx5Edited = m_tx5Edited;
  // Only the case the sequencer's rule picks (an edited free text or Tx5 chosen while AutoSeq
  // runs) switches AutoSeq off and marks it as off because of the edit.
  if (!autoseq_step::auto_seq_off_for_edit(in))
    return;
  m_autoSeqOffByEdit = true;
  m_state.setAutoSeq(false);
  autoSeqClicked(false);
}

void TxMessages::autoSeqClicked(bool on)
{
  m_common.autoSequence = on;
  emit enableTxFaceToRestore();
  showAutoSeq(on);
  // Switching AutoSeq on clears the edit mark. On the second tab it also selects the generated
  // message, with a re-encode only if the selection moves.
  if (on) {
    m_autoSeqOffByEdit = false;
    if (m_state.messageTab() == 1) {
      if (m_state.selectedMessage() != StationState::GeneratedMessage)
        emit messageToReencode();
      m_state.setSelectedMessage(StationState::GeneratedMessage);
    }
  }
  if (!m_state.autoTx())
    styleAutoTxButton(false, on);
  emit autoSeqLookToFollow(on);
}

void TxMessages::enableTxTip(QString const &state)
{
  // The button's own tip is taken once, at the first call, so later calls never wrap an earlier
  // rich-text tip. The state line and the texts are HTML-escaped before they go into the markup.
  if (!m_enableTxBaseTipTaken) {
    m_enableTxBaseTipTaken = true;
    m_enableTxBaseTip = m_view.enableTxButton->toolTip();
  }
  QString tip = QStringLiteral("<html><head/><body>");
  if (!state.isEmpty())
    tip += QStringLiteral("<p><b>") + state.toHtmlEscaped() + QStringLiteral("</b></p>");
  tip += QStringLiteral("<p>") + m_enableTxBaseTip.toHtmlEscaped() + QStringLiteral("</p><p>");
  tip += tr("Right click: Wait and Call on or off (also DXpedition > Wait and Call, Ctrl+W) - "
            "Enable Tx goes off and turns orange, and the station in DX Call is called as soon "
            "as it is heard.")
             .toHtmlEscaped();
  tip += QStringLiteral("</p><p>");
  tip += tr("Yellow: Wait and Reply (Settings > Sequencing) may switch Enable Tx on when the "
            "station in DX Call calls you.")
             .toHtmlEscaped();
  tip += QStringLiteral("</p></body></html>");
  m_view.enableTxButton->setToolTip(tip);
}
