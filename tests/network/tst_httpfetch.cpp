// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "network/filedownload.h"
#include "network/httpfetch.h"
#include "tests/network/fakehttpserver.h"

// The two GET clients against a fake HTTP server on 127.0.0.1: what they
// send, what they make of each kind of answer, and that a download which
// goes wrong never touches the file in use.
class TestHttpFetch : public QObject
{
  Q_OBJECT

private slots:
  // Tests two GET clients against the local test HTTP server. HttpFetch reads a document up to a
  // byte limit and reports either the body with its status or a Failure; FileDownload saves a
  // document to a destination file once an optional validator accepts the body. init gives each
  // test a fresh network manager and a listening server, and the watch helpers count every outcome
  // signal, so a test can tell a missing report from a doubled one. The download tests check that
  // the file in use is replaced only by a complete, accepted body and is otherwise left byte for
  // byte as it was.
  void init();
  void cleanup();

  void fetch_sends_agent_and_accept();
  void fetch_answers_data();
  void fetch_answers();
  void fetch_refuses_address_at_once_data();
  void fetch_refuses_address_at_once();
  void fetch_ignores_start_while_busy();
  void fetch_destroyed_while_running_is_silent();

  void download_writes_file_with_headers();
  void download_follows_redirect();
  void download_failures_keep_old_file_data();
  void download_failures_keep_old_file();
  void download_of_exactly_limit_written_and_one_more_refused();
  void download_memory_stays_bounded_data();
  void download_memory_stays_bounded();
  void download_write_failure_reported();
  void download_unconfigured_is_silent();
  void download_second_start_ignored();

private:
  QNetworkAccessManager *m_manager {nullptr};
  FakeHttpServer *m_server {nullptr};
};

namespace
{
  const QString agent {QStringLiteral("ZOVI_vozazed/3.0.0-rc13")};
  // The byte limit passed to every HttpFetch::start; the fetch rows build bodies of exactly this
  // size and of one byte more.
  constexpr qint64 limit {1024};

  // What the two outcome signals carried. failure starts at Network, so it means something only
  // when fetched is false, and seen counts both signals together.
  struct FetchOutcome
  {
    bool fetched {false};
    QByteArray body;
    int status {0};
    HttpFetch::Failure failure {HttpFetch::Network};
    QString detail;
    int seen {0};
  };

  // Records every outcome signal of a fetcher.
  void watch(HttpFetch &fetch, FetchOutcome &out)
  {
    QObject::connect(&fetch, &HttpFetch::fetched, [&out](const QByteArray &body, int status) {
      out.fetched = true;
      out.body = body;
      out.status = status;
      ++out.seen;
    });
    QObject::connect(&fetch, &HttpFetch::failed,
                     [&out](HttpFetch::Failure failure, const QString &detail) {
                       out.failure = failure;
                       out.detail = detail;
                       ++out.seen;
                     });
  }

  // n is narrowed to int for the QByteArray size constructor.
  QByteArray filled(qint64 n, char c = 'x')
  {
    return QByteArray(static_cast<int>(n), c);
  }
}

void TestHttpFetch::init()
{
  m_manager = new QNetworkAccessManager;
  m_server = new FakeHttpServer;
  QVERIFY(m_server->listen());
}

void TestHttpFetch::cleanup()
{
  delete m_server;
  delete m_manager;
}

void TestHttpFetch::fetch_sends_agent_and_accept()
{
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok("hello"); });
  HttpFetch fetch {m_manager};
  FetchOutcome out;
  watch(fetch, out);
  // The query string is part of the address and must reach the server unchanged in the request
  // target.
  fetch.start(m_server->url("/download/latest.json?x=1"), agent, limit, 5000);
  // busy() is true as soon as start returns, and false again by the time the single outcome is
  // reported.
  QVERIFY(fetch.busy());
  QTRY_COMPARE(out.seen, 1);
  QVERIFY(!fetch.busy());
  QVERIFY(out.fetched);
  QCOMPARE(out.body, QByteArray {"hello"});
  QCOMPARE(out.status, 200);
  QCOMPARE(m_server->requests().size(), 1);
  auto const &request = m_server->requests().first();
  QCOMPARE(request.method, QByteArray {"GET"});
  QCOMPARE(request.target, QByteArray {"/download/latest.json?x=1"});
  QCOMPARE(request.headers.value("user-agent"), agent.toUtf8());
  QCOMPARE(request.headers.value("accept"), QByteArray {"*/*"});
}

