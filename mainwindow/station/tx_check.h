// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_TX_CHECK_H
#define KOVA_MAINWINDOW_STATION_TX_CHECK_H

#include <QString>

// Whether a transmit message goes out as typed: the coder packs a typed text
// and echoes what a receiver will read; the verdict compares the two word by
// word. Pure functions apart from running the coder in its check form, which
// leaves the coder's call tables as they were.
namespace tx_check
{
  enum Kind
  {
    as_typed = 0,
    as_free_text = 1,
    changed = 2,
    cannot_send = 3
  };

  struct Result
  {
    int kind {as_typed};
    // The coder's echo, simplified; empty when none was made.
    QString text;
  };

  Result of(QString const &typed, int i3, int n3, QString const &echo);
  // A typed word the echo writes differently but means the same: a hashed
  // call in angle brackets, a report with or without its leading zero.
  bool same_word(QString const &typed, QString const &echoed);

  // What the message field shows for a text in a mode: the verdict whose
  // note its tooltip carries, and whether the text is marked as one that
  // will not go out as typed.
  struct FieldVerdict
  {
    Result shown;
    bool bad {false};
  };
  FieldVerdict field_verdict(QString const &text, QString const &mode);

  // The colour a typed Tx5 or free text shows and what follows it; an empty
  // colour leaves the field's style as it is.
  struct TypedInput
  {
    QString text;
    bool freeText {false};
    bool messages77 {true};
    // The text packs as a structured message (not free text).
    bool standard {false};
    // The coder's verdict (free text in the 77-bit modes only).
    Result check;
  };
  struct TypedVerdict
  {
    QString colour;
    // The free-text field's tooltip takes the check's note.
    bool showCheck {false};
    // The field is coloured by msgtype too.
    bool runMsgtype {false};
  };
  TypedVerdict typed_verdict(TypedInput const &in);
}

// The 77-bit check of one message; " ^" marks are left out of the judgement.
tx_check::Result txCheck77(QString const &text);

#endif
