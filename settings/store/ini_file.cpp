// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/store/ini_file.h"

#include <algorithm>

#include "settings/store/stored_value.h"

namespace
{
  // Line breaks count as space, so next_line's skip of leading space also passes over blank lines
  // and the break that ended the previous line.
  bool is_space(char c)
  {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }

  bool is_special(char c)
  {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
  }

  bool is_hex(char c)
  {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }

  char const upper_hex[] = "0123456789ABCDEF";

  // The value of a digit of an escape, or -1. The escape takes every digit
  // that follows; its character keeps the low 16 bits.
  int digit_value(char c, int base)
  {
    // Base 8 takes '0' to '7'; base 16 takes '0' to '9' and either case of 'a' to 'f'. In "\101"
    // the first 1 seeds the escape and this adds 0, then 1: 1*8+0 = 8, then 8*8+1 = 65, the
    // character 'A'.
    if (c >= '0' && c < '0' + (base < 10 ? base : 10))
      return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  }

  // Byte offsets into the whole file. A line continued by a backslash or by a quoted break spans
  // several text lines, so its value is read from the raw bytes and unescaped later.
  struct Line
  {
    int start {0};
    int length {0};
    int equals {-1};  // the first '=' outside quotes, or -1
  };

  // The next line from pos on: a line continued by a backslash at its end or
  // by a line break inside quotes is one line; a ';' outside quotes ends it,
  // and a line that starts with ';' is passed over. False at the end.
  bool next_line(QByteArray const &data, int &pos, Line &line)
  {
    int const size = data.size();
    bool quoted = false;
    line.equals = -1;
    int start = pos;
    while (start < size && is_space(data[start]))
      ++start;
    int i = start;
    bool ended = false;
    while (i < size && !ended) {
      char const c = data[i++];
      if (!is_special(c))
        continue;
      switch (c) {
      case '=':
        if (!quoted && line.equals < 0)
          line.equals = i - 1;
        break;
      case '\n':
      case '\r':
        if (i == start + 1) {
          ++start;
        } else if (!quoted) {
          --i;
          ended = true;
        }
        break;
      case '\\':
        // A backslash takes the next byte with it, so an escaped quote does not toggle quoting. An
        // escaped break, with its CRLF or LFCR partner, continues the line.
        if (i < size) {
          char const e = data[i++];
          if (i < size) {
            char const f = data[i];
            if ((e == '\n' && f == '\r') || (e == '\r' && f == '\n'))
              ++i;
          }
        }
        break;
      case '"':
        quoted = !quoted;
        break;
      default:  // ';'
        // A ';' as the first byte starts a comment: the loop skips to the line end and the space
        // after it, then starts the line afresh there.
        if (i == start + 1) {
          while (i < size && data[i] != '\n' && data[i] != '\r')
            ++i;
          while (i < size && is_space(data[i]))
            ++i;
          start = i;
        } else if (!quoted) {
          // A later ';' outside quotes ends the line but is left unread, so the next call finds it
          // first and passes over the rest as a comment.
          --i;
          ended = true;
        }
      }
    }
    // pos stays on the byte that ended the line, a break or a ';', for the next call to pass over.
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
  }

  // Line numbers for the faults, as an editor counts them: LF, CR or CRLF.
  class LineCounter
  {
  public:
    explicit LineCounter(QByteArray const &data)
      : m_data {data}
    {}
    // Counts forward from where the last call stopped, so positions must be asked for in rising
    // order, as parse does with each line's start. CR counts only when no LF follows, so CRLF is
    // one break: for "a\r\nb", at(3) returns 2.
    int at(int position)
    {
      for (; m_pos < position && m_pos < m_data.size(); ++m_pos) {
        auto const c = m_data[m_pos];
        if (c == '\n' || (c == '\r' && (m_pos + 1 >= m_data.size() || m_data[m_pos + 1] != '\n')))
          ++m_number;
      }
      return m_number;
    }

  private:
    QByteArray const &m_data;
    int m_pos {0};
    int m_number {1};
  };

