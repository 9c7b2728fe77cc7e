// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "network/eqsl.h"
#include "tests/network/fakehttpserver.h"

// The eQSL uploader against a fake import service on 127.0.0.1; the test
// reads the ADIF text back out of the request on its own.
class TestEqsl : public QObject
{
  Q_OBJECT

private slots:
  // Each test function gets a fresh manager and server, whose default handler accepts every upload
  // with the "added" answer.
  void init();
  void cleanup();

  void request_carries_the_adif_text();
  void record_data();
  void record();
  void answers_data();
  void answers();
  void compressed_answer_is_not_inflated();
  void qsos_wait_in_turn();
  void password_goes_only_over_https_data();
  void password_goes_only_over_https();

private:
  QNetworkAccessManager *m_manager {nullptr};
  FakeHttpServer *m_server {nullptr};
};

namespace
{
  // Holds '&', '#', '+' and a space, each of which changes a query string's meaning if left
  // unencoded; the tests check it appears nowhere, plain or percent-encoded.
  const QString password {QStringLiteral("s3cr&t pw#1+")};
  // The service's answer for one record added; the uploader takes it as success.
  const QByteArray added {"<HTML><BODY>Result: 1 out of 1 records added<BR></BODY></HTML>"};

  struct Field
  {
    QString name;
    int length;
    QString value;
  };

  // An ADIF reader written apart from the uploader: "<NAME:len>value" with
  // the length in characters (code points, as every ADIF reader and writer
  // of the program counts), "<EOH>" and "<EOR>" without a length.
  QList<Field> read_adif(const QString &text, bool *ok)
  {
    // Works on code points so that a field's length counts characters beyond the basic plane as
    // one, as ADIF lengths do here.
    QVector<uint> const points = text.toUcs4();
    // Clamps the count so that a length running past the text's end yields the rest instead of
    // reading out of range.
    auto const slice = [&points](int from, int n) {
      return QString::fromUcs4(points.constData() + from, qBound(0, n, points.size() - from));
    };
    QList<Field> fields;
    *ok = true;
    int pos = 0;
    while (pos < points.size()) {
      int const close = points.indexOf('>', pos);
      // Text that does not open with '<' where a tag is due, or has no closing '>', marks the
      // whole text as malformed; the fields read so far are returned.
      if (points[pos] != '<' || close < 0) {
        *ok = false;
        return fields;
      }
      QString const inside = slice(pos + 1, close - pos - 1);
      int const colon = inside.indexOf(':');
      if (colon < 0) {
        // A tag without a length, such as EOH or EOR, is stored with length -1, which the length
        // check in request_carries_the_adif_text skips.
        fields.append({inside, -1, {}});
        pos = close + 1;
        continue;
      }
      int const length = inside.mid(colon + 1).toInt();
      fields.append({inside.left(colon), length, slice(close + 1, length)});
      // The next tag is found by skipping exactly length characters, so a wrong length in the
      // uploader's text shifts every later tag and shows up as a malformed text or wrong field
      // names.
      pos = close + 1 + length;
    }
    return fields;
  }

  QStringList names_of(const QList<Field> &fields)
  {
    QStringList names;
    for (auto const &field : fields)
      names.append(field.name);
    return names;
  }

  // Returns "<absent>" for a missing field, so that a missing field and an empty value compare
  // differently.
  QString value_of(const QList<Field> &fields, const QString &name)
  {
    for (auto const &field : fields)
      if (field.name == name)
        return field.value;
    return QStringLiteral("<absent>");
  }

  // Successes and failures in the order they were signalled; count() is what the tests wait on.
  struct Outcomes
  {
    QStringList uploaded;
    QList<QPair<EQSL::Failure, QString>> failed;
    int count() const { return uploaded.size() + failed.size(); }
  };

  void watch(EQSL &eqsl, Outcomes &out)
  {
    QObject::connect(&eqsl, &EQSL::uploaded,
                     [&out](const QString &call, const QDateTime &) { out.uploaded << call; });
    QObject::connect(
        &eqsl, &EQSL::failed,
        [&out](EQSL::Failure failure, const QString &detail, const QString &, const QDateTime &) {
          out.failed.append({failure, detail});
        });
  }