void TestHttpFetch::fetch_answers_data()
{
  QTest::addColumn<FakeAnswer>("answer");
  QTest::addColumn<bool>("fetched");
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<int>("failure");
  QTest::addColumn<QString>("detail");  // "*" for any non-empty text

  auto const net = static_cast<int>(HttpFetch::Network);
  // Exactly the limit is a success; one byte more fails with TooLarge, whose detail is the limit
  // 1024 as text, and no body is passed on.
  QTest::newRow("200 of exactly the limit")
      << FakeAnswer::ok(filled(limit)) << true << 200 << filled(limit) << 0 << QString {};
  QTest::newRow("200 one byte over the limit")
      << FakeAnswer::ok(filled(limit + 1)) << false << 0 << QByteArray {}
      << static_cast<int>(HttpFetch::TooLarge) << QStringLiteral("1024");
  // An error status is not a failure: HttpFetch reports it through fetched, with its status and
  // body.
  QTest::newRow("404 with a short page") << FakeAnswer::status_only(404, "gone") << true << 404
                                         << QByteArray {"gone"} << 0 << QString {};
  // An error body longer than the limit is cut instead of refused: 3072 bytes of 'e' arrive as
  // 1024.
  QTest::newRow("404 longer than the limit comes cut")
      << FakeAnswer::status_only(404, filled(3 * limit, 'e')) << true << 404 << filled(limit, 'e')
      << 0 << QString {};
  QTest::newRow("500") << FakeAnswer::status_only(500, "oops") << true << 500 << QByteArray {"oops"}
                       << 0 << QString {};
  // The redirect to /moved is followed; the handler in fetch_answers serves that path itself, so
  // the body comes from the second request.
  QTest::newRow("redirect then 200") << FakeAnswer::redirect("/moved") << true << 200
                                     << QByteArray {"moved here"} << 0 << QString {};
  // A body cut short, or a connection dropped with no answer, is a Network failure carrying the
  // network library's error text.
  QTest::newRow("200 cut short by a closed connection")
      << FakeAnswer {200, "partial", FakeAnswer::ShortThenClose, {}} << false << 0 << QByteArray {}
      << net << QStringLiteral("*");
  QTest::newRow("connection dropped without answer")
      << FakeAnswer {200, {}, FakeAnswer::Drop, {}} << false << 0 << QByteArray {} << net
      << QStringLiteral("*");
  // A stall after the headers and a body sent a byte at a time both end in Timeout with an empty
  // detail; the time limit comes from stall_limit for the answer.
  QTest::newRow("headers then a stall") << FakeAnswer::stall() << false << 0 << QByteArray {}
                                        << static_cast<int>(HttpFetch::Timeout) << QString {};
  QTest::newRow("a byte at a time past the time limit")
      << trickled("slow") << false << 0 << QByteArray {} << static_cast<int>(HttpFetch::Timeout)
      << QString {};
}

void TestHttpFetch::fetch_answers()
{
  QFETCH(FakeAnswer, answer);
  QFETCH(bool, fetched);
  QFETCH(int, status);
  QFETCH(QByteArray, body);
  QFETCH(int, failure);
  QFETCH(QString, detail);

  // Every path except /moved gets the row's answer, so the redirect row needs only this one
  // handler.
  m_server->set_handler([answer](const FakeRequest &request) {
    if (request.path() == "/moved")
      return FakeAnswer::ok("moved here");
    return answer;
  });
  HttpFetch fetch {m_manager};
  FetchOutcome out;
  watch(fetch, out);
  fetch.start(m_server->url("/doc"), agent, limit, stall_limit(answer));
  QTRY_COMPARE(out.seen, 1);
  QVERIFY(!fetch.busy());
  QCOMPARE(out.fetched, fetched);
  if (fetched) {
    QCOMPARE(out.status, status);
    QCOMPARE(out.body, body);
  } else {
    QCOMPARE(static_cast<int>(out.failure), failure);
    if (detail == "*")
      QVERIFY2(!out.detail.isEmpty(), "the network library's text is passed on");
    else
      QCOMPARE(out.detail, detail);
  }
  // A late end of an abandoned transfer is never reported a second time.
  QTest::qWait(out.fetched || out.failure != HttpFetch::Timeout ? 50 : 350);
  QCOMPARE(out.seen, 1);
}

