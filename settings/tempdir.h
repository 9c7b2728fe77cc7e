// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_TEMPDIR_H
#define KOVA_SETTINGS_TEMPDIR_H

#include <QString>
#include <QStringList>

// The program's directory for the decoder's flag files.
//
// The system temporary location is shared by every user, so the directory
// is per user ("KOVA-<uid>"), made with mode 0700, and a name that exists
// already is only taken when it is a real directory (not a symbolic link)
// of this user that nobody else may enter. Otherwise a fresh private
// directory is made. Several instances of one user share the directory, so
// each removes only the files it noted as its own.
class TempDirectory final
{
public:
  explicit TempDirectory(QString const &root);
  ~TempDirectory();
  TempDirectory(TempDirectory const &) = delete;
  TempDirectory &operator=(TempDirectory const &) = delete;

  // Empty when no directory could be had; error() then says why.
  QString path() const { return m_path; }
  QString error() const { return m_error; }

  // A file name inside path() that this instance created.
  void track(QString const &file_name);
  // Removes the tracked files (a symbolic link is removed, never followed).
  void remove_tracked();

private:
  QString m_path;
  QString m_error;
  QStringList m_tracked;
};

#endif