  // Every diagnostic the program writes while a test runs.
  QStringList g_messages;
  // Saved so capture() can pass each message on, and so answers() can reinstall it afterwards.
  QtMessageHandler g_previous_handler {nullptr};

  void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
  {
    g_messages.append(message);
    g_previous_handler(type, context, message);
  }

  // The seconds, 59, do not appear in TIME_ON, which holds hours and minutes only: "0905".
  const QDateTime qso_time {QDate {2026, 12, 12}, QTime {9, 5, 59}, Qt::UTC};

  void upload(EQSL &eqsl, const QString &call)
  {
    eqsl.upload("DL1XYZ", password, "Home QTH", call, "FT8", qso_time, "-12", "20m", "", "", "");
  }

}

void TestEqsl::init()
{
  m_manager = new QNetworkAccessManager;
  m_server = new FakeHttpServer;
  QVERIFY(m_server->listen());
  m_server->set_handler([](const FakeRequest &) { return FakeAnswer::ok(added); });
}

// The server is deleted before the manager that connected to it.
void TestEqsl::cleanup()
{
  delete m_server;
  delete m_manager;
}

void TestEqsl::request_carries_the_adif_text()
{
  EQSL eqsl {m_manager, m_server->url(), nullptr};
  Outcomes out;
  watch(eqsl, out);
  // A message beyond the basic plane, where UTF-16 takes two units a
  // character.
  QString const qslmsg = QString::fromUtf8("TNX 73 \xF0\x9F\x98\x80");
  // The nickname, like the message, holds a character beyond the basic plane, so its ADIF length
  // differs from its UTF-16 length.
  eqsl.upload("DL1XYZ", password, QString::fromUtf8("H\xC3\xBCtte \xF0\x9F\x8F\x94"), "PJ4/K1ABC",
              "FT8", qso_time, "-12", "20m", qslmsg, "SAT", "QO-100");
  QTRY_COMPARE(out.count(), 1);
  QCOMPARE(out.uploaded, QStringList {"PJ4/K1ABC"});
  QCOMPARE(eqsl.pending(), 0);

  QCOMPARE(m_server->requests().size(), 1);
  auto const &request = m_server->requests().first();
  QCOMPARE(request.method, QByteArray {"GET"});
  QCOMPARE(request.path(), QByteArray {"/qslcard/importADIF.cfm"});
  // The whole record travels as one query item, ADIFdata; no other item may carry the password.
  QCOMPARE(request.items().size(), 1);
  QCOMPARE(request.items().first().first, QStringLiteral("ADIFdata"));

  bool ok = false;
  QString const adif = request.item("ADIFdata");
  QList<Field> const fields = read_adif(adif, &ok);
  QVERIFY2(ok, qPrintable(adif));
  // The header (ADIF_VER to EOH) comes before the record; PROP_MODE and SAT_NAME come ahead of
  // QSLMSG.
  QCOMPARE(names_of(fields),
           (QStringList {"ADIF_VER", "EQSL_USER", "EQSL_PSWD", "PROGRAMID", "EOH",
                         "APP_EQSL_QTH_NICKNAME", "CALL", "MODE", "QSO_DATE", "TIME_ON", "RST_SENT",
                         "BAND", "PROP_MODE", "SAT_NAME", "QSLMSG", "EOR"}));
  // Each stated length must match the value's code point count; read_adif already sliced by that
  // length, so this also catches a value cut short by the text's end.
  for (auto const &field : fields)
    if (field.length >= 0)
      QCOMPARE(field.value.toUcs4().size(), field.length);
  QCOMPARE(value_of(fields, "ADIF_VER"), QStringLiteral("2.1.9"));
  QCOMPARE(value_of(fields, "EQSL_USER"), QStringLiteral("DL1XYZ"));
  QCOMPARE(value_of(fields, "EQSL_PSWD"), password);
  QCOMPARE(value_of(fields, "PROGRAMID"), QStringLiteral("KOVA"));
  QCOMPARE(value_of(fields, "APP_EQSL_QTH_NICKNAME"),
           QString::fromUtf8("H\xC3\xBCtte \xF0\x9F\x8F\x94"));
  QCOMPARE(value_of(fields, "CALL"), QStringLiteral("PJ4/K1ABC"));
  QCOMPARE(value_of(fields, "MODE"), QStringLiteral("FT8"));
  QCOMPARE(value_of(fields, "QSO_DATE"), QStringLiteral("20261212"));
  QCOMPARE(value_of(fields, "TIME_ON"), QStringLiteral("0905"));
  QCOMPARE(value_of(fields, "RST_SENT"), QStringLiteral("-12"));
  QCOMPARE(value_of(fields, "BAND"), QStringLiteral("20m"));
  QCOMPARE(value_of(fields, "PROP_MODE"), QStringLiteral("SAT"));
  QCOMPARE(value_of(fields, "SAT_NAME"), QStringLiteral("QO-100"));
  QCOMPARE(value_of(fields, "QSLMSG"), qslmsg);
  // Nothing follows the record's end: the lengths held.
  QCOMPARE(fields.last().name, QStringLiteral("EOR"));
  // The raw query holds no unencoded delimiter of the password.
  QVERIFY(!request.raw_query().contains("&t"));
  QVERIFY(!request.raw_query().contains('#'));
  QVERIFY(!request.raw_query().contains('+'));
}

