// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_SAT_LOG_H
#define KOVA_LOGBOOK_SAT_LOG_H

#include <QString>
#include <QtGlobal>

// The ADIF fields that describe a QSO made through an amateur satellite.
namespace sat_log
{
  // An empty value means that the field is not written.
  struct Fields
  {
    QString prop_mode;
    QString sat_name;
    QString sat_mode;
    QString band_rx;
    QString freq_rx;
  };

  // "<name:N>value" with N the number of characters; empty for an empty value.
  QString tag(const QString &name, const QString &value);
  // The non-empty fields, each after one blank, in the order prop_mode,
  // sat_name, sat_mode, band_rx, freq_rx; names upper-cased when asked.
  QString adif(const Fields &fields, bool upper);

  // The satellite fields proposed for a QSO on the QO-100 uplink; inactive,
  // with every text empty, anywhere else.
  struct Prefill
  {
    bool active {false};
    QString propMode;
    QString satName;
    QString satMode;
    QString rxFrequency;  // MHz, six decimals
  };

  // txHz is the frequency logged, rxHz the dial plus the receive audio
  // offset; the transponder's downlink lies 8089.5 MHz above its uplink.
  Prefill prefill(quint64 txHz, quint64 rxHz);

  // A typed receive frequency in MHz ("," taken as the decimal point) as
  // logged, with six decimals; empty unless it lies in (0, 300000].
  QString freq_rx(const QString &typed);

  // What the receive-frequency field accepts while typing.
  extern const char rx_typed[];
}

#endif
