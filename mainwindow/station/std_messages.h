// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_STD_MESSAGES_H
#define KOVA_MAINWINDOW_STATION_STD_MESSAGES_H

#include <QString>

// The six standard messages of a contact (Tx1 calling the DX station with
// the own grid, Tx2 the report, Tx3 "R" and the report, Tx4 RRR or RR73, Tx5
// 73, Tx6 the CQ) as they follow from the two calls, the report, the mode's
// message coding and the contest in force, and the small predicates the
// messages, the sequencer and the decode reader share. Pure functions of
// their arguments; the window gathers the inputs and fills its fields.
namespace std_messages
{
  // The report as the messages write it: a sign and at least two digits
  // (-7 gives "-07", 12 gives "+12").
  QString report_text(int report);
  // A report moved onto the seven reports an MSK144 short message carries.
  int msk_short_report(int report);
  // The report a caller hands over as decimal text; text that is no number
  // reads as 0.
  int report_value(QString const &text);

  // A contest that exchanges grids (or any contest, for the first flag)
  // cannot run without a usable own grid.
  bool no_grid_to_exchange(bool contestActive, bool gridExchange, QString const &myGrid);
  // One of the first four words is "73", "TNX", "TKS" or "TU".
  bool is_autoseq_73(QString const &message);
  // The add-on of a compound call is one the 72-bit coding carries.
  bool short_list(QString const &call);

  // The directed-CQ word the CQ message carries: up to two characters in
  // every mode, three or four letters only where messages have 77 bits.
  QString cq_word(QString const &direction, bool messages77);

  struct CqInput
  {
    QString ownCall;
    QString myGrid;
    QString direction;  // the operator's CQ word
    bool messages77 {true};
    bool noGridToExchange {false};
  };

  struct Cq
  {
    QString tx6;
    // The word Tx6 was built with (empty: none), and whether it is known
    // (false once Tx6 was emptied).
    QString wordInTx6;
    bool wordSet {false};
  };

  Cq cq_message(CqInput const &in);

  // How a compound own call is shown in the 72-bit modes.
  enum class Type2
  {
    fullInTx1,
    fullInTx3,
    fullInTx5Only
  };

  struct Input
  {
    QString ownCall;
    QString hisCall;
    QString myGrid;
    // Decimal text or empty.
    QString report;
    bool messages77 {true};
    // MSK144 short messages are in effect for these two calls.
    bool mskShort {false};
    bool rrr {false};
    bool houndMode {false};
    // The contest exchanges grids instead of reports.
    bool gridExchange {false};
    Type2 type2 {Type2::fullInTx3};
  };

  struct Messages
  {
    QString tx1, tx2, tx3, tx4, tx5;
    // A CQ that replaces the one of cq_message (a compound own call of the
    // short lists in the 72-bit modes); empty: keep it.
    QString tx6;
    // The report as written into the messages; empty after a 72-bit set
    // without a report.
    QString rpt;
    bool myCallStd {false};
    bool hisCallStd {false};
  };

  // Tx1 to Tx5 for a DX call that is set.
  Messages generate(Input const &in);
}

// The MSK144 short messages: two calls and a report in 40 bits.
namespace msk144
{
  // "<" DX " " OWN "> ".
  QString sh_head(QString const &hisCall, QString const &ownCall);
  // The text has the bracketed two-call head of a short message.
  bool sh_form(QString const &text);
  // The text is a short message the coder can send.
  bool sh_sendable(QString const &text);
  // Short messages are on, the mode is MSK144 and both calls fit.
  bool sh_in_effect(bool enabled, QString const &mode, QString const &ownCall,
                    QString const &hisCall);
  // The Send RRR button's text: "RRR" with the RRR option, or with short
  // messages on in MSK144 unless a DX call too long for them is named;
  // else "RR73".
  QString rrr_button_text(bool rrr, bool enabled, QString const &mode, QString const &ownCall,
                          QString const &hisCall);
}

#endif
