// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/seed.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace random_seed
{
  // Only the low 16 bits of pid survive the shift; the product below is taken in 64 bits so it
  // cannot overflow before the modulus.
  std::uint32_t mix(std::uint32_t pid, std::uint32_t seconds, std::uint32_t microseconds)
  {
    std::uint32_t const x = (pid << 16) ^ pid ^ seconds ^ microseconds;
    // A zero mix, e.g. pid 0 with seconds and microseconds that XOR to zero, gets a fixed nonzero
    // seed instead.
    if (x == 0)
      return 2735100143u;
    return static_cast<std::uint32_t>((std::uint64_t {x} * 279470273u) % 4294967291u);
  }

  std::uint32_t choose(char const *env_value, Reader const &random_source, std::uint32_t pid,
                       std::uint32_t seconds, std::uint32_t microseconds)
  {
    // strtoul in base 10: text with no leading digits yields 0, and the result is truncated to 32
    // bits.
    if (env_value && *env_value)
      return static_cast<std::uint32_t>(std::strtoul(env_value, nullptr, 10));
    if (random_source) {
      unsigned char bytes[4];
      std::size_t have = 0;
      // The loop collects short reads until all four bytes are in.
      while (have < sizeof bytes) {
        auto const n = random_source(bytes + have, sizeof bytes - have);
        // An end of input would otherwise spin here for ever.
        if (n <= 0)
          break;
        have += static_cast<std::size_t>(n);
      }
      // A source that ends or fails early falls through to the clock mix.
      if (have == sizeof bytes) {
        std::uint32_t seed;
        static_assert(sizeof seed == sizeof bytes, "four bytes make the seed");
        // The bytes are taken in the machine's own byte order.
        std::copy(bytes, bytes + sizeof bytes, reinterpret_cast<unsigned char *>(&seed));
        return seed;
      }
    }
    return mix(pid, seconds, microseconds);
  }
}

void init_random_seed()
{
  int const fd = ::open("/dev/urandom", O_RDONLY);
  random_seed::Reader reader;
  if (fd >= 0)
    reader = [fd](unsigned char *to, std::size_t n) -> long {
      for (;;) {
        auto const got = ::read(fd, to, n);
        // A read that a signal interrupts is simply tried again.
        if (got < 0 && errno == EINTR)
          continue;
        return static_cast<long>(got);
      }
    };
  timeval tv {};
  ::gettimeofday(&tv, nullptr);
  auto const seed = random_seed::choose(
      std::getenv("KOVA_SIM_SEED"), reader, static_cast<std::uint32_t>(::getpid()),
      static_cast<std::uint32_t>(tv.tv_sec), static_cast<std::uint32_t>(tv.tv_usec));
  // The reader still captures fd, but it is only used inside choose(), which has already returned.
  if (fd >= 0)
    ::close(fd);
  std::srand(seed);
}