  // "%XX" and "%UXXXX" stand for a character, a backslash for '/'.
  void unescaped_key(QByteArray const &key, int from, int to, QString &result)
  {
    int i = from;
    while (i < to) {
      char16_t ch = static_cast<uchar>(key[i]);
      if (ch == '\\') {
        result += QLatin1Char('/');
        ++i;
        continue;
      }
      if (ch != '%' || i == to - 1) {
        result += QChar {ch};
        ++i;
        continue;
      }
      // "%41" reads two hex digits and "%U03A9" reads four. Too few bytes or a bad digit keeps the
      // '%' as text and goes on with the byte after it.
      int digits = 2;
      int first = i + 1;
      if (key[i + 1] == 'U') {
        ++first;
        digits = 4;
      }
      bool ok = false;
      if (first + digits <= to)
        ch = key.mid(first, digits).toUShort(&ok, 16);
      if (!ok) {
        result += QLatin1Char('%');
        ++i;
        continue;
      }
      result += QChar {ch};
      i = first + digits;
    }
  }

  void chop_trailing_spaces(QString &text, int limit)
  {
    // Blanks before limit are never removed. limit is the text's length after the last escape or
    // quote, so escaped or quoted blanks stay.
    int n = text.size() - 1;
    while (n >= limit && (text.at(n) == QLatin1Char(' ') || text.at(n) == QLatin1Char('\t')))
      text.truncate(n--);
  }

