// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "core/kovadatetime.h"
#include "logbook/externallogger.h"

// The hand-off of a logged QSO to an external logger, against a logger
// played by a TCP server on 127.0.0.1.
class TestExternalLogger : public QObject
{
  Q_OBJECT

private slots:
  // Runs before each test function: a new temporary directory and server, so no test sees
  // another's listener, trace file or received bytes, and the clock is pinned to one instant so
  // every trace line carries the same predictable time stamp.
  void init();
  void replies_data();
  void replies();
  void silent_logger_costs_the_wait_only();
  void no_logger_listening();
  void unwritable_trace_still_hands_off();

private:
  // A logger that reads the whole command and answers with reply (nothing
  // when reply is null).
  void listen(const QByteArray &reply);
  // What the finished signal carried: the outcome and the reply bytes as the logger received them.
  struct Result
  {
    ExternalLogger::Outcome outcome;
    QByteArray reply;
  };
  Result run(ExternalLogger &logger, quint16 port, bool trace, const QString &record);

  // Recreated for each test; holds the trace file, whose presence or content the tests check.
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<QTcpServer> m_server;
  // Every byte any peer sent, appended across readyRead chunks so a command split over several
  // reads is still parsed and compared whole.
  QByteArray m_received;
  // Given to the logger by pointer, so the pinned time is what appears in the trace.
  KOVADateTime m_clock;
};

namespace
{
  // One non-ASCII letter makes the UTF-8 byte count one more than the character count, so a length
  // taken from characters would not match.
  const QString record =
      QStringLiteral("<BAND:3>20m <STATION_CALLSIGN:6>DL2OWN <CALL:5>K1ABC <NAME:4>Jörg <EOR> ");
}

void TestExternalLogger::init()
{
  m_dir = std::make_unique<QTemporaryDir>();
  m_server = std::make_unique<QTcpServer>();
  m_received.clear();
  m_clock.pin_system_time(
      QDateTime {QDate {2026, 12, 12}, QTime {10, 0, 1, 250}, Qt::UTC}.toMSecsSinceEpoch());
}

void TestExternalLogger::listen(const QByteArray &reply)
{
  // Listening without a port lets the system pick a free one; the tests read it back through
  // serverPort.
  QVERIFY(m_server->listen(QHostAddress::LocalHost));
  connect(m_server.get(), &QTcpServer::newConnection, this, [this, reply]() {
    QTcpSocket *peer = m_server->nextPendingConnection();
    connect(peer, &QTcpSocket::readyRead, this, [this, peer, reply]() {
      m_received += peer->readAll();
      // The reply waits for the whole body. The number after "<parameters:" (12 characters, hence
      // the offsets) says how many bytes follow "> ". With this record the header reads
      // "<parameters:73> ", so the reply goes out once 73 body bytes have arrived.
      const int open = m_received.indexOf("<parameters:");
      const int close = m_received.indexOf("> ", open);
      if (open < 0 || close < 0) {
        return;
      }
      const int length = m_received.mid(open + 12, close - open - 12).toInt();
      // A null reply makes a logger that reads but never answers; QByteArray {} is null, so
      // silent_logger_costs_the_wait_only takes this path.
      if (m_received.size() - (close + 2) >= length && !reply.isNull()) {
        peer->write(reply);
      }
    });
  });
}

TestExternalLogger::Result TestExternalLogger::run(ExternalLogger &logger, quint16 port, bool trace,
                                                   const QString &text)
{
  // The spy exists before send, so a finished emitted while send is still running is caught too.
  QSignalSpy done {&logger, &ExternalLogger::finished};
  logger.send(QStringLiteral("127.0.0.1"), port, trace, text);
  // QTRY macros return from the enclosing function on failure, which needs a void function; the
  // lambda gives them one, so run can still return a Result.
  [&] { QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000); }();
  // With no signal after five seconds the comparison has already failed; these fallbacks only keep
  // done[0] from being read on an empty spy.
  return {done.isEmpty() ? ExternalLogger::Outcome::noConnection
                         : done[0][0].value<ExternalLogger::Outcome>(),
          done.isEmpty() ? QByteArray {} : done[0][1].toByteArray()};
}

