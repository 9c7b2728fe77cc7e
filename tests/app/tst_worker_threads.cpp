// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPointer>
#include <QtTest>

#include "mainwindow/cycle/thread_bound_objects.h"

class TestWorkerThreads : public QObject
{
  Q_OBJECT

private slots:
  void stopped_thread_is_deleted_work_queued_before_still_runs()
  {
    auto *thread = new QThread;
    QPointer<QThread> watch {thread};
    QObject worker;
    worker.moveToThread(thread);
    thread->start();
    bool ran = false;
    {
      WorkerThread holder {thread, {5000, "Worker"}};
      // Posted before the stop: done before the thread's loop ends.
      QMetaObject::invokeMethod(
          &worker,
          [&ran] {
            QThread::msleep(50);
            ran = true;
          },
          Qt::QueuedConnection);
    }
    QVERIFY(ran);
    QVERIFY(watch.isNull());
    QVERIFY(!thread_shutdown::abandoned());
  }

  void never_started_thread_stops_at_once()
  {
    QElapsedTimer clock;
    clock.start();
    {
      WorkerThread holder {new QThread, {5000, "Idle"}};
    }
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!thread_shutdown::abandoned());
  }

  // Last: the abandoned flag stays set for the rest of the process.
  void stuck_thread_is_left_running_and_never_deleted()
  {
    QObject parent;
    auto *thread = QThread::create([] { QThread::msleep(600); });
    thread->setParent(&parent);
    QPointer<QThread> watch {thread};
    thread->start();
    {
      WorkerThread holder {thread, {50, "Stuck"}};
    }
    QVERIFY(!watch.isNull());
    QVERIFY(watch->parent() == nullptr);  // the parent may not delete it now
    QVERIFY(thread_shutdown::abandoned());
    QVERIFY(watch->wait(5000));
    delete watch.data();
  }

  // Objects moved to a thread that never ran are deleted with their holder
  // (a start-up that fails before the thread starts); once handed over,
  // the running thread deletes them as it finishes.
  void bound_objects_are_freed_on_both_paths()
  {
    QPointer<QObject> early;
    {
      WorkerThread thread {new QThread, {2000, "unstarted"}};
      ThreadBoundObjects holder;
      early = holder.adopt(new QObject);
      early->moveToThread(thread.get());
      connect(thread.get(), &QThread::finished, early.data(), &QObject::deleteLater);
      QCOMPARE(holder.held(), std::size_t {1});
    }
    QVERIFY(early.isNull());

    QPointer<QObject> late;
    {
      ThreadBoundObjects holder;
      WorkerThread thread {new QThread, {2000, "started"}};
      late = holder.adopt(new QObject);
      late->moveToThread(thread.get());
      connect(thread.get(), &QThread::finished, late.data(), &QObject::deleteLater);
      thread->start();
      holder.hand_over();
      QCOMPARE(holder.held(), std::size_t {0});
      QVERIFY(!late.isNull());
    }
    QTRY_VERIFY(late.isNull());
  }
};

QTEST_GUILESS_MAIN(TestWorkerThreads)
#include "tst_worker_threads.moc"
