// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keychain against a real Secret Service: a private D-Bus session
// bus and a gnome-keyring daemon that this test starts, unlocks and stops, so
// nothing of the machine's own keychain is read or written.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

#include <sys/prctl.h>

#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"
#include "tests/support/files.h"
#include "tests/support/secret_answers.h"

namespace
{
  // A daemon that dies with the test, also when the test itself is killed.
  class ChildProcess : public QProcess
  {
  protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
  };

  // A session bus and a Secret Service of our own. The bus address goes into
  // this process's environment before anything here talks to D-Bus, since the
  // D-Bus libraries read it once, at their first connection.
  class PrivateSecretService
  {
  public:
    ~PrivateSecretService()
    {
      for (auto *process : {&m_keyring, &m_bus}) {
        if (process->state() != QProcess::NotRunning) {
          process->terminate();
          if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
          }
        }
      }
    }

    // Empty when the service runs; else why it could not be started.
    QString start()
    {
      auto const bus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
      auto const keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
      if (bus.isEmpty() || keyring.isEmpty())
        return QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed");
      if (!m_home.isValid())
        return QStringLiteral("no temporary directory");

      auto environment = QProcessEnvironment::systemEnvironment();
      auto const runtime = m_home.filePath(QStringLiteral("run"));
      auto const data = m_home.filePath(QStringLiteral("data"));
      QDir {}.mkpath(runtime);
      QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      environment.insert(QStringLiteral("HOME"), m_home.path());
      environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
      environment.insert(QStringLiteral("XDG_DATA_HOME"), data);

      m_bus.setProcessEnvironment(environment);
      m_bus.start(bus, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nosyslog"), QStringLiteral("--print-address=1")});
      QElapsedTimer waited;
      waited.start();
      QByteArray address;
      while (!address.contains('\n') && waited.elapsed() < 5000 && m_bus.waitForReadyRead(500))
        address += m_bus.readAllStandardOutput();
      address = address.trimmed();
      if (address.isEmpty())
        return QStringLiteral("the private session bus did not start");
      qputenv("DBUS_SESSION_BUS_ADDRESS", address);
      environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));

      // --unlock reads the password of the login keyring from standard input
      // and creates that keyring, the default collection, on first use.
      m_keyring.setProcessEnvironment(environment);
      m_keyring.start(keyring,
                      {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"),
                       QStringLiteral("--unlock")});
      if (!m_keyring.waitForStarted(5000))
        return QStringLiteral("gnome-keyring-daemon did not start");
      m_keyring.write("kova-test-password");
      m_keyring.closeWriteChannel();
      auto const login = data + QStringLiteral("/keyrings/login.keyring");
      (void)QTest::qWaitFor(
          [&] { return QFile::exists(login) || m_keyring.state() != QProcess::Running; },
          static_cast<int>(std::max<qint64>(0, 10000 - waited.elapsed())));
      if (!QFile::exists(login))
        return QStringLiteral("gnome-keyring-daemon made no login keyring: %1")
            .arg(QString::fromLocal8Bit(m_keyring.readAllStandardError()));
      // The keychain library picks its back end by desktop.
      qputenv("XDG_CURRENT_DESKTOP", "GNOME");
      return {};
    }

  private:
    QTemporaryDir m_home;
    ChildProcess m_bus;
    ChildProcess m_keyring;
  };

  StoreServices services_with(std::shared_ptr<SecretStore> secrets, QTemporaryDir const &dir)
  {
    StoreServices services;
    services.audio_devices = std::make_shared<FixedAudioDevices>(
        QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic")}, QStringLiteral("Speakers"),
        QList<QString> {QStringLiteral("Speakers")});
    services.secrets = std::move(secrets);
    services.temp_root = dir.path();
    services.rig_stop_timeout_ms = 2000;
    return services;
  }
}

class TestSecretStore : public QObject
{
  Q_OBJECT

