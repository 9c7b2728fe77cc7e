// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/radio.h"

#include <cmath>

#include <QChar>
#include <QRegularExpression>
#include <QStringList>

namespace Radio
{
  namespace
  {
    // The comma in the first class is a member on purpose: the expression
    // is kept exactly as calls have always been recognised.
    QRegularExpression make_valid_callsign_regexp()
    {
      // The expression is not anchored, so a match anywhere in the text counts: "ABC123" passes
      // through its tail "BC123".
      QRegularExpression re {
          R"([2,4-9]{1,1}[A-Z]{1,1}[0-9]{1,4}|[3]{1,1}[A-Z]{1,2}[0-9]{1,4}|[A-Z]{1,2}[0-9]{1,4})"};
      re.optimize();  // compile now, not racing on the first decode
      return re;
    }

    QRegularExpression make_prefix_re()
    {
      // Anchored at the start with the whole group optional, so it always matches. The prefix
      // capture is an optional digit 2-9, one or two letters and one to four digits, and it stays
      // empty otherwise.
      QRegularExpression re {R"(^(?:(?<prefix>[2-9]{0,1}[A-Z]{1,2}[0-9]{1,4})?)?)"};
      re.optimize();
      return re;
    }

    const QRegularExpression valid_callsign_regexp = make_valid_callsign_regexp();
    const QRegularExpression prefix_re = make_prefix_re();

    struct FixedColour
    {
      const char *input;
      const char *light;
      const char *dark;
    };

    // Looked up by exact text, so only the lower-case spelling of these colours matches; a hit
    // gives the light or dark value and skips the darkening rule.
    const FixedColour fixed_colors[] = {
        {"#000000", "#000000", "#e6dcd2"}, {"#0000ff", "#0000ff", "#93b8ff"},
        {"#00ff00", "#00ff00", "#004f00"}, {"#00ffff", "#00ffff", "#004b4b"},
        {"#1400b1", "#1400b1", "#a9beff"}, {"#222222", "#222222", "#2b2b2b"},
        {"#6699ff", "#6699ff", "#0038a7"}, {"#66ccff", "#66ccff", "#1f475a"},
        {"#66ff66", "#66ff66", "#004f00"}, {"#7bff7b", "#7bff7b", "#004f00"},
        {"#7fff7f", "#7fff7f", "#004f00"}, {"#808080", "#555555", "#b9b9b9"},
        {"#82ff8c", "#82ff8c", "#004f06"}, {"#88ff88", "#88ff88", "#004f00"},
        {"#96ffff", "#96ffff", "#004b4b"}, {"#9999ff", "#9999ff", "#0000e3"},
        {"#99ff99", "#99ff99", "#004f00"}, {"#99ffff", "#99ffff", "#004b4b"},
        {"#a99ee2", "#a99ee2", "#402f9c"}, {"#aabec8", "#aabec8", "#33454e"},
        {"#aaffff", "#aaffff", "#004b4b"}, {"#adadad", "#adadad", "#d4d4d4"},
        {"#bebebe", "#bebebe", "#434343"}, {"#c4c4ff", "#c4c4ff", "#0000e3"},
        {"#c4ffc4", "#c4ffc4", "#004f00"}, {"#d2d2d2", "#d2d2d2", "#434343"},
        {"#dcdcdc", "#dcdcdc", "#434343"}, {"#e0e0e0", "#e0e0e0", "#434343"},
        {"#e1e1e1", "#e1e1e1", "#434343"}, {"#e60000", "#e60000", "#ff7878"},
        {"#fdedc5", "#fdedc5", "#563f03"}, {"#ff0000", "#ff0000", "#8c0000"},
        {"#ff3c3c", "#ff3c3c", "#8c0000"}, {"#ff66ff", "#ff66ff", "#790079"},
        {"#ff8000", "#ff8000", "#693500"}, {"#ff8080", "#ff8080", "#8c0000"},
        {"#ff99cc", "#ff99cc", "#870043"}, {"#ffa500", "#ffa500", "#5c3b00"},
        {"#ffbbbb", "#ffbbbb", "#8c0000"}, {"#fffa82", "#fffa82", "#474500"},
        {"#ffff00", "#ffff00", "#454500"}, {"#ffff33", "#ffff33", "#454500"},
        {"#ffff66", "#ffff66", "#454500"}, {"#ffff76", "#ffff76", "#454500"},
        {"#ffff88", "#ffff88", "#454500"}, {"#ffff96", "#ffff96", "#454500"},
        {"#ffffff", "#ffffff", "#19232d"},
    };

