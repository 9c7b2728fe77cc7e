// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_TX_ENCODE_H
#define KOVA_MAINWINDOW_STATION_TX_ENCODE_H

#include <QByteArray>
#include <QString>

// Turns the message to send into the transmitter's shared arrays (the tones,
// and for FT8, FT4 and FT2 the prepared waveform), on the tick that starts or
// re-encodes a transmission.
namespace tx_encode
{
  // What the encoder echoes for a message it cannot send.
  constexpr char bad_message[] = "*** bad message ***";

  struct Result
  {
    // False when the encoder refused the message: the tones are zero, no
    // waveform was made, and the transmitter must not be keyed.
    bool ok {false};
    // The message as a receiver will read it, 37 characters.
    QString msgSent;
    // The message type the JT65, JT9 and T10 encoders report (6 free
    // text); 0 in the other modes.
    int msgType {0};
  };

  // The first 37 bytes of text in the local 8-bit encoding, blank-padded.
  QByteArray message37(QString const &text);

  // Whether the transmit mode is one this encoder handles.
  bool handles(QString const &modeTx, QString const &mode);

  // Encodes for the transmit mode (FT8, FT4, FT2, MSK144, JT65, JT9, T10 and WSPR;
  // any other is refused); f0 is the audio frequency of the waveform
  // (Tx frequency less XIT). The waveform goes into the shared block under
  // its lock, so a modulator still draining the previous one sees either
  // message whole.
  Result encode(QString const &modeTx, QString const &mode, QByteArray const &message, float f0);
}

#endif
