// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/hostresolver.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

HostResolver system_host_resolver()
{
  return [](const QString &name, QObject *context, std::function<void(const QHostInfo &)> answer) {
    QHostAddress literal;
    if (literal.setAddress(name.trimmed())) {
      QTimer::singleShot(0, context, [literal, answer] {
        QHostInfo info;
        info.setAddresses({literal});
        answer(info);
      });
      return;
    }
    QHostInfo::lookupHost(name, context, [answer](const QHostInfo &info) { answer(info); });
  };
}
