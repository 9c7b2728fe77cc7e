// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QNetworkAccessManager>

#include "network/foxverifier.h"
#include "tests/network/fakehttpserver.h"

// The DXpedition verifier against one or two fake verification services on
// 127.0.0.1 and its pure helpers in tables.
class TestFoxVerifier : public QObject
{
  Q_OBJECT

private slots:
  // Drives FoxVerifier against the local test HTTP server and tests its static helpers with data
  // tables. FoxVerifier checks a call, a UTC slot and a six-digit code against one or more
  // verification services. init gives each test a fresh network manager, a listening server and an
  // empty m_results. watch feeds the verifier's result signal into m_results, so a test calls
  // verify, reads the immediate Asked answer, then waits with QTRY for the results. The tests
  // cover inputs refused before any request, URL building and base-URL cleaning, slot dating,
  // answer parsing, moving to the next server, duplicate keys, and the limits on the queue and the
  // key memory.
  void init();
  void cleanup();

  void refused_questions_data();
  void refused_questions();
  void bare_call_data();
  void bare_call();
  void clean_urls_data();
  void clean_urls();
  void only_trusted_servers_kept_data();
  void only_trusted_servers_kept();
  void slot_from_time_data();
  void slot_from_time();
  void request_path_and_headers();
  void answers_data();
  void answers();
  void unknown_asks_next_server();
  void duplicates_and_failed_keys();
  void queue_holds_eight();
  void recent_keys_hold_sixty_four();

private:
  // One captured result signal, with its fields in the signal's argument order, so a test can
  // check each value afterwards.
  struct Result
  {
    QString call;
    QDateTime slot;
    int hz;
    FoxVerifier::Outcome outcome;
    FoxVerifier::Trouble trouble;
    QString detail;
    QString server;
  };
  // Must be connected before verify is called, so that no result is missed.
  void watch(FoxVerifier &verifier);

  QNetworkAccessManager *m_manager {nullptr};
  FakeHttpServer *m_server {nullptr};
  QList<Result> m_results;
};

namespace
{
  const QString agent {QStringLiteral("ZOVI_vozazed/3.0.0")};
  // A UTC slot on a 15-second boundary; url_for writes it in ISO form without a zone, and tests
  // add multiples of 15 s to it to get other slots.
  const QDateTime slot {QDate {2024, 3, 7}, QTime {18, 30, 15}, Qt::UTC};
}

void TestFoxVerifier::init()
{
  // Fresh objects for each test, so requests recorded in one test never show up in the next; a
  // failed listen stops the test here.
  m_manager = new QNetworkAccessManager;
  m_server = new FakeHttpServer;
  QVERIFY(m_server->listen());
  m_results.clear();
}

void TestFoxVerifier::cleanup()
{
  delete m_server;
  delete m_manager;
}

void TestFoxVerifier::watch(FoxVerifier &verifier)
{
  connect(&verifier, &FoxVerifier::result, this,
          [this](const QString &call, const QDateTime &slot_utc, int hz,
                 FoxVerifier::Outcome outcome, FoxVerifier::Trouble trouble, const QString &detail,
                 const QString &server) {
            m_results.append({call, slot_utc, hz, outcome, trouble, detail, server});
          });
}

void TestFoxVerifier::refused_questions_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<QDateTime>("when");
  QTest::addColumn<QString>("code");
  QTest::addColumn<FoxVerifier::Asked>("asked");

  // The code must be exactly six digits; a slot that is not a valid QDateTime, an empty call and a
  // call of blanks only are Malformed as well.
  QTest::newRow("five digits") << "K1ABC" << slot << "12345" << FoxVerifier::Malformed;
  QTest::newRow("seven digits") << "K1ABC" << slot << "1234567" << FoxVerifier::Malformed;
  QTest::newRow("a letter") << "K1ABC" << slot << "12A456" << FoxVerifier::Malformed;
  QTest::newRow("invalid slot") << "K1ABC" << QDateTime {} << "123456" << FoxVerifier::Malformed;
  // All zeros is reported separately as Unsigned, not as Malformed.
  QTest::newRow("unsigned") << "K1ABC" << slot << "000000" << FoxVerifier::Unsigned;
  // Dots in angle brackets bare to nothing, and this counts as HashedCall, unlike an empty or
  // blank call.
  QTest::newRow("hashed call") << "<...>" << slot << "123456" << FoxVerifier::HashedCall;
  QTest::newRow("empty call") << "" << slot << "123456" << FoxVerifier::Malformed;
  QTest::newRow("blank call") << "   " << slot << "123456" << FoxVerifier::Malformed;
}

