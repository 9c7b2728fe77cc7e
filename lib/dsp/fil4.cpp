// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/fil4.h"

#include "lib/logging.h"

#include <cmath>
#include <cstring>

namespace
{
  // Symmetric about the centre tap 0.25, so the filter has linear phase and delays the stream by
  // seven input samples.
  constexpr int ntaps = Fil4State::taps;
  constexpr float taps[ntaps] = {-0.012989f, -0.028287f, -0.029614f, 0.0f,       0.065033f,
                                 0.1495f,    0.221615f,  0.25f,      0.221615f,  0.1495f,
                                 0.065033f,  0.0f,       -0.029614f, -0.028287f, -0.012989f};

  std::int16_t to_sample(float y)
  {
    // Halves away from zero, then saturate: a wrapped sample would flip sign.
    float const r = std::round(y);
    // Comparing the rounded float before the cast keeps the conversion within the int16 range.
    if (r >= 32767.0f)
      return 32767;
    if (r <= -32768.0f)
      return -32768;
    return static_cast<std::int16_t>(r);
  }
}

bool fil4(Fil4State &state, std::int16_t const *id1, int n1, std::int16_t *id2, int &n2, float *fd2)
{
  float *history = state.history;
  if (n1 < 0 || n1 % 4 != 0) {
    qCWarning(lcLib, "Error in fil4: input count %d is not a multiple of 4", n1);
    n2 = 0;
    return false;
  }
  n2 = n1 / 4;
  for (int i = 0; i < n2; ++i) {
    // Each output consumes four new inputs: the oldest four slide out and the history again holds
    // the latest 15 inputs, across calls too; 13,824 inputs give 3,456 outputs.
    std::memmove(history, history + 4, (ntaps - 4) * sizeof(float));
    for (int j = 0; j < 4; ++j)
      history[ntaps - 4 + j] = id1[4 * i + j];
    float y = 0.0f;
    for (int j = 0; j < ntaps; ++j)
      y += taps[j] * history[j];
    fd2[i] = y;
    id2[i] = to_sample(y);
  }
  return true;
}

void Fil4State::reset()
{
  std::memset(history, 0, sizeof history);
}
