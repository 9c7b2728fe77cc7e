// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/secret_service.h"

#include <csignal>

#include <sys/prctl.h>

#include <QDBusMetaType>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace kova_test
{
  namespace
  {
    // The single item path that every search reports as locked, so a lookup always has to go
    // through Unlock and its prompt.
    QString const locked_item {QStringLiteral("/org/freedesktop/secrets/collection/login/1")};
  }

  // Same as the sound server's child: SIGKILL reaches the process when the test dies.
  void DyingChild::setupChildProcess()
  {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  }

  PrivateBus::~PrivateBus()
  {
    if (m_daemon.state() != QProcess::NotRunning) {
      m_daemon.terminate();
      if (!m_daemon.waitForFinished(3000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
      }
    }
  }

  // Writes a bus configuration that listens on a socket in the temporary folder and lets anyone
  // own a name and send, starts dbus-daemon on it, and reads the address it prints on standard
  // output.
  QString PrivateBus::start()
  {
    if (!m_dir.isValid())
      return QStringLiteral("no temporary folder");
    auto const config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file {config};
    if (!file.open(QIODevice::WriteOnly))
      return QStringLiteral("cannot write the bus configuration");
    file.write(QStringLiteral(
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                   "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n  <type>session</type>\n  <listen>unix:dir=%1</listen>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                   "    <allow eavesdrop=\"true\"/>\n"
                   "    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n")
                   .arg(m_dir.path())
                   .toUtf8());
    file.close();
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--nosyslog"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000))
      return QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
    QByteArray printed;
    QElapsedTimer waited;
    waited.start();
    // Reading ends at the first newline, after 10 seconds, or when 500 ms pass without output; an
    // address still missing then becomes the error below.
    while (!printed.contains('\n') && waited.elapsed() < 10000 && m_daemon.waitForReadyRead(500))
      printed += m_daemon.readAllStandardOutput();
    // trimmed() drops the newline that ends the printed address.
    m_address = QString::fromUtf8(printed.trimmed());
    if (m_address.isEmpty())
      return QStringLiteral("the private bus gave no address: ") +
             QString::fromLocal8Bit(m_daemon.readAllStandardError());
    return {};
  }

  SecretPrompt::SecretPrompt(FakeSecretService *service, QDBusVariant dismissed_result)
    : QObject {service}
    , m_service {service}
    , m_dismissedResult {std::move(dismissed_result)}
  {}

  // Marks the prompt shown and counts it, then schedules a cancel when cancel_after is 0 or more;
  // otherwise the prompt stays open until Dismiss or cancel_open_prompts.
  void SecretPrompt::Prompt(QString const &)
  {
    m_shown = true;
    m_service->prompt_shown();
    if (m_service->cancel_after() >= 0)
      QTimer::singleShot(m_service->cancel_after(), this, &SecretPrompt::cancel);
  }

  void SecretPrompt::cancel()
  {
    // A cancel before Prompt, or a second cancel, does nothing, so Completed is emitted and
    // counted at most once per prompt.
    if (!m_shown || m_completed)
      return;
    m_completed = true;
    m_service->prompt_cancelled();
    // Completed reports a dismissal, with the result that was chosen when the prompt was created.
    Q_EMIT Completed(true, m_dismissedResult);
  }

  void SecretPrompt::Dismiss()
  {
    cancel();
  }

  void FakeSecretService::cancel_open_prompts()
  {
    // Every prompt is a QObject child of the service, so this reaches all of them; those already
    // completed return at once.
    for (auto *prompt : findChildren<SecretPrompt *>())
      prompt->cancel();
  }

  bool FakeSecretService::start(QString const &bus_address)
  {
    // The attribute map of SearchItems needs its D-Bus type registered before the object is
    // exported.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    m_connection = QDBusConnection::connectToBus(bus_address, QStringLiteral("kova-test-secrets"));
    // Fails if the connection is down, if the object cannot be registered, or if the service name
    // cannot be taken.
    return m_connection.isConnected() &&
           m_connection.registerObject(QStringLiteral("/org/freedesktop/secrets"), this,
                                       QDBusConnection::ExportAllSlots |
                                           QDBusConnection::ExportAllProperties) &&
           m_connection.registerService(QStringLiteral("org.freedesktop.secrets"));
  }

  QDBusVariant FakeSecretService::OpenSession(QString const &algorithm, QDBusVariant const &,
                                              QDBusObjectPath &session)
  {
    // Only the plain kind, which every client offers when the other is refused.
    if (algorithm != QLatin1String("plain")) {
      // With an error reply sent through QDBusContext, the returned value is discarded.
      sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                     QStringLiteral("only plain"));
      return {};
    }
    session = QDBusObjectPath {QStringLiteral("/org/freedesktop/secrets/session/1")};
    // One fixed session path; plain sessions exchange no key, so the output is an empty string.
    return QDBusVariant {QString {}};
  }

  QDBusObjectPath FakeSecretService::CreateCollection(QVariantMap const &, QString const &,
                                                      QDBusObjectPath &prompt)
  {
    // "/" means no collection was made; a store has to go through the prompt, and dismissing it
    // yields "/" as well.
    prompt = new_prompt(QDBusVariant {QVariant::fromValue(QDBusObjectPath {QStringLiteral("/")})});
    return QDBusObjectPath {QStringLiteral("/")};
  }

  QList<QDBusObjectPath> FakeSecretService::SearchItems(QMap<QString, QString> const &,
                                                        QList<QDBusObjectPath> &locked)
  {
    // The attributes are ignored: each search finds no unlocked items and one locked item.
    locked = {QDBusObjectPath {locked_item}};
    return {};
  }

  QList<QDBusObjectPath> FakeSecretService::Unlock(QList<QDBusObjectPath> const &,
                                                   QDBusObjectPath &prompt)
  {
    // Nothing is unlocked; dismissing the prompt yields an empty list of unlocked objects.
    prompt = new_prompt(QDBusVariant {QVariant::fromValue(QList<QDBusObjectPath> {})});
    return {};
  }

  QDBusObjectPath FakeSecretService::ReadAlias(QString const &)
  {
    // Every alias resolves to "/", so there is no default keyring.
    return QDBusObjectPath {QStringLiteral("/")};
  }

  QDBusObjectPath FakeSecretService::new_prompt(QDBusVariant dismissed_result)
  {
    // The counter gives p1, p2, …; paths are unique per service. Signals are exported so the
    // client receives Completed.
    auto const path = QStringLiteral("/org/freedesktop/secrets/prompt/p%1").arg(++m_lastPrompt);
    auto *prompt = new SecretPrompt {this, std::move(dismissed_result)};
    m_connection.registerObject(
        path, prompt, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    return QDBusObjectPath {path};
  }
}
