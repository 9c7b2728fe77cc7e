// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_LINKPROXY_H
#define KOVA_TESTS_RIG_LINKPROXY_H

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

// Stands between a window's Hamlib network rig and Hamlib's daemon, passing
// everything on both ways, except where its misbehaviour says otherwise. It
// has a thread of its own, so that the test may block on the daemon (asking
// it through rigctl) meanwhile. Every command line the rig sent is kept.
namespace rig_test
{
  class LinkProxy
  {
  public:
    enum class Fault
    {
      none,
      cut_at_ptt_read_while_keyed,    // the first `t` after a `T 1` drops the link
      swallow_ptt_off_on_first_link,  // `T 0` after a `T 1` on the first link: never sent
      hold_ptt_on_answer,             // the answer to the first `T 1` comes `hold_ms` late
      frequency_set_not_taken_yet,    // every `F` is acknowledged but never reaches the rig
      refuse_ptt_off,                 // the first `count` `T 0` after a `T 1`: "RPRT -1"
      cut_at_return_to_receive,       // the first `F` after a release (`T 1`, then `T 0`)
      cut_at_first_mode               // the first `M` drops the link
    };

    LinkProxy(quint16 daemon_port, Fault fault, int hold_ms = 0, int count = 0)
      : m_daemonPort {daemon_port}
      , m_fault {fault}
      , m_holdMs {hold_ms}
      , m_count {count}
    {
      m_home->moveToThread(&m_thread);
      QObject::connect(&m_thread, &QThread::finished, m_home, &QObject::deleteLater);
      m_thread.start();
      QMetaObject::invokeMethod(
          m_home,
          [this] {
            auto *server = new QTcpServer {m_home};
            QObject::connect(server, &QTcpServer::newConnection, m_home, [this, server] {
              while (server->hasPendingConnections())
                pass_on(server->nextPendingConnection());
            });
            if (server->listen(QHostAddress::LocalHost, 0))
              m_port = server->serverPort();
          },
          Qt::BlockingQueuedConnection);
    }
    ~LinkProxy()
    {
      m_thread.quit();
      m_thread.wait();
    }
    LinkProxy(LinkProxy const &) = delete;
    LinkProxy &operator=(LinkProxy const &) = delete;

    bool listening() const { return 0 != m_port; }
    QString address() const { return QString {"127.0.0.1:%1"}.arg(m_port); }
    // Links opened from here on go to the daemon on that port (one started
    // after the first one died).
    void set_daemon_port(quint16 port)
    {
      std::lock_guard<std::mutex> const lock {m_mutex};
      m_daemonPort = port;
    }
    // Whether the misbehaviour has happened.
    bool struck() const
    {
      std::lock_guard<std::mutex> const lock {m_mutex};
      return m_struck;
    }
    // Push-to-talk reads since the window last commanded anything: the rig
    // link gives a radio a few polls of grace after each command before its
    // word counts, so a test that keys the radio behind the window's back
    // waits until the link is past that.
    int pttReadsSinceCommand() const
    {
      std::lock_guard<std::mutex> const lock {m_mutex};
      return m_pttReadsSinceCommand;
    }
    // Every command line the rig sent, trimmed, in order.
    QStringList lines() const
    {
      std::lock_guard<std::mutex> const lock {m_mutex};
      return m_lines;
    }
    // Answers a command itself, never passing it on, where this gives a
    // non-empty answer for it (called on the proxy's thread).
    void answer_instead(std::function<QByteArray(QString const &command)> answer)
    {
      std::lock_guard<std::mutex> const lock {m_mutex};
      m_answerInstead = std::move(answer);
    }

    // From here on each frequency set (`F`) waits here, and every line
    // after it, until pass_held() lets it through: the rig's thread waits
    // with it for the answer. Off again, everything held goes on.
    void hold_frequency_sets(bool on)
    {
      {
        std::lock_guard<std::mutex> const lock {m_mutex};
        m_holdSets = on;
      }
      if (!on)
        pass_held();
    }
    // The frequency (Hz) of the set waiting here; 0 when none waits.
    quint64 held_frequency() const
    {
      std::lock_guard<std::mutex> const lock {m_mutex};
      if (m_held.isEmpty())
        return 0;
      return static_cast<quint64>(std::llround(m_held.first().mid(2).trimmed().toDouble()));
    }
    // Lets the waiting set through with the lines after it, up to the next
    // set, which waits in its turn while sets are held.
    void pass_held()
    {
      QMetaObject::invokeMethod(
          m_home,
          [this] {
            std::lock_guard<std::mutex> const lock {m_mutex};
            int passed = 0;
            while (passed < m_held.size() &&
                   !(passed > 0 && m_holdSets && m_held.at(passed).startsWith("F ")))
              ++passed;
            if (m_heldTo)
              for (int i = 0; i < passed; ++i)
                m_heldTo->write(m_held.at(i));
            m_held.erase(m_held.begin(), m_held.begin() + passed);
          },
          Qt::BlockingQueuedConnection);
    }

