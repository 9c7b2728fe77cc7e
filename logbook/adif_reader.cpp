// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/adif_reader.h"

#include <cstring>

namespace adif_reader
{
  namespace
  {
    // Caps only the stored diagnostic texts; badFields still counts every skipped field.
    constexpr int max_diagnostics = 20;
    // A longer run of name characters after "<" is not taken as a tag, so its "<" is read as plain
    // text.
    constexpr int max_name_length = 64;

    char lower(char c)
    {
      return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }

    bool is_name_char(char c)
    {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }

    // Accepts only lead bytes 0xC2–0xF4, each followed by the right number of continuation bytes
    // (10xxxxxx); a sequence cut off by n fails, e.g. n=2 with C3 A9 passes but n=1 with C3 fails.
    bool valid_utf8(const char *p, int n)
    {
      const auto *s = reinterpret_cast<const unsigned char *>(p);
      int i = 0;
      while (i < n) {
        unsigned char c = s[i];
        int extra;
        if (c < 0x80) {
          ++i;
          continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
          extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
          extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
          extra = 3;
        } else {
          return false;
        }
        if (i + extra >= n) {
          return false;
        }
        for (int k = 1; k <= extra; ++k) {
          if ((s[i + k] & 0xC0) != 0x80) {
            return false;
          }
        }
        i += extra + 1;
      }
      return true;
    }

    // Position after n UTF-8 characters from p, or null when the text ends
    // first.
    const char *advance_chars(const char *p, const char *end, qint64 n)
    {
      // Each step passes one lead byte and any continuation bytes after it, so "é" (C3 A9) with
      // n=1 moves two bytes; n at 0 returns p even at end.
      while (n > 0) {
        if (p >= end) {
          return nullptr;
        }
        ++p;
        while (p < end && (uchar(*p) & 0xC0) == 0x80) {
          ++p;
        }
        --n;
      }
      return p;
    }

    // The next tag (or the end) follows, maybe after white space.
    bool at_boundary(const char *p, const char *end)
    {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) {
        ++p;
      }
      return p == end || *p == '<';
    }

