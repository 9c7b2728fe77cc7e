// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_PICK_RULES_H
#define KOVA_MAINWINDOW_STATION_PICK_RULES_H

#include <optional>

#include <QString>
#include <QStringList>
#include <QTime>

// What a decoded line picked by the operator (a double click, a companion's
// Reply, Wait and Call) means for the station, and which message answers
// it. Pure: the window hands the line and its own state in and carries the
// answer out.
//
// The word list is the one pick_words() builds: words 0 to 4 are the line's
// columns before the message (time, SNR, offset, audio frequency, mode
// mark), the message words start at word 5.
namespace pick_step
{
  // Pick kinds: addressed to the station, a 73 without addressee, anything
  // else (a CQ, a message to another station).
  enum Kind
  {
    ToMe = 0,
    Bare73 = 1,
    Other = 2
  };

  // Whether the line may be answered at all.
  bool takes_line(bool deIsCall, QStringList const &words, QString const &baseCall);
  // What the line is with respect to the station; text is the decoded line
  // with one blank on each side, call the message's first call word.
  int kind_of(QString const &text, QString const &baseCall, QString const &call,
              QStringList const &words);
  // The message (2 to 5) answering a line addressed to the station.
  int tx_to_me(QStringList const &words, bool gridExchange, bool gridOk);

  // The picked line of a pane's text: from the character after the last
  // line break before position to the end of that line; a line break
  // inside becomes three blanks. Positions outside the text are clamped.
  QString picked_line(QString const &messages, int position);
  // The line in the decoder's column layout, and whether it is one of the
  // station's own transmissions ("Tx" in the time column's place).
  QString window_line(QString const &line, bool secondsInTime);
  bool is_tx_line(QString const &line, bool secondsInTime);
  // Whether a decode timed at seconds of day lies in an odd period of
  // periodSeconds; a period of zero or less counts as even.
  bool odd_period(int secondsOfDay, double periodSeconds);
  // The decoded line's first 47 characters, a directed CQ (CQ DX, CQ 123)
  // joined into one word, split at blanks.
  QStringList pick_words(QString const &decoded);
  // The wanted-call field with the entry added, or unchanged when the
  // entry is already in it or the list holds 20 calls.
  QString wanted_calls_with(QString const &field, QString const &entry);

  // Whether the picked line is a contest report: where the contest drops
  // report senders, such a line is not answered (its sender is in the
  // middle of another station's contact).
  bool contest_report_picked(QString const &line, QString const &mode);
  // Whether picking the line moves the station to the other period: a line
  // not the station's own, heard in the period the station sends in (the
  // first where txFirst); a Hound of a SuperFox only while its Tx period is
  // forced.
  bool switches_period(bool isTx, bool txFirst, bool oddLine, bool superFoxHound, bool forcing);
  // The Tx submode after the pick: in JT9+JT65 and not transmitting the
  // line's (JT9 or JT65, else the one sent); elsewhere the one sent, or
  // none where the line is of the other submode: such a line is not
  // answered.
  std::optional<QString> tx_submode(QString const &mode, bool transmitting, bool isJT9, bool isJT65,
                                    QString const &modeTx);
  // Whether the pick moves the Tx frequency to the line's: a changed
  // submode, Ctrl, or Tx lock (not for a Hound of a SuperFox, whose Tx
  // frequency the Fox sets).
  bool moves_tx_frequency(bool submodeChanged, bool ctrl, bool txLock, bool superFoxHound);
  // Whether the line's sender becomes the DX station anew: anything but the
  // DX call's own base call (a compound call is taken anew).
  bool new_partner(QString const &deCall, QString const &dxCall);
  // The message answering a line of kind: Tx5 to a bare 73 of the DX
  // station, toMe to one addressed to the station, else Tx1, or Tx2 where
  // Skip Tx1 is on (never for a Hound, who always calls with the grid).
  int answer_message(int kind, bool fromPartner, int toMe, bool skipTx1, bool hound);
  // Whether the pick turns the filter on: with AutoSeq and the automatic
  // filter, the filter off, at a contact's first steps (1 and 2).
  bool filter_on_pick(int qsoStep, bool autoFilter, bool autoSeq, bool filterOn);
  // What the pick does to Enable Tx: Auto Tx switches it on, unless Alt is
  // held, which halts it instead where it is on.
  enum class Keying
  {
    keep,
    enable,
    halt
  };
  Keying keying_after_pick(bool autoTx, bool alt, bool txEnabled);

  // A companion's Reply: whether the reply filter (1 CQ, 2 CQ and 73,
  // anything else every message) lets its message through, and the line as
  // the band activity pane shows it (minusZero: an offset that rounds to
  // zero written "-0.0"; wideGap: two blanks after the mode mark, as the
  // decoder may print them).
  bool reply_accepted(int filter, QString const &message);
  QString reply_line(QTime const &time, int snr, float dt, quint32 df, QString const &mode,
                     QString const &message, bool minusZero, bool wideGap = false);
}

// The message number (2 to 5) answering a line addressed to the station by
// its third message word.
int reply_tx_to_me(bool gridExchange, bool haveThird, QString const &third, bool gridOk);

// The Answer caller button's message: with grid exchange the Tx3 text; else
// Tx3 without the R of its report, or Tx2 when Tx3 carries no R report.
struct AnswerCaller
{
  QString text;
  int number {2};
};
AnswerCaller answer_caller(bool gridExchange, QString const &tx2Text, QString const &tx3Text);

#endif