void TestHttpFetch::fetch_refuses_address_at_once_data()
{
  QTest::addColumn<QString>("url");
  // A URL that does not parse, a file URL and an ftp URL are all refused inside start itself.
  QTest::newRow("does not parse") << QStringLiteral("http://[::1");
  QTest::newRow("local file") << QStringLiteral("file:///etc/passwd");
  QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/latest.json");
}

void TestHttpFetch::fetch_refuses_address_at_once()
{
  QFETCH(QString, url);
  HttpFetch fetch {m_manager};
  FetchOutcome out;
  watch(fetch, out);
  fetch.start(url, agent, limit, 5000);
  // The failure is emitted before start returns, so this compares without QTRY; the detail is the
  // address exactly as given.
  QCOMPARE(out.seen, 1);
  QCOMPARE(out.failure, HttpFetch::Network);
  QCOMPARE(out.detail, url);
  QVERIFY(!fetch.busy());
  // Idle again: the next request goes out.
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok("fine"); });
  // The same fetcher can be used again right after a refusal.
  fetch.start(m_server->url("/doc"), agent, limit, 5000);
  QTRY_COMPARE(out.seen, 2);
  QVERIFY(out.fetched);
}

void TestHttpFetch::fetch_ignores_start_while_busy()
{
  m_server->set_handler([](const FakeRequest &request) {
    return request.path() == "/slow" ? FakeAnswer::stall() : FakeAnswer::ok("quick");
  });
  HttpFetch fetch {m_manager};
  FetchOutcome out;
  watch(fetch, out);
  fetch.start(m_server->url("/slow"), agent, limit, 300);
  // While /slow runs, both later starts are ignored, even the file URL that would otherwise fail
  // at once, so nothing is reported yet.
  fetch.start(m_server->url("/quick"), agent, limit, 300);
  fetch.start(QStringLiteral("file:///etc/passwd"), agent, limit, 300);
  QCOMPARE(out.seen, 0);
  QTRY_COMPARE(out.seen, 1);
  // The single report is the timeout of /slow after 300 ms, and only /slow ever reached the
  // server.
  QCOMPARE(out.failure, HttpFetch::Timeout);
  QCOMPARE(m_server->requests().size(), 1);
  QCOMPARE(m_server->requests().first().path(), QByteArray {"/slow"});
}

void TestHttpFetch::fetch_destroyed_while_running_is_silent()
{
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::stall(); });
  FetchOutcome out;
  {
    HttpFetch fetch {m_manager};
    watch(fetch, out);
    fetch.start(m_server->url("/doc"), agent, limit, 5000);
    // Waiting for the request makes sure the transfer is in flight when the fetcher is destroyed
    // at the end of this block.
    QTRY_COMPARE(m_server->requests().size(), 1);
  }
  QTest::qWait(100);  // nothing is reported within the time
  QCOMPARE(out.seen, 0);
}

namespace
{
  // Downloads report through two signals; seen adds both up so one count shows whether exactly one
  // outcome came.
  struct DownloadOutcome
  {
    QStringList completed;
    QList<QPair<FileDownload::Failure, QString>> errors;
    int seen() const { return completed.size() + errors.size(); }
  };

  void watch(FileDownload &download, DownloadOutcome &out)
  {
    QObject::connect(&download, &FileDownload::complete,
                     [&out](const QString &name) { out.completed.append(name); });
    QObject::connect(&download, &FileDownload::error,
                     [&out](FileDownload::Failure failure, const QString &detail) {
                       out.errors.append({failure, detail});
                     });
  }

