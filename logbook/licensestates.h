// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LICENSESTATES_H
#define KOVA_LOGBOOK_LICENSESTATES_H

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The US state of each licence's mailing address, from
// "us-license-states.txt". A grid square near a border lies in several
// states; the licence state settles which one a station is in.
//
// One sorted array of packed entries (call above, two state letters below)
// so that close to a million calls cost about 7 MB and a lookup is a binary
// search. The array is implicitly shared: the log book and every copy of it
// handed to the decode display share one table. A file is used whole or not
// at all.
class LicenseStates
{
public:
  // Version date of a valid file; the invalid date for anything else
  // (missing magic, a malformed call line, no version, a call count that
  // does not match its "# calls" line).
  static QDate version(const QByteArray &contents);

  // A file that cannot be opened, or that fails version(), empties the table.
  void load(const QString &path);
  void load(const QByteArray &contents);

  // Base-37 number of a call of 1 to 6 digits or capitals; 0 for anything
  // else ("no call").
  static quint64 pack(const QByteArray &call);
  // The longest part of a compound call that has the form of a US amateur
  // call; empty when no part has.
  static QString usBaseCall(const QString &call);

  // Two-letter licence state of the call, or empty.
  QString state(const QString &call) const;

  int size() const { return m_entries.size(); }

private:
  QVector<quint64> m_entries;
};

namespace us_states
{
  // True when the entity of the DXCC prefix belongs to the group "US".
  bool usEntity(const QString &prefix);
  // The state the station certainly is in: the only state of its square, or
  // the licence state when the square is shared and the licence state is one
  // of its states; empty otherwise or outside the US entities.
  QString clearState(const QString &prefix, const QString &grid, const QString &licenceState);
  // The text a decode pane appends to a US station's country: ", " and the
  // states its square touches, "/"-joined, or only the licence state when
  // that is one of several; empty outside the US entities or without a
  // square.
  QString suffix(const QString &prefix, const QString &grid, const QString &licenceState);
}

#endif
