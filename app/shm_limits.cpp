// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shm_limits.h"

#include <QCoreApplication>
#include <QFile>
#include <QSharedMemory>

#include "app/prompter.h"

#ifdef Q_OS_MACOS
#include <sys/sysctl.h>

#include "core/noninheritingprocess.h"
#endif
#include <unistd.h>

namespace shm_limits
{
  namespace
  {
    // Texts are looked up in the "main" translation context, the same one start-up uses for its
    // own messages.
    QString tr(char const *text)
    {
      return QCoreApplication::translate("main", text);
    }

    // Gives nullopt when the file cannot be opened or its first line is not a plain unsigned
    // decimal number; suffice then counts that value as too small.
    std::optional<std::uint64_t> read_number(QString const &path)
    {
      QFile file {path};
      if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
      bool ok = false;
      // The read is capped at a short line, and trimmed removes the line's end and any blanks
      // before the conversion.
      auto const value = file.readLine(64).trimmed().toULongLong(&ok);
      if (!ok)
        return std::nullopt;
      return value;
    }

    // Within single quotes only a single quote itself needs care.
    std::string single_quoted(std::string const &text)
    {
      std::string quoted {"'"};
      for (char c : text) {
        // Each embedded quote closes the quoting, adds an escaped quote and reopens it, so it's
        // becomes 'it'\''s'.
        if (c == '\'')
          quoted += "'\\''";
        else
          quoted += c;
      }
      return quoted + "'";
    }

#ifdef Q_OS_MACOS
    std::optional<std::uint64_t> sysctl_value(char const *name)
    {
      std::uint64_t value = 0;
      std::size_t length = sizeof value;
      // Any failure of the call gives nullopt; length starts at the buffer's size so the kernel
      // knows how much it may write.
      if (::sysctlbyname(name, &value, &length, nullptr, 0) != 0)
        return std::nullopt;
      return value;
    }

    class MacPlatform final : public Platform
    {
    public:
      KernelValues read() const override
      {
        // The three values are given in the order of KernelValues' fields: page size, shmmax,
        // shmall.
        return {sysctl_value("hw.pagesize"), sysctl_value("kern.sysv.shmmax"),
                sysctl_value("kern.sysv.shmall")};
      }
      bool can_raise_limits() const override { return true; }
      RunResult run_privileged(std::string const &script, QString const &prompt) override
      {
        NonInheritingProcess osascript;
        // The script and the prompt are passed as argv items, not spliced into the AppleScript
        // source, so neither needs AppleScript escaping; quoted form of hands the whole script to
        // /bin/sh -c as one argument.
        osascript.start(QStringLiteral("/usr/bin/osascript"),
                        {QStringLiteral("-e"), QStringLiteral("on run argv"), QStringLiteral("-e"),
                         QStringLiteral("do shell script \"/bin/sh -c \" & quoted form of (item 1 "
                                        "of argv) with prompt (item 2 of argv) with administrator "
                                        "privileges"),
                         QStringLiteral("-e"), QStringLiteral("end run"),
                         QString::fromStdString(script), prompt});
        RunResult result;
        // Both waits have no time limit, because the password dialog stays up as long as the
        // operator leaves it; a process that does not start leaves finished false.
        if (!osascript.waitForStarted(-1) || !osascript.waitForFinished(-1))
          return result;
        result.finished = true;
        result.normal_exit = osascript.exitStatus() == QProcess::NormalExit;
        result.exit_code = osascript.exitCode();
        // recover searches this text for the cancel code and otherwise shows it in its warning
        // box.
        result.standard_error = QString::fromLocal8Bit(osascript.readAllStandardError()).trimmed();
        return result;
      }
      QString too_small_text(KernelValues const &, std::uint64_t) const override
      {
        // The values and size are not used here: on macOS the remedy offered is the daemon file,
        // whatever the numbers.
        return tr("macOS allows too little shared memory. To raise the limit permanently, copy "
                  "com.kova.sysctl.plist from the ZOVI_vozazed installer (DMG) to "
                  "/Library/LaunchDaemons and restart this Mac - see ReadMe.txt in the DMG.");
      }
    };
#else
    // Raising kernel limits needs the administrator; the program never asks
    // for more rights itself, it says what is missing.
    class LinuxPlatform final : public Platform
    {
    public:
      KernelValues read() const override { return read_linux(); }
      bool can_raise_limits() const override { return false; }
      // recover never reaches this because can_raise_limits is false; the default result has
      // finished false.
      RunResult run_privileged(std::string const &, QString const &) override { return {}; }
      QString too_small_text(KernelValues const &values, std::uint64_t size) const override
      {
        // An unreadable value is shown as a word rather than a number, so the message still reads
        // whole.
        auto const shown = [](std::optional<std::uint64_t> const &v) {
          return v ? QString::number(*v) : tr("unreadable");
        };
        return tr("The system allows too little shared memory for the decoder: %1 bytes are "
                  "needed in one segment; kernel.shmmax is %2 bytes and kernel.shmall %3 pages "
                  "of %4 bytes. Ask the administrator to raise kernel.shmmax and kernel.shmall "
                  "(sysctl), then start again.")
            .arg(size)
            .arg(shown(values.shmmax), shown(values.shmall), shown(values.page_size));
      }
    };
#endif
  }

