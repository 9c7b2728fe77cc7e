// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/decode_request.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <QRegularExpression>

#include "core/radio.h"
#include "core/textrules.h"
#include "mainwindow/station/band_change.h"

namespace
{
  // Decode range rows in the order the setting stores them. Row 0 carries -1 for both edges where
  // every other row names its edges in hertz, and decode_bandwidth returns it for any index
  // outside 0 to 13.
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
    // The value is cut to the field's length before copying, so memcpy never writes past N. A
    // 10-character value into a 6-byte field keeps its first six bytes.
    QByteArray const bytes = value.toLatin1().left(static_cast<int>(N));
    // The whole field is blanked first and the value then copied over its start. "ABC" in a 6-byte
    // field leaves "ABC   ", and an empty value leaves six blanks.
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }

  // This is the byte offset of the record's time stamp inside the whole block. copy_to_segment
  // starts its partial copy here.
  constexpr std::size_t params_offset = offsetof(dec_data_t, params);
  constexpr std::size_t from_utc_time = params_offset + offsetof(dec_params_t, utc_time);
}

decode_request::Bandwidth decode_request::decode_bandwidth(int index)
{
  // An index of -1 or 14 both give row 0, and index 3 gives the 100-3000 Hz row.
  if (index < 0 || index >= static_cast<int>(table.size()))
    return table[0];
  return table[static_cast<std::size_t>(index)];
}

int decode_request::stop_half_symbol(QString const &mode, bool swl, bool ft8EarlyStart,
                                     bool superFoxAndHound, bool decodeAt52s)
{
  // In FT8 the SWL setting wins over early start. Early start counts only when not running
  // SuperFox-and-Hound.
  if (mode == QLatin1String("FT8")) {
    if (swl)
      return 51;
    if (ft8EarlyStart && !superFoxAndHound)
      return 48;
    return 49;
  }
  if (mode == QLatin1String("FT4"))
    return 21;
  if (mode == QLatin1String("FT2"))
    return 22;
  // The JT prefix covers JT9, JT65 and JT9+JT65 alike.
  if (mode.startsWith(QLatin1String("JT")) || mode == QLatin1String("T10"))
    return decodeAt52s ? 179 : 173;
  if (mode.startsWith(QLatin1String("WSPR")))
    return 396;
  // Any mode not named above gets the same step as the JT modes with decodeAt52s set.
  return 179;
}

// Modes are matched as exact strings. A mode matching none, such as WSPR, gives nullopt, and fill
// then leaves the record's mode code as it was.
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
    // The clock is shifted by 2 - period seconds, and the second is then rounded down to the
    // period. With period 15, a call at 12:34:29 becomes 12:34:16, rounds to second 15 and gives
    // 123415. A call at 12:34:14 becomes 12:34:01 and gives 123400.
    QTime const t = utcNow.toUTC().addMSecs(static_cast<qint64>((2.0 - period) * 1000)).time();
    double const s = t.second();
    // With a 7.5 s period, second 14 rounds down to 7.5, and the int cast makes that 7.
    return t.hour() * 10000 + t.minute() * 100 + static_cast<int>(s - std::fmod(s, period));
  }
  QTime const t = utcNow.toUTC().time();
  int minute = t.minute();
  // Only periods of a minute or more round the minute. With period 120, n is 2, so minute 35
  // becomes 34. Period 60 leaves the minute unchanged.
  if (period >= 60) {
    int const n = qMax(1, static_cast<int>(period) / 60);
    minute -= minute % n;
  }
  return t.hour() * 100 + minute;
}

std::optional<int> decode_request::name_utc_time(QString const &fileName)
{
  // The pattern is anchored at the start, so only a bare name matches and a leading path fails.
  // "230415_1230.wav" gives 123000, "230415_123045" gives 123045, and "230415_2460.wav" is
  // rejected by the range check below.
  static QRegularExpression const re {QStringLiteral("^[0-9]{6}_([0-9]{4})([0-9]{2})?(\\.|$)")};
  auto const m = re.match(fileName);
  if (!m.hasMatch())
    return std::nullopt;
  int const hhmm = m.captured(1).toInt();
  // The optional seconds group captures nothing for a four-digit time, so seconds default to 0.
  int const ss = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
  if (hhmm / 100 > 23 || hhmm % 100 > 59 || ss > 59)
    return std::nullopt;
  return hhmm * 100 + ss;
}

int decode_request::dial_range_code(quint64 dialHz)
{
  // 14.074 MHz gives 5, exactly 30 MHz gives 15, and 144 MHz gives 50.
  if (dialHz < 30000000)
    return 5;
  if (dialHz < 100000000)
    return 15;
  return 50;
}

