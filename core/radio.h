// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_RADIO_H
#define KOVA_CORE_RADIO_H

#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// Frequency value types passed between every part of the program, their
// megahertz texts, and the callsign rules that country lookup, log book,
// contest code and the sequencer share. Pure functions over values; the
// regular expressions and the colour table are built before main() and only
// read afterwards, so everything here may be called from any thread.
namespace Radio
{
  using Frequency = quint64;      // hertz
  using FrequencyDelta = qint64;  // hertz (offsets, calibration)
  using Frequencies = QList<Frequency>;

  // value * 10^scale rounded to whole hertz, halves away from zero; scale 6
  // for megahertz, 3 for kilohertz. A string is parsed with the locale; text
  // that is not a number gives 0.
  Frequency frequency(const QVariant &value, int scale, const QLocale &locale = QLocale());
  FrequencyDelta frequency_delta(const QVariant &value, int scale,
                                 const QLocale &locale = QLocale());

  // Six decimals of megahertz in the locale's notation.
  QString frequency_MHz_string(Frequency f, const QLocale &locale = QLocale());
  QString frequency_MHz_string(FrequencyDelta d, const QLocale &locale = QLocale());

  // As above with a no-break space before the last three (hertz) digits.
  QString pretty_frequency_MHz_string(Frequency f, const QLocale &locale = QLocale());
  QString pretty_frequency_MHz_string(FrequencyDelta d, const QLocale &locale = QLocale());
  // value is in units of 10^scale Hz: scale 6 means the value is megahertz.
  QString pretty_frequency_MHz_string(double value, int scale, const QLocale &locale = QLocale());

  // Loose test: any text holding one or two capitals followed by a digit
  // passes, and bare prefixes such as "K" or "DL" count too. Good enough to
  // tell calls from other words of a message, not to validate a callsign.
  bool is_callsign(const QString &text);
  bool is_compound_callsign(const QString &text);

  // The longer side of the first '/', upper-cased (ties go to the right).
  QString base_callsign(const QString &call);
  // The text that decides the country of the call (portable prefixes,
  // call areas, maritime mobile).
  QString effective_prefix(const QString &call);
  // The leading prefix, e.g. "QA1" of "QA1ABC"; empty when the call does not
  // start with one.
  QString striped_prefix(const QString &call);

  // Fixed highlight colours of the light style and their dark-style
  // counterparts; other "#rrggbb" colours are darkened by rule.
  QString convert_dark(const QString &colour, bool dark);

  // level is dB relative to S9; S-units of 6 dB, or dBm with S9 = -73 dBm.
  QString convert_Smeter(int level, bool s_meter);
}

// Streams and variants carry the list under this name.
Q_DECLARE_METATYPE(Radio::Frequencies)

#endif
