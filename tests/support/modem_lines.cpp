// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/modem_lines.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <map>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace
{
  // bits is the modem-line state last set for a terminal; changes counts the set, set-bits and
  // clear-bits requests.
  struct Lines
  {
    int bits {0};
    int changes {0};
  };

  // Atomic because ioctl may be called from any thread.
  std::atomic<bool> emulating {false};
  std::mutex lines_mutex;
  // Keyed by the /dev/pts path, so descriptors opened on the same terminal share one entry.
  std::map<std::string, Lines> lines;

  using IoctlFunction = int (*)(int, unsigned long, ...);

  IoctlFunction real_ioctl()
  {
    // RTLD_NEXT finds the next ioctl after this one in lookup order, the C library's; it is looked
    // up once.
    static auto const function = reinterpret_cast<IoctlFunction>(::dlsym(RTLD_NEXT, "ioctl"));
    return function;
  }

  std::string terminal_of(int fd)
  {
    char target[128] {};
    auto const link = "/proc/self/fd/" + std::to_string(fd);
    auto const n = ::readlink(link.c_str(), target, sizeof target - 1);
    // readlink writes no closing NUL and returns -1 on failure, so only its count is used; a
    // failure gives an empty path.
    std::string const path {target, n > 0 ? static_cast<std::size_t>(n) : 0u};
    // Only pseudo-terminal paths; anything else gives an empty string.
    return path.rfind("/dev/pts/", 0) == 0 ? path : std::string {};
  }

  bool modem_request(unsigned long request)
  {
    return TIOCMGET == request || TIOCMSET == request || TIOCMBIS == request || TIOCMBIC == request;
  }
}

// Stands before the C library's ioctl for this program and every library
// it loads: modem-line requests on a pseudo-terminal the kernel refuses are
// answered from the register while a ModemLines lives.
extern "C" int ioctl(int fd, unsigned long request, ...) __THROW
{
  va_list arguments;
  va_start(arguments, request);
  // All four modem requests pass a pointer to int, so the single variadic argument is read as a
  // pointer.
  void *const argument = va_arg(arguments, void *);
  va_end(arguments);
  auto const real = real_ioctl();
  if (!real) {
    errno = ENOSYS;
    return -1;
  }
  int const result = real(fd, request, argument);
  // The register answers only when the real call failed with ENOTTY on a modem request, while
  // emulating, with a pointer given.
  if (result >= 0 || ENOTTY != errno || !modem_request(request) || !emulating.load() || !argument)
    return result;
  auto const terminal = terminal_of(fd);
  if (terminal.empty()) {
    // ENOTTY is set again because the readlink in terminal_of() may have changed errno.
    errno = ENOTTY;
    return result;
  }
  std::lock_guard<std::mutex> const lock {lines_mutex};
  auto &entry = lines[terminal];
  auto *const value = static_cast<int *>(argument);
  switch (request) {
  case TIOCMGET:
    *value = entry.bits;
    // Reading the lines is not counted as a change.
    return 0;
  case TIOCMSET:
    entry.bits = *value;
    break;
  case TIOCMBIS:
    entry.bits |= *value;
    break;
  default:
    // Only TIOCMBIC reaches here, as modem_request() admits just four requests.
    entry.bits &= ~*value;
    break;
  }
  // TIOCMBIS with 2 on bits 0 leaves bits 2 and changes 1.
  ++entry.changes;
  return 0;
}

namespace test_support
{
  PseudoTerminal::PseudoTerminal()
  {
    char name[128] {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
      // On failure both descriptors are -1 and the path stays empty, so the destructor closes
      // nothing.
      m_master = m_slave = -1;
      return;
    }
    // Raw mode on the slave side.
    termios raw {};
    if (::tcgetattr(m_slave, &raw) == 0) {
      ::cfmakeraw(&raw);
      ::tcsetattr(m_slave, TCSANOW, &raw);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_path = QString::fromLocal8Bit(name);
  }

  PseudoTerminal::~PseudoTerminal()
  {
    if (m_slave >= 0)
      ::close(m_slave);
    if (m_master >= 0)
      ::close(m_master);
  }

  ModemLines::ModemLines()
  {
    {
      // Entries left from earlier use are cleared before emulation starts.
      std::lock_guard<std::mutex> const lock {lines_mutex};
      lines.clear();
    }
    emulating = true;
  }

  ModemLines::~ModemLines()
  {
    emulating = false;
    // A pseudo-terminal's name is given again once it is closed.
    std::lock_guard<std::mutex> const lock {lines_mutex};
    lines.clear();
  }

  int ModemLines::of(QString const &path)
  {
    std::lock_guard<std::mutex> const lock {lines_mutex};
    auto const found = lines.find(path.toStdString());
    // A terminal never touched reads as 0 lines and 0 changes.
    return found == lines.end() ? 0 : found->second.bits;
  }

  int ModemLines::changes(QString const &path)
  {
    std::lock_guard<std::mutex> const lock {lines_mutex};
    auto const found = lines.find(path.toStdString());
    return found == lines.end() ? 0 : found->second.changes;
  }
}
