// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/cabrillo.h"

#include <algorithm>

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>

#include "contest/contest_rules.h"
#include "logbook/adif_reader.h"

namespace cabrillo
{
  // This is the only definition here with transmitter_id set, so its QSO lines end in a padded
  // worked grid and a "0" column (see qso_line).
  Contest ww_digi()
  {
    Contest c;
    c.name = QStringLiteral("WW-DIGI");
    c.transmitter_id = true;
    c.bands = QStringList {QStringLiteral("ALL"), QStringLiteral("160M"), QStringLiteral("80M"),
                           QStringLiteral("40M"), QStringLiteral("20M"),  QStringLiteral("15M"),
                           QStringLiteral("10M")};
    c.powers = QStringList {QStringLiteral("LOW"), QStringLiteral("HIGH"), QStringLiteral("QRP")};
    c.transmitters = QStringList {QStringLiteral("ONE"), QStringLiteral("UNLIMITED")};
    return c;
  }

  Contest arrl_digi()
  {
    Contest c;
    c.name = QStringLiteral("ARRL-DIGI");
    c.bands = QStringList {QStringLiteral("ALL")};
    c.powers = QStringList {QStringLiteral("LOW"), QStringLiteral("QRP")};
    c.transmitters = QStringList {QStringLiteral("ONE")};
    return c;
  }

  // Of these definitions, only this one sets grid_location.
  Contest ybdxpi()
  {
    Contest c;
    c.name = QStringLiteral("YBDXPI");
    c.assisted = QStringLiteral("ASSISTED");
    c.grid_location = true;
    c.bands = QStringList {QStringLiteral("ALL")};
    c.powers = QStringList {QStringLiteral("LOW"), QStringLiteral("HIGH"), QStringLiteral("QRP")};
    c.transmitters = QStringList {QStringLiteral("ONE")};
    return c;
  }

  // Only this definition carries reports in its QSO lines. Its first overlay choice is empty, and
  // document writes no CATEGORY-OVERLAY line for an empty value.
  Contest ft_challenge()
  {
    Contest c;
    c.name = QStringLiteral("FT-CHALLENGE");
    c.assisted = QStringLiteral("ASSISTED");
    c.bands = QStringList {QStringLiteral("ALL")};
    c.powers = QStringList {QStringLiteral("LOW"), QStringLiteral("QRP")};
    c.transmitters = QStringList {QStringLiteral("ONE")};
    c.report_exchange = true;
    c.overlays = QStringList {QString {}, QStringLiteral("CLASSIC")};
    return c;
  }

  namespace
  {
    // Accepts exactly two upper-case letters A to R followed by two digits. "RR73" fits that
    // pattern, so it is refused by name. parse upper-cases grids before calling this.
    bool valid_locator(QString const &grid)
    {
      if (grid.size() != 4 || grid == QLatin1String("RR73"))
        return false;
      auto const letter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
      auto const digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
      return letter(grid[0]) && letter(grid[1]) && digit(grid[2]) && digit(grid[3]);
    }

