// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_TX_STEP_H
#define KOVA_MAINWINDOW_STATION_TX_STEP_H

#include <utility>

#include <QString>
#include <QStringList>

// The transmit side's decisions, kept free of widgets, timers and the clock
// so that the cycle tick can be checked case by case without a window.
namespace tx_step
{
  // The texts of the eight message entries of the main form.
  struct TxFields
  {
    QString tx1;
    QString tx2;
    QString tx3;
    QString tx4;
    QString tx5;
    QString tx6;
    QString genMsg;
    QString freeText;
  };

  // A guarded frequency range in hertz; low 0 means no range.
  struct SubBand
  {
    quint64 low {0};
    quint64 high {0};
  };

  // Why a transmission start is refused.
  enum class Halt
  {
    None = 0,
    EmptyMessage = 1,
    NoCallsign = 2,
    SuperFoxNotDecoded = 3,
    HoundCQ = 4,
  };

  // Bits of the tx_guard result.
  constexpr int guard_refuse = 0x1;
  constexpr int guard_inside_sub_band = 0x100;

  // The text of Tx message n (1-6 the Tx rows, 7 the generated message,
  // 8 the free text); any other n gives an empty text. The " ^" marks that
  // the editable rows may carry are removed.
  QString tx_message(int n, TxFields const &fields);

  // Start and end, in seconds of the two-period cycle, of the half-open
  // transmit window [start, end).
  std::pair<double, double> tx_window(double duration, int cwIdElements, double period,
                                      bool txFirst, QString const &mode);

  // The WSPR sub-band of the band that holds the on-air frequency f (Hz),
  // which the other modes keep clear; low 0 on a band without one.
  SubBand wspr_sub_band(quint64 f, QString const &mode);

  // Refuse (bit 0) and inside-the-sub-band (bit 8) for the on-air frequency f.
  int tx_guard(quint64 f, SubBand const &band, QString const &mode, bool txFrequencyJumps,
               int txAudioHz, bool calling);

  // The halt text; each ends with a blank. Empty for Halt::None.
  QString halt_reason(Halt h, QString const &hisCall);

  // Whether a message of the encoder's type is a sign-off.
  bool message_is_73(int type, QStringList const &words);

  // The report the message gives the DX station, else current unchanged.
  QString report_sent(int type, QStringList const &words, QString const &myCall,
                      QString const &myBaseCall, QString const &current);
}

// Length in seconds of one transmission of the transmit mode.
double tx_duration_s(QString const &modeTx, QString const &mode, double period);

// Whether second s of the minute starts a period of the mode, so the clock's
// style is refreshed.
bool clock_refresh_due(QString const &mode, int s);

#endif
