// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_NETWORK_SERVER_LOOKUP_H
#define KOVA_CORE_NETWORK_SERVER_LOOKUP_H

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>

// The outcome of a server lookup: the address and port, or the fixed failure
// text that the caller passes on as its own failure text.
struct NetworkServerLookup
{
  QHostAddress address;
  quint16 port {0};
  QString error;  // empty on success

  bool ok() const { return error.isEmpty(); }
};

// Turns the "host:port" text of a TCP rig-control server into an address
// and a port; either part may be left out, IPv6 literals must be bracketed
// ("[::1]:4532"). Resolves host names synchronously, so call it from the
// rig thread, never the GUI thread. Throws nothing: every failure is
// returned as one of the texts "network server lookup error: invalid port",
// "...: host name lookup failed", "...: no suitable host address found" and
// "...: invalid required protocol".
NetworkServerLookup network_server_lookup(
    const QString &query, quint16 default_service_port,
    const QHostAddress &default_host_address = QHostAddress::LocalHost,
    QAbstractSocket::NetworkLayerProtocol required_protocol = QAbstractSocket::AnyIPProtocol);

#endif