  bool suffice(KernelValues const &values, std::uint64_t size)
  {
    if (!values.shmmax || *values.shmmax < size)
      return false;
    // A page size of zero is treated like an unreadable one.
    std::uint64_t const page =
        values.page_size && *values.page_size ? *values.page_size : std::uint64_t {4096};
    // A missing shmall becomes 0 pages, so any nonzero size fails. For 13692348 bytes and
    // 4096-byte pages, (13692348 + 4095) / 4096 is 3343, so shmall must be at least 3343.
    std::uint64_t const pages = values.shmall.value_or(0);
    // pages * page >= size, without overflowing on "unlimited" settings.
    return pages >= (size + page - 1) / page;
  }

  KernelValues read_linux(QString const &proc_dir)
  {
    KernelValues values;
    auto const page = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure; only a positive page size is kept.
    if (page > 0)
      values.page_size = static_cast<std::uint64_t>(page);
    // Each file is read on its own, so one unreadable file leaves only its own field empty.
    values.shmmax = read_number(proc_dir + QStringLiteral("/shmmax"));
    values.shmall = read_number(proc_dir + QStringLiteral("/shmall"));
    return values;
  }

  Platform &native()
  {
#ifdef Q_OS_MACOS
    // A function-local static: made on the first call and shared by every caller until the program
    // ends.
    static MacPlatform platform;
#else
    static LinuxPlatform platform;
#endif
    return platform;
  }

  char const *daemon_path()
  {
    return "/Library/LaunchDaemons/com.kova.sysctl.plist";
  }

  std::string daemon_command(std::string const &sysctl)
  {
    // set -e stops at the first failing step. Each limit is read first and written only when it is
    // lower, so larger settings stay. With a 4096-byte page, n is 536870912 / 4096 = 131072 pages.
    // The sysctl path is spliced in unquoted.
    return "set -e; p=$(" + sysctl + " -n hw.pagesize); n=$((536870912 / p)); a=$(" + sysctl +
           " -n kern.sysv.shmall); [ \"$a\" -ge \"$n\" ] || " + sysctl +
           " -w kern.sysv.shmall=$n; m=$(" + sysctl + " -n kern.sysv.shmmax); [ \"$m\" -ge " +
           "104857600 ] || " + sysctl + " -w kern.sysv.shmmax=104857600";
  }

