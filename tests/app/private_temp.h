// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_APP_PRIVATE_TEMP_H
#define KOVA_TESTS_APP_PRIVATE_TEMP_H

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>

#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kova_test
{
  namespace detail
  {
    inline bool alive(pid_t pid)
    {
      return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    }
  }

  // A run killed while it held its shared block (a time-out, a failed check
  // that kills the station) leaves the System V segment behind, and once its
  // key file is gone nothing can reach it by name. The key file's inode is
  // then reused, and ftok gives the next run the very same key: its create
  // fails with "already exists". This removes such segments among the keys
  // of `root`'s file system: ours, unattached, their creator and last user
  // gone. A block someone still holds or may still take is never touched.
  inline void remove_orphan_blocks(QString const &root)
  {
#ifdef Q_OS_LINUX
    struct stat st;
    if (::stat(QFile::encodeName(root).constData(), &st) != 0)
      return;
    // ftok: the project byte, the low byte of the device, the inode's low 16 bits.
    auto const wanted =
        (static_cast<unsigned>('Q') << 24) | ((static_cast<unsigned>(st.st_dev) & 0xffu) << 16);
    struct shm_info info;
    int const highest = ::shmctl(0, SHM_INFO, reinterpret_cast<struct shmid_ds *>(&info));
    for (int index = 0; index <= highest; ++index) {
      struct shmid_ds segment;
      int const id = ::shmctl(index, SHM_STAT, &segment);
      if (id < 0)
        continue;
      auto const key = static_cast<unsigned>(segment.shm_perm.__key);
      if ((key & 0xffff0000u) != wanted || segment.shm_nattch != 0 ||
          segment.shm_perm.uid != ::getuid() || detail::alive(segment.shm_cpid) ||
          detail::alive(segment.shm_lpid))
        continue;
      ::shmctl(id, IPC_RMID, nullptr);
    }
#else
    Q_UNUSED(root)
#endif
  }

  // Where the runs keep their files. System V shared-memory keys are made
  // from the key file's inode (ftok keeps only its low 16 bits and the
  // device), so in the busy system temporary directory a fresh key can meet
  // a segment some other program left behind. A separate file system (the
  // RAM disk, where there is one) keeps the runs' keys apart from those;
  // what earlier runs there left is cleared before new keys are made.
  inline QString private_temp_root()
  {
    QFileInfo const shm {QStringLiteral("/dev/shm")};
    if (!shm.isDir() || !shm.isWritable())
      return QDir::tempPath();
    remove_orphan_blocks(shm.absoluteFilePath());
    return shm.absoluteFilePath();
  }
}

#endif
