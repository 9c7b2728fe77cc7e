#ifndef KOVA_TESTS_APP_PRIVATE_TEMP_H
#define KOVA_TESTS_APP_PRIVATE_TEMP_H

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace kova_test
{
  // Where the runs keep their files. System V shared-memory keys are made
  // from the key file's inode (ftok keeps only its low 16 bits and the
  // device), so in the busy system temporary directory a fresh key can meet
  // a segment some other program left behind. A separate file system (the
  // RAM disk, where there is one) keeps the runs' keys apart from those.
  inline QString private_temp_root()
  {
    QFileInfo const shm {QStringLiteral("/dev/shm")};
    return shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
  }
}

#endif
