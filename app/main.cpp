// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/prompter.h"
#include "app/shm_limits.h"
#include "app/startup.h"
#include "mainwindow/mainwindow.h"
#include "widgets/wfpalette.h"

int main(int argc, char *argv[])
{
  // The waterfall palette type lives above the settings library, so its
  // registration cannot be part of register_types(); like that one it must
  // run before the settings file is read.
  register_widget_types();
  BoxPrompter prompter;
  return startup::run(argc, argv, prompter, shm_limits::native(), [](StationWindowArgs const &a) {
    auto window = std::make_unique<MainWindow>(a.multi_instance, a.settings, a.shared_memory,
                                               a.down_sample_factor, a.network, *a.environment);
    auto *station = window.get();
    return StationWindow {std::move(window), [station] { return station->failureStatus(); },
                          [station] { return station->saveSettings(); },
                          [station] { return station->releaseRig(); }};
  });
}
