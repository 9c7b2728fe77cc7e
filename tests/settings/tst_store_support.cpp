// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "core/thread_shutdown.h"
#include "settings/secretstore.h"
#include "settings/tempdir.h"
#include "tests/support/secret_answers.h"

namespace
{
  QString per_user_name(QString const &root)
  {
    return root + QStringLiteral("/KOVA-") + QString::number(::getuid());
  }

  int mode_of(QString const &path)
  {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0
               ? static_cast<int>(st.st_mode & 0777)
               : -1;
  }

  void touch(QString const &path)
  {
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
}

class TestStoreSupport : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void temp_directory_is_private()
  {
    QTemporaryDir root;
    TempDirectory temp {root.path()};
    QCOMPARE(temp.path(), per_user_name(root.path()));
    QCOMPARE(mode_of(temp.path()), 0700);
    // A second instance of the same user shares it.
    TempDirectory second {root.path()};
    QCOMPARE(second.path(), temp.path());
  }

  // A name planted by someone else is never used: not a link to elsewhere,
  // not a directory others may enter.
  void planted_names_are_refused_data()
  {
    QTest::addColumn<bool>("as_link");
    QTest::newRow("symbolic link") << true;
    QTest::newRow("open directory") << false;
  }

  void planted_names_are_refused()
  {
    QFETCH(bool, as_link);
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    auto const name = per_user_name(root.path());
    if (as_link)
      QVERIFY(QFile::link(elsewhere.path(), name));
    else {
      QVERIFY(QDir {}.mkdir(name));
      QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::WriteOther));
    }
    TempDirectory temp {root.path()};
    QVERIFY(!temp.path().isEmpty());
    QVERIFY(temp.path() != name);
    QVERIFY(!temp.path().startsWith(elsewhere.path()));
    QCOMPARE(mode_of(temp.path()), 0700);
  }

  void only_own_files_are_removed()
  {
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    TempDirectory temp {root.path()};
    auto const dir = QDir {temp.path()};
    touch(dir.filePath(QStringLiteral(".lock")));
    touch(dir.filePath(QStringLiteral(".quit")));
    touch(elsewhere.filePath(QStringLiteral("target")));
    // A link in place of one of our files is removed, its target left alone.
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("target")),
                        dir.filePath(QStringLiteral(".bgabort"))));
    temp.track(QStringLiteral(".lock"));
    temp.track(QStringLiteral(".bgabort"));
    temp.remove_tracked();
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral(".lock"))));
    QVERIFY(!QFileInfo {dir.filePath(QStringLiteral(".bgabort"))}.isSymLink());
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral(".quit"))));  // another instance's
    QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("target"))));
    QVERIFY(dir.exists());
  }

  void memory_secret_store()
  {
    MemorySecretStore store;
    QString value;
    QCOMPARE(store.read(QStringLiteral("k"), &value), SecretStore::Result::not_found);
    QCOMPARE(store.write(QStringLiteral("k"), QStringLiteral("v")), SecretStore::Result::ok);
    QCOMPARE(store.read(QStringLiteral("k"), &value), SecretStore::Result::ok);
    QCOMPARE(value, QStringLiteral("v"));
    QCOMPARE(store.write(QStringLiteral("k"), {}), SecretStore::Result::ok);
    QCOMPARE(store.read(QStringLiteral("k"), &value), SecretStore::Result::not_found);
  }

  // Without a keychain service (as on a build machine) the desktop store
  // says so promptly instead of blocking start-up.
  void desktop_keychain_answers()
  {
    // No keychain service, whatever the machine offers: a bus of its own
    // would activate one, which then outlives the test.
    QTemporaryDir nowhere;
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(nowhere.filePath("no-bus")));
    auto store = make_keychain_store(QStringLiteral("kova-test-never-written"));
    QElapsedTimer timer;
    timer.start();
    QString value;
    auto const result = kova_test::read_secret(*store, QStringLiteral("no such entry"), &value);
    QVERIFY(result.has_value());
    QVERIFY(*result != SecretStore::Result::ok);
    QVERIFY(timer.elapsed() < 11000);
  }

  // Work queued to a thread that has only just started runs before it
  // quits: its event loop may not exist yet when the quit is asked for.
  void work_queued_before_the_quit_runs()
  {
    for (int round = 0; round < 50; ++round) {
      QThread thread;
      QObject worker;
      worker.moveToThread(&thread);
      std::atomic<bool> ran {false};
      thread.start();
      QMetaObject::invokeMethod(
          &worker, [&ran] { ran = true; }, Qt::QueuedConnection);
      QVERIFY(thread_shutdown::quit_and_wait(&thread, 5000, "Test"));
      QVERIFY2(ran, qPrintable(QStringLiteral("round %1").arg(round)));
    }
  }

  void thread_that_hangs_is_left()
  {
    QThread thread;
    thread.start();
    QSemaphore started;
    QSemaphore release;
    QObject blocker;
    blocker.moveToThread(&thread);
    QMetaObject::invokeMethod(
        &blocker,
        [&started, &release] {
          started.release();
          release.acquire();
        },
        Qt::QueuedConnection);
    QVERIFY(started.tryAcquire(1, 5000));
    QVERIFY(!thread_shutdown::quit_and_wait(&thread, 100, "Test"));
    QVERIFY(thread_shutdown::abandoned());
    release.release();
    QVERIFY(thread.wait(5000));

    QThread quick;
    quick.start();
    QVERIFY(thread_shutdown::quit_and_wait(&quick, 5000, "Quick"));
  }

  // A thread left running that then ends without the quit asked for (it has
  // no event loop, or it is quit directly) takes the asking with it: the
  // leak checker of the sanitizer build sees what would stay behind.
  void thread_left_and_ended_elsewhere_leaves_nothing_data()
  {
    QTest::addColumn<bool>("event_loop");
    QTest::newRow("no event loop") << false;
    QTest::newRow("quit directly") << true;
  }

  void thread_left_and_ended_elsewhere_leaves_nothing()
  {
    QFETCH(bool, event_loop);
    QSemaphore busy;
    QSemaphore release;
    auto const block = [&busy, &release] {
      busy.release();
      release.acquire();
    };
    std::unique_ptr<QThread> thread;
    QObject blocker;
    if (event_loop) {
      thread = std::make_unique<QThread>();
      blocker.moveToThread(thread.get());
      QMetaObject::invokeMethod(&blocker, block, Qt::QueuedConnection);
    } else {
      thread.reset(QThread::create(block));
    }
    thread->start();
    // The quit is asked for while the thread is busy, as with a hanging rig.
    QVERIFY(busy.tryAcquire(1, 5000));
    QVERIFY(!thread_shutdown::quit_and_wait(thread.get(), 100, "Test"));
    if (event_loop)
      thread->quit();
    release.release();
    QVERIFY(thread->wait(5000));
  }
};

QTEST_MAIN(TestStoreSupport)
#include "tst_store_support.moc"
