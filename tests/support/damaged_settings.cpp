// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/damaged_settings.h"

#include <QMetaType>
#include <QtEndian>

#include "settings/store/stored_value.h"

namespace
{
  // Writes the value most significant byte first, as QDataStream does by default: 5 becomes 00 00
  // 00 05.
  QByteArray be32(quint32 value)
  {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
  }

  // A variant's head: its type number, and in the 5.6 form the null flag.
  QByteArray head(quint32 type, bool date_time)
  {
    // In the date-time form the head gains one zero byte, so type 2 takes five bytes instead of
    // four.
    return date_time ? be32(type) + QByteArray(1, '\0') : be32(type);
  }

  QByteArray text_bytes(QString const &text)
  {
    // A QDataStream string: its byte length (two per UTF-16 unit), then each unit high byte first;
    // "k" becomes 00 00 00 02 00 6b.
    QByteArray bytes = be32(static_cast<quint32>(text.size() * 2));
    for (auto const c : text) {
      bytes += static_cast<char>(c.unicode() >> 8);
      bytes += static_cast<char>(c.unicode() & 0xff);
    }
    return bytes;
  }

  QByteArray named(QByteArray const &name, bool date_time)
  {
    // A record naming its type: a head of type 127, or 1024 in the date-time form, then the name's
    // length counting a closing NUL, the name and the NUL; "Stations" gives length 9.
    return head(date_time ? 1024 : 127, date_time) + be32(static_cast<quint32>(name.size() + 1)) +
           name + QByteArray(1, '\0');
  }

  // Containers one inside the other, `depth` of them, around `bottom`.
  QByteArray nested(quint32 container, int depth, QByteArray const &bottom, bool date_time)
  {
    // Built from the bottom outward: each round puts a head, a count of one and, for containers
    // other than 9, a key "k" in front of what is there; depth 3 gives three heads.
    auto bytes = bottom;
    for (int i = 0; i < depth; ++i) {
      auto const key = container == 9 ? QByteArray {} : text_bytes(QStringLiteral("k"));
      bytes = head(container, date_time) + be32(1) + key + bytes;
    }
    return bytes;
  }

  QByteArray hex_digits(QByteArray const &bytes)
  {
    QByteArray out;
    // Every byte as \x and two lowercase digits: 0x0a becomes \x0a.
    for (auto const b : bytes)
      out += "\\x" + QByteArray::number(static_cast<uchar>(b), 16).rightJustified(2, '0');
    return out;
  }

  QByteArray octal_digits(QByteArray const &bytes)
  {
    QByteArray out;
    // Every byte as a backslash and three octal digits: 0x0a becomes \012.
    for (auto const b : bytes)
      out += '\\' + QByteArray::number(static_cast<uchar>(b), 8).rightJustified(3, '0');
    return out;
  }

