// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/licensestates.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

#include "core/geodata.h"
#include "logbook/resources.h"

namespace
{
  // A file must begin with these bytes; version() rejects anything else before looking at a single
  // line.
  const QByteArray magic {"# us-license-states.txt"};

  bool is_digit(char c)
  {
    return c >= '0' && c <= '9';
  }
  bool is_capital(char c)
  {
    return c >= 'A' && c <= 'Z';
  }

  // Calls one line at a time: line feed ends a line, a carriage return just
  // before it (or at the very end) is not part of it, empty lines are skipped.
  template <typename F>
  bool for_each_line(const QByteArray &contents, F &&visit)
  {
    const char *p = contents.constData();
    const char *end = p + contents.size();
    while (p < end) {
      // memchr finds the next line feed; a last line without one runs to the end of the buffer.
      const char *nl = static_cast<const char *>(memchr(p, '\n', end - p));
      const char *line_end = nl ? nl : end;
      const char *stop = line_end;
      // Only one carriage return directly before the line's end is dropped, so a line holding just
      // "\r" counts as empty and is never visited.
      if (stop > p && stop[-1] == '\r') {
        --stop;
      }
      if (stop > p && !visit(p, int(stop - p))) {
        return false;
      }
      p = nl ? nl + 1 : end;
    }
    return true;
  }

  // "CALL ST": 1 to 6 digits or capitals, one blank, two capitals.
  bool is_call_line(const char *p, int n)
  {
    // Length 4 to 9 is 1 to 6 call characters, the blank and two letters; for "K1ABC NY" n is 8
    // and p[5] is the blank.
    if (n < 4 || n > 9 || p[n - 3] != ' ') {
      return false;
    }
    for (int i = 0; i < n - 3; ++i) {
      if (!is_digit(p[i]) && !is_capital(p[i])) {
        return false;
      }
    }
    return is_capital(p[n - 2]) && is_capital(p[n - 1]);
  }

  int two_digits(const char *p)
  {
    // Non-digits give 0, and a month or day of 0 makes the QDate below invalid.
    return is_digit(p[0]) && is_digit(p[1]) ? (p[0] - '0') * 10 + (p[1] - '0') : 0;
  }
}

QDate LicenseStates::version(const QByteArray &contents)
{
  if (!contents.startsWith(magic)) {
    return {};
  }
  QDate date;
  qint64 declared = 0;
  qint64 count = 0;
  bool well_formed = for_each_line(contents, [&](const char *p, int n) {
    if (p[0] == '#') {
      static const char version_tag[] = "# version ";
      static const char calls_tag[] = "# calls ";
      // 20 bytes are the 10 of "# version " and the 10 of a YYYY-MM-DD date; other comment lines
      // are skipped.
      if (n == 20 && qstrncmp(p, version_tag, 10) == 0) {
        bool year_ok = is_digit(p[10]) && is_digit(p[11]) && is_digit(p[12]) && is_digit(p[13]);
        int year = year_ok ? QByteArray(p + 10, 4).toInt() : 0;
        if (year > 0 && p[14] == '-' && p[17] == '-') {
          date = QDate(year, two_digits(p + 15), two_digits(p + 18));
        }
      } else if (n >= 8 && qstrncmp(p, calls_tag, 8) == 0) {
        bool ok = false;
        declared = QByteArray(p + 8, n - 8).toLongLong(&ok);
        if (!ok) {
          declared = 0;
        }
      }
      return true;
    }
    // One line that is neither a comment nor a call line stops the scan and makes the whole file
    // invalid.
    if (!is_call_line(p, n)) {
      return false;
    }
    ++count;
    return true;
  });
  // The call count must equal the declared one exactly, so a file cut short is refused.
  if (!well_formed || !date.isValid() || declared <= 0 || count != declared) {
    return {};
  }
  return date;
}

void LicenseStates::load(const QString &path)
{
  QByteArray contents;
  if (!read_reference_file(path, contents)) {
    m_entries.clear();
    return;
  }
  load(contents);
}

