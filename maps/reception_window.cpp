// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/reception_window.h"

#include <algorithm>

#include <QCoreApplication>

namespace
{
  QString tr(char const *text)
  {
    return QCoreApplication::translate("ReceptionMap", text);
  }

  // Three spaces between the fields of a status line.
  QString const sep = QStringLiteral("   ");

  bool usablePort(qint64 port)
  {
    return port >= 1 && port <= 65535;
  }
}

// An environment value "box:1234" gives host "box" and port 1234. Values such as ":1234", "box",
// "box:" or "box:+12" set disabled, and the stored host and port (or the defaults) are still
// returned.
reception_window::Server reception_window::chooseServer(QString const &storedHost, bool portOk,
                                                        qint64 storedPort, bool envSet,
                                                        QString const &envValue,
                                                        QString const &defaultHost,
                                                        quint16 defaultPort)
{
  Server server;
  QString host = storedHost.trimmed();
  qint64 port = storedPort;
  if (envSet) {
    QString const value = envValue.trimmed();
    int const colon = value.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    // Decimal digits only: toInt alone would take a sign or blanks.
    QString const digits = colon > 0 ? value.mid(colon + 1) : QString {};
    bool const decimal =
        !digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    // Five digits at most, so no overflow can wrap a port into the range.
    qint64 const envPort = decimal && digits.size() <= 5 ? digits.toLongLong(&ok) : 0;
    if (ok && usablePort(envPort)) {
      // Everything before the last colon is the host, so "a:b:1234" gives host "a:b".
      host = value.left(colon);
      port = envPort;
      // Setting portOk lets the environment's port win even when the stored value failed to
      // convert.
      portOk = true;
    } else {
      server.disabled = true;
    }
  }
  server.host = host.isEmpty() ? defaultHost : host;
  server.port = portOk && usablePort(port) ? static_cast<quint16>(port) : defaultPort;
  return server;
}

QString reception_window::head(QString const &band, QString const &mode)
{
  // Trimming removes the two spaces when band or mode is empty, so band "" and mode "FT8" give
  // just "FT8".
  return (band + QStringLiteral("  ") + mode).trimmed();
}

QString reception_window::traffic(reception_spots::Counts const &counts)
{
  QString const hears =
      counts.hears == counts.hearsOnMap
          ? tr("hears %1").arg(counts.hears)
          : tr("hears %1 (%2 on the map)").arg(counts.hears).arg(counts.hearsOnMap);
  return tr("heard by %1").arg(counts.heardBy) + QStringLiteral(", ") + hears +
         QStringLiteral(", ") + tr("both ways %1").arg(counts.bothWays);
}

QStringList reception_window::statusLines(StatusInput const &in)
{
  QString const h = head(in.band, in.mode);
  // The call is given a trailing space only when it is known, so an empty call adds nothing to the
  // line.
  QString const call = in.ownCall.isEmpty() ? QString {} : in.ownCall + QLatin1Char(' ');
  QString const t = traffic(in.counts);
  QString const reporting = tr("%1 reporting").arg(in.counts.reporting);
  QString const feed = in.feedState.isEmpty() ? QString {} : sep + in.feedState;
  // The feed state, when present, ends each of the four lines, so it survives even in the shortest
  // one.
  return {h + sep + call + t + sep + reporting + sep + in.age + sep + in.time + feed,
          h + sep + t + sep + reporting + sep + in.time + feed, h + sep + t + sep + in.time + feed,
          h + sep + t + feed};
}
