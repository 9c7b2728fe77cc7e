// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include "network/wsprnet.h"
#include "tests/network/fakehttpserver.h"

// The WSPRnet uploader against a fake service on 127.0.0.1 that confirms,
// refuses or fails each request.
class TestWsprNet : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void decode_line_data();
  void decode_line();
  void two_spots_uploaded_then_done_and_file_removed();
  void status_request_without_spots_data();
  void status_request_without_spots();
  void mode_suffix_data();
  void mode_suffix();
  void station_values_cannot_change_the_request();
  void failed_upload_keeps_spot_file_data();
  void failed_upload_keeps_spot_file();
  void abort_reports_outstanding_and_keeps_file();
  void compressed_answer_is_not_inflated();
  void foreign_reply_left_alone();

private:
  QStringList run_upload(WSPRNet &net, const QString &file, const QString &mode = "WSPR-2");

  // Each of these is made anew by init before every test and deleted by cleanup after it, so no
  // test sees another test's requests, handler or files.
  QNetworkAccessManager *m_manager {nullptr};
  FakeHttpServer *m_server {nullptr};
  QTemporaryDir *m_dir {nullptr};
};

namespace
{
  // The station's receive frequency. Decodes within 200 Hz of it become spots: 14.097091 is 9 Hz
  // away and 14.097210 is 110 Hz away, while 14.097500 is 400 Hz away and is left out.
  const QString receive_mhz {QStringLiteral("14.097100")};
  // Three decodes: two within 200 Hz of the receive frequency, one 400 Hz off.
  const QByteArray three_decodes =
      "261212 1530  5 -21  0.32  14.097091  K1ABC FN42 37  -1  1  0\n"
      "261212 1530  3 -27 -1.10  14.097500  G4XYZ IO91 23   0  1  0\n"
      "261212 1530  2 -15  0.05  14.097210  <PJ4/K1ABC> FK52UD 30   2  1  0\n";
  // The confirmation text that the default handler answers with; an answer containing it counts as
  // a spot taken.
  const QByteArray added = "1 spot(s) added\n";

  // Creates or truncates the file and writes the bytes. If the open fails, QVERIFY records the
  // failure and returns from this helper only.
  void write_file(const QString &path, const QByteArray &bytes)
  {
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Gives "<missing>" in place of the content when the file cannot be opened, so a comparison
  // shows a removed file as well as a changed one.
  QByteArray read_file(const QString &path)
  {
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {"<missing>"};
  }

  // Keeps the order in which the request carries its items, so comparing the list also checks the
  // order of the query fields.
  QStringList keys_of(const FakeRequest &request)
  {
    QStringList keys;
    for (auto const &item : request.items())
      keys.append(item.first);
    return keys;
  }
}

void TestWsprNet::init()
{
  m_manager = new QNetworkAccessManager;
  m_server = new FakeHttpServer;
  m_dir = new QTemporaryDir;
  QVERIFY(m_server->listen());
  // The default for tests that set no handler of their own: every request is confirmed.
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok(added); });
}

void TestWsprNet::cleanup()
{
  // The temporary directory goes first, taking any spot files left in it.
  delete m_dir;
  delete m_server;
  delete m_manager;
}

// Starts an upload with fixed station values and gathers every status until "done" or five seconds
// pass. A run that never ends gets "<no done>" appended, so the comparison shows it. The grid
// JO62qm75 has eight characters, but the requests are expected to carry only JO62qm.
QStringList TestWsprNet::run_upload(WSPRNet &net, const QString &file, const QString &mode)
{
  QStringList statuses;
  connect(&net, &WSPRNet::uploadStatus, this, [&statuses](const QString &s) { statuses << s; });
  net.upload("DL1XYZ", "JO62qm75", receive_mhz, "14.097150", mode, "20", "37", "3.0.0-rc13", file);
  bool const ended = QTest::qWaitFor([&] { return statuses.contains("done"); }, 5000);
  QTest::qWait(50);  // nothing may follow "done"
  // The lambda holds a reference to the local list, so it is cut off before the list goes out of
  // scope.
  disconnect(&net, &WSPRNet::uploadStatus, this, nullptr);
  if (!ended)
    statuses << "<no done>";
  return statuses;
}

