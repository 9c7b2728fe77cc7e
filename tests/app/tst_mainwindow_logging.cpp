// SPDX-License-Identifier: GPL-3.0-or-later
// Logging a contact in the station window: the log button fills the
// logging dialog, and its OK reaches the log file, the status bar and the
// wanted list, the companion programs over UDP and eQSL (a stand-in on
// 127.0.0.1), and in a contest the session log and the score.

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSettings>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "contest/contest_session.h"
#include "core/kovadatetime.h"

#include "logbook/logqso.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/mainwindow.h"
#include "network/networkmessage.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/network/fakehttpserver.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Every message the program logs, to look for secrets in.
  QMutex logged_lock;
  // Filled by keep_message, possibly from several threads, so every access holds logged_lock.
  QStringList logged_messages;
  // Set by initTestCase to the handler that was installed before, and put back by cleanupTestCase.
  QtMessageHandler previous_handler = nullptr;
  // Appends the text under the lock, then passes the message on to the earlier handler.
  void keep_message(QtMsgType type, QMessageLogContext const &context, QString const &text)
  {
    {
      QMutexLocker lock {&logged_lock};
      logged_messages << text;
    }
    previous_handler(type, context, text);
  }

  // A companion's socket on a free loopback port. The address goes in as a
  // QHostAddress and the port is given: a bare QHostAddress::LocalHost
  // converts to the port-only overload and binds port 2 on every address,
  // which another copy of this program may hold.
  bool bind_loopback(QUdpSocket &socket)
  {
    // The named QHostAddress object picks bind(address, port), and port 0 lets the system choose a
    // free port.
    QHostAddress const loopback {QHostAddress::LocalHost};
    if (socket.bind(loopback, 0)) {
      // The bind counts only when the socket is on loopback with a real port, because that port
      // goes into the settings as the companion's.
      return socket.localAddress() == loopback && socket.localPort() != 0;
    }
    qWarning() << "no loopback port:" << socket.errorString();
    return false;
  }

  // The logged-contact message as a companion reads it.
  struct LoggedMessage
  {
    // off is read first and on later in the message, in the order the reader below uses.
    QDateTime off, on;
    QString call, grid, mode, sent, rcvd, power, comments, name, op, own, ownGrid, exchSent,
        exchRcvd;
    quint64 frequency {0};
  };
  LoggedMessage read_logged(NetworkMessage::Reader &in)
  {
    LoggedMessage m;
    // Raw UTF-8 fields in wire order; 13 of the 14 slots are used.
    QByteArray t[14];
    in >> m.off >> t[0] >> t[1] >> m.frequency >> t[2] >> t[3] >> t[4] >> t[5] >> t[6] >> t[7] >>
        m.on >> t[8] >> t[9] >> t[10];
    // Listed in the same order as t, so fields[i] takes t[i]: call, grid, mode, sent, rcvd, power,
    // comments, name, then op, own and ownGrid after the on time.
    QString *fields[] {&m.call,     &m.grid, &m.mode, &m.sent, &m.rcvd,   &m.power,
                       &m.comments, &m.name, &m.op,   &m.own,  &m.ownGrid};
    for (int i = 0; i < 11; ++i) {
      *fields[i] = QString::fromUtf8(t[i]);
    }
    // The exchange pair is read only if bytes remain, so a message without it leaves both strings
    // empty.
    if (!in.atEnd()) {
      in >> t[11] >> t[12];
      m.exchSent = QString::fromUtf8(t[11]);
      m.exchRcvd = QString::fromUtf8(t[12]);
    }
    return m;
  }
}

// Each test starts its own station window under its own application name, so data directories,
// settings files and shared blocks do not meet across tests.
class TestMainWindowLogging : public QObject
{
  Q_OBJECT

private:
  // Holds every test's settings files and, through prepare_window_environment, the window
  // environment.
  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  // One network manager shared by every window these tests start.
  QNetworkAccessManager m_network;
  QSharedMemory *m_memory {nullptr};