void TestEqsl::record_data()
{
  QTest::addColumn<QString>("qslmsg");
  QTest::addColumn<QString>("prop_mode");
  QTest::addColumn<QString>("sat_name");
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("expected");

  // Shared middle of every expected record; only CALL and the optional fields differ between rows.
  QString const head = QStringLiteral("<MODE:3>FT8<QSO_DATE:8>20261212<TIME_ON:4>0905"
                                      "<RST_SENT:3>-12<BAND:3>20m");
  QTest::newRow("no optional fields") << ""
                                      << ""
                                      << ""
                                      << "K1ABC"
                                      << "<CALL:5>K1ABC" + head + "<EOR>";
  QTest::newRow("satellite QSO") << ""
                                 << "SAT"
                                 << "AO-7"
                                 << "K1ABC"
                                 << "<CALL:5>K1ABC" + head +
                                        "<PROP_MODE:3>SAT<SAT_NAME:4>AO-7<EOR>";
  // "Danke für's QSO" is 15 code points, 'ü' counting as one, hence QSLMSG:15.
  QTest::newRow("QSL message only")
      << "Danke für's QSO"
      << ""
      << ""
      << "K1ABC"
      << "<CALL:5>K1ABC" + head + QString::fromUtf8("<QSLMSG:15>Danke für's QSO<EOR>");
  // "73 " plus one character beyond the basic plane is 4 code points, and the satellite name is 3,
  // though UTF-16 needs 5 and 4 units.
  QTest::newRow("QSL message and satellite beyond the basic plane")
      << QString::fromUtf8("73 \xF0\x9F\x93\xA1") << "SAT"
      << QString::fromUtf8("\xF0\x9F\x9B\xB0-1") << "K1ABC"
      << "<CALL:5>K1ABC" + head +
             QString::fromUtf8("<PROP_MODE:3>SAT<SAT_NAME:3>\xF0\x9F\x9B\xB0-1"
                               "<QSLMSG:4>73 \xF0\x9F\x93\xA1<EOR>");
}

// record() is called statically and builds one record without a header, so it can be compared as
// plain text.
void TestEqsl::record()
{
  QFETCH(QString, qslmsg);
  QFETCH(QString, prop_mode);
  QFETCH(QString, sat_name);
  QFETCH(QString, call);
  QFETCH(QString, expected);
  QCOMPARE(EQSL::record(call, "FT8", qso_time, "-12", "20m", qslmsg, prop_mode, sat_name),
           expected);
}

