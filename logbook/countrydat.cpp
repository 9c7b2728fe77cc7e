#include "logbook/countrydat.h"

#include <cstring>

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

void CountryDat::init(const QString &ctyPath, const QString &lotwPath, bool translateNames)
{
  m_translateNames = translateNames;
  m_ctyPath = ctyPath;
  m_prefixes.clear();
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
  m_prefixes.clear();
  logbook_resources();
  QByteArray contents;
  if (read_reference_file(m_ctyPath, contents)) {
    loadCtyText(contents);
  }
}

void CountryDat::loadCtyText(const QByteArray &contents)
{
  m_prefixes.clear();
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
      m_prefixes.insert(entry, record);
    }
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

QString CountryDat::unknownRecord() const
{
  auto it = m_names.constFind(QStringLiteral("where?"));
  return country_record::unknown(it != m_names.constEnd() ? *it : QStringLiteral("where?"));
}

QString CountryDat::find(const QString &call) const
{
  const QString upper = call.toUpper();
  if (upper.isEmpty()) {
    return unknownRecord();
  }
  auto exact = m_prefixes.constFind(QLatin1Char('=') + upper);
  if (exact != m_prefixes.constEnd()) {
    return *exact;
  }
  // Upper-cased first so that a typed "q1abc/p" is judged like "Q1ABC/P".
  QString candidate = Radio::effective_prefix(upper);
  while (!candidate.isEmpty()) {
    if (candidate == QLatin1String("KG4") && call.size() != 5) {
      candidate = QStringLiteral("AA");
    }
    auto it = m_prefixes.constFind(candidate);
    if (it != m_prefixes.constEnd()) {
      return *it;
    }
    candidate.chop(1);
  }
  return unknownRecord();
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
