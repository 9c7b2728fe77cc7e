// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_COUNTRYDAT_H
#define KOVA_LOGBOOK_COUNTRYDAT_H

#include <memory>

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QString>

#include "logbook/contestmembers.h"
#include "logbook/licensestates.h"

// The fields of a country record, the text "continent,master prefix,entity
// name,CQ zone,ITU zone" that CountryDat::find answers. One entity name
// holds a comma ("Juan de Nova, Europa"), so the zones are taken from the
// end and everything between the prefix and the zones is the name; both the
// log index and the log book's questions split records through here, so a
// zone key is always a zone.
namespace country_record
{
  struct Fields
  {
    QString continent;
    QString prefix;
    QString name;
    QString cqZone;
    QString ituZone;
    QString countryKey() const;  // continent,prefix,name
  };

  Fields split(const QString &record);
  // The record of a call that matches no country: "  ,?,<name>,  ,  ".
  QString unknown(const QString &name);
  bool isUnknown(const QString &record);
}

// Country (DXCC entity) data of callsigns from cty.dat, with the LoTW
// last-upload table, the display names of the entities, and, filled by the
// log book, the US licence states and the contest member list.
//
// A plain value: every table is implicitly shared, so the copies that the
// log index and each decoded line's log book hold cost a few reference
// counts. Reads no file but in load(); never reports a failure: a missing
// or unreadable file leaves its table empty, and find() then answers the
// unknown record. Owner's thread only.
class CountryDat
{
public:
  using VersionFunction = QDate (*)(const QByteArray &);

  // Stores the paths and the flag, empties the tables and refills the
  // display names (translated in the context "CountryDat" when asked).
  void init(const QString &ctyPath, const QString &lotwPath, bool translateNames);
  // Rebuilds the prefix table from cty.dat and the LoTW table from the LoTW
  // list; LoTW uploads older than a year before today (the computer's
  // calendar) are left out.
  void load();
  void load(const QDate &today);
  // The cty.dat step of load() on text in memory.
  void loadCtyText(const QByteArray &contents);

  // Country record of a call: exact-call entries first, then the longest
  // listed prefix of the call's effective prefix. Asked for every decoded
  // line several times over, so a plain call is judged without building a
  // string or running an expression; other text takes the general road.
  QString find(const QString &call) const;
  // The record that cty.dat lists under one key (a prefix, or "=" and a
  // call), empty when it lists no such key.
  QString listed(const QString &key) const;
  // Date ("yyyy-MM-dd") of the call's last LoTW upload, empty when none.
  QString find2(const QString &call) const;
  // The display name of a cty.dat entity name, empty when the table has none.
  QString displayName(const QString &ctyName) const { return m_names.value(ctyName); }
  // No prefix is known (no or an empty cty.dat was loaded).
  bool isEmpty() const;

  // Version date of a cty.dat text: its "=VERyyyymmdd" entry, in a text of
  // at least 300 entity header lines; invalid otherwise.
  static QDate ctyVersion(const QByteArray &contents);
  // Latest upload date of a LoTW user-activity list of at least 1,000 good
  // lines with at most one bad line in a hundred; invalid otherwise.
  static QDate lotwVersion(const QByteArray &contents);
  // The data-directory copy of the file when it is at least as new as the
  // built-in ":/<name>", else the built-in one. A data-directory copy that
  // fails its validity check never wins over a valid built-in copy.
  static QString fileToUse(const QDir &dataDir, const QString &fileName, VersionFunction version,
                           QDate *date = nullptr);

  LicenseStates &licenseStates() { return m_licenseStates; }
  const LicenseStates &licenseStates() const { return m_licenseStates; }
  ContestMembers &contestMembers() { return m_contestMembers; }
  const ContestMembers &contestMembers() const { return m_contestMembers; }

private:
  void readCty();
  void readLotw(const QDate &today);
  QString findGeneral(const QString &call) const;

  // Keys of cty.dat (prefix, or "=" + call) in a character tree, so that
  // the longest listed prefix of a call is one walk down it; built once
  // per load and shared by every copy.
  struct PrefixTable;

  QString m_ctyPath;
  QString m_lotwPath;
  std::shared_ptr<const PrefixTable> m_prefixes;
  QString m_unknown {country_record::unknown(QStringLiteral("where?"))};
  QHash<QString, QString> m_lotw;   // call to "yyyy-MM-dd"
  QHash<QString, QString> m_names;  // cty.dat entity name to display name
  bool m_translateNames {false};
  LicenseStates m_licenseStates;
  ContestMembers m_contestMembers;
};

#endif
