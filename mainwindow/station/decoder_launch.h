// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODER_LAUNCH_H
#define KOVA_MAINWINDOW_STATION_DECODER_LAUNCH_H

#include <functional>

#include <QDir>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;
class QTime;

// Starting and stopping the decoder program zaruvu9, and the values the
// window's constructor takes from its environment.
namespace decoder_launch
{
  // Decoder threads: one core left for the program, 1 to 24.
  int thread_count(int ideal_thread_count);

  // The 14 arguments: -s key -w 1 -m threads -e appdir -a datadir -t flags -r resources.
  QStringList arguments(QString const &application_name, int ideal_thread_count,
                        QString const &app_dir, QString const &data_dir, QString const &flag_dir,
                        QString const &resource_dir);

  // The given environment with OMP_STACKSIZE=24M and KOVA_REPORT_DELETED=1.
  QProcessEnvironment environment(QProcessEnvironment const &base);

  // "<app_dir>/<program>" in native separators.
  QString program_path(QString const &app_dir, char const *program);

  // An audio buffer size from the environment: the number when it is one
  // and not 0, else -1 (no preference).
  int buffer_frames(QProcessEnvironment const &environment, QString const &name);

  // The first interval of the minute timer started at local time `now`: to
  // the next whole minute, or the one after it past half a minute.
  int first_minute_interval_ms(QTime const &now);
}

// The decoder's flag files (".lock", ".quit", ".bgabort") of one instance.
//
// They live in a directory of their own for each application name, inside
// the settings' per-user temporary directory, so that one instance's
// ".quit" never reaches another instance's decoder. The directory is made
// private (0700); the files this object created, and the directory when it
// is left empty, are removed when it is destroyed.
class FlagFiles final
{
public:
  FlagFiles(QDir const &temp_dir, QString const &application_name);
  ~FlagFiles();
  FlagFiles(FlagFiles const &) = delete;
  FlagFiles &operator=(FlagFiles const &) = delete;

  // Absolute path, empty when the directory could not be made (error()).
  QString directory() const { return m_directory; }
  QString error() const { return m_error; }
  QString path(char const *name) const;

  bool exists(char const *name) const;
  // Opens the file read-write, which creates it when missing.
  bool create(char const *name);
  bool remove(char const *name);

  // Removes a ".quit" left by an earlier run. Each failed removal asks
  // `retry` with the file's path; false from it gives up (and returns false).
  bool clear_quit(std::function<bool(QString const &)> const &retry);

private:
  QString m_directory;
  QString m_error;
  QStringList m_created;
};

namespace decoder_launch
{
  // Clears ".quit", creates ".lock" and starts the decoder with its
  // arguments and environment. False when a stale ".quit" stayed.
  bool start(QProcess &process, FlagFiles &flags, QString const &program,
             QStringList const &arguments, QProcessEnvironment const &environment,
             std::function<bool(QString const &)> const &retry_quit_removal);

  // The closing hand-shake: ".quit" created, ".lock" removed, up to
  // `wait_ms` for the decoder to end (killed otherwise), ".quit" removed.
  // True when it ended by itself.
  bool stop(QProcess &process, FlagFiles &flags, int wait_ms = 1000);
}

#endif
