// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/decoder_output.h"

#include <cmath>

#include <QRegularExpression>

namespace
{
  // Only the first occurrence of the tag counts. With width 5, "<ncand>   12x" gives "   12",
  // trimmed to "12". Fewer than width characters left gives the rest of the line.
  QByteArray field(QByteArray const &line, char const *tag, int width)
  {
    int const at = line.indexOf(tag);
    if (at < 0)
      return {};
    return line.mid(at + static_cast<int>(qstrlen(tag)), width).trimmed();
  }

  // Text such as "", "12a" or " 3 " fails the conversion and reads as 0, while "-3" is accepted.
  int plainInt(QByteArray const &text)
  {
    bool ok = false;
    int const value = text.toInt(&ok, 10);
    return ok ? value : 0;
  }
}

// The prefixes are tested in this order, and any other line, an empty one included, counts as a
// decode.
decoder_output::Kind decoder_output::classify(QByteArray const &line)
{
  if (line.startsWith("<DecodeDeleted>"))
    return Kind::Deleted;
  if (line.startsWith("<BackgroundFinished>"))
    return Kind::BackgroundFinished;
  if (line.startsWith("<DecodeFinished>"))
    return Kind::DecodeFinished;
  return Kind::Decode;
}

int decoder_output::tag_int(QByteArray const &line, char const *tag, int width)
{
  return plainInt(field(line, tag, width));
}

QString decoder_output::tag_text(QByteArray const &line, char const *tag, int width)
{
  return QString::fromLatin1(field(line, tag, width));
}

decoder_output::DecodeFinished decoder_output::decode_finished(QByteArray const &line)
{
  DecodeFinished f;
  // The count starts at character 20 and ends at the first non-digit, so the
  // tags that follow on the same line are not read into it.
  int i = 20;
  while (i < line.size() && line.at(i) == ' ')
    ++i;
  int const start = i;
  if (i < line.size() && line.at(i) == '-')
    ++i;
  while (i < line.size() && line.at(i) >= '0' && line.at(i) <= '9')
    ++i;
  f.count = plainInt(line.mid(start, i - start));
  f.candidates = tag_int(line, "<ncand>", 5);
  f.avgDt = tag_text(line, "<avexdt>", 6);
  // An "<rxm>" tag that holds only blanks still sets hasRxMembers, with empty rxMembers.
  f.hasRxMembers = line.contains("<rxm>");
  f.rxMembers = tag_text(line, "<rxm>", 3);
  if (line.contains("<req>")) {
    // The request number runs to the end of its digits.
    int const at = line.indexOf("<req>") + 5;
    int j = at;
    while (j < line.size() && line.at(j) >= '0' && line.at(j) <= '9')
      ++j;
    bool ok = false;
    int const value = line.mid(at, j - at).toInt(&ok, 10);
    if (ok)
      f.request = value;
  }
  return f;
}

decoder_output::BackgroundFinished decoder_output::background_finished(QByteArray const &line)
{
  BackgroundFinished b;
  b.units = tag_int(line, "<units>", 3);
  b.messages = tag_int(line, "<msgs>", 4);
  b.seconds = tag_text(line, "<secs>", 6);
  b.aborted = tag_text(line, "<abort>", 1) == QLatin1String("1");
  return b;
}

bool decoder_output::closes_request(DecodeFinished const &finished, int currentRequest)
{
  // A finish without a request number closes whatever request is outstanding.
  return !finished.request || *finished.request == currentRequest;
}

