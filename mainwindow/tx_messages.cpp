// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/tx_messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

#include "contest/contest_rules.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "decodes/decodedtext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/station/autoseq.h"
#include "mainwindow/station/pick_rules.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/std_messages.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  // Property under which a widget's own tool tip is stored the first time, so each check note
  // replaces the last instead of piling up.
  char const base_tool_tip[] = "kovaBaseToolTip";

  QString tr(char const *text)
  {
    // Strings are translated under the "TxMessages" context.
    return QCoreApplication::translate("TxMessages", text);
  }

  // Whether the text packs as a structured message, as a decoded line
  // carrying it tells.
  bool packs_as_standard(QString const &text)
  {
    // The text is appended to a fixed decoded-line prefix so that DecodedText parses it as a
    // received line; its standardMessage flag is the answer.
    DecodedText const decoded {QStringLiteral("161545  -4  0.1 1939 & ") + text};
    return decoded.standardMessage;
  }

  std_messages::Type2 type2_of(Configuration::Type2MsgGen gen)
  {
    // Any generation setting other than the two named ones gives fullInTx3.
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

void showTxCheck(QWidget *widget, tx_check::Result const &result)
{
  // The first call saves the widget's tool tip as its base. Every later call starts again from
  // that base. For example, a base "Message 1" with a changed result "CQ K1ABC FN42" gives
  // "Message 1", a new line, then "Goes out as: CQ K1ABC FN42".
  if (!widget->property(base_tool_tip).isValid())
    widget->setProperty(base_tool_tip, widget->toolTip());
  QString const base = widget->property(base_tool_tip).toString();
  QString note;
  if (result.kind == tx_check::cannot_send)
    note = tr("This message cannot be sent");
  else if (result.kind == tx_check::changed)
    note = tr("Goes out as: %1").arg(result.text);
  // Without a note the base tool tip comes back unchanged.
  if (note.isEmpty())
    widget->setToolTip(base);
  else if (base.isEmpty())
    widget->setToolTip(note);
  else
    widget->setToolTip(base + QLatin1Char('\n') + note);
}

TxMessages::TxMessages(Ui::MainWindow &ui, StationState &state, Configuration &config, Host &host)
  : ui {&ui}
  , m_state {state}
  , m_config {config}
  , m_host {host}
{}

QString TxMessages::contestName() const
{
  // The special-operation name with its dashes as spaces, e.g. "A-B" shows as "A B" in the halt
  // reason.
  return m_config.special_op_name().replace(QLatin1Char('-'), QLatin1Char(' '));
}

bool TxMessages::noGridToExchange() const
{
  auto const rules = m_config.contest();
  // When this is true, genStdMsgs clears the contact messages and halts transmission.
  return std_messages::no_grid_to_exchange(rules.active, rules.grid_exchange, m_config.my_grid());
}

bool TxMessages::mskShInEffect() const
{
  return msk144::sh_in_effect(m_host.common().msk144ShMsgs, m_state.mode(), m_config.my_callsign(),
                              m_state.dxCall());
}

void TxMessages::mskShLabel()
{
  ui->pbSendRRR->setText(msk144::rrr_button_text(m_host.rrr(), m_host.common().msk144ShMsgs,
                                                 m_state.mode(), m_config.my_callsign(),
                                                 m_state.dxCall()));
}

void TxMessages::clearContactMessages()
{
  // Tx6, the CQ, is kept; only the contact's bearing, distance and Tx1 to Tx5 and the generated
  // message go.
  ui->labAz->clear();
  ui->labDist->clear();
  for (auto *field : {ui->tx1, ui->tx2, ui->tx3, ui->tx4})
    field->clear();
  ui->tx5->setEditText(QString {});
  ui->genMsg->clear();
}

void TxMessages::msgtype(QString const &text, QLineEdit *field)
{
  // The field turns pink when the verdict is bad and white otherwise, converted for the dark
  // style.
  auto const verdict = tx_check::field_verdict(text, m_state.mode());
  showTxCheck(field, verdict.shown);
  auto palette = field->palette();
  palette.setColor(QPalette::Base,
                   QColor {Radio::convert_dark(verdict.bad ? QStringLiteral("#ffccff")
                                                           : QStringLiteral("#ffffff"),
                                               m_host.darkStyle())});
  field->setPalette(palette);
  QString const upper = text.toUpper();
  // The text is upper-cased with the cursor kept where it was. The comparison ends the loop when
  // setText fires the change handler again.
  if (field->text() != upper) {
    int const cursor = field->cursorPosition();
    field->setText(upper);
    field->setCursorPosition(cursor);
  }
}

void TxMessages::genCQMsg()
{
  auto const cq =
      std_messages::cq_message({m_config.my_callsign(), m_config.my_grid(), m_host.cqWord(),
                                messages_77bit(m_state.mode()), noGridToExchange()});
  // takeCqWord compares a typed word against the word now in Tx6 and whether one is set.
  m_cqWordInTx6 = cq.wordInTx6;
  m_cqWordInTx6Set = cq.wordSet;
  if (cq.tx6.isEmpty())
    ui->tx6->clear();
  else
    msgtype(cq.tx6, ui->tx6);
}

void TxMessages::genStdMsgs(QString const &rpt)
{
  // AutoSeq that was switched off by editing a message comes back on when messages are generated
  // again. AutoSeq switched off by the operator stays off.
  if (!m_state.autoSeq() && m_autoSeqOffByEdit) {
    m_autoSeqOffByEdit = false;
    m_state.setAutoSeq(true);
    autoSeqClicked(true);
  }
  m_stdMsgsTxFirst = m_host.txFirst();
  genCQMsg();
  // Without a grid to exchange in the contest, nothing is generated and any transmission is
  // halted.
  if (noGridToExchange()) {
    clearContactMessages();
    if (m_host.txActive())
      m_host.haltTx(QStringLiteral("%1 contest, station grid is not set ").arg(contestName()));
    return;
  }
  m_host.setDxCallEntryColour(QStringLiteral("#ffffff"));
  QString const his = m_state.dxCall();
  // With no DX call only the CQ stays; the contact messages are cleared.
  if (his.isEmpty()) {
    clearContactMessages();
    return;
  }
  bool const hound = ui->actionEnable_hound_mode->isChecked();
  std_messages::Input in;
  in.ownCall = m_config.my_callsign();
  in.hisCall = his;
  in.myGrid = m_config.my_grid();
  in.report = rpt;
  in.messages77 = messages_77bit(m_state.mode());
  in.mskShort = mskShInEffect();
  in.rrr = m_host.rrr();
  in.houndMode = hound;
  in.gridExchange = m_config.contest().grid_exchange;
  in.type2 = type2_of(m_config.type_2_msg_gen());
  auto const m = std_messages::generate(in);
  m_myCallStd = m.myCallStd;
  m_hisCallStd = m.hisCallStd;
  msgtype(m.tx1, ui->tx1);
  msgtype(m.tx2, ui->tx2);
  msgtype(m.tx3, ui->tx3);
  msgtype(m.tx4, ui->tx4);
  msgtype(m.tx5, ui->tx5->lineEdit());
  if (!m.tx6.isEmpty())
    msgtype(m.tx6, ui->tx6);

  // Tx1 is the first message unless Skip Tx1 is checked, and a hound starts at Tx1 in every case.
  int const first = !ui->skipTx1->isChecked() || hound ? 1 : 2;
  m_host.messageChosen(first, first);
  (first == 1 ? ui->txrb1 : ui->txrb2)->setChecked(true);
  // On the quick-call tab (1) the generated message is the one selected.
  m_state.setSelectedMessage(m_host.messageTab() == 1 ? StationState::GeneratedMessage : first);
  m_rpt = m.rpt;
  // In a 72-bit mode a spot text with '#' is expanded again, since the generated calls may have
  // changed.
  if (!in.messages77 && ui->spotLineEdit->text().contains(QLatin1Char('#')))
    m_host.spotTextChanged(ui->spotLineEdit->text());
}

void TxMessages::takeCqWord(QString const &word, bool typed)
{
  // Retyping the word already in Tx6 updates the host's word and stops there.
  bool const unchanged = typed && word == m_host.cqWord() && m_cqWordInTx6Set;
  m_host.setCqWord(word);
  m_host.showCqWord();
  if (unchanged)
    return;
  if (typed && m_config.write_decoded_debug())
    m_host.writeToALLTXT(QStringLiteral("CQ word typed: ") +
                         (word.isEmpty() ? QStringLiteral("none") : word));
  // A one-character word does not select the CQ again.
  if (word.size() == 1)
    return;
  if (typed && m_cqWordInTx6Set) {
    // The word Tx6 would carry for a typed word; it is empty for a non-standard own call. If it
    // matches the word already there, nothing is redone.
    QString const w = std_call::standard(m_config.my_callsign())
                          ? std_messages::cq_word(word, messages_77bit(m_state.mode()))
                          : QString {};
    if (w == m_cqWordInTx6)
      return;
  }
  selectCqAgain(m_host.cqWordEditIsSecond());
}

void TxMessages::selectCqAgain(bool secondTabFirst)
{
  // The tab the word was typed on goes first. The quick-call tab re-presses Call CQ when a CQ is
  // the generated message and Tx6 is chosen. The other tab presses Tx6 when Tx1 is empty and Tx6
  // is chosen.
  auto const second = [this] {
    if (ui->genMsg->text().startsWith(QLatin1String("CQ ")) && ui->txrb6->isChecked())
      ui->pbCallCQ->click();
  };
  auto const first = [this] {
    if (ui->tx1->text().isEmpty() && ui->txrb6->isChecked())
      ui->txb6->click();
  };
  if (secondTabFirst) {
    second();
    first();
  } else {
    first();
    second();
  }
  // The CQ is rebuilt from the new word, and a generated CQ is replaced with it.
  genCQMsg();
  if (ui->genMsg->text().startsWith(QLatin1String("CQ ")))
    ui->genMsg->setText(ui->tx6->text());
}

void TxMessages::editingFinished(QLineEdit *field)
{
  msgtype(field->text(), field);
}

void TxMessages::tx5TextChanged(QString const &text)
{
  // Any Tx5 text except the sequencer's 73 marks Tx5 as edited, which autoSeqOffForEdit reads.
  m_tx5Edited = !std_messages::is_autoseq_73(text);
  tx_check::TypedInput in;
  in.text = text;
  in.messages77 = messages_77bit(m_state.mode());
  // The decoded-line flag matters only to a text the marks and emptiness
  // have not settled.
  in.standard = tx_check::typed_verdict(in).runMsgtype && packs_as_standard(text);
  auto const verdict = tx_check::typed_verdict(in);
  if (!verdict.colour.isEmpty())
    ui->tx5->setStyleSheet(QStringLiteral("QComboBox {background: %1}")
                               .arg(Radio::convert_dark(verdict.colour, m_host.darkStyle())));
  if (verdict.runMsgtype)
    msgtype(text, ui->tx5->lineEdit());
}

void TxMessages::tx5IndexChanged(int index)
{
  // The message on the air is re-encoded only when Tx5 is chosen and a different entry was picked
  // while transmitting.
  if (m_state.transmitting() && ui->txrb5->isChecked() && index != m_tx5Index)
    m_host.reencodeIfTransmitting();
  m_tx5Index = index;
}

void TxMessages::freeTextChanged(QString const &text)
{
  m_freeTextEdited = !std_messages::is_autoseq_73(text);
  tx_check::TypedInput in;
  in.text = text;
  in.freeText = true;
  in.messages77 = messages_77bit(m_state.mode());
  // When the verdict needs no check, the field keeps its look.
  if (!tx_check::typed_verdict(in).showCheck)
    return;
  // 77-bit modes are checked by txCheck77; older modes only by the parsed flag.
  if (in.messages77)
    in.check = txCheck77(text);
  else
    in.standard = packs_as_standard(text);
  auto const verdict = tx_check::typed_verdict(in);
  showTxCheck(ui->freeTextMsg->lineEdit(), in.check);
  ui->freeTextMsg->setStyleSheet(
      QStringLiteral("background: %1;color: %2")
          .arg(Radio::convert_dark(verdict.colour, m_host.darkStyle()),
               Radio::convert_dark(QStringLiteral("#000000"), m_host.darkStyle())));
  if (verdict.runMsgtype)
    msgtype(text, ui->freeTextMsg->lineEdit());
}

void TxMessages::freeTextIndexChanged(int index)
{
  if (m_state.transmitting() && ui->rbFreeText->isChecked() && index != m_freeTextIndex)
    m_host.reencodeIfTransmitting();
  m_freeTextIndex = index;
}

void TxMessages::cqClicked()
{
  // The DX call is cleared before the CQ, with the reason handed to the host.
  if (!m_state.dxCall().isEmpty())
    m_host.clearDxForCq(QStringLiteral(" field cleared, SLOT on_txb6_clicked()"));
  clearContactMessages();
  // As in genStdMsgs, AutoSeq that was switched off by an edit is turned back on for a CQ.
  if (m_autoSeqOffByEdit) {
    m_autoSeqOffByEdit = false;
    m_state.setAutoSeq(true);
    autoSeqClicked(true);
  }
  m_host.forgetDxSpot();
  ui->txrb6->setChecked(true);
  m_state.setSelectedMessage(6);
  // Step 0, decoder message 6: the same pair callCq passes.
  m_host.messageChosen(0, 6);
  ui->genMsg->setText(ui->tx6->text());
  m_host.reencodeIfTransmitting();
}

void TxMessages::selectQuick(QString const &message, int qsoStep, int decoderTxMessage)
{
  ui->genMsg->setText(message);
  // Each quick button sends its text as the generated message, and transmission is re-encoded if
  // it is running.
  m_state.setSelectedMessage(StationState::GeneratedMessage);
  ui->rbGenMsg->setChecked(true);
  m_host.messageChosen(qsoStep, decoderTxMessage);
  m_host.reencodeIfTransmitting();
}

void TxMessages::callCq()
{
  ui->txb6->click();
  genStdMsgs(m_rpt);
  selectQuick(ui->tx6->text(), 0, 6);
}

void TxMessages::answerCq()
{
  genStdMsgs(m_rpt);
  QString message = ui->tx1->text();
  // Tx2 replaces Tx1 when its first word holds the slash. For example, "K1ABC/P W9XYZ -05" (slash
  // 5, blank 7) is used; "K1ABC W9XYZ/P -05" (slash 11, blank 5) is not.
  if (!messages_77bit(m_state.mode())) {
    // A 72-bit Tx2 that starts with a compound call carries the call in
    // full where Tx1 cannot.
    QString const tx2 = ui->tx2->text();
    int const slash = tx2.indexOf(QLatin1Char('/'));
    int const blank = tx2.indexOf(QLatin1Char(' '));
    if (slash > 0 && (blank < 0 || slash < blank))
      message = tx2;
  }
  selectQuick(message, 1, 1);
}

void TxMessages::answerCaller(QString const &message, int n)
{
  // Message 3 is step 3; any other message number is step 2.
  selectQuick(message, n == 3 ? 3 : 2, n);
}

void TxMessages::answerCaller()
{
  genStdMsgs(m_rpt);
  auto const answer =
      answer_caller(m_config.contest().grid_exchange, ui->tx2->text(), ui->tx3->text());
  selectQuick(answer.text, answer.number == 3 ? 3 : 2, answer.number);
}

void TxMessages::sendReport()
{
  genStdMsgs(m_rpt);
  selectQuick(ui->tx3->text(), 3, 3);
}

void TxMessages::sendRrr()
{
  genStdMsgs(m_rpt);
  selectQuick(ui->tx4->text(), 4, 4);
}

void TxMessages::send73()
{
  genStdMsgs(m_rpt);
  selectQuick(ui->tx5->currentText(), 5, 5);
}

void TxMessages::genMsgChosen(bool checked)
{
  if (!checked)
    return;
  if (m_state.selectedMessage() != StationState::GeneratedMessage)
    m_host.reencodeIfTransmitting();
  m_state.setSelectedMessage(StationState::GeneratedMessage);
}

void TxMessages::reportChanged(int report)
{
  // The messages are generated again with the new report, and the Tx5 text and chosen message the
  // operator had are put back.
  m_rpt = QString::number(report);
  int const ntx = m_state.selectedMessage();
  QString const tx5 = ui->tx5->currentText();
  genStdMsgs(m_rpt);
  ui->tx5->setEditText(tx5);
  m_state.setSelectedMessage(ntx);
  // buttonGroup has buttons only for messages 1 to 6.
  if (ntx >= 1 && ntx <= 6)
    ui->buttonGroup->button(ntx)->setChecked(true);
  m_host.statusChanged();
}

void TxMessages::rrrChanged(bool firstTab, bool on)
{
  m_host.setRrr(on);
  // The first tab relabels the RRR button, mirrors the other tab's box and resends an RRR or RR73
  // that is the generated message. The other tab regenerates only once Tx4 has text.
  if (firstTab) {
    mskShLabel();
    ui->rrr1CheckBox->setChecked(on);
    QString const gen = ui->genMsg->text();
    if (gen.contains(QLatin1String(" RRR")) || gen.contains(QLatin1String(" RR73")))
      sendRrr();
  } else {
    ui->rrrCheckBox->setChecked(on);
    if (!ui->tx4->text().isEmpty())
      genStdMsgs(m_rpt);
  }
}

void TxMessages::skipTx1Clicked(bool firstTab, bool on)
{
  m_host.common().skipTx1 = on;
  (firstTab ? ui->skipGrid : ui->skipTx1)->setChecked(on);
  bool const quick = m_host.messageTab() == 1;
  auto const move = [this, quick](int n) {
    (n == 1 ? ui->txrb1 : ui->txrb2)->setChecked(true);
    m_host.messageChosen(n, n);
    m_state.setSelectedMessage(quick ? StationState::GeneratedMessage : n);
    m_host.reencodeIfTransmitting();
  };
  // Skipping moves the choice from Tx1 to Tx2, and back when it is unskipped; the generated
  // message follows when it held the moved text.
  if (on) {
    if (ui->txrb1->isChecked())
      move(2);
    if (ui->genMsg->text() == ui->tx1->text())
      ui->genMsg->setText(ui->tx2->text());
  } else {
    if (ui->txrb2->isChecked())
      move(1);
    if (ui->genMsg->text() == ui->tx2->text())
      ui->genMsg->setText(ui->tx1->text());
  }
}

void TxMessages::toggle_skipTx1()
{
  // A non-standard own call turns both skip boxes off and disables them.
  if (!std_call::standard(m_config.my_callsign())) {
    if (ui->skipTx1->isChecked() || ui->skipGrid->isChecked()) {
      m_host.common().skipTx1 = false;
      ui->skipTx1->setChecked(false);
      ui->skipGrid->setChecked(false);
    }
    ui->skipTx1->setEnabled(false);
    ui->skipGrid->setEnabled(false);
    return;
  }
  // Boxes already enabled, or a contest that forces or forbids the skip, leave the boxes as they
  // are.
  if (ui->skipTx1->isEnabled())
    return;
  auto const rules = m_config.contest();
  if (rules.force_skip_tx1 || rules.forbid_skip_tx1)
    return;
  ui->skipGrid->setEnabled(true);
  // Hound mode leaves skipTx1 disabled while skipGrid is enabled.
  if (!ui->actionEnable_hound_mode->isChecked())
    ui->skipTx1->setEnabled(true);
}

void TxMessages::styleAutoTxButton(bool on, bool autoSeq)
{
  bool const dark = m_host.darkStyle();
  auto const c = [dark](char const *colour) {
    return Radio::convert_dark(QLatin1String(colour), dark);
  };
  // On: green with rounded corners. Off: pink while AutoSeq is on, grey otherwise.
  if (on)
    ui->AutoTxButton->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;"
                       "border-width: 1px;border-radius: 5px;border-color: %3;min-width: 5em;"
                       "padding: 3px}")
            .arg(c("#000000"), c("#00ff00"), c("#000000")));
  else
    ui->AutoTxButton->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;"
                       "border-width: 1px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(c("#000000"), c(autoSeq ? "#ffbbbb" : "#e0e0e0"), c("#808080")));
}

