// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/store/stored_value.h"

#include <cstring>

#include <QBitArray>
#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QtEndian>

namespace
{
  // The settings library may read a file on any thread.
  QMutex &types_lock()
  {
    static QMutex lock;
    return lock;
  }

  // The type ids that add_stored_type registers and is_stored_type checks; named() reads only
  // types found here.
  QSet<int> &stored_types()
  {
    static QSet<int> types;
    return types;
  }

  // A name from the file, fit to be shown: printable ASCII, not too long.
  QString shown(QByteArray const &name)
  {
    QString text;
    // Shows at most 48 bytes, with any byte outside printable ASCII as '?'. "..." marks a name cut
    // short: a 60-byte name shows its first 48 bytes and the dots.
    for (auto const c : name.left(48))
      text += c >= ' ' && c < 127 ? QLatin1Char(c) : QLatin1Char('?');
    return name.size() > 48 ? text + QStringLiteral("...") : text;
  }

  // A text's or a byte array's length that stands for a null one.
  constexpr quint32 null_length = 0xffffffffu;

  QString type_name(qint64 type)
  {
    // Only numbers that fit in 16 bits are looked up; a larger one is shown as a bare number.
    auto const *name = type <= 0xffff ? QMetaType::typeName(static_cast<int>(type)) : nullptr;
    return name ? QStringLiteral("%1 (%2)").arg(type).arg(QLatin1String {name})
                : QString::number(type);
  }

  // The bytes of a "@Variant(" or "@DateTime(" value: a variant as the
  // library's data stream of that version writes it, read by this program.
  class Payload
  {
  public:
    // m_pos moves forward as values are read, and m_damage keeps the first failure. After a
    // failure every read fails, so a caller needs to check only once at the end.
    Payload(QByteArray bytes, int version)
      : m_bytes {std::move(bytes)}
      , m_version {version}
    {}

    QVariant variant(int depth)
    {
      // The bound stops deeply nested lists from recursing without limit; the top value is read at
      // depth 0.
      if (depth > stored_value::max_depth) {
        fail(QStringLiteral("lists or maps nested deeper than %1").arg(stored_value::max_depth));
        return {};
      }
      quint32 raw = 0;
      if (!u32(raw))
        return {};
      qint64 type = raw;
      if (m_version < QDataStream::Qt_5_0) {
        // Streams of version 4 number some types as Qt 4 did.
        if (type == 127)
          type = QMetaType::User;
        else if (type >= 128 && type != QMetaType::User)
          type -= 97;
        else if (type == 75)
          type = QMetaType::QSizePolicy;
        else if (type > 75 && type <= 86)
          type -= 1;
      }
      // Streams from 4.2 on carry a null flag after the type. It is read to keep the position
      // right and is not used.
      if (m_version >= QDataStream::Qt_4_2) {
        quint8 null_flag = 0;
        if (!u8(null_flag))
          return {};
      }
      if (type == QMetaType::User)
        return named(depth);
      switch (type) {
      case QMetaType::UnknownType:
        // An invalid value in a stream before 5.0 is followed by one text, which is read and
        // dropped.
        if (m_version < QDataStream::Qt_5_0) {
          QString unused;
          if (!string(unused))
            return {};
        }
        return {};
      case QMetaType::Bool:
        if (quint8 v = 0; u8(v))
          return QVariant {v != 0};
        return {};
      case QMetaType::Int:
        if (quint32 v = 0; u32(v))
          return QVariant {static_cast<int>(v)};
        return {};
      case QMetaType::UInt:
        if (quint32 v = 0; u32(v))
          return QVariant {static_cast<uint>(v)};
        return {};
      case QMetaType::LongLong:
        if (quint64 v = 0; u64(v))
          return QVariant {static_cast<qlonglong>(v)};
        return {};
      case QMetaType::ULongLong:
        if (quint64 v = 0; u64(v))
          return QVariant {static_cast<qulonglong>(v)};
        return {};
      case QMetaType::Double:
        // A double is its 64 bits, big-endian like every number in the stream, taken over
        // unchanged.
        if (quint64 v = 0; u64(v)) {
          double d;
          std::memcpy(&d, &v, sizeof d);
          return QVariant {d};
        }
        return {};
      case QMetaType::Float:
        // Before 4.6 a float took four bytes; since, eight, as a double.
        if (m_version < QDataStream::Qt_4_6) {
          if (quint32 v = 0; u32(v)) {
            float f;
            std::memcpy(&f, &v, sizeof f);
            return QVariant {f};
          }
        } else if (quint64 v = 0; u64(v)) {
          double d;
          std::memcpy(&d, &v, sizeof d);
          return QVariant {static_cast<float>(d)};
        }
        return {};
      case QMetaType::QString:
        if (QString v; string(v))
          return QVariant {v};
        return {};
      case QMetaType::QByteArray:
        if (QByteArray v; bytes(v))
          return QVariant {v};
        return {};
      case QMetaType::QStringList:
        return string_list();
      case QMetaType::QVariantList:
        return variant_list(depth);
      case QMetaType::QVariantMap:
        return map<QVariantMap>(depth);
      case QMetaType::QVariantHash:
        return map<QVariantHash>(depth);
      case QMetaType::QBitArray:
        return bit_array();
      case QMetaType::QChar:
        return fixed<QChar>(2);
      case QMetaType::QDate:
        return fixed<QDate>(m_version < QDataStream::Qt_5_0 ? 4 : 8);
      case QMetaType::QTime:
        return fixed<QTime>(4);
      case QMetaType::QPoint:
        return fixed<QPoint>(8);
      case QMetaType::QSize:
        return fixed<QSize>(8);
      case QMetaType::QRect:
        return fixed<QRect>(16);
      case QMetaType::QPointF:
        return fixed<QPointF>(16);
      case QMetaType::QSizeF:
        return fixed<QSizeF>(16);
      case QMetaType::QRectF:
        return fixed<QRectF>(32);
      case QMetaType::QDateTime:
        return date_time();
      case QMetaType::QColor:
        return colour();
      default:
        break;
      }
      // Any other type ends the reading with damage. A number in the user range is one of the
      // program's types given by number rather than by name.
      if (type >= QMetaType::User)
        fail(QStringLiteral("a value of the program's type number %1, which is never stored by "
                            "number")
                 .arg(type));
      else
        fail(QStringLiteral("a value of type %1, which the program does not store")
                 .arg(type_name(type)));
      return {};
    }

