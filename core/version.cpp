// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace
{
// Two levels are needed so that the build's macros are expanded before # turns them into text;
// with one level the result would be the macro's name.
#define KOVA_STRINGIFY_(x) #x
#define KOVA_STRINGIFY(x) KOVA_STRINGIFY_(x)
  // The numbers come from the build (the project() line); nothing else
  // states them.
  const char version_base[] =
      KOVA_STRINGIFY(KOVA_VERSION_MAJOR) "." KOVA_STRINGIFY(KOVA_VERSION_MINOR);
  // The leading dot and KOVA_VERSION_SUFFIX join by adjacent-literal concatenation, so the suffix
  // must itself be a string literal.
  const char version_patch[] = "." KOVA_STRINGIFY(KOVA_VERSION_PATCH) KOVA_VERSION_SUFFIX;
  const char revision_keyword[] = ":Rev: 9a0ede $";

  // Everything after " contest by ", worded by this edition.
  const char credit_text[] =
      " contest by the KOVA authors, after the authors of the programs it derives from";
}

namespace version_detail
{
  QString revision_extract_number(const QString &keyword)
  {
    // The value must start with an optional "r" and hex digits and runs up to the closing '$':
    // ":Rev: r1234 $" captures "r1234 ", trailing space included.
    static QRegularExpression const numeric {R"(^[$:]\w+: (r?[\da-f]+[^$]*)\$$)"};
    auto match = numeric.match(keyword);
    return match.hasMatch() ? match.captured(1) : QString {};
  }

  QString revision_from(const QString &builtin_keyword, const QString &keyword)
  {
    // The fallback order is a numeric built-in value, then a numeric value in the argument, then
    // any value of the built-in keyword.
    auto result = revision_extract_number(builtin_keyword);
    if (result.isEmpty()) {
      result = revision_extract_number(keyword);
    }
    if (result.isEmpty()) {
      // Accepts any value, numeric or not, but only from the built-in keyword, never from the
      // argument.
      static QRegularExpression const any_value {R"(^[$:]\w+: ([^$]*)\$$)"};
      auto match = any_value.match(builtin_keyword);
      if (match.hasMatch()) {
        result = match.captured(1);
      }
    }
    // Removes the space left before the '$', so "r1234 " becomes "r1234".
    return result.trimmed();
  }
}

QString version(bool include_patch)
{
  QString v {QString::fromLatin1(version_base)};
  if (include_patch) {
    v += QString::fromLatin1(version_patch);
  }
  return v;
}

QString revision(const QString &keyword)
{
  // Asked for with every spot: the built-in answer is worked out once.
  if (keyword.isEmpty()) {
    // Cached only for the empty argument; any other keyword is worked out again on every call.
    static QString const builtin =
        version_detail::revision_from(QString::fromLatin1(revision_keyword), keyword);
    return builtin;
  }
  return version_detail::revision_from(QString::fromLatin1(revision_keyword), keyword);
}

QString program_title(const QString &revision)
{
  QString title {QCoreApplication::applicationName()};
  // 58 spaces separate the application name from "v" and the version.
  title +=
      QString(58, QLatin1Char(' ')) + QLatin1Char('v') + QCoreApplication::applicationVersion();
  if (!revision.isEmpty()) {
    // A blank revision adds nothing, not even the separating space.
    title += QLatin1Char(' ') + revision;
  }
  return title + QString::fromLatin1(credit_text);
}
