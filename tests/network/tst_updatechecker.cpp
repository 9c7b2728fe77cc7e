// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QNetworkAccessManager>

#include "core/version.h"
#include "network/updatechecker.h"
#include "tests/network/fakehttpserver.h"

// The update checker against a fake update document on 127.0.0.1, reached
// through KOVA_UPDATE_URL, and its version rules in tables.
class TestUpdateChecker : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void compare_data();
  void compare();
  void this_build_has_the_version_form();
  void parse_data();
  void parse();
  void check_outcomes_data();
  void check_outcomes();
  void request_headers();
  void user_request_during_silent_check_is_visible();
  void silent_request_keeps_visible_check();
  void document_only_from_trusted_address_data();
  void document_only_from_trusted_address();

private:
  // One record per signal received; fields a signal does not carry keep their defaults, so trouble
  // and detail mean something only when kind is "failed".
  struct Outcome
  {
    QString kind;  // "newer", "current" or "failed"
    UpdateChecker::Latest latest;
    UpdateChecker::Trouble trouble {UpdateChecker::Network};
    QString detail;
    bool silent {false};
  };
  // Tells the checker which version it runs and appends every newer, current or failed emission to
  // m_outcomes. It must be called before check(), because some failures are read right after
  // check() returns, with no waiting.
  void watch(UpdateChecker &checker);

  QNetworkAccessManager *m_manager {nullptr};
  FakeHttpServer *m_server {nullptr};
  // Cleared in init, so each row counts only the signals of its own check.
  QList<Outcome> m_outcomes;
};

namespace
{
  // Every watched checker runs this candidate, so "3.0.0" counts as newer and "3.0.0-rc12" as
  // current.
  const QString running {QStringLiteral("3.0.0-rc13")};

  QByteArray document(const QString &version)
  {
    QString const text = R"({"platforms":{"macos":{"version":"%1","changes":["one"],)"
                         R"("url":"https://example.org/dl/"}}})";
    return text.arg(version).toUtf8();
  }
}

void TestUpdateChecker::init()
{
  m_manager = new QNetworkAccessManager;
  m_server = new FakeHttpServer;
  QVERIFY(m_server->listen());
  // The address is set before any test builds a checker, so every checker in these tests asks the
  // fake server rather than a real one. Init runs before each test function and each data row, so
  // each row gets a fresh server and manager.
  qputenv("KOVA_UPDATE_URL", m_server->url("/download/latest.json").toUtf8());
  m_outcomes.clear();
}

// The variable is removed so no later test inherits an address whose server has just been deleted.
void TestUpdateChecker::cleanup()
{
  qunsetenv("KOVA_UPDATE_URL");
  delete m_server;
  delete m_manager;
}

void TestUpdateChecker::watch(UpdateChecker &checker)
{
  checker.set_running_version(running);
  connect(&checker, &UpdateChecker::newer, this,
          [this](const UpdateChecker::Latest &latest, bool silent) {
            m_outcomes.append({"newer", latest, UpdateChecker::Network, {}, silent});
          });
  connect(&checker, &UpdateChecker::current, this,
          [this](const UpdateChecker::Latest &latest, bool silent) {
            m_outcomes.append({"current", latest, UpdateChecker::Network, {}, silent});
          });
  connect(&checker, &UpdateChecker::failed, this,
          [this](UpdateChecker::Trouble trouble, const QString &detail, bool silent) {
            m_outcomes.append({"failed", {}, trouble, detail, silent});
          });
}

// ok says whether both strings have the version form; order is the expected sign. A value of 7
// marks rows where compare must leave its out-parameter untouched.
void TestUpdateChecker::compare_data()
{
  QTest::addColumn<QString>("lhs");
  QTest::addColumn<QString>("rhs");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<int>("order");

  // A release ranks above its own candidates, so 3.0.0 against 3.0.0-rc13 gives 1.
  QTest::newRow("release above its candidates") << "3.0.0"
                                                << "3.0.0-rc13" << true << 1;
  QTest::newRow("same candidate") << "3.0.0-rc13"
                                  << "3.0.0-rc13" << true << 0;
  QTest::newRow("older candidate") << "3.0.0-rc12"
                                   << "3.0.0-rc13" << true << -1;
  // Candidate numbers compare as numbers, so rc9 is below rc10 even though "9" sorts after "1" as
  // text.
  QTest::newRow("candidates by number") << "3.0.0-rc9"
                                        << "3.0.0-rc10" << true << -1;
  // Surrounding spaces and a leading V in either case are accepted.
  QTest::newRow("leading v, upper case") << " V3.0.1 "
                                         << "3.0.0" << true << 1;
  QTest::newRow("numbers as integers") << "3.10.0"
                                       << "3.9.0" << true << 1;
  QTest::newRow("leading zeros") << "3.010.0"
                                 << "3.10.0" << true << 0;
  // Parts longer than 64 bits must still order correctly, so the comparison cannot rely on
  // converting parts to fixed-width integers.
  QTest::newRow("numbers beyond 64 bits") << "3.0.99999999999999999999999"
                                          << "3.0.99999999999999999999998" << true << 1;
  QTest::newRow("older major") << "2.9.9"
                               << "3.0.0-rc13" << true << -1;
  // Only three numbers, optionally followed by -rc and a number, are accepted; "3.0" and "-beta"
  // are rejected.
  QTest::newRow("two numbers") << "3.0"
                               << "3.0.0" << false << 7;
  QTest::newRow("trailing text") << "3.0.0-beta"
                                 << "3.0.0" << false << 7;
  QTest::newRow("empty") << ""
                         << "3.0.0" << false << 7;
}

