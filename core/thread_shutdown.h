// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_THREAD_SHUTDOWN_H
#define KOVA_CORE_THREAD_SHUTDOWN_H

class QThread;

namespace thread_shutdown
{
  // Asks the thread's event loop to quit and waits up to timeout_ms. True
  // when the thread finished. Otherwise the thread is detached from its
  // parent and left running, abandoned() becomes true, and a line naming the
  // thread goes to standard error.
  bool quit_and_wait(QThread *thread, unsigned long timeout_ms, char const *name);

  // Some thread had to be left running: the caller must not destroy what it
  // may still touch.
  bool abandoned();
}

#endif