void TestFoxVerifier::refused_questions()
{
  QFETCH(QString, call);
  QFETCH(QDateTime, when);
  QFETCH(QString, code);
  QFETCH(FoxVerifier::Asked, asked);
  FoxVerifier verifier {m_manager, agent};
  verifier.set_base_urls({m_server->url()});
  watch(verifier);
  // verify answers synchronously with an Asked value; for these refusals nothing is queued, so the
  // server must record no request and no result may come.
  QCOMPARE(verifier.verify(call, when, code, 750), asked);
  QTest::qWait(50);  // nothing is asked within the time
  QVERIFY(m_server->requests().isEmpty());
  QVERIFY(m_results.isEmpty());
}

void TestFoxVerifier::bare_call_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("bare");
  QTest::addColumn<QString>("in_url");
  // bare_call trims, upper-cases and drops the angle brackets; url_for then percent-encodes the
  // call as one path segment, so '/' becomes %2F, and '&', '#' and '?' are escaped instead of
  // splitting the path or starting a query or fragment.
  QTest::newRow("plain") << " k1abc "
                         << "K1ABC"
                         << "K1ABC";
  QTest::newRow("angle brackets") << "<pj4/k1abc>"
                                  << "PJ4/K1ABC"
                                  << "PJ4%2FK1ABC";
  // Dots alone bare to an empty call, and url_for is not tried for it.
  QTest::newRow("only dots") << "<...>"
                             << ""
                             << "";
  QTest::newRow("characters to escape") << "K1A&B#?"
                                        << "K1A&B#?"
                                        << "K1A%26B%23%3F";
}

void TestFoxVerifier::bare_call()
{
  QFETCH(QString, call);
  QFETCH(QString, bare);
  QFETCH(QString, in_url);
  QCOMPARE(FoxVerifier::bare_call(call), bare);
  // The URL is the base, then check, the bare call, the slot in ISO form without a zone, and the
  // code with a .text suffix.
  if (!bare.isEmpty())
    QCOMPARE(FoxVerifier::url_for("https://v.example", bare, slot, "123456"),
             "https://v.example/check/" + in_url + "/2024-03-07T18:30:15/123456.text");
}

void TestFoxVerifier::clean_urls_data()
{
  QTest::addColumn<QStringList>("urls");
  QTest::addColumn<QStringList>("cleaned");
  QString const fallback = QString::fromLatin1(FoxVerifier::default_base_url);
  // clean_urls splits each entry on commas, semicolons and blanks, cuts trailing slashes and drops
  // a repeat that differs only in case, keeping the first spelling: 'a/' and 'A/' both become 'a',
  // leaving a and b.
  QTest::newRow("separators, slashes, repeat in other case")
      << QStringList {"a/ , b;; A/"} << QStringList {"a", "b"};
  // When splitting leaves nothing, the list falls back to default_base_url instead of ending
  // empty.
  QTest::newRow("separators only") << QStringList {" ,; ", ""} << QStringList {fallback};
  // Three entries yield five addresses (a, b, c, d, e); only the first four are kept.
  QTest::newRow("fifth dropped") << QStringList {"a", "b c", "d;e"}
                                 << QStringList {"a", "b", "c", "d"};
  // Every trailing slash is cut, not just the last one.
  QTest::newRow("all slashes cut")
      << QStringList {"https://v.example///"} << QStringList {"https://v.example"};
}