// Each row is one line of decoder output. Its fields are date, time, a field that is not sent,
// signal, time offset and frequency; then the message as call, grid and power; then drift and two
// more fields.
void TestWsprNet::decode_line_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("spot");
  QTest::addColumn<QString>("tcall");
  QTest::addColumn<QString>("tgrid");
  QTest::addColumn<QString>("dbm");

  QTest::newRow("call, grid, power")
      << "261212 1530  5 -21  0.32  14.097091  K1ABC FN42 37  -1  1  0" << true << "K1ABC"
      << "FN42"
      << "37";
  // The angle brackets around a call are taken off in tcall, and a six-character grid is kept
  // whole.
  QTest::newRow("call in brackets with six-character grid")
      << "261212 1530  2 -15  0.05  14.097210  <PJ4/K1ABC> FK52UD 30   2  1  0" << true
      << "PJ4/K1ABC"
      << "FK52UD"
      << "30";
  // With no grid, the power follows the call directly and tgrid stays empty.
  QTest::newRow("compound call without grid")
      << "261212 1530  2 -15  0.05  14.097210  PJ4/K1ABC 33   2  1  0" << true << "PJ4/K1ABC"
      << ""
      << "33";
  QTest::newRow("message of no known form")
      << "261212 1530  2 -15  0.05  14.097210  hello there   2  1  0" << false << ""
      << ""
      << "";
  // Eight fields, fewer than the eleven of the shortest accepted row above.
  QTest::newRow("too few fields") << "261212 1530 -15 0.05 14.097210 K1ABC FN42 37" << false << ""
                                  << ""
                                  << "";
  QTest::newRow("empty") << "" << false << ""
                         << ""
                         << "";
}

// The fields are checked only for lines accepted as spots; function, date and time are the same in
// every accepted row.
void TestWsprNet::decode_line()
{
  QFETCH(QString, line);
  QFETCH(bool, spot);
  QFETCH(QString, tcall);
  QFETCH(QString, tgrid);
  QFETCH(QString, dbm);
  WSPRNet::Spot decoded;
  QCOMPARE(WSPRNet::decodeLine(line, decoded), spot);
  if (!spot)
    return;
  QCOMPARE(decoded.value("function"), QStringLiteral("wspr"));
  QCOMPARE(decoded.value("date"), QStringLiteral("261212"));
  QCOMPARE(decoded.value("time"), QStringLiteral("1530"));
  QCOMPARE(decoded.value("tcall"), tcall);
  QCOMPARE(decoded.value("tgrid"), tgrid);
  QCOMPARE(decoded.value("dbm"), dbm);
}

// Of the three decodes, G4XYZ at 400 Hz is dropped, so two spots are sent, numbered 1/2 and 2/2.
// Once both are confirmed, the spot file is deleted.
void TestWsprNet::two_spots_uploaded_then_done_and_file_removed()
{
  QString const file = m_dir->filePath("wspr_spots.txt");
  write_file(file, three_decodes);
  WSPRNet net {m_manager, m_server->url(), nullptr};
  QStringList const statuses = run_upload(net, file);
  QCOMPARE(statuses, (QStringList {"Uploading Spot 1/2", "Uploading Spot 2/2", "done"}));
  QVERIFY(!QFile::exists(file));

  QCOMPARE(m_server->requests().size(), 2);
  auto const &first = m_server->requests().at(0);
  QCOMPARE(first.method, QByteArray {"GET"});
  QCOMPARE(first.path(), QByteArray {"/post"});
  // The spot fields in their fixed order. The line's third field (5) is not among them, while
  // drift comes from its tenth field (-1).
  QCOMPARE(keys_of(first),
           (QStringList {"function", "rcall", "rgrid", "rqrg", "date", "time", "sig", "dt", "drift",
                         "tqrg", "tcall", "tgrid", "dbm", "version", "mode"}));
  QList<QPair<QString, QString>> const expected {
      {"function", "wspr"}, {"rcall", "DL1XYZ"},       {"rgrid", "JO62qm"}, {"rqrg", "14.097100"},
      {"date", "261212"},   {"time", "1530"},          {"sig", "-21"},      {"dt", "0.32"},
      {"drift", "-1"},      {"tqrg", "14.097091"},     {"tcall", "K1ABC"},  {"tgrid", "FN42"},
      {"dbm", "37"},        {"version", "3.0.0-rc13"}, {"mode", "2"}};
  QCOMPARE(first.items(), expected);
  auto const &second = m_server->requests().at(1);
  QCOMPARE(second.item("tcall"), QStringLiteral("PJ4/K1ABC"));
  QCOMPARE(second.item("tgrid"), QStringLiteral("FK52UD"));
  QCOMPARE(second.item("dt"), QStringLiteral("0.05"));
  // The slash of the compound call is percent-encoded in the raw query, while the parsed item
  // shows it unchanged.
  QVERIFY2(second.raw_query().contains("tcall=PJ4%2FK1ABC"), second.raw_query());
}

