// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_HTTPORIGIN_H
#define KOVA_NETWORK_HTTPORIGIN_H

#include <QList>
#include <QPair>
#include <QString>

class QUrl;

// Rules shared by the HTTP clients about where a request may go and how its
// query is written.
namespace http_origin
{
  // The host names this machine itself: "localhost" or a loopback address.
  bool is_loopback_host(const QString &host);

  // True for an https address, and for a plain-http one whose host is this
  // machine: an answer that vouches for something (a verified code, an
  // update notice) or a request that carries a password is only trusted over
  // TLS, except from a local stand-in that never leaves the machine.
  bool secure_or_loopback(const QUrl &url);

  // True for the http and https schemes, the only ones a download may use
  // (a file: or other address would copy a local file instead).
  bool is_web_scheme(const QUrl &url);

  // "key=value&key=value" with every key and value percent-encoded except
  // the unreserved characters, so that a value holding "&", "#", "+", "="
  // or a blank cannot change the request.
  using QueryItems = QList<QPair<QString, QString>>;
  QString encoded_query(const QueryItems &items);
}

#endif
