// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_HOSTRESOLVER_H
#define KOVA_NETWORK_HOSTRESOLVER_H

#include <functional>
#include <optional>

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

// The same for the address of a public service (PSK Reporter), except that
// a name that outside_name_stand_in() covers answers with the stand-in's
// address, unasked. A companion program's server is the operator's own
// machine or network and is looked up as given.
HostResolver public_service_resolver();

// Where the program reaches a server it knows by a name other than this
// machine's ("localhost"): nowhere else when KOVA_OUTSIDE_NAMES_AT is unset
// or not an address and port ("127.0.0.1:1", "[::1]:1"); when it is set,
// that address and port stand in for every such server, and no such name
// is looked up. The test suite sets it to a closed port on this machine,
// so that no test meets a public service, whatever address it defaults to.
// Address literals are never stood in for.
struct NameStandIn
{
  QString host;  // an address literal
  quint16 port;
};
std::optional<NameStandIn> outside_name_stand_in(const QString &host);

#endif