  bool is_hex(char c)
  {
    // A hex-digit character straight after a \x or \0 escape would be read as part of that escape,
    // so escaped() must escape it too.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }

  // As the settings library escapes a value, or with raw bytes below 0x80
  // (line breaks and NULs among them) where `raw` is set.
  QByteArray escaped(QByteArray const &bytes, bool raw)
  {
    QByteArray out;
    // Set after a \0 or \x escape and kept while hex-digit characters follow: bytes 01 'a' give
    // "\x1\x61", not "\x1a", which would read as one byte.
    bool after_escape = false;
    for (auto const b : bytes) {
      auto const c = static_cast<uchar>(b);
      if (after_escape && is_hex(b)) {
        out += "\\x" + QByteArray::number(c, 16);
        continue;
      }
      after_escape = false;
      // Quote and backslash are escaped in both modes, since unescaped they would end the value or
      // start an escape.
      if (c == '"' || c == '\\') {
        out += '\\';
        out += b;
      } else if (raw && c < 0x80) {
        out += b;
      } else if (c == 0) {
        out += "\\0";
        after_escape = true;
      } else if (c < 0x20 || c >= 0x7f) {
        out += "\\x" + QByteArray::number(c, 16);
        after_escape = true;
      } else {
        out += b;
      }
    }
    return out;
  }

  // spelling_end is the number of spellings; the names in spelling_name() follow this order.
  enum Spelling
  {
    library_escapes,
    every_byte_hex,
    every_byte_octal,
    prefix_hex,
    prefix_letter_hex,
    prefix_octal,
    quoted_raw,
    continued,
    comment_after,
    item_after_text,
    item_after_rectangle,
    item_after_size,
    key_quoted,
    key_percent,
    key_percent_unicode,
    key_below_sub_key,
    spelling_end
  };

  // text is the whole key=value line; key is the name the program asks for below the section.
  struct Line
  {
    QByteArray text;
    QString key;  // below the section
  };

  Line spelled(damaged_settings::Value const &value, int spelling, QString const &key,
               QByteArray const &line_end)
  {
    auto const word = value.date_time ? QByteArray {"DateTime("} : QByteArray {"Variant("};
    auto const plain_prefix = '@' + word;
    auto const hex = hex_digits(value.payload);
    auto const plain = plain_prefix + hex + ')';
    auto const k = key.toLatin1();
    switch (spelling) {
    case library_escapes: {
      auto const text = escaped(value.payload, false);
      // Quoted only when the escaped text holds ',', ';' or '=': a comma would split the value
      // into list items and a semicolon would start a comment.
      auto const quoted = text.contains(',') || text.contains(';') || text.contains('=');
      auto const v = plain_prefix + text + ')';
      return {k + '=' + (quoted ? '"' + v + '"' : v), key};
    }
    case every_byte_hex:
      return {k + '=' + plain, key};
    case every_byte_octal:
      return {k + '=' + plain_prefix + octal_digits(value.payload) + ')', key};
    case prefix_hex:
      // "\x40D" would read as one character: the letters follow in hex too.
      return {k + (value.date_time ? "=\\x40\\x44\\x61teTime(" : "=\\x40Variant(") + hex + ')',
              key};
    // The prefix's second letter, 'a' in both words, goes in hex: "@V\x61riant(" or
    // "@D\x61teTime("; the letter after it is no hex digit, so the escape ends there.
    case prefix_letter_hex:
      return {k + "=@" + word.left(1) + "\\x" + QByteArray::number(word.at(1), 16) + word.mid(2) +
                  hex + ')',
              key};
    case prefix_octal:
      // \100 is '@' in octal.
      return {k + "=\\100" + word + octal_digits(value.payload) + ')', key};
    case quoted_raw:
      return {k + "=\"" + plain_prefix + escaped(value.payload, true) + ")\"", key};
    case continued: {
      // Split on a multiple of four characters so the break falls between whole \xNN escapes: 13
      // bytes give 52 characters, of which 24 come before the break.
      auto const half = (hex.size() / 8) * 4;
      return {k + '=' + plain_prefix + hex.left(half) + '\\' + line_end + hex.mid(half) + ')', key};
    }
    case comment_after:
      return {k + '=' + plain + " ; the rest of the line is a comment", key};
    case item_after_text:
      // The value is the second item of a list, after a plain text.
      return {k + "=first, " + plain, key};
    case item_after_rectangle:
      return {k + "=@Rect(1 2 3 4), " + plain, key};
    case item_after_size:
      return {k + "=@Size(1 2), " + plain, key};
    case key_quoted:
      // The key itself holds '=' inside quotes; the name asked for keeps the quotes and the "=1".
      return {'"' + k + "=1\"=" + plain, QLatin1Char('"') + key + QStringLiteral("=1\"")};
    case key_percent:
      // The key's first letter as %XX in upper-case hex: "K3" becomes "%4B3".
      return {"%" + QByteArray::number(k.at(0), 16).toUpper() + k.mid(1) + '=' + plain, key};
    case key_percent_unicode:
      // The same letter in the %U form with four digits: "K3" becomes "%U004B3".
      return {"%U00" + QByteArray::number(k.at(0), 16).toUpper() + k.mid(1) + '=' + plain, key};
    case key_below_sub_key:
      // Written with a backslash, asked for with '/'.
      return {"Sub\\" + k + '=' + plain, QStringLiteral("Sub/") + key};
    default:
      // Numbers outside the enum give an empty line and an empty key.
      return {};
    }
  }
}

namespace damaged_settings
{
  QStringList own_type_names()
  {
    return {QStringLiteral("FrequencyList_v2::FrequencyItems"),
            QStringLiteral("FrequencyItems_v2"),
            QStringLiteral("StationList::Stations"),
            QStringLiteral("Stations"),
            QStringLiteral("IARURegions::Region"),
            QStringLiteral("Configuration::DataMode"),
            QStringLiteral("Configuration::Type2MsgGen"),
            QStringLiteral("TransceiverFactory::DataBits"),
            QStringLiteral("TransceiverFactory::StopBits"),
            QStringLiteral("TransceiverFactory::Handshake"),
            QStringLiteral("TransceiverFactory::PTTMethod"),
            QStringLiteral("TransceiverFactory::TXAudioSource"),
            QStringLiteral("TransceiverFactory::SplitMode"),
            QStringLiteral("WFPalette::Colours"),
            QStringLiteral("Colours")};
  }