void TxMessages::autoTxClicked(bool on)
{
  m_host.common().quickCall = on;
  styleAutoTxButton(on, m_state.autoSeq());
}

void TxMessages::showAutoSeq(bool on)
{
  QRadioButton *const rows[] = {ui->txrb1, ui->txrb2, ui->txrb3, ui->txrb4, ui->txrb5, ui->txrb6};
  // With AutoSeq the sequencer chooses the message, not the operator.
  for (auto *row : rows)
    row->setEnabled(!on);
  // A contest that forces the skip keeps Tx1 disabled even with AutoSeq off.
  if (!on && m_config.contest().force_skip_tx1)
    ui->txrb1->setEnabled(false);
}

void TxMessages::autoSeqOffForEdit()
{
  autoseq_step::EditedSend in;
  in.autoSeq = m_state.autoSeq();
  in.tab = m_host.messageTab();
  in.freeTextChosen = ui->rbFreeText->isChecked();
  in.freeTextEdited = m_freeTextEdited;
  in.tx5Chosen = ui->txrb5->isChecked();
  in.tx5Edited = m_tx5Edited;
  // The flag set here lets genStdMsgs and cqClicked turn AutoSeq back on later.
  if (!autoseq_step::auto_seq_off_for_edit(in))
    return;
  m_autoSeqOffByEdit = true;
  m_state.setAutoSeq(false);
  autoSeqClicked(false);
}

