// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_STARTUP_H
#define KOVA_APP_STARTUP_H

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

class Prompter;
class QNetworkAccessManager;
class QProcessEnvironment;
class QSettings;
class QSharedMemory;
class QWidget;
namespace shm_limits
{
  class Platform;
}

// What the station window is built from (the arguments of MainWindow).
struct StationWindowArgs
{
  bool multi_instance;
  QSettings *settings;
  QSharedMemory *shared_memory;
  unsigned down_sample_factor;
  QNetworkAccessManager *network;
  QProcessEnvironment const *environment;
};

// The built window and, once the event loop has ended, the exit status its
// own failures call for (a decoder that died is a failed run, not a clean
// exit), or 0; how to write the station's settings before the window goes,
// giving the failure to show (empty when they were saved); and how to learn
// whether the rig let go of the transmitter.
struct StationWindow
{
  std::unique_ptr<QWidget> widget;
  std::function<int()> failure_status;
  std::function<QString()> save_settings {};
  // Waits for the rig to be released and closed; the warning to show when
  // the transmitter may still be keyed, empty when it was released.
  std::function<QString()> release_rig {};
};

using StationWindowFactory = std::function<StationWindow(StationWindowArgs const &)>;

// The program's start-up and exit: command line, instance name and lock,
// settings file, language, first-run copy, shared block, window, event loop.
namespace startup
{
  // Size of the decoder exchange block in bytes.
  constexpr int shared_block_size = 13692348;

  // Whether the command line asks the toolkit for a style: an argument
  // "-style" or "--style", alone or with "=value". Other arguments that only
  // contain the word (a rig named "my-style", a program path) do not count.
  bool style_requested(QStringList const &arguments);

  // The rig name is refused when it holds one of these: it becomes part of
  // file names and of the shared-memory key.
  bool rig_name_valid(QString const &rig_name);

  // "KOVA", "KOVA - R", "KOVA - test" or "KOVA - R - test".
  QString application_name(QString const &rig_name, bool test_mode);

  // Attaches to the block named `key`, or creates it (a leftover smaller one
  // is let go first), and zeroes it. False when there is no block; `memory`
  // then tells why.
  bool attach_or_create(QSharedMemory &memory, int size);

  // Runs the program; returns the process exit status.
  int run(int &argc, char **argv, Prompter &prompter, shm_limits::Platform &platform,
          StationWindowFactory const &make_window);
}

#endif