    bool at_end() const { return m_pos == m_bytes.size(); }
    int left() const { return m_bytes.size() - m_pos; }
    QString const &damage() const { return m_damage; }
    // Whether the damage lies inside one of the program's own values at the
    // top, whose reader kept what it could read (the rows before the damage).
    bool partly_read() const { return m_partly_read; }

  private:
    bool fail(QString const &why)
    {
      if (m_damage.isEmpty())
        m_damage = why;
      return false;
    }

    // Returns the next n bytes and moves past them. It returns null once damaged, or when fewer
    // than n are left: with 5 left, take(8) fails as "cut short: 8 bytes needed where 5 are left".
    char const *take(qint64 n)
    {
      if (!m_damage.isEmpty())
        return nullptr;
      if (n > left()) {
        fail(QStringLiteral("cut short: %1 bytes needed where %2 are left").arg(n).arg(left()));
        return nullptr;
      }
      auto const *at = m_bytes.constData() + m_pos;
      m_pos += static_cast<int>(n);
      return at;
    }

    bool u8(quint8 &v)
    {
      auto const *p = take(1);
      if (p)
        v = static_cast<quint8>(*p);
      return p;
    }
    bool u32(quint32 &v)
    {
      auto const *p = take(4);
      if (p)
        v = qFromBigEndian<quint32>(p);
      return p;
    }
    bool u64(quint64 &v)
    {
      auto const *p = take(8);
      if (p)
        v = qFromBigEndian<quint64>(p);
      return p;
    }

    // A count of entries each taking at least `smallest` bytes.
    bool count(quint32 &n, int smallest, char const *what)
    {
      if (!u32(n))
        return false;
      // Each entry takes at least `smallest` bytes, so a count the bytes left cannot hold fails
      // before any loop: with 100 bytes left and entries of 4, the limit is 25. A text's length
      // takes 4; a map entry takes 8, its key's length plus its value's type.
      if (n > static_cast<quint32>(left() / smallest))
        return fail(QStringLiteral("a %1 of %2 entries in %3 bytes")
                        .arg(QLatin1String {what})
                        .arg(n)
                        .arg(left()));
      return true;
    }

    // A length in bytes, or the library's mark for a null value (returned
    // as is), held to the bytes left.
    bool length(quint32 &n, char const *what)
    {
      if (!u32(n))
        return false;
      // The null mark is let through, since it stands for a null value rather than a size.
      if (n != null_length && n > static_cast<quint32>(left()))
        return fail(QStringLiteral("%1 of %2 bytes where %3 are left")
                        .arg(QLatin1String {what})
                        .arg(n)
                        .arg(left()));
      return true;
    }