void TxMessages::autoSeqClicked(bool on)
{
  m_host.common().autoSequence = on;
  if (!m_host.txAgainPending())
    m_host.setEnableTxButtonStyle();
  showAutoSeq(on);
  if (on) {
    m_autoSeqOffByEdit = false;
    // On the quick-call tab, AutoSeq works on the generated message, so it is selected, with a
    // re-encode if the choice changed.
    if (m_host.messageTab() == 1) {
      if (m_state.selectedMessage() != StationState::GeneratedMessage)
        m_host.reencodeIfTransmitting();
      m_state.setSelectedMessage(StationState::GeneratedMessage);
      ui->rbGenMsg->setChecked(true);
    }
  }
  // While Auto Tx is off its button colour tells whether AutoSeq is on.
  if (!m_state.autoTx())
    styleAutoTxButton(false, on);
  m_host.setAutoSeqButtonStyle(on);
}

void TxMessages::enableTxTip(QString const &state)
{
  // The button's own tool tip is taken once, on the first call, and each state line is put in
  // front of it, HTML-escaped.
  if (!m_enableTxBaseTipTaken) {
    m_enableTxBaseTipTaken = true;
    m_enableTxBaseTip = ui->enableTxButton->toolTip();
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
  ui->enableTxButton->setToolTip(tip);
}