  // A station window of its own name (and so its own data directory), on
  // the given settings.
  std::unique_ptr<MainWindow> startWindow(QString const &test, QSettings &settings,
                                          std::unique_ptr<QSharedMemory> &memory)
  {
    // Test name plus process id keeps concurrent runs and separate tests apart; QStandardPaths
    // derives the data directory from this name.
    auto const name =
        QStringLiteral("KOVA - %1 %2").arg(test).arg(QCoreApplication::applicationPid());
    // Set before the window starts, so dataDir() and the window's own files both follow it.
    QCoreApplication::setApplicationName(name);
    settings.setValue(QStringLiteral("Configuration/MyCall"), QStringLiteral("DL2OWN"));
    settings.setValue(QStringLiteral("Configuration/MyGrid"), QStringLiteral("JO62"));
    // The own call and grid reach the file before the window reads the settings.
    settings.sync();
    // The caller owns the block; each test declares `memory` before `window`, so the block is
    // destroyed after the window.
    memory = kova_test::shared_block(name);
    return kova_test::station_window(&settings, memory.get(), &m_network,
                                     kova_test::LogBookRead::done);
  }

  // Follows the latest setApplicationName, so it names the current test's data directory.
  static QString dataDir()
  {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  }

  // Fills the DX fields and logs the contact with the dialog's OK.
  static LogQSO *logContact(MainWindow &window, QString const &call, QString const &grid)
  {
    // logContact returns the dialog even when it is hidden after OK, and returns null only if the
    // window has no LogQSO child.
    window.findChild<QLineEdit *>(QStringLiteral("dxCallEntry"))->setText(call);
    window.findChild<QLineEdit *>(QStringLiteral("dxGridEntry"))->setText(grid);
    window.findChild<QPushButton *>(QStringLiteral("logQSOButton"))->click();
    auto *dialog = window.findChild<LogQSO *>();
    if (dialog) {
      dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }
    return dialog;
  }

  // Joined with '|' so a check can match a whole label by putting the separators around it.
  static QString labelTexts(MainWindow &window)
  {
    QStringList labels;
    for (auto *label : window.findChildren<QLabel *>()) {
      labels << label->text();
    }
    return labels.join(QLatin1Char('|'));
  }

private slots:
  void initTestCase()
  {
    // The window environment is placed under m_dir, so nothing lands in the user's own
    // directories.
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    // Installed for the whole run so every test's messages are kept; cleanupTestCase restores the
    // earlier handler.
    previous_handler = qInstallMessageHandler(keep_message);
  }

  void cleanupTestCase() { qInstallMessageHandler(previous_handler); }

