// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SECRETSTORE_H
#define KOVA_SETTINGS_SECRETSTORE_H

#include <functional>
#include <memory>

#include <QHash>
#include <QString>

class QObject;

// Where passwords are kept instead of the settings file. A desktop keychain
// may first ask the operator (to unlock it, or to choose a password for a
// new keyring), for as long as the operator likes: a call only starts the
// request, and its answer comes later from the event loop, to a receiver
// that is still there. GUI thread only. Implementations never log a secret.
class SecretStore
{
public:
  enum class Result
  {
    ok,
    not_found,
    // No keychain could be reached, or it failed.
    unavailable,
    // The keychain asked the operator, who cancelled.
    cancelled
  };

  using ReadDone = std::function<void(Result, QString const &value)>;
  using WriteDone = std::function<void(Result)>;

  virtual ~SecretStore() = default;
  // done runs once, on the receiver's thread, unless the receiver has gone
  // by then; a store may answer before the call returns.
  virtual void read(QString const &key, QObject *receiver, ReadDone done) = 0;
  // An empty value removes the entry.
  virtual void write(QString const &key, QString const &value, QObject *receiver,
                     WriteDone done) = 0;
};

// The desktop keychain (Secret Service, KWallet, macOS Keychain), entries
// under the given service name. Without keychain support in the build, or
// without a keychain service on the desktop, every call is unavailable.
std::unique_ptr<SecretStore> make_keychain_store(QString const &service);

// Runs once, just before the desktop keychain is first asked by any store
// that make_keychain_store made: what the keychain needs around it (a
// session bus) is brought up only by a start that reads or writes a
// secret. GUI thread only.
void set_keychain_first_use(std::function<void()> prepare);

// Entries in memory only, answered at once; for tests.
class MemorySecretStore final : public SecretStore
{
public:
  explicit MemorySecretStore(bool available = true)
    : m_available {available}
  {}
  Result read(QString const &key, QString *value);
  Result write(QString const &key, QString const &value);
  void read(QString const &key, QObject *receiver, ReadDone done) override;
  void write(QString const &key, QString const &value, QObject *receiver, WriteDone done) override;
  QHash<QString, QString> const &entries() const { return m_entries; }
  void set_available(bool on) { m_available = on; }

private:
  bool m_available;
  QHash<QString, QString> m_entries;
};

#endif
