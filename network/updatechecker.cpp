// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/updatechecker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include "core/version.h"
#include "network/httpfetch.h"
#include "network/httporigin.h"

namespace
{
  // Accepts three dot-separated digit groups with an optional "-rc" number, after trimming, with a
  // leading "v" allowed and case ignored. For example, " V1.2.3-RC4 " captures 1, 2, 3 and 4,
  // while "1.2" and "1.2.3-beta" do not match.
  QRegularExpressionMatch version_form(const QString &text)
  {
    static QRegularExpression const form {QStringLiteral(R"(^v?(\d+)\.(\d+)\.(\d+)(?:-rc(\d+))?$)"),
                                          QRegularExpression::CaseInsensitiveOption};
    return form.match(text.trimmed());
  }

  // Decimal digit strings compared as numbers of any length.
  int compare_numbers(QString lhs, QString rhs)
  {
    // Leading zeros are stripped, keeping at least one digit, so "000" becomes "0". After that a
    // longer string is the larger number, and equal lengths compare character by character. For
    // example, "010" against "9" becomes "10" against "9" and gives 1, with no overflow at any
    // length.
    while (lhs.size() > 1 && lhs.startsWith(QLatin1Char('0')))
      lhs.remove(0, 1);
    while (rhs.size() > 1 && rhs.startsWith(QLatin1Char('0')))
      rhs.remove(0, 1);
    if (lhs.size() != rhs.size())
      return lhs.size() < rhs.size() ? -1 : 1;
    int const order = QString::compare(lhs, rhs);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  }

  QJsonValue looked_up(const QJsonObject &platform, const QJsonObject &root, const QString &key)
  {
    // A key that the platform's own object holds wins even when its value is null or of the wrong
    // type; only an absent key falls back to the top level.
    return platform.contains(key) ? platform.value(key) : root.value(key);
  }
}

UpdateChecker::UpdateChecker(QNetworkAccessManager *manager, const QString &user_agent,
                             QObject *parent)
  : QObject {parent}
  , m_fetch {new HttpFetch {manager, this}}
  , m_userAgent {user_agent}
  , m_runningVersion {version()}
{
  qRegisterMetaType<UpdateChecker::Latest>("UpdateChecker::Latest");
  qRegisterMetaType<UpdateChecker::Trouble>("UpdateChecker::Trouble");
  m_fetch->set_trusted_only(true);
  connect(m_fetch, &HttpFetch::fetched, this, &UpdateChecker::on_fetched);
  connect(m_fetch, &HttpFetch::failed, this,
          [this](HttpFetch::Failure failure, const QString &detail) {
            // Starts as Network so that any failure value the switch does not list still reports
            // something.
            Trouble trouble {Network};
            switch (failure) {
            case HttpFetch::Network:
              trouble = Network;
              break;
            case HttpFetch::NoSsl:
              trouble = NoSsl;
              break;
            case HttpFetch::Timeout:
              trouble = Timeout;
              break;
            case HttpFetch::TooLarge:
              trouble = TooLarge;
              break;
            case HttpFetch::Insecure:
              trouble = Insecure;
              break;
            }
            // m_silent is read when the failure arrives, so a visible request made during a silent
            // check is reported visibly.
            emit failed(trouble, detail, m_silent);
          });
}

QString UpdateChecker::url()
{
  return QStringLiteral("https://kova-radio.org/download/latest.json");
}

QString UpdateChecker::download_page()
{
  return QStringLiteral("https://kova-radio.org/download/");
}

QString UpdateChecker::platform()
{
  return QStringLiteral("macos");
}

bool UpdateChecker::running() const
{
  return m_fetch->busy();
}

void UpdateChecker::check(bool silent)
{
  if (m_fetch->busy()) {
    if (!silent)
      m_silent = false;
    return;
  }
  m_silent = silent;
  QString const configured = qEnvironmentVariable("KOVA_UPDATE_URL");
  QString const address = configured.isEmpty() ? url() : configured;
  // The check runs before any fetch. An override address that is not accepted fails synchronously,
  // inside check(), with the address as detail.
  if (!http_origin::secure_or_loopback(QUrl {address, QUrl::TolerantMode})) {
    emit failed(Insecure, address, m_silent);
    return;
  }
  m_fetch->start(address, m_userAgent, max_answer_bytes, m_timeLimitMs);
}

void UpdateChecker::on_fetched(const QByteArray &body, int http_status)
{
  // Every status other than 200 fails, with the number as detail.
  if (http_status != 200) {
    emit failed(HttpStatus, QString::number(http_status), m_silent);
    return;
  }
  Latest latest;
  int order = 0;
  // parse already rejects a malformed published version, so a failure of compare here means the
  // running version is not in the accepted form. Both cases report Unreadable, with the detail cut
  // to 40 characters.
  if (!parse(body, platform(), &latest) || !compare(latest.version, m_runningVersion, &order)) {
    emit failed(Unreadable, latest.version.left(40), m_silent);
    return;
  }
  // The published version is the left side, so 1 means the document offers something newer; an
  // equal or older version both give current.
  if (order > 0)
    emit newer(latest, m_silent);
  else
    emit current(latest, m_silent);
}

bool UpdateChecker::parse(const QByteArray &body, const QString &platform, Latest *latest)
{
  QJsonParseError error;
  QJsonDocument const document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return false;
  QJsonObject const root = document.object();
  // A missing "platforms" object or platform entry yields an empty object, so every lookup falls
  // back to the top-level keys.
  QJsonObject const own =
      root.value(QStringLiteral("platforms")).toObject().value(platform).toObject();

  latest->version = looked_up(own, root, QStringLiteral("version")).toString().trimmed();

  QStringList lines;
  QJsonValue const changes = looked_up(own, root, QStringLiteral("changes"));
  // An array gives one "- " line per non-empty string element, and non-string elements read as
  // empty and are dropped. A single string is taken whole, and anything else leaves changes empty.
  if (changes.isArray()) {
    for (auto const &element : changes.toArray()) {
      QString const change = element.toString().trimmed();
      if (!change.isEmpty())
        lines.append(QStringLiteral("- ") + change);
    }
  } else if (changes.isString()) {
    lines.append(changes.toString().trimmed());
  }
  latest->changes = lines.join(QLatin1Char('\n'));

  latest->url = looked_up(own, root, QStringLiteral("url")).toString().trimmed();
  // A missing or non-https url is replaced by the download page, which keeps Latest::url an https
  // address.
  if (!latest->url.startsWith(QLatin1String("https://")))
    latest->url = download_page();

  int order = 0;
  // Comparing the version with itself only tests its form. latest is filled in even when this
  // returns false.
  return compare(latest->version, latest->version, &order);
}

bool UpdateChecker::compare(const QString &lhs, const QString &rhs, int *order)
{
  auto const left = version_form(lhs);
  auto const right = version_form(rhs);
  if (!left.hasMatch() || !right.hasMatch())
    return false;
  for (int part = 1; part <= 3; ++part) {
    int const result = compare_numbers(left.captured(part), right.captured(part));
    if (result != 0) {
      *order = result;
      return true;
    }
  }
  // A release without an rc number ranks as rc 1000000, above its own candidates. For example,
  // "1.2.3" against "1.2.3-rc4" compares "1000000" with "4" and gives 1.
  QString const no_rc = QStringLiteral("1000000");
  QString const left_rc = left.captured(4).isEmpty() ? no_rc : left.captured(4);
  QString const right_rc = right.captured(4).isEmpty() ? no_rc : right.captured(4);
  *order = compare_numbers(left_rc, right_rc);
  return true;
}