  private:
    void pass_on(QTcpSocket *driver)
    {
      int const link = ++m_links;
      auto *daemon = new QTcpSocket {driver};
      quint16 port;
      {
        std::lock_guard<std::mutex> const lock {m_mutex};
        port = m_daemonPort;
      }
      daemon->connectToHost(QHostAddress::LocalHost, port);
      if (!daemon->waitForConnected(3000)) {
        driver->abort();
        return;
      }
      auto pending = std::make_shared<QByteArray>();
      auto keyed = std::make_shared<bool>(false);
      auto released = std::make_shared<bool>(false);
      // Answers held back until this moment (ms since the epoch).
      auto held_until = std::make_shared<qint64>(0);
      auto answers = std::make_shared<QByteArray>();
      auto flush = [driver, answers] {
        driver->write(*answers);
        answers->clear();
      };
      QObject::connect(
          driver, &QTcpSocket::readyRead, driver,
          [this, link, driver, daemon, pending, keyed, released, held_until] {
            *pending += driver->readAll();
            for (int end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
              auto const line = pending->left(end + 1);
              pending->remove(0, end + 1);
              auto const command = line.trimmed();
              bool pass {true};
              {
                std::lock_guard<std::mutex> const lock {m_mutex};
                m_lines << QString::fromLatin1(command);
                if (!m_held.isEmpty() || (m_holdSets && command.startsWith("F "))) {
                  m_held << line;
                  m_heldTo = daemon;
                  continue;
                }
                auto const instead =
                    m_answerInstead ? m_answerInstead(QString::fromLatin1(command)) : QByteArray {};
                if (!instead.isEmpty()) {
                  driver->write(instead);
                  continue;
                }
                // Hamlib's network commands: lower case reads, upper case sets.
                if ("t" == command)
                  ++m_pttReadsSinceCommand;
                else if (!command.isEmpty() &&
                         std::isupper(static_cast<unsigned char>(command.at(0))))
                  m_pttReadsSinceCommand = 0;
                if ("T 1" == command) {
                  if (Fault::hold_ptt_on_answer == m_fault && !m_struck) {
                    m_struck = true;
                    *held_until = QDateTime::currentMSecsSinceEpoch() + m_holdMs;
                  }
                  *keyed = true;
                  *released = false;
                } else if ("t" == command && *keyed &&
                           Fault::cut_at_ptt_read_while_keyed == m_fault && !m_struck) {
                  m_struck = true;
                  driver->abort();
                  return;
                } else if ("T 0" == command && *keyed && 1 == link &&
                           Fault::swallow_ptt_off_on_first_link == m_fault) {
                  m_struck = true;
                  pass = false;
                } else if ("T 0" == command && *keyed && Fault::refuse_ptt_off == m_fault &&
                           m_refused < m_count) {
                  ++m_refused;
                  m_struck = true;
                  driver->write("RPRT -1\n");
                  pass = false;
                } else if ("T 0" == command && *keyed) {
                  *released = true;
                } else if (command.startsWith("F ") &&
                           Fault::frequency_set_not_taken_yet == m_fault) {
                  driver->write("RPRT 0\n");
                  pass = false;
                } else if (command.startsWith("F ") && *released &&
                           Fault::cut_at_return_to_receive == m_fault && !m_struck) {
                  m_struck = true;
                  driver->abort();
                  return;
                } else if (command.startsWith("M ") && Fault::cut_at_first_mode == m_fault &&
                           !m_struck) {
                  m_struck = true;
                  driver->abort();
                  return;
                }
              }
              if (pass)
                daemon->write(line);
            }
          });
      QObject::connect(daemon, &QTcpSocket::readyRead, driver,
                       [driver, daemon, held_until, answers, flush] {
                         *answers += daemon->readAll();
                         auto const wait = *held_until - QDateTime::currentMSecsSinceEpoch();
                         if (wait > 0)
                           QTimer::singleShot(wait, driver, flush);
                         else
                           flush();
                       });
      QObject::connect(driver, &QTcpSocket::disconnected, driver, [driver, daemon] {
        daemon->disconnectFromHost();
        driver->deleteLater();
      });
      QObject::connect(daemon, &QTcpSocket::disconnected, driver,
                       [driver] { driver->disconnectFromHost(); });
    }

    quint16 m_daemonPort;
    Fault m_fault;
    int m_holdMs;
    int m_count;
    quint16 m_port {0};
    int m_links {0};
    QThread m_thread;
    QObject *m_home {new QObject};
    // A standard mutex, not a QMutex: the test and the proxy's thread share
    // what it guards, and ThreadSanitizer sees this one's locking, while
    // Qt's is inside a library built without it.
    mutable std::mutex m_mutex;
    bool m_struck {false};
    int m_refused {0};
    int m_pttReadsSinceCommand {0};
    QStringList m_lines;
    std::function<QByteArray(QString const &)> m_answerInstead;
    bool m_holdSets {false};
    // Lines held back, in order, and the daemon they go to.
    QList<QByteArray> m_held;
    QPointer<QTcpSocket> m_heldTo;
  };
}

#endif
