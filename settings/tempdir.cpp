// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace
{
#ifdef Q_OS_UNIX
  // The existing entry at path is a directory (lstat: a link does not count)
  // owned by us and closed to everyone else.
  bool is_private_directory(QByteArray const &path)
  {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
      return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
  }
#endif
}

TempDirectory::TempDirectory(QString const &root)
{
  auto const base = QDir {root}.absolutePath();
#ifdef Q_OS_UNIX
  auto const wanted =
      QFile::encodeName(base + QStringLiteral("/KOVA-") + QString::number(::getuid()));
  if (::mkdir(wanted.constData(), 0700) == 0 || (errno == EEXIST && is_private_directory(wanted))) {
    m_path = QFile::decodeName(wanted);
    return;
  }
  // Someone else holds the name, or it is a link: never use it, make our own.
  QByteArray pattern = QFile::encodeName(base + QStringLiteral("/KOVA-XXXXXX"));
  if (::mkdtemp(pattern.data()))
    m_path = QFile::decodeName(pattern);
  else
    m_error = QStringLiteral("Cannot create a temporary directory in \"%1\": %2")
                  .arg(base, QString::fromLocal8Bit(std::strerror(errno)));
#else
  auto const wanted = base + QStringLiteral("/KOVA");
  if (QDir {}.mkpath(wanted))
    m_path = wanted;
  else
    m_error = QStringLiteral("Cannot create the temporary directory \"%1\"").arg(wanted);
#endif
}

TempDirectory::~TempDirectory() = default;

void TempDirectory::track(QString const &file_name)
{
  auto const name = QFileInfo {file_name}.fileName();
  if (!name.isEmpty() && !m_tracked.contains(name))
    m_tracked << name;
}

void TempDirectory::remove_tracked()
{
  if (m_path.isEmpty())
    return;
  for (auto const &name : qAsConst(m_tracked))
    QFile::remove(m_path + QLatin1Char('/') + name);
  m_tracked.clear();
}
