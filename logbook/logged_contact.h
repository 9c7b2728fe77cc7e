// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGGED_CONTACT_H
#define KOVA_LOGBOOK_LOGGED_CONTACT_H

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include "core/radio.h"

// A contact as the logging dialog hands it on once the main log holds it:
// what the operator confirmed there and the ADIF record written for it.
struct LoggedContact
{
  QDateTime off;
  QString call;
  QString grid;                    // whole, as typed (the log files may cut it)
  Radio::Frequency frequency {0};  // the transmit frequency the dialog was given
  QString mode;
  QString rptSent;
  QString rptRcvd;
  QString txPower;
  QString comments;
  QString name;
  QDateTime on;
  QString eqslComments;
  QString propMode;
  QString satellite;
  QString satMode;
  QString freqRx;
  // The record with upper-case field names, without the trailing blank.
  QByteArray adif;
};

Q_DECLARE_METATYPE(LoggedContact)

#endif
