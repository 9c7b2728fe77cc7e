// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/leave_now.h"

#include <cstdio>
#include <cstdlib>

#include <QSharedMemory>

void leave_now(QSharedMemory &shared_memory, int status)
{
  shared_memory.detach();
  std::fflush(nullptr);
  // _Exit runs no atexit handlers or static destructors, which is why the streams are flushed just
  // before it.
  std::_Exit(status);
}
