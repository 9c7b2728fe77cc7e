// SPDX-License-Identifier: GPL-3.0-or-later
// Push-to-talk over a rig link that misbehaves, on the station window:
// Hamlib's daemon on its dummy radio keyed over CAT, a private PulseAudio
// null sink as the sound card, and a proxy of the test's own between the
// window's Hamlib network rig and the daemon that cuts the link, swallows a
// command or holds an answer back. The daemon is asked directly whether its
// transmitter is keyed; the operator is told whenever it may be.

#include <cctype>
#include <memory>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "mainwindow/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{
  QString const keyed_warning =
      QStringLiteral("The transmitter may still be keyed: check the rig.");

  // Stands between the window's rig and the daemon, passing everything on
  // both ways, except where its misbehaviour says otherwise. It has a
  // thread of its own, so that the test may block on the daemon meanwhile.
  class LinkProxy
  {
  public:
    enum class Fault
    {
      none,
      cut_at_ptt_read_while_keyed,    // the first `t` after a `T 1` drops the link
      swallow_ptt_off_on_first_link,  // `T 0` after a `T 1` on the first link: never sent
      hold_ptt_on_answer,             // the answer to the first `T 1` comes hold_ms late
      frequency_set_not_taken_yet     // every `F` is acknowledged but never reaches the rig
    };

    LinkProxy(quint16 daemon_port, Fault fault, int hold_ms = 0)
      : m_daemonPort {daemon_port}
      , m_fault {fault}
      , m_holdMs {hold_ms}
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
    // Whether the misbehaviour has happened.
    bool struck() const
    {
      QMutexLocker const lock {&m_mutex};
      return m_struck;
    }
    // Push-to-talk reads since the window last commanded anything: the rig
    // link gives a radio a few polls of grace after each command before its
    // word counts, so a test that keys the radio behind the window's back
    // waits until the link is past that.
    int pttReadsSinceCommand() const
    {
      QMutexLocker const lock {&m_mutex};
      return m_pttReadsSinceCommand;
    }

  private:
    void pass_on(QTcpSocket *driver)
    {
      int const link = ++m_links;
      auto *daemon = new QTcpSocket {driver};
      daemon->connectToHost(QHostAddress::LocalHost, m_daemonPort);
      if (!daemon->waitForConnected(3000)) {
        driver->abort();
        return;
      }
      auto pending = std::make_shared<QByteArray>();
      auto keyed = std::make_shared<bool>(false);
      // Answers held back until this moment (ms since the epoch).
      auto held_until = std::make_shared<qint64>(0);
      auto answers = std::make_shared<QByteArray>();
      auto flush = [driver, answers] {
        driver->write(*answers);
        answers->clear();
      };
      QObject::connect(
          driver, &QTcpSocket::readyRead, driver,
          [this, link, driver, daemon, pending, keyed, held_until] {
            *pending += driver->readAll();
            for (int end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
              auto const line = pending->left(end + 1);
              pending->remove(0, end + 1);
              auto const command = line.trimmed();
              bool pass {true};
              {
                QMutexLocker const lock {&m_mutex};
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
                } else if ("t" == command && *keyed &&
                           Fault::cut_at_ptt_read_while_keyed == m_fault && !m_struck) {
                  m_struck = true;
                  driver->abort();
                  return;
                } else if ("T 0" == command && *keyed && 1 == link &&
                           Fault::swallow_ptt_off_on_first_link == m_fault) {
                  m_struck = true;
                  pass = false;
                } else if (command.startsWith("F ") &&
                           Fault::frequency_set_not_taken_yet == m_fault) {
                  driver->write("RPRT 0\n");
                  pass = false;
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
    quint16 m_port {0};
    int m_links {0};
    QThread m_thread;
    QObject *m_home {new QObject};
    mutable QMutex m_mutex;
    bool m_struck {false};
    int m_pttReadsSinceCommand {0};
  };
}

class TestWindowPttLink : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  int m_run {0};

  // A window on the daemon through the proxy, on 20 m in FT8 with a sound
  // card, Hamlib answering within `timeout_ms`; its rig on line and still.
  kova_test::Station start(LinkProxy const &proxy, int timeout_ms = 10000)
  {
    kova_test::name_application(QStringLiteral("ptt link"), ++m_run);
    // Hamlib's own answer time, from the station's Hamlib settings file.
    QDir const config {QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
    config.mkpath(QStringLiteral("."));
    QFile json {config.filePath(QStringLiteral("hamlib_settings.json"))};
    if (json.open(QIODevice::WriteOnly))
      json.write(QStringLiteral("{\"config\": {\"timeout\": \"%1\"}}").arg(timeout_ms).toUtf8());
    json.close();
    QVariantMap values;
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/Rig", "Hamlib NET rigctl");
    values.insert("Configuration/CATNetworkPort", proxy.address());
    values.insert("Configuration/Polling", 1);
    values.insert("Configuration/PTTMethod", "PTT_method_CAT");
    values.insert("Configuration/SoundOutName", "kova_null");
    values.insert("Common/Mode", "FT8");
    values.insert("Common/DialFreq", 14074000);
    auto const path = m_dir.filePath(QStringLiteral("p%1.ini").arg(m_run));
    QFile::remove(path);
    auto station = kova_test::start_station(path, &m_network, values);
    return station;
  }

  static bool settled(MainWindow &window)
  {
    auto const *dial = window.dial();
    return dial->rigStateKnown() && dial->rigState().online &&
           dial->rigState().rx_frequency == 14074000;
  }

  static QString described(MainWindow &window)
  {
    auto const *dial = window.dial();
    return QStringLiteral("known %1 online %2 rig dial %3 window dial %4 ptt %5")
        .arg(dial->rigStateKnown())
        .arg(dial->rigState().online)
        .arg(dial->rigState().rx_frequency)
        .arg(window.stationState().dialFrequency())
        .arg(dial->rigState().ptt);
  }

  // Whether the daemon's transmitter shows `keyed` within the time. Each
  // question takes a while, so the time is the clock's, not a count.
  static bool rig_keyed_becomes(rig_test::Rigctld const &daemon, bool keyed, int ms)
  {
    QString const wanted = keyed ? QStringLiteral("1") : QStringLiteral("0");
    QDeadlineTimer const deadline {ms};
    while (daemon.ask({"t"}) != wanted) {
      if (deadline.hasExpired())
        return false;
      QTest::qWait(100);  // the daemon is asked again every 100 ms
    }
    return true;
  }

  static bool told(QStringList const &messages, QString const &text)
  {
    for (auto const &message : messages)
      if (message.contains(text))
        return true;
    return false;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  void init()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    KOVA_REQUIRE_PULSE(m_pulseState);
  }

  // Tune on, and the link drops at the rig's next push-to-talk read: the
  // release on the dead link fails, the operator is told that the
  // transmitter may still be keyed, and the link opened again unkeys it.
  // A rig keyed behind the window's back (by hand, or a link that came
  // back keyed) is released at its next poll and the operator is told.
  void a_rig_keyed_unasked_is_released_and_told()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::cut_at_ptt_read_while_keyed};
    QVERIFY(proxy.listening());
    auto s = start(proxy);
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.struck(), 10000);
    QVERIFY(rig_keyed_becomes(daemon, false, 10000));
    QStringList messages;
    for (auto const &args : shown)
      messages << args.at(0).toString();
    QVERIFY2(told(messages, keyed_warning), qPrintable(messages.join(" | ")));
    QTRY_VERIFY_WITH_TIMEOUT(!tune->isChecked(), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    // keyed at the radio, not by the window, once the window's last command
    // is past its grace
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() >= 4, 15000);
    shown.clear();
    QCOMPARE(daemon.ask({"T", "1"}), QString {});
    QVERIFY(rig_keyed_becomes(daemon, false, 15000));
    messages.clear();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (auto const &args : shown)
            messages << args.at(0).toString();
          shown.clear();
          return told(messages, QStringLiteral("reported its transmitter keyed although it was "
                                               "not asked to"));
        }(),
        15000);
    // a second failure in a row asks the operator
    QMessageBox *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (box = s.window->findChild<QMessageBox *>()) != nullptr && box->isVisible(), 15000);
    QVERIFY2(box->detailedText().contains(QLatin1String("reported its transmitter keyed")),
             qPrintable(box->detailedText()));
    box->close();
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
  }

  // Keyed by hand at the radio within the grace after a retune, and Halt Tx
  // pressed before that grace is over: the poll that reads the radio keyed
  // releases it and tells the operator, instead of Halt Tx's wish for
  // receive unkeying it without a word.
  void a_rig_keyed_by_hand_in_the_grace_is_told()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::frequency_set_not_taken_yet};
    QVERIFY(proxy.listening());
    auto s = start(proxy);
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() >= 4, 15000);

    // The radio acknowledges the retune but is not there yet, so its polls
    // stay within the grace.
    QVERIFY(s.window->dial()->qsyTo(QStringLiteral("FT8"), 14076000, QString {},
                                    QStringLiteral("test")));
    // One poll reads the radio unkeyed after the retune; the operator keys
    // it before the next.
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() == 1, 15000);
    shown.clear();
    QCOMPARE(daemon.ask({"T", "1"}), QString {});
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() != 1, 15000);
    QTest::mouseClick(s.child<QPushButton>("stopTxButton"), Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(daemon, false, 15000));
    QStringList messages;
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
          for (auto const &args : shown)
            messages << args.at(0).toString();
          shown.clear();
          return told(messages, QStringLiteral("reported its transmitter keyed although it was "
                                               "not asked to"));
        }(),
        qPrintable(messages.join(" | ")), 15000);
    if (auto *box = s.window->findChild<QMessageBox *>())
      box->close();
  }

  // Tune off, and push-to-talk off never reaches the rig: Hamlib gives up
  // after its time, the operator is told that the transmitter may still be
  // keyed, and the link opened again unkeys it.
  void an_unanswered_ptt_off_is_told_and_released()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::swallow_ptt_off_on_first_link};
    QVERIFY(proxy.listening());
    auto s = start(proxy, 1500);
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(daemon, true, 10000));
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.struck(), 10000);
    QVERIFY(rig_keyed_becomes(daemon, false, 15000));
    QStringList messages;
    for (auto const &args : shown)
      messages << args.at(0).toString();
    QVERIFY2(told(messages, keyed_warning), qPrintable(messages.join(" | ")));
  }

  // The rig takes seconds to answer push-to-talk on: the window says that
  // the transmitter may already be keyed while it waits, and a Tune ended
  // meanwhile unkeys the rig once the late answer is in.
  void a_late_ptt_on_is_shown_and_released_after_a_halt()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::hold_ptt_on_answer, 4000};
    QVERIFY(proxy.listening());
    auto s = start(proxy);
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    auto *bar = s.window->statusBar();

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.struck(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->currentMessage().contains(
                                 QLatin1String("Waiting for the rig to confirm push-to-talk")),
                             3000);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));
    QTest::mouseClick(tune, Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(daemon, false, 15000));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->currentMessage().contains(QLatin1String("Waiting for the rig")),
                             5000);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
  }
};

QTEST_MAIN(TestWindowPttLink)
#include "tst_window_ptt_link.moc"
