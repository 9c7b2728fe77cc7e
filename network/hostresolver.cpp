// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/hostresolver.h"

#include <utility>

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "network/httporigin.h"

namespace
{
  // Carries one answer to its caller. It is a child of the caller's context,
  // so it lives in that thread and goes with it, and the lookup reaches it
  // through a slot: Qt's functor form of lookupHost leaks its copy of the
  // functor when the context goes before the answer (a lookup still under
  // way at exit), this form holds nothing of ours.
  class Answer : public QObject
  {
    Q_OBJECT

  public:
    Answer(QObject *context, std::function<void(const QHostInfo &)> answer)
      : QObject {context}
      , m_answer {std::move(answer)}
    {}

  public slots:
    void take(const QHostInfo &info)
    {
      // The answer may end the context, and this with it.
      auto const answer = std::move(m_answer);
      deleteLater();
      answer(info);
    }

  private:
    std::function<void(const QHostInfo &)> m_answer;
  };
}

std::optional<NameStandIn> outside_name_stand_in(const QString &host)
{
  QString const name = host.trimmed();
  if (name.isEmpty() || !QHostAddress {name}.isNull() || http_origin::is_loopback_host(name))
    return std::nullopt;
  QString const at = qEnvironmentVariable("KOVA_OUTSIDE_NAMES_AT").trimmed();
  int const colon = at.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0)
    return std::nullopt;
  QString address = at.left(colon);
  if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
    address = address.mid(1, address.size() - 2);
  bool ok = false;
  uint const port = at.mid(colon + 1).toUInt(&ok);
  if (QHostAddress {address}.isNull() || !ok || port == 0 || port > 65535)
    return std::nullopt;
  return NameStandIn {address, static_cast<quint16>(port)};
}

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
    QHostInfo::lookupHost(name, new Answer {context, std::move(answer)}, SLOT(take(QHostInfo)));
  };
}

HostResolver public_service_resolver()
{
  return [system = system_host_resolver()](const QString &name, QObject *context,
                                           std::function<void(const QHostInfo &)> answer) {
    auto const stand_in = outside_name_stand_in(name);
    system(stand_in ? stand_in->host : name, context, std::move(answer));
  };
}

#include "hostresolver.moc"
