// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_bus.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>

namespace
{
  constexpr int start_timeout_ms {5000};
  constexpr int stop_timeout_ms {2000};
  constexpr char no_bus[] {"disabled:"};

  // The bus's address, its first line of output; empty when it gave none in time.
  QByteArray read_address(int fd)
  {
    QByteArray address;
    QElapsedTimer waited;
    waited.start();
    while (!address.contains('\n')) {
      auto const left = start_timeout_ms - static_cast<int>(waited.elapsed());
      if (left <= 0)
        return {};
      pollfd ready {fd, POLLIN, 0};
      auto const polled = ::poll(&ready, 1, left);
      if (polled < 0 && errno == EINTR)
        continue;
      if (polled <= 0)
        return {};
      char chunk[256];
      auto const got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        return {};
      address.append(chunk, static_cast<int>(got));
    }
    return address.left(address.indexOf('\n')).trimmed();
  }

  bool wait_for_end(pid_t pid, int timeout_ms)
  {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      auto const ended = ::waitpid(pid, nullptr, WNOHANG);
      if (ended == pid || (ended < 0 && errno != EINTR))
        return true;
      if (waited.elapsed() >= timeout_ms)
        return false;
      ::usleep(10000);
    }
  }
}

bool PrivateSessionBus::bus_runs(QByteArray const &address, QByteArray const &runtime_dir)
{
  if (!address.isEmpty())
    return true;
  if (runtime_dir.isEmpty())
    return false;
  struct stat found
  {};
  return ::stat((runtime_dir + "/bus").constData(), &found) == 0 && S_ISSOCK(found.st_mode);
}

PrivateSessionBus::PrivateSessionBus()
{
  if (bus_runs(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR")))
    return;
  m_wanted = true;
  // Set now, while no other thread reads the environment: start() later
  // only replaces the value of a variable that is there already.
  qputenv("DBUS_SESSION_BUS_ADDRESS", no_bus);
}

void PrivateSessionBus::start()
{
  if (!m_wanted || m_tried)
    return;
  m_tried = true;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0)
    return;
  // Other threads run by now: the child calls only what is safe after a
  // fork in a threaded program before it replaces itself.
  auto const pid = ::fork();
  if (pid == 0) {
    // Ends with the program also when the program itself is killed.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::dup2(out[1], STDOUT_FILENO);
    char const *const arguments[] {"dbus-daemon", "--session",         "--nofork",
                                   "--nosyslog",  "--print-address=1", nullptr};
    ::execvp(arguments[0], const_cast<char *const *>(arguments));
    ::_exit(127);
  }
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    return;
  }
  auto const address = read_address(out[0]);
  ::close(out[0]);
  if (address.isEmpty()) {
    // No bus to be had: the libraries keep the address that none answers
    // at, and start none of their own either.
    ::kill(pid, SIGKILL);
    wait_for_end(pid, stop_timeout_ms);
    return;
  }
  m_pid = pid;
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

PrivateSessionBus::~PrivateSessionBus()
{
  if (m_pid <= 0)
    return;
  // The services the bus started (the keyring daemon) leave as it goes.
  ::kill(m_pid, SIGTERM);
  if (!wait_for_end(m_pid, stop_timeout_ms)) {
    ::kill(m_pid, SIGKILL);
    wait_for_end(m_pid, stop_timeout_ms);
  }
}