void TestEqsl::answers_data()
{
  QTest::addColumn<FakeAnswer>("answer");
  QTest::addColumn<bool>("uploaded");
  QTest::addColumn<int>("failure");
  // A row with a real text compares it exactly; "*" only asks for some text, as network failures
  // word their detail themselves.
  QTest::addColumn<QString>("detail");  // "*" for any text without the password

  QTest::newRow("added") << FakeAnswer::ok(added) << true << 0 << QString {};
  // The expected detail shows the markup removed, the BR between the two sentences turned into one
  // space, and the ends trimmed.
  QTest::newRow("duplicate")
      << FakeAnswer::ok("<HTML>Warning: Y=2026 M=12 D=12 K1ABC 20M FT8 Bad record: "
                        "Duplicate<BR>Result: 0 out of 1 records added<BR></HTML>")
      << false << static_cast<int>(EQSL::Refused)
      << "Warning: Y=2026 M=12 D=12 K1ABC 20M FT8 Bad record: Duplicate Result: 0 out of 1 "
         "records added";
  QTest::newRow("wrong account") << FakeAnswer::ok("Error: No match on eQSL_User/eQSL_Pswd")
                                 << false << static_cast<int>(EQSL::Refused)
                                 << "Error: No match on eQSL_User/eQSL_Pswd";
  // The password within the answer is masked as "***" in the failure detail.
  QTest::newRow("answer quoting the password")
      << FakeAnswer::ok("Error: password " + password.toUtf8() + " refused") << false
      << static_cast<int>(EQSL::Refused) << "Error: password *** refused";
  // Its percent-encoded form, as it stands in the request address, is masked too.
  QTest::newRow("answer quoting the address")
      << FakeAnswer::ok("Error: bad ADIFdata=x" + QUrl::toPercentEncoding(password) + "y") << false
      << static_cast<int>(EQSL::Refused) << "Error: bad ADIFdata=x***y";
  // For a status the uploader does not accept, the detail is the status number alone.
  QTest::newRow("500") << FakeAnswer::status_only(500, added) << false
                       << static_cast<int>(EQSL::HttpStatus) << "500";
  QTest::newRow("404") << FakeAnswer::status_only(404) << false
                       << static_cast<int>(EQSL::HttpStatus) << "404";
  // A redirect is told with where it points, and not followed: a followed
  // one would end on a closed port, a Network failure.
  QTest::newRow("302")
      << FakeAnswer::redirect("http://127.0.0.1:9/qslcard/moved.cfm?ADIFdata=" +
                              QUrl::toPercentEncoding(password) + "&x=1")
      << false << static_cast<int>(EQSL::Redirected)
      << "HTTP 302 redirect to http://127.0.0.1:9/qslcard/moved.cfm?..., not followed";
  QTest::newRow("301 without an address")
      << FakeAnswer::status_only(301) << false << static_cast<int>(EQSL::Redirected)
      << "HTTP 301 redirect without an address, not followed";
  // One byte past the limit is enough; the detail names the limit, 65536.
  QTest::newRow("answer over the limit")
      << FakeAnswer::ok(added + QByteArray(EQSL::max_answer_bytes, ' ')) << false
      << static_cast<int>(EQSL::TooLarge) << "65536";
  // These rows differ in how the answer ends early or never: a cut body, a dropped connection,
  // silence, and a trickle past the time limit, each reported as Network.
  QTest::newRow("cut short by the connection")
      << FakeAnswer {200, added, FakeAnswer::ShortThenClose, {}} << false
      << static_cast<int>(EQSL::Network) << "*";
  QTest::newRow("connection dropped") << FakeAnswer {200, {}, FakeAnswer::Drop, {}} << false
                                      << static_cast<int>(EQSL::Network) << "*";
  QTest::newRow("stall") << FakeAnswer::stall() << false << static_cast<int>(EQSL::Network) << "*";
  QTest::newRow("a byte at a time past the time limit")
      << trickled(added) << false << static_cast<int>(EQSL::Network) << "*";
}

