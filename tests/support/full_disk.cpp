// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/full_disk.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
  // The file fill() grows on the tmpfs; release() removes it.
  char const filler_name[] = ".filler";
}

namespace test_support
{
  FullDisk::FullDisk(qint64 diskBytes)
  {
    // With no folder the object stays invalid and nothing else is set up.
    if (!m_dir.isValid()) {
      m_setupError = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
      return;
    }
    // The old limit is kept for release(); with SIGXFSZ ignored a write past the limit fails with
    // EFBIG instead of ending the process.
    getrlimit(RLIMIT_FSIZE, &m_oldLimit);
    std::signal(SIGXFSZ, SIG_IGN);
    m_valid = true;
    if (qgetenv("KOVA_TEST_FULL_DISK") == "limit")
      return;
    QByteArray const options = "size=" + QByteArray::number(diskBytes) + ",mode=0700";
    QByteArray const where = QFile::encodeName(m_dir.path());
    // A failed mount (no permission) is no error: m_mounted stays false and fill() falls back to
    // the size limit.
    m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                        options.constData()) == 0;
  }

  FullDisk::~FullDisk()
  {
    // The filler and limit go first; the tmpfs is detached lazily so open files do not block it.
    release();
    if (m_mounted)
      ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
  }

  QString FullDisk::path() const
  {
    return m_dir.path();
  }

  QString FullDisk::filePath(QString const &name) const
  {
    return m_dir.filePath(name);
  }

  bool FullDisk::fill(qint64 room)
  {
    // Any filler or limit from an earlier fill() goes first, so it does not count against the new
    // room.
    release();
    if (!m_mounted) {
      qint64 largest = 0;
      for (QFileInfo const &info : QDir {m_dir.path()}.entryInfoList(QDir::Files))
        largest = qMax(largest, info.size());
      struct rlimit limit = m_oldLimit;
      // The limit holds for each file: with a largest file of 1000 bytes and room 200, any file
      // may grow to 1200 bytes.
      limit.rlim_cur = static_cast<rlim_t>(largest + room);
      m_limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
      return m_limited;
    }
    QByteArray const name = QFile::encodeName(filePath(QLatin1String(filler_name)));
    int const fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
      return false;
    QByteArray const block(64 * 1024, 'x');
    qint64 size = 0;
    // Writes 64 KiB blocks until a write fails or takes nothing; partial writes still count in
    // size.
    for (;;) {
      ssize_t const n = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
      if (n <= 0)
        break;
      size += n;
    }
    // Read straight after the loop, so it holds the failing write's error; only ENOSPC means the
    // disk is full.
    bool const full = errno == ENOSPC;
    long const page = sysconf(_SC_PAGESIZE);
    // Room rounded up to whole pages: with 4096-byte pages, room 100 frees 4096.
    qint64 const freed = (room + page - 1) / page * page;
    bool const cut = ::ftruncate(fd, qMax<qint64>(0, size - freed)) == 0;
    ::close(fd);
    // The filler must have held at least the bytes freed, or the room left would be smaller than
    // asked.
    return full && cut && size >= freed;
  }

  void FullDisk::release()
  {
    // The old limit comes back only when fill() set a new one.
    if (m_limited) {
      setrlimit(RLIMIT_FSIZE, &m_oldLimit);
      m_limited = false;
    }
    QFile::remove(filePath(QLatin1String(filler_name)));
  }

  QString FullDisk::reason() const
  {
    // ENOSPC on the tmpfs, EFBIG under the size limit, matching how fill() stops writes.
    return qt_error_string(m_mounted ? ENOSPC : EFBIG);
  }
}