  std::unique_ptr<PrivateSecretService> m_service;
  // A service name of this run only.
  QString const m_name {QStringLiteral("kova-test-") +
                        QUuid::createUuid().toString(QUuid::WithoutBraces)};

private Q_SLOTS:
  void initTestCase()
  {
    register_types();
    m_service = std::make_unique<PrivateSecretService>();
    auto const why = m_service->start();
    if (!why.isEmpty())
      QSKIP(qPrintable(why));
  }

  void cleanupTestCase() { m_service.reset(); }

  void entries_are_written_read_and_removed()
  {
    using kova_test::read_secret;
    using kova_test::write_secret;
    auto store = make_keychain_store(m_name);
    QString value;
    QCOMPARE(read_secret(*store, QStringLiteral("EQSLPasswd"), &value),
             SecretStore::Result::not_found);
    QCOMPARE(write_secret(*store, QStringLiteral("EQSLPasswd"), QStringLiteral("s3cret \u00e9")),
             SecretStore::Result::ok);
    // Another store object (as after a restart) finds it.
    auto again = make_keychain_store(m_name);
    QCOMPARE(read_secret(*again, QStringLiteral("EQSLPasswd"), &value), SecretStore::Result::ok);
    QCOMPARE(value, QStringLiteral("s3cret \u00e9"));
    // Another service name is another set of entries.
    auto other = make_keychain_store(m_name + QStringLiteral("-other"));
    QCOMPARE(read_secret(*other, QStringLiteral("EQSLPasswd"), &value),
             SecretStore::Result::not_found);
    // An empty value removes the entry.
    QCOMPARE(write_secret(*store, QStringLiteral("EQSLPasswd"), QString {}),
             SecretStore::Result::ok);
    QCOMPARE(read_secret(*again, QStringLiteral("EQSLPasswd"), &value),
             SecretStore::Result::not_found);
  }

  // The settings move a password left in the clear by an older edition into
  // the keychain and out of the file; the next start reads it from there.
  void settings_keep_the_password_in_the_keychain()
  {
    QTemporaryDir dir;
    auto const ini = dir.filePath(QStringLiteral("kova.ini"));
    QVERIFY(test_support::write_file(
        ini, "[Configuration]\nEQSLUser=me\nEQSLNick=nick\nEQSLSend=true\nEQSLPasswd=old-clear\n"));
    auto const service = m_name + QStringLiteral("-settings");
    {
      QSettings settings {ini, settings_store::format()};
      Configuration c {nullptr, &settings, nullptr,
                       services_with(make_keychain_store(service), dir)};
      QCOMPARE(c.eqsl_passwd(), QStringLiteral("old-clear"));
      // The keychain takes it in its own time; then it leaves the file.
      QTRY_VERIFY_WITH_TIMEOUT(!settings.contains(QStringLiteral("Configuration/EQSLPasswd")),
                               15000);
      QVERIFY(c.write_settings().ok());
    }
    QSettings written {ini, settings_store::format()};
    QVERIFY(!written.contains(QStringLiteral("Configuration/EQSLPasswd")));
    QVERIFY(!test_support::read_file(ini).contains("old-clear"));
    QString value;
    QCOMPARE(
        kova_test::read_secret(*make_keychain_store(service), QStringLiteral("EQSLPasswd"), &value),
        SecretStore::Result::ok);
    QCOMPARE(value, QStringLiteral("old-clear"));

    {
      QSettings settings {ini, settings_store::format()};
      Configuration c {nullptr, &settings, nullptr,
                       services_with(make_keychain_store(service), dir)};
      // Read from the keychain as it answers.
      QTRY_COMPARE_WITH_TIMEOUT(c.eqsl_passwd(), QStringLiteral("old-clear"), 15000);
      QVERIFY(c.send_to_eqsl());
    }
    kova_test::write_secret(*make_keychain_store(service), QStringLiteral("EQSLPasswd"),
                            QString {});
  }
};

QTEST_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
