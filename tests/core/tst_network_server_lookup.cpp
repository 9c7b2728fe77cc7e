// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <algorithm>

#include <QHostInfo>

#include "core/network_server_lookup.h"

// Literal addresses and localhost only: nothing here may need a name
// server.
class TestServerLookup : public QObject
{
  Q_OBJECT

private slots:
  void found_data();
  void found();
  void localhost_takes_first_address();
  void failures_data();
  void failures();
};

namespace
{
  // This address lies in a block reserved for documentation, so a result equal to it can only come
  // from the default.
  const QHostAddress default_address {"192.0.2.7"};
  const quint16 default_port {7809};
}

void TestServerLookup::found_data()
{
  QTest::addColumn<QString>("query");
  QTest::addColumn<int>("protocol");
  QTest::addColumn<QString>("address");
  QTest::addColumn<quint16>("port");

  // AnyIPProtocol accepts an address of either family.
  const int any = QAbstractSocket::AnyIPProtocol;
  // Empty and all-blank queries fall back to both defaults; ":4532" keeps the default address but
  // takes the given port.
  QTest::newRow("empty") << "" << any << default_address.toString() << default_port;
  QTest::newRow("blank") << "   " << any << default_address.toString() << default_port;
  QTest::newRow("port only") << ":4532" << any << default_address.toString() << quint16 {4532};
  QTest::newRow("IPv4 literal") << "127.0.0.1" << any << QString {"127.0.0.1"} << default_port;
  // The spaces around the host and the port are trimmed before each is parsed.
  QTest::newRow("IPv4 literal and port")
      << " 10.1.2.3 : 52002 " << any << QString {"10.1.2.3"} << quint16 {52002};
  QTest::newRow("bracketed IPv6 and port")
      << "[::1]:4532" << any << QString {"::1"} << quint16 {4532};
  QTest::newRow("bracketed IPv6 alone") << "[::1]" << any << QString {"::1"} << default_port;
  QTest::newRow("IPv6 required") << "[::1]" << int {QAbstractSocket::IPv6Protocol}
                                 << QString {"::1"} << default_port;
  // 65535 is the top of the quint16 range and is accepted; 70000 in failures_data is refused.
  QTest::newRow("highest port") << ":65535" << any << default_address.toString() << quint16 {65535};
}

void TestServerLookup::found()
{
  QFETCH(QString, query);
  QFETCH(int, protocol);
  QFETCH(QString, address);
  QFETCH(quint16, port);

  auto result = network_server_lookup(query, default_port, default_address,
                                      static_cast<QAbstractSocket::NetworkLayerProtocol>(protocol));
  // On failure, QVERIFY2 prints the lookup's own error text.
  QVERIFY2(result.ok(), qPrintable(result.error));
  QCOMPARE(result.address, QHostAddress {address});
  QCOMPARE(result.port, port);
}

void TestServerLookup::localhost_takes_first_address()
{
  // The system resolver's order is the reference: the lookup must return its first address and
  // must not pick one family over the other.
  auto expected = QHostInfo::fromName("localhost").addresses();
  if (expected.isEmpty()) {
    QSKIP("localhost does not resolve on this machine");
  }
  auto result = network_server_lookup("localhost", default_port, default_address,
                                      QAbstractSocket::AnyIPProtocol);
  QVERIFY(result.ok());
  QCOMPARE(result.address, expected.first());
  QCOMPARE(result.port, default_port);

  bool has_v4 = std::any_of(expected.begin(), expected.end(), [](const QHostAddress &a) {
    return a.protocol() == QAbstractSocket::IPv4Protocol;
  });
  // An IPv4 requirement is only tried when localhost has an IPv4 address; otherwise the lookup
  // would rightly fail.
  if (has_v4) {
    auto v4 = network_server_lookup("localhost:7300", default_port, default_address,
                                    QAbstractSocket::IPv4Protocol);
    QVERIFY(v4.ok());
    QCOMPARE(v4.address.protocol(), QAbstractSocket::IPv4Protocol);
    QCOMPARE(v4.port, quint16 {7300});
  }
}

void TestServerLookup::failures_data()
{
  QTest::addColumn<QString>("query");
  QTest::addColumn<int>("protocol");
  QTest::addColumn<QString>("error");

  const int any = QAbstractSocket::AnyIPProtocol;
  // Error texts are compared exactly, so any change to the wording has to be made here as well.
  const QString invalid_port {"network server lookup error: invalid port"};
  const QString lookup_failed {"network server lookup error: host name lookup failed"};
  QTest::newRow("port too large") << "127.0.0.1:70000" << any << invalid_port;
  QTest::newRow("port not a number") << ":abc" << any << invalid_port;
  QTest::newRow("negative port") << ":-1" << any << invalid_port;
  // A colon followed by nothing is an invalid port, not a request for the default.
  QTest::newRow("empty port") << "127.0.0.1:" << any << invalid_port;
  QTest::newRow("bracketed, bad port") << "[::1]:x" << any << invalid_port;
  // Unbracketed IPv6 is split at its last colon, leaving ":" as the host.
  // Host texts with a colon are refused before any name server is asked.
  QTest::newRow("unbracketed IPv6") << "::1" << any << lookup_failed;
  QTest::newRow("unterminated bracket") << "[::1:x" << any << lookup_failed;
  // The rest of an unterminated literal is not a host name to look up.
  QTest::newRow("unterminated bracket, resolvable rest") << "[127.0.0.1" << any << lookup_failed;
  QTest::newRow("unterminated bracket, localhost") << "[localhost" << any << lookup_failed;
  QTest::newRow("unterminated bracket and port") << "[127.0.0.1:4532" << any << lookup_failed;
  // A literal whose family differs from the required protocol gives "no suitable host address"
  // rather than a lookup failure.
  QTest::newRow("no IPv4 for IPv6 literal")
      << "[::1]" << int {QAbstractSocket::IPv4Protocol}
      << QString {"network server lookup error: no suitable host address found"};
  QTest::newRow("no IPv6 for IPv4 literal")
      << "127.0.0.1" << int {QAbstractSocket::IPv6Protocol}
      << QString {"network server lookup error: no suitable host address found"};
  // UnknownNetworkLayerProtocol is refused as a required protocol before the query is looked at.
  QTest::newRow("unknown protocol")
      << "127.0.0.1" << int {QAbstractSocket::UnknownNetworkLayerProtocol}
      << QString {"network server lookup error: invalid required protocol"};
}

void TestServerLookup::failures()
{
  QFETCH(QString, query);
  QFETCH(int, protocol);
  QFETCH(QString, error);

  // Failures come back as a result, never as an exception.
  NetworkServerLookup result;
  try {
    result = network_server_lookup(query, default_port, default_address,
                                   static_cast<QAbstractSocket::NetworkLayerProtocol>(protocol));
  } catch (...) {
    // QFAIL returns from the test function, so the checks below run only when the lookup returned
    // normally.
    QFAIL("the lookup threw");
  }
  QVERIFY(!result.ok());
  QCOMPARE(result.error, error);
}

QTEST_GUILESS_MAIN(TestServerLookup)
#include "tst_network_server_lookup.moc"
