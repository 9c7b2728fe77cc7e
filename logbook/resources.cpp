#include "logbook/resources.h"

#include <mutex>

#include <QtGlobal>

void logbook_resources()
{
  static std::once_flag once;
  std::call_once(once, [] { Q_INIT_RESOURCE(logbook); });
}