  std::string daemon_plist()
  {
    // The command goes into XML text: escape what XML would read otherwise.
    std::string command;
    // Only &, < and > are replaced. Double quotes stay as they are, because the command is element
    // text, not an attribute.
    for (char c : daemon_command()) {
      switch (c) {
      case '&':
        command += "&amp;";
        break;
      case '<':
        command += "&lt;";
        break;
      case '>':
        command += "&gt;";
        break;
      default:
        command += c;
      }
    }
    // Argument index 2 of ProgramArguments is the command that install_script reads back.
    // RunAtLoad makes the command run each time the daemon is loaded.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<!-- Raises the System V shared memory limits at every start so that the decoder's "
           "exchange block fits. -->\n"
           "<plist version=\"1.0\">\n"
           "<dict>\n"
           "  <key>Label</key>\n"
           "  <string>com.kova.sysctl</string>\n"
           "  <key>Program</key>\n"
           "  <string>/bin/sh</string>\n"
           "  <key>ProgramArguments</key>\n"
           "  <array>\n"
           "    <string>/bin/sh</string>\n"
           "    <string>-c</string>\n"
           "    <string>" +
           command +
           "</string>\n"
           "  </array>\n"
           "  <key>RunAtLoad</key>\n"
           "  <true/>\n"
           "</dict>\n"
           "</plist>\n";
  }

  std::string install_script(std::string const &target)
  {
    // The quoted heredoc delimiter stops the shell from expanding anything in the plist body, so
    // the command's $(...) parts are written as they are. Reading argument 2 back with PlistBuddy
    // and running it raises the limits at once, using exactly the installed command. Under set -e,
    // the [ -n ] test stops the script when nothing was read back.
    return "set -e\n"
           "target=" +
           single_quoted(target) +
           "\n"
           "/bin/cat > \"$target\" <<'KOVA_PLIST'\n" +
           daemon_plist() +
           "KOVA_PLIST\n"
           "/usr/sbin/chown root:wheel \"$target\"\n"
           "/bin/chmod 644 \"$target\"\n"
           "cmd=$(/usr/libexec/PlistBuddy -c 'Print :ProgramArguments:2' \"$target\")\n"
           "[ -n \"$cmd\" ]\n"
           "/bin/sh -c \"$cmd\"\n";
  }

  bool recover(QSharedMemory &memory, std::uint64_t size, Platform &platform, Prompter &prompter)
  {
    // AlreadyExists means the key is held by another owner, and raising limits would not help with
    // that.
    if (memory.error() == QSharedMemory::AlreadyExists)
      return false;
    // When the limits already suffice, the failure has another cause, so the operator is not
    // asked.
    if (!platform.can_raise_limits() || suffice(platform.read(), size))
      return false;
    auto const title = tr("Shared memory");
    // Only an explicit Yes goes on; any other answer returns false without running anything.
    if (prompter.ask(QMessageBox::Question, title,
                     tr("ZOVI_vozazed needs %1 MB of shared memory, more than macOS allows by "
                        "default.")
                         .arg(QStringLiteral("14")),
                     tr("It can raise the limit now, and at every start of this Mac, by "
                        "installing a small system setting "
                        "(/Library/LaunchDaemons/com.kova.sysctl.plist). macOS will ask for an "
                        "administrator password.\n\nInstall the setting?"),
                     QString {}, QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::Yes) != QMessageBox::Yes)
      return false;
    auto const run =
        platform.run_privileged(install_script(daemon_path()),
                                tr("ZOVI_vozazed wants to install its shared memory setting."));
    if (!run.finished)
      return false;
    // The create is retried only after a clean zero exit. The caller then calls attach_or_create
    // once more before it gives up.
    if (run.normal_exit && run.exit_code == 0)
      return memory.create(static_cast<int>(size), QSharedMemory::ReadWrite);
    if (run.standard_error.contains(QStringLiteral("-128")))
      return false;  // the operator cancelled the password prompt
    // Any other failure is shown with the script's error output as details, and recover still
    // returns false.
    prompter.ask(QMessageBox::Warning, title, tr("Installing the shared memory setting failed."),
                 run.standard_error, QString {}, QMessageBox::Ok, QMessageBox::NoButton);
    return false;
  }

  QString failure_text(QSharedMemory const &memory, std::uint64_t size, Platform const &platform)
  {
    if (memory.error() == QSharedMemory::AlreadyExists)
      return {};
    // The limits are read again here, so the text reflects them as they stand after any install.
    auto const values = platform.read();
    if (suffice(values, size))
      return {};
    return platform.too_small_text(values, size);
  }
}