void TestFoxVerifier::clean_urls()
{
  QFETCH(QStringList, urls);
  QFETCH(QStringList, cleaned);
  QCOMPARE(FoxVerifier::clean_urls(urls), cleaned);
}

void TestFoxVerifier::only_trusted_servers_kept_data()
{
  QTest::addColumn<QStringList>("urls");
  QTest::addColumn<QStringList>("kept");
  QString const fallback = QString::fromLatin1(FoxVerifier::default_base_url);
  QTest::newRow("plain http elsewhere dropped")
      << QStringList {"http://v.example", "https://w.example/", "http://127.0.0.1:8080"}
      << QStringList {"https://w.example", "http://127.0.0.1:8080"};
  // ftp and an address without a scheme are dropped too, and an empty result falls back to the
  // default.
  QTest::newRow("nothing trusted gives the default")
      << QStringList {"http://v.example; ftp://w.example; v.example"} << QStringList {fallback};
  QTest::newRow("localhost by name")
      << QStringList {"http://localhost:9"} << QStringList {"http://localhost:9"};
}

void TestFoxVerifier::only_trusted_servers_kept()
{
  QFETCH(QStringList, urls);
  QFETCH(QStringList, kept);
  FoxVerifier verifier {m_manager, agent};
  // A new verifier starts with the default address alone.
  QCOMPARE(verifier.base_urls(), QStringList {FoxVerifier::default_base_url});
  verifier.set_base_urls(urls);
  QCOMPARE(verifier.base_urls(), kept);
}

void TestFoxVerifier::slot_from_time_data()
{
  QTest::addColumn<QTime>("slot_time");
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<QDateTime>("expected");
  // now is ten seconds past midnight UTC, so the rows sit on both sides of the date change.
  QDateTime const now {QDate {2026, 3, 8}, QTime {0, 0, 10}, Qt::UTC};
  // slot_from_time takes now's date unless that would put the slot more than 12 hours after now,
  // and then the day before: 23:59:45 on now's day would be 23 h 59 m 35 s ahead, so the previous
  // day is used.
  QTest::newRow("just before midnight seen after it")
      << QTime {23, 59, 45} << now << QDateTime {QDate {2026, 3, 7}, QTime {23, 59, 45}, Qt::UTC};
  // Exactly 12 hours ahead (12:00:10 against 00:00:10) still keeps now's date.
  QTest::newRow("twelve hours ahead keeps the date")
      << QTime {12, 0, 10} << now << QDateTime {QDate {2026, 3, 8}, QTime {12, 0, 10}, Qt::UTC};
  // One more second crosses the bound and moves back a day, which leaves the slot 11 h 59 m 59 s
  // before now.
  QTest::newRow("one second more is the day before")
      << QTime {12, 0, 11} << now << QDateTime {QDate {2026, 3, 7}, QTime {12, 0, 11}, Qt::UTC};
  QTest::newRow("earlier the same day")
      << QTime {0, 0, 0} << now << QDateTime {QDate {2026, 3, 8}, QTime {0, 0, 0}, Qt::UTC};
}

void TestFoxVerifier::slot_from_time()
{
  QFETCH(QTime, slot_time);
  QFETCH(QDateTime, now);
  QFETCH(QDateTime, expected);
  QDateTime const got = FoxVerifier::slot_from_time(slot_time, now);
  QCOMPARE(got, expected);
  // QDateTime equality compares instants, so the time spec is checked on its own to make sure the
  // result is in UTC.
  QCOMPARE(got.timeSpec(), Qt::UTC);
}