// The outcome travels as int in the data table. Only an upper-case "NAK" reply counts as rejected
// here; lower case and a two-byte "NA" are accepted, and only the rejection raises a notice.
void TestExternalLogger::replies_data()
{
  QTest::addColumn<QByteArray>("reply");
  QTest::addColumn<int>("outcome");
  QTest::addColumn<QString>("shown");
  QTest::newRow("ACK") << QByteArray {"ACK"} << int(ExternalLogger::Outcome::accepted) << "";
  QTest::newRow("lower-case nak") << QByteArray {"nak"} << int(ExternalLogger::Outcome::accepted)
                                  << "";
  QTest::newRow("NA is too short")
      << QByteArray {"NA"} << int(ExternalLogger::Outcome::accepted) << "";
  // The explicit size of 16 keeps the zero byte and what follows it in the reply; the expected
  // notice text stops at the zero byte.
  QTest::newRow("NAK up to a zero byte")
      << QByteArray {"NAK dupe\0garbage", 16} << int(ExternalLogger::Outcome::rejected)
      << "NAK dupe QSO data rejected by external software";
}

void TestExternalLogger::replies()
{
  QFETCH(QByteArray, reply);
  QFETCH(int, outcome);
  QFETCH(QString, shown);
  listen(reply);
  const QString tracePath = m_dir->filePath(QStringLiteral("tcptrace.txt"));
  ExternalLogger logger {&m_clock, tracePath};
  QList<LogNotice> notices;
  connect(&logger, &ExternalLogger::notice, this, [&](const LogNotice &n) { notices << n; });
  const auto result = run(logger, m_server->serverPort(), true, record);
  QCOMPARE(int(result.outcome), outcome);
  QCOMPARE(result.reply, reply);

  // The length counts the record's bytes, so a name with an umlaut makes
  // it one more than the characters.
  const QByteArray body = record.toUtf8();
  QCOMPARE(body.size(), record.size() + 1);
  // The exchange is one Log command whose parameter length is the body's byte count; comparing all
  // received bytes also shows nothing else was sent.
  const QByteArray expected =
      "<command:3>Log <parameters:" + QByteArray::number(body.size()) + "> " + body;
  QCOMPARE(m_received, expected);

  if (shown.isEmpty()) {
    QVERIFY(notices.isEmpty());
  } else {
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0].kind, LogNotice::Kind::critical);
    QCOMPARE(notices[0].text, shown);
  }
  QFile trace {tracePath};
  QVERIFY(trace.open(QIODevice::ReadOnly));
  // value() yields an empty string past the end, so a trace with too few lines fails the
  // comparisons instead of indexing out of range.
  const QStringList lines = QString::fromUtf8(trace.readAll()).split(QLatin1Char('\n'));
  QCOMPARE(lines.value(0), QStringLiteral("20261212_100001.250(0) Connecting to 127.0.0.1:%1")
                               .arg(m_server->serverPort()));
  QCOMPARE(lines.value(1), QStringLiteral("20261212_100001.250(0) Host connected, sent message: ") +
                               QString::fromUtf8(expected));
  QCOMPARE(lines.value(2), QStringLiteral("20261212_100001.250(0) Received response from host: ") +
                               QString::fromUtf8(reply));
}

