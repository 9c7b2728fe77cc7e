// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/countrydat.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "core/radio.h"
#include "logbook/countrynames.h"
#include "logbook/resources.h"

namespace country_record
{
  QString Fields::countryKey() const
  {
    return continent + QLatin1Char(',') + prefix + QLatin1Char(',') + name;
  }

  Fields split(const QString &record)
  {
    Fields f;
    const auto parts = record.split(QLatin1Char(','), Qt::KeepEmptyParts);
    int n = parts.size();
    if (n > 0) {
      f.continent = parts[0];
    }
    if (n > 1) {
      f.prefix = parts[1];
    }
    if (n >= 5) {
      f.cqZone = parts[n - 2];
      f.ituZone = parts[n - 1];
      QStringList name = parts.mid(2, n - 4);
      f.name = name.join(QLatin1Char(','));
    } else {
      if (n > 2) {
        f.name = parts[2];
      }
      if (n > 3) {
        f.cqZone = parts[3];
      }
    }
    return f;
  }

  QString unknown(const QString &name)
  {
    return QStringLiteral("  ,?,") + name + QStringLiteral(",  ,  ");
  }

  bool isUnknown(const QString &record)
  {
    return record.startsWith(QLatin1String("  ,?,"));
  }
}

namespace
{
  // Date from "yyyy?MM?dd"-like text: year from the first four characters,
  // month and day from two characters at the given positions; a part that is
  // no number makes the date invalid.
  QDate date_from(const QByteArray &text, int month_at, int day_at)
  {
    auto number = [&](int at, int length) {
      bool ok = false;
      int value = text.mid(at, length).toInt(&ok);
      return ok ? value : 0;
    };
    return QDate(number(0, 4), number(month_at, 2), number(day_at, 2));
  }

  int nth_colon(const QString &line, int n)
  {
    int at = -1;
    for (int i = 0; i < n; ++i) {
      at = line.indexOf(QLatin1Char(':'), at + 1);
      if (at < 0) {
        return -1;
      }
    }
    return at;
  }

  // The two characters before the n-th colon; one character gets a blank
  // in front; empty when the line has fewer colons.
  QString two_before_colon(const QString &line, int n)
  {
    int at = nth_colon(line, n);
    if (at < 0) {
      return {};
    }
    if (at < 2) {
      return QLatin1Char(' ') + line.left(at);
    }
    return line.mid(at - 2, 2);
  }

  QString master_prefix(const QString &line)
  {
    int blank = line.lastIndexOf(QLatin1Char(' '));
    int colon = line.lastIndexOf(QLatin1Char(':'));
    if (blank < 0 || blank >= colon) {
      return {};
    }
    return line.mid(blank + 1, colon - blank - 1).toUpper().trimmed();
  }

  // Cuts every group from open to close out of the entry and answers the
  // groups' contents joined. An unclosed group runs to the end of the entry,
  // so a damaged entry still ends.
  QString remove_brackets(QString &entry, QChar open, QChar close)
  {
    QString contents;
    int from;
    while ((from = entry.indexOf(open)) >= 0) {
      int to = entry.indexOf(close, from + 1);
      if (to < 0) {
        contents += entry.mid(from + 1);
        entry.truncate(from);
        break;
      }
      contents += entry.mid(from + 1, to - from - 1);
      entry.remove(from, to - from + 1);
    }
    return contents;
  }

  // Removes "<lat/lon>" and "~offset~" groups, which are never read. An
  // unclosed group ends at the next entry separator, so that the ";" that
  // ends the list is not swallowed with it.
  void drop_groups(QString &line, QChar open, QChar close)
  {
    int from;
    while ((from = line.indexOf(open)) >= 0) {
      int to = line.indexOf(close, from + 1);
      if (to < 0) {
        to = from + 1;
        while (to < line.size() && line[to] != QLatin1Char(',') && line[to] != QLatin1Char(';')) {
          ++to;
        }
        line.remove(from, to - from);
      } else {
        line.remove(from, to - from + 1);
      }
    }
  }

  // Entries of one prefix line; false once the entity's list has ended.
  bool extract_prefixes(QString line, QStringList &entries)
  {
    line.remove(QLatin1Char(' '));
    line.remove(QLatin1Char('\t'));
    drop_groups(line, QLatin1Char('<'), QLatin1Char('>'));
    drop_groups(line, QLatin1Char('~'), QLatin1Char('~'));
    int end = line.indexOf(QLatin1Char(';'));
    bool more = end < 0;
    if (!more) {
      line.truncate(end);
    }
    entries += line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    return more;
  }

