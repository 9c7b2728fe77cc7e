#include "settings/thread_shutdown.h"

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
      quitter->moveToThread(thread);
      QMetaObject::invokeMethod(
          quitter,
          [thread, self = quitter.data()] {
            thread->quit();
            self->deleteLater();
          },
          Qt::QueuedConnection);
    } else {
      thread->quit();
    }
    if (thread->wait(timeout_ms)) {
      // A thread that ended by itself first never ran the quit.
      delete quitter.data();
      return true;
    }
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
