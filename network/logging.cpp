#include "network/logging.h"

Q_LOGGING_CATEGORY(lcNetwork, "kova.network")