  // A value's text: quotes, backslash escapes ("\n", "\x4a", "\101", a line
  // end continuing the line), and commas outside quotes between the items
  // of a list. True when it is a list.
  bool unescaped_value(QByteArray const &str, int from, int to, bool utf8, QString &text,
                       QStringList &items)
  {
    static char const codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                    {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                    {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    enum class State
    {
      skip_spaces,
      normal,
      number,  // the digits of "\x4a" or "\101"
      end
    };
    bool list = false;
    bool in_quotes = false;
    bool quoted = false;
    char16_t escape = 0;
    int base = 16;
    int chop_limit = 0;
    int i = from;
    auto const to_normal = [&](State &state) {
      state = State::normal;
      chop_limit = text.size();
    };
    text = QLatin1String {""};
    // Example: the value ` a\t , "b "` gives the list "a\t" and "b ". The escaped tab lies past
    // the chop limit, and the quoted blank is kept because the item had a quote.
    for (auto state = State::skip_spaces; state != State::end;) {
      switch (state) {
      case State::skip_spaces:
        while (i < to && (str[i] == ' ' || str[i] == '\t'))
          ++i;
        to_normal(state);
        break;
      case State::normal:
        if (i >= to) {
          if (!quoted)
            chop_trailing_spaces(text, chop_limit);
          state = State::end;
          break;
        }
        switch (str[i]) {
        case '\\': {
          if (++i >= to) {
            state = State::end;
            break;
          }
          char const e = str[i++];
          auto const *code = std::find_if(std::begin(codes), std::end(codes),
                                          [e](char const(&c)[2]) { return c[0] == e; });
          if (code != std::end(codes)) {
            text += QLatin1Char((*code)[1]);
            to_normal(state);
            break;
          }
          if (e == 'x') {
            escape = 0;
            if (i >= to) {
              state = State::end;
              break;
            }
            // "\x" with no hex digit after it adds nothing, and the following byte is then read as
            // ordinary text.
            if (is_hex(str[i])) {
              base = 16;
              state = State::number;
              break;
            }
          } else if (e >= '0' && e <= '7') {
            escape = static_cast<char16_t>(e - '0');
            base = 8;
            state = State::number;
            break;
          } else if (e == '\n' || e == '\r') {
            // A backslash before a line break continues the value: the break is dropped, and so is
            // a CR or LF partner of the other kind.
            if (i < to) {
              char const f = str[i];
              if ((f == '\n' || f == '\r') && f != e)
                ++i;
            }
          }
          // Any other character after a backslash is dropped.
          chop_limit = text.size();
          break;
        }
        case '"':
          ++i;
          quoted = true;
          in_quotes = !in_quotes;
          if (!in_quotes)
            state = State::skip_spaces;
          break;
        case ',':
          if (!in_quotes) {
            if (!quoted)
              chop_trailing_spaces(text, chop_limit);
            // The first comma outside quotes makes the value a list. The text so far becomes its
            // first item, and items is cleared of whatever the caller left in it.
            if (!list) {
              list = true;
              items.clear();
            }
            items << text;
            text.clear();
            quoted = false;
            ++i;
            state = State::skip_spaces;
            break;
          }
          [[fallthrough]];
        default: {
          // Takes everything up to the next byte that needs a state of its own. A comma inside
          // quotes falls through to here and is taken as text, since j starts one past i.
          int j = i + 1;
          while (j < to && str[j] != '\\' && str[j] != '"' && str[j] != ',')
            ++j;
          if (utf8)
            text += QString::fromUtf8(str.constData() + i, j - i);
          else
            text += QLatin1String {str.constData() + i, j - i};
          i = j;
        }
        }
        break;
      case State::number: {
        if (i >= to) {
          text += QChar {escape};
          state = State::end;
          break;
        }
        auto const digit = digit_value(str[i], base);
        if (digit >= 0) {
          escape = static_cast<char16_t>(escape * base + digit);
          ++i;
        } else {
          text += QChar {escape};
          to_normal(state);
        }
        break;
      }
      case State::end:
        break;
      }
    }
    if (list)
      items << text;
    return list;
  }

  QByteArray escaped_key(QString const &key)
  {
    QByteArray result;
    for (auto const qc : key) {
      auto const ch = qc.unicode();
      // The inverse of unescaped_key: '/' is written as a backslash and a few ASCII characters as
      // they are. Others become %XX up to 0xFF and %UXXXX above, e.g. ' ' as "%20" and U+03A9 as
      // "%U03A9". A '%' itself becomes "%25".
      if (ch == '/') {
        result += '\\';
      } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                 ch == '_' || ch == '-' || ch == '.') {
        result += static_cast<char>(ch);
      } else if (ch <= 0xff) {
        result += '%';
        result += upper_hex[ch / 16];
        result += upper_hex[ch % 16];
      } else {
        result += "%U";
        for (int shift = 12; shift >= 0; shift -= 4)
          result += upper_hex[(ch >> shift) % 16];
      }
    }
    return result;
  }

  void escaped_text(QString const &text, QByteArray &result)
  {
    bool needs_quotes = false;
    bool escape_next_if_digit = false;
    int const start = result.size();
    for (auto const qc : text) {
      auto const ch = qc.unicode();
      // ';' would end the line and ',' would split a list when read back; '=' is quoted as well.
      if (ch == ';' || ch == ',' || ch == '=')
        needs_quotes = true;
      // "\x4" followed by "1" would read as "\x41".
      if (escape_next_if_digit && ch < 128 && is_hex(static_cast<char>(ch))) {
        result += "\\x" + QByteArray::number(ch, 16);
        continue;
      }
      escape_next_if_digit = false;
      switch (ch) {
      case '\0':
        result += "\\0";
        escape_next_if_digit = true;
        break;
      case '\a':
        result += "\\a";
        break;
      case '\b':
        result += "\\b";
        break;
      case '\f':
        result += "\\f";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\r':
        result += "\\r";
        break;
      case '\t':
        result += "\\t";
        break;
      case '\v':
        result += "\\v";
        break;
      case '"':
      case '\\':
        result += '\\';
        result += static_cast<char>(ch);
        break;
      default:
        // Control characters and everything from 0x7F up become \x escapes in unpadded lower-case
        // hex, e.g. U+00E9 as "\xe9", so the written value is all ASCII.
        if (ch <= 0x1f || ch >= 0x7f) {
          result += "\\x" + QByteArray::number(ch, 16);
          escape_next_if_digit = true;
        } else {
          result += static_cast<char>(ch);
        }
      }
    }
    // Quotes also keep a leading or trailing blank, which the reader would otherwise drop. Only
    // the part this call appended, from start on, is wrapped.
    if (needs_quotes || (start < result.size() &&
                         (result.at(start) == ' ' || result.at(result.size() - 1) == ' '))) {
      result.insert(start, '"');
      result += '"';
    }
  }
}

namespace ini_file
{
  Text parse(QByteArray const &bytes)
  {
    struct Raw
    {
      QString section;
      Line line;
      int number;
    };
    QList<Raw> raws;
    QList<QPair<int, QString>> faults;
    // The mark is skipped and makes the values UTF-8. Keys and section names are read byte for
    // character either way.
    bool const utf8 = bytes.startsWith("\xef\xbb\xbf");
    int pos = utf8 ? 3 : 0;
    LineCounter lines {bytes};
    QString section;
    Line line;
    while (next_line(bytes, pos, line)) {
      auto const number = lines.at(line.start);
      if (bytes[line.start] != '[') {
        raws << Raw {section, line, number};
        continue;
      }
      QByteArray name;
      auto const close = bytes.indexOf(']', line.start);
      // The ']' must fall inside this line; without it, the rest of the line is the name. The
      // fault is reported, but the header still counts.
      if (close == -1 || close >= line.start + line.length) {
        faults << qMakePair(number, QStringLiteral("a section header without ']'"));
        name = bytes.mid(line.start + 1, line.length - 1);
      } else {
        name = bytes.mid(line.start + 1, close - line.start - 1);
      }
      name = name.trimmed();
      if (qstricmp(name.constData(), "general") == 0) {
        section.clear();
        continue;
      }
      // [%General] is how write() names a section really called General. The '%' is dropped and
      // the rest is kept as written.
      if (qstricmp(name.constData(), "%general") == 0) {
        section = QLatin1String {name.constData() + 1};
      } else {
        section.clear();
        unescaped_key(name, 0, name.size(), section);
      }
      section += QLatin1Char('/');
    }

    // The library reads a section at a time, the sections in the order of
    // their names, each with every line under its header wherever it stands.
    std::stable_sort(raws.begin(), raws.end(),
                     [](Raw const &a, Raw const &b) { return a.section < b.section; });
    Text text;
    for (auto const &raw : raws) {
      auto const &l = raw.line;
      if (l.equals < 0) {
        faults << qMakePair(raw.number, QStringLiteral("neither a section, a key nor a comment"));
        continue;
      }
      int key_end = l.equals;
      while (key_end > l.start && (bytes[key_end - 1] == ' ' || bytes[key_end - 1] == '\t'))
        --key_end;
      Entry entry;
      entry.key = raw.section;
      unescaped_key(bytes, l.start, key_end, entry.key);
      entry.list =
          unescaped_value(bytes, l.equals + 1, l.start + l.length, utf8, entry.text, entry.items);
      entry.line = raw.number;
      text.entries << entry;
    }
    // Header faults were found in file order and key faults after the sort, so this puts them back
    // in line order. The stable sort keeps two faults of one line in the order found.
    std::stable_sort(faults.begin(), faults.end(),
                     [](auto const &a, auto const &b) { return a.first < b.first; });
    for (auto const &fault : faults)
      text.faults << QStringLiteral("line %1: %2").arg(fault.first).arg(fault.second);
    return text;
  }

