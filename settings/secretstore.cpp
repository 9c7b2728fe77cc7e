// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/secretstore.h"

#include <utility>

#include <QObject>

#include <qt5keychain/keychain.h>

// The synchronous form, which the callback form below wraps: the availability check comes before
// any lookup, so while the store is set unavailable even stored entries stay hidden, yet they
// survive until it is switched back on. `value` must point somewhere and is written only on ok.
SecretStore::Result MemorySecretStore::read(QString const &key, QString *value)
{
  if (!m_available)
    return Result::unavailable;
  auto const entry = m_entries.constFind(key);
  if (entry == m_entries.cend())
    return Result::not_found;
  *value = *entry;
  return Result::ok;
}

SecretStore::Result MemorySecretStore::write(QString const &key, QString const &value)
{
  if (!m_available)
    return Result::unavailable;
  // An empty value deletes, as the keychain store does, and deleting an absent key still answers
  // ok. For example, write("k", "") followed by read("k") gives not_found.
  if (value.isEmpty())
    m_entries.remove(key);
  else
    m_entries.insert(key, value);
  return Result::ok;
}

// This answers before returning and ignores the receiver, which the interface allows. `value`
// starts empty and is filled only on ok, so every other result hands on an empty string.
void MemorySecretStore::read(QString const &key, QObject *, ReadDone done)
{
  QString value;
  auto const result = read(key, &value);
  done(result, value);
}

void MemorySecretStore::write(QString const &key, QString const &value, QObject *, WriteDone done)
{
  done(write(key, value));
}

namespace
{
  // The one first-use hook shared by every keychain store. A function-local static is built on
  // first call, so it never depends on the order in which statics start.
  std::function<void()> &keychain_first_use()
  {
    static std::function<void()> prepare;
    return prepare;
  }

  void prepare_keychain()
  {
    // std::exchange empties the slot before the hook runs, so the hook runs at most once even if
    // it reaches the keychain itself. An empty slot converts to false and nothing runs.
    if (auto prepare = std::exchange(keychain_first_use(), {}))
      prepare();
  }

  // Both kinds of denial become cancelled, and every other error code becomes unavailable.
  SecretStore::Result result_of(QKeychain::Job const &job)
  {
    switch (job.error()) {
    case QKeychain::NoError:
      return SecretStore::Result::ok;
    case QKeychain::EntryNotFound:
      return SecretStore::Result::not_found;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
      return SecretStore::Result::cancelled;
    default:
      return SecretStore::Result::unavailable;
    }
  }

  class KeychainStore final : public SecretStore
  {
  public:
    explicit KeychainStore(QString service)
      : m_service {std::move(service)}
    {}

    void read(QString const &key, QObject *receiver, ReadDone done) override
    {
      prepare_keychain();
      auto *job = prepared(new QKeychain::ReadPasswordJob {m_service}, key);
      // The receiver is the connection's context, so `done` is dropped unrun if the receiver goes
      // before the job ends. On failure it gets an empty string, never the job's data.
      QObject::connect(job, &QKeychain::Job::finished, receiver, [job, done = std::move(done)] {
        auto const result = result_of(*job);
        done(result, result == Result::ok ? job->textData() : QString {});
      });
      // Started only after connecting, so `finished` cannot be emitted unheard.
      job->start();
    }

    void write(QString const &key, QString const &value, QObject *receiver, WriteDone done) override
    {
      prepare_keychain();
      QKeychain::Job *job {};
      if (value.isEmpty()) {
        job = prepared(new QKeychain::DeletePasswordJob {m_service}, key);
      } else {
        auto *writing = prepared(new QKeychain::WritePasswordJob {m_service}, key);
        writing->setTextData(value);
        job = writing;
      }
      bool const removing = value.isEmpty();
      QObject::connect(job, &QKeychain::Job::finished, receiver,
                       [job, removing, done = std::move(done)] {
                         auto const result = result_of(*job);
                         // Removing what is not there has done its work.
                         done(removing && result == Result::not_found ? Result::ok : result);
                       });
      job->start();
    }

  private:
    // The keychain's libraries call back into the job when the request ends,
    // however long the operator leaves its prompt open, so the job has no
    // owner: it deletes itself once finished, also after the store and the
    // receiver have gone.
    template <typename Job>
    static Job *prepared(Job *job, QString const &key)
    {
      job->setAutoDelete(true);
      job->setKey(key);
      // Never fall back to a plain file: that would be the clear text we avoid.
      job->setInsecureFallback(false);
      return job;
    }

    QString m_service;
  };
}

std::unique_ptr<SecretStore> make_keychain_store(QString const &service)
{
  return std::make_unique<KeychainStore>(service);
}

// This replaces any hook that has not yet run, and an empty function disarms it.
void set_keychain_first_use(std::function<void()> prepare)
{
  keychain_first_use() = std::move(prepare);
}
