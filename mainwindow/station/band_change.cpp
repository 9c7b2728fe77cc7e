// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/band_change.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>
#include <QTextStream>

#include "core/radio.h"

namespace
{
  // kHz of the standard FT8 dial frequencies the Fox/Hound rules know.
  constexpr int standard_ft8_khz[] = {1810,  1840,  1908,  3573,  5357,  7074,  10136, 14074,
                                      18100, 21074, 24915, 28074, 40680, 50313, 70154};
}

QString band_change::dial_header_line(QDateTime const &utc, quint64 dialHz, QString const &mode,
                                      QString const &version)
{
  QString line;
  QTextStream out {&line};
  // Twelve significant digits keep the dial to the hertz in the shortest form: 144,174,250 Hz
  // prints as 144.17425, where the stream's default six digits would round it to 144.174.
  out.setRealNumberPrecision(12);
  out << utc.toString(QStringLiteral("yyyyMMdd_hhmmss")) << "  " << dialHz / 1.e6 << " MHz  "
      << mode << " KOVA v" << version;
  return line;
}

int band_change::period_phase(qint64 secondsOfDay, QString const &mode, int msk144Period)
{
  // Modes not listed, and MSK144 without a positive period, use 60 s.
  double period = 60.0;
  if (mode == QLatin1String("FT8"))
    period = 15.0;
  else if (mode == QLatin1String("FT4"))
    period = 7.5;
  else if (mode == QLatin1String("FT2"))
    period = 3.75;
  else if (mode == QLatin1String("MSK144") && msk144Period > 0)
    period = msk144Period;
  // The whole seconds are folded into the period and truncated: FT4 at second 37 gives fmod(37,
  // 7.5) = 7.0, so 7.
  return static_cast<int>(std::fmod(static_cast<double>(secondsOfDay), period));
}

bool band_change::resets_history(quint64 newDialHz, quint64 lastDialHz)
{
  // The distance is taken as larger minus smaller so the unsigned subtraction never wraps. A move
  // of exactly 1 MHz does not reset.
  quint64 const d = newDialHz > lastDialHz ? newDialHz - lastDialHz : lastDialHz - newDialHz;
  return d > 1000000;
}

bool band_change::on_standard_ft8(quint64 dialHz)
{
  // Whole kHz, truncated: 14,076,999 Hz is 14076 and lies inside 14073..14076 around 14074, but
  // 14,077,000 Hz does not.
  auto const khz = static_cast<qint64>(dialHz / 1000);
  for (int const standard : standard_ft8_khz)
    if (khz >= standard - 1 && khz <= standard + 2)
      return true;
  return false;
}

band_change::Seen band_change::classify(QString const &band, QString const &lastBand,
                                        QString const &comboText, bool ownChangeRecent)
{
  // The order matters. An empty band equal to an empty last band counts as same, not unknown. The
  // window's own recent change matters only once both bands are known and differ.
  if (band == lastBand || band == comboText)
    return Seen::same;
  if (lastBand.isEmpty() || band.isEmpty())
    return Seen::unknown;
  if (ownChangeRecent)
    return Seen::settling;
  return Seen::rig;
}

bool band_change::reapplies_xit(XitReport const &report)
{
  if (!report.split)
    return false;
  if (!report.ptt)
    return true;
  // While sending, the QSY permission alone decides. Otherwise the rig may move only when PTT is
  // neither asked for nor being released.
  bool const mayMove = report.transmitting ? report.qsyAllowed : !report.pttBusy;
  return mayMove && report.seen != Seen::rig;
}

bool band_change::emulated_split_follows(SplitView const &view)
{
  return view.emulated && view.ptt && view.split && !view.wheelHeld && view.seen == Seen::rig &&
         !view.band.isEmpty() && view.rxBand != view.band;
}

quint64 band_change::shown_dial(DialShown const &view,
                                std::function<QString(quint64)> const &bandOf)
{
  bool const keyedSplit = view.ptt && view.split;
  // The transmit frequency is used only when keyed in split and known. Otherwise the receive
  // frequency is used.
  quint64 f = keyedSplit && view.tx != 0 ? view.tx : view.rx;
  // Precedence runs from rig report to window dial to the wheel's pending dial, each overriding
  // the one before.
  if (f == 0 || view.windowDial)
    f = view.dial;
  if (view.wheelHeld && view.pendingDial != 0)
    f = view.pendingDial;
  // For example, with 20m shown last, tx 14.076 MHz (20m) and rx 7.074 MHz (40m), the label shows
  // 7.074 MHz.
  if (keyedSplit && !view.wheelHeld) {
    QString const rxBand = bandOf(view.rx);
    if (bandOf(f) == view.lastBand && !rxBand.isEmpty() && rxBand != view.lastBand)
      f = view.rx;
  }
  return f;
}

int band_change::step_at(QString const &text, std::function<int(int)> const &advance, int x0, int x)
{
  int const n = text.size();
  auto const over = [&](int at) {
    // The character must be a digit whose pixel span [advance(at), advance(at+1)) holds x. A
    // non-digit at the checked place falls through to 1 kHz.
    return at >= 0 && text.at(at).isDigit() && x0 + advance(at) <= x && x < x0 + advance(at + 1);
  };
  if (n > 7 && over(n - 7))
    return 100000;
  if (n > 6 && over(n - 6))
    return 10000;
  return 1000;
}