    bool string(QString &v)
    {
      quint32 n = 0;
      if (!length(n, "a text"))
        return false;
      if (n == null_length) {
        v = QString {};
        return true;
      }
      // Texts are UTF-16, two bytes per character, big-endian.
      if (n % 2)
        return fail(QStringLiteral("a text of an odd number of bytes"));
      auto const *p = take(n);
      // Starting from an empty Latin-1 literal makes an empty text non-null, unlike the
      // null-length case above.
      v = QLatin1String {""};
      v.resize(static_cast<int>(n / 2));
      for (int i = 0; i < v.size(); ++i)
        v[i] = QChar {qFromBigEndian<quint16>(p + 2 * i)};
      return true;
    }

    bool bytes(QByteArray &v)
    {
      quint32 n = 0;
      if (!length(n, "a byte array"))
        return false;
      if (n == null_length) {
        v = QByteArray {};
        return true;
      }
      auto const *p = take(n);
      v = QByteArray {p, static_cast<int>(n)};
      return true;
    }

    QVariant string_list()
    {
      quint32 n = 0;
      if (!count(n, 4, "text list"))
        return {};
      QStringList list;
      for (quint32 i = 0; i < n; ++i) {
        QString item;
        if (!string(item))
          return {};
        list << item;
      }
      return QVariant {list};
    }

    QVariant variant_list(int depth)
    {
      quint32 n = 0;
      if (!count(n, 4, "list"))
        return {};
      QVariantList list;
      for (quint32 i = 0; i < n; ++i) {
        // An invalid QVariant is both a valid item and what a failure returns, so only m_damage
        // tells them apart.
        auto item = variant(depth + 1);
        if (!m_damage.isEmpty())
          return {};
        list << item;
      }
      return QVariant {list};
    }

    template <typename Map>
    QVariant map(int depth)
    {
      quint32 n = 0;
      if (!count(n, 8, "map"))
        return {};
      Map entries;
      for (quint32 i = 0; i < n; ++i) {
        QString key;
        if (!string(key))
          return {};
        auto value = variant(depth + 1);
        if (!m_damage.isEmpty())
          return {};
        // The library never writes a key twice; its reader would keep both.
        if (entries.contains(key)) {
          fail(QStringLiteral("a map holding one key twice"));
          return {};
        }
        entries.insert(key, value);
      }
      return QVariant {entries};
    }

    QVariant bit_array()
    {
      quint32 n = 0;
      if (!u32(n))
        return {};
      // Bits are packed eight to a byte, lowest bit first: 10 bits take (10 + 7) / 8 = 2 bytes,
      // and bit 9 is mask 0x02 of the second byte.
      auto const size = (static_cast<qint64>(n) + 7) / 8;
      if (size > left()) {
        fail(QStringLiteral("a bit array of %1 bits in %2 bytes").arg(n).arg(left()));
        return {};
      }
      auto const *p = take(size);
      QBitArray bits {static_cast<int>(n)};
      for (quint32 i = 0; i < n; ++i)
        if (static_cast<quint8>(p[i / 8]) & (1u << (i % 8)))
          bits.setBit(static_cast<int>(i));
      return QVariant {bits};
    }

    // A value of fixed size, with no count inside: the library's own
    // reader, given exactly its bytes.
    template <typename T>
    QVariant fixed(int size)
    {
      // Taking exactly size bytes first bounds the library's reader: it sees a buffer of that size
      // and cannot read past the value.
      auto const *p = take(size);
      if (!p)
        return {};
      QByteArray const exact {p, size};
      QDataStream stream {exact};
      stream.setVersion(m_version);
      T value;
      stream >> value;
      return QVariant::fromValue(value);
    }

    QVariant date_time()
    {
      // Since 5.2: the date's day number, the time, then how the time is
      // meant; an offset from UTC follows its kind, a named time zone is
      // looked up in the system's zone files under the name given, which
      // the program never stores.
      if (m_version < QDataStream::Qt_5_2)
        return fixed<QDateTime>(9);
      // The byte giving the kind lies past the 8-byte day number and the 4-byte time. If that byte
      // is missing, fixed<QDateTime>(13) fails as cut short.
      int const spec_at = m_pos + 12;
      if (spec_at >= m_bytes.size())
        return fixed<QDateTime>(13);
      switch (m_bytes.at(spec_at)) {
      case Qt::LocalTime:
      case Qt::UTC:
        return fixed<QDateTime>(13);
      case Qt::OffsetFromUTC:
        // An offset adds 4 bytes to the 13.
        return fixed<QDateTime>(17);
      case Qt::TimeZone:
        fail(QStringLiteral("a date and time in a named time zone"));
        return {};
      default:
        fail(QStringLiteral("a date and time of unknown kind %1").arg(int {m_bytes.at(spec_at)}));
        return {};
      }
    }