// Three ways to have no spot to send; each must still produce one status request.
void TestWsprNet::status_request_without_spots_data()
{
  QTest::addColumn<QByteArray>("content");  // "<missing>" for no file
  QTest::newRow("missing spot file") << QByteArray {"<missing>"};
  QTest::newRow("empty spot file") << QByteArray {};
  // Decodes, but none near the receive frequency: the station still says
  // it was listening, and the upload ends.
  QTest::newRow("no spot within 200 Hz")
      << QByteArray {"261212 1530  3 -27 -1.10  14.097500  G4XYZ IO91 23   0  1  0\n"
                     "not a spot line\n"};
}

// Whatever the file held, a single wsprstat request goes out with the transmit percentage,
// transmit frequency and power, and the upload reports it as spot 1/1.
void TestWsprNet::status_request_without_spots()
{
  QFETCH(QByteArray, content);
  QString const file = m_dir->filePath("wspr_spots.txt");
  // For the missing case no file is written, so the path points at nothing.
  if (content != "<missing>")
    write_file(file, content);
  // A status answer is not examined.
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok("whatever"); });
  WSPRNet net {m_manager, m_server->url(), nullptr};
  QCOMPARE(run_upload(net, file), (QStringList {"Uploading Spot 1/1", "done"}));
  QCOMPARE(m_server->requests().size(), 1);
  QList<QPair<QString, QString>> const expected {{"function", "wsprstat"},
                                                 {"rcall", "DL1XYZ"},
                                                 {"rgrid", "JO62qm"},
                                                 {"rqrg", "14.097100"},
                                                 {"tpct", "20"},
                                                 {"tqrg", "14.097150"},
                                                 {"dbm", "37"},
                                                 {"version", "3.0.0-rc13"},
                                                 {"mode", "2"}};
  QCOMPARE(m_server->requests().first().items(), expected);
}

// WSPR-2 and WSPR-15 add their minutes as the last field. Any other mode sends no mode field, so
// the query ends at version.
void TestWsprNet::mode_suffix_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QByteArray>("ending");
  QTest::newRow("WSPR-2") << "WSPR-2" << QByteArray {"&mode=2"};
  QTest::newRow("WSPR-15") << "WSPR-15" << QByteArray {"&mode=15"};
  QTest::newRow("other mode") << "FST4W-120" << QByteArray {"version=3.0.0-rc13"};
}

void TestWsprNet::mode_suffix()
{
  QFETCH(QString, mode);
  QFETCH(QByteArray, ending);
  WSPRNet net {m_manager, m_server->url(), nullptr};
  // none.txt is never written, so each run sends only the status request whose query is checked.
  run_upload(net, m_dir->filePath("none.txt"), mode);
  QCOMPARE(m_server->requests().size(), 1);
  QByteArray const query = m_server->requests().first().raw_query();
  QVERIFY2(query.endsWith(ending), query);
}

// Values holding &, #, spaces, = and + must reach the service as single values. The key list stays
// the nine status keys and each value parses back unchanged, so "&function=x" in the call neither
// adds a field nor replaces function.
void TestWsprNet::station_values_cannot_change_the_request()
{
  WSPRNet net {m_manager, m_server->url(), nullptr};
  QStringList statuses;
  connect(&net, &WSPRNet::uploadStatus, this, [&statuses](const QString &s) { statuses << s; });
  net.upload("K1ABC&function=x", "FN 42#", "14.0971", "14.0972", "WSPR-2", "0", "30+3",
             "3.0 beta=1", m_dir->filePath("none.txt"));
  QTRY_VERIFY(statuses.contains("done"));
  auto const &request = m_server->requests().first();
  QCOMPARE(keys_of(request), (QStringList {"function", "rcall", "rgrid", "rqrg", "tpct", "tqrg",
                                           "dbm", "version", "mode"}));
  QCOMPARE(request.item("function"), QStringLiteral("wsprstat"));
  QCOMPARE(request.item("rcall"), QStringLiteral("K1ABC&function=x"));
  QCOMPARE(request.item("rgrid"), QStringLiteral("FN 42#"));
  QCOMPARE(request.item("dbm"), QStringLiteral("30+3"));
  QCOMPARE(request.item("version"), QStringLiteral("3.0 beta=1"));
}