    double to_double(const QVariant &value, const QLocale &locale)
    {
      double d = 0.;
      bool ok = true;
      if (value.type() == QVariant::String) {
        // Strings are parsed with the given locale and other variants by QVariant's own
        // conversion; either failure yields 0.
        d = locale.toDouble(value.toString(), &ok);
      } else {
        d = value.toDouble(&ok);
      }
      return ok ? d : 0.;
    }

    qint64 scaled(const QVariant &value, int scale, const QLocale &locale)
    {
      // "14.074" with scale 6 gives 14074000.0 before rounding.
      double d = to_double(value, locale) * std::pow(10., scale);
      // llround of a value outside 64 bits is undefined: treat it as text
      // that is not a frequency rather than let it become garbage.
      if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) {
        return 0;
      }
      return std::llround(d);
    }

    QString mhz_text(double mhz, const QLocale &locale)
    {
      return locale.toString(mhz, 'f', 6);
    }

    QString prettify(QString text)
    {
      if (text.size() >= 3) {
        // A no-break space goes before the last three characters: "14.074000" becomes "14.074
        // 000".
        text.insert(text.size() - 3, QChar(0x00a0));
      }
      return text;
    }

    bool is_activity_suffix(const QString &part)
    {
      return part == QLatin1String("LH") || part == QLatin1String("ND") ||
             part == QLatin1String("AG") || part == QLatin1String("AE") ||
             part == QLatin1String("KT");
    }
  }

  Frequency frequency(const QVariant &value, int scale, const QLocale &locale)
  {
    return static_cast<Frequency>(scaled(value, scale, locale));
  }

  FrequencyDelta frequency_delta(const QVariant &value, int scale, const QLocale &locale)
  {
    return scaled(value, scale, locale);
  }

  QString frequency_MHz_string(Frequency f, const QLocale &locale)
  {
    return mhz_text(f / 1.e6, locale);
  }

  QString frequency_MHz_string(FrequencyDelta d, const QLocale &locale)
  {
    return mhz_text(d / 1.e6, locale);
  }

  QString pretty_frequency_MHz_string(Frequency f, const QLocale &locale)
  {
    return prettify(frequency_MHz_string(f, locale));
  }

  QString pretty_frequency_MHz_string(FrequencyDelta d, const QLocale &locale)
  {
    return prettify(frequency_MHz_string(d, locale));
  }

  QString pretty_frequency_MHz_string(double value, int scale, const QLocale &locale)
  {
    // Scaling by scale - 6 converts straight to MHz: 14074 with scale 3 becomes 14.074.
    return prettify(mhz_text(value * std::pow(10., scale - 6), locale));
  }

  bool is_callsign(const QString &text)
  {
    QString call {text};
    // A two-character text whose second character is not a digit, or one of the single letters F,
    // G, I, K or W, gets a '0' appended so a bare prefix matches: "DL" is tested as "DL0", "K" as
    // "K0".
    if ((call.size() == 2 && !call[1].isDigit()) || call == QLatin1String("F") ||
        call == QLatin1String("G") || call == QLatin1String("I") || call == QLatin1String("K") ||
        call == QLatin1String("W")) {
      call += QLatin1Char('0');
    }
    return valid_callsign_regexp.match(call).hasMatch();
  }

  bool is_compound_callsign(const QString &text)
  {
    return text.contains(QLatin1Char('/'));
  }

  QString base_callsign(const QString &call)
  {
    auto slash = call.indexOf(QLatin1Char('/'));
    if (slash < 0) {
      return call.toUpper();
    }
    auto left = call.left(slash);
    auto right = call.mid(slash + 1);
    // "DL/QA1ABC" gives "QA1ABC" from the right side; "QA1ABC/P" gives "QA1ABC" from the left.
    return (right.size() >= left.size() ? right : left).toUpper();
  }

  QString effective_prefix(const QString &call)
  {
    auto parts = call.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    // A lone /P or /A suffix leaves the whole call as given, not even upper-cased.
    if (parts.size() == 2 && (parts[1] == QLatin1String("P") || parts[1] == QLatin1String("A"))) {
      return call;
    }

    auto candidate = parts[0];
    bool have_area = false;
    int area = 0;
    for (int i = 1; i < parts.size(); ++i) {
      const auto &part = parts[i];
      if (part == QLatin1String("MM") || part == QLatin1String("AM")) {
        candidate = QStringLiteral("1B1ABCD");  // matches no country
        continue;
      }
      // LH, ND, ... as a last part are activity or licence suffixes, not
      // prefixes, even though they look like one.
      bool activity_suffix = i == parts.size() - 1 && is_activity_suffix(part);
      // A shorter callsign-like part becomes the candidate: "QA1ABC/DL" takes "DL".
      if (!activity_suffix && is_callsign(part) && part.size() < candidate.size()) {
        candidate = part;
        continue;
      }
      bool ok = false;
      // Any part that is a whole number is a call area; the last such part wins.
      int n = part.toInt(&ok, 10);
      if (ok) {
        have_area = true;
        area = n;
      }
    }

    auto prefix = prefix_re.match(candidate).captured(QStringLiteral("prefix"));
    if (!have_area) {
      // Without an area the candidate is returned as it stands. "QA1ABC/DL" gives "DL", since "DL"
      // has no digits and so yields no prefix capture.
      return prefix.isEmpty() ? candidate.toUpper() : candidate;
    }
    // The area replaces the last digit of the prefix: "QA1ABC/3" gives "QA" + "3" = "QA3". With no
    // prefix, a '0' is added only to be chopped, so "DL/5" gives "DL5".
    auto base = prefix.isEmpty() ? candidate + QLatin1Char('0') : prefix;
    base.chop(1);
    return (base + QString::number(area)).toUpper();
  }

  QString striped_prefix(const QString &call)
  {
    return prefix_re.match(call).captured(QStringLiteral("prefix"));
  }

  QString convert_dark(const QString &colour, bool dark)
  {
    for (const auto &row : fixed_colors) {
      if (colour == QLatin1String(row.input)) {
        return QString::fromLatin1(dark ? row.dark : row.light);
      }
    }
    // Only the dark style changes other colours, and only "#" texts whose rest parses as
    // hexadecimal.
    if (!dark || !colour.startsWith(QLatin1Char('#'))) {
      return colour;
    }
    bool ok = false;
    uint value = colour.mid(1).toUInt(&ok, 16);
    if (!ok) {
      return colour;
    }
    uint r = (value >> 16) & 0xff;
    uint g = (value >> 8) & 0xff;
    uint b = value & 0xff;
    uint result;
    // There are three cases by channel. Equal channels (grey) are XORed with a fixed constant.
    // Blue at 255 with red and green at most 96 becomes #6060ff, e.g. "#2040ff". Anything else
    // loses 96 per channel, floored at 0, so "#c08040" becomes "#602000".
    if (r == g && g == b) {
      result = value ^ 0xe6dcd2;
    } else if (b == 255 && r <= 96 && g <= 96) {
      result = (96u << 16) | (96u << 8) | 255u;
    } else {
      auto lower = [](uint c) { return c > 96 ? c - 96 : 0u; };
      result = (lower(r) << 16) | (lower(g) << 8) | lower(b);
    }
    // The result is padded to six hex digits, and at most the last six are kept.
    return QLatin1Char('#') +
           QString::number(result, 16).rightJustified(6, QLatin1Char('0')).right(6);
  }

  QString convert_Smeter(int level, bool s_meter)
  {
    if (!s_meter) {
      // In dBm, level -20 gives "-93 dBm".
      return QStringLiteral("%1 dBm").arg(level - 73);
    }
    // Below S0 and above S9 the excess is shown in two-digit dB: -60 gives "S0-06dB" and 10 gives
    // "S9+10dB".
    if (level < -54) {
      return QStringLiteral("S0-%1dB").arg(-54 - level, 2, 10, QLatin1Char('0'));
    }
    if (level > 0) {
      return QStringLiteral("S9+%1dB").arg(level, 2, 10, QLatin1Char('0'));
    }
    // Six dB per S-unit counted from -54 dB: -30 gives "S4", -50 gives "S0+04dB" and 0 gives "S9".
    int units = (level + 54) / 6;
    int over = (level + 54) % 6;
    if (!over) {
      return QStringLiteral("S%1").arg(units);
    }
    return QStringLiteral("S%1+%2dB").arg(units).arg(over, 2, 10, QLatin1Char('0'));
  }
}
