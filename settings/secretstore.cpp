// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/secretstore.h"

#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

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
  if (value.isEmpty())
    m_entries.remove(key);
  else
    m_entries.insert(key, value);
  return Result::ok;
}

namespace
{
  // A keychain that does not answer must not freeze start-up or exit.
  constexpr int answer_timeout_ms {10000};

  class KeychainStore final : public SecretStore
  {
  public:
    explicit KeychainStore(QString service)
      : m_service {std::move(service)}
    {}

    Result read(QString const &key, QString *value) override
    {
      QKeychain::ReadPasswordJob job {m_service};
      job.setAutoDelete(false);
      job.setKey(key);
      if (!run(job))
        return Result::unavailable;
      switch (job.error()) {
      case QKeychain::NoError:
        *value = job.textData();
        return Result::ok;
      case QKeychain::EntryNotFound:
        return Result::not_found;
      default:
        return Result::unavailable;
      }
    }

    Result write(QString const &key, QString const &value) override
    {
      if (value.isEmpty()) {
        QKeychain::DeletePasswordJob job {m_service};
        job.setAutoDelete(false);
        job.setKey(key);
        if (!run(job))
          return Result::unavailable;
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound
                   ? Result::ok
                   : Result::unavailable;
      }
      QKeychain::WritePasswordJob job {m_service};
      job.setAutoDelete(false);
      job.setKey(key);
      job.setTextData(value);
      if (!run(job))
        return Result::unavailable;
      return job.error() == QKeychain::NoError ? Result::ok : Result::unavailable;
    }

  private:
    // False when the job did not finish in time.
    static bool run(QKeychain::Job &job)
    {
      // Never fall back to a plain file: that would be the clear text we avoid.
      job.setInsecureFallback(false);
      QEventLoop loop;
      bool finished {false};
      QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
      });
      QTimer::singleShot(answer_timeout_ms, &loop, &QEventLoop::quit);
      job.start();
      if (!finished)
        loop.exec();
      return finished;
    }

    QString m_service;
  };
}

std::unique_ptr<SecretStore> make_keychain_store(QString const &service)
{
  return std::make_unique<KeychainStore>(service);
}
