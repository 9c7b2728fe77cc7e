#include "core/network_server_lookup.h"

#include <stdexcept>

#include <QHostInfo>

std::pair<QHostAddress, quint16>
network_server_lookup(const QString &query_text, quint16 default_service_port,
                      const QHostAddress &default_host_address,
                      QAbstractSocket::NetworkLayerProtocol required_protocol)
{
  auto query = query_text.trimmed();
  std::pair<QHostAddress, quint16> result {default_host_address, default_service_port};
  QString host_name;

  if (!query.isEmpty()) {
    int separator = -1;
    if (query.startsWith(QLatin1Char('['))) {
      auto close = query.lastIndexOf(QLatin1Char(']'));
      if (close < 0) {
        // unterminated: all of it is the host, and the lookup says no
        host_name = query.mid(1);
      } else {
        host_name = query.mid(1, close - 1);
        separator = query.indexOf(QLatin1Char(':'), close);
      }
    } else {
      separator = query.lastIndexOf(QLatin1Char(':'));
      host_name = separator < 0 ? query : query.left(separator);
    }
    host_name = host_name.trimmed();

    if (separator >= 0) {
      bool ok = false;
      result.second = query.mid(separator + 1).trimmed().toUShort(&ok, 10);
      if (!ok) {
        throw std::runtime_error {"network server lookup error: invalid port"};
      }
    }
  }

  if (host_name.isEmpty()) {
    return result;
  }

  auto addresses = QHostInfo::fromName(host_name).addresses();
  if (addresses.isEmpty()) {
    throw std::runtime_error {"network server lookup error: host name lookup failed"};
  }

  bool found = false;
  for (const auto &address : addresses) {
    result.first = address;
    switch (required_protocol) {
    case QAbstractSocket::IPv4Protocol:
    case QAbstractSocket::IPv6Protocol:
      found = address.protocol() == required_protocol;
      break;
    case QAbstractSocket::AnyIPProtocol:
      found = true;
      break;
    default:
      throw std::runtime_error {"network server lookup error: invalid required protocol"};
    }
    if (found) {
      break;
    }
  }
  if (!found) {
    throw std::runtime_error {"network server lookup error: no suitable host address found"};
  }
  return result;
}