QString decoder_output::lag_text(LagInputs const &in)
{
  // The period in seconds becomes whole milliseconds. A period of 0 or less returns empty below,
  // before any division by it.
  qint64 const p = static_cast<qint64>(in.period * 1000);
  qint64 ms = 0;
  if (!in.decodeButton && !in.replay) {
    if (p <= 0)
      return {};
    // From the end of the period in which the decode was asked for.
    ms = in.nowMs - in.syncShiftMs - p * (in.requestMs / p + 1);
  } else if (in.replay && in.mode.startsWith(QLatin1String("FT"))) {
    // The constant is chosen in this order: FT4 or FT2 first, then swl, then a missing early start
    // or superFoxHound, else -1200.
    qint64 k = -1200;
    if (in.mode == QLatin1String("FT4") || in.mode == QLatin1String("FT2"))
      k = -1430;
    else if (in.swl)
      k = -300;
    else if (!in.ft8EarlyStart || in.superFoxHound)
      k = -900;
    ms = in.nowMs - in.requestMs - in.syncShiftMs + k;
  } else {
    return {};
  }
  float const lag = static_cast<float>(ms) / 1000.0f;
  QString const text = QString::number(lag, 'f', 2);
  // Only a positive lag gets a '+'. Zero shows as "0.00", and a negative value keeps the '-' from
  // QString::number.
  return lag > 0 ? QLatin1Char('+') + text : text;
}

std::optional<double> decoder_output::avg_dt(QString const &text)
{
  // The pattern accepts "1.", ".5" and "-0.12", and refuses "1e3", "inf" and "". It is compiled
  // once.
  static QRegularExpression const plain {QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$")};
  QString const t = text.trimmed();
  if (!plain.match(t).hasMatch())
    return std::nullopt;
  bool ok = false;
  double const value = t.toDouble(&ok);
  if (!ok)
    return std::nullopt;
  return value;
}

std::optional<decoder_output::ClockWarning> decoder_output::clock_warning(QString const &mode,
                                                                          QString const &avgDt)
{
  // Thresholds are in hundredths of a second, since the average is multiplied by 100 below. For
  // FT8, an average of 0.9 gives 90, above 75 and not above 150, so yellow with checkTime true.
  // The int cast truncates, so 0.759 gives 75 and stays unwarned.
  int x = 0;
  if (mode == QLatin1String("FT8"))
    x = 75;
  else if (mode == QLatin1String("FT4"))
    x = 40;
  else if (mode == QLatin1String("FT2"))
    x = 20;
  else
    return std::nullopt;
  // A text that is no number reads as 0: the clock is taken as on time,
  // whatever an earlier period said.
  double const avg = avg_dt(avgDt).value_or(0.0);
  // Six characters hold no more than 999999: bounded before it is an int.
  int const a = static_cast<int>(std::fmin(std::fabs(avg), 1.0e6) * 100);
  if (a <= x)
    return ClockWarning {QStringLiteral("#fdedc5"), false};
  if (a <= 2 * x)
    return ClockWarning {QStringLiteral("#ffff00"), true};
  return ClockWarning {QStringLiteral("#ff8000"), true};
}

// A cap of 0 or less falls back to default_cap.
decoder_output::LineBuffer::LineBuffer(int cap)
  : m_cap {cap > 0 ? cap : default_cap}
{}

void decoder_output::LineBuffer::append(QByteArray const &bytes)
{
  // A line may arrive over several calls, and m_pending carries its start. With cap 4,
  // "abcdefg\nxy" yields the line "abcd", and "xy" waits for its line feed.
  int from = 0;
  while (from < bytes.size()) {
    int const lf = bytes.indexOf('\n', from);
    int const end = lf < 0 ? bytes.size() : lf;
    if (!m_discarding) {
      int const room = m_cap - m_pending.size();
      int const take = qMin(room, end - from);
      m_pending.append(bytes.constData() + from, take);
      if (take < end - from)
        m_discarding = true;
    }
    if (lf < 0)
      break;
    // Only a CR kept within the cap is removed. When a line was cut, its CR was dropped with the
    // rest.
    if (m_pending.endsWith('\r'))
      m_pending.chop(1);
    m_lines.append(m_pending);
    m_pending.clear();
    m_discarding = false;
    from = lf + 1;
  }
}

std::optional<QByteArray> decoder_output::LineBuffer::take()
{
  if (m_lines.isEmpty())
    return std::nullopt;
  // Lines come out in the order they arrived.
  return m_lines.takeFirst();
}

bool decoder_output::LineBuffer::hasLine() const
{
  return !m_lines.isEmpty();
}

void decoder_output::LineBuffer::clear()
{
  // The partly received line is dropped too, so the next bytes start a new line.
  m_pending.clear();
  m_lines.clear();
  m_discarding = false;
}
