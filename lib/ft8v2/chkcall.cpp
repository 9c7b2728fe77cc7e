// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/chkcall.h"

#include "lib/ft8v2/packjt77_text.h"

using namespace packjt77::text;

void chkcall(const std::string &w0, std::string &bc, bool &ok)
{
  // The word is cut or padded to 13 characters, and bc starts as its first six, so a refused word
  // still yields a base call.
  const std::string w = fixed(w0, 13);
  bc = fixed(w, 6);
  ok = false;

  const int n = len_trim(w);
  if (n > 11)
    return;
  const std::string t = trim(w);
  if (t.find_first_of(".+-?") != std::string::npos)
    return;
  const int i = index(w, "/");
  if (n > 6 && i == 0)
    return;
  // i is used as the 1-based slash position, 0 when there is none. Each side of the slash may hold
  // at most 6 characters.
  if (i - 1 > 6 || n - i > 6)
    return;
  if (i > 1 && i < n) {
    std::string before = w.substr(0, static_cast<std::size_t>(i - 1));
    std::string after = w.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(n - i));
    // The longer side of the slash is the base call; for example, a 2-character prefix and a
    // 5-character call gives the 5-character call.
    bc = fixed(before.size() > after.size() ? before : after, 6);
  }

  if (!is_upper(bc[0]) && !is_upper(bc[1]))
    return;
  if (bc[0] == 'Q')
    return;
  int iarea;
  // The area digit must sit in position 2 or 3, and the characters after it must be 1 to 3
  // upper-case letters.
  if (is_digit(bc[2]))
    iarea = 3;
  else if (is_digit(bc[1]))
    iarea = 2;
  else
    return;
  const int nbc = len_trim(bc);
  const int nsuffix = nbc - iarea;
  if (nsuffix < 1 || nsuffix > 3)
    return;
  for (int k = iarea; k < nbc; ++k)
    if (!is_upper(bc[static_cast<std::size_t>(k)]))
      return;
  ok = true;
}