band_change::Wheel band_change::wheel(int collected, int delta)
{
  int const sum = collected + delta;
  // Less than a notch either way steps nothing and keeps the whole sum. Otherwise the division
  // truncates toward zero: 150 gives 1 step and 30 kept, and -250 gives -2 steps and -10 kept.
  if (sum > -120 && sum < 120)
    return {0, sum};
  return {sum / 120, sum % 120};
}

std::optional<quint64> band_change::step_target(quint64 base, qint64 delta,
                                                std::function<QString(quint64)> const &bandOf)
{
  if (base == 0)
    return std::nullopt;
  // A negative step as large as base would reach 0 or wrap the unsigned dial. For example, base
  // 1000 with delta -1000 gives none.
  if (delta < 0 && static_cast<quint64>(-delta) >= base)
    return std::nullopt;
  quint64 const target =
      delta < 0 ? base - static_cast<quint64>(-delta) : base + static_cast<quint64>(delta);
  // Only the band names are compared, so both frequencies must map to the same name.
  if (bandOf(target) != bandOf(base))
    return std::nullopt;
  return target;
}

std::optional<band_change::Qsy> band_change::scheduler_entry(QString const &entry, bool mixed)
{
  int const blank = entry.indexOf(QLatin1Char(' '));
  QString number = blank < 0 ? entry : entry.left(blank);
  // Every "*" is removed from the part before the first blank, not only a leading one.
  number = number.remove(QLatin1Char('*')).trimmed();
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  // MHz with at most six decimals, read as whole hertz without floating
  // point: "14.074" and "14.074000" are both 14,074,000 Hz.
  int const point = number.indexOf(QLatin1Char('.'));
  QString const whole = point < 0 ? number : number.left(point);
  QString fraction = point < 0 ? QString {} : number.mid(point + 1);
  if (whole.isEmpty() || fraction.size() > 6)
    return std::nullopt;
  for (QChar const c : whole + fraction)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return std::nullopt;
  // Padding makes the fraction count hertz: "14.074" has whole 14 and fraction "074000", giving
  // 14×1,000,000 + 74,000 = 14,074,000 Hz.
  fraction = fraction.leftJustified(6, QLatin1Char('0'));
  bool ok = false;
  quint64 const mhz = whole.toULongLong(&ok);
  // Above 100 GHz is no dial of any band.
  if (!ok || mhz > 100000)
    return std::nullopt;
  quint64 const hz = mhz * 1000000 + fraction.toULongLong();
  if (hz == 0)
    return std::nullopt;
  Qsy qsy;
  qsy.hz = hz;
  // A mixed slot ignores the entry's mode text. Otherwise the mode is up to four characters after
  // the first blank, and an entry with no blank has an empty mode.
  if (mixed) {
    qsy.mode = QStringLiteral("JT9+JT65");
  } else if (blank >= 0) {
    qsy.mode = entry.mid(blank + 1, 4);
    if (qsy.mode == QLatin1String("WSPR"))
      qsy.mode = QStringLiteral("WSPR-2");
  }
  return qsy;
}

QList<quint64> band_change::button_frequencies(QList<BandRow> const &rows)
{
  QList<quint64> preferred;
  QList<quint64> all;
  for (auto const &row : rows) {
    if (!all.contains(row.frequency))
      all << row.frequency;
    if (row.preferred && !preferred.contains(row.frequency))
      preferred << row.frequency;
  }
  // The chosen list is sorted in place, and the first-seen deduplication above makes it strictly
  // rising.
  auto &chosen = preferred.isEmpty() ? all : preferred;
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

QString band_change::button_label(quint64 f, QString const &band, bool ambiguous)
{
  if (ambiguous) {
    // Trailing zeros and then a bare point are dropped: 7,000,000 Hz goes from "7.000000" to "7."
    // to "7".
    QString text = QString::number(f / 1e6, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
      text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
      text.chop(1);
    return text;
  }
  static QRegularExpression const metres {QStringLiteral("^\\d+m$")};
  // "20m" becomes "20". "70cm" fails the digits-then-m pattern and stays whole.
  return metres.match(band).hasMatch() ? band.chopped(1) : band;
}

QString band_change::button_mhz(quint64 f, int keep, QLocale const &locale)
{
  QString text = Radio::frequency_MHz_string(f, locale);
  int const point = text.indexOf(locale.decimalPoint());
  if (point >= 0) {
    // Zeros are chopped only while more than keep decimals remain. With keep 3, "7.000000" stops
    // at "7.000", while keep 0 reduces it to "7".
    while (text.size() - point - 1 > keep && text.endsWith(QLatin1Char('0')))
      text.chop(1);
    if (text.endsWith(locale.decimalPoint()))
      text.chop(1);
  }
  return text + QStringLiteral(" MHz");
}

int band_change::due_slot(QList<Slot> const &entries, QTime const &utc, bool on, bool txEnabled)
{
  // The slot check fires only in second 1 of minutes 0, 5, …, 55.
  if (!on || txEnabled || !utc.isValid() || utc.minute() % 5 != 0 || utc.second() != 1)
    return -1;
  // The hour and minute are compared as zero-padded two-digit text, matching how the slots store
  // them.
  QString const hh = utc.toString(QStringLiteral("hh"));
  QString const mm = utc.toString(QStringLiteral("mm"));
  for (int i = 0; i < entries.size(); ++i) {
    // The first empty slot ends the search, so any slots after it are never reached.
    if (entries[i].band.isEmpty())
      return -1;
    if (entries[i].hh == hh && entries[i].mm == mm)
      return i;
  }
  return -1;
}
