// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/file_append.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

namespace
{
  QString reason(int error)
  {
    return qt_error_string(error);
  }

  // Writes all of data, going on after a short write: the call after it
  // names the reason (a full disk answers a short count first). done counts
  // the bytes that reached the file.
  int writeAll(int fd, const QByteArray &data, qint64 &done)
  {
    done = 0;
    while (done < data.size()) {
      const ssize_t n =
          ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
      if (n < 0) {
        if (errno == EINTR) {
          continue;
        }
        return errno;
      }
      if (n == 0) {
        return EIO;
      }
      done += n;
    }
    return 0;
  }

  // Cuts the file back to size; 0 when it has that size afterwards.
  int cutBack(int fd, off_t size)
  {
    if (::ftruncate(fd, size) != 0) {
      return errno;
    }
    struct stat after
    {};
    if (::fstat(fd, &after) != 0) {
      return errno;
    }
    return after.st_size == size ? 0 : EIO;
  }
}

file_append::Result file_append::append(const QString &path, const QByteArray &bytes, bool sync,
                                        const QByteArray &ifEmpty)
{
  Result result;
  if (path.isEmpty()) {
    result.failure = Result::Failure::open;
    result.error = reason(ENOENT);
    return result;
  }
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    result.failure = Result::Failure::open;
    result.error = reason(errno);
    return result;
  }
  struct stat before
  {};
  if (::fstat(fd, &before) != 0) {
    result.failure = Result::Failure::open;
    result.error = reason(errno);
    ::close(fd);
    return result;
  }
  const off_t formerSize = before.st_size;
  qint64 written = 0;
  int error =
      writeAll(fd, formerSize == 0 && !ifEmpty.isEmpty() ? ifEmpty + bytes : bytes, written);
  if (!error && sync && ::fsync(fd) != 0) {
    error = errno;
  }
  int cutError = 0;
  if (error && written > 0) {
    cutError = cutBack(fd, formerSize);
  }
  // A file system may report a deferred write failure only at the close.
  if (::close(fd) != 0 && !error && errno != EINTR) {
    error = errno;
    cutError = ::truncate(name.constData(), formerSize) == 0 ? 0 : errno;
  }
  if (error) {
    result.failure = cutError ? Result::Failure::cut : Result::Failure::write;
    result.error = reason(error);
    if (cutError) {
      result.error +=
          QCoreApplication::translate("file_append", "; the part written could not be removed: %1")
              .arg(reason(cutError));
    }
  }
  return result;
}
