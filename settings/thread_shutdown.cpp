#include "settings/thread_shutdown.h"

#include <atomic>
#include <cstdio>

#include <QAbstractEventDispatcher>
#include <QMetaObject>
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
    if (auto *dispatcher = QAbstractEventDispatcher::instance(thread))
      QMetaObject::invokeMethod(
          dispatcher, [thread] { thread->quit(); }, Qt::QueuedConnection);
    else
      thread->quit();
    if (thread->wait(timeout_ms))
      return true;
    thread->setParent(nullptr);
    some_thread_abandoned = true;
    std::fprintf(stderr, "%s did not stop within %g s, leaving it\n", name, timeout_ms / 1000.);
    return false;
  }

  bool abandoned()
  {
    return some_thread_abandoned;
  }
}
