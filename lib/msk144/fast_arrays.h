// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_FAST_ARRAYS_H
#define KOVA_LIB_MSK144_FAST_ARRAYS_H

// The spectrogram of the MSK144 real-time path, drawn by the fast-mode plot:
// the current sequence (64 values per column, column j at 64 j .. 64 j + 63,
// one green level per column, fast_jh columns so far) and the previous one.
// When a new sequence begins the path copies the current arrays into the
// "2" arrays before its first column. Written and read on the GUI thread.
namespace kova
{
  constexpr int fast_columns = 703;
  constexpr int fast_rows = 64;
}

extern float fast_s[kova::fast_columns * kova::fast_rows];
extern float fast_green[kova::fast_columns + 1];
extern int fast_jh;
extern float fast_s2[kova::fast_columns * kova::fast_rows];
extern float fast_green2[kova::fast_columns + 1];
extern int fast_jh2;

#endif
