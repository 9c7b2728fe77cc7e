// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_SESSION_BUS_H
#define KOVA_APP_SESSION_BUS_H

#include <sys/types.h>

#include <QByteArray>

// A D-Bus session bus of the program's own, for where the desktop runs none
// (a plain X server). Without one, the D-Bus libraries that the toolkit and
// the keychain use start a bus through dbus-launch by themselves, and that
// bus, and the keyring daemon it starts in turn, outlive the program. This
// bus, and whatever it has started, ends with the program.
//
// Only the desktop keychain needs the bus, and most starts ask it nothing:
// the bus starts when first asked for (start()), not with the program.
class PrivateSessionBus
{
public:
  // Whether a session bus runs already: named by the environment (the value
  // of DBUS_SESSION_BUS_ADDRESS), or at the per-user place the libraries
  // look at next (XDG_RUNTIME_DIR's "bus").
  static bool bus_runs(QByteArray const &address, QByteArray const &runtime_dir);

  // Where no bus runs, names an address that none answers at to this
  // process in DBUS_SESSION_BUS_ADDRESS, so that no library starts a bus of
  // its own before start() does. Before any thread starts: it sets the
  // environment.
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(PrivateSessionBus const &) = delete;
  PrivateSessionBus &operator=(PrivateSessionBus const &) = delete;

  // Starts the bus where none ran at construction, once, and names it to
  // this process in DBUS_SESSION_BUS_ADDRESS; a bus that would not start
  // leaves the unanswered address. Called on the thread that runs until the
  // program ends (the bus ends with that thread), and waits for the bus's
  // address for at most a few seconds.
  void start();
  bool started() const { return m_pid > 0; }

private:
  bool m_wanted {false};
  bool m_tried {false};
  pid_t m_pid {-1};
};

#endif
