// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/hostresolver.h"

#include <utility>

#include <QHostAddress>
#include <QObject>
#include <QTimer>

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

#include "hostresolver.moc"
