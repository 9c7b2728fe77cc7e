// SPDX-License-Identifier: GPL-3.0-or-later
// Every HTTP client of the program against a server on 127.0.0.1 that sends
// one answer without end, framed in every way a server can keep sending:
// each client ends on its own byte limit, long before its time limit, with
// a reason, holding no more than its limit and a small margin; a download
// leaves the file in use as it was.
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "network/boundedhttp.h"
#include "network/eqsl.h"
#include "network/filedownload.h"
#include "network/httpfetch.h"
#include "network/wsprnet.h"
#include "tests/network/fakehttpserver.h"

namespace
{
  // What the test process may grow by beyond a client's own limit: the
  // transport's read-ahead, the socket's piece, the server's queue and
  // the allocator's slack.
  constexpr qint64 margin = 24 * 1024 * 1024;

  struct Ending
  {
    bool ended {false};
    bool succeeded {false};
    qint64 handed {-1};  // body bytes a fetch handed on
    QString reason;
  };

  // One HTTP client of the program, started against `url`; it fills `end`
  // when it ends. The object it returns is the client, destroyed after the
  // row.
  struct Client
  {
    const char *name;
    qint64 limit;
    std::function<std::shared_ptr<QObject>(QNetworkAccessManager *, const QString &url,
                                           const QString &folder, Ending &end)>
        start;
  };

  QByteArray const file_in_use = "// Call list\n// Version: 2025-01-01\nK1ABC,FN42,,,\n";

  // HttpFetch with a byte limit, as its owners start it.
  Client fetch_client(const char *name, qint64 limit)
  {
    return {
        name, limit,
        [limit](QNetworkAccessManager *manager, const QString &url, const QString &, Ending &end) {
          auto fetch = std::make_shared<HttpFetch>(manager);
          QObject::connect(
              fetch.get(), &HttpFetch::fetched, [&end](const QByteArray &body, int status) {
                end.ended = true;
                end.succeeded = status >= 200 && status <= 299;
                end.handed = body.size();
                end.reason = QStringLiteral("HTTP %1, %2 bytes").arg(status).arg(body.size());
              });
          QObject::connect(fetch.get(), &HttpFetch::failed,
                           [&end](HttpFetch::Failure failure, const QString &detail) {
                             end.ended = true;
                             end.reason = QStringLiteral("%1: %2").arg(
                                 QVariant::fromValue(failure).toString(), detail);
                           });
          fetch->start(url, "ZOVI_vozazed/3.0.0", limit, 600000);
          return fetch;
        }};
  }

  QList<Client> clients()
  {
    return {
        // The four data files and the call list go through FileDownload.
        {"file download", FileDownload::max_bytes,
         [](QNetworkAccessManager *manager, const QString &url, const QString &folder,
            Ending &end) {
           auto download = std::make_shared<FileDownload>();
           QObject::connect(download.get(), &FileDownload::complete, [&end] {
             end.ended = true;
             end.succeeded = true;
           });
           QObject::connect(download.get(), &FileDownload::error,
                            [&end](FileDownload::Failure failure, const QString &detail) {
                              end.ended = true;
                              end.reason = QStringLiteral("%1: %2").arg(
                                  QVariant::fromValue(failure).toString(), detail);
                            });
           download->configure(manager, url, folder + "/CALL3.TXT", "ZOVI_vozazed/3.0.0",
                               [](const QByteArray &body) {
                                 return body.startsWith("// Call list") ? QString {}
                                                                        : QStringLiteral("no list");
                               });
           download->start_download();
           return download;
         }},
        // The DXpedition verifier's fetch, and the update check's and the
        // DX spot's.
        fetch_client("fetch of 1 KiB", 1024),
        fetch_client("fetch of 64 KiB", 65536),
        {"eQSL upload", EQSL::max_answer_bytes,
         [](QNetworkAccessManager *manager, const QString &url, const QString &, Ending &end) {
           auto eqsl = std::make_shared<EQSL>(manager, url, nullptr);
           eqsl->set_time_limit(600000);
           QObject::connect(eqsl.get(), &EQSL::uploaded, [&end] {
             end.ended = true;
             end.succeeded = true;
           });
           QObject::connect(
               eqsl.get(), &EQSL::failed, [&end](EQSL::Failure failure, const QString &detail) {
                 end.ended = true;
                 end.reason =
                     QStringLiteral("%1: %2").arg(QVariant::fromValue(failure).toString(), detail);
               });
           eqsl->upload("DL1XYZ", "secret", "Home", "K1ABC", "FT8",
                        QDateTime {{2026, 12, 12}, {15, 30}, Qt::UTC}, "-12", "20m", "", "", "");
           return eqsl;
         }},
        {"WSPRnet upload", WSPRNet::max_answer_bytes,
         [](QNetworkAccessManager *manager, const QString &url, const QString &folder,
            Ending &end) {
           auto net = std::make_shared<WSPRNet>(manager, url, nullptr);
           net->set_time_limit(600000);
           auto statuses = std::make_shared<QStringList>();
           QObject::connect(net.get(), &WSPRNet::uploadStatus,
                            [&end, statuses](const QString &status) {
                              if (status.startsWith(QLatin1String("Uploading")))
                                return;
                              if (status != QLatin1String("done"))
                                statuses->append(status);
                              else
                                end.ended = true;
                              end.succeeded = statuses->isEmpty();
                              end.reason = statuses->join(QStringLiteral("; "));
                            });
           QString const spots = folder + "/wspr_spots.txt";
           QFile file {spots};
           if (file.open(QIODevice::WriteOnly))
             file.write("261212 1530  5 -21  0.32  14.097091  K1ABC FN42 37  -1  1  0\n");
           file.close();
           net->upload("DL1XYZ", "JO62qm75", "14.097100", "14.097150", "WSPR-2", "20", "37",
                       "3.0.0", spots);
           return net;
         }},
    };
  }
}