void TestFoxVerifier::request_path_and_headers()
{
  m_server->set_handler(
      [](const FakeRequest &) { return FakeAnswer::ok("PJ4/K1ABC 123456 VERIFIED\n"); });
  FoxVerifier verifier {m_manager, agent};
  // The base URL has a trailing slash; the request target below has no double slash, and the
  // result names the server without the slash.
  verifier.set_base_urls({m_server->url() + "/"});
  watch(verifier);
  // Brackets and case are stripped before the request, so the path holds PJ4%2FK1ABC and the
  // reported call is the bare form.
  QCOMPARE(verifier.verify("<pj4/k1abc>", slot, "123456", 750), FoxVerifier::Yes);
  QTRY_COMPARE(m_results.size(), 1);
  auto const &request = m_server->requests().first();
  QCOMPARE(request.target, QByteArray {"/check/PJ4%2FK1ABC/2024-03-07T18:30:15/123456.text"});
  QCOMPARE(request.headers.value("user-agent"), agent.toUtf8());
  QCOMPARE(request.headers.value("accept"), QByteArray {"*/*"});
  auto const &result = m_results.first();
  QCOMPARE(result.call, QStringLiteral("PJ4/K1ABC"));
  QCOMPARE(result.slot, slot);
  QCOMPARE(result.hz, 750);
  QCOMPARE(result.outcome, FoxVerifier::Verified);
  QCOMPARE(result.trouble, FoxVerifier::None);
  // The detail is the service's answer line without its line break.
  QCOMPARE(result.detail, QStringLiteral("PJ4/K1ABC 123456 VERIFIED"));
  QCOMPARE(result.server, m_server->url());
}

void TestFoxVerifier::answers_data()
{
  QTest::addColumn<FakeAnswer>("answer");
  QTest::addColumn<FoxVerifier::Outcome>("outcome");
  QTest::addColumn<FoxVerifier::Trouble>("trouble");
  QTest::addColumn<QString>("detail");  // "*" for any non-empty text

  QTest::newRow("verified, trailing space and line break")
      << FakeAnswer::ok("K1ABC  123456 \t VERIFIED\n") << FoxVerifier::Verified << FoxVerifier::None
      << "K1ABC 123456 VERIFIED";
  QTest::newRow("invalid") << FakeAnswer::ok("K1ABC 123456 INVALID") << FoxVerifier::Invalid
                           << FoxVerifier::None << "K1ABC 123456 INVALID";
  // The verdict word needs something before it and must be upper case; otherwise the answer is
  // Failed with BadAnswer.
  QTest::newRow("the word alone") << FakeAnswer::ok("VERIFIED") << FoxVerifier::Failed
                                  << FoxVerifier::BadAnswer << "unexpected answer";
  QTest::newRow("lower case") << FakeAnswer::ok("K1ABC verified") << FoxVerifier::Failed
                              << FoxVerifier::BadAnswer << "unexpected answer";
  // A 404 means the service does not know the decode: the outcome is Unknown, with no trouble and
  // an empty detail.
  QTest::newRow("not known") << FakeAnswer::status_only(404) << FoxVerifier::Unknown
                             << FoxVerifier::None << "";
  // Any other error status is Failed with HttpStatus, and the body is ignored even when it says
  // VERIFIED.
  QTest::newRow("server error") << FakeAnswer::status_only(500, "K1ABC VERIFIED")
                                << FoxVerifier::Failed << FoxVerifier::HttpStatus << "HTTP 500";
  // 1015 letters plus the nine bytes of ' VERIFIED' make exactly 1024 bytes, which is accepted;
  // the next row's 1016 letters make 1025 and give TooLarge.
  QTest::newRow("answer of exactly the limit")
      << FakeAnswer::ok(QByteArray(1024 - 9, 'k') + " VERIFIED") << FoxVerifier::Verified
      << FoxVerifier::None << "*";
  QTest::newRow("answer one byte over the limit")
      << FakeAnswer::ok(QByteArray(1024 - 8, 'k') + " VERIFIED") << FoxVerifier::Failed
      << FoxVerifier::TooLarge << "answer too large";
  QTest::newRow("cut short by the connection")
      << FakeAnswer {200, "K1ABC 123456 VERIFIED", FakeAnswer::ShortThenClose, {}}
      << FoxVerifier::Failed << FoxVerifier::Network << "*";
  // A stalled answer ends in Timeout; the verifier's time limit is set from stall_limit for this
  // answer.
  QTest::newRow("stall") << FakeAnswer::stall() << FoxVerifier::Failed << FoxVerifier::Timeout
                         << "no answer in time";
  // A redirect to plain http on another host is not followed and is reported as Insecure.
  QTest::newRow("redirect to plain http elsewhere")
      << FakeAnswer::redirect("http://192.0.2.1/check/K1ABC/2024-03-07T18:30:15/123456.text")
      << FoxVerifier::Failed << FoxVerifier::Insecure << "redirected to an untrusted address";
}