    bool all_digits(QString const &text)
    {
      return std::all_of(text.begin(), text.end(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    }

    // A value read from a file or typed by the operator, made safe for one
    // line of the document: a line break inside it would start a header or
    // QSO line of its own.
    QString one_line(QString text)
    {
      // Each line-breaking character becomes one space, so the length and the positions of all
      // other characters stay the same.
      for (auto &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar {0x0b} ||
            c == QChar {0x0c} || c == QChar {0x85} || c == QChar {0x2028} || c == QChar {0x2029})
          c = QLatin1Char(' ');
      return text;
    }

    // Line numbers of positions met in increasing order.
    class LineCounter
    {
    public:
      explicit LineCounter(QString const &text)
        : m_text {text}
      {}
      // Counts newlines only between the last position asked and this one, so a whole pass over
      // the text costs a single scan; a position below an earlier one just returns the line
      // already reached. The text is held by reference and must outlive the counter. For "a\nb",
      // at(2) passes index 1, a newline, and returns 2.
      int at(int position)
      {
        for (; m_passed < position; ++m_passed)
          if (m_text[m_passed] == QLatin1Char('\n'))
            ++m_line;
        return m_line;
      }

    private:
      QString const &m_text;
      int m_passed {0};
      int m_line {1};
    };
  }

  // Takes the text after "<eoh>" (or from the start when there is none) and cuts it into
  // stretches, each ending at an "<eor>". Both tags are found case-insensitively. Each stretch is
  // parsed into one record. Positions are only ever asked in ascending order, which LineCounter
  // requires.
  Log read(QString const &text)
  {
    Log log;
    QLatin1String const eor {"<eor>"};
    QLatin1String const callTag {"<call:"};
    int const header = text.indexOf(QLatin1String {"<eoh>"}, 0, Qt::CaseInsensitive);
    // 5 is the length of "<eoh>", and equally of "<eor>" further down.
    int pos = header < 0 ? 0 : header + 5;
    LineCounter lines {text};
    while (pos < text.size()) {
      int const end = text.indexOf(eor, pos, Qt::CaseInsensitive);
      int const stretchEnd = end < 0 ? text.size() : end;
      // A lost end tag runs two records into one: every record but the
      // last in the stretch is damaged.
      int start = pos;
      int call = text.indexOf(callTag, pos, Qt::CaseInsensitive);
      QList<int> calls;
      while (call >= 0 && call < stretchEnd) {
        calls << call;
        call = text.indexOf(callTag, call + 1, Qt::CaseInsensitive);
      }
      if (calls.size() >= 2) {
        for (int i = 0; i + 1 < calls.size(); ++i)
          log.damaged << lines.at(calls[i]);
        start = calls.last();
      }
      // Leading whitespace is skipped so that the record's line is that of its first character. A
      // stretch of whitespace only yields neither a record nor a damaged line.
      while (start < stretchEnd && text[start].isSpace())
        ++start;
      if (start < stretchEnd) {
        Record record;
        record.line = lines.at(start);
        // Non-blank text after the last "<eor>" is listed as damaged without being parsed, since
        // its end tag is missing.
        if (end >= 0 && parse(text.mid(start, stretchEnd - start), record))
          log.records << record;
        else
          log.damaged << record.line;
      }
      if (end < 0)
        break;
      pos = end + 5;
    }
    return log;
  }

  bool parse(QString const &text, Record &record)
  {
    // Each field value is trimmed. Calls are upper-cased and the band lower-cased, so the
    // comparisons in select do not depend on the letter case in the file.
    QByteArray const bytes = text.toUtf8();
    auto const fields = adif_reader::readFields(bytes);
    auto const field = [&fields](char const *name) { return fields.text(name).trimmed(); };
    record.call = field("call").toUpper();
    record.band = field("band").toLower();
    record.frequency = frequency_of(field("freq"), record.band);
    record.station_callsign = field("station_callsign").toUpper();
    // Only the first four characters of a locator are kept. An invalid worked grid is cleared and
    // the QSO still counts, while an invalid own grid makes the record fail.
    record.my_grid = field("my_gridsquare").left(4).toUpper();
    record.grid = field("gridsquare").left(4).toUpper();
    if (!valid_locator(record.grid))
      record.grid.clear();
    record.rst_sent = report_of(field("rst_sent"));
    record.rst_rcvd = report_of(field("rst_rcvd"));
    QString const date = field("qso_date");
    QString const dateOff = field("qso_date_off");
    QString const timeOff = field("time_off");
    record.time_on = when(date, field("time_on"));
    // time_off falls back to time_on when time_off is missing or unreadable. Its date comes from
    // qso_date_off, or from qso_date when that is absent.
    record.time_off =
        timeOff.isEmpty() ? record.time_on : when(dateOff.isEmpty() ? date : dateOff, timeOff);
    // For example, time_on 2359 and time_off 0001 with only the start date give a time_off of
    // 00:01 on the following day.
    if (!record.time_off.isValid())
      record.time_off = record.time_on;
    // Logged past midnight with the start date only.
    if (dateOff.isEmpty() && record.time_off < record.time_on)
      record.time_off = record.time_off.addDays(1);
    // A record is whole only with a call, a band, a frequency (from freq or from the band), an own
    // call, a valid own grid and a valid start time. The worked grid and the reports may be empty.
    return !record.call.isEmpty() && !record.band.isEmpty() && !record.frequency.isEmpty() &&
           !record.station_callsign.isEmpty() && valid_locator(record.my_grid) &&
           record.time_on.isValid();
  }

  // freq is taken in MHz: one to five digits, with an optional fraction. A missing, unreadable or
  // zero value gives the band's lower edge from the table, or empty for a band not listed there.
  // 50 to 53 MHz gives "50". Otherwise the result is in kHz, with the fraction cut to three
  // digits: "14.07415" gives "14074" and "7.1" gives "7100".
  QString frequency_of(QString const &freq, QString const &band)
  {
    static QRegularExpression const pattern {QStringLiteral("^([0-9]{1,5})(?:\\.([0-9]*))?$")};
    static QHash<QString, QString> const edges {
        {QStringLiteral("160m"), QStringLiteral("1800")},
        {QStringLiteral("80m"), QStringLiteral("3500")},
        {QStringLiteral("40m"), QStringLiteral("7000")},
        {QStringLiteral("20m"), QStringLiteral("14000")},
        {QStringLiteral("15m"), QStringLiteral("21000")},
        {QStringLiteral("10m"), QStringLiteral("28000")},
        {QStringLiteral("6m"), QStringLiteral("50")},
    };
    auto const match = pattern.match(freq.trimmed());
    int const mhz = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (mhz < 1)
      return edges.value(band);
    if (mhz >= 50 && mhz <= 53)
      return QStringLiteral("50");
    int const khz = (match.captured(2) + QStringLiteral("000")).left(3).toInt();
    return QString::number(qint64 {mhz} * 1000 + khz);
  }

  // Accepts an optional sign and one or two digits. No sign means "+", and the digits are padded
  // to two: "-5" gives "-05", "12" gives "+12". Anything else, "599" included, gives an empty
  // string, which select then lists under no_report.
  QString report_of(QString const &report)
  {
    static QRegularExpression const pattern {QStringLiteral("^([+-]?)([0-9]{1,2})$")};
    auto const match = pattern.match(report.trimmed());
    if (!match.hasMatch())
      return {};
    QString const sign = match.captured(1).isEmpty() ? QStringLiteral("+") : match.captured(1);
    return sign + match.captured(2).rightJustified(2, QLatin1Char('0'));
  }

  // The date must be yyyyMMdd and the time HHmm or HHmmss, all digits, with seconds defaulting to
  // 0. Sizes are checked first, then ranges by QDate and QTime, so a time such as "2460" is
  // invalid. The result is in UTC.
  QDateTime when(QString const &date, QString const &time)
  {
    if (date.size() != 8 || (time.size() != 4 && time.size() != 6) || !all_digits(date) ||
        !all_digits(time))
      return {};
    QDate const day {date.mid(0, 4).toInt(), date.mid(4, 2).toInt(), date.mid(6, 2).toInt()};
    QTime const clock {time.mid(0, 2).toInt(), time.mid(2, 2).toInt(),
                       time.size() == 6 ? time.mid(4, 2).toInt() : 0};
    if (!day.isValid() || !clock.isValid())
      return {};
    return QDateTime {day, clock, Qt::UTC};
  }

  // Counts the records of each own call, then sorts the calls stably by descending count.
  QStringList own_calls(QList<Record> const &records)
  {
    QMap<QString, int> counts;  // in text order
    for (auto const &record : records)
      ++counts[record.station_callsign];
    QStringList calls = counts.keys();
    std::stable_sort(calls.begin(), calls.end(), [&counts](QString const &a, QString const &b) {
      return counts.value(a) > counts.value(b);
    });
    return calls;
  }

  // A grid takes the lead only when its count passes the leader's, so among equal counts the first
  // to reach that count stays. For A, B, B, A the result is B; for A, B, A, B it is A. No records
  // give an empty string.
  QString own_grid(QList<Record> const &records)
  {
    QHash<QString, int> counts;
    QString best;
    int bestCount = 0;
    for (auto const &record : records) {
      int &count = counts[record.my_grid];
      int const before = count++;
      if (before >= bestCount) {
        best = record.my_grid;
        bestCount = count;
      }
    }
    return best;
  }

  // Records under other own calls are set aside by line number. A duplicate has the same call,
  // band and start time in milliseconds: the first one is kept, and each later one is listed as a
  // duplicate but fills the first one's empty grid and reports. The missing-grid and
  // missing-report lists are built only after this merging. The indices stored in taken stay valid
  // because sorting happens after the loop.
  Selection select(QList<Record> const &records, QString const &own_call)
  {
    Selection selection;
    QString const own = own_call.toUpper();
    QHash<QString, int> taken;
    for (auto const &record : records) {
      if (record.station_callsign != own) {
        selection.other_call << record.line;
        continue;
      }
      QString const key = record.call + QLatin1Char(' ') + record.band + QLatin1Char(' ') +
                          QString::number(record.time_on.toMSecsSinceEpoch());
      auto const found = taken.constFind(key);
      if (found == taken.constEnd()) {
        taken.insert(key, selection.records.size());
        selection.records << record;
        continue;
      }
      selection.duplicates << record.line;
      Record &first = selection.records[*found];
      for (auto field : {&Record::grid, &Record::rst_sent, &Record::rst_rcvd})
        if ((first.*field).isEmpty())
          first.*field = record.*field;
    }
    for (auto const &record : selection.records) {
      if (record.grid.isEmpty())
        selection.no_grid << record.line;
      if (record.rst_sent.isEmpty() || record.rst_rcvd.isEmpty())
        selection.no_report << record.line;
    }
    std::stable_sort(selection.records.begin(), selection.records.end(),
                     [](Record const &a, Record const &b) { return a.time_off < b.time_off; });
    return selection;
  }

  // Makes one scoring QSO per record, in the order given.
  QList<contest_score::Qso> score_qsos(QList<Record> const &records)
  {
    QList<contest_score::Qso> qsos;
    qsos.reserve(records.size());
    for (auto const &record : records)
      qsos << contest_score::Qso {record.call, record.band, record.grid};
    return qsos;
  }

  // Each header line is written only when its value, after one_line and trimming, is non-empty.
  // CATEGORY-MODE is always DIGI. QSO lines follow in the order given, then END-OF-LOG.
  QString document(Header const &header, QList<Record> const &records, Contest const &contest)
  {
    QString text = QStringLiteral("START-OF-LOG: 3.0\n");
    auto const line = [&text](char const *tag, QString const &value) {
      QString const clean = one_line(value).trimmed();
      if (!clean.isEmpty())
        text += QLatin1String(tag) + QLatin1String(": ") + clean + QLatin1Char('\n');
    };
    line("CONTEST", header.contest);
    line("CALLSIGN", header.callsign);
    line("LOCATION", header.location);
    line("CATEGORY-OPERATOR", header.category_operator);
    line("CATEGORY-ASSISTED", header.category_assisted);
    line("CATEGORY-BAND", header.category_band);
    line("CATEGORY-POWER", header.category_power);
    line("CATEGORY-MODE", QStringLiteral("DIGI"));
    line("CATEGORY-TRANSMITTER", header.category_transmitter);
    line("CATEGORY-STATION", header.category_station);
    line("CATEGORY-OVERLAY", header.category_overlay);
    line("CLAIMED-SCORE", header.claimed_score);
    line("GRID-LOCATOR", header.grid_locator);
    // The operator list may need several OPERATORS lines. An empty list gives one empty line,
    // which line() drops.
    for (auto const &operators : operator_lines(one_line(header.operators)))
      line("OPERATORS", operators);
    line("NAME", header.name);
    line("ADDRESS", header.address1);
    line("ADDRESS", header.address2);
    line("EMAIL", header.email);
    line("CLUB", header.club);
    line("SOAPBOX", header.soapbox);
    line("CREATED-BY", header.created_by);
    // The reservation assumes about 80 characters per QSO line; it affects allocation only.
    text.reserve(text.size() + records.size() * 80 + 16);
    for (auto const &record : records)
      text += qso_line(record, contest) + QLatin1Char('\n');
    text += QStringLiteral("END-OF-LOG:\n");
    return text;
  }

  // Fields are joined by single spaces. Padding never truncates, so an overlong value widens its
  // column. The date and time come from time_off, and a missing worked grid is written as "ZZ00".
  QString qso_line(Record const &record, Contest const &contest)
  {
    auto const left = [](QString const &value, int n) {
      return one_line(value).leftJustified(n, QLatin1Char(' '), false);
    };
    QString const worked = record.grid.isEmpty() ? QStringLiteral("ZZ00") : one_line(record.grid);
    QStringList fields {QStringLiteral("QSO:"),
                        one_line(record.frequency).rightJustified(5, QLatin1Char(' '), false),
                        QStringLiteral("DG"),
                        record.time_off.toString(QStringLiteral("yyyy-MM-dd")),
                        record.time_off.toString(QStringLiteral("HHmm")),
                        left(record.station_callsign, 13)};
    // With reports, the order is own report, own grid, call, received report, worked grid; a
    // missing report becomes MISSING_REPORT.
    if (contest.report_exchange) {
      auto const report = [](QString const &r) { return r.isEmpty() ? MISSING_REPORT : r; };
      fields << left(report(record.rst_sent), 3) << left(record.my_grid, 4) << left(record.call, 13)
             << left(report(record.rst_rcvd), 3) << worked;
    } else {
      // Without reports, the own grid is padded to 8 and the call to 13; transmitter_id adds the
      // worked grid padded to 12, then "0".
      fields << left(record.my_grid, 8) << left(record.call, 13);
      if (contest.transmitter_id)
        fields << worked.leftJustified(12, QLatin1Char(' '), false) << QStringLiteral("0");
      else
        fields << worked;
    }
    return fields.join(QLatin1Char(' '));
  }

  // Commas and runs of whitespace separate the calls, which are packed into lines of at most 64
  // characters. A single word longer than 64 stays alone on its line.
  QStringList operator_lines(QString const &operators)
  {
    constexpr int room = 64;
    QString text = operators;
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    QStringList const words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString current;
    for (auto const &word : words) {
      if (!current.isEmpty() && current.size() + 1 + word.size() > room) {
        lines << current;
        current.clear();
      }
      current += (current.isEmpty() ? QString {} : QStringLiteral(" ")) + word;
    }
    lines << current;
    return lines;
  }

  // Lists at most twelve numbers and adds ", ..." when there are more; an empty list gives an
  // empty string.
  QString line_list(QList<int> const &lines)
  {
    QStringList numbers;
    for (int i = 0; i < lines.size() && i < 12; ++i)
      numbers << QString::number(lines[i]);
    QString text = numbers.join(QStringLiteral(", "));
    if (lines.size() > 12)
      text += QStringLiteral(", ...");
    return text;
  }

  // Only a lower-case ".adi" is removed: "log.adi" gives "log.cbr", while "log.ADI" gives
  // "log.ADI.cbr".
  QString file_name(QString const &log)
  {
    QString name = log;
    if (name.endsWith(QLatin1String(".adi")))
      name.chop(4);
    return name + QStringLiteral(".cbr");
  }
}

// Any activity not listed gives a default Contest, with an empty name and empty choice lists.
cabrillo::Contest contest_cabrillo(int activity)
{
  switch (activity) {
  case contest_rules::ww_digi:
    return cabrillo::ww_digi();
  case contest_rules::arrl_digi:
    return cabrillo::arrl_digi();
  case contest_rules::ybdxpi_ft8:
    return cabrillo::ybdxpi();
  case contest_rules::ft_challenge:
    return cabrillo::ft_challenge();
  default:
    return {};
  }
}
