#ifndef KOVA_CORE_NETWORK_SERVER_LOOKUP_H
#define KOVA_CORE_NETWORK_SERVER_LOOKUP_H

#include <utility>

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>

// Turns the "host:port" text of a TCP rig-control server into an address
// and a port; either part may be left out, IPv6 literals must be bracketed
// ("[::1]:4532"). Resolves host names synchronously, so call it from the
// rig thread, never the GUI thread. Every failure throws std::runtime_error
// with a fixed text that the caller passes on as its failure text.
std::pair<QHostAddress, quint16> network_server_lookup(
    const QString &query, quint16 default_service_port,
    const QHostAddress &default_host_address = QHostAddress::LocalHost,
    QAbstractSocket::NetworkLayerProtocol required_protocol = QAbstractSocket::AnyIPProtocol);

#endif