void TestExternalLogger::silent_logger_costs_the_wait_only()
{
  listen(QByteArray {});
  ExternalLogger logger {&m_clock, m_dir->filePath(QStringLiteral("tcptrace.txt"))};
  QList<LogNotice> notices;
  connect(&logger, &ExternalLogger::notice, this, [&](const LogNotice &n) { notices << n; });
  // The window's tick goes on while the logger keeps silent.
  QTimer tick;
  // At 100 ms a tick, seven or more ticks during the wait show the event loop kept running rather
  // than being blocked.
  int ticks = 0;
  connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
  tick.start(100);
  QElapsedTimer clock;
  clock.start();
  const auto result = run(logger, m_server->serverPort(), false, record);
  const qint64 elapsed = clock.elapsed();
  QCOMPARE(result.outcome, ExternalLogger::Outcome::noReply);
  // The wait is the logger's reply timeout, with 50 ms of slack below it and a loose upper bound.
  QVERIFY2(elapsed >= ExternalLogger::reply_timeout_ms - 50 && elapsed < 1800,
           qPrintable(QString::number(elapsed)));
  QVERIFY2(ticks >= 7, qPrintable(QString::number(ticks)));
  QVERIFY(notices.isEmpty());
  // The command was still sent; only the answer was missing.
  QVERIFY(!m_received.isEmpty());
  // Without the trace switch no trace file is made.
  QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("tcptrace.txt"))));
}

void TestExternalLogger::no_logger_listening()
{
  // A port that was just free: nobody listens there.
  QVERIFY(m_server->listen(QHostAddress::LocalHost));
  // Closing the server right after reading its port leaves the port with no listener, so the
  // connection is refused rather than left hanging, which the 1500 ms bound checks.
  const quint16 port = m_server->serverPort();
  m_server->close();
  const QString tracePath = m_dir->filePath(QStringLiteral("tcptrace.txt"));
  ExternalLogger logger {&m_clock, tracePath};
  QList<LogNotice> notices;
  connect(&logger, &ExternalLogger::notice, this, [&](const LogNotice &n) { notices << n; });
  QElapsedTimer clock;
  clock.start();
  const auto result = run(logger, port, true, record);
  QVERIFY(clock.elapsed() < 1500);
  QCOMPARE(result.outcome, ExternalLogger::Outcome::noConnection);
  QCOMPARE(notices.size(), 1);
  QCOMPARE(notices[0].kind, LogNotice::Kind::critical);
  // The prefix is 23 characters long, so a longer text means some reason follows it.
  QVERIFY2(notices[0].text.startsWith(QLatin1String("TCP QSO data transfer: ")) &&
               notices[0].text.size() > 23,
           qPrintable(notices[0].text));
  QFile trace {tracePath};
  QVERIFY(trace.open(QIODevice::ReadOnly));
  // Even a refused connection is expected to end the trace with the timed-out line.
  QVERIFY(trace.readAll().endsWith(") Host connection timed out\n"));
}

void TestExternalLogger::unwritable_trace_still_hands_off()
{
  // ACK makes the hand-off itself succeed, so the only failure left is the trace file.
  listen(QByteArray {"ACK"});
  // A directory in the trace file's place cannot be appended to.
  QVERIFY(QDir {m_dir->path()}.mkdir(QStringLiteral("tcptrace.txt")));
  ExternalLogger logger {&m_clock, m_dir->filePath(QStringLiteral("tcptrace.txt"))};
  QList<LogNotice> notices;
  connect(&logger, &ExternalLogger::notice, this, [&](const LogNotice &n) { notices << n; });
  const auto result = run(logger, m_server->serverPort(), true, record);
  QCOMPARE(result.outcome, ExternalLogger::Outcome::accepted);
  // The trace that cannot be opened becomes a single warning notice, and the outcome stays
  // accepted.
  QCOMPARE(notices.size(), 1);
  QCOMPARE(notices[0].kind, LogNotice::Kind::warning);
  QCOMPARE(notices[0].text, QStringLiteral(" File Open Error "));
  QVERIFY(
      notices[0].informative.startsWith(QStringLiteral("Cannot open \"%1\" for append: ")
                                            .arg(m_dir->filePath(QStringLiteral("tcptrace.txt")))));
}

QTEST_GUILESS_MAIN(TestExternalLogger)
#include "tst_externallogger.moc"