  QString two_digit_zone(QString zone)
  {
    if (zone.size() == 1) {
      zone.prepend(QLatin1Char('0'));
    }
    return zone;
  }
}

// Two tables: the exact calls ("=" entries, most of the file) in one
// open-addressed hash, and the prefixes in a character tree whose edges sit
// in another, so that the longest listed prefix is one walk down from the
// root. Both stay at most half full, so a miss ends after a probe or two,
// and the prefix tree is small enough to stay in the cache.
struct CountryDat::PrefixTable
{
  QVector<QString> records;

  qint32 exact(const QString &call) const
  {
    for (QChar c : call) {
      if (c.unicode() > 0xff) {
        return -1;  // the file's keys are Latin-1
      }
    }
    const QByteArray key = call.toLatin1();
    return exact(key.constData(), key.size());
  }

  // Record index of the exact call, -1 when it is not listed.
  qint32 exact(const char *call, int size) const
  {
    if (calls.empty()) {
      return -1;
    }
    const quint32 hash = hash_of(call, size);
    for (std::size_t at = hash & callMask;; at = (at + 1) & callMask) {
      const CallSlot &slot = calls[at];
      if (slot.record < 0) {
        return -1;
      }
      if (slot.hash == hash && slot.size == size &&
          std::memcmp(callText.data() + slot.offset, call, std::size_t(size)) == 0) {
        return slot.record;
      }
    }
  }

  // Record index of exactly this prefix, -1 when it is not listed.
  qint32 prefix(const QString &key) const
  {
    const Edge *edge = nullptr;
    qint32 node = 0;
    for (QChar c : key) {
      edge = child(node, c.unicode());
      if (!edge) {
        return -1;
      }
      node = edge->child;
    }
    return edge ? edge->record : -1;
  }

  // Record index of the longest listed prefix of the key and its length.
  qint32 longest(const char *key, int size, int *length) const
  {
    qint32 found = -1;
    *length = 0;
    qint32 node = 0;
    for (int i = 0; i < size; ++i) {
      const Edge *edge = child(node, char16_t(static_cast<unsigned char>(key[i])));
      if (!edge) {
        break;
      }
      if (edge->record >= 0) {
        found = edge->record;
        *length = i + 1;
      }
      node = edge->child;
    }
    return found;
  }

  void insertCall(const QString &call, qint32 record)
  {
    const QByteArray key = call.toLatin1();
    if (std::size_t(exactCount * 2 + 2) > calls.size()) {
      growCalls();
    }
    const quint32 hash = hash_of(key.constData(), key.size());
    std::size_t at = hash & callMask;
    for (;; at = (at + 1) & callMask) {
      CallSlot &slot = calls[at];
      if (slot.record < 0) {
        break;
      }
      if (slot.hash == hash && slot.size == key.size() &&
          std::memcmp(callText.data() + slot.offset, key.constData(), std::size_t(key.size())) ==
              0) {
        slot.record = record;
        return;
      }
    }
    calls[at] = CallSlot {hash, record, qint32(callText.size()), qint32(key.size())};
    callText.append(key.constData(), std::size_t(key.size()));
    ++exactCount;
  }

  void insertPrefix(const QString &key, qint32 record)
  {
    Edge *edge = nullptr;
    qint32 node = 0;
    for (QChar c : key) {
      edge = const_cast<Edge *>(child(node, c.unicode()));
      if (!edge) {
        if ((nodeCount + 1) * 2 > qint64(edges.size())) {
          growEdges();
        }
        edge = &place(Edge {edge_key(node, c.unicode()), nodeCount++, -1});
      }
      node = edge->child;
    }
    if (edge) {
      edge->record = record;
    }
  }

private:
  static constexpr quint64 free_edge = ~quint64 {0};

  struct CallSlot
  {
    quint32 hash;
    qint32 record;  // -1: free
    qint32 offset;  // into callText
    qint32 size;
  };

  struct Edge
  {
    quint64 key;    // parent node and character
    qint32 child;   // node it leads to
    qint32 record;  // of the prefix ending here, or -1
  };

  static quint32 hash_of(const char *text, int size)
  {
    quint32 hash = 2166136261u;
    for (int i = 0; i < size; ++i) {
      hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    }
    return hash ^ (hash >> 15);
  }

  static quint64 edge_key(qint32 node, char16_t c) { return (quint64(node) << 16) | c; }
  std::size_t edge_slot(quint64 key) const
  {
    return std::size_t(((key * 0x9E3779B97F4A7C15ull) >> 32) & edgeMask);
  }

