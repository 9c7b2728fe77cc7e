// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/network_server_lookup.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QList>

namespace
{
  NetworkServerLookup failure(const char *reason)
  {
    NetworkServerLookup result;
    result.error = QStringLiteral("network server lookup error: ") + QLatin1String(reason);
    return result;
  }
}

NetworkServerLookup network_server_lookup(const QString &query_text, quint16 default_service_port,
                                          const QHostAddress &default_host_address,
                                          QAbstractSocket::NetworkLayerProtocol required_protocol)
{
  auto query = query_text.trimmed();
  NetworkServerLookup result;
  result.address = default_host_address;
  result.port = default_service_port;
  QString host_name;

  if (!query.isEmpty()) {
    int separator = -1;
    if (query.startsWith(QLatin1Char('['))) {
      auto close = query.lastIndexOf(QLatin1Char(']'));
      if (close < 0) {
        // An unterminated literal names no host; the rest of the text must
        // not be looked up as if it were one ("[localhost" is not localhost).
        return failure("host name lookup failed");
      }
      host_name = query.mid(1, close - 1);
      separator = query.indexOf(QLatin1Char(':'), close);
    } else {
      separator = query.lastIndexOf(QLatin1Char(':'));
      host_name = separator < 0 ? query : query.left(separator);
    }
    host_name = host_name.trimmed();

    if (separator >= 0) {
      bool ok = false;
      result.port = query.mid(separator + 1).trimmed().toUShort(&ok, 10);
      if (!ok) {
        return failure("invalid port");
      }
    }
  }

  if (host_name.isEmpty()) {
    return result;
  }

  // A literal address is taken as it stands: looking it up would ask a name
  // server for its name (a reverse lookup), which may stall for seconds and
  // adds nothing.
  QList<QHostAddress> addresses;
  QHostAddress literal;
  if (literal.setAddress(host_name))
    addresses << literal;
  else
    addresses = QHostInfo::fromName(host_name).addresses();
  if (addresses.isEmpty()) {
    return failure("host name lookup failed");
  }

  for (const auto &address : addresses) {
    switch (required_protocol) {
    case QAbstractSocket::IPv4Protocol:
    case QAbstractSocket::IPv6Protocol:
      if (address.protocol() == required_protocol) {
        result.address = address;
        return result;
      }
      break;
    case QAbstractSocket::AnyIPProtocol:
      result.address = address;
      return result;
    default:
      return failure("invalid required protocol");
    }
  }
  return failure("no suitable host address found");
}
