// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_THREAD_BOUND_OBJECTS_H
#define KOVA_MAINWINDOW_CYCLE_THREAD_BOUND_OBJECTS_H

#include <memory>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QThread>

#include "core/thread_shutdown.h"

namespace thread_shutdown
{
  // The deleter of a worker thread held in a std::unique_ptr: resetting or
  // destroying the holder stops the thread with a bounded wait, and deletes
  // the QThread only when it stopped. A thread left running is never
  // deleted (quit_and_wait has reported it and set abandoned()).
  struct stop_and_delete
  {
    unsigned long wait_ms;
    char const *name;  // a string literal

    void operator()(QThread *thread) const
    {
      if (!thread)
        return;
      // A thread started a moment ago may not have its event dispatcher
      // yet; a quit sent then would end its loop before the work already
      // queued to it ran. Give it the moment (within the same wait).
      QDeadlineTimer const deadline {static_cast<qint64>(wait_ms)};
      while (thread->isRunning() && !QAbstractEventDispatcher::instance(thread) &&
             !deadline.hasExpired())
        QThread::yieldCurrentThread();
      if (quit_and_wait(thread, wait_ms, name))
        delete thread;
    }
  };
}

using WorkerThread = std::unique_ptr<QThread, thread_shutdown::stop_and_delete>;

// Objects moved to a worker thread that is not running yet. Until the
// thread starts they are the holder's: destroying the holder deletes them
// (the thread's finished signal, which deletes them later, never comes for
// a thread that never ran). hand_over() gives them up once the thread runs.
class ThreadBoundObjects
{
public:
  template <typename T>
  T *adopt(T *object)
  {
    m_objects.emplace_back(object);
    return object;
  }
  void hand_over()
  {
    for (auto &object : m_objects)
      static_cast<void>(object.release());
    m_objects.clear();
  }
  std::size_t held() const { return m_objects.size(); }

private:
  std::vector<std::unique_ptr<QObject>> m_objects;
};

#endif