  void logged_contact_goes_to_companions_and_eqsl()
  {
    QUdpSocket companion;
    QVERIFY(bind_loopback(companion));
    FakeHttpServer eqsl;
    QVERIFY(eqsl.listen());
    eqsl.set_handler(
        [](FakeRequest const &) { return FakeAnswer::ok("Result: 1 out of 1 records added"); });
    // A distinctive password, so any copy of it in messages or files can be found with a plain
    // search.
    auto const password = QStringLiteral("Pw-never-in-a-log-7");
    QSettings settings {m_dir.filePath(QStringLiteral("hand-off.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/UDPServer"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("Configuration/UDPServerPort"), companion.localPort());
    // ADIF over UDP is on, which is why the poll below waits for a LoggedADIF datagram as well as
    // QSOLogged.
    settings.setValue(QStringLiteral("Configuration/EnableUDP1adifSending"), true);
    settings.setValue(QStringLiteral("Configuration/EQSLUser"), QStringLiteral("DL2OWN"));
    settings.setValue(QStringLiteral("Configuration/EQSLNick"), QStringLiteral("home"));
    settings.setValue(QStringLiteral("Configuration/EQSLPasswd"), password);
    settings.setValue(QStringLiteral("Configuration/EQSLSend"), true);
    settings.setValue(QStringLiteral("Configuration/EQSLURL"), eqsl.url());
    // Turned on so the file scan at the end also covers ALL.TXT.
    settings.setValue(QStringLiteral("Configuration/WriteDecodedDebugALLTXT"), true);
    std::unique_ptr<QSharedMemory> memory;
    auto window = startWindow(QStringLiteral("hand-off"), settings, memory);
    {
      // Messages from start-up are dropped, so the password check covers what follows.
      QMutexLocker lock {&logged_lock};
      logged_messages.clear();
    }

    auto *dialog = logContact(*window, QStringLiteral("K1ABC"), QStringLiteral("FN42"));
    QVERIFY(dialog);

    QByteArray adifRecord;
    LoggedMessage logged;
    // Each poll drains every waiting datagram, keeps the last QSOLogged and the ADIF payload and
    // ignores other types; it passes once both have come, or fails after 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&]() {
          while (companion.hasPendingDatagrams()) {
            NetworkMessage::Reader in {companion.receiveDatagram().data()};
            if (in.type() == NetworkMessage::QSOLogged) {
              logged = read_logged(in);
            } else if (in.type() == NetworkMessage::LoggedADIF) {
              in >> adifRecord;
            }
          }
          return !logged.call.isEmpty() && !adifRecord.isEmpty();
        }(),
        5000);
    QCOMPARE(logged.call, QStringLiteral("K1ABC"));
    QCOMPARE(logged.grid, QStringLiteral("FN42"));
    QCOMPARE(logged.mode, QStringLiteral("FT8"));
    QCOMPARE(logged.op, QStringLiteral("DL2OWN"));
    QCOMPARE(logged.own, QStringLiteral("DL2OWN"));
    QCOMPARE(logged.ownGrid, QStringLiteral("JO62"));
    // Both times must be valid, and the start time may not come after the end time.
    QVERIFY(logged.off.isValid() && logged.on.isValid() && logged.on <= logged.off);
    // No contest: no exchange.
    QVERIFY(logged.exchSent.isEmpty() && logged.exchRcvd.isEmpty());
    // The record must open with the ADIF header and the band field; on failure the whole record is
    // printed.
    QVERIFY2(adifRecord.startsWith("\n<adif_ver:5>3.1.0\n<programid:4>KOVA\n<EOH>\n<BAND:"),
             adifRecord.constData());
    QVERIFY(adifRecord.contains("<CALL:5>K1ABC"));
    QVERIFY(adifRecord.endsWith("<EOR>"));

    // Exactly one upload is expected, and it may arrive up to 5 s later.
    QTRY_COMPARE_WITH_TIMEOUT(eqsl.requests().size(), 1, 5000);
    auto const &request = eqsl.requests().first();
    QCOMPARE(request.path(), QByteArray {"/qslcard/importADIF.cfm"});
    auto const upload = request.item(QStringLiteral("ADIFdata"));
    QVERIFY2(upload.contains(QStringLiteral("<CALL:5>K1ABC")), qPrintable(upload));
    // The upload itself carries the password; the checks below make sure no other place does.
    QVERIFY(upload.contains(password));

    // The password travels to the service and nowhere else: not into the
    // program's messages, ALL.TXT or the log files.
    QTest::qWait(100);
    {
      // All messages since start-up are joined and searched for the password.
      QMutexLocker lock {&logged_lock};
      QVERIFY(!logged_messages.join('\n').contains(password));
    }
    // Every plain file in the data directory is searched, without entering subdirectories.
    for (auto const &name : QDir {dataDir()}.entryList(QDir::Files)) {
      QFile file {QDir {dataDir()}.filePath(name)};
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY2(!file.readAll().contains(password.toUtf8()), qPrintable(name));
    }
  }

