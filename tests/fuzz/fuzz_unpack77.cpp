// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: unpack77 takes 77 characters from the air and must never
// crash or read out of bounds, whatever they are. The first byte picks the
// received flag and the slot; the rest, mapped to '0'/'1' (or kept raw when
// its top bit is set), is the bit text.

#include "lib/ft8v2/packjt77.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  if (size < 1)
    return 0;
  const int nrx = data[0] & 1;
  const int slot = 1 + (data[0] >> 1) % 27;
  std::string c77;
  for (std::size_t i = 1; i < size && c77.size() < 90; ++i)
    c77 += (data[i] & 0x80) ? static_cast<char>(data[i] & 0x7f)
                            : static_cast<char>('0' + (data[i] & 1));
  std::string msg;
  bool ok = false;
  packjt77::unpack77(c77, nrx, msg, ok, slot);
  if (msg.size() != 37)
    __builtin_trap();
  // What was read must also survive packing again.
  int i3 = -1, n3 = -1;
  std::string again;
  packjt77::pack77(msg, i3, n3, again, 0);
  return 0;
}
