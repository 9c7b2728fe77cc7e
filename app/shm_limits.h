// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_SHM_LIMITS_H
#define KOVA_APP_SHM_LIMITS_H

#include <cstdint>
#include <optional>
#include <string>

#include <QString>

class Prompter;
class QSharedMemory;

// The kernel's limits on System V shared memory, and what start-up does
// when the decoder's block cannot be created. All of it goes through one
// small platform interface: macOS reads its limits with sysctlbyname and can
// install a launch daemon that raises them (the system asks for the
// administrator password); Linux reads them from /proc and only reports.
namespace shm_limits
{
  // The kernel values; nullopt where a value could not be read.
  struct KernelValues
  {
    std::optional<std::uint64_t> page_size;  // bytes
    std::optional<std::uint64_t> shmmax;     // largest segment, bytes
    std::optional<std::uint64_t> shmall;     // all segments together, pages
  };

  // Whether one segment of `size` bytes fits. An unreadable page size counts
  // as 4,096 bytes; an unreadable shmmax or shmall counts as too small.
  bool suffice(KernelValues const &values, std::uint64_t size);

  struct RunResult
  {
    bool finished {false};  // started and waited for
    bool normal_exit {false};
    int exit_code {-1};
    QString standard_error;
  };

  class Platform
  {
  public:
    virtual ~Platform() = default;
    virtual KernelValues read() const = 0;
    // Whether this platform can raise the limits on the operator's request.
    virtual bool can_raise_limits() const = 0;
    // Runs the installer script with administrator rights (asked by the OS).
    virtual RunResult run_privileged(std::string const &script, QString const &prompt) = 0;
    // The informative text for limits that are too small.
    virtual QString too_small_text(KernelValues const &values, std::uint64_t size) const = 0;
  };

  // The platform this program was built for.
  Platform &native();

  // Linux: the limits from /proc/sys/kernel (shmmax, shmall) below `proc_dir`
  // and the page size of the system.
  KernelValues read_linux(QString const &proc_dir = QStringLiteral("/proc/sys/kernel"));

  // The macOS launch daemon: its path, the shell command it runs at every
  // start (raising shmall to 512 MiB and shmmax to 100 MiB unless they are
  // larger), its property list and the installer script for `target`.
  char const *daemon_path();
  std::string daemon_command(std::string const &sysctl = "/usr/sbin/sysctl");
  std::string daemon_plist();
  std::string install_script(std::string const &target);

  // After a failed create: offers to raise the limits where the platform
  // can, then creates the segment once more. True when it now exists.
  bool recover(QSharedMemory &memory, std::uint64_t size, Platform &platform, Prompter &prompter);

  // The informative text of the final failure box: empty when the segment
  // exists under another owner or the limits are not the cause.
  QString failure_text(QSharedMemory const &memory, std::uint64_t size, Platform const &platform);
}

#endif