    bool only_space(const char *p, const char *end)
    {
      for (; p < end; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
          return false;
        }
      }
      return true;
    }

    struct Tokeniser
    {
      const char *begin;
      const char *end;
      Report &report;

      // Offsets count from the start of the whole text, not from the record.
      void diagnose(const char *at, const QString &text)
      {
        ++report.badFields;
        if (report.diagnostics.size() < max_diagnostics) {
          report.diagnostics << QStringLiteral("byte %1: %2").arg(at - begin).arg(text);
        }
      }

      enum class Token
      {
        field,
        end_of_header,
        end_of_record,
        done
      };

      // Finds the next well-formed tag from p on. A field's value is
      // returned in field; p moves past what was read.
      Token next(const char *&p, Field &field)
      {
        while (p < end) {
          // With no "<" left the rest is plain text and reading ends.
          const char *open = static_cast<const char *>(std::memchr(p, '<', end - p));
          if (!open) {
            p = end;
            return Token::done;
          }
          const char *q = open + 1;
          const char *name = q;
          // The scan stops one character past the limit, so the check below can tell an overlong
          // name from one of exactly max_name_length.
          while (q < end && q - name <= max_name_length && is_name_char(*q)) {
            ++q;
          }
          int name_length = int(q - name);
          // q at end means the text ended inside the name; no diagnostic, as this may be plain
          // text.
          if (name_length == 0 || name_length > max_name_length || q >= end) {
            p = open + 1;  // a "<" of plain text
            continue;
          }
          // Only <eor> and <eoh>, in any case, matter among tags without a length; others are
          // passed over.
          if (*q == '>') {
            p = q + 1;
            if (name_length == 3) {
              char a = lower(name[0]), b = lower(name[1]), c = lower(name[2]);
              if (a == 'e' && b == 'o' && c == 'r') {
                return Token::end_of_record;
              }
              if (a == 'e' && b == 'o' && c == 'h') {
                return Token::end_of_header;
              }
            }
            continue;  // a tag without length carries no field
          }
          // Any other character after the name, such as a blank, makes the "<" plain text.
          if (*q != ':') {
            p = open + 1;
            continue;
          }
          ++q;
          const char *digits = q;
          qint64 length = 0;
          // At most 12 digits are read; a longer run leaves q on a digit, so the tag fails the ">"
          // check below and is skipped as unterminated.
          while (q < end && *q >= '0' && *q <= '9' && q - digits < 12) {
            length = length * 10 + (*q - '0');
            ++q;
          }
          bool has_length = q > digits;
          int type_length = 0;
          // The data type after a second colon is counted, up to nine characters, only to refuse
          // types longer than one letter.
          if (q < end && *q == ':') {
            ++q;
            while (q < end && *q != '>' && *q != '<' && type_length <= 8) {
              ++q;
              ++type_length;
            }
          }
          if (q >= end || *q != '>') {
            diagnose(open, QStringLiteral("unterminated tag skipped"));
            p = open + 1;
            continue;
          }
          const char *value = q + 1;
          if (!has_length || type_length > 1) {
            diagnose(open, QStringLiteral("field %1 without a readable length skipped")
                               .arg(QString::fromLatin1(name, name_length)));
            // Reading resumes just after the tag, so the value's text is scanned as if it were
            // plain text.
            p = value;
            continue;
          }
          // by_chars is null when the characters run past the end, by_bytes when length exceeds
          // the remaining bytes.
          const char *by_chars = advance_chars(value, end, length);
          const char *by_bytes = length <= end - value ? value + length : nullptr;
          const char *value_end = by_chars;
          // Example: "<name:5>Jörg <eor>" is 5 bytes for Jörg; by_bytes ends after "g", by_chars
          // after the blank; both are at a boundary and only the blank lies between, so the byte
          // end wins. "<name:4>Jörg" keeps by_chars, as by_bytes stops before "g".
          if (by_chars != by_bytes) {
            // The counts differ only for a value with multi-byte letters.
            // A writer that counted bytes ends the value on the separator,
            // and reading it by characters then swallows that separator (a
            // value with one two-byte letter takes the blank or line break
            // after it) or runs into the next tag.
            if (!by_chars) {
              value_end = by_bytes;
            } else if (by_bytes && at_boundary(by_bytes, end) &&
                       (!at_boundary(by_chars, end) || only_space(by_bytes, by_chars))) {
              value_end = by_bytes;
            }
          }
          // Null only when neither count fits in the text.
          if (!value_end) {
            diagnose(open,
                     QStringLiteral("field %1 claims %2 characters, only %3 bytes follow; skipped")
                         .arg(QString::fromLatin1(name, name_length))
                         .arg(length)
                         .arg(end - value));
            p = value;
            continue;
          }
          // The value is not copied; it points into the text passed in.
          field = Field {name, name_length, value, int(value_end - value)};
          p = value_end;
          return Token::field;
        }
        return Token::done;
      }
    };
  }

  bool Field::is(const char *lowerCaseName) const
  {
    // A quick refusal on the first letter; nameLength is at least 1 for every field the tokeniser
    // makes.
    if (lower(name[0]) != lowerCaseName[0]) {
      return false;
    }
    int i = 0;
    for (; i < nameLength; ++i) {
      // A name longer than lowerCaseName fails on its NUL; a shorter one fails on the check after
      // the loop.
      if (!lowerCaseName[i] || lower(name[i]) != lowerCaseName[i]) {
        return false;
      }
    }
    return lowerCaseName[i] == '\0';
  }

  QString Field::text() const
  {
    // Latin-1 maps every byte to a character, so invalid text is never refused.
    return valid_utf8(value, valueLength) ? QString::fromUtf8(value, valueLength)
                                          : QString::fromLatin1(value, valueLength);
  }

  const Field *Record::find(const char *lowerCaseName) const
  {
    // Linear search; with duplicate names the earliest field wins.
    for (const auto &field : fields) {
      if (field.is(lowerCaseName)) {
        return &field;
      }
    }
    return nullptr;
  }

  QString Record::text(const char *lowerCaseName) const
  {
    const Field *field = find(lowerCaseName);
    return field ? field->text() : QString {};
  }

  Report readRecords(const char *data, qint64 size,
                     const std::function<void(const Record &)> &onRecord)
  {
    Report report;
    Tokeniser tokens {data, data + size, report};
    Record record;
    const char *p = data;
    Field field {};
    for (;;) {
      auto token = tokens.next(p, field);
      if (token == Tokeniser::Token::field) {
        if (record.fields.empty()) {
          // The offset points at the "<" of the record's first field.
          record.offset = field.name - 1 - data;
        }
        record.fields.push_back(field);
        continue;
      }
      if (token == Tokeniser::Token::end_of_header) {
        // Fields before <eoh> are header fields and are dropped, not reported.
        record.fields.clear();
        continue;
      }
      // Reached on <eor> and on the end of text; an empty record, as between two <eor> tags, is
      // not handed on.
      if (!record.fields.empty()) {
        ++report.records;
        onRecord(record);
        record.fields.clear();
      }
      if (token == Tokeniser::Token::done) {
        break;
      }
    }
    return report;
  }

  Record readFields(const QByteArray &text, Report *report)
  {
    Report local;
    // Without a caller's report the diagnostics go to a local one and are lost.
    Report &r = report ? *report : local;
    Tokeniser tokens {text.constData(), text.constData() + text.size(), r};
    Record record;
    const char *p = text.constData();
    Field field {};
    for (;;) {
      auto token = tokens.next(p, field);
      // <eor> and <eoh> fall through and are ignored, so fields of several records end up in one.
      if (token == Tokeniser::Token::field) {
        record.fields.push_back(field);
      } else if (token == Tokeniser::Token::done) {
        break;
      }
    }
    return record;
  }
}