bool decode_request::calling_dx(bool hint, QString const &dxCall, bool txEnabled,
                                bool txOffDuringDxQso, QString const &msgSent)
{
  return hint && !dxCall.isEmpty() && (txEnabled || txOffDuringDxQso) &&
         msgSent.startsWith(dxCall + QLatin1Char(' '));
}

QString decode_request::dx_base_call(QString const &dxCall)
{
  // A call must have three or more characters to get a base call.
  return dxCall.size() > 2 ? Radio::base_callsign(dxCall) : QString {};
}

// Some record fields are written only under conditions: mode_code, tx_mode_code and
// not_calling_dx. The record therefore has to persist between requests, because those fields keep
// their earlier values when their case does not apply.
void decode_request::fill(dec_params_t &p, Fields const &f)
{
  text(p.my_call, f.myCall);
  text(p.my_base_call, f.myBaseCall);
  text(p.dx_call, f.dxCall);
  text(p.dx_base_call, f.dxBaseCall);
  text(p.dx_grid, f.dxGrid);
  p.dial_range_code = dial_range_code(f.dialHz);
  p.qso_progress = f.qsoProgress;
  if (auto const code = mode_code(f.mode))
    p.mode_code = *code;
  // A mode without a submode code of its own leaves the last one standing.
  if (f.mode == QLatin1String("T10"))
    p.tx_mode_code = 10;
  else if (f.modeTx == QLatin1String("JT65"))
    p.tx_mode_code = 65;
  else if (f.modeTx == QLatin1String("JT9"))
    p.tx_mode_code = 9;
  bool const slowPair = f.mode == QLatin1String("T10") || f.mode == QLatin1String("JT9+JT65");
  // Only T10 and JT9+JT65 take 20; every other mode takes 50.
  p.mode_constant = slowPair ? 20 : 50;
  // A fractional period is truncated here, so 7.5 s is stored as 7.
  p.period_s = static_cast<std::int32_t>(f.period);
  p.utc_time = f.utcTime;
  p.rx_freq = f.rxFreq;
  p.tx_freq = f.txFreq;
  p.freq_low = f.freqLow;
  p.freq_high = f.freqHigh;
  p.split_freq = f.splitFreq;
  // The decode-again flag is the Decode button's and the keys' to set: a
  // decode of the same samples asked for otherwise is not one again.
  p.new_data = f.newData ? 1 : 0;
  p.disk_data = f.diskData ? 1 : 0;
  p.ntrials = f.trials.ntrials;
  p.ntrials10 = f.trials.ntrials10;
  p.ntrialsrxf10 = f.trials.ntrialsrxf10;
  p.aggressive = f.trials.aggressive;
  p.harmonicsdepth = f.trials.harmonicsdepth;
  p.ntopfreq65 = f.trials.ntopfreq65;
  p.npreampass = f.trials.npreampass;
  p.nsingdecatt = f.trials.nsingdecatt;
  p.tx_msg_number = f.txMessage;
  p.dial_change_second = f.dialChangeSecond;
  p.fmaskact = f.fmaskact;
  // Bypassing all filters always switches the hash-hiding off.
  p.hide_2nd_hash = f.hide2ndHash && !f.bypassAllFilters;
  // The mark may lie ahead of a clock set back since: not recent then.
  qint64 const sinceMark = f.nowMs - f.lastTxMarkMs;
  // The mark counts only while it lies 0 to 25.999 s back and Tx is enabled. A mark 10 s old
  // counts, while one 26 s old, or one with a negative age, does not.
  p.recent_tx = f.txEnabled && sinceMark >= 0 && sinceMark < 26000;
  p.my_call_std = std_call::standard(f.myCall);
  p.dx_call_std = std_call::standard(f.dxCall);
  p.tx_recently = f.txRecently;
  p.mode_changed = f.modeChanged;
  p.dial_changed = f.dialChanged;
  // The DX call must have at least three characters, Tx must be off, and the call must differ from
  // the last logged one.
  p.watching_dx = f.dxCall.size() > 2 && !f.txEnabled && f.dxCall != f.lastLoggedCall;
  p.named_instance = f.namedInstance;
  bool const ft8 = f.mode == QLatin1String("FT8");
  p.on_ft8_frequency = ft8 && band_change::on_standard_ft8(f.dialHz);
  // The Sync request is sent only in FT8 and only outside a SuperFox period.
  p.sync_request = f.syncButton && ft8 && !f.superFoxPeriod;
  // The flag is only ever cleared here and never set, so without callingDx it keeps whatever the
  // record already held.
  if (f.callingDx)
    p.not_calling_dx = 0;
  // The counter increments on each fill from the record's own previous value. The finish a decoder
  // numbers is matched against this count.
  p.request_count += 1;
}

