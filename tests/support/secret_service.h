// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_SECRET_SERVICE_H
#define KOVA_TESTS_SUPPORT_SECRET_SERVICE_H

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace kova_test
{
  // A child process that dies with the test, also when the test is killed.
  class DyingChild : public QProcess
  {
  protected:
    void setupChildProcess() override;
  };

  // A D-Bus session bus of a test's own, from a configuration of its own
  // that starts no service on demand; it ends with the object, or with the
  // test when the test is killed.
  class PrivateBus
  {
  public:
    ~PrivateBus();
    // Empty when the bus runs; else why it could not be started.
    QString start();
    QString address() const { return m_address; }

  private:
    QTemporaryDir m_dir;
    DyingChild m_daemon;
    QString m_address;
  };

  class FakeSecretService;

  // A request of the keychain's that waits for the operator.
  class SecretPrompt : public QObject
  {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Prompt")

  public:
    SecretPrompt(FakeSecretService *service, QDBusVariant dismissed_result);

    void cancel();

  public Q_SLOTS:
    void Prompt(QString const &window_id);
    void Dismiss();

  Q_SIGNALS:
    void Completed(bool dismissed, QDBusVariant const &result);

  private:
    FakeSecretService *m_service;
    QDBusVariant m_dismissedResult;
    bool m_shown {false};
    bool m_completed {false};
  };

  // The desktop keychain's D-Bus interface as far as a store and a lookup go
  // through it, over a keychain whose keyring is locked and that has no
  // default keyring yet: a lookup must unlock the keyring and a store must
  // make one, so each raises a prompt for the operator. The prompts are
  // cancelled after a set time, or never answered.
  class FakeSecretService : public QObject, protected QDBusContext
  {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")
    Q_PROPERTY(QList<QDBusObjectPath> Collections READ collections)

  public:
    // False when the service name could not be taken on the bus.
    bool start(QString const &bus_address);
    // Milliseconds from a prompt's showing to its cancelling; below 0, never.
    void set_cancel_after(int ms) { m_cancelAfter = ms; }
    int cancel_after() const { return m_cancelAfter; }
    // Cancels every prompt still open, as an operator closing them would.
    void cancel_open_prompts();
    int prompts_shown() const { return m_promptsShown; }
    int prompts_cancelled() const { return m_promptsCancelled; }
    void prompt_shown() { ++m_promptsShown; }
    void prompt_cancelled() { ++m_promptsCancelled; }
    QList<QDBusObjectPath> collections() const { return {}; }
    QDBusConnection connection() const { return m_connection; }

  public Q_SLOTS:
    QDBusVariant OpenSession(QString const &algorithm, QDBusVariant const &input,
                             QDBusObjectPath &session);
    QDBusObjectPath CreateCollection(QVariantMap const &properties, QString const &alias,
                                     QDBusObjectPath &prompt);
    QList<QDBusObjectPath> SearchItems(QMap<QString, QString> const &attributes,
                                       QList<QDBusObjectPath> &locked);
    QList<QDBusObjectPath> Unlock(QList<QDBusObjectPath> const &objects, QDBusObjectPath &prompt);
    QDBusObjectPath ReadAlias(QString const &name);

  private:
    QDBusObjectPath new_prompt(QDBusVariant dismissed_result);

    QDBusConnection m_connection {QString {}};
    int m_cancelAfter {-1};
    int m_promptsShown {0};
    int m_promptsCancelled {0};
    int m_lastPrompt {0};
  };
}

#endif
