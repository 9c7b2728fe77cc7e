// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_PEER_THREAD_H
#define KOVA_TESTS_SUPPORT_PEER_THREAD_H

#include <type_traits>

#include <QMetaObject>
#include <QObject>
#include <QThread>

// A stand-in peer (a rig's server, a radio's program) on a thread of its
// own, as the real one is a program of its own: it answers within the
// program's waits, and the pauses between the pieces of its answers keep
// their times, whatever the test's thread is busy with (a whole station
// window, on a loaded machine). The peer is made, used and deleted on its
// thread only: every look at it goes through with(), which runs there and
// waits for it.
template <typename Peer>
class PeerThread
{
public:
  PeerThread()
  {
    m_anchor.moveToThread(&m_thread);
    m_thread.start();
    call([this] { m_peer = new Peer; });
  }
  ~PeerThread()
  {
    call([this] { delete m_peer; });
    m_thread.quit();
    m_thread.wait();
  }
  PeerThread(PeerThread const &) = delete;
  PeerThread &operator=(PeerThread const &) = delete;

  template <typename F>
  auto with(F f)
  {
    using Result = std::invoke_result_t<F, Peer &>;
    if constexpr (std::is_void_v<Result>) {
      call([&] { f(*m_peer); });
    } else {
      Result result {};
      call([&] { result = f(*m_peer); });
      return result;
    }
  }

private:
  template <typename F>
  void call(F f)
  {
    QMetaObject::invokeMethod(&m_anchor, f, Qt::BlockingQueuedConnection);
  }

  QThread m_thread;
  QObject m_anchor;
  Peer *m_peer {nullptr};
};

#endif