void LicenseStates::load(const QByteArray &contents)
{
  m_entries.clear();
  // A file that fails version() leaves the table empty; past this point every non-comment line is
  // known to be a call line.
  if (!version(contents).isValid()) {
    return;
  }
  QVector<quint64> entries;
  entries.reserve(contents.size() / 9);
  for_each_line(contents, [&](const char *p, int n) {
    if (p[0] != '#') {
      // n - 3 drops the blank and the two state letters, leaving the call for pack().
      quint64 packed = pack(QByteArray::fromRawData(p, n - 3));
      if (packed) {
        // The call goes above the low 16 bits, which hold the two state letters, so sorting orders
        // by call first. For "K1 NY", pack("K1") is 21 * 37 + 2 = 779, and the entry is 779 *
        // 65536 + 78 * 256 + 89.
        entries.append(packed * 65536 + quint64(uchar(p[n - 2])) * 256 + uchar(p[n - 1]));
      }
    }
    return true;
  });
  // Sorting lets state() binary-search. A call listed twice keeps both entries, and the lookup
  // finds the one with the lower state letters.
  std::sort(entries.begin(), entries.end());
  m_entries = entries;
}

quint64 LicenseStates::pack(const QByteArray &call)
{
  if (call.isEmpty() || call.size() > 6) {
    return 0;
  }
  quint64 value = 0;
  for (char c : call) {
    int digit;
    // Digits map to 1 to 10 and capitals to 11 to 36, never 0, so no call packs to 0 and leading
    // characters still count: "0" packs to 1 and "00" to 38.
    if (is_digit(c)) {
      digit = c - '0' + 1;
    } else if (is_capital(c)) {
      digit = c - 'A' + 11;
    } else {
      return 0;
    }
    value = value * 37 + digit;
  }
  return value;
}

QString LicenseStates::usBaseCall(const QString &call)
{
  // One of A, K, N or W, an optional letter, one digit, then 1 to 3 letters.
  static const QRegularExpression us_call {QStringLiteral("^[AKNW][A-Z]?[0-9][A-Z]{1,3}$")};
  QString result;
  const auto parts = call.toUpper().split(QLatin1Char('/'), Qt::KeepEmptyParts);
  for (const auto &part : parts) {
    // Only a strictly longer match replaces the result, so of two equal lengths the first is kept;
    // "VE3/W1AW/P" gives "W1AW".
    if (part.size() > result.size() && us_call.match(part).hasMatch()) {
      result = part;
    }
  }
  return result;
}

QString LicenseStates::state(const QString &call) const
{
  if (m_entries.isEmpty()) {
    return {};
  }
  quint64 packed = pack(usBaseCall(call).toLatin1());
  if (!packed) {
    return {};
  }
  // packed * 65536 is the smallest entry the call can have, so lower_bound lands on its first
  // entry, if there is one.
  auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), packed * 65536);
  if (it == m_entries.cend() || *it / 65536 != packed) {
    return {};
  }
  QString result(2, QChar());
  result[0] = QLatin1Char(char((*it >> 8) & 0xff));
  result[1] = QLatin1Char(char(*it & 0xff));
  return result;
}

namespace us_states
{
  bool usEntity(const QString &prefix)
  {
    const QByteArray latin = prefix.toLatin1();
    return qstrcmp(geodata::entityGroup(geodata::entityIndex(latin.constData())), "US") == 0;
  }

  QString clearState(const QString &prefix, const QString &grid, const QString &licenceState)
  {
    if (grid.size() < 4) {
      return {};
    }
    const QByteArray square = grid.left(4).toUpper().toLatin1();
    geodata::StateShare shares[16];
    int n = geodata::statesOfGrid(square.constData(), shares, 16);
    if (n <= 0 || !usEntity(prefix)) {
      return {};
    }
    // A square with one state settles it without the licence.
    if (n == 1) {
      return QString::fromLatin1(shares[0].state);
    }
    if (licenceState.isEmpty()) {
      return {};
    }
    for (int i = 0; i < n; ++i) {
      if (licenceState == QLatin1String(shares[i].state)) {
        return licenceState;
      }
    }
    return {};
  }

  QString suffix(const QString &prefix, const QString &grid, const QString &licenceState)
  {
    if (grid.size() < 4) {
      return {};
    }
    const QByteArray square = grid.left(4).toLatin1();
    geodata::StateShare shares[16];
    const int n = geodata::statesOfGrid(square.constData(), shares, 16);
    if (n <= 0 || !usEntity(prefix)) {
      return {};
    }
    QStringList codes;
    for (int i = 0; i < n; ++i) {
      codes << QString::fromLatin1(shares[i].state);
    }
    // The licence state narrows the list only when the square touches two or more states and it is
    // one of them; otherwise every state is listed, as in ", NY/NJ".
    if (codes.size() >= 2 && !licenceState.isEmpty() && codes.contains(licenceState)) {
      return QStringLiteral(", ") + licenceState;
    }
    return QStringLiteral(", ") + codes.join(QLatin1Char('/'));
  }
}