  const Edge *child(qint32 node, char16_t c) const
  {
    if (edges.empty()) {
      return nullptr;
    }
    const quint64 key = edge_key(node, c);
    for (std::size_t at = edge_slot(key);; at = (at + 1) & edgeMask) {
      if (edges[at].key == key) {
        return &edges[at];
      }
      if (edges[at].key == free_edge) {
        return nullptr;
      }
    }
  }

  Edge &place(const Edge &edge)
  {
    std::size_t at = edge_slot(edge.key);
    while (edges[at].key != free_edge) {
      at = (at + 1) & edgeMask;
    }
    edges[at] = edge;
    return edges[at];
  }

  void growEdges()
  {
    std::vector<Edge> old(std::max<std::size_t>(1024, edges.size() * 2), Edge {free_edge, -1, -1});
    old.swap(edges);
    edgeMask = edges.size() - 1;
    for (const Edge &edge : old) {
      if (edge.key != free_edge) {
        place(edge);
      }
    }
  }

  void growCalls()
  {
    std::vector<CallSlot> old(std::max<std::size_t>(1024, calls.size() * 2),
                              CallSlot {0, -1, 0, 0});
    old.swap(calls);
    callMask = quint32(calls.size() - 1);
    for (const CallSlot &slot : old) {
      if (slot.record >= 0) {
        std::size_t at = slot.hash & callMask;
        while (calls[at].record >= 0) {
          at = (at + 1) & callMask;
        }
        calls[at] = slot;
      }
    }
  }

  std::vector<CallSlot> calls;
  std::string callText;
  quint32 callMask {0};
  qint64 exactCount {0};

  std::vector<Edge> edges;
  quint64 edgeMask {0};
  qint32 nodeCount {1};  // the root
};

void CountryDat::init(const QString &ctyPath, const QString &lotwPath, bool translateNames)
{
  m_translateNames = translateNames;
  m_ctyPath = ctyPath;
  m_prefixes.reset();
  m_lotwPath = lotwPath;
  m_lotw.clear();
  m_names.clear();
  m_names.reserve(country_names::rowCount);
  for (int i = 0; i < country_names::rowCount; ++i) {
    const auto &row = country_names::rows[i];
    m_names.insert(QString::fromLatin1(row.ctyName),
                   translateNames ? QCoreApplication::translate("CountryDat", row.displayName)
                                  : QString::fromLatin1(row.displayName));
  }
  auto unknown = m_names.constFind(QStringLiteral("where?"));
  m_unknown =
      country_record::unknown(unknown != m_names.constEnd() ? *unknown : QStringLiteral("where?"));
}

void CountryDat::load()
{
  load(QDate::currentDate());
}

void CountryDat::load(const QDate &today)
{
  readCty();
  readLotw(today);
}

void CountryDat::readCty()
{
  m_prefixes.reset();
  logbook_resources();
  QByteArray contents;
  if (read_reference_file(m_ctyPath, contents)) {
    loadCtyText(contents);
  }
}

void CountryDat::loadCtyText(const QByteArray &contents)
{
  m_prefixes.reset();
  auto table = std::make_shared<PrefixTable>();
  // Every entry of an entity mostly carries the same record: keep one copy.
  QHash<QString, qint32> record_index;
  const auto raw_lines = contents.split('\n');
  QStringList lines;
  lines.reserve(raw_lines.size());
  for (const auto &raw : raw_lines) {
    QString line = QString::fromLatin1(raw);
    if (line.endsWith(QLatin1Char('\r'))) {
      line.chop(1);
    }
    lines << line;
  }
  // split() leaves an empty last element after a final line feed; it is no
  // line of the file.
  if (!raw_lines.isEmpty() && raw_lines.last().isEmpty()) {
    lines.removeLast();
  }

  int i = 0;
  const int n = lines.size();
  while (i < n) {
    const QString &header = lines[i++];
    if (i >= n) {
      break;
    }
    int colon = header.indexOf(QLatin1Char(':'));
    QString name;
    if (colon >= 0) {
      QString raw = header.left(colon);
      name = m_names.contains(raw) ? m_names.value(raw) : raw;
      name = name.trimmed();
    }
    const QString cq = two_before_colon(header, 2);
    const QString itu = two_before_colon(header, 3);
    const QString continent = nth_colon(header, 4) < 0 ? QString {} : two_before_colon(header, 4);
    const QString entity = master_prefix(header) + QLatin1Char(',') + name;

    QStringList entries;
    while (i < n && extract_prefixes(lines[i++], entries)) {
    }

    for (QString entry : qAsConst(entries)) {
      if (entry.isEmpty()) {
        continue;
      }
      QString cq_override = remove_brackets(entry, QLatin1Char('('), QLatin1Char(')'));
      QString itu_override = remove_brackets(entry, QLatin1Char('['), QLatin1Char(']'));
      QString continent_override = remove_brackets(entry, QLatin1Char('{'), QLatin1Char('}'));
      if (entry.isEmpty()) {
        continue;
      }
      QString record = (continent_override.isEmpty() ? continent : continent_override) +
                       QLatin1Char(',') + entity + QLatin1Char(',') +
                       two_digit_zone(cq_override.isEmpty() ? cq : cq_override) + QLatin1Char(',') +
                       two_digit_zone(itu_override.isEmpty() ? itu : itu_override);
      auto known = record_index.constFind(record);
      if (known == record_index.constEnd()) {
        known = record_index.insert(record, qint32(table->records.size()));
        table->records.append(record);
      }
      if (entry.startsWith(QLatin1Char('='))) {
        table->insertCall(entry.mid(1), *known);
      } else {
        table->insertPrefix(entry, *known);
      }
    }
  }
  if (!table->records.isEmpty()) {
    m_prefixes = std::move(table);
  }
}