// The first request is always confirmed; each row gives the answer to every later one. The
// requests column is the count the server must see, or -1 to skip that check.
void TestWsprNet::failed_upload_keeps_spot_file_data()
{
  QTest::addColumn<FakeAnswer>("later");  // the answer to every spot after the first
  QTest::addColumn<QStringList>("statuses");
  QTest::addColumn<int>("requests");

  // Exactly max_answer_bytes long, so anything appended lies past the limit.
  QString const over(WSPRNet::max_answer_bytes, QLatin1Char('z'));
  // A readable answer without the confirmation stops the upload after that spot. The third spot is
  // never sent, which means two requests and no "Uploading Spot 3/3".
  QTest::newRow("answer without the confirmation")
      << FakeAnswer::ok("ERROR: bad call")
      << QStringList {"Uploading Spot 1/3", "Uploading Spot 2/3", "Upload Failed: ERROR: bad call",
                      "done"}
      << 2;
  // Only the first max_answer_bytes of the answer are kept. The confirmation after them is
  // therefore not seen, and the failure text holds just the run of z characters.
  QTest::newRow("answer over the limit, confirmation beyond it")
      << FakeAnswer::ok(over.toLatin1() + "spot(s) added")
      << QStringList {"Uploading Spot 1/3", "Uploading Spot 2/3", "Upload Failed: " + over, "done"}
      << 2;
  // A failure of the network goes on with the rest, as the service may
  // still take them.
  QTest::newRow("server error") << FakeAnswer::status_only(500, "spot(s) added")
                                << QStringList {"Uploading Spot 1/3", "Uploading Spot 2/3",
                                                "Error: 401",         "Uploading Spot 3/3",
                                                "Error: 401",         "done"}
                                << 3;
  QTest::newRow("connection dropped")
      << FakeAnswer {200, {}, FakeAnswer::Drop, {}}
      << QStringList {"Uploading Spot 1/3", "Uploading Spot 2/3", "Error: 2",
                      "Uploading Spot 3/3", "Error: 2",           "done"}
      << -1;  // the network library asks again once on a dropped connection
  QTest::newRow("a byte at a time past the time limit")
      << trickled(added) << QStringList {"Uploading Spot 1/3", "Uploading Spot 2/3", "Error: 4",
                                         "Uploading Spot 3/3", "Error: 4",           "done"}
      << 3;
}

void TestWsprNet::failed_upload_keeps_spot_file()
{
  QFETCH(FakeAnswer, later);
  QFETCH(QStringList, statuses);
  QFETCH(int, requests);

  // A fourth decode, W1AW at 50 Hz from the receive frequency, makes three spots. The failure then
  // comes on the second spot with one still queued.
  QByteArray const spots =
      three_decodes + "261212 1530  2 -19  0.15  14.097150  W1AW FN31 40  0  1  0\n";
  QString const file = m_dir->filePath("wspr_spots.txt");
  write_file(file, spots);
  int answered = 0;
  // Confirms the first request and gives the row's answer to every later one. answered is captured
  // by reference and lives until the test ends.
  m_server->set_handler(
      [&](const FakeRequest &) { return ++answered > 1 ? later : FakeAnswer::ok(added); });
  WSPRNet net {m_manager, m_server->url(), nullptr};
  // Each request is sent by hand once the one before has its answer, so
  // that the order of the texts does not hang on the machine's speed.
  net.set_send_interval(60000);
  net.set_time_limit(stall_limit(later));
  QStringList seen;
  connect(&net, &WSPRNet::uploadStatus, this, [&seen](const QString &s) { seen << s; });
  net.upload("DL1XYZ", "JO62", receive_mhz, "14.0971", "WSPR-2", "0", "37", "3.0", file);
  // Each step sends one request through work() and waits until none is in flight. Five steps cover
  // three spots with room to spare, and the loop stops at "done".
  for (int step = 0; step < 5 && !seen.contains("done"); ++step) {
    net.work();
    QVERIFY(QTest::qWaitFor([&] { return net.outstanding() == 0; }, 5000));
  }
  // Joined into one string, so a mismatch prints both sequences in full.
  QCOMPARE(seen.join(" | "), statuses.join(" | "));
  if (requests >= 0)
    QCOMPARE(m_server->requests().size(), requests);
  // In every row some spot failed, so the file must be left byte for byte as written.
  QCOMPARE(read_file(file), spots);
}

