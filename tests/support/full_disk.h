// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_FULL_DISK_H
#define KOVA_TESTS_SUPPORT_FULL_DISK_H

#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace test_support
{
  // A folder whose disk the test fills up, so that a write stops part way
  // as on a real full disk: the kernel takes what still fits and refuses
  // the rest. Where the process may mount file systems (root, as in CI), a
  // small tmpfs is mounted on a temporary folder and writes past the room
  // left fail with "No space left on device". Elsewhere the process's file
  // size limit stands in for the disk (SIGXFSZ ignored): writes that would
  // make a file larger fail with "File too large". KOVA_TEST_FULL_DISK=limit
  // picks the second way where the first would work.
  //
  // One per process at a time: the size limit and the filler are global.
  class FullDisk
  {
  public:
    explicit FullDisk(qint64 diskBytes = 256 * 1024);
    ~FullDisk();
    FullDisk(FullDisk const &) = delete;
    FullDisk &operator=(FullDisk const &) = delete;

    bool isValid() const { return m_valid; }
    QString setupError() const { return m_setupError; }
    bool mounted() const { return m_mounted; }
    QString path() const;
    QString filePath(QString const &name) const;

    // Leaves about room bytes (whole pages on the tmpfs; beyond the largest
    // file of the folder under the size limit) for what is written next.
    bool fill(qint64 room);
    // Room again: removes the filler or lifts the limit.
    void release();
    // What the system says about a write that finds no room.
    QString reason() const;

  private:
    QTemporaryDir m_dir;
    QString m_setupError;
    bool m_valid {false};
    bool m_mounted {false};
    bool m_limited {false};
    struct rlimit m_oldLimit
    {};
  };
}

#endif