  QList<Value> values()
  {
    QList<Value> found;
    // Counts and lengths far beyond the bytes that follow, three times, so
    // that no type reads whole from them: a count, a length, a number of
    // bits, a colour's kind, a date's day.
    quint32 const claims[] = {0x10000000u, 0x7fffffffu};
    // Every value below is built once in each form, "@Variant(" and "@DateTime(".
    for (auto const date_time : {false, true}) {
      // Each type number from 0 to 1100 with each of the two claims: 2202 values per form.
      for (quint32 type = 0; type <= 1100; ++type)
        for (auto const claim : claims)
          found << Value {QStringLiteral("type %1 claiming %2").arg(type).arg(claim, 0, 16),
                          date_time,
                          head(type, date_time) + be32(claim) + be32(claim) + be32(claim)};

      // The program's own names first, then every other name QMetaType gives for types 0 to 1100,
      // then both list names, an unknown name and an empty name.
      QStringList names = own_type_names();
      for (int type = 0; type <= 1100; ++type)
        if (auto const *name = QMetaType::typeName(type); name && !names.contains(name))
          names << QLatin1String {name};
      names << QStringLiteral("QList<QVariant>") << QStringLiteral("QVariantList")
            << QStringLiteral("NoSuchType") << QString {};
      for (auto const &name : names)
        found << Value {QStringLiteral("named \"%1\" claiming 10000000").arg(name), date_time,
                        named(name.toLatin1(), date_time) + be32(0x10000000u) + be32(0x10000000u) +
                            be32(0x10000000u)};

      // Nested past the depth the reader follows: damaged by the depth
      // alone (a whole number at the bottom) or by a count at the bottom.
      auto const whole = head(2, date_time) + be32(5);
      auto const overclaiming = head(11, date_time) + be32(0x10000000u);
      // Three depths, three containers (9 without keys) and two bottoms give 18 values per form.
      for (auto const depth : {stored_value::max_depth + 1, 40, 1000})
        for (quint32 const container : {8u, 9u, 28u})
          for (auto const &bottom : {whole, overclaiming})
            found << Value {QStringLiteral("%1 deep in type %2").arg(depth).arg(container),
                            date_time, nested(container, depth, bottom, date_time)};

      // Whole outside, damaged inside.
      found << Value {QStringLiteral("list inside a map"), date_time,
                      head(8, date_time) + be32(1) + text_bytes(QStringLiteral("K")) +
                          head(9, date_time) + be32(0x7fffffff)};
      found << Value {QStringLiteral("built-in list named inside a list"), date_time,
                      head(9, date_time) + be32(1) + named("QStringList", date_time) +
                          be32(0x10000000u)};
      found << Value {QStringLiteral("a point list inside a hash"), date_time,
                      head(28, date_time) + be32(1) + text_bytes(QStringLiteral("K")) +
                          head(71, date_time) + be32(0x10000000u)};
      // Claims 100001 rows with no row bytes following.
      found << Value {QStringLiteral("own list claiming 100001 rows"), date_time,
                      named("FrequencyList_v2::FrequencyItems", date_time) + be32(100001)};
    }
    return found;
  }