std::size_t decode_request::copy_to_segment(dec_data_t const &block, void *segment,
                                            std::size_t segmentSize)
{
  auto const *from = reinterpret_cast<char const *>(&block);
  auto *to = static_cast<char *>(segment);
  // New samples send the whole block, cut to the segment's size.
  if (block.params.new_data) {
    std::size_t const n = std::min(sizeof(dec_data_t), segmentSize);
    std::memcpy(to, from, n);
    return n;
  }
  // A segment that ends at or before the time stamp offset gets nothing, and 0 is returned.
  if (segmentSize <= from_utc_time)
    return 0;
  std::size_t const n = std::min(sizeof(dec_data_t) - from_utc_time, segmentSize - from_utc_time);
  // The tail is written at the same offset it has in the block. Bytes of the segment before that
  // offset stay as the segment already holds them.
  std::memcpy(to + from_utc_time, from + from_utc_time, n);
  return n;
}

int decode_request::thread_count(int ft8Threads, int i)
{
  // An explicit count is capped at the ideal count: 8 requested with 4 ideal gives 4.
  if (ft8Threads > 0)
    return std::min(ft8Threads, i);
  // With automatic counts, ideal values give 1→1, 4→3, 8→6, 12→9, 16→12, 24→19 and 29→24. From 30
  // up the result stays 24, and 0 or negative gives 1.
  if (i < 2)
    return 1;
  if (i <= 4)
    return i - 1;
  if (i <= 8)
    return i - 2;
  if (i <= 15)
    return i - 3;
  if (i <= 20)
    return i - 4;
  if (i < 30)
    return i - 5;
  return 24;
}

