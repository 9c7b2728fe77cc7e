// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/wspr_spots.h"

#include <QRegularExpression>

#include "contest/contest_rules.h"
#include "network/psk_reporter.h"

bool wspr_spots::names_call(QString const &line, QString const &myCall)
{
  if (myCall.isEmpty())
    return false;
  // The call must stand between blanks, or inside angle brackets with blanks around them, so
  // "K1ABC" does not match "K1ABCD", nor a call at the very end of the line.
  return line.contains(QLatin1Char(' ') + myCall + QLatin1Char(' ')) ||
         line.contains(QStringLiteral(" <") + myCall + QStringLiteral("> "));
}

wspr_spots::Shown wspr_spots::format(QString const &line, QString const &myGrid, bool miles)
{
  Shown shown;
  QString rest = line;
  // Trailing whitespace is removed so it cannot add an empty last field.
  while (!rest.isEmpty() && rest.back().isSpace())
    rest.chop(1);
  // A leading blank gives an empty first field, and such a line is no spot.
  static QRegularExpression const blanks {QStringLiteral("\\s+")};
  QStringList const fields = rest.split(blanks);
  // Seven fields mean no locator and eight mean a locator before the power; any other count is
  // shown trimmed and is not marked as a spot.
  if (fields.size() != 7 && fields.size() != 8) {
    shown.text = line.trimmed();
    return shown;
  }
  bool const located = fields.size() == 8;
  QString const locator = located ? fields.at(6) : QString {};
  QString const power = fields.at(located ? 7 : 6);
  auto const right = [](QString const &text, int width) {
    return text.rightJustified(width, QLatin1Char(' '));
  };
  // One substitution for all fields: a field's own "%" text stays as it is.
  shown.text = QStringLiteral("%1 %2 %3 %4 %5   %6  %7  %8")
                   .arg(right(fields.at(0), 4), right(fields.at(1), 4), right(fields.at(2), 5),
                        right(fields.at(3), 11), right(fields.at(4), 4),
                        fields.at(5).leftJustified(12, QLatin1Char(' ')),
                        locator.leftJustified(6, QLatin1Char(' ')), right(power, 3));
  if (!locator.isEmpty()) {
    int km = 0, mi = 0, azimuth = 0;
    // Without an own grid, or when the calculation fails, the distance shows as 0. It is appended
    // right-aligned in 7 characters, in miles or km.
    if (myGrid.isEmpty() ||
        !contest_rules::grid_distance_azimuth(myGrid, locator, false, km, mi, azimuth))
      km = mi = 0;
    shown.text += QStringLiteral("%1").arg(miles ? mi : km, 7);
  }
  shown.fields = fields;
  shown.spot = true;
  return shown;
}

QString wspr_spots::band_separator(QString const &band)
{
  // The band is padded on the left with dashes to 71 characters, so " 20m" ends the line; a longer
  // text is not cut.
  return (QLatin1Char(' ') + band).rightJustified(71, QLatin1Char('-'));
}

QString wspr_spots::receiving_line(QString const &hhmm, QString const &mode, QString const &band)
{
  return hhmm + QLatin1Char(' ') +
         (QStringLiteral(" Receiving ") + mode + QStringLiteral(" ----------------------- ") + band)
             .rightJustified(66, QLatin1Char('-'));
}

QString wspr_spots::period_hhmm(QDateTime const &nowUtc, int offsetSeconds)
{
  // Subtracting the parity rounds down to an even minute: 1237 becomes 1236, and 0105 becomes 104,
  // which is padded back to "0104".
  int const hhmm = nowUtc.addSecs(offsetSeconds).toString(QStringLiteral("hhmm")).toInt();
  return QStringLiteral("%1").arg(hhmm - hhmm % 2, 4, 10, QLatin1Char('0'));
}

QString wspr_spots::history_line(QDateTime const &nowUtc, quint64 dialHz, int count)
{
  // Date and period come from one minute earlier, and the dial is shown in MHz with six decimals
  // in 13 characters. A negative count writes "T", any other count writes "R" and the count.
  QString const head = nowUtc.addSecs(-60).toString(QStringLiteral("yyMMdd")) + QLatin1Char(' ') +
                       period_hhmm(nowUtc, -60) +
                       QStringLiteral("%1").arg(dialHz / 1e6, 13, 'f', 6);
  if (count < 0)
    return head + QStringLiteral("  T");
  return head + QStringLiteral("  R") + QStringLiteral("%1").arg(count, 4);
}

pskreporter_address::Address pskreporter_address::parse(QString const &setting)
{
  Address a {setting.trimmed(), psk_report::upload_port};
  // A host name or IPv4 address may carry a port; an IPv6 literal stays
  // whole.
  int const colon = a.host.lastIndexOf(QLatin1Char(':'));
  // Only a single colon after the first character splits off a port: "host:4739" does, while "::1"
  // and ":4739" stay whole. A bad, zero or too-large port leaves the default port and the full
  // text.
  if (colon > 0 && a.host.count(QLatin1Char(':')) == 1) {
    bool ok = false;
    uint const port = a.host.mid(colon + 1).toUInt(&ok);
    if (ok && port > 0 && port <= 65535) {
      a.port = static_cast<quint16>(port);
      a.host.truncate(colon);
    }
  }
  return a;
}