  // A file that cannot be opened reads as <missing>, which never equals real content, so a
  // vanished file fails the comparison.
  QByteArray read_file(const QString &path)
  {
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {"<missing>"};
  }

  // QVERIFY and QCOMPARE inside a void helper return only from the helper; the calling test goes
  // on after a failed write.
  void write_file(const QString &path, const QByteArray &bytes)
  {
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
  }

  // Accepts a body that starts with a version line, as the settings dialog's
  // validators do for their reference files.
  QString versioned(const QByteArray &body)
  {
    // An empty QString means accept; any other text is the reason, which FileDownload reports as
    // the Rejected detail.
    return body.startsWith("VERSION ") ? QString {}
                                       : QStringLiteral("the file is not a reference list");
  }
}

void TestHttpFetch::download_writes_file_with_headers()
{
  m_server->set_handler(
      [](const FakeRequest &) { return FakeAnswer::ok("VERSION 2026-12-01\nnew data\n"); });
  QTemporaryDir dir;
  // None of the three parent folders exists yet; the download must create them.
  QString const destination = dir.filePath("not/yet/there/cty.dat");
  FileDownload download;
  DownloadOutcome out;
  watch(download, out);
  download.configure(m_manager, m_server->url("/files/cty.dat"), destination, agent, versioned);
  download.start_download();
  // running() is true as soon as start_download returns.
  QVERIFY(download.running());
  QTRY_COMPARE(out.seen(), 1);
  QVERIFY(!download.running());
  QCOMPARE(out.completed, QStringList {destination});
  QCOMPARE(read_file(destination), QByteArray {"VERSION 2026-12-01\nnew data\n"});
  auto const &request = m_server->requests().first();
  QCOMPARE(request.target, QByteArray {"/files/cty.dat"});
  QCOMPARE(request.headers.value("user-agent"), agent.toUtf8());
  QCOMPARE(request.headers.value("accept"), QByteArray {"*/*"});
  // Only the identity encoding is asked for; the failure rows show that a gzip-encoded answer is
  // refused anyway.
  QCOMPARE(request.headers.value("accept-encoding"), QByteArray {"identity"});
  // No temporary file is left beside it.
  QCOMPARE(QDir {dir.filePath("not/yet/there")}.entryList(QDir::Files), QStringList {"cty.dat"});
}

void TestHttpFetch::download_follows_redirect()
{
  m_server->set_handler([](const FakeRequest &request) {
    return request.path() == "/new" ? FakeAnswer::ok("VERSION 2\n") : FakeAnswer::redirect("/new");
  });
  QTemporaryDir dir;
  FileDownload download;
  DownloadOutcome out;
  watch(download, out);
  // The first request, to /old, is redirected, and the second fetches /new, hence two requests.
  download.configure(m_manager, m_server->url("/old"), dir.filePath("CALL3.TXT"), agent, versioned);
  download.start_download();
  QTRY_COMPARE(out.seen(), 1);
  QCOMPARE(out.completed.size(), 1);
  QCOMPARE(read_file(dir.filePath("CALL3.TXT")), QByteArray {"VERSION 2\n"});
  QCOMPARE(m_server->requests().size(), 2);
}

