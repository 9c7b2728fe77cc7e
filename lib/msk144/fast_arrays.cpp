// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/fast_arrays.h"

// Globals start zeroed, so both plots and both column counts begin empty.
float fast_s[kova::fast_columns * kova::fast_rows];
float fast_green[kova::fast_columns + 1];
int fast_jh;
float fast_s2[kova::fast_columns * kova::fast_rows];
float fast_green2[kova::fast_columns + 1];
int fast_jh2;
