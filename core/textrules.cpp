// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/textrules.h"

#include <algorithm>

#include "core/radio.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{
  // Built once on first use. Extended syntax ignores the pattern's spaces and # comments. Example:
  // "K1ABC" splits into "K" and "1ABC", and "G4XYZ/P" also matches.
  const QRegularExpression &standard_call_re()
  {
    static const QRegularExpression re {
        R"(\A
        \s*                                  # optional leading spaces
        ( [A-Z]{0,2} | [A-Z][0-9] | [0-9][A-Z] ) # part 1
        ( [0-9][A-Z]{0,3} )                  # part 2
        (/R | /P)?                           # optional suffix
        \s*                                  # optional trailing spaces
        \z
      )",
        QRegularExpression::CaseInsensitiveOption |
            QRegularExpression::ExtendedPatternSyntaxOption};
    return re;
  }

  const QRegularExpression &square()
  {
    // A four- or six-character locator in either case, such as "FN42" or "fn42ab".
    static const QRegularExpression re {"^[A-R]{2}[0-9]{2}([A-X]{2})?$",
                                        QRegularExpression::CaseInsensitiveOption};
    return re;
  }

  // ASCII "A"–"Z" only. An empty word passes this check and the two below.
  bool all_capitals(const QString &word)
  {
    for (QChar c : word)
      if (c < 'A' || c > 'Z')
        return false;
    return true;
  }

  bool all_letters(const QString &word)
  {
    for (QChar c : word)
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    return true;
  }

  bool all_digits(const QString &word)
  {
    for (QChar c : word)
      if (c < '0' || c > '9')
        return false;
    return true;
  }
}

namespace std_call
{
  bool standard(const QString &call)
  {
    return standard_call_re().match(call).hasMatch();
  }

  QString packed_form(const QString &call)
  {
    // Example: "3DA0XYZ" becomes "3D0XYZ", and "3XABC1" becomes "QABC1".
    if (call.startsWith("3DA0"))
      return "3D0" + call.mid(4, 3);
    if (call.startsWith("3X") && call.size() >= 3 && call[2] >= 'A' && call[2] <= 'Z')
      return 'Q' + call.mid(2, 4);
    return call;
  }

  bool grid_can_come(const QString &call1, const QString &call2)
  {
    // Both calls are judged in their packed form.
    if (!standard(packed_form(call1)))
      return false;
    if (call1.endsWith("/P") && !call2.isEmpty() && !standard(packed_form(call2)))
      return false;
    // Example: "K1ABC/R" with "G4XYZ/P" is refused, as is /P with /R.
    if (call1.endsWith("/R"))
      return !call2.endsWith("/P");
    if (call1.endsWith("/P"))
      return !call2.endsWith("/R");
    return true;
  }
}

namespace cq_direction
{
  Meaning meaning(const QString &word)
  {
    struct Region
    {
      const char *word;
      const char *target;
    };
    static const Region regions[] = {{"ASIA", "AS"}, {"USA", "K"}};

    // Empty, "CQ" and "LP" are accepted with no target.
    if (word.isEmpty() || word == "CQ" || word == "LP")
      return {true, {}};
    // Only "908" among numbers is accepted, aimed at "JA". Other numbers are refused and carry the
    // word.
    if (all_digits(word))
      return word == "908" ? Meaning {true, "JA"} : Meaning {false, word};
    if (!all_capitals(word) || word.size() > 4)
      return {false, word};
    // Example: "EU" is accepted with target "EU", while "FD", "RU" and "WW" get no target.
    if (word.size() <= 2) {
      if (word == "FD" || word == "RU" || word == "WW")
        return {true, {}};
      return {true, word};
    }
    for (const Region &r : regions)
      if (word == QLatin1String(r.word))
        return {true, QString::fromLatin1(r.target)};
    // Other three- or four-letter words, such as "TEST", are accepted with no target.
    return {true, {}};
  }

  bool receivedWordStands(const QString &message, const QString &word, bool reliable)
  {
    if (word.size() < 3)
      return true;
    if (!all_letters(word))
      return true;
    // Example: "CQ TEST K1ABC FN42" from a reliable decode lets "TEST" stand.
    return reliable && message.startsWith("CQ " + word + ' ');
  }
}

namespace wanted_prefix
{
  bool matches(const QString &call, const QString &prefix)
  {
    // A prefix shorter than two characters never matches.
    if (prefix.size() < 2)
      return false;
    if (call.startsWith(prefix))
      return true;
    if (!call.contains('/'))
      return false;
    // A call with an "MM" or "AM" part never matches through its effective prefix.
    const QStringList parts = call.split('/');
    for (const QString &part : parts)
      if (part == "MM" || part == "AM")
        return false;
    return Radio::effective_prefix(call).startsWith(prefix);
  }
}

namespace distance_field
{
  bool usable(const QString &text)
  {
    // "RR73" would fit the square pattern, so it is refused by name.
    if (text.compare("RR73", Qt::CaseInsensitive) == 0)
      return false;
    if (text.startsWith("AA00", Qt::CaseInsensitive))
      return false;
    return square().match(text).hasMatch();
  }

  QString text(bool distance_shown, bool azimuth_shown, bool miles, int km, int mi, int azimuth)
  {
    QString t;
    if (distance_shown)
      t = miles ? QString::number(mi) + " mi" : QString::number(km) + " km";
    if (azimuth_shown) {
      if (!t.isEmpty())
        t += " / ";
      // Folds any azimuth into 0–359: -10 gives ((-10 % 360) + 360) % 360 = 350.
      t += QString::number(((azimuth % 360) + 360) % 360) + QChar(0x00B0);
    }
    // Shows nothing, not even brackets, when neither field is shown.
    return t.isEmpty() ? t : '[' + t + ']';
  }
}

bool visible_text::acts(QChar c)
{
  char16_t const u = c.unicode();
  return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E || u == 0x200F ||
         (u >= 0x2028 && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString visible_text::marked(QString text)
{
  // Most lines hold none and are handed back without a copy.
  auto const first = std::find_if(text.cbegin(), text.cend(), acts);
  if (first == text.cend())
    return text;
  // The search starts at the first character found above; replacing one code unit with one keeps
  // the length.
  for (int i = static_cast<int>(first - text.cbegin()); i < text.size(); ++i)
    if (acts(text.at(i)))
      text[i] = QChar {mark};
  return text;
}