void CountryDat::readLotw(const QDate &today)
{
  m_lotw.clear();
  QByteArray contents;
  if (!read_reference_file(m_lotwPath, contents)) {
    return;
  }
  const QDate cutoff = today.addDays(-365);
  const char *p = contents.constData();
  const char *end = p + contents.size();
  while (p < end) {
    const char *nl = static_cast<const char *>(std::memchr(p, '\n', end - p));
    const char *line_end = nl ? nl : end;
    const char *stop = line_end > p && line_end[-1] == '\r' ? line_end - 1 : line_end;
    const char *comma = static_cast<const char *>(std::memchr(p, ',', stop - p));
    if (comma) {
      const char *second_end =
          static_cast<const char *>(std::memchr(comma + 1, ',', stop - comma - 1));
      if (!second_end) {
        second_end = stop;
      }
      QByteArray date_text(comma + 1, int(second_end - comma - 1));
      QDate date = date_from(date_text, 5, 8);
      if (date.isValid() && date > cutoff) {
        m_lotw.insert(QString::fromLatin1(p, int(comma - p)), QString::fromLatin1(date_text));
      }
    }
    p = nl ? nl + 1 : end;
  }
}

namespace
{
  // Calls no longer than this, of letters, digits and '/', take the plain
  // road; anything longer or stranger is judged by the general one.
  constexpr int plain_size = 24;

  bool is_letter(char c)
  {
    return c >= 'A' && c <= 'Z';
  }
  bool is_digit(char c)
  {
    return c >= '0' && c <= '9';
  }

  struct Span
  {
    const char *at;
    int size;
    bool is(const char *text) const
    {
      return int(std::strlen(text)) == size && std::memcmp(at, text, std::size_t(size)) == 0;
    }
  };

