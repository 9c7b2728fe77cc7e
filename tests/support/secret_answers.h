// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_SECRET_ANSWERS_H
#define KOVA_TESTS_SUPPORT_SECRET_ANSWERS_H

#include <optional>

#include <QObject>
#include <QString>
#include <QTest>

#include "settings/secretstore.h"

// A secret store's answers, waited for in the event loop; nullopt when none
// came in time.
namespace kova_test
{
  // A local receiver serves as the callback's context, and the callback writes answer and *value
  // through references into this frame; qWaitFor spins the event loop until an answer arrives or
  // the time runs out. value must be non-null, and it is set only when an answer comes.
  inline std::optional<SecretStore::Result> read_secret(SecretStore &store, QString const &key,
                                                        QString *value, int timeout_ms = 15000)
  {
    QObject receiver;
    std::optional<SecretStore::Result> answer;
    store.read(key, &receiver, [&](SecretStore::Result result, QString const &read) {
      answer = result;
      *value = read;
    });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, timeout_ms);
    return answer;
  }

  // Like read_secret, but the answer carries only the result.
  inline std::optional<SecretStore::Result>
  write_secret(SecretStore &store, QString const &key, QString const &value, int timeout_ms = 15000)
  {
    QObject receiver;
    std::optional<SecretStore::Result> answer;
    store.write(key, value, &receiver, [&](SecretStore::Result result) { answer = result; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, timeout_ms);
    return answer;
  }
}

#endif
