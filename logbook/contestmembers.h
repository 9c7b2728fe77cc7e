// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_CONTESTMEMBERS_H
#define KOVA_LOGBOOK_CONTESTMEMBERS_H

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>

// Member calls of the club whose contest gives a bonus for QSOs with its
// members ("ybdxpi.txt"). A file is taken whole or not at all; a rejected or
// missing file falls back to the built-in list. The set is implicitly
// shared, so copies of the country data that carry it cost nothing.
class ContestMembers
{
public:
  void load(const QString &path, const QString &fallback = QStringLiteral(":/ybdxpi.txt"));
  // Replaces the set by the members in the contents; false (and an empty
  // set) when any entry line is malformed or there is no entry.
  bool parse(const QByteArray &contents);

  // Upper-cased, without a "-N" suffix, base call of a compound call.
  static QString key(const QString &callsign);
  // The member file carries no version: always the null date.
  static QDate version(const QByteArray &contents);

  bool contains(const QString &callsign) const;
  int size() const { return m_members.size(); }

private:
  QSet<QString> m_members;
};

#endif