  // The call upper-cased into the buffer; false when it holds anything but
  // ASCII letters, digits and '/'.
  bool plain_upper(const QString &call, char *upper)
  {
    const QChar *text = call.constData();
    for (int i = 0; i < call.size(); ++i) {
      char16_t c = text[i].unicode();
      if (c >= 'a' && c <= 'z') {
        c = char16_t(c - 'a' + 'A');
      }
      if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '/') {
        return false;
      }
      upper[i] = char(c);
    }
    return true;
  }

  // Radio::is_callsign on a part of letters and digits: every form of a
  // call it accepts holds a letter followed by a digit; a two-character
  // part not ending in a digit, and the one-letter prefixes, are judged
  // with a '0' behind them.
  bool plain_is_callsign(Span part)
  {
    const bool padded = (part.size == 2 && !is_digit(part.at[1])) || part.is("F") || part.is("G") ||
                        part.is("I") || part.is("K") || part.is("W");
    for (int i = 0; i + 1 < part.size; ++i) {
      if (is_letter(part.at[i]) && is_digit(part.at[i + 1])) {
        return true;
      }
    }
    return padded && part.size > 0 && is_letter(part.at[part.size - 1]);
  }

  // Length of Radio::striped_prefix of the text: an optional digit 2-9, one
  // or two letters and one to four digits at its start; 0 when none.
  int plain_prefix_size(Span text)
  {
    int at = text.size > 0 && text.at[0] >= '2' && text.at[0] <= '9' ? 1 : 0;
    int letters = 0;
    while (letters < 2 && at + letters < text.size && is_letter(text.at[at + letters])) {
      ++letters;
    }
    at += letters;
    int digits = 0;
    while (digits < 4 && at + digits < text.size && is_digit(text.at[at + digits])) {
      ++digits;
    }
    return letters > 0 && digits > 0 ? at + digits : 0;
  }

  // Radio::effective_prefix of an upper-cased plain call: a part of the
  // call, or a text written to out (room for plain_size + 10 characters);
  // false where a part is a number too long for an int, which the general
  // road judges.
  bool plain_effective_prefix(const char *call, int size, char *out, Span *result)
  {
    Span parts[plain_size + 1];
    parts[0] = Span {call, size};
    int count = 0;
    for (int from = 0, i = 0; i <= size; ++i) {
      if (i == size || call[i] == '/') {
        parts[count++] = Span {call + from, i - from};
        from = i + 1;
      }
    }
    if (count == 2 && (parts[1].is("P") || parts[1].is("A"))) {
      *result = Span {call, size};
      return true;
    }
    static const char nowhere[] = "1B1ABCD";  // matches no country
    Span candidate = parts[0];
    bool have_area = false;
    int area = 0;
    for (int i = 1; i < count; ++i) {
      const Span part = parts[i];
      if (part.is("MM") || part.is("AM")) {
        candidate = Span {nowhere, int(sizeof nowhere) - 1};
        continue;
      }
      const bool activity_suffix =
          i == count - 1 &&
          (part.is("LH") || part.is("ND") || part.is("AG") || part.is("AE") || part.is("KT"));
      if (!activity_suffix && plain_is_callsign(part) && part.size < candidate.size) {
        candidate = part;
        continue;
      }
      bool number = part.size > 0;
      for (int k = 0; k < part.size && number; ++k) {
        number = is_digit(part.at[k]);
      }
      if (number) {
        if (part.size > 9) {
          return false;
        }
        area = 0;
        for (int k = 0; k < part.size; ++k) {
          area = area * 10 + (part.at[k] - '0');
        }
        have_area = true;
      }
    }
    if (!have_area) {
      *result = candidate;
      return true;
    }
    const int prefix = plain_prefix_size(candidate);
    const int kept = prefix > 0 ? prefix - 1 : candidate.size;
    for (int i = 0; i < kept; ++i) {
      out[i] = candidate.at[i];
    }
    char digits[10];
    int n = 0;
    do {
      digits[n++] = char('0' + area % 10);
      area /= 10;
    } while (area > 0);
    for (int i = 0; i < n; ++i) {
      out[kept + i] = digits[n - 1 - i];
    }
    *result = Span {out, kept + n};
    return true;
  }
}

bool CountryDat::isEmpty() const
{
  return !m_prefixes;
}

QString CountryDat::listed(const QString &key) const
{
  if (!m_prefixes) {
    return {};
  }
  qint32 record =
      key.startsWith(QLatin1Char('=')) ? m_prefixes->exact(key.mid(1)) : m_prefixes->prefix(key);
  return record < 0 ? QString {} : m_prefixes->records[record];
}

QString CountryDat::find(const QString &call) const
{
  const int size = call.size();
  char upper[plain_size];
  if (size == 0 || size > plain_size || !plain_upper(call, upper)) {
    return findGeneral(call);
  }
  if (!m_prefixes) {
    return m_unknown;
  }
  const PrefixTable &table = *m_prefixes;
  qint32 record = table.exact(upper, size);
  if (record >= 0) {
    return table.records[record];
  }
  char written[plain_size + 10];
  Span candidate {};
  if (!plain_effective_prefix(upper, size, written, &candidate)) {
    return findGeneral(call);
  }
  int length = 0;
  record = table.longest(candidate.at, candidate.size, &length);
  // Guantanamo's KG4 is only a two-letter suffix; the longest match below
  // "KG4" is then taken from "AA" instead.
  if (length <= 3 && candidate.size >= 3 && std::memcmp(candidate.at, "KG4", 3) == 0 && size != 5) {
    record = table.longest("AA", 2, &length);
  }
  return record >= 0 ? table.records[record] : m_unknown;
}

