/*
 * Turns decoder settings into the shared dec_params_t block and copies it into a memory segment.
 * Bandwidth choices come from a fixed table, and modes map to a stop value and a numeric code. The
 * period's UTC stamp comes either from the clock or from a file name. fill writes the fields and
 * bumps the request counter, and copy_to_segment then copies the whole block or only its tail.
 */
#include "mainwindow/decode_request.h"

#include <array>
#include <cmath>
#include <cstring>

#include <QRegularExpression>

namespace
{
  // Entry 0 has -1 for both edges, the waterfall-width choice, and decode_bandwidth falls back to
  // it for any index out of range.
  constexpr std::array<decode_request::Bandwidth, 14> table {{
      {-1, -1, "Waterfall width (default)"},
      {100, 3200, "100-3200 Hz"},
      {100, 3100, "100-3100 Hz"},
      {100, 3000, "100-3000 Hz"},
      {200, 3200, "200-3200 Hz"},
      {200, 3100, "200-3100 Hz"},
      {200, 3000, "200-3000 Hz"},
      {200, 2800, "200-2800 Hz"},
      {200, 2500, "200-2500 Hz"},
      {200, 2400, "200-2400 Hz"},
      {0, 5000, "0-5000 Hz (testing only)"},
      {50, 3650, "50-3650 Hz"},
      {300, 3300, "300-3300 Hz"},
      {100, 3300, "100-3300 Hz"},
  }};

  // Latin-1, blank-padded on the right, not NUL-terminated.
  template <std::size_t N>
  void text(char (&field)[N], QString const &value)
  {
    // Cut to N bytes first so the copy never runs past the field; for example, N=6 and "K1ABC"
    // gives K1ABC followed by one blank.
    QByteArray const bytes = value.toLatin1().left(static_cast<int>(N));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }

  constexpr std::size_t params_offset = offsetof(dec_data_t, params);
  // Byte offset of utc_time within the whole dec_data_t, where a copy without new data starts.
  constexpr std::size_t from_utc_time = params_offset + offsetof(dec_params_t, utc_time);
}

decode_request::Bandwidth decode_request::decode_bandwidth(int index)
{
  if (index < 0 || index >= static_cast<int>(table.size()))
    return table[0];
  return table[static_cast<std::size_t>(index)];
}

int decode_request::stop_half_symbol(QString const &mode, bool swl, bool ft8EarlyStart,
                                     bool superFoxAndHound, bool decodeAt52s)
{
  if (mode == QLatin1String("FT8")) {
    if (swl)
      return 51;
    // swl wins over everything; 48 applies only when superFoxAndHound is false.
    if (ft8EarlyStart && !superFoxAndHound)
      return 48;
    return 49;
  }
  if (mode == QLatin1String("FT4"))
    return 21;
  if (mode == QLatin1String("FT2"))
    return 22;
  // Any mode not matched above falls through to 179.
  if (mode.startsWith(QLatin1String("JT")) || mode == QLatin1String("T10"))
    return decodeAt52s ? 179 : 173;
  if (mode.startsWith(QLatin1String("WSPR")))
    return 396;
  return 179;
}

std::optional<int> decode_request::mode_code(QString const &mode)
{
  if (mode == QLatin1String("FT8"))
    return 8;
  if (mode == QLatin1String("FT4"))
    return 4;
  if (mode == QLatin1String("FT2"))
    return 52;
  if (mode == QLatin1String("JT9+JT65"))
    return 74;
  if (mode == QLatin1String("JT9"))
    return 9;
  if (mode == QLatin1String("JT65"))
    return 65;
  if (mode == QLatin1String("T10"))
    return 10;
  return std::nullopt;
}

int decode_request::live_utc_time(QDateTime const &utcNow, QString const &mode, double period)
{
  if (mode.startsWith(QLatin1String("FT"))) {
    // The clock is shifted by 2 - period seconds, then the seconds are rounded down to a multiple
    // of period, giving hhmmss. With period 15, 12:00:14 becomes 12:00:01, and 1 - fmod(1,15) = 0
    // gives 120000.
    QTime const t = utcNow.toUTC().addMSecs(static_cast<qint64>((2.0 - period) * 1000)).time();
    double const s = t.second();
    return t.hour() * 10000 + t.minute() * 100 + static_cast<int>(s - std::fmod(s, period));
  }
  QTime const t = utcNow.toUTC().time();
  int minute = t.minute();
  // Gives hhmm, with the minute rounded down to a multiple of period/60; with period 120, 12:07
  // gives n=2 and so 1206.
  if (period >= 60) {
    int const n = qMax(1, static_cast<int>(period) / 60);
    minute -= minute % n;
  }
  return t.hour() * 100 + minute;
}

std::optional<int> decode_request::name_utc_time(QString const &fileName)
{
  // Six digits, an underscore, hhmm and optional ss, then a dot or the end; for example,
  // 000000_1230.wav gives 123000.
  static QRegularExpression const re {QStringLiteral("^[0-9]{6}_([0-9]{4})([0-9]{2})?(\\.|$)")};
  auto const m = re.match(fileName);
  if (!m.hasMatch())
    return std::nullopt;
  int const hhmm = m.captured(1).toInt();
  int const ss = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
  if (hhmm / 100 > 23 || hhmm % 100 > 59 || ss > 59)
    return std::nullopt;
  return hhmm * 100 + ss;
}

void decode_request::fill(dec_params_t &p, Fields const &f)
{
  text(p.my_call, f.myCall);
  text(p.my_base_call, f.myBaseCall);
  text(p.dx_call, f.dxCall);
  text(p.dx_base_call, f.dxBaseCall);
  text(p.dx_grid, f.dxGrid);
  if (auto const code = mode_code(f.mode))
    p.mode_code = *code;
  if (f.mode == QLatin1String("T10"))
    p.tx_mode_code = 10;
  if (f.mode == QLatin1String("T10") || f.mode == QLatin1String("JT9+JT65"))
    p.mode_constant = 20;
  p.period_s = static_cast<std::int32_t>(f.period);
  p.utc_time = f.utcTime;
  p.rx_freq = f.rxFreq;
  p.tx_freq = f.txFreq;
  p.freq_low = f.freqLow;
  p.freq_high = f.freqHigh;
  p.new_data = f.newData ? 1 : 0;
  p.decode_again = f.newData ? 0 : 1;
  p.disk_data = f.diskData ? 1 : 0;
  p.tx_msg_number = f.txMessage;
  // Incremented, not set, so p must keep its count from call to call.
  p.request_count += 1;
}

std::size_t decode_request::copy_to_segment(dec_data_t const &block, void *segment,
                                            std::size_t segmentSize)
{
  auto const *from = reinterpret_cast<char const *>(&block);
  auto *to = static_cast<char *>(segment);
  // With new data the whole block is copied, cut to segmentSize; the return value is the number of
  // bytes copied.
  if (block.params.new_data) {
    std::size_t const n = std::min(sizeof(dec_data_t), segmentSize);
    std::memcpy(to, from, n);
    return n;
  }
  // Otherwise only the bytes from utc_time on are refreshed at the same offset, leaving earlier
  // fields in the segment untouched. A segment too small to reach utc_time gets nothing.
  if (segmentSize <= from_utc_time)
    return 0;
  std::size_t const n = std::min(sizeof(dec_data_t) - from_utc_time, segmentSize - from_utc_time);
  std::memcpy(to + from_utc_time, from + from_utc_time, n);
  return n;
}