void TestFoxVerifier::answers()
{
  QFETCH(FakeAnswer, answer);
  QFETCH(FoxVerifier::Outcome, outcome);
  QFETCH(FoxVerifier::Trouble, trouble);
  QFETCH(QString, detail);
  m_server->set_handler([answer](const FakeRequest &) { return answer; });
  FoxVerifier verifier {m_manager, agent};
  verifier.set_base_urls({m_server->url()});
  verifier.set_time_limit(stall_limit(answer));
  watch(verifier);
  // verify accepts at once with Yes; the outcome arrives later through the result signal.
  QCOMPARE(verifier.verify("K1ABC", slot, "123456", 600), FoxVerifier::Yes);
  QTRY_COMPARE(m_results.size(), 1);
  QCOMPARE(m_results.first().outcome, outcome);
  QCOMPARE(m_results.first().trouble, trouble);
  if (detail == "*")
    QVERIFY(!m_results.first().detail.isEmpty());
  else
    QCOMPARE(m_results.first().detail, detail);
  QCOMPARE(m_results.first().server, m_server->url());
}

void TestFoxVerifier::unknown_asks_next_server()
{
  // A second server on its own port; both addresses are given, with the first server listed first.
  FakeHttpServer second;
  QVERIFY(second.listen());
  second.set_handler([](const FakeRequest &) { return FakeAnswer::ok("K1ABC 123456 INVALID"); });
  FoxVerifier verifier {m_manager, agent};
  verifier.set_base_urls({m_server->url(), second.url()});
  watch(verifier);
  verifier.verify("K1ABC", slot, "123456", 600);
  // The first server does not settle the decode, so the verifier moves on: each server gets
  // exactly one request, and the result names the second.
  QTRY_COMPARE(m_results.size(), 1);
  QCOMPARE(m_server->requests().size(), 1);
  QCOMPARE(second.requests().size(), 1);
  QCOMPARE(m_results.first().outcome, FoxVerifier::Invalid);
  QCOMPARE(m_results.first().server, second.url());

  // Unknown to both: reported with the last server asked.
  second.set_handler([](const FakeRequest &) { return FakeAnswer::status_only(404); });
  // The handler is read per request, so this decode now gets 404 from the second server as well;
  // hz 900 must come through unchanged.
  verifier.verify("G4XYZ", slot, "654321", 900);
  QTRY_COMPARE(m_results.size(), 2);
  QCOMPARE(m_results.last().outcome, FoxVerifier::Unknown);
  QCOMPARE(m_results.last().server, second.url());
  QCOMPARE(m_results.last().hz, 900);
}

