// SPDX-License-Identifier: GPL-3.0-or-later
// kova_codec77: encodes one message as the transmitter would and prints the
// echo, the message type, the 77 bits and the tones.
//
//   kova_codec77 ft8 "CQ 0A1AA FN42"
//   kova_codec77 unpack 00000000000000000000000000100000011101001111101001010001100010100001100110001

#include "lib/ft4/genft4.h"
#include "lib/ft8v2/genft8.h"
#include "lib/ft8v2/packjt77.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
  int usage()
  {
    std::fprintf(stderr,
                 "usage: kova_codec77 ft8|ft4|ft2 MESSAGE\n       kova_codec77 unpack BITS77\n");
    // Status 2 marks a usage error, apart from status 1 for a message that fails to encode or
    // unpack.
    return 2;
  }

  void print_tones(const int *itone, int n)
  {
    std::printf("tones:");
    // Only the first value gets a leading space; the values after it are printed with no
    // separator.
    for (int i = 0; i < n; ++i)
      std::printf("%s%d", i == 0 ? " " : "", itone[i]);
    std::printf("\n");
  }
}

int main(int argc, char **argv)
{
  if (argc != 3)
    return usage();
  const std::string mode = argv[1];
  const std::string text = argv[2];

  if (mode == "unpack") {
    std::string msg;
    bool ok = false;
    packjt77::unpack77(text, 0, msg, ok, 25);
    std::printf("message: %s\nsuccess: %s\n", msg.c_str(), ok ? "yes" : "no");
    return ok ? 0 : 1;
  }

  int i3 = -1, n3 = -1;
  std::string c77;
  // The type and bits printed later come from this call for every mode; genft8 gets its own j3 and
  // k3.
  packjt77::pack77(text, i3, n3, c77, 0);
  std::string echo;
  int8_t bits[77];
  // Sized for the 103 tones of FT4; FT8 fills only the first 79.
  int tones[103];
  bool good;
  int ntones;
  if (mode == "ft8") {
    int j3 = -1, k3 = -1;
    good = genft8(text, j3, k3, 0, echo, bits, tones);
    ntones = 79;
  } else if (mode == "ft4" || mode == "ft2") {
    // ft2 uses the FT4 generator and the same tone count.
    good = genft4(text, 0, 0, echo, bits, tones);
    ntones = 103;
  } else {
    return usage();
  }
  std::printf("echo: %s\ntype: %d.%d\nbits: %s\n", echo.c_str(), i3, n3, c77.c_str());
  print_tones(tones, ntones);
  // Exits 1 when the generator reports failure, after everything has been printed.
  return good ? 0 : 1;
}