  int spelling_count()
  {
    // The enum starts at zero, so its end marker is the count.
    return spelling_end;
  }

  QString spelling_name(int spelling)
  {
    // Kept in the order of Spelling; spelling must lie below spelling_count().
    static char const *const names[] = {"library escapes",
                                        "every byte in hex",
                                        "every byte in octal",
                                        "'@' in hex",
                                        "a letter of the prefix in hex",
                                        "'@' in octal",
                                        "quoted, raw bytes and line breaks",
                                        "continued on the next line",
                                        "a comment after it",
                                        "a list item after a text",
                                        "a list item after a rectangle",
                                        "a list item after a size",
                                        "under a quoted key holding '='",
                                        "under a %-escaped key",
                                        "under a %U-escaped key",
                                        "below a sub-key"};
    return QLatin1String {names[spelling]};
  }

  File file(QList<Value> const &values, QList<int> const &spellings, QByteArray const &line_end,
            bool byte_order_mark)
  {
    File file;
    if (byte_order_mark)
      file.bytes += "\xef\xbb\xbf";
    // Writes a section header and one key=text line, and records the value expected; a key under
    // General is asked for without a section name.
    auto const good = [&](QByteArray const &section, QByteArray const &key, QByteArray const &text,
                          QString const &value) {
      file.bytes += '[' + section + ']' + line_end + key + '=' + text + line_end;
      file.good.insert(section == "General" ? QString::fromLatin1(key)
                                            : QString::fromLatin1(section + '/' + key),
                       value);
    };
    // Whole entries come before the damaged ones, so a reader that gives up early loses them.
    good("General", "GoodRoot", "1", QStringLiteral("1"));
    good("Configuration", "MyCall", "QA1ABC", QStringLiteral("QA1ABC"));
    static char const *const sections[] = {"General", "Configuration", "Damaged"};
    for (int i = 0; i < values.size(); ++i) {
      // Sections rotate by i % 3; at 0 it is General, so the key stays without prefix, matching
      // the damaged list below.
      auto const *section = sections[i % 3];
      auto const key = QStringLiteral("K%1").arg(i);
      // spellings must not be empty: the index is taken modulo its size.
      auto const line = spelled(values.at(i), spellings.at(i % spellings.size()), key, line_end);
      // Every value gets its own section header, even when the section repeats.
      file.bytes += QByteArray {"["} + section + ']' + line_end + line.text + line_end;
      file.damaged << (i % 3 == 0 ? line.key
                                  : QLatin1String {section} + QLatin1Char('/') + line.key);
      // A whole list entry in the middle, written with a space after the comma and recorded as
      // "a,b".
      if (i == values.size() / 2)
        good("Good", "List", "a, b", QStringLiteral("a,b"));
    }
    good("Configuration", "MyGrid", "JO62QM", QStringLiteral("JO62QM"));
    // A whole colour in the library's escaped variant form, expected to read back as "#123456".
    good("Good", "Colour",
         "@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\x12\\x12\\x34\\x34\\x56\\x56\\0\\0)",
         QStringLiteral("#123456"));
    return file;
  }
}