  QByteArray write(QMap<QString, QVariant> const &values)
  {
    QMap<QString, QMap<QString, QVariant>> sections;
    // Only the first '/' splits: "a/b/c" goes under section "a" as key "b/c", whose slash
    // escaped_key writes as a backslash.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      auto key = it.key();
      QString section;
      auto const slash = key.indexOf(QLatin1Char('/'));
      if (slash != -1) {
        section = key.left(slash);
        key.remove(0, slash + 1);
      }
      sections[section].insert(key, it.value());
    }
    QByteArray result;
    // A QMap iterates in key order, so the unnamed section comes first as [General] and the rest
    // follow sorted, with a blank line between sections.
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
      auto header = escaped_key(section.key());
      // A section named "general" in any case is written as [%General], which parse reads back as
      // a section, not as the top level.
      if (header.isEmpty())
        header = "[General]";
      else if (header.compare("general", Qt::CaseInsensitive) == 0)
        header = "[%General]";
      else
        header = '[' + header + ']';
      if (section != sections.cbegin())
        result += '\n';
      result += header + '\n';
      for (auto it = section->cbegin(); it != section->cend(); ++it) {
        result += escaped_key(it.key()) + '=';
        auto const &value = it.value();
        // An empty list is written as "@Invalid()"; writing nothing would read back as an empty
        // text.
        if (stored_value::written_as_items(value)) {
          auto const items = stored_value::to_items(value);
          if (items.isEmpty())
            result += "@Invalid()";
          for (int i = 0; i < items.size(); ++i) {
            if (i)
              result += ", ";
            escaped_text(items.at(i), result);
          }
        } else {
          escaped_text(stored_value::to_text(value), result);
        }
        result += '\n';
      }
    }
    return result;
  }
}