void TestUpdateChecker::compare()
{
  QFETCH(QString, lhs);
  QFETCH(QString, rhs);
  QFETCH(bool, ok);
  QFETCH(int, order);
  // Starting at 7 lets failure rows prove that compare did not write the order.
  int got = 7;
  QCOMPARE(UpdateChecker::compare(lhs, rhs, &got), ok);
  QCOMPARE(got, order);
}

// Compares the build's own version() with itself; the message names the version if it is rejected.
void TestUpdateChecker::this_build_has_the_version_form()
{
  // Otherwise every check would end as Unreadable.
  int order = 7;
  QVERIFY2(UpdateChecker::compare(version(), version(), &order), qPrintable(version()));
  QCOMPARE(order, 0);
}

// The platform object passed to parse overrides the root fields. The version is trimmed: " 3.0.1 "
// becomes "3.0.1". String entries of a changes array are trimmed, blank ones dropped, and each
// becomes a "- " line: ["a"," ","b "] gives "- a\n- b".
void TestUpdateChecker::parse_data()
{
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("version");
  QTest::addColumn<QString>("changes");
  QTest::addColumn<QString>("url");

  QString const page = UpdateChecker::download_page();
  QTest::newRow("platform object first")
      << QByteArray {R"({"version":"1.0.0","url":"https://root.example/",)"
                     R"("platforms":{"macos":{"version":" 3.0.1 ","changes":["a"," ","b "],)"
                     R"("url":"https://mac.example/"},"linux":{"version":"9.9.9"}}})"}
      << true << "3.0.1"
      << "- a\n- b"
      << "https://mac.example/";
  // The url falls back to the root when the platform has none; missing changes give an empty
  // string.
  QTest::newRow("root url when the platform has none")
      << QByteArray {R"({"url":"https://root.example/","platforms":{"macos":{"version":"3.0.1"}}})"}
      << true << "3.0.1"
      << ""
      << "https://root.example/";
  // A url that is not https is replaced by download_page(). A changes string is trimmed but gets
  // no dash.
  QTest::newRow("plain http url replaced")
      << QByteArray {R"({"version":"3.0.1","url":"http://evil.example/","changes":" one "})"}
      << true << "3.0.1"
      << "one" << page;
  QTest::newRow("changes of another kind")
      << QByteArray {R"({"version":"3.0.1","changes":5,"url":"ftp://x"})"} << true << "3.0.1"
      << "" << page;
  // Entries that are not strings are skipped, so only "x" remains.
  QTest::newRow("non-string changes skipped")
      << QByteArray {R"({"version":"3.0.1","changes":[1,"x",null]})"} << true << "3.0.1"
      << "- x" << page;
  // Parsing fails, yet version and url are still filled, so a caller can report the unreadable
  // version.
  QTest::newRow("two-number version") << QByteArray {R"({"version":"3.0"})"} << false << "3.0"
                                      << "" << page;
  // When the document is not a JSON object, nothing is filled, not even the fallback url.
  QTest::newRow("array document") << QByteArray {R"(["3.0.1"])"} << false << ""
                                  << ""
                                  << "";
  QTest::newRow("not JSON") << QByteArray {"<html>"} << false << ""
                            << ""
                            << "";
  QTest::newRow("version not a string") << QByteArray {R"({"version":301})"} << false << ""
                                        << "" << page;
}

void TestUpdateChecker::parse()
{
  QFETCH(QByteArray, body);
  QFETCH(bool, ok);
  QFETCH(QString, version);
  QFETCH(QString, changes);
  QFETCH(QString, url);
  UpdateChecker::Latest latest;
  QCOMPARE(UpdateChecker::parse(body, "macos", &latest), ok);
  QCOMPARE(latest.version, version);
  QCOMPARE(latest.changes, changes);
  QCOMPARE(latest.url, url);
}

// detail holds the version for newer and current, and the failure detail otherwise; trouble is 0
// and unused for successful rows.
void TestUpdateChecker::check_outcomes_data()
{
  QTest::addColumn<FakeAnswer>("answer");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("trouble");
  QTest::addColumn<QString>("detail");  // the version for newer and current

  QTest::newRow("release of the running candidate")
      << FakeAnswer::ok(document("3.0.0")) << "newer" << 0 << "3.0.0";
  QTest::newRow("the running candidate")
      << FakeAnswer::ok(document("3.0.0-rc13")) << "current" << 0 << "3.0.0-rc13";
  QTest::newRow("an older candidate")
      << FakeAnswer::ok(document("3.0.0-rc12")) << "current" << 0 << "3.0.0-rc12";
  // The version is reported as written in the document, leading v included.
  QTest::newRow("with a leading v")
      << FakeAnswer::ok(document("v3.0.1")) << "newer" << 0 << "v3.0.1";
  QTest::newRow("older release") << FakeAnswer::ok(document("2.9.9")) << "current" << 0 << "2.9.9";
  QTest::newRow("two numbers") << FakeAnswer::ok(document("3.0")) << "failed"
                               << static_cast<int>(UpdateChecker::Unreadable) << "3.0";
  // An unreadable version is cut to its first 40 characters, so 60 x's are reported as 40.
  QTest::newRow("long unreadable version cut to 40")
      << FakeAnswer::ok(document(QString(60, 'x'))) << "failed"
      << static_cast<int>(UpdateChecker::Unreadable) << QString(40, 'x');
  QTest::newRow("array document") << FakeAnswer::ok("[1,2]") << "failed"
                                  << static_cast<int>(UpdateChecker::Unreadable) << "";
  // Any status other than the expected one fails with the number as detail, even with a good body;
  // 201 fails too, so not every 2xx counts as success.
  QTest::newRow("404") << FakeAnswer::status_only(404, document("9.0.0")) << "failed"
                       << static_cast<int>(UpdateChecker::HttpStatus) << "404";
  QTest::newRow("201") << FakeAnswer::status_only(201, document("9.0.0")) << "failed"
                       << static_cast<int>(UpdateChecker::HttpStatus) << "201";
  // Padding with spaces keeps the JSON valid. 65537 bytes fail as TooLarge with the limit "65536"
  // as detail, while exactly 65536 bytes pass.
  QTest::newRow("one byte over the limit")
      << FakeAnswer::ok(document("9.0.0") + QByteArray(65537 - document("9.0.0").size(), ' '))
      << "failed" << static_cast<int>(UpdateChecker::TooLarge) << "65536";
  QTest::newRow("exactly the limit")
      << FakeAnswer::ok(document("9.0.0") + QByteArray(65536 - document("9.0.0").size(), ' '))
      << "newer" << 0 << "9.0.0";
  QTest::newRow("stall") << FakeAnswer::stall() << "failed"
                         << static_cast<int>(UpdateChecker::Timeout) << "";
  // Trust is judged on where a redirect leads, before anything goes there.
  QTest::newRow("redirect on this machine")
      << FakeAnswer::redirect("/moved") << "newer" << 0 << "3.0.1";
  // Plain http outside this machine is refused as Insecure, by address or by name, and the refused
  // target is the detail.
  QTest::newRow("redirect to plain http elsewhere")
      << FakeAnswer::redirect("http://192.0.2.1/latest.json") << "failed"
      << static_cast<int>(UpdateChecker::Insecure) << "http://192.0.2.1/latest.json";
  QTest::newRow("redirect to plain http by name")
      << FakeAnswer::redirect("http://updates.example/latest.json") << "failed"
      << static_cast<int>(UpdateChecker::Insecure) << "http://updates.example/latest.json";
}

void TestUpdateChecker::check_outcomes()
{
  QFETCH(FakeAnswer, answer);
  QFETCH(QString, kind);
  QFETCH(int, trouble);
  QFETCH(QString, detail);
  // The handler serves "/moved" itself, so redirect rows have a target; every other path gets the
  // row's answer.
  m_server->set_handler([answer](const FakeRequest &request) {
    return request.path() == "/moved" ? FakeAnswer::ok(document("3.0.1")) : answer;
  });
  UpdateChecker checker {m_manager, "ZOVI_vozazed/3.0.0-rc13"};
  checker.set_time_limit(stall_limit(answer));
  watch(checker);
  // A silent check; running() is true right after, because the answer arrives later through the
  // event loop.
  checker.check(true);
  QVERIFY(checker.running());
  QTRY_COMPARE(m_outcomes.size(), 1);
  QVERIFY(!checker.running());
  Outcome const &out = m_outcomes.first();
  QCOMPARE(out.kind, kind);
  QVERIFY(out.silent);
  if (kind == "failed") {
    QCOMPARE(static_cast<int>(out.trouble), trouble);
    QCOMPARE(out.detail, detail);
  } else {
    QCOMPARE(out.latest.version, detail);
    QCOMPARE(out.latest.changes, QStringLiteral("- one"));
    QCOMPARE(out.latest.url, QStringLiteral("https://example.org/dl/"));
  }
  // The wait catches a second signal; after a timeout it is longer, so a late answer to the
  // stalled request would show up.
  QTest::qWait(kind == "failed" && trouble == UpdateChecker::Timeout ? 250 : 20);
  QCOMPARE(m_outcomes.size(), 1);
}

void TestUpdateChecker::request_headers()
{
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok(document("3.0.0")); });
  UpdateChecker checker {m_manager, "ZOVI_vozazed/3.0.0-rc13"};
  watch(checker);
  // check(false) is a visible check, so the outcome must not be silent.
  checker.check(false);
  QTRY_COMPARE(m_outcomes.size(), 1);
  auto const &request = m_server->requests().first();
  QCOMPARE(request.method, QByteArray {"GET"});
  QCOMPARE(request.target, QByteArray {"/download/latest.json"});
  QCOMPARE(request.headers.value("user-agent"), QByteArray {"ZOVI_vozazed/3.0.0-rc13"});
  QCOMPARE(request.headers.value("accept"), QByteArray {"*/*"});
  QVERIFY(!m_outcomes.first().silent);
}

void TestUpdateChecker::user_request_during_silent_check_is_visible()
{
  // The answer is held back 100 ms, so the second check() arrives while the first request is
  // pending.
  m_server->set_handler(
      [](const FakeRequest &) { return FakeAnswer::ok(document("3.0.1")).after(100); });
  UpdateChecker checker {m_manager, "ZOVI_vozazed/3.0.0-rc13"};
  watch(checker);
  checker.check(true);
  // A visible check during a silent one sends no new request; the pending result is reported as
  // visible instead.
  checker.check(false);
  QTRY_COMPARE(m_outcomes.size(), 1);
  QCOMPARE(m_outcomes.first().kind, QStringLiteral("newer"));
  QVERIFY(!m_outcomes.first().silent);
  QTest::qWait(50);  // no second request follows
  QCOMPARE(m_server->requests().size(), 1);
  QCOMPARE(m_outcomes.size(), 1);
}

// The reverse order: a silent check() while a visible one is pending does not make the result
// silent. 2.0.0 is below the running candidate, so the outcome is current.
void TestUpdateChecker::silent_request_keeps_visible_check()
{
  m_server->set_handler(
      [](const FakeRequest &) { return FakeAnswer::ok(document("2.0.0")).after(100); });
  UpdateChecker checker {m_manager, "ZOVI_vozazed/3.0.0-rc13"};
  watch(checker);
  checker.check(false);
  checker.check(true);
  QTRY_COMPARE(m_outcomes.size(), 1);
  QCOMPARE(m_outcomes.first().kind, QStringLiteral("current"));
  QVERIFY(!m_outcomes.first().silent);
  QCOMPARE(m_server->requests().size(), 1);
}

// Addresses refused before any request: plain http elsewhere, a file URL and https without a host.
void TestUpdateChecker::document_only_from_trusted_address_data()
{
  QTest::addColumn<QString>("address");
  QTest::newRow("plain http elsewhere") << "http://updates.example/latest.json";
  QTest::newRow("local file") << "file:///tmp/latest.json";
  QTest::newRow("no host") << "https:///latest.json";
}

void TestUpdateChecker::document_only_from_trusted_address()
{
  QFETCH(QString, address);
  // Overrides the address set in init; cleanup removes it.
  qputenv("KOVA_UPDATE_URL", address.toUtf8());
  LoopbackOnlyManager manager;
  UpdateChecker checker {&manager, "ZOVI_vozazed/3.0.0-rc13"};
  watch(checker);
  checker.check(false);
  // Refusal happens inside check() itself, so the outcome is read without waiting and running() is
  // already false.
  QCOMPARE(m_outcomes.size(), 1);
  QCOMPARE(m_outcomes.first().kind, QStringLiteral("failed"));
  QCOMPARE(m_outcomes.first().trouble, UpdateChecker::Insecure);
  QCOMPARE(m_outcomes.first().detail, address);
  QVERIFY(!checker.running());
  // manager.asked staying empty after the wait shows that no request was made later either.
  QTest::qWait(20);  // nothing is asked within the time
  QVERIFY(manager.asked.isEmpty());
}

QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_updatechecker.moc"
