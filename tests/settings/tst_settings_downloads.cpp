// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's data files: the four downloads against a web server
// on this machine, what each failure tells the operator, what a refused or
// failed download leaves alone, the call list's threshold and backups, the
// labels of the copies in use, and the same through the station window.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "logbook/countrydat.h"
#include "mainwindow/companions/data_file_service.h"
#include "mainwindow/mainwindow.h"
#include "network/filedownload.h"
#include "settings/configuration.h"
#include "settings/data_files.h"
#include "settings/metatypes.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/network/fakehttpserver.h"
#include "tests/settings/stand_ins.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Sends every request for another machine to the test's server on
  // 127.0.0.1, under the path "/<host asked for><path asked for>", and keeps
  // what the program asked for: the program's own addresses never leave
  // this machine. The test's TLS server on 127.0.0.1 is trusted.
  class LoopbackManager : public BoundedAccessManager
  {
  public:
    QString server;
    QList<QNetworkRequest> asked;

    LoopbackManager()
    {
      connect(this, &QNetworkAccessManager::sslErrors, this,
              [](QNetworkReply *reply, QList<QSslError> const &) { reply->ignoreSslErrors(); });
    }

  protected:
    QNetworkReply *createRequest(Operation op, QNetworkRequest const &request,
                                 QIODevice *data) override
    {
      asked << request;
      if (request.url().host() == QLatin1String("127.0.0.1"))
        return BoundedAccessManager::createRequest(op, request, data);
      QNetworkRequest local {request};
      QUrl to {server};
      to.setPath(QLatin1Char('/') + request.url().host() + request.url().path());
      local.setUrl(to);
      return BoundedAccessManager::createRequest(op, local, data);
    }
  };

  // A certificate for 127.0.0.1 and its key, made for this test alone.
  char const test_certificate[] =
      "-----BEGIN CERTIFICATE-----\n"
      "MIIDHDCCAgSgAwIBAgIULlccPofyqBXCmkaAm4u2hEEcGbowDQYJKoZIhvcNAQEL\n"
      "BQAwFDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxMzE2MTYwNFoYDzIxMjYx\n"
      "MTE5MTYxNjA0WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwggEiMA0GCSqGSIb3DQEB\n"
      "AQUAA4IBDwAwggEKAoIBAQCnEkAoyCIRVtAswCTSitw7EtKs5pyA5NPuVRakYRsM\n"
      "QrpOkI+jQrHS2PI5uGMValtDQdjMH0pVUo3Q2ySI3pWyIghqj/JYlSBLCobikSDM\n"
      "m6t9rzBM9vA7TTvYnI+OgSYXzwnXtC5lN7zsJh51ahrhPE87aEDT53h8xKWAhYt8\n"
      "cIOS32VIUo5c73Wda03G4Ht/cUxh+9/aOCeJO17aM53gvqD1YvvSw8ARXQqVUkf9\n"
      "3I5xfrcCNMywRtAGB14x/npoo3Iry3wMeZyquU/C12/JoCREFU3TK7ufO/ztpG6r\n"
      "jy1f0xmVRsMHtXUqIqJ3QrEZUDEPbH7254GRXPTndPVzAgMBAAGjZDBiMB0GA1Ud\n"
      "DgQWBBQ5rGrt0kHhezSQguFjf2Okfo+lITAfBgNVHSMEGDAWgBQ5rGrt0kHhezSQ\n"
      "guFjf2Okfo+lITAPBgNVHRMBAf8EBTADAQH/MA8GA1UdEQQIMAaHBH8AAAEwDQYJ\n"
      "KoZIhvcNAQELBQADggEBACqYk2z/oAiye6o5RASyQblN+g7t1bU1nEqv6y2/V/DL\n"
      "sfceLwOpbO8I51UfJV9aS2JIUt8Q28bBojr/OdFAlXcDH4xFnpz/bBr8GOc2fDX+\n"
      "WcjfVN2N7zHQho0L9zoTMyWZXu3HmyJP2kr3kLNNRa4L1NcfMybTf2QpNoNCCM+W\n"
      "ug7FX+Ivy4m9po/5pYeEqeLzCK1OmP9Pmh5BglEh1EIsFladmeYoUHcaN/sPGRrS\n"
      "akFsd6E5x0p2L/vu1JL3PJPgRanWnkOvx0RRzKTnxPuBYxr/QOXoysGGfLmypDOF\n"
      "gvfCjj8rcv0zch4OX8ztjMxwPg57quYj9tOa/j+B+2g=\n"
      "-----END CERTIFICATE-----\n";
  char const test_key[] = "-----BEGIN PRIVATE KEY-----\n"
                          "MIIEvAIBADANBgkqhkiG9w0BAQEFAASCBKYwggSiAgEAAoIBAQCnEkAoyCIRVtAs\n"
                          "wCTSitw7EtKs5pyA5NPuVRakYRsMQrpOkI+jQrHS2PI5uGMValtDQdjMH0pVUo3Q\n"
                          "2ySI3pWyIghqj/JYlSBLCobikSDMm6t9rzBM9vA7TTvYnI+OgSYXzwnXtC5lN7zs\n"
                          "Jh51ahrhPE87aEDT53h8xKWAhYt8cIOS32VIUo5c73Wda03G4Ht/cUxh+9/aOCeJ\n"
                          "O17aM53gvqD1YvvSw8ARXQqVUkf93I5xfrcCNMywRtAGB14x/npoo3Iry3wMeZyq\n"
                          "uU/C12/JoCREFU3TK7ufO/ztpG6rjy1f0xmVRsMHtXUqIqJ3QrEZUDEPbH7254GR\n"
                          "XPTndPVzAgMBAAECggEABTP7TYnWDcYvW4VsYCY0754Jc5sG+rilpQF/YAUqK3qU\n"
                          "hMfZwVLdaNyaxpNoeo1CZFjToJ/E191nTz7T53NPJCoNKwxqlrmmNNASHVI5vEWI\n"
                          "1LQ1A+CY4K/qEjfl/KEnB4zKGK6i10IiHxSc1DlGtwcCzK3VfwPxa6lQIi2Gh4yI\n"
                          "mVyOCgAEvKdRoFqs/Fnaf39eRMVKR66NXrY6yFUsMgiRf70Ty0f9JChe2w5WfCC+\n"
                          "iqyegjfvIk7CkXJwsF8WEsANPhOvj4FW5uT7Hn8xEqGuLhVeuFXHtup9FzNtPrC9\n"
                          "Jyay97aRpHEDeJWBB7yhrbzheAxzNoV2Iipr7+u9wQKBgQDVCbMVqhupPIO5L4bu\n"
                          "XgG8SZyzOvp+nI6bakqJRKN6SeDMyG0vmwjUZlMipb0dPIqM7IqhRmpQ+S8JcSJQ\n"
                          "+hOmmiMQjPp+czA766NEiq4UfRhcTzDGSqYSg99MW9dg/TT7US0i0fyjpa7pzAWX\n"
                          "QyiBYS8tiSmTVA1PbwIpRzEC4QKBgQDIw3pnIQeEFgDV7qtiqt2jEfmA7V0P11Vg\n"
                          "0JkY/o1wU2peG9Rd679iDfAQ5cZkhPXbdkIUH5Ogb3yCst8DlYPriH8gwfIGGp29\n"
                          "iMpIfnzyNjwr09YBHFb+r/g4cqE5EJCmuD8Y9AOWSbxNNJmEdn8aufCyob2OklYp\n"
                          "ptz6PhhW0wKBgBqX9GAO9RcCM9tJIIne+E59ze7dvOlTN8YU1asfA10/na1Sk7au\n"
                          "nsKM53HayKm+pfkDiiapuJnVEVcXZVZAcXWJpjjpsFdan7nLJ31l5mcuWn0jcY4/\n"
                          "QU3sYlKQ4Gj+EsAQmRbQqb3v787FpikEvCiybgY8KhF3G5Y/4EAw3+BhAoGAcVm8\n"
                          "4EFLxw3NRvxME5c5L/rUDjD2HB2N/O2Jow0Fume+ZIf97VFPawNHiaLR0qsnTNOG\n"
                          "F2qEpU6M1BY9x/5Az1jvvgUCquOYMAzteOTBkteAPZaK+3GOxJmB4g0GbfumUBsy\n"
                          "tNoAtHfJMyYBj0KAHQzik1iyd66zqyylEzy/7TUCgYBVsBamOAbwXgOVeE5PXFb/\n"
                          "UhYNe3IfmBvF8z3ErrUiLOo2QiHApTM7G319BYVzU+gSeZI+0ZKepT5gu08d+BZ5\n"
                          "HT7+pIooTRuQfeQgsvZfW4l5uHrTqVCGlu1sOd8wrne5qQm+PrGOW5oZk9HJ1qfe\n"
                          "JRUaKnSqujCu+BcZ6/ty/A==\n"
                          "-----END PRIVATE KEY-----\n";

  // An https server on 127.0.0.1 that answers each path from a table, with
  // 404 for any other; a request is read up to its blank line.
  class TlsServer : public QTcpServer
  {
  public:
    QMap<QByteArray, FakeAnswer> answers;
    QList<QByteArray> paths;

  protected:
    void incomingConnection(qintptr descriptor) override
    {
      auto *socket = new QSslSocket {this};
      if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
      }
      socket->setLocalCertificate(QSslCertificate {QByteArray {test_certificate}});
      socket->setPrivateKey(QSslKey {QByteArray {test_key}, QSsl::Rsa});
      auto request = std::make_shared<QByteArray>();
      connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        if (!request->contains("\r\n\r\n"))
          return;
        auto const path = request->split(' ').value(1);
        paths << path;
        auto const answer = answers.value(path, FakeAnswer::status_only(404));
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        for (auto const &header : answer.headers)
          reply += header.first + ": " + header.second + "\r\n";
        reply += "Content-Length: " + QByteArray::number(answer.body.size()) +
                 "\r\nConnection: close\r\n\r\n" + answer.body;
        socket->write(reply);
        socket->disconnectFromHost();
      });
      connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
      socket->startServerEncryption();
    }
  };

  // The files as the publishers make them, small but complete.
  QByteArray cty_body(int entities, char const *version = "20261201")
  {
    QByteArray text;
    // The entity that carries the version line counts too.
    for (int i = 1; i < entities; ++i) {
      auto const prefix = "E" + QByteArray::number(i);
      text += "Entity " + QByteArray::number(i) +
              ":  14:  28:  EU:   50.00:    -5.00:     0.0:  " + prefix + ":\n    " + prefix +
              ";\n";
    }
    return text + "Marker:  14:  28:  EU:  0.00:  0.00:  0.0:  VER:\n    =VER" + version + ";\n";
  }

  QByteArray lotw_body(int lines, char const *latest = "2026-11-30")
  {
    QByteArray text;
    for (int i = 0; i < lines; ++i)
      text += "K" + QByteArray::number(i) + "AB," + (i == lines / 2 ? latest : "2020-01-01") +
              ",12:00:00\n";
    return text;
  }

  QByteArray license_body(char const *declared = "2")
  {
    return QByteArray {"# us-license-states.txt\n# version 2026-11-29\n# calls "} + declared +
           "\nK1ABC MA\nW6XYZ CA\n";
  }

  QByteArray call3_body(int entries, QByteArray const &version = "2026-11-28")
  {
    QByteArray text = "// Call list\n// Version: " + version + "\n";
    for (int i = 0; i < entries; ++i)
      text += "K" + QByteArray::number(1000 + i) + "X,FN42,,,\n";
    return text + "ZZZZZZ\n";
  }

  QByteArray read(QString const &path)
  {
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {"(none)"};
  }

  void write(QString const &path, QByteArray const &bytes)
  {
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
  }

  struct Warning
  {
    QString title;
    QString text;
    QString informative;
  };

  // Answers every message box that opens over the dialog with OK, keeping
  // what it said.
  class WarningCatcher
  {
  public:
    WarningCatcher()
    {
      m_timer.setInterval(10);
      QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
          return;
        seen << Warning {box->windowTitle(), box->text(), box->informativeText()};
        box->button(QMessageBox::Ok)->click();
      });
      m_timer.start();
    }
    QList<Warning> seen;

  private:
    QTimer m_timer;
  };

  // A file's row on the General page.
  struct Row
  {
    QPushButton *button;
    QLabel *status;
  };

  Row row_of(QDialog *dialog, QString const &stem)
  {
    auto *button = dialog->findChild<QPushButton *>(stem + QStringLiteral("_download_push_button"));
    auto *status = dialog->findChild<QLabel *>(stem + QStringLiteral("_file_status_label"));
    if (!button || !status)
      qFatal("no row %s", qPrintable(stem));
    return {button, status};
  }

  QString stem_of(QString const &file_name)
  {
    if (file_name == QLatin1String("cty.dat"))
      return QStringLiteral("cty");
    if (file_name == QLatin1String("lotw-user-activity.csv"))
      return QStringLiteral("lotw");
    if (file_name == QLatin1String("us-license-states.txt"))
      return QStringLiteral("license");
    return QStringLiteral("call3");
  }

  // The path on the test's server that a file's download asks for.
  QString served_path(QString const &file_name)
  {
    if (file_name == QLatin1String("cty.dat"))
      return QStringLiteral("/www.country-files.com/cty/cty.dat");
    if (file_name == QLatin1String("lotw-user-activity.csv"))
      return QStringLiteral("/lotw.arrl.org/lotw-user-activity.csv");
    if (file_name == QLatin1String("us-license-states.txt"))
      return QStringLiteral("/kova-radio.org/data/us-license-states.txt");
    return QStringLiteral("/kova-radio.org/data/CALL3.TXT");
  }

  QString user_agent()
  {
    return QStringLiteral("ZOVI_vozazed/") + QCoreApplication::applicationVersion();
  }
}

