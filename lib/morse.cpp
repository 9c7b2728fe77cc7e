// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/morse.h"

#include "lib/txdata.h"

#include <algorithm>

namespace
{

  const char *pattern(char c)
  {
    static const char *const digits[10] = {"-----", ".----", "..---", "...--", "....-",
                                           ".....", "-....", "--...", "---..", "----."};
    static const char *const letters[26] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",
                                            "....", "..",   ".---", "-.-",  ".-..", "--",   "-.",
                                            "---",  ".--.", "--.-", ".-.",  "...",  "-",    "..-",
                                            "...-", ".--",  "-..-", "-.--", "--.."};
    if (c >= 'a' && c <= 'z')
      c = char(c - 'a' + 'A');
    if (c >= '0' && c <= '9')
      return digits[c - '0'];
    if (c >= 'A' && c <= 'Z')
      return letters[c - 'A'];
    if (c == '/')
      return "-..-.";
    if (c == ' ')
      return "";
    return nullptr;
  }

  // Units of one character: a dot is one unit on, a dash three, each followed
  // by one unit off; the space is two units off.
  int units_of(char c, int out[20])
  {
    const char *p = pattern(c);
    if (p == nullptr)
      return -1;
    if (*p == '\0') {
      out[0] = out[1] = 0;
      return 2;
    }
    int n = 0;
    for (; *p; ++p) {
      const int on = *p == '.' ? 1 : 3;
      for (int i = 0; i < on; ++i)
        out[n++] = 1;
      out[n++] = 0;
    }
    return n;
  }

}

int morse(std::string_view text, int *icw_out)
{
  std::fill(icw_out, icw_out + kova::icw_size, 0);
  // The players send unit u from element u + 1, so the count must leave
  // the last unit inside the list.
  const int max_count = kova::icw_size - 1;
  int n = 6;
  for (char c : text) {
    int units[20];
    const int nu = units_of(c, units);
    if (nu < 0)
      continue;
    if (n + nu + 2 + 4 > max_count)
      break;
    for (int i = 0; i < nu; ++i)
      icw_out[n + i] = units[i];
    n += nu + 2;
  }
  return n + 4;
}
