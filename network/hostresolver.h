// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_HOSTRESOLVER_H
#define KOVA_NETWORK_HOSTRESOLVER_H

#include <functional>

#include <QHostInfo>
#include <QString>

class QObject;

// Looks up a host name for the network clients. The answer always arrives
// later, from the event loop of `context`'s thread, and never after
// `context` is destroyed. Tests hand in their own resolver to hold back or
// fail an answer without a name server.
using HostResolver = std::function<void(const QString &name, QObject *context,
                                        std::function<void(const QHostInfo &)> answer)>;

// The system's resolver, except that an address literal answers with
// itself: Qt would otherwise ask a name server for the literal's name.
HostResolver system_host_resolver();

#endif
