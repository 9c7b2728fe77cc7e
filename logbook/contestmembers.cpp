// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/contestmembers.h"

#include "core/radio.h"
#include "logbook/resources.h"

void ContestMembers::load(const QString &path, const QString &fallback)
{
  QByteArray contents;
  if (read_reference_file(path, contents) && parse(contents)) {
    return;
  }
  // Cleared here because a failed read never reaches parse(), so without this the old set would
  // survive when the fallback cannot be read either.
  m_members.clear();
  if (read_reference_file(fallback, contents)) {
    parse(contents);
  }
}

bool ContestMembers::parse(const QByteArray &contents)
{
  m_members.clear();
  QSet<QString> members;
  bool first_line = true;
  const auto lines = contents.split('\n');
  for (QByteArray line : lines) {
    line = line.trimmed();
    // The UTF-8 byte order mark is stripped only from the first line.
    if (first_line && line.startsWith("\xEF\xBB\xBF")) {
      line = line.mid(3).trimmed();
    }
    if (line.isEmpty()) {
      continue;
    }
    // A '<' line counts as a header only before the first entry; '#' lines are skipped anywhere.
    if ((first_line && line.startsWith('<')) || line.startsWith('#')) {
      first_line = false;
      continue;
    }
    int comma = line.indexOf(',');
    QByteArray call = (comma >= 0 ? line.left(comma) : line).trimmed();
    bool letter = false;
    bool digit = false;
    for (char c : call) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        letter = true;
      } else if (c >= '0' && c <= '9') {
        digit = true;
      } else if (c != '/' && c != '-') {
        // Any character besides letters, digits, '/' and '-' rejects the whole file, leaving the
        // set empty.
        return false;
      }
    }
    if (!letter || !digit) {
      return false;
    }
    members.insert(key(QString::fromLatin1(call)));
    first_line = false;
  }
  if (members.isEmpty()) {
    return false;
  }
  // The set is replaced only after every line has passed.
  m_members = members;
  return true;
}

QString ContestMembers::key(const QString &callsign)
{
  QString call = callsign.trimmed().toUpper();
  // The search starts at 1, so a leading dash is kept: "yb1xyz-3" becomes "YB1XYZ" before the
  // base-call step.
  int dash = call.indexOf(QLatin1Char('-'), 1);
  if (dash > 0) {
    call.truncate(dash);
  }
  return Radio::base_callsign(call);
}

QDate ContestMembers::version(const QByteArray &)
{
  return {};
}

bool ContestMembers::contains(const QString &callsign) const
{
  return m_members.contains(key(callsign));
}