QString CountryDat::findGeneral(const QString &call) const
{
  auto lookup = [this](const QString &key) {
    if (!m_prefixes) {
      return -1;
    }
    return key.startsWith(QLatin1Char('=')) ? m_prefixes->exact(key.mid(1))
                                            : m_prefixes->prefix(key);
  };
  const QString upper = call.toUpper();
  if (upper.isEmpty()) {
    return m_unknown;
  }
  qint32 record = lookup(QLatin1Char('=') + upper);
  if (record >= 0) {
    return m_prefixes->records[record];
  }
  // Upper-cased first so that a typed "q1abc/p" is judged like "Q1ABC/P".
  QString candidate = Radio::effective_prefix(upper);
  while (!candidate.isEmpty()) {
    if (candidate == QLatin1String("KG4") && call.size() != 5) {
      candidate = QStringLiteral("AA");
    }
    record = lookup(candidate);
    if (record >= 0) {
      return m_prefixes->records[record];
    }
    candidate.chop(1);
  }
  return m_unknown;
}

QString CountryDat::find2(const QString &call) const
{
  return m_lotw.value(call);
}

QDate CountryDat::ctyVersion(const QByteArray &contents)
{
  static const QRegularExpression version_re {QStringLiteral("=VER(\\d{8})\\b")};
  static const QRegularExpression entity_re {
      QStringLiteral("^\\S[^:\\r\\n]*:\\s*\\d+:\\s*\\d+:\\s*[A-Z]{2}:\\s*-?[\\d.]+:\\s*-?[\\d.]+:"
                     "\\s*-?[\\d.]+:\\s*\\*?[A-Za-z0-9/]+:"),
      QRegularExpression::MultilineOption};
  int nul = contents.indexOf('\0');
  const QString text = QString::fromLatin1(nul >= 0 ? contents.left(nul) : contents);
  const auto version = version_re.match(text);
  if (!version.hasMatch()) {
    return {};
  }
  // Only the threshold matters, so counting stops there.
  int entities = 0;
  auto it = entity_re.globalMatch(text);
  while (entities < 300 && it.hasNext()) {
    it.next();
    ++entities;
  }
  if (entities < 300) {
    return {};
  }
  return date_from(version.captured(1).toLatin1(), 4, 6);
}

QDate CountryDat::lotwVersion(const QByteArray &contents)
{
  if (contents.isEmpty()) {
    return {};
  }
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  qint64 valid = 0;
  qint64 invalid = 0;
  const char *latest = nullptr;
  const char *p = contents.constData();
  const char *end = p + contents.size();
  while (p < end) {
    const char *nl = static_cast<const char *>(std::memchr(p, '\n', end - p));
    const char *stop = nl ? nl : end;
    if (stop > p && stop[-1] == '\r') {
      --stop;
    }
    if (stop > p) {
      const char *comma = static_cast<const char *>(std::memchr(p, ',', stop - p));
      bool good = comma && comma != p && stop - comma >= 20;
      if (good) {
        const char *d = comma + 1;
        good = digit(d[0]) && digit(d[1]) && digit(d[2]) && digit(d[3]) && d[4] == '-' &&
               digit(d[5]) && digit(d[6]) && d[7] == '-' && digit(d[8]) && digit(d[9]) &&
               d[10] == ',';
        if (good && (!latest || std::memcmp(d, latest, 10) > 0)) {
          latest = d;
        }
      }
      good ? ++valid : ++invalid;
    }
    p = nl ? nl + 1 : end;
  }
  if (valid < 1000 || invalid * 100 > valid) {
    return {};
  }
  return date_from(QByteArray(latest, 10), 5, 8);
}

QString CountryDat::fileToUse(const QDir &dataDir, const QString &fileName, VersionFunction version,
                              QDate *date)
{
  logbook_resources();
  auto date_of = [version](const QString &path) {
    QByteArray contents;
    return read_reference_file(path, contents) ? version(contents) : QDate {};
  };
  const QString builtin = QStringLiteral(":/") + fileName;
  const QString local = dataDir.absoluteFilePath(fileName);
  const bool have_local = QFileInfo::exists(local);
  const QDate local_date = have_local ? date_of(local) : QDate {};
  const QDate builtin_date = date_of(builtin);
  // A downloaded copy that fails its check must not replace a good built-in
  // one; where neither copy can be dated (a kind of file that carries no
  // version), the downloaded copy is used and its loader validates it.
  bool use_local =
      have_local && (local_date.isValid() ? !builtin_date.isValid() || local_date >= builtin_date
                                          : !builtin_date.isValid());
  if (date) {
    *date = use_local ? local_date : builtin_date;
  }
  return use_local ? local : builtin;
}
