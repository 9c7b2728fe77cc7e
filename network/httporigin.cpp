// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/httporigin.h"

#include <QHostAddress>
#include <QUrl>

namespace http_origin
{
  // "localhost" matches in any letter case; any other name must be an address literal in the
  // loopback range, so a name is never looked up here.
  bool is_loopback_host(const QString &host)
  {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
      return true;
    QHostAddress const address {host};
    return !address.isNull() && address.isLoopback();
  }

  // An invalid address, an https one with no host, and every scheme but http and https are
  // refused.
  bool secure_or_loopback(const QUrl &url)
  {
    if (!url.isValid())
      return false;
    if (url.scheme() == QLatin1String("https"))
      return !url.host().isEmpty();
    return url.scheme() == QLatin1String("http") && is_loopback_host(url.host());
  }

  bool is_web_scheme(const QUrl &url)
  {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  }

  // Pairs are joined in list order and an empty list gives an empty text; for example ("a b",
  // "x&y") gives "a%20b=x%26y".
  QString encoded_query(const QueryItems &items)
  {
    QByteArray query;
    for (auto const &item : items) {
      if (!query.isEmpty())
        query += '&';
      query += QUrl::toPercentEncoding(item.first);
      query += '=';
      query += QUrl::toPercentEncoding(item.second);
    }
    return QString::fromLatin1(query);
  }
}