class TestEndlessAnswers : public QObject
{
  Q_OBJECT

private slots:
  void each_client_ends_on_its_limit_data();
  void each_client_ends_on_its_limit();
};

void TestEndlessAnswers::each_client_ends_on_its_limit_data()
{
  QTest::addColumn<int>("client");
  QTest::addColumn<int>("answer");
  QList<Client> const all_clients = clients();
  // Far more than any limit, and enough that a client holding it all shows.
  QList<EndlessAnswer> const answers = endless_answers(qint64 {512} << 20);
  for (int a = 0; a < answers.size(); ++a)
    for (int c = 0; c < all_clients.size(); ++c)
      QTest::addRow("%s, %s", all_clients.at(c).name, answers.at(a).name) << c << a;
}

void TestEndlessAnswers::each_client_ends_on_its_limit()
{
  QFETCH(int, client);
  QFETCH(int, answer);
  Client const chosen = clients().at(client);
  EndlessAnswer const endless = endless_answers(qint64 {512} << 20).at(answer);
  StreamingHttpServer server {endless.stream};
  QVERIFY(server.listen());
  QTemporaryDir folder;
  QFile in_use {folder.filePath("CALL3.TXT")};
  QVERIFY(in_use.open(QIODevice::WriteOnly));
  in_use.write(file_in_use);
  in_use.close();
  if (!reset_peak_memory())
    QSKIP("this system does not let a process reset its peak memory figure");
  qint64 const before = resident_bytes();
  QElapsedTimer clock;
  clock.start();

  BoundedAccessManager manager;
  Ending end;
  {
    auto const running = chosen.start(&manager, server.url("/answer"), folder.path(), end);
    QTRY_VERIFY_WITH_TIMEOUT(end.ended, 120000);
  }
  qint64 const peak = peak_resident_bytes() - before;
  qInfo("%s | %s | %s | %lld MiB held, %lld MiB sent, %lld ms", endless.name, chosen.name,
        qPrintable(end.reason.left(120)), peak >> 20, server.bytes_sent() >> 20, clock.elapsed());
  // No client takes such an answer for its document, and each says why; a
  // fetch may hand on the whole answer that the stream began with.
  QVERIFY2(!end.succeeded || (endless.whole >= 0 && end.handed == endless.whole),
           qPrintable(end.reason));
  QVERIFY(!end.reason.isEmpty());
  QVERIFY2(peak < resident_allowed(chosen.limit + margin),
           qPrintable(QStringLiteral("%1 MiB held").arg(peak >> 20)));
  QFile kept {folder.filePath("CALL3.TXT")};
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), file_in_use);
}

QTEST_GUILESS_MAIN(TestEndlessAnswers)
#include "tst_endless_answers.moc"
