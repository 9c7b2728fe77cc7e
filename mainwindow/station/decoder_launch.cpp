// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/decoder_launch.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTime>

#include "mainwindow/station/decoder_exchange.h"

namespace decoder_launch
{
  int thread_count(int ideal_thread_count)
  {
    // One core is left to the program and the result is held to 1..24: 8 gives 7, while 0 or 1
    // give 1 and 32 gives 24.
    return std::clamp(ideal_thread_count - 1, 1, 24);
  }

  QStringList arguments(QString const &application_name, int ideal_thread_count,
                        QString const &app_dir, QString const &data_dir, QString const &flag_dir,
                        QString const &resource_dir)
  {
    // The data, flag and resource directories are made absolute before the native separators, so
    // they do not depend on the decoder's working directory. The application directory is passed
    // as given.
    return {QStringLiteral("-s"), application_name,
            QStringLiteral("-w"), QStringLiteral("1"),
            QStringLiteral("-m"), QString::number(thread_count(ideal_thread_count)),
            QStringLiteral("-e"), QDir::toNativeSeparators(app_dir),
            QStringLiteral("-a"), QDir::toNativeSeparators(QDir {data_dir}.absolutePath()),
            QStringLiteral("-t"), QDir::toNativeSeparators(QDir {flag_dir}.absolutePath()),
            QStringLiteral("-r"), QDir::toNativeSeparators(QDir {resource_dir}.absolutePath())};
  }

  QProcessEnvironment environment(QProcessEnvironment const &base)
  {
    auto env = base;
    env.insert(QStringLiteral("OMP_STACKSIZE"), QStringLiteral("24M"));
    env.insert(QStringLiteral("KOVA_REPORT_DELETED"), QStringLiteral("1"));
    return env;
  }

  QString program_path(QString const &app_dir, char const *program)
  {
    return QDir::toNativeSeparators(app_dir) + QDir::separator() + QLatin1String(program);
  }

  int buffer_frames(QProcessEnvironment const &environment, QString const &name)
  {
    bool ok = false;
    // A missing variable reads as "0" and so gives -1, as does text that is not a number. "512"
    // gives 512, and a negative number passes through unchanged.
    auto const value = environment.value(name, QStringLiteral("0")).toInt(&ok);
    return ok && value != 0 ? value : -1;
  }

  int first_minute_interval_ms(QTime const &now)
  {
    int const s = now.second();
    int const ms = now.msec();
    // At 12:00:10.250, s is 10, so the result is 60000 - 10250 = 49750, the next whole minute. At
    // 12:00:45.100 the result is 60000 + 14900 = 74900, which skips to the minute after that. At
    // exactly 30 seconds the first branch is not taken.
    int const error = s > 30 ? (60 - s) * 1000 - ms : -(s * 1000 + ms);
    return 60000 + error;
  }

  bool start(QProcess &process, FlagFiles &flags, QString const &program,
             QStringList const &arguments, QProcessEnvironment const &environment,
             std::function<bool(QString const &)> const &retry_quit_removal)
  {
    // A stale ".quit" that stays ends the start before ".lock" exists or the process runs.
    if (!flags.clear_quit(retry_quit_removal))
      return false;
    // The decoder waits while ".lock" exists: it must not take the empty
    // block of start-up for a period to decode.
    flags.create(decoder_exchange::lock_file);
    process.setProcessEnvironment(environment);
    // ".lock" was created above, before this start, so the decoder finds it from its first moment.
    process.start(program, arguments, QIODevice::ReadWrite | QIODevice::Unbuffered);
    return true;
  }

  bool stop(QProcess &process, FlagFiles &flags, int wait_ms)
  {
    // Opening ".quit" read-write creates it before ".lock" is removed, so the decoder finds
    // ".quit" once it stops waiting.
    QFile quit {flags.path(decoder_exchange::quit_file)};
    quit.open(QIODevice::ReadWrite);
    flags.remove(decoder_exchange::lock_file);
    // When the process is still running after the wait, close() ends it, and the result is false.
    bool const ended = process.state() == QProcess::NotRunning || process.waitForFinished(wait_ms);
    if (!ended)
      process.close();
    quit.close();
    // ".quit" is removed afterwards so the next start does not find it as a stale file.
    flags.remove(decoder_exchange::quit_file);
    return ended;
  }
}

FlagFiles::FlagFiles(QDir const &temp_dir, QString const &application_name)
{
  // On every failure below, m_directory stays empty and error() says why. In that state exists(),
  // create() and remove() return false.
  if (temp_dir.path().isEmpty() || !temp_dir.exists()) {
    m_error = QStringLiteral("No temporary directory for the decoder's flag files");
    return;
  }
  // The name is the application name, which holds no path separator.
  auto const directory = temp_dir.absoluteFilePath(application_name);
  QFileInfo const info {directory};
  // A symbolic link is refused even when it points to a directory, and so is a plain file of that
  // name.
  if (info.isSymLink() || (info.exists() && !info.isDir())) {
    m_error = QStringLiteral("\"%1\" is not a directory").arg(directory);
    return;
  }
  if (!info.exists() && !temp_dir.mkdir(application_name)) {
    m_error = QStringLiteral("Cannot create \"%1\"").arg(directory);
    return;
  }
  // Access is limited to the owner; the result of setting the permissions is not checked.
  QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  m_directory = directory;
}

FlagFiles::~FlagFiles()
{
  if (m_directory.isEmpty())
    return;
  // Only files this object created are removed. Any other file left in the directory makes the
  // rmdir below fail, and the directory stays.
  for (auto const &name : qAsConst(m_created))
    QFile::remove(QDir {m_directory}.filePath(name));
  QDir {}.rmdir(m_directory);  // only when empty
}

QString FlagFiles::path(char const *name) const
{
  return QDir {m_directory}.filePath(QLatin1String(name));
}

bool FlagFiles::exists(char const *name) const
{
  return !m_directory.isEmpty() && QFile::exists(path(name));
}

bool FlagFiles::create(char const *name)
{
  if (m_directory.isEmpty())
    return false;
  QFile file {path(name)};
  if (!file.open(QIODevice::ReadWrite))
    return false;
  // A name is recorded once, however often it is created.
  if (!m_created.contains(QLatin1String(name)))
    m_created << QLatin1String(name);
  return true;
}

bool FlagFiles::remove(char const *name)
{
  return !m_directory.isEmpty() && QFile::remove(path(name));
}

bool FlagFiles::clear_quit(std::function<bool(QString const &)> const &retry)
{
  // When the removal fails and `retry` returns true, the loop tries again. When the file vanishes
  // meanwhile, the loop ends with true. A null `retry` gives up at the first failure.
  while (exists(decoder_exchange::quit_file)) {
    if (remove(decoder_exchange::quit_file))
      break;
    if (!retry || !retry(QFileInfo {path(decoder_exchange::quit_file)}.absoluteFilePath()))
      return false;
  }
  return true;
}