void TestHttpFetch::download_failures_keep_old_file_data()
{
  QTest::addColumn<QString>("url");  // "%1" is the fake's address
  QTest::addColumn<FakeAnswer>("answer");
  QTest::addColumn<int>("failure");
  QTest::addColumn<QString>("detail");  // "*" for any non-empty text
  QTest::addColumn<bool>("validated");  // false: no validator looks at the body

  auto const net = static_cast<int>(FileDownload::Network);
  // The test replaces %1 with the test server's address; rows with a full URL are used unchanged.
  QString const fake {QStringLiteral("%1/file")};
  // An error status is a failure whose detail is the status number, even when the body would pass
  // the validator.
  QTest::newRow("404") << fake << FakeAnswer::status_only(404, "VERSION but an error page")
                       << static_cast<int>(FileDownload::HttpStatus) << QStringLiteral("404")
                       << true;
  QTest::newRow("500") << fake << FakeAnswer::status_only(500)
                       << static_cast<int>(FileDownload::HttpStatus) << QStringLiteral("500")
                       << true;
  // A redirect to a file URL is not followed and is reported as the 302 status itself.
  QTest::newRow("redirect not followed to another scheme")
      << fake << FakeAnswer::redirect("file:///etc/passwd")
      << static_cast<int>(FileDownload::HttpStatus) << QStringLiteral("302") << true;
  QTest::newRow("connection breaks half way")
      << fake << FakeAnswer {200, "VERSION 3\nhalf", FakeAnswer::ShortThenClose, {}} << net
      << QStringLiteral("*") << true;
  QTest::newRow("dropped without answer")
      << fake << FakeAnswer {200, {}, FakeAnswer::Drop, {}} << net << QStringLiteral("*") << true;
  // A connection to refused_port is refused, so the row's answer is never served.
  QTest::newRow("refused")
      << QStringLiteral("http://127.0.0.1:%1/file").arg(FakeHttpServer::refused_port())
      << FakeAnswer::ok("VERSION 3\n") << net << QStringLiteral("*") << true;
  // Unlike with HttpFetch, a stalled body is a Network failure: the transfer timeout, set from
  // stall_limit, aborts it.
  QTest::newRow("stalls past the transfer limit")
      << fake << FakeAnswer {200, "VERSION 3\n", FakeAnswer::Stall, {}} << net
      << QStringLiteral("*") << true;
  // The validator's own text becomes the detail.
  QTest::newRow("refused by the validator")
      << fake << FakeAnswer::ok("<html>login page</html>")
      << static_cast<int>(FileDownload::Rejected)
      << QStringLiteral("the file is not a reference list") << true;
  // file and ftp addresses are BadAddress with the URL as the detail; no request is made, so the
  // answer goes unused.
  QTest::newRow("local file address")
      << QStringLiteral("file:///etc/hostname") << FakeAnswer::ok({})
      << static_cast<int>(FileDownload::BadAddress) << QStringLiteral("file:///etc/hostname")
      << true;
  QTest::newRow("ftp address") << QStringLiteral("ftp://127.0.0.1/cty.dat") << FakeAnswer::ok({})
                               << static_cast<int>(FileDownload::BadAddress)
                               << QStringLiteral("ftp://127.0.0.1/cty.dat") << true;
  // The last rows have no validator: an empty body and a gzip-encoded one are still Rejected, by
  // FileDownload itself.
  auto const rejected = static_cast<int>(FileDownload::Rejected);
  QTest::newRow("empty answer, no validator")
      << fake << FakeAnswer::ok({}) << rejected << QStringLiteral("the server sent an empty file")
      << false;
  // The network library would inflate what came and call it the file.
  QByteArray const cut_gzip = gzip_of_zeros(1 << 20)().left(200);
  QTest::newRow("gzip answer cut short, no validator")
      << fake << FakeAnswer {200, cut_gzip, FakeAnswer::Whole, {{"Content-Encoding", "gzip"}}}
      << rejected << QStringLiteral("the server sent the file gzip-encoded") << false;
  // Sending a byte at a time keeps the transfer moving, so only the overall time limit can stop
  // it; this row also ends as Network.
  QTest::newRow("a byte at a time past the time limit")
      << fake << trickled("VERSION 3\n") << net << QStringLiteral("*") << true;
}