// First half: one upload ends with the row's answer, then a second is sent against a stalling
// server and the uploader is destroyed with it still out. Second half: a fresh uploader meets the
// same answer alone and its outcome is checked.
void TestEqsl::answers()
{
  QFETCH(FakeAnswer, answer);
  QFETCH(bool, uploaded);
  QFETCH(int, failure);
  QFETCH(QString, detail);

  // The handler holds its own copy of answer, as it is called after this function's locals could
  // change.
  m_server->set_handler([answer](const FakeRequest &) { return answer; });
  g_messages.clear();
  // Captures every diagnostic of the first half; the scope guard puts the previous handler back
  // even when a check fails and returns early.
  g_previous_handler = qInstallMessageHandler(capture);
  auto const restore = qScopeGuard([] { qInstallMessageHandler(g_previous_handler); });
  {
    EQSL eqsl {m_manager, m_server->url(), nullptr};
    eqsl.set_transfer_timeout(stall_limit(answer));
    eqsl.set_time_limit(stall_limit(answer));
    Outcomes out;
    watch(eqsl, out);
    upload(eqsl, "K1ABC");
    QVERIFY(QTest::qWaitFor([&] { return out.count() == 1; }, 5000));
    upload(eqsl, "G4XYZ");
    // The handler is swapped before the event loop runs again, so the G4XYZ request, when it
    // arrives, gets a stall and is still out when the block ends.
    m_server->set_handler([](const FakeRequest &) { return FakeAnswer::stall(); });
    QVERIFY(QTest::qWaitFor([&] { return m_server->requests().size() == 2; }, 5000));
  }  // destroyed with a QSO still on the network
  // No diagnostic may hold the password, plainly or percent-encoded.
  for (auto const &message : qAsConst(g_messages)) {
    QVERIFY2(!message.contains(password), qPrintable(message));
    QVERIFY2(!message.contains(QUrl::toPercentEncoding(password)), qPrintable(message));
  }
  // Destroying the uploader with one QSO unsent must report that loss exactly once.
  QVERIFY2(g_messages.filter("1 QSO not sent to eQSL").size() == 1,
           qPrintable(g_messages.join('|')));

  m_server->set_handler([answer](const FakeRequest &) { return answer; });
  EQSL eqsl {m_manager, m_server->url(), nullptr};
  eqsl.set_transfer_timeout(stall_limit(answer));
  eqsl.set_time_limit(stall_limit(answer));
  Outcomes out;
  watch(eqsl, out);
  upload(eqsl, "K1ABC");
  QTRY_COMPARE(out.count(), 1);
  QCOMPARE(out.uploaded.size(), uploaded ? 1 : 0);
  // Nothing is left queued once the outcome has been signalled.
  QCOMPARE(eqsl.pending(), 0);
  if (uploaded)
    return;
  QCOMPARE(static_cast<int>(out.failed.first().first), failure);
  QString const text = out.failed.first().second;
  QVERIFY2(!text.contains(password), qPrintable(text));
  QVERIFY2(!text.contains(QUrl::toPercentEncoding(password)), qPrintable(text));
  if (detail == "*")
    QVERIFY(!text.isEmpty());
  else
    QCOMPARE(text, detail);
}

void TestEqsl::compressed_answer_is_not_inflated()
{
  // A few megabytes that the network library, left to itself, would
  // inflate to 4 GiB ahead of the answer limit.
  StreamingHttpServer server {{{"Content-Encoding", "gzip"}}, gzip_of_zeros(qint64 {4} << 30)};
  QVERIFY(server.listen());
  if (!reset_peak_memory())
    QSKIP("this system does not let a process reset its peak memory figure");
  // Growth is measured from here, so memory held before the upload does not count.
  qint64 const before = resident_bytes();
  EQSL eqsl {m_manager, server.url(), nullptr};
  Outcomes out;
  watch(eqsl, out);
  upload(eqsl, "K1ABC");
  QTRY_VERIFY_WITH_TIMEOUT(out.count() == 1, 60000);
  qint64 const peak = peak_resident_bytes() - before;
  qInfo("peak growth %lld KiB, %lld body bytes sent", peak >> 10, server.bytes_sent());
  QCOMPARE(out.failed.size(), 1);
  QCOMPARE(out.failed.first().first, EQSL::TooLarge);
  // The answer limit is 64 KiB; what the network library reads ahead of
  // it stays within a few mebibytes.
  QVERIFY2(peak < resident_allowed(32 * 1024 * 1024),
           qPrintable(QStringLiteral("%1 MiB held").arg(peak >> 20)));
}

