// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/resources.h"

#include <mutex>

#include <QtGlobal>

void settings_resources()
{
  // A static library's resources stay unregistered until its code asks.
  static std::once_flag once;
  std::call_once(once, [] {
    Q_INIT_RESOURCE(settings);
    Q_INIT_RESOURCE(qdarkstyle);
  });
}