    QVariant colour()
    {
      // How the colour is given (RGB, HSV, ...), then five 16-bit fields.
      if (m_pos < m_bytes.size()) {
        auto const spec = static_cast<qint8>(m_bytes.at(m_pos));
        if (spec < QColor::Invalid || spec > QColor::ExtendedRgb) {
          fail(QStringLiteral("a colour of unknown kind %1").arg(spec));
          return {};
        }
      }
      return fixed<QColor>(11);
    }

    // A value of a named type: one of the program's own, read by its own
    // stream operator.
    QVariant named(int depth)
    {
      QByteArray name;
      if (!bytes(name))
        return {};
      // The name ends at its first NUL, as the stream writes a terminating one.
      auto const end = name.indexOf('\0');
      if (end >= 0)
        name.truncate(end);
      // Only types registered with add_stored_type are loaded; any other name stops the reading
      // before a stream operator runs.
      auto const type = QMetaType::type(name.constData());
      if (!stored_value::is_stored_type(type)) {
        fail(QStringLiteral("a value of the type \"%1\", which the program does not store")
                 .arg(shown(name)));
        return {};
      }
      // The type's own stream operator reads from a buffer over all the bytes, starting at m_pos.
      // Afterwards m_pos is wherever the operator stopped, whether or not it succeeded.
      QBuffer buffer;
      buffer.setData(m_bytes);
      buffer.open(QIODevice::ReadOnly);
      buffer.seek(m_pos);
      QDataStream stream {&buffer};
      stream.setVersion(m_version);
      QVariant value {type, nullptr};
      auto const loaded = QMetaType::load(stream, type, value.data());
      m_pos = static_cast<int>(buffer.pos());
      if (!loaded || stream.status() != QDataStream::Ok) {
        fail(QStringLiteral("a %1 that cannot be read whole").arg(QLatin1String {name}));
        // Set only for a value at the top whose load reported success but left the stream not Ok.
        // The value is returned either way.
        m_partly_read = depth == 0 && loaded;
      }
      return value;
    }

    QByteArray m_bytes;
    int m_version;
    int m_pos {0};
    QString m_damage;
    bool m_partly_read {false};
  };

  // The Value holds the variant, whether it is present, and the damage. A damaged value is present
  // only when partly read; trailing bytes keep it present but are still reported.
  stored_value::Value decoded(QString const &text, int offset, int version)
  {
    // The text ends in ')', which the library writes after the bytes.
    Payload payload {text.mid(offset, text.size() - offset - 1).toLatin1(), version};
    auto value = payload.variant(0);
    if (!payload.damage().isEmpty())
      return {value, payload.partly_read(), payload.damage()};
    if (!payload.at_end())
      return {value, true, QStringLiteral("bytes after its end (%1)").arg(payload.left())};
    return {value, true, {}};
  }

  // The arguments of "@Rect(1 2 3 4)", "@Size(1 2)", "@Point(1 2)", split as
  // the library splits them.
  QStringList split_args(QString const &text, int open)
  {
    // Each single space ends an argument, and ')' ends the last: "@Rect(1 2 3 4)" gives four. A
    // double space adds an empty argument, so the count no longer matches and from_text keeps the
    // whole value as text.
    QStringList result;
    QString item;
    for (int i = open + 1; i < text.size(); ++i) {
      auto const c = text.at(i);
      if (c == QLatin1Char(')')) {
        result << item;
      } else if (c == QLatin1Char(' ')) {
        result << item;
        item.clear();
      } else {
        item += c;
      }
    }
    return result;
  }
}

namespace stored_value
{
  void add_stored_type(int type)
  {
    QMutexLocker lock {&types_lock()};
    stored_types().insert(type);
  }

  bool is_stored_type(int type)
  {
    QMutexLocker lock {&types_lock()};
    // UnknownType is what QMetaType::type gives for a name it does not know, so it never counts as
    // stored.
    return type != QMetaType::UnknownType && stored_types().contains(type);
  }