class TestSettingsDownloads : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  LoopbackManager m_network;
  FakeHttpServer m_server;
  // What the server answers, by path; anything else is 404.
  QMap<QString, FakeAnswer> m_answers;
  int m_run {0};

  // A fresh data folder: each case runs under an application name of its
  // own.
  QString fresh_data_folder()
  {
    kova_test::name_application(QStringLiteral("downloads"), ++m_run);
    auto const path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir {}.mkpath(path);
    return path;
  }

  // Opens the dialog of a station built on the program's own download
  // service, lets act work in it, then cancels it.
  void in_dialog(std::function<void(Configuration &, QDialog *)> act)
  {
    StandInStation station;
    station.services.data_files = network_data_files();
    QSettings file {station.ini(), settings_store::format()};
    Configuration configuration {&m_network, &file, nullptr, station.services};
    stand_in::answer_next_dialog([&](QDialog *dialog) {
      act(configuration, dialog);
      stand_in::press(dialog, QDialogButtonBox::Cancel);
    });
    configuration.exec();
  }

  // Presses the row's button and waits until the download has ended.
  static void download(Row const &row)
  {
    QTest::mouseClick(row.button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(row.button->isEnabled(), 20000);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    QStandardPaths::setTestModeEnabled(false);
    QVERIFY(m_server.listen());
    m_network.server = m_server.url();
    m_server.set_handler([this](FakeRequest const &request) {
      return m_answers.value(QString::fromLatin1(request.path()), FakeAnswer::status_only(404));
    });
    qunsetenv("KOVA_CALL3_URL");
  }

  void init()
  {
    m_answers.clear();
    m_network.asked.clear();
    qunsetenv("KOVA_CALL3_URL");
  }

  // A download that fails or is refused says why in a warning box over the
  // dialog, leaves the copy in use as it was and the label as it read, and
  // gives the button back.
  void failures_leave_the_copy_in_use_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<FakeAnswer>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cty.dat not found") << "cty.dat" << FakeAnswer::status_only(404, "Not Found")
                                       << "The server answered with HTTP status 404.";
    QTest::newRow("cty.dat server error")
        << "cty.dat" << FakeAnswer::status_only(500) << "The server answered with HTTP status 500.";
    QTest::newRow("cty.dat of 299 entities") << "cty.dat" << FakeAnswer::ok(cty_body(299))
                                             << "The downloaded file is not a cty.dat file.";
    QTest::newRow("cty.dat without a version")
        << "cty.dat" << FakeAnswer::ok(cty_body(400, "2026120"))
        << "The downloaded file is not a cty.dat file.";
    QTest::newRow("LoTW list of 999 lines")
        << "lotw-user-activity.csv" << FakeAnswer::ok(lotw_body(999))
        << "The downloaded file is not a LoTW user activity file.";
    QTest::newRow("LoTW list as a web page")
        << "lotw-user-activity.csv" << FakeAnswer::ok("<html>Log in</html>")
        << "The downloaded file is not a LoTW user activity file.";
    QTest::newRow("licence list with a wrong count")
        << "us-license-states.txt" << FakeAnswer::ok(license_body("3"))
        << "The downloaded file is not a list of US license states.";
    QTest::newRow("licence list connection dropped")
        << "us-license-states.txt" << FakeAnswer {200, {}, FakeAnswer::Drop, {}}
        << "Network error: ";
    QTest::newRow("CALL3.TXT of 999 entries")
        << "CALL3.TXT" << FakeAnswer::ok(call3_body(999))
        << "The downloaded file is not a CALL3.TXT call list.";
    QTest::newRow("CALL3.TXT cut short")
        << "CALL3.TXT" << FakeAnswer {200, call3_body(1200), FakeAnswer::ShortThenClose, {}}
        << "Network error: ";
    QTest::newRow("CALL3.TXT forbidden") << "CALL3.TXT" << FakeAnswer::status_only(403)
                                         << "The server answered with HTTP status 403.";
  }
  void failures_leave_the_copy_in_use()
  {
    QFETCH(QString, file);
    QFETCH(FakeAnswer, answer);
    QFETCH(QString, reason);
    QDir const data {fresh_data_folder()};
    QByteArray const in_use = file == QLatin1String("CALL3.TXT")
                                  ? call3_body(1000, "2025-01-01") + "K9ADD,EN52,,,\n"
                                  : QByteArray {"the operator's copy\n"};
    write(data.filePath(file), in_use);
    m_answers.insert(served_path(file), answer);

    in_dialog([&](Configuration &configuration, QDialog *dialog) {
      QSignalSpy updated {&configuration, &Configuration::data_files_updated};
      auto const row = row_of(dialog, stem_of(file));
      auto const before = row.status->text();
      QVERIFY(row.button->isEnabled());
      WarningCatcher warnings;
      download(row);
      QCOMPARE(warnings.seen.size(), 1);
      auto const &warning = warnings.seen.first();
      QCOMPARE(warning.title, QStringLiteral("Download of %1 failed").arg(file));
      QVERIFY2(warning.text.startsWith(reason), qPrintable(warning.text));
      if (!reason.endsWith(QLatin1Char(' ')))
        QCOMPARE(warning.text, reason);
      QCOMPARE(warning.informative, QStringLiteral("The copy in use has not been changed."));
      QVERIFY(row.button->isEnabled());
      QCOMPARE(row.status->text(), before);
      QCOMPARE(updated.count(), 0);
    });
    QCOMPARE(read(data.filePath(file)), in_use);
    // Nothing was kept aside for a list that was not replaced.
    QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("CALL3_backup.TXT"))));
  }

  // A server that sends one answer without end, framed in any way, meets
  // each file's byte limit, not the ten-minute time limit: the download
  // stops with a reason in the warning box, the process holds no more than
  // the 64 MiB limit and a small margin, and the copy in use stays.
  void endless_answers_stop_at_the_limit_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("answer");
    QList<EndlessAnswer> const answers = endless_answers(qint64 {512} << 20);
    for (int a = 0; a < answers.size(); ++a)
      for (char const *file :
           {"cty.dat", "lotw-user-activity.csv", "us-license-states.txt", "CALL3.TXT"})
        QTest::addRow("%s, %s", file, answers.at(a).name) << QString::fromLatin1(file) << a;
  }
  void endless_answers_stop_at_the_limit()
  {
    QFETCH(QString, file);
    QFETCH(int, answer);
    EndlessAnswer const endless = endless_answers(qint64 {512} << 20).at(answer);
    StreamingHttpServer server {endless.stream};
    QVERIFY(server.listen());
    m_network.server = server.url();
    auto const restore = qScopeGuard([this] { m_network.server = m_server.url(); });
    QDir const data {fresh_data_folder()};
    QByteArray const in_use = file == QLatin1String("CALL3.TXT")
                                  ? call3_body(1000, "2025-01-01") + "K9ADD,EN52,,,\n"
                                  : QByteArray {"the operator's copy\n"};
    write(data.filePath(file), in_use);
    if (!reset_peak_memory())
      QSKIP("this system does not let a process reset its peak memory figure");

    in_dialog([&](Configuration &, QDialog *dialog) {
      auto const row = row_of(dialog, stem_of(file));
      WarningCatcher warnings;
      reset_peak_memory();
      qint64 const before = resident_bytes();
      QTest::mouseClick(row.button, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(row.button->isEnabled(), 120000);
      qint64 const peak = peak_resident_bytes() - before;
      QCOMPARE(warnings.seen.size(), 1);
      auto const &warning = warnings.seen.first();
      qInfo("%s | %s | %s | %lld MiB held", endless.name, qPrintable(file),
            qPrintable(warning.text.left(100)), peak >> 20);
      QCOMPARE(warning.title, QStringLiteral("Download of %1 failed").arg(file));
      QVERIFY(!warning.text.isEmpty());
      QCOMPARE(warning.informative, QStringLiteral("The copy in use has not been changed."));
      QVERIFY2(peak < resident_allowed(FileDownload::max_bytes + (qint64 {24} << 20)),
               qPrintable(QStringLiteral("%1 MiB held").arg(peak >> 20)));
    });
    QCOMPARE(read(data.filePath(file)), in_use);
  }

  // A download that passes replaces the file in use, its label shows the
  // new copy's date, and the window hears of it once (never for the call
  // list, which the decoder reads at its next start). Each request asks the
  // file's own https address with the program's user agent.
  void accepted_downloads_replace_the_file_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("updates");
    QTest::newRow("cty.dat") << "cty.dat" << cty_body(300) << "2026-12-01, downloaded" << 1;
    QTest::newRow("LoTW list") << "lotw-user-activity.csv" << lotw_body(1000)
                               << "2026-11-30, downloaded" << 1;
    QTest::newRow("licence list") << "us-license-states.txt" << license_body()
                                  << "2026-11-29, downloaded" << 1;
    QTest::newRow("CALL3.TXT of 1,000 entries")
        << "CALL3.TXT" << call3_body(1000) << "2026-11-28, downloaded" << 0;
    QTest::newRow("CALL3.TXT without a version")
        << "CALL3.TXT" << call3_body(1000, "2026-13-01") << "version unknown" << 0;
  }
  void accepted_downloads_replace_the_file()
  {
    QFETCH(QString, file);
    QFETCH(QByteArray, body);
    QFETCH(QString, label);
    QFETCH(int, updates);
    QDir const data {fresh_data_folder()};
    m_answers.insert(served_path(file), FakeAnswer::ok(body).after(300));

    QVariant stored_version;
    in_dialog([&](Configuration &configuration, QDialog *dialog) {
      QSignalSpy updated {&configuration, &Configuration::data_files_updated};
      auto const row = row_of(dialog, stem_of(file));
      WarningCatcher warnings;
      QTest::mouseClick(row.button, Qt::LeftButton);
      QVERIFY(!row.button->isEnabled());
      QCOMPARE(row.status->text(), QStringLiteral("downloading..."));
      QTRY_VERIFY_WITH_TIMEOUT(row.button->isEnabled(), 20000);
      QCOMPARE(row.status->text(), label);
      QTest::qWait(50);  // no further update within the time
      QCOMPARE(updated.count(), updates);
      QVERIFY(warnings.seen.isEmpty());
    });
    QCOMPARE(read(data.filePath(file)), body);

    QCOMPARE(m_network.asked.size(), 1);
    auto const &request = m_network.asked.first();
    QCOMPARE(request.url().scheme(), QStringLiteral("https"));
    QCOMPARE(request.url().host() + request.url().path(), served_path(file).mid(1));
    QCOMPARE(QString::fromUtf8(request.rawHeader("User-Agent")), user_agent());
  }

  // The call list's date is remembered at once, not at OK, so that a list
  // that matches the shipped one still reads as downloaded.
  void the_call_list_date_is_kept_at_once()
  {
    fresh_data_folder();
    m_answers.insert(served_path(QStringLiteral("CALL3.TXT")), FakeAnswer::ok(call3_body(1500)));
    StandInStation station;
    station.services.data_files = network_data_files();
    {
      QSettings file {station.ini(), settings_store::format()};
      Configuration configuration {&m_network, &file, nullptr, station.services};
      stand_in::answer_next_dialog([&](QDialog *dialog) {
        download(row_of(dialog, QStringLiteral("call3")));
        stand_in::press(dialog, QDialogButtonBox::Cancel);
      });
      configuration.exec();
    }
    QSettings file {station.ini(), settings_store::format()};
    QCOMPARE(file.value(QStringLiteral("Configuration/ZOVI_vozazed/CALL3Downloaded")).toDate(),
             QDate(2026, 11, 28));
  }

  // The list in use holds the calls the operator added. It is set aside
  // only when a download has passed, and no backup ever replaces another
  // one that differs: that one keeps its date in its name.
  void call_list_backups_keep_the_added_calls()
  {
    QDir const data {fresh_data_folder()};
    auto const list = data.filePath(QStringLiteral("CALL3.TXT"));
    auto const backup = data.filePath(QStringLiteral("CALL3_backup.TXT"));
    auto const dated = [&] {
      return data.entryList({QStringLiteral("CALL3_backup_*.TXT")}, QDir::Files, QDir::Name);
    };
    auto const path = served_path(QStringLiteral("CALL3.TXT"));
    auto const first = call3_body(1000, "2025-01-01") + "K9ADD,EN52,,,\n";
    write(list, first);

    in_dialog([&](Configuration &, QDialog *dialog) {
      auto const row = row_of(dialog, QStringLiteral("call3"));
      WarningCatcher warnings;
      // Refused: nothing is set aside.
      m_answers.insert(path, FakeAnswer::ok(call3_body(999)));
      download(row);
      QCOMPARE(warnings.seen.size(), 1);
      QVERIFY(!QFileInfo::exists(backup));

      auto const second = call3_body(1100, "2026-02-02");
      m_answers.insert(path, FakeAnswer::ok(second));
      download(row);
      QCOMPARE(read(list), second);
      QCOMPARE(read(backup), first);

      // The operator adds a call to the new list; the next download keeps
      // it, and the first backup stays under its date.
      auto const added = second + "K9NEW,EN61,,,\n";
      write(list, added);
      m_answers.insert(path, FakeAnswer::ok(call3_body(1200, "2026-03-03")));
      download(row);
      QCOMPARE(read(backup), added);
      QCOMPARE(dated().size(), 1);
      QCOMPARE(read(data.filePath(dated().first())), first);

      // The same list again keeps no second copy of the same backup.
      download(row);
      QCOMPARE(dated().size(), 2);
      download(row);
      QCOMPARE(dated().size(), 2);
      QCOMPARE(warnings.seen.size(), 1);
    });
  }

  // Without a list in the data folder, a download makes one and no backup.
  void a_first_call_list_needs_no_backup()
  {
    QDir const data {fresh_data_folder()};
    auto const body = call3_body(1000);
    m_answers.insert(served_path(QStringLiteral("CALL3.TXT")), FakeAnswer::ok(body));
    in_dialog([&](Configuration &, QDialog *dialog) {
      WarningCatcher warnings;
      download(row_of(dialog, QStringLiteral("call3")));
      QVERIFY(warnings.seen.isEmpty());
    });
    QCOMPARE(read(data.filePath(QStringLiteral("CALL3.TXT"))), body);
    QCOMPARE(data.entryList({QStringLiteral("CALL3_backup*")}, QDir::Files), QStringList {});
  }

  // The operator's address for the call list: http and https only, a
  // plain-http one on this machine as a test server gives; an empty one is
  // the program's own.
  void the_call_list_address_data()
  {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("asked");
    QTest::newRow("plain http on this machine") << "http://127.0.0.1:%1/lists/CALL3.TXT"
                                                << ""
                                                << "http://127.0.0.1:%1/lists/CALL3.TXT";
    QTest::newRow("empty") << ""
                           << ""
                           << "https://kova-radio.org/data/CALL3.TXT";
    QTest::newRow("a local file") << "file:///etc/passwd"
                                  << "file:///etc/passwd is neither an http nor an https address."
                                  << "";
    QTest::newRow("ftp") << "ftp://127.0.0.1:%1/CALL3.TXT"
                         << "ftp://127.0.0.1:%1/CALL3.TXT is neither an http nor an https address."
                         << "";
  }
  void the_call_list_address()
  {
    QFETCH(QString, address);
    QFETCH(QString, reason);
    QFETCH(QString, asked);
    auto const port = QString::number(m_server.port());
    if (address.contains(QLatin1String("%1")))
      address = address.arg(port);
    if (reason.contains(QLatin1String("%1")))
      reason = reason.arg(port);
    if (asked.contains(QLatin1String("%1")))
      asked = asked.arg(port);
    qputenv("KOVA_CALL3_URL", address.toUtf8());
    auto const unset = qScopeGuard([] { qunsetenv("KOVA_CALL3_URL"); });
    QDir const data {fresh_data_folder()};
    auto const body = call3_body(1000);
    m_answers.insert(QStringLiteral("/lists/CALL3.TXT"), FakeAnswer::ok(body));
    m_answers.insert(served_path(QStringLiteral("CALL3.TXT")), FakeAnswer::ok(body));

    in_dialog([&](Configuration &, QDialog *dialog) {
      WarningCatcher warnings;
      QTest::mouseClick(row_of(dialog, QStringLiteral("call3")).button, Qt::LeftButton);
      if (reason.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(data.filePath(QStringLiteral("CALL3.TXT"))),
                                 20000);
        QVERIFY(warnings.seen.isEmpty());
      } else {
        QTRY_COMPARE(warnings.seen.size(), 1);
        QCOMPARE(warnings.seen.first().text, reason);
      }
    });
    if (asked.isEmpty()) {
      QVERIFY(m_network.asked.isEmpty());
      QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("CALL3.TXT"))));
    } else {
      QCOMPARE(m_network.asked.size(), 1);
      QCOMPARE(m_network.asked.first().url().toString(), asked);
      QCOMPARE(read(data.filePath(QStringLiteral("CALL3.TXT"))), body);
    }
  }

  // An https address is never left for plain http, even on this machine:
  // the redirect is not followed, plain http is never asked and the list
  // stays; a redirect to https is followed.
  void no_redirect_from_https_to_plain_http_data()
  {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("taken");
    QTest::newRow("to plain http") << "http://127.0.0.1:{plain}/plain/CALL3.TXT" << false;
    QTest::newRow("to https") << "https://127.0.0.1:{tls}/secure/CALL3.TXT" << true;
  }
  void no_redirect_from_https_to_plain_http()
  {
    QFETCH(QString, target);
    QFETCH(bool, taken);
    if (!QSslSocket::supportsSsl())
      QSKIP("this system has no TLS library");
    TlsServer tls;
    QVERIFY(tls.listen(QHostAddress::LocalHost));
    target.replace(QStringLiteral("{plain}"), QString::number(m_server.port()));
    target.replace(QStringLiteral("{tls}"), QString::number(tls.serverPort()));
    auto const body = call3_body(1000);
    tls.answers.insert("/CALL3.TXT", FakeAnswer::redirect(target.toUtf8()));
    tls.answers.insert("/secure/CALL3.TXT", FakeAnswer::ok(body));
    m_answers.insert(QStringLiteral("/plain/CALL3.TXT"), FakeAnswer::ok(body));
    m_server.clear_requests();
    qputenv("KOVA_CALL3_URL",
            QStringLiteral("https://127.0.0.1:%1/CALL3.TXT").arg(tls.serverPort()).toUtf8());
    auto const unset = qScopeGuard([] { qunsetenv("KOVA_CALL3_URL"); });
    QDir const data {fresh_data_folder()};
    auto const in_use = call3_body(1000, "2025-01-01") + "K9ADD,EN52,,,\n";
    write(data.filePath(QStringLiteral("CALL3.TXT")), in_use);

    in_dialog([&](Configuration &, QDialog *dialog) {
      WarningCatcher warnings;
      download(row_of(dialog, QStringLiteral("call3")));
      QCOMPARE(warnings.seen.size(), taken ? 0 : 1);
      // The redirect is not followed: it is what the server answered.
      if (!taken)
        QCOMPARE(warnings.seen.first().text,
                 QStringLiteral("The server answered with HTTP status 302."));
    });
    QCOMPARE(tls.paths.first(), QByteArray {"/CALL3.TXT"});
    QVERIFY(m_server.requests().isEmpty());
    QCOMPARE(read(data.filePath(QStringLiteral("CALL3.TXT"))), taken ? body : in_use);
  }

  // The labels tell which copy is in use: the program's own until a newer
  // one lies in the data folder; a copy there that cannot be dated is in
  // use only when the program's own cannot be dated either. A file changed
  // between two openings is read again.
  void labels_show_the_copy_in_use()
  {
    QDir const data {fresh_data_folder()};
    auto const cty = data.filePath(QStringLiteral("cty.dat"));
    auto const lotw = data.filePath(QStringLiteral("lotw-user-activity.csv"));
    QFile own {QStringLiteral(":/cty.dat")};
    QVERIFY(own.open(QIODevice::ReadOnly));
    auto const own_date = CountryDat::ctyVersion(own.readAll()).toString(Qt::ISODate);
    QVERIFY(!own_date.isEmpty());
    auto const labels = [&](QString const &expected_cty, QString const &expected_lotw) {
      in_dialog([&](Configuration &, QDialog *dialog) {
        QCOMPARE(row_of(dialog, QStringLiteral("cty")).status->text(), expected_cty);
        QCOMPARE(row_of(dialog, QStringLiteral("lotw")).status->text(), expected_lotw);
        QCOMPARE(row_of(dialog, QStringLiteral("license")).status->text(),
                 QStringLiteral("version unknown, bundled with this release"));
      });
    };
    labels(own_date + QStringLiteral(", bundled with this release"),
           QStringLiteral("version unknown, bundled with this release"));
    write(cty, cty_body(300, "20991231"));
    write(lotw, "not a list\n");
    labels(QStringLiteral("2099-12-31, downloaded"), QStringLiteral("version unknown, downloaded"));
    write(cty, cty_body(300, "20000101"));
    labels(own_date + QStringLiteral(", bundled with this release"),
           QStringLiteral("version unknown, downloaded"));
  }

  // One dialog reads a big file once, and again only once it changed.
  void the_dates_are_read_again_only_for_a_changed_file()
  {
    QDir const data {fresh_data_folder()};
    auto const cty = data.filePath(QStringLiteral("cty.dat"));
    write(cty, cty_body(300, "20991231"));
    StandInStation station;
    auto services = network_data_files();
    int reads = 0;
    auto const file_to_use = services->file_to_use;
    services->file_to_use = [&](QDir const &directory, QString const &name, QDate *date) {
      if (name == QLatin1String("cty.dat"))
        ++reads;
      return file_to_use(directory, name, date);
    };
    station.services.data_files = services;
    QSettings file {station.ini(), settings_store::format()};
    Configuration configuration {&m_network, &file, nullptr, station.services};
    auto const label = [&] {
      QString text;
      stand_in::answer_next_dialog([&](QDialog *dialog) {
        text = row_of(dialog, QStringLiteral("cty")).status->text();
        stand_in::press(dialog, QDialogButtonBox::Cancel);
      });
      configuration.exec();
      return text;
    };
    QCOMPARE(label(), QStringLiteral("2099-12-31, downloaded"));
    QCOMPARE(label(), QStringLiteral("2099-12-31, downloaded"));
    auto const once = reads;
    write(cty, cty_body(301, "20981231"));
    QCOMPARE(label(), QStringLiteral("2098-12-31, downloaded"));
    QCOMPARE(reads, once + 1);
  }

  // The station window's own settings: a failed cty.dat download warns and
  // keeps the copy, a good one replaces it and the window hears once; the
  // call list's threshold holds there too.
  void the_window_downloads_through_its_settings()
  {
    auto const name = kova_test::name_application(QStringLiteral("downloads window"), ++m_run);
    Q_UNUSED(name);
    auto const data_path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir const data {data_path};
    auto station = kova_test::start_station(m_dir.filePath(QStringLiteral("window.ini")),
                                            &m_network, {}, kova_test::Show::no);
    auto *configuration = station.window->configuration();
    QSignalSpy updated {configuration, &Configuration::data_files_updated};
    auto const cty_path = served_path(QStringLiteral("cty.dat"));
    auto const call3_path = served_path(QStringLiteral("CALL3.TXT"));
    auto const call3_in_use = read(data.filePath(QStringLiteral("CALL3.TXT")));

    stand_in::answer_next_dialog([&](QDialog *dialog) {
      WarningCatcher warnings;
      auto const cty = row_of(dialog, QStringLiteral("cty"));
      auto const call3 = row_of(dialog, QStringLiteral("call3"));
      m_answers.insert(cty_path, FakeAnswer::status_only(404));
      download(cty);
      QCOMPARE(warnings.seen.size(), 1);
      QCOMPARE(warnings.seen.first().title, QStringLiteral("Download of cty.dat failed"));
      QCOMPARE(warnings.seen.first().text,
               QStringLiteral("The server answered with HTTP status 404."));
      QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("cty.dat"))));

      m_answers.insert(cty_path, FakeAnswer::ok(cty_body(320, "20991130")));
      download(cty);
      QCOMPARE(cty.status->text(), QStringLiteral("2099-11-30, downloaded"));
      QCOMPARE(updated.count(), 1);

      m_answers.insert(call3_path, FakeAnswer::ok(call3_body(999)));
      download(call3);
      QCOMPARE(warnings.seen.size(), 2);
      QCOMPARE(warnings.seen.last().text,
               QStringLiteral("The downloaded file is not a CALL3.TXT call list."));
      QCOMPARE(read(data.filePath(QStringLiteral("CALL3.TXT"))), call3_in_use);

      m_answers.insert(call3_path, FakeAnswer::ok(call3_body(1000, "2099-10-31")));
      download(call3);
      QCOMPARE(call3.status->text(), QStringLiteral("2099-10-31, downloaded"));
      QCOMPARE(warnings.seen.size(), 2);
      QCOMPARE(updated.count(), 1);
      stand_in::press(dialog, QDialogButtonBox::Cancel);
    });
    station.child<QAction>("actionSettings")->trigger();
    QCOMPARE(read(data.filePath(QStringLiteral("cty.dat"))), cty_body(320, "20991130"));
    QCOMPARE(read(data.filePath(QStringLiteral("CALL3.TXT"))), call3_body(1000, "2099-10-31"));
  }
};

QTEST_MAIN(TestSettingsDownloads)
#include "tst_settings_downloads.moc"