void TestEqsl::qsos_wait_in_turn()
{
  QStringList order;
  // Records the CALL of each request in the order the server receives them.
  m_server->set_handler([&order](const FakeRequest &request) {
    bool ok = false;
    order << value_of(read_adif(request.item("ADIFdata"), &ok), "CALL");
    // The first answer is slow, so that later QSOs arrive while it is out.
    return FakeAnswer::ok(added).after(order.size() == 1 ? 300 : 0);
  });
  EQSL eqsl {m_manager, m_server->url(), nullptr};
  Outcomes out;
  watch(eqsl, out);
  upload(eqsl, "K1ABC");
  upload(eqsl, "G4XYZ");  // within the same millisecond
  // Only one request is on the network, even though two QSOs were queued at once.
  QTRY_COMPARE(m_server->requests().size(), 1);
  upload(eqsl, "JA1AA");  // while the first is on the network
  // pending() counts the QSO on the network as well as the two waiting.
  QCOMPARE(eqsl.pending(), 3);
  // A failing request of another client on the same manager is not ours.
  QPointer<QNetworkReply> foreign = m_manager->get(QNetworkRequest {
      QUrl {QStringLiteral("http://127.0.0.1:%1/").arg(FakeHttpServer::refused_port())}});
  QTRY_VERIFY(foreign->isFinished());
  QCOMPARE(eqsl.pending(), 3);
  QVERIFY(out.failed.isEmpty());
  delete foreign;
  // Still within the first answer's 300 ms delay, so no second request may have started: QSOs are
  // sent one after the other.
  QTest::qWait(100);  // no new request within the time
  QCOMPARE(m_server->requests().size(), 1);
  QTRY_COMPARE(out.count(), 3);
  // Outcomes and requests both follow the order of upload().
  QCOMPARE(out.uploaded, (QStringList {"K1ABC", "G4XYZ", "JA1AA"}));
  QCOMPARE(order, (QStringList {"K1ABC", "G4XYZ", "JA1AA"}));
}

// None of these bases is a usable https address, so the uploader must not send the password to any
// of them.
void TestEqsl::password_goes_only_over_https_data()
{
  QTest::addColumn<QString>("base");
  QTest::newRow("plain http to the service") << "http://www.eqsl.cc";
  QTest::newRow("plain http to another machine") << "http://192.0.2.7:8080";
  QTest::newRow("other scheme") << "ftp://127.0.0.1";
  QTest::newRow("not an address") << "https://";
}

void TestEqsl::password_goes_only_over_https()
{
  QFETCH(QString, base);
  LoopbackOnlyManager manager;
  EQSL eqsl {&manager, base, nullptr};
  Outcomes out;
  watch(eqsl, out);
  upload(eqsl, "K1ABC");
  upload(eqsl, "G4XYZ");
  QTRY_COMPARE(out.count(), 2);
  // asked stays empty: the uploader never handed the manager a request.
  QVERIFY(manager.asked.isEmpty());
  QCOMPARE(out.failed.first().first, EQSL::Insecure);
  // The failure detail is the base address as given.
  QCOMPARE(out.failed.first().second, base);
  // The second QSO fails the same way, so each queued QSO is refused, not only the first.
  QCOMPARE(out.failed.last().first, EQSL::Insecure);
}

QTEST_GUILESS_MAIN(TestEqsl)
#include "tst_eqsl.moc"
