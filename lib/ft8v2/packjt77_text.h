// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_PACKJT77_TEXT_H
#define KOVA_LIB_FT8V2_PACKJT77_TEXT_H

// Small helpers for the fixed-length, blank-filled texts of the 77-bit coder.
// Positions in comments elsewhere are counted from 1, as the on-air format
// describes its fields; the code indexes from 0.

#include <cstdint>
#include <string>

namespace packjt77
{
  namespace text
  {

    inline std::string fixed(const std::string &s, std::size_t n)
    {
      std::string r = s.substr(0, n);
      r.resize(n, ' ');
      return r;
    }

    inline int len_trim(const std::string &s)
    {
      std::size_t e = s.find_last_not_of(' ');
      return e == std::string::npos ? 0 : static_cast<int>(e + 1);
    }

    inline std::string trim(const std::string &s)
    {
      return s.substr(0, static_cast<std::size_t>(len_trim(s)));
    }

    inline std::string adjustl(const std::string &s)
    {
      std::size_t b = s.find_first_not_of(' ');
      if (b == std::string::npos)
        return std::string(s.size(), ' ');
      return fixed(s.substr(b), s.size());
    }

    inline std::string adjustr(const std::string &s)
    {
      std::string t = trim(s);
      return std::string(s.size() - t.size(), ' ') + t;
    }

    inline bool starts(const std::string &s, const char *prefix)
    {
      return s.rfind(prefix, 0) == 0;
    }

    // 1-based index of the first occurrence, 0 when absent (as the formats count).
    inline int index(const std::string &s, const std::string &what)
    {
      std::size_t p = s.find(what);
      return p == std::string::npos ? 0 : static_cast<int>(p + 1);
    }

    inline bool is_digit(char c)
    {
      return c >= '0' && c <= '9';
    }
    inline bool is_upper(char c)
    {
      return c >= 'A' && c <= 'Z';
    }

    // A grid of four characters [A-R][A-R][0-9][0-9].
    inline bool is_grid4(const std::string &w)
    {
      return len_trim(w) == 4 && w[0] >= 'A' && w[0] <= 'R' && w[1] >= 'A' && w[1] <= 'R' &&
             is_digit(w[2]) && is_digit(w[3]);
    }

    // Reads an integer: optional sign then digits, nothing after them but blanks.
    // Values are capped far beyond any field so that they still overflow it.
    inline bool read_int(const std::string &s, long long &value)
    {
      std::string t = trim(s);
      std::size_t b = t.find_first_not_of(' ');
      if (b == std::string::npos)
        return false;
      t = t.substr(b);
      std::size_t i = 0;
      bool neg = false;
      if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
      }
      if (i >= t.size())
        return false;
      long long v = 0;
      for (; i < t.size(); ++i) {
        if (!is_digit(t[i]))
          return false;
        if (v < 1000000000000LL)
          v = v * 10 + (t[i] - '0');
      }
      value = neg ? -v : v;
      return true;
    }

    // Writes value into c77 at 1-based position pos with the given width, most
    // significant bit first; a value that does not fit becomes '*' characters.
    inline void put_bits(std::string &c77, int pos, int width, long long value)
    {
      bool fits = value >= 0 && (width >= 63 || value < (1LL << width));
      for (int i = 0; i < width; ++i) {
        char c = '*';
        if (fits)
          c = ((value >> (width - 1 - i)) & 1) ? '1' : '0';
        c77[static_cast<std::size_t>(pos - 1 + i)] = c;
      }
    }

    inline long long get_bits(const std::string &c77, int pos, int width)
    {
      long long v = 0;
      for (int i = 0; i < width; ++i)
        v = (v << 1) | (c77[static_cast<std::size_t>(pos - 1 + i)] == '1' ? 1 : 0);
      return v;
    }

  }  // namespace text
}  // namespace packjt77

#endif
