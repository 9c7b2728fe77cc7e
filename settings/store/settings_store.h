// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_STORE_SETTINGS_STORE_H
#define KOVA_SETTINGS_STORE_SETTINGS_STORE_H

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

class QByteArray;

// The settings file as the program reads and writes it. The settings
// library would read it by its own INI grammar and decode every stored value
// with a reader that trusts the counts in it: one damaged value could end
// every start. Instead the file goes through the program's own format,
// registered with the library under the INI format's text: one reader
// (ini_file, stored_value) that takes what is whole, leaves out what is
// damaged and tells which entries it left out, and a writer that writes the
// library's own text, so that the file on disk stays as it was.
//
// Every QSettings on a settings file must be opened with format(): the
// library shares what it read of a file between all objects on it, and an
// object of its own INI format would hand its reading to the others.
namespace settings_store
{
  // Registered with the settings library on first use; any thread.
  QSettings::Format format();

  // Far more than any settings file holds (the longest working-frequency
  // list the program reads, 100,000 rows, takes some 6 MiB of text); a
  // larger file is not read at all. What is read takes some 30 times its
  // size at most (a list of one-letter items), so the bound is also one on
  // the memory a file can claim.
  constexpr qint64 max_file_size = 16 * 1024 * 1024;

  // An entry left out, or read only in part, and why.
  struct Damage
  {
    QString key;  // "Section/Key", as the program asks for it
    QString why;
  };

  struct Contents
  {
    QSettings::SettingsMap values;  // what could be read, damaged lists in part
    QList<Damage> damaged;
    // The text cannot be read whole as a settings file (a line of no kind, a
    // section header left open): the values hold what could be read of it,
    // as the library's own reader would have them. A file larger than
    // max_file_size is not read at all.
    QStringList faults;
  };

  Contents read(QByteArray const &bytes);
  QByteArray write(QSettings::SettingsMap const &values);

  // What the last reading of a settings file (by its absolute path) found,
  // and whether the file as it was has been kept aside since. A file read
  // again unchanged keeps that mark.
  struct Reading
  {
    QList<Damage> damaged;
    QStringList faults;
    bool kept {false};
  };
  Reading last_reading(QString const &path);
  void mark_kept(QString const &path);
}

#endif