void TestWsprNet::abort_reports_outstanding_and_keeps_file()
{
  QString const file = m_dir->filePath("wspr_spots.txt");
  write_file(file, three_decodes);
  // The stalled answer keeps the first request open until it is aborted.
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::stall(); });
  WSPRNet net {m_manager, m_server->url(), nullptr};
  QStringList statuses;
  connect(&net, &WSPRNet::uploadStatus, this, [&statuses](const QString &s) { statuses << s; });
  net.upload("DL1XYZ", "JO62", receive_mhz, "14.0971", "WSPR-2", "0", "37", "3.0", file);
  QTRY_COMPARE(m_server->requests().size(), 1);
  // Reports error 5 for the open request and clears the queue, so the second spot is neither sent
  // nor announced and no "done" follows.
  net.abortOutstandingRequests();
  QTRY_COMPARE(statuses, (QStringList {"Uploading Spot 1/2", "Error: 5"}));
  QTest::qWait(450);  // the second spot, dropped from the queue, is not sent within the time
  QCOMPARE(statuses, (QStringList {"Uploading Spot 1/2", "Error: 5"}));
  QCOMPARE(m_server->requests().size(), 1);
  QCOMPARE(read_file(file), three_decodes);

  // The next upload runs as usual.
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok(added); });
  // The same object is used again after the abort and runs a full upload, so the abort leaves it
  // able to start over.
  QCOMPARE(run_upload(net, file),
           (QStringList {"Uploading Spot 1/2", "Uploading Spot 2/2", "done"}));
}

// The server answers with a gzip stream of 4 GiB of zeros. The answer must fail as too long while
// the process's peak resident memory grows by less than the allowance.
void TestWsprNet::compressed_answer_is_not_inflated()
{
  // A few megabytes that the network library, left to itself, would
  // inflate to 4 GiB ahead of the answer limit.
  StreamingHttpServer server {{{"Content-Encoding", "gzip"}}, gzip_of_zeros(qint64 {4} << 30)};
  QVERIFY(server.listen());
  QString const file = m_dir->filePath("wspr_spots.txt");
  write_file(file, three_decodes);
  // Unless the peak figure can be reset, memory used by earlier tests would count against this
  // one, so the test is skipped.
  if (!reset_peak_memory())
    QSKIP("this system does not let a process reset its peak memory figure");
  qint64 const before = resident_bytes();
  WSPRNet net {m_manager, server.url(), nullptr};
  // The long interval means only the explicit work() call sends anything; the first spot's failure
  // then ends the upload.
  net.set_send_interval(60000);
  QStringList seen;
  connect(&net, &WSPRNet::uploadStatus, this, [&seen](const QString &s) { seen << s; });
  net.upload("DL1XYZ", "JO62", receive_mhz, "14.0971", "WSPR-2", "0", "37", "3.0", file);
  net.work();
  QTRY_VERIFY_WITH_TIMEOUT(seen.contains("done"), 60000);
  qint64 const peak = peak_resident_bytes() - before;
  qInfo("peak growth %lld KiB, %lld body bytes sent", peak >> 10, server.bytes_sent());
  // Index 1 is the status after "Uploading Spot 1/2". If it is absent, value() gives an empty
  // string, and the comparison fails instead of crashing.
  QCOMPARE(seen.value(1).left(15), QStringLiteral("Upload Failed: "));
  QCOMPARE(read_file(file), three_decodes);
  // The answer limit is 4 KiB; what the network library reads ahead of it
  // stays within a few mebibytes.
  QVERIFY2(peak < resident_allowed(32 * 1024 * 1024),
           qPrintable(QStringLiteral("%1 MiB held").arg(peak >> 20)));
}

// A reply on the shared manager for another path must produce no upload status, and WSPRNet must
// not delete it.
void TestWsprNet::foreign_reply_left_alone()
{
  QString const file = m_dir->filePath("wspr_spots.txt");
  write_file(file, three_decodes);
  m_server->set_handler([](const FakeRequest &request) {
    return request.path() == "/other" ? FakeAnswer::status_only(500) : FakeAnswer::ok(added);
  });
  WSPRNet net {m_manager, m_server->url(), nullptr};
  QStringList statuses;
  connect(&net, &WSPRNet::uploadStatus, this, [&statuses](const QString &s) { statuses << s; });
  // QPointer turns null if anything deletes the reply, which is what the check below relies on.
  QPointer<QNetworkReply> other = m_manager->get(QNetworkRequest {QUrl {m_server->url("/other")}});
  QTRY_VERIFY(other->isFinished());
  QTest::qWait(20);  // the other request's end is no upload's
  QVERIFY(other);
  QVERIFY(statuses.isEmpty());
  // The test created the reply, so the test deletes it.
  delete other;
}

QTEST_GUILESS_MAIN(TestWsprNet)
#include "tst_wsprnet.moc"