  // When the log file cannot be written, the contact must not go to companions, to eQSL or to the
  // status bar.
  void contact_not_in_the_file_is_not_announced()
  {
    QUdpSocket companion;
    QVERIFY(bind_loopback(companion));
    FakeHttpServer eqsl;
    QVERIFY(eqsl.listen());
    eqsl.set_handler([](FakeRequest const &) { return FakeAnswer::ok("Result: 1 out of 1"); });
    QSettings settings {m_dir.filePath(QStringLiteral("unwritten.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/UDPServer"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("Configuration/UDPServerPort"), companion.localPort());
    settings.setValue(QStringLiteral("Configuration/EnableUDP1adifSending"), true);
    settings.setValue(QStringLiteral("Configuration/EQSLUser"), QStringLiteral("DL2OWN"));
    settings.setValue(QStringLiteral("Configuration/EQSLNick"), QStringLiteral("home"));
    settings.setValue(QStringLiteral("Configuration/EQSLPasswd"), QStringLiteral("pw"));
    settings.setValue(QStringLiteral("Configuration/EQSLSend"), true);
    settings.setValue(QStringLiteral("Configuration/EQSLURL"), eqsl.url());
    std::unique_ptr<QSharedMemory> memory;
    auto window = startWindow(QStringLiteral("unwritten"), settings, memory);
    // A directory where the log file belongs: the append cannot open it.
    QVERIFY(QDir {dataDir()}.mkpath(QStringLiteral("vuvid_log.adi")));
    // The dialog exists as a child before any contact, so the notifier is in place before the
    // failing write.
    auto *dialog = window->findChild<LogQSO *>();
    QVERIFY(dialog);
    QList<LogNotice> notices;
    // Notices are collected in the list instead of being shown, so the test can read the first
    // one.
    dialog->setNotifier([&](LogNotice const &notice) { notices << notice; });
    // The greeting and status messages from the start are not the point.
    QTest::qWait(200);
    // Start-up datagrams are drained, so the loop after logging sees only what the log attempt
    // sends.
    while (companion.hasPendingDatagrams()) {
      companion.receiveDatagram();
    }

    logContact(*window, QStringLiteral("K1ABC"), QStringLiteral("FN42"));
    // The failed append must produce a notice, and the first one must start with "Cannot open
    // file".
    QVERIFY(!notices.isEmpty());
    QVERIFY2(notices.first().text.startsWith(QStringLiteral("Cannot open file")),
             qPrintable(notices.first().text));

    QTest::qWait(500);  // none of what comes within the time is a logged QSO
    // All datagrams that came within half a second are checked; neither logged type may be among
    // them.
    while (companion.hasPendingDatagrams()) {
      NetworkMessage::Reader in {companion.receiveDatagram().data()};
      QVERIFY(in.type() != NetworkMessage::QSOLogged);
      QVERIFY(in.type() != NetworkMessage::LoggedADIF);
    }
    // No eQSL upload and no "Logd K1ABC" label either.
    QVERIFY(eqsl.requests().isEmpty());
    QVERIFY(!labelTexts(*window).contains(QStringLiteral("Logd K1ABC")));
  }

  void contest_contact_goes_to_the_session_log_and_score()
  {
    QSettings settings {m_dir.filePath(QStringLiteral("contest.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/SpecialOpActivity"), 5);  // WW-Digi
    auto const name = QStringLiteral("KOVA - contest %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    // Two FT8 contacts in the main log from before the contest.
    QVERIFY(QDir {}.mkpath(dataDir()));
    {
      QFile main {QDir {dataDir()}.filePath(QStringLiteral("vuvid_log.adi"))};
      QVERIFY(main.open(QIODevice::WriteOnly));
      // Two older FT8 contacts in the main log, yet the labels below expect a count and score of
      // 0, so they must not count toward the contest.
      main.write("<adif_ver:5>3.1.0\n<EOH>\n"
                 "<call:5>G4AAA <gridsquare:4>IO91 <mode:3>FT8 <qso_date:8>20261201 "
                 "<time_on:6>120000 <band:3>20m <eor>\n"
                 "<call:5>F5BBB <gridsquare:4>JN18 <mode:3>FT8 <qso_date:8>20261201 "
                 "<time_on:6>121000 <band:3>20m <eor>\n");
    }
    std::unique_ptr<QSharedMemory> memory;
    // The date is read before the start and again in the check, so a session begun across midnight
    // still matches with sequence 1.
    auto const before = KOVADateTime {}.currentDateTimeUtc2().date();
    auto window = startWindow(QStringLiteral("contest"), settings, memory);
    // Without an earlier session the day's first one starts and is
    // remembered (the day read on both sides of the start, for midnight).
    auto const session =
        settings.value(QStringLiteral("Common/ZOVI_vozazed/ContestLogs/ww-digi")).toString();
    QVERIFY2(session == contest_session::file_name(QStringLiteral("ww-digi"), before, 1) ||
                 session == contest_session::file_name(QStringLiteral("ww-digi"),
                                                       KOVADateTime {}.currentDateTimeUtc2().date(),
                                                       1),
             qPrintable(session));
    auto labels = labelTexts(*window);
    // The three forms match "FT8  0" as a whole label in the middle, at the start or at the end of
    // the joined text.
    QVERIFY2(labels.contains(QStringLiteral("|FT8  0|")) || labels.startsWith("FT8  0|") ||
                 labels.endsWith("|FT8  0"),
             qPrintable(labels));
    QVERIFY2(labels.contains(QStringLiteral("0M x 0P = 0")), qPrintable(labels));

    auto *dialog = logContact(*window, QStringLiteral("K1ABC"), QStringLiteral("FN42"));
    QVERIFY(dialog);
    // The typed grid's points come with the contact.
    auto const comments = dialog->findChild<QLineEdit *>(QStringLiteral("comments"))->text();
    // The points are added to the end of the dialog's comments field before OK.
    QVERIFY2(comments.endsWith(QStringLiteral(" - 3 points")), qPrintable(comments));

    // The stored session name is relative to the data directory.
    QFile contestLog {QDir {dataDir()}.filePath(session)};
    QVERIFY(contestLog.open(QIODevice::ReadOnly));
    QVERIFY(contestLog.readAll().contains("<call:5>K1ABC"));
    labels = labelTexts(*window);
    // JO62 to FN42 is about 6,000 km: 3 points in WW-Digi; one field.
    QVERIFY2(labels.contains(QStringLiteral("1M x 3P = 3")), qPrintable(labels));
    // The label counts contacts, not points: one contact worth 3 points shows "FT8  1", never "FT8
    // 3".
    QVERIFY2(labels.contains(QStringLiteral("FT8  1")), qPrintable(labels));
    QVERIFY2(!labels.contains(QStringLiteral("FT8  3")), qPrintable(labels));
    for (auto *label : window->findChildren<QLabel *>()) {
      if (label->text() == QLatin1String("FT8  1")) {
        // The contact-count label carries the contest name as its tooltip.
        QCOMPARE(label->toolTip(), QStringLiteral("WW-Digi"));
      }
      // The last-logged label gives way to the contest's count and score.
      QVERIFY(!label->text().startsWith(QLatin1String("Logd ")) || label->isHidden());
    }
  }

  // prepare opens the dialog, reads its comments and hides it without OK, so nothing is logged and
  // the next click fills the dialog afresh.
  void ybdxpi_points_need_a_grid()
  {
    QSettings settings {m_dir.filePath(QStringLiteral("ybdxpi.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/SpecialOpActivity"), 7);  // YBDXPI-FT8
    std::unique_ptr<QSharedMemory> memory;
    auto window = startWindow(QStringLiteral("ybdxpi"), settings, memory);
    auto *dialog = window->findChild<LogQSO *>();
    QVERIFY(dialog);
    auto *comments = dialog->findChild<QLineEdit *>(QStringLiteral("comments"));
    auto prepare = [&](QString const &call, QString const &grid) {
      window->findChild<QLineEdit *>(QStringLiteral("dxCallEntry"))->setText(call);
      window->findChild<QLineEdit *>(QStringLiteral("dxGridEntry"))->setText(grid);
      window->findChild<QPushButton *>(QStringLiteral("logQSOButton"))->click();
      auto const text = comments->text();
      dialog->hide();
      return text;
    };
    // DL2OWN works a station of another continent: 3 points with a grid to
    // log, none without one.
    QVERIFY2(prepare(QStringLiteral("JA1XYZ"), QStringLiteral("PM95")).endsWith(" - 3 points"),
             qPrintable(comments->text()));
    // With no grid, the comments hold no points text at all.
    QVERIFY2(!prepare(QStringLiteral("JA1XYZ"), QString {}).contains(QStringLiteral("point")),
             qPrintable(comments->text()));
    // A station in the own grid JO62 is expected to bring 1 point.
    QVERIFY2(prepare(QStringLiteral("DL1ABC"), QStringLiteral("JO62")).endsWith(" - 1 point"),
             qPrintable(comments->text()));
  }

  void old_contest_session_with_contacts_asks_and_can_start_anew()
  {
    QSettings settings {m_dir.filePath(QStringLiteral("session.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/SpecialOpActivity"), 5);  // WW-Digi
    auto const name = QStringLiteral("KOVA - session %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto const today = KOVADateTime {}.currentDateTimeUtc2().date();
    auto const slug = QStringLiteral("ww-digi");
    // A session file dated ten days back, sequence 1, holding one contact.
    auto const old = contest_session::file_name(slug, today.addDays(-10), 1);
    QVERIFY(QDir {}.mkpath(dataDir()));
    {
      QFile log {QDir {dataDir()}.filePath(old)};
      QVERIFY(log.open(QIODevice::WriteOnly));
      log.write("<adif_ver:5>3.1.0\n<EOH>\n<call:5>G4AAA <gridsquare:4>IO91 <mode:3>FT8 "
                "<qso_date:8>20261201 <time_on:6>120000 <band:3>20m <eor>\n");
    }
    auto const key = QStringLiteral("Common/ZOVI_vozazed/ContestLogs/ww-digi");
    // Stored as the current session, so the window opens it at start.
    settings.setValue(key, old);
    std::unique_ptr<QSharedMemory> memory;
    auto window = startWindow(QStringLiteral("session"), settings, memory);
    // The old log opens at once; the question follows on the event loop.
    // JO62 to IO91 is about 1,000 km: one point.
    QVERIFY2(labelTexts(*window).contains(QStringLiteral("1M x 1P = 1")),
             qPrintable(labelTexts(*window)));
    QMessageBox *question = nullptr;
    // QTRY polls because the question is posted on the event loop; the assignment happens inside
    // the condition.
    QTRY_VERIFY((question = window->findChild<QMessageBox *>()) != nullptr);
    QVERIFY(question->text().contains(old));
    QVERIFY(question->text().contains(QStringLiteral("QSOs in it: 1")));
    // The default button, the one Enter would press, must be "Start a new log".
    auto *fresh = question->defaultButton();
    QCOMPARE(fresh->text(), QStringLiteral("Start a new log"));
    fresh->click();

    // Waits until the window stores a new session name under the same key.
    QTRY_VERIFY(settings.value(key).toString() != old);
    auto const started = settings.value(key).toString();
    QDate startedOn;
    int sequence = 0;
    QVERIFY(contest_session::parse(started, slug, &startedOn, &sequence));
    // The new session may be dated today or tomorrow, in case midnight passed during the test.
    QVERIFY(startedOn >= today && startedOn <= today.addDays(1));
    QCOMPARE(sequence, 1);
    // The fresh session starts at a score of 0.
    QVERIFY2(labelTexts(*window).contains(QStringLiteral("0M x 0P = 0")),
             qPrintable(labelTexts(*window)));
    logContact(*window, QStringLiteral("K1ABC"), QStringLiteral("FN42"));
    // Logging a contact creates the new session's file in the data directory.
    QVERIFY(QFile::exists(QDir {dataDir()}.filePath(started)));
  }

  // endAhead is the expected number of seconds from the button press to the dialog's end time: 14
  // for an ordinary station, 0 for Hound.
  void hound_logs_at_once_and_whitens_the_dx_call_data()
  {
    QTest::addColumn<bool>("hound");
    QTest::addColumn<int>("endAhead");
    QTest::addColumn<QString>("dxColour");
    QTest::newRow("station: end covers the closing 73") << false << 14 << "#7fff7f";
    QTest::newRow("Hound: end is the moment of logging") << true << 0 << "#ffffff";
  }

  void hound_logs_at_once_and_whitens_the_dx_call()
  {
    QFETCH(bool, hound);
    QFETCH(int, endAhead);
    QFETCH(QString, dxColour);
    QSettings settings {m_dir.filePath(QStringLiteral("hound-%1.ini").arg(hound)),
                        settings_store::format()};
    // The prompt is turned on, so the button opens the dialog and the times can be read before OK.
    settings.setValue(QStringLiteral("Configuration/PromptToLog"), true);
    std::unique_ptr<QSharedMemory> memory;
    auto window = startWindow(QStringLiteral("hound %1").arg(hound), settings, memory);
    window->findChild<QAction *>(QStringLiteral("actionEnable_hound_mode"))->setChecked(hound);
    auto *dxCall = window->findChild<QLineEdit *>(QStringLiteral("dxCallEntry"));
    dxCall->setText(QStringLiteral("K1ABC"));
    auto const pressed = QDateTime::currentDateTimeUtc();
    window->findChild<QPushButton *>(QStringLiteral("logQSOButton"))->click();
    auto *dialog = window->findChild<LogQSO *>();
    QVERIFY(dialog && dialog->isVisible());
    auto const end =
        dialog->findChild<QDateTimeEdit *>(QStringLiteral("end_date_time"))->dateTime();
    // The end time may differ from press time plus endAhead by at most 2 s.
    QVERIFY2(qAbs(pressed.secsTo(end) - endAhead) <= 2, qPrintable(end.toString()));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    auto const sheet = dxCall->styleSheet();
    // Both forms of the sheet, with the second argument true or false, are accepted, so only the
    // colour is checked.
    QVERIFY2(sheet == window_style::dx_call_sheet(dxColour, false) ||
                 sheet == window_style::dx_call_sheet(dxColour, true),
             qPrintable(sheet));
  }

  // Builds the window directly, with its own shared block, instead of going through startWindow.
  void logged_contact_reaches_the_window()
  {
    auto const name =
        QStringLiteral("KOVA - logging test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QSettings settings {m_dir.filePath(QStringLiteral("s.ini")), settings_store::format()};
    settings.setValue(QStringLiteral("Configuration/MyCall"), QStringLiteral("DL2OWN"));
    settings.setValue(QStringLiteral("Configuration/MyGrid"), QStringLiteral("JO62"));
    // This test creates the block itself; declared before the window, it is destroyed after it.
    QSharedMemory memory {name};
    memory.create(13692348);
    MainWindow window {true, &settings,  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    // Waits until start-up has settled before the fields are filled.
    kova_test::settle_start(window);
    window.findChild<QLineEdit *>(QStringLiteral("dxCallEntry"))->setText(QStringLiteral("K1ABC"));
    window.findChild<QLineEdit *>(QStringLiteral("dxGridEntry"))->setText(QStringLiteral("FN42"));
    auto *wanted = window.findChild<QLineEdit *>(QStringLiteral("wantedCall"));
    wanted->setText(QStringLiteral("G4AAA,K1ABC,F5BBB"));
    // With this box checked, the expected wanted list after logging has K1ABC removed and the
    // other two calls kept in order.
    window.findChild<QCheckBox *>(QStringLiteral("cbClearCallsign"))->setChecked(true);

    window.findChild<QPushButton *>(QStringLiteral("logQSOButton"))->click();
    auto *dialog = window.findChild<LogQSO *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("call"))->text(),
             QStringLiteral("K1ABC"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("grid"))->text(),
             QStringLiteral("FN42"));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

    QFile log {QDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}.filePath(
        QStringLiteral("vuvid_log.adi"))};
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Call, grid and mode must be written side by side in this order in the log file.
    QVERIFY(log.readAll().contains("<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8"));
    QCOMPARE(wanted->text(), QStringLiteral("G4AAA,F5BBB"));
    QStringList labels;
    for (auto *label : window.findChildren<QLabel *>()) {
      labels << label->text();
    }
    QVERIFY2(labels.contains(QStringLiteral("FT8  1")), qPrintable(labels.join('|')));
    // Outside a contest the window shows both the contact count and the last-logged call.
    QVERIFY2(labels.contains(QStringLiteral("Logd K1ABC")), qPrintable(labels.join('|')));
  }
};

// QTEST_MAIN runs the tests under an application object that can hold the widgets the window
// creates.
QTEST_MAIN(TestMainWindowLogging)
#include "tst_mainwindow_logging.moc"