void TestFoxVerifier::duplicates_and_failed_keys()
{
  // fail is captured by reference, so flipping it later changes the answer to the next request.
  bool fail = false;
  m_server->set_handler([&fail](const FakeRequest &) {
    return fail ? FakeAnswer::status_only(500) : FakeAnswer::ok("K1ABC 123456 VERIFIED");
  });
  FoxVerifier verifier {m_manager, agent};
  verifier.set_base_urls({m_server->url()});
  watch(verifier);
  QCOMPARE(verifier.verify("K1ABC", slot, "123456", 600), FoxVerifier::Yes);
  // The key ignores brackets, case and hz: the bare call, slot and code match the first question,
  // so this is a Duplicate even though 610 differs from 600.
  QCOMPARE(verifier.verify("<k1abc>", slot, "123456", 610), FoxVerifier::Duplicate);
  // Moving the slot by 15 s gives a new key.
  QCOMPARE(verifier.verify("K1ABC", slot.addSecs(15), "123456", 600), FoxVerifier::Yes);
  QTRY_COMPARE(m_results.size(), 2);
  // A key stays remembered after a Verified answer, so asking again is still refused.
  QCOMPARE(verifier.verify("K1ABC", slot, "123456", 600), FoxVerifier::Duplicate);

  fail = true;
  // With fail set the server answers 500, so this question ends as Failed.
  QCOMPARE(verifier.verify("G4XYZ", slot, "111111", 600), FoxVerifier::Yes);
  QTRY_COMPARE(m_results.size(), 3);
  QCOMPARE(m_results.last().outcome, FoxVerifier::Failed);
  // A failed answer frees the key: the same decode is asked again.
  QCOMPARE(verifier.verify("G4XYZ", slot, "111111", 600), FoxVerifier::Yes);
}

void TestFoxVerifier::queue_holds_eight()
{
  m_server->set_handler([](const FakeRequest &request) {
    // path() split on '/' gives an empty first part, then check, then the call at index 2, so each
    // answer echoes the call it was asked about; after(20) holds every answer back so the queue
    // fills before any returns.
    return FakeAnswer::ok(request.path().split('/').value(2) + " VERIFIED").after(20);
  });
  FoxVerifier verifier {m_manager, agent};
  verifier.set_base_urls({m_server->url()});
  watch(verifier);
  // Eight questions fill the queue; hz is the loop index, used below to check the order of
  // results.
  for (int i = 0; i < 8; ++i)
    QCOMPARE(verifier.verify(QStringLiteral("K%1ABC").arg(i), slot, "123456", i), FoxVerifier::Yes);
  // The ninth is refused with QueueFull, and its key is not remembered, since the same question is
  // accepted once there is room.
  QCOMPARE(verifier.verify("K8ABC", slot, "123456", 8), FoxVerifier::QueueFull);
  // Once one answer is in there is room; on a loaded machine several may be.
  QTRY_VERIFY(!m_results.isEmpty());
  QCOMPARE(verifier.verify("K8ABC", slot, "123456", 8), FoxVerifier::Yes);
  QTRY_COMPARE(m_results.size(), 9);
  // Asked one after another, reported in the order of acceptance.
  for (int i = 0; i < 9; ++i) {
    QCOMPARE(m_results[i].hz, i);
    QCOMPARE(m_results[i].detail, QStringLiteral("K%1ABC VERIFIED").arg(i));
  }
  // Nine requests in all: the refused attempt was never sent.
  QCOMPARE(m_server->requests().size(), 9);
}

void TestFoxVerifier::recent_keys_hold_sixty_four()
{
  // INVALID is a final answer, not a failure, so every key stays remembered; the reply text need
  // not match the call.
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok("X 1 INVALID"); });
  FoxVerifier verifier {m_manager, agent};
  verifier.set_base_urls({m_server->url()});
  watch(verifier);
  QSignalSpy answered {&verifier, &FoxVerifier::result};
  // 65 distinct slots, each answered before the next is asked, so the queue never fills and only
  // the key memory is tested.
  for (int i = 0; i < 65; ++i) {
    QCOMPARE(verifier.verify("K1ABC", slot.addSecs(15 * i), "123456", 0), FoxVerifier::Yes);
    QVERIFY(answered.wait(5000));
  }
  // The second key is still remembered, but the first, the oldest of 65, has been dropped: the
  // memory holds 64 keys.
  QCOMPARE(verifier.verify("K1ABC", slot.addSecs(15), "123456", 0), FoxVerifier::Duplicate);
  QCOMPARE(verifier.verify("K1ABC", slot, "123456", 0), FoxVerifier::Yes);
}

// The network manager needs an event loop but no GUI.
QTEST_GUILESS_MAIN(TestFoxVerifier)
#include "tst_foxverifier.moc"
