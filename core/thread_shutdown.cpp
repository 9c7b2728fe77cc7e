// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/thread_shutdown.h"

#include <atomic>
#include <cstdio>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

namespace
{
  std::atomic<bool> some_thread_abandoned {false};
}

namespace thread_shutdown
{
  bool quit_and_wait(QThread *thread, unsigned long timeout_ms, char const *name)
  {
    if (!thread)
      return true;
    QPointer<QObject> quitter;
    if (thread->isRunning()) {
      // The quit is queued behind everything already queued to the thread,
      // through an object of its own: a thread that has only just started
      // has no event dispatcher yet, and a direct quit would then end its
      // loop the moment it starts, dropping that queued work unrun.
      quitter = new QObject;
      // It goes as the thread ends, also when something else ended the
      // thread before the queued quit ran (a thread without an event loop,
      // or one quit directly after it was left here): otherwise its pending
      // call would keep it, and the thread's data with it, for good.
      QObject::connect(thread, &QThread::finished, quitter, &QObject::deleteLater);
      quitter->moveToThread(thread);
      QMetaObject::invokeMethod(
          quitter, [thread] { thread->quit(); }, Qt::QueuedConnection);
    } else {
      thread->quit();
    }
    if (thread->wait(timeout_ms)) {
      // Still here only when the thread ended before the quitter was
      // moved to it.
      delete quitter.data();
      return true;
    }
    thread->setParent(nullptr);
    some_thread_abandoned = true;
    // stderr: a thread left running is named as it is, whatever the logging rules
    std::fprintf(stderr, "%s did not stop within %g s, leaving it\n", name, timeout_ms / 1000.);
    return false;
  }

  bool abandoned()
  {
    return some_thread_abandoned;
  }
}