void decode_request::fill_options(dec_params_t &p, Options const &o)
{
  bool const ft8 = o.mode == QLatin1String("FT8");
  bool const ft4 = o.mode == QLatin1String("FT4");
  bool const ft2 = o.mode == QLatin1String("FT2");
  // FT2 takes its own option set. Every other mode, FT8 included, reads FT4's set.
  Options::Ft4Ft2 const &f = ft2 ? o.ft2 : o.ft4;
  int const t = thread_count(o.ft8Threads, o.idealThreads);

  p.depth = o.depth;
  p.candidates = o.candidates;
  // Seconds become centiseconds, truncated toward zero: 0.5 gives 50 and -0.126 gives -12.
  p.dt_center_cs = static_cast<std::int32_t>(o.dtCenter * 100);
  p.ft8_cycles = o.ft8Cycles;
  p.ft8_swl_cycles = o.ft8SwlCycles;
  p.late_start_ds = o.lateStartDs;
  p.ft8_threads = o.ft8Threads;
  // Hound mode forces the receive range to 1 whatever the setting says.
  p.ft8_qso_rx_range = o.hound ? 1 : o.ft8RxfRange;
  p.ft4_depth = ft2 ? o.ft2.depth : o.ft4.depth;

  int e = o.ft8Ensemble;
  // The values -2 and 0 to 5 pass through, anything above 5 clamps to 5, and other negatives pick
  // by thread count. For that pick, t of 12 gives 3, 6 gives 2, 3 gives 1, and 2 gives 0.
  if (e == -2 || (e >= 0 && e <= 5))
    p.ft8_ensemble = e;
  else if (e > 5)
    p.ft8_ensemble = 5;
  else
    p.ft8_ensemble = t > 11 ? 3 : t > 5 ? 2 : t > 2 ? 1 : 0;

  // Background decoding counts only when the current mode's own switch is on.
  bool const bg = (ft8 && o.ft8Bg) || (ft4 && o.ft4Bg) || (ft2 && o.ft2Bg);
  p.ft8_background = ft8 && o.ft8Bg ? 1 : 0;
  p.ft4ft2_background = (ft4 && o.ft4Bg) || (ft2 && o.ft2Bg) ? 1 : 0;
  // Any mode that is neither FT4 nor FT2 takes FT8's margin and budget.
  p.bg_margin = ft4 ? o.ft4BgMargin : ft2 ? o.ft2BgMargin : o.ft8BgMargin;
  p.rx_budget = ft4 ? o.ft4RxBudget : ft2 ? o.ft2RxBudget : o.ft8RxBudget;

  int pIndex = 0;
  if (o.period > 0) {
    // The seconds of the day, shifted back by 5 s (or period/3 for periods under 7.5 s) and
    // wrapped into the day, are divided by the period. At 12:00:20 with period 15 this gives 43215
    // / 15 = 2881, an odd index.
    double s = o.msOfDay / 1000.0 - (o.period >= 7.5 ? 5.0 : o.period / 3.0);
    if (s < 0)
      s += 86400.0;
    pIndex = static_cast<int>(s / o.period);
  }
  // With Tx first the other parity is the odd periods; otherwise it is the even ones.
  bool const otherParity = o.txFirst ? pIndex % 2 == 1 : pIndex % 2 == 0;
  bool const doubled = (o.txEnabled && !o.diskData && bg && otherParity) || (o.diskData && bg);
  // The budget is in tenths of a second, rounded: period 15 gives 150 and 7.5 gives 75. A period
  // of 0 or less gives 150, and doubling makes these 300 and 150.
  int const base = o.period > 0 ? static_cast<int>(o.period * 10 + 0.5) : 150;
  p.time_budget_ds = doubled ? 2 * base : base;

  p.ft8_bg_cycles = o.ft8BgCycles;
  p.ft8_bg_swl_cycles = o.ft8BgSwlCycles;
  p.ft8_bg_ensemble = o.ft8BgEnsemble;
  p.ft8_bg_qso_rx_range = o.ft8BgRxfRange;
  p.swl_mode = o.swl;
  p.filter_on = o.filter;
  p.agc_compensation = o.agc;
  p.hint = o.hint;
  // Sensitivity 1 sets low only and 2 sets both. The background flags use thresholds instead, so a
  // background value of 3 sets both while a foreground 3 sets low only.
  p.ft8_sens_low = o.ft8Sensitivity != 0;
  p.ft8_sens_min = o.ft8Sensitivity == 2;
  p.hide_contest = o.hideContest && !o.bypassAllFilters;
  p.hide_telemetry = o.hideTelemetry && !o.bypassAllFilters;
  p.hide_ft8_dupes = o.hideFt8Dupes;
  p.hound_mode = o.hound;
  p.ft8_wide_dx_search = o.ft8WideDxSearch;
  p.skip_tx1 = o.skipTx1;
  // FT8 Hound with SuperFox always turns early start off.
  p.ft8_early_start = ft8 && o.superFox && o.hound ? 0 : o.ft8EarlyStart;
  p.ft8_deep_osd = o.ft8DeepOsd;
  p.ft8_two_slicings = o.ft8TwoSlicings;
  p.ft8_alt_pass = o.ft8AltPass;
  p.ft8_bg_swl = o.ft8BgSwl;
  p.ft8_bg_deep_osd = o.ft8BgDeepOsd;
  p.ft8_bg_two_slicings = o.ft8BgTwoSlicings;
  p.ft8_bg_alt_pass = o.ft8BgAltPass;
  p.ft8_bg_sens_low = o.ft8BgSensitivity > 0;
  p.ft8_bg_sens_min = o.ft8BgSensitivity > 1;
  p.ft8_bg_classic = o.ft8BgClassic;

  p.ft4ft2_alt_pass = f.altPass;
  p.ft4ft2_two_slicings = f.twoSlicings;
  int const fe = f.ensemble;
  // The values -2 and 0 to 6 pass through. -1 picks by thread count: t of 12 gives 6, 8 gives 4, 6
  // gives 3, 4 gives 2, 3 gives 1, and 2 or less gives 0. Anything else, such as 7 or -3, gives 0.
  if (fe == -2 || (fe >= 0 && fe <= 6))
    p.ft4ft2_ensemble = fe;
  else if (fe == -1)
    p.ft4ft2_ensemble = t > 11 ? 6 : t > 7 ? 4 : t > 5 ? 3 : t > 3 ? 2 : t == 3 ? 1 : 0;
  else
    p.ft4ft2_ensemble = 0;
  p.ft4ft2_deep_osd = f.deepOsd;
  int const be = f.bgEnsemble;
  // -1 picks 0 below three threads, 3 for three to seven threads, 4 for eight to eleven, and 6
  // beyond. Here -2 is out of range and becomes 0.
  if (be == -1)
    p.ft4ft2_bg_ensemble = t < 3 ? 0 : t > 11 ? 6 : t > 7 ? 4 : 3;
  else
    p.ft4ft2_bg_ensemble = be >= 0 && be <= 6 ? be : 0;
  p.ft4ft2_bg_depth = f.bgDepth;
  p.ft4ft2_bg_deep_osd = f.bgDeepOsd;
  p.ft4ft2_bg_alt_pass = f.bgAltPass;
  p.ft4ft2_bg_two_slicings = f.bgTwoSlicings;
  p.ft4ft2_bg_residual = f.bgResidual;
  p.ft4ft2_sensitivity = f.sensitivity;
  p.ft4ft2_bg_sensitivity = f.bgSensitivity;
  p.ft4ft2_qso_rx_range = f.rxRange;
  p.ft4ft2_bg_qso_rx_range = f.bgRxRange;
  // The tolerance is sent only for FT8 Hound with SuperFox; otherwise it is 0.
  p.superfox_tolerance = ft8 && o.hound && o.superFox ? o.superFoxTolerance : 0;
}