void TestHttpFetch::download_failures_keep_old_file()
{
  QFETCH(QString, url);
  QFETCH(FakeAnswer, answer);
  QFETCH(int, failure);
  QFETCH(QString, detail);
  QFETCH(bool, validated);

  m_server->set_handler([answer](const FakeRequest &) { return answer; });
  QTemporaryDir dir;
  QString const destination = dir.filePath("lotw-user-activity.csv");
  // The file in use before the download; it must be unchanged after every failure.
  write_file(destination, "VERSION 1\nold data\n");

  FileDownload download;
  // The transfer timeout follows the row's stall, and the overall limit is set from stall_limit
  // only for the trickle row (10 s for the others), so each slow row is stopped by the limit it
  // tests.
  download.set_transfer_timeout(stall_limit(answer));
  download.set_time_limit(answer.style == FakeAnswer::Trickle ? stall_limit(answer) : 10000);
  DownloadOutcome out;
  watch(download, out);
  // When validated is false, a null Validator is passed, which leaves only FileDownload's own
  // checks.
  download.configure(m_manager, url.contains("%1") ? url.arg(m_server->url()) : url, destination,
                     agent, validated ? FileDownload::Validator {versioned} : nullptr);
  download.start_download();
  QTRY_COMPARE(out.seen(), 1);
  QVERIFY(out.completed.isEmpty());
  QCOMPARE(static_cast<int>(out.errors.first().first), failure);
  if (detail == "*")
    QVERIFY2(!out.errors.first().second.isEmpty(), "the network library's text is passed on");
  else
    QCOMPARE(out.errors.first().second, detail);
  QCOMPARE(read_file(destination), QByteArray {"VERSION 1\nold data\n"});
  // No temporary file is left over: the destination is the only file in the folder.
  QCOMPARE(QDir {dir.path()}.entryList(QDir::Files), QStringList {"lotw-user-activity.csv"});
}

void TestHttpFetch::download_of_exactly_limit_written_and_one_more_refused()
{
  QByteArray full = filled(FileDownload::max_bytes, 'd');
  // The body starts with VERSION, so the validator accepts it and only the size decides.
  full.replace(0, 8, "VERSION ");
  // over is one byte longer than max_bytes.
  QByteArray const over = full + 'd';
  bool send_over = false;
  // send_over is captured by reference, so the second start_download gets the longer body.
  m_server->set_handler(
      [&](const FakeRequest &) { return FakeAnswer::ok(send_over ? over : full); });
  QTemporaryDir dir;
  QString const destination = dir.filePath("us-license-states.txt");
  write_file(destination, "VERSION 1\nold\n");

  FileDownload download;
  DownloadOutcome out;
  watch(download, out);
  download.configure(m_manager, m_server->url("/big"), destination, agent, versioned);
  download.start_download();
  // A body of max_bytes can take a while, hence the longer wait.
  QTRY_VERIFY_WITH_TIMEOUT(out.seen() == 1, 20000);
  QCOMPARE(out.completed.size(), 1);
  QCOMPARE(QFileInfo {destination}.size(), FileDownload::max_bytes);

  // The success replaced the file, so the old content is written back before the over-limit
  // attempt.
  write_file(destination, "VERSION 1\nold\n");
  send_over = true;
  // A finished FileDownload can be started again with the same configuration.
  download.start_download();
  QTRY_VERIFY_WITH_TIMEOUT(out.seen() == 2, 20000);
  QCOMPARE(out.errors.size(), 1);
  QCOMPARE(out.errors.first().first, FileDownload::TooLarge);
  QCOMPARE(out.errors.first().second, QStringLiteral("64"));
  // The over-limit body leaves the old file as it was.
  QCOMPARE(read_file(destination), QByteArray {"VERSION 1\nold\n"});
}

void TestHttpFetch::download_memory_stays_bounded_data()
{
  QTest::addColumn<bool>("compressed");
  QTest::addColumn<qint64>("length");  // of the body, inflated
  QTest::addColumn<int>("failure");
  // 2 GiB sent with its true Content-Length ends as TooLarge; a gzip answer that would inflate to
  // 4 GiB is Rejected for its encoding.
  QTest::newRow("fast sender of 2 GiB")
      << false << (qint64 {2} << 30) << static_cast<int>(FileDownload::TooLarge);
  QTest::newRow("gzip answer inflating to 4 GiB")
      << true << (qint64 {4} << 30) << static_cast<int>(FileDownload::Rejected);
}

