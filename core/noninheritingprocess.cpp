// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/noninheritingprocess.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace
{
  // Marks every descriptor above standard error close-on-exec in the
  // calling process, with calls that are safe between fork and exec only.
  void mark_descriptors_close_on_exec()
  {
#ifdef Q_OS_UNIX
#if defined(Q_OS_LINUX) && defined(CLOSE_RANGE_CLOEXEC)
    if (0 == ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC))
      return;
#endif
    // Kernels without close_range: each descriptor number up to the limit.
    rlimit limit {};
    int top = 1024;
    if (0 == ::getrlimit(RLIMIT_NOFILE, &limit) && limit.rlim_cur != RLIM_INFINITY)
      top = static_cast<int>(qMin<rlim_t>(limit.rlim_cur, 1 << 20));
    for (int fd = 3; fd < top; ++fd) {
      int const flags = ::fcntl(fd, F_GETFD);
      if (flags >= 0 && !(flags & FD_CLOEXEC))
        ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
#endif
  }
}

class NonInheritingProcess::impl
{};

NonInheritingProcess::NonInheritingProcess(QObject *parent)
  : QProcess {parent}
  , m_ {new impl}
{}

NonInheritingProcess::~NonInheritingProcess() = default;

void NonInheritingProcess::setupChildProcess()
{
  // Marked, not closed: QProcess's own pipe that reports a failed exec to
  // the parent must stay open up to the exec, and it is close-on-exec
  // already.
  mark_descriptors_close_on_exec();
}
