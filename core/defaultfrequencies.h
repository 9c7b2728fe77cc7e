// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_DEFAULTFREQUENCIES_H
#define KOVA_CORE_DEFAULTFREQUENCIES_H

#include "core/frequencylist.h"

// The built-in working frequencies (135 rows) that a fresh installation
// starts with and the reset restores. The order matters: seeding and
// resetting install rows in this order.
const FrequencyList_v2::FrequencyItems &default_frequency_list();

#endif