  Value from_text(QString const &text)
  {
    // Only a text starting with '@' and ending in ')' can be a value of another kind. An unknown
    // or malformed one is kept as the text itself.
    if (text.startsWith(QLatin1Char('@'))) {
      if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray("))) {
          // The byte array's bytes are its characters in Latin-1, between the 11 characters of
          // "@ByteArray(" and the closing ')'.
          return {QVariant {text.midRef(11, text.size() - 12).toLatin1()}, true, {}};
        } else if (text.startsWith(QLatin1String("@String("))) {
          return {QVariant {text.mid(8, text.size() - 9)}, true, {}};
        } else if (text.startsWith(QLatin1String("@Variant("))) {
          // "@Variant(" holds a stream of version 4.0 and "@DateTime(" one of 5.6, the versions
          // to_text writes.
          return decoded(text, 9, QDataStream::Qt_4_0);
        } else if (text.startsWith(QLatin1String("@DateTime("))) {
          return decoded(text, 10, QDataStream::Qt_5_6);
        } else if (text.startsWith(QLatin1String("@Rect("))) {
          auto const args = split_args(text, 5);
          // Arguments that are not numbers read as 0.
          if (args.size() == 4)
            return {QVariant {
                        QRect {args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt()}},
                    true,
                    {}};
        } else if (text.startsWith(QLatin1String("@Size("))) {
          auto const args = split_args(text, 5);
          if (args.size() == 2)
            return {QVariant {QSize {args[0].toInt(), args[1].toInt()}}, true, {}};
        } else if (text.startsWith(QLatin1String("@Point("))) {
          auto const args = split_args(text, 6);
          if (args.size() == 2)
            return {QVariant {QPoint {args[0].toInt(), args[1].toInt()}}, true, {}};
        } else if (text == QLatin1String("@Invalid()")) {
          return {QVariant {}, true, {}};
        }
      }
      // A doubled '@' is how to_text writes a text that starts with '@'; one '@' is removed.
      if (text.startsWith(QLatin1String("@@")))
        return {QVariant {text.mid(1)}, true, {}};
    }
    return {QVariant {text}, true, {}};
  }

  Value from_items(QStringList const &items)
  {
    // Plain items stay texts, with a doubled '@' undone, and the result is a text list.
    auto texts = items;
    for (int i = 0; i < texts.size(); ++i) {
      if (!texts.at(i).startsWith(QLatin1Char('@')))
        continue;
      if (texts.at(i).size() >= 2 && texts.at(i).at(1) == QLatin1Char('@')) {
        texts[i].remove(0, 1);
        continue;
      }
      // One item of another kind makes every item a value of its own.
      QVariantList values;
      for (int j = 0; j < items.size(); ++j) {
        auto const item = from_text(items.at(j));
        // A damaged item makes the whole list absent, with its damage numbered from 1, as in "item
        // 3: ...".
        if (!item.damage.isEmpty())
          return {{}, false, QStringLiteral("item %1: %2").arg(j + 1).arg(item.damage)};
        values << item.value;
      }
      return {QVariant {values}, true, {}};
    }
    return {QVariant {texts}, true, {}};
  }

  QString to_text(QVariant const &value)
  {
    switch (value.userType()) {
    case QMetaType::UnknownType:
      return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
      auto const bytes = value.toByteArray();
      return QStringLiteral("@ByteArray(") + QLatin1String {bytes.constData(), bytes.size()} +
             QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
      auto text = value.toString();
      // A text holding NUL is wrapped in "@String(", and one starting with '@' gets a second '@',
      // so from_text reads both back as text.
      if (text.contains(QChar::Null))
        return QStringLiteral("@String(") + text + QLatin1Char(')');
      if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
      return text;
    }
    case QMetaType::QRect: {
      auto const r = value.toRect();
      // Rectangles, sizes and points are written as their numbers, e.g. "@Rect(1 2 3 4)" for x 1,
      // y 2, width 3, height 4.
      return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
      auto const s = value.toSize();
      return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
      auto const p = value.toPoint();
      return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
      // Everything else is a data stream written as Latin-1 characters. A date and time uses
      // version 5.6 and all others use 4.0, the versions from_text reads them with.
      auto const date_time = value.userType() == QMetaType::QDateTime;
      QByteArray bytes;
      {
        QDataStream stream {&bytes, QIODevice::WriteOnly};
        stream.setVersion(date_time ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        stream << value;
      }
      return (date_time ? QStringLiteral("@DateTime(") : QStringLiteral("@Variant(")) +
             QLatin1String {bytes.constData(), bytes.size()} + QLatin1Char(')');
    }
    }
  }

  bool written_as_items(QVariant const &value)
  {
    // A variant list of one item is written whole as a @Variant. As a lone item with no comma, it
    // would read back as a single value rather than a list.
    return value.userType() == QMetaType::QStringList ||
           (value.userType() == QMetaType::QVariantList && value.toList().size() != 1);
  }

  QStringList to_items(QVariant const &value)
  {
    QStringList items;
    // Each item goes through to_text, so a text list's items get the same '@' doubling as single
    // texts.
    for (auto const &item : value.toList())
      items << to_text(item);
    return items;
  }
}
