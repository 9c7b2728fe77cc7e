// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_DECODEDTEXT_H
#define KOVA_DECODES_DECODEDTEXT_H

#include <QObject>
#include <QRegularExpression>
#include <QString>

#include "decodes/phantom_decodes.h"

// FT8, FT4, FT2 and MSK144 lines carry the time as hhmmss.
bool lines_have_seconds(QString const &mode);

// One line of decoder output, parsed.
//
// The decoder prints fixed columns; a line starting "hhmm" has its message
// from column 21, one starting "hhmmss" two columns further right (the column
// shift). Lines come from outside the program: short, long, garbled or
// non-ASCII lines give zeros, empty texts and false flags, never a read past
// the end. Everything after a no-break space (what a pane appends) is
// ignored. A short-lived value built per line; only `verdict` is written
// after construction. GUI thread only.
class DecodedText final : public QObject
{
  Q_OBJECT

public:
  explicit DecodedText(QString const &text, QObject *parent = nullptr);

  // The line for display: diagnostic lines show their text translated.
  QString string() const;

  bool isDebug() const;
  bool isWrong() const;
  bool isNonStd1() const;
  bool isNonStd2() const;
  bool isDXped() const;
  bool isHint() const;
  bool isPipeline() const;
  static bool isHintMarker(QString const &text);

  bool isEnd() const;
  bool isFin() const;
  bool isJT65() const;
  bool isJT9() const;
  bool isTX() const;

  int frequencyOffset() const;
  int snr() const;
  float dt() const;
  int timeInSeconds() const;

  // The SNR as a report: "+07", "-12"; clamped to -50..49.
  QString report() const;
  // The report in a message between the two calls; true when the message is
  // standard or both calls matched and a third word exists.
  bool report(QString const &firstWordCall, QString const &secondWordCall, QString &report,
              QString &prefix, bool gridAfterR) const;
  QString call() const;
  void deCallAndGrid(QString &call, QString &grid) const;
  QString CQersCall(QString &grid, QString &direction) const;
  QString wholeMessage() const;

  int columnShift() const { return m_columnShift; }

  phantom_decodes::Verdict verdict;
  QString messageText;
  bool standardMessage {false};

private:
  QChar flag() const;

  QString m_rawLine;
  int m_columnShift {0};
};

#endif
