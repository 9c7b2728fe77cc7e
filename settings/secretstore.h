// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SECRETSTORE_H
#define KOVA_SETTINGS_SECRETSTORE_H

#include <memory>

#include <QHash>
#include <QString>

// Where passwords are kept instead of the settings file. Calls block until
// the store has answered (or a time limit has passed); GUI thread only.
// Implementations never log a secret.
class SecretStore
{
public:
  enum class Result
  {
    ok,
    not_found,
    unavailable
  };

  virtual ~SecretStore() = default;
  virtual Result read(QString const &key, QString *value) = 0;
  // An empty value removes the entry.
  virtual Result write(QString const &key, QString const &value) = 0;
};

// The desktop keychain (Secret Service, KWallet, macOS Keychain), entries
// under the given service name. Without keychain support in the build, or
// without a keychain service on the desktop, every call is unavailable.
std::unique_ptr<SecretStore> make_keychain_store(QString const &service);

// Entries in memory only; for tests.
class MemorySecretStore final : public SecretStore
{
public:
  explicit MemorySecretStore(bool available = true)
    : m_available {available}
  {}
  Result read(QString const &key, QString *value) override;
  Result write(QString const &key, QString const &value) override;
  QHash<QString, QString> const &entries() const { return m_entries; }
  void set_available(bool on) { m_available = on; }

private:
  bool m_available;
  QHash<QString, QString> m_entries;
};

#endif
