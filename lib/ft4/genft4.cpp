// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft4/genft4.h"

#include "lib/ft8v2/encode174_91.h"
#include "lib/ft8v2/packjt77.h"

namespace
{
  // Fixed vector added mod 2 to the 77 message bits in get_ft4_tones_from_77bits.
  constexpr int8_t rvec[77] = {0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0,
                               1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0,
                               1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1,
                               0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1};
  // Four different sync arrays, placed at tones 0, 33, 66 and 99.
  constexpr int icos4a[4] = {0, 1, 3, 2};
  constexpr int icos4b[4] = {1, 0, 2, 3};
  constexpr int icos4c[4] = {2, 3, 1, 0};
  constexpr int icos4d[4] = {3, 2, 0, 1};
  // Two code bits index this table, so adjacent tones differ in one bit; for example, bits 10 give
  // tone 3 and bits 11 give tone 2.
  constexpr int graymap2[4] = {0, 1, 3, 2};
}

void get_ft4_tones_from_77bits(int8_t msgbits[77], int itone[103])
{
  // The scramble is done in place, so after the call the caller's msgbits hold the scrambled bits.
  for (int i = 0; i < 77; ++i)
    msgbits[i] = static_cast<int8_t>((msgbits[i] + rvec[i]) % 2);
  int8_t codeword[174];
  encode174_91(msgbits, codeword);
  int data[87];
  for (int i = 0; i < 87; ++i)
    data[i] = graymap2[2 * codeword[2 * i] + codeword[2 * i + 1]];
  // The frame is sync 0-3, data 4-32, sync 33-36, data 37-65, sync 66-69, data 70-98 and sync
  // 99-102: 16 sync tones plus 87 data tones make 103.
  for (int i = 0; i < 4; ++i) {
    itone[i] = icos4a[i];
    itone[33 + i] = icos4b[i];
    itone[66 + i] = icos4c[i];
    itone[99 + i] = icos4d[i];
  }
  for (int i = 0; i < 29; ++i) {
    itone[4 + i] = data[i];
    itone[37 + i] = data[29 + i];
    itone[70 + i] = data[58 + i];
  }
}

bool genft4(const std::string &msg, int ichk, int ntx, std::string &msgsent, int8_t msgbits[77],
            int itone[103])
{
  // The message is cut or blank-padded to exactly 37 characters, and everything from a zero byte
  // on becomes blanks.
  std::string copy = msg.substr(0, 37);
  copy.resize(37, ' ');
  const std::size_t zero = copy.find('\0');
  if (zero != std::string::npos)
    copy.replace(zero, std::string::npos, 37 - zero, ' ');
  const std::size_t first = copy.find_first_not_of(' ');
  // Leading blanks are moved to the end, keeping the length at 37.
  if (first != std::string::npos && first > 0)
    copy = copy.substr(first) + std::string(first, ' ');

  int i3 = -1, n3 = -1;
  std::string c77;
  bool success = false;
  {
    // Packing and unpacking are done under one hold of the packer's table lock.
    std::lock_guard<std::recursive_mutex> lock(packjt77::table_mutex());
    packjt77::pack77(copy, i3, n3, c77, ntx);
    packjt77::unpack77(c77, 0, msgsent, success, ntx == 1 ? 26 : 25);
  }
  // The message counts as good only if unpacking succeeded and c77 is exactly 77 binary digits.
  bool digits = c77.size() == 77;
  for (std::size_t i = 0; digits && i < 77; ++i)
    digits = c77[i] == '0' || c77[i] == '1';
  const bool good = digits && success;
  // With ichk 1 only msgsent is written; the bits and tones are left alone.
  if (ichk == 1)
    return good;
  if (!good) {
    for (int i = 0; i < 77; ++i)
      msgbits[i] = 0;
    msgsent = "*** bad message ***" + std::string(18, ' ');
    for (int i = 0; i < 103; ++i)
      itone[i] = 0;
    return false;
  }
  for (int i = 0; i < 77; ++i)
    msgbits[i] = static_cast<int8_t>(c77[static_cast<std::size_t>(i)] - '0');
  get_ft4_tones_from_77bits(msgbits, itone);
  return true;
}