void TestHttpFetch::download_memory_stays_bounded()
{
  QFETCH(bool, compressed);
  QFETCH(qint64, length);
  QFETCH(int, failure);
  QList<QPair<QByteArray, QByteArray>> headers;
  if (compressed)
    headers.append(qMakePair(QByteArray {"Content-Encoding"}, QByteArray {"gzip"}));
  else
    headers.append(qMakePair(QByteArray {"Content-Length"}, QByteArray::number(length)));
  StreamingHttpServer server {headers, compressed ? gzip_of_zeros(length) : plain_body(length)};
  QVERIFY(server.listen());
  QTemporaryDir dir;
  QString const destination = dir.filePath("cty.dat");
  write_file(destination, "VERSION 1\ngood\n");
  // The peak figure is reset before the baseline is taken so that earlier tests' peaks do not
  // count; systems that cannot reset it skip the test.
  if (!reset_peak_memory())
    QSKIP("this system does not let a process reset its peak memory figure");
  qint64 const before = resident_bytes();

  FileDownload download;
  DownloadOutcome out;
  watch(download, out);
  // No validator: the byte limit alone must hold.
  download.configure(m_manager, server.url("/cty.dat"), destination, agent, {});
  download.start_download();
  QTRY_VERIFY_WITH_TIMEOUT(out.seen() == 1, 120000);
  // Growth is the peak during the download minus the resident size before it; it must stay under
  // resident_allowed of twice max_bytes, so neither body may be held whole in memory.
  qint64 const peak = peak_resident_bytes() - before;
  qInfo("peak growth %lld MiB, %lld body bytes sent", peak >> 20, server.bytes_sent());
  QVERIFY(out.completed.isEmpty());
  QCOMPARE(static_cast<int>(out.errors.first().first), failure);
  QCOMPARE(read_file(destination), QByteArray {"VERSION 1\ngood\n"});
  QVERIFY2(peak < resident_allowed(FileDownload::max_bytes * 2),
           qPrintable(QStringLiteral("%1 MiB held").arg(peak >> 20)));
}

void TestHttpFetch::download_write_failure_reported()
{
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok("VERSION 9\n"); });
  QTemporaryDir dir;
  // The destination is a directory: nothing can be saved in its place.
  QString const destination = dir.filePath("cty.dat");
  // mkpath makes the destination itself a folder, so putting a file in its place must fail.
  QVERIFY(QDir {}.mkpath(destination));
  FileDownload download;
  DownloadOutcome out;
  watch(download, out);
  download.configure(m_manager, m_server->url("/cty.dat"), destination, agent, versioned);
  download.start_download();
  QTRY_COMPARE(out.seen(), 1);
  QCOMPARE(out.errors.size(), 1);
  QCOMPARE(out.errors.first().first, FileDownload::Write);
  QVERIFY(!out.errors.first().second.isEmpty());
  // The folder is still there after the failure.
  QVERIFY(QFileInfo {destination}.isDir());
}

void TestHttpFetch::download_unconfigured_is_silent()
{
  FileDownload download;
  DownloadOutcome out;
  watch(download, out);
  // Without configure, start_download does nothing: no signal, and the download is not running.
  download.start_download();
  QTest::qWait(50);  // nothing is reported within the time
  QCOMPARE(out.seen(), 0);
  QVERIFY(!download.running());
}

void TestHttpFetch::download_second_start_ignored()
{
  m_server->set_handler([](const FakeRequest &) {
    // The body stalls, so the first download is still running when start_download is called again.
    return FakeAnswer {200, "VERSION 1\n", FakeAnswer::Stall, {}};
  });
  QTemporaryDir dir;
  FileDownload download;
  DownloadOutcome out;
  watch(download, out);
  download.configure(m_manager, m_server->url("/f"), dir.filePath("f.txt"), agent, versioned);
  download.start_download();
  // The second call is ignored: only one request reaches the server.
  download.start_download();
  QTRY_COMPARE(m_server->requests().size(), 1);
  // abort ends the stalled transfer, and this is reported as one Network error.
  download.abort();
  QTRY_COMPARE(out.seen(), 1);
  QCOMPARE(out.errors.first().first, FileDownload::Network);
  QCOMPARE(m_server->requests().size(), 1);
  // Nothing is written: after the aborted first download the destination does not exist.
  QVERIFY(!QFileInfo::exists(dir.filePath("f.txt")));
}

// The network code needs an event loop but no GUI.
QTEST_GUILESS_MAIN(TestHttpFetch)
#include "tst_httpfetch.moc"
