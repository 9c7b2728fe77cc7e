// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_ENUMS_H
#define KOVA_SETTINGS_ENUMS_H

#include <QDataStream>
#include <QDebug>
#include <QRegExp>
#include <QString>

#include "settings/configuration.h"

// The settings file and every data stream hold these by enumerator name; a
// missing or unknown name reads as the first enumerator.
QDataStream &operator<<(QDataStream &, Configuration::DataMode);
QDataStream &operator>>(QDataStream &, Configuration::DataMode &);
QDebug operator<<(QDebug, Configuration::DataMode);
QString enum_to_qstring(Configuration::DataMode);

QDataStream &operator<<(QDataStream &, Configuration::Type2MsgGen);
QDataStream &operator>>(QDataStream &, Configuration::Type2MsgGen &);
QDebug operator<<(QDebug, Configuration::Type2MsgGen);
QString enum_to_qstring(Configuration::Type2MsgGen);

// The characters an operator may type into a message text; the validators of
// every message field and of the macro editor use it.
extern QRegExp const message_alphabet;

namespace cabrillo
{
  // Written in place of a missing signal report.
  extern QString const MISSING_REPORT;
}

#endif
