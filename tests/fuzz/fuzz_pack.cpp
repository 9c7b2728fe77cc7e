// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: whatever an operator types, the message coders must
// neither crash nor read out of bounds, and what they echo must be a message
// of the coder's fixed length. A message the 77-bit coder accepts must also
// read back to the same echo when its bits are unpacked again.

#include "lib/ft4/genft4.h"
#include "lib/ft8v2/genft8.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/jt/gen65.h"
#include "lib/jt/packjt.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  std::string typed(reinterpret_cast<const char *>(data), size < 40 ? size : 40);

  int i3 = -1, n3 = -1;
  std::string echo;
  int8_t bits[77];
  int tones[103];
  if (genft8(typed, i3, n3, 0, echo, bits, tones)) {
    if (echo.size() != 37)
      __builtin_trap();
    std::string c77(77, '0');
    for (int i = 0; i < 77; ++i)
      c77[static_cast<std::size_t>(i)] = static_cast<char>('0' + bits[i]);
    std::string again;
    bool ok = false;
    packjt77::unpack77(c77, 0, again, ok, 27);
    if (!ok || again != echo)
      __builtin_trap();
  }
  genft4(typed, 0, 0, echo, bits, tones);

  int dat[12];
  int itype = 0;
  packjt::packmsg(typed, dat, itype);
  if (packjt::unpackmsg(dat).size() != 22 || itype < 1 || itype > 6)
    __builtin_trap();
  std::string sent;
  int jt_tones[126];
  gen65(typed, 1, sent, jt_tones, itype);
  return 0;
}
