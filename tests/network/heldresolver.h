// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_NETWORK_HELDRESOLVER_H
#define KOVA_TESTS_NETWORK_HELDRESOLVER_H

#include <functional>

#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QPointer>

#include "network/hostresolver.h"

// Holds every lookup until the test answers or fails it.
struct HeldResolver
{
  // One queued lookup: the name asked for, the requester's context object as a guarded pointer
  // that becomes null when that object is destroyed, and the callback to answer it.
  struct Held
  {
    QString name;
    QPointer<QObject> context;
    std::function<void(const QHostInfo &)> answer;
  };
  QList<Held> held;

  // The returned resolver only queues each lookup and answers nothing itself; a test later answers
  // it by its index in held, through resolve() or fail(), in any order it likes.
  HostResolver resolver()
  {
    return [this](const QString &name, QObject *context,
                  std::function<void(const QHostInfo &)> answer) {
      held.append({name, context, std::move(answer)});
    };
  }

  void resolve(int index, const QHostAddress &address)
  {
    QHostInfo info;
    info.setAddresses({address});
    // A lookup whose context object has been destroyed since is skipped, and its entry stays in
    // held, so indices of later lookups do not shift.
    if (held[index].context) {
      held[index].answer(info);
    }
  }

  void fail(int index)
  {
    QHostInfo info;
    info.setError(QHostInfo::HostNotFound);
    info.setErrorString("Host not found");
    if (held[index].context) {
      held[index].answer(info);
    }
  }
};

#endif
