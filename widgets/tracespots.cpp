// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tracespots.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace trace_spots
{
  namespace
  {
    // Seconds per day; max_signals caps the decodes kept per period.
    constexpr int day = 86400;
    constexpr std::size_t max_signals = 256;

    int normalised(int second)
    {
      // Wraps into 0..86399: −1 gives 86399 and 86401 gives 1.
      return ((second % day) + day) % day;
    }

    bool is_digit(char c)
    {
      return c >= '0' && c <= '9';
    }

    bool is_upper(char c)
    {
      return c >= 'A' && c <= 'Z';
    }
  }

  void Board::row(Scale const &scale)
  {
    // Every row is counted, but a scale entry is added only when start or step changes; its row is
    // where that scale begins.
    auto const r = rows++;
    if (scales.empty() || scales.back().scale.start != scale.start ||
        scales.back().scale.step != scale.step)
      scales.push_back({r, scale});
  }

  void Board::begin_period(int second, cq_spots::Origin const &origin, double bandwidth)
  {
    // With no rows yet there is nothing to attach a period to; a period starts at the newest row.
    if (rows == 0)
      return;
    periods.push_back({rows - 1, normalised(second), origin, bandwidth, {}});
  }

  void Board::air(cq_spots::Origin const &origin, double bandwidth)
  {
    // A changed origin within the same period (for example a band change) starts a new period with
    // the same second.
    if (periods.empty() || cq_spots::matches(periods.back().origin, origin))
      return;
    begin_period(periods.back().second, origin, bandwidth);
  }

  void Board::keep(int rows_shown)
  {
    auto const limit = rows - rows_shown;
    // The front entry covers rows until its successor starts, so it goes only once the successor
    // is visible. With rows 1000 and 300 shown, limit is 700: periods at 650, 690 and 720 lose 650
    // only.
    while (periods.size() >= 2 && periods[1].row <= limit)
      periods.pop_front();
    while (scales.size() >= 2 && scales[1].row <= limit)
      scales.pop_front();
  }

  bool Board::add(int second, cq_spots::Origin const &origin, std::string const &call, int snr,
                  int freq)
  {
    if (call.empty())
      return false;
    Period *period = nullptr;
    // Searches newest first. The origin must match, and outside replay the second must be within 1
    // s, wrapping at midnight: 86399 against 0 gives d 86399, so the distance is 1.
    for (auto p = periods.rbegin(); p != periods.rend() && !period; ++p) {
      if (!cq_spots::matches(p->origin, origin))
        continue;
      if (!origin.replay) {
        int const d = normalised(p->second - second);
        if (std::min(d, day - d) > 1)
          continue;
      }
      period = &*p;
    }
    if (!period)
      return false;
    for (auto &signal : period->decoded) {
      // The same call within half a bandwidth updates in place: with bw 50, 1000 against 1020
      // gives 40 ≤ 50.
      if (signal.call == call && 2.0 * std::abs(signal.freq - freq) <= period->bandwidth) {
        signal.snr = snr;
        signal.freq = freq;
        return true;
      }
    }
    // Once a period holds 256 signals, new ones are dropped.
    if (period->decoded.size() >= max_signals)
      return false;
    period->decoded.push_back({call, snr, freq});
    return true;
  }

  Hit Board::at(int row, int x) const
  {
    if (row < 0)
      return {};
    // row counts back from the newest, so d is the absolute row index.
    auto const d = rows - 1 - row;
    if (d < 0)
      return {};
    // The period and scale in force at d are the newest ones starting at or before it.
    auto period =
        std::find_if(periods.rbegin(), periods.rend(), [d](Period const &p) { return p.row <= d; });
    auto scaled =
        std::find_if(scales.rbegin(), scales.rend(), [d](Scaled const &s) { return s.row <= d; });
    if (period == periods.rend() || scaled == scales.rend() || scaled->scale.step <= 0 ||
        period->decoded.empty())
      return {};
    auto const &scale = scaled->scale;
    double const f = x * scale.step + scale.start;
    // f is the frequency under column x; a signal spans freq to freq + bandwidth, widened by two
    // columns either side.
    double const tol = 2 * scale.step;
    Hit hit;
    for (auto const &signal : period->decoded)
      if (f >= signal.freq - tol && f <= signal.freq + period->bandwidth + tol)
        hit.decoded.push_back(signal);
    if (hit.decoded.empty())
      return hit;
    std::stable_sort(hit.decoded.begin(), hit.decoded.end(),
                     [](Signal const &a, Signal const &b) { return a.freq < b.freq; });
    double const lo = hit.decoded.front().freq;
    double const hi = hit.decoded.back().freq + period->bandwidth;
    // Column bounds widened by 2, rounding right upward: start 200, step 3 and lo 1000 give left
    // 266 − 2 = 264.
    hit.left = static_cast<int>((lo - scale.start) / scale.step) - 2;
    hit.right = static_cast<int>((hi - scale.start) / scale.step + 0.999) + 2;
    return hit;
  }

  void Board::clear()
  {
    rows = 0;
    scales.clear();
    periods.clear();
  }

  std::string label(Signal const &signal)
  {
    char snr[16];
    // "%+d" always signs: 0 gives "+0".
    std::snprintf(snr, sizeof snr, "%+d", signal.snr);
    return signal.call + ' ' + snr;
  }

  namespace detail
  {
    std::vector<std::string> words(std::string const &text)
    {
      std::vector<std::string> result;
      std::string word;
      // Splits on blanks and tabs; runs of them yield no empty words.
      for (char c : text) {
        if (c == ' ' || c == '\t') {
          if (!word.empty())
            result.push_back(word);
          word.clear();
        } else {
          word += c;
        }
      }
      if (!word.empty())
        result.push_back(word);
      return result;
    }

    bool callsign_like(std::string const &word)
    {
      auto const n = word.size();
      // Length 3..13, not RR73, no slash at either end, and only digits, A–Z and inner slashes.
      // "FN42"-style grids (A–R letters) are refused, and both a digit and a letter are needed:
      // "K1ABC/P" passes.
      if (n < 3 || n > 13 || word == "RR73" || word.front() == '/' || word.back() == '/')
        return false;
      bool digit = false;
      bool letter = false;
      for (char c : word) {
        if (is_digit(c))
          digit = true;
        else if (is_upper(c))
          letter = true;
        else if (c != '/')
          return false;
      }
      auto const grid_letter = [](char c) { return c >= 'A' && c <= 'R'; };
      if (n == 4 && grid_letter(word[0]) && grid_letter(word[1]) && is_digit(word[2]) &&
          is_digit(word[3]))
        return false;
      return digit && letter;
    }
  }

  std::string sender(std::string const &message)
  {
    auto const w = detail::words(message);
    std::size_t const n = w.size();
    std::size_t b = 0;
    // Only the words after the last one ending in ";" count.
    for (std::size_t i = 0; i < n; ++i)
      if (w[i].back() == ';')
        b = i + 1;
    if (b >= n)
      return {};
    std::string candidate;
    bool have = false;
    // After CQ, QRZ or DE, the sender is the first of the next two words holding both a digit and
    // a capital ("CQ DX K1ABC" gives K1ABC), else the third word after it. Otherwise it is the
    // second word ("K1ABC W9XYZ -12" gives W9XYZ).
    if (w[b] == "CQ" || w[b] == "QRZ" || w[b] == "DE") {
      auto const mixed = [](std::string const &s) {
        return std::any_of(s.begin(), s.end(), is_digit) &&
               std::any_of(s.begin(), s.end(), is_upper);
      };
      for (std::size_t k = b + 1; k <= b + 2 && k < n && !have; ++k)
        if (mixed(w[k])) {
          candidate = w[k];
          have = true;
        }
      if (!have && b + 3 < n) {
        candidate = w[b + 3];
        have = true;
      }
    } else if (b + 1 < n) {
      candidate = w[b + 1];
      have = true;
    }
    if (!have)
      return {};
    // "<W9XYZ>" is checked as W9XYZ.
    if (candidate.size() >= 2 && candidate.front() == '<' && candidate.back() == '>')
      candidate = candidate.substr(1, candidate.size() - 2);
    return detail::callsign_like(candidate) ? candidate : std::string {};
  }
}
