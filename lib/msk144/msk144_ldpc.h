// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144_LDPC_H
#define KOVA_LIB_MSK144_MSK144_LDPC_H

// Belief-propagation decoders of the two MSK144 channel codes. Soft inputs
// are log-likelihood ratios, positive for a 1 bit. Re-entrant: all working
// storage is local, the parity-check tables are constant.

#include <cstdint>

namespace msk144
{
  // Bits (1-based) of each check of the LDPC(128,90) code; 0 pads the rows of
  // 10 bits. Exposed for the property tests.
  extern const std::uint8_t nm128[38][11];
  // Bits (1-based, sent order) of each check of the (32,16) code; 0 pads.
  extern const std::uint8_t nm40[16][7];
}

// nhard: hard errors of the accepted codeword against the channel, -1 on
// failure (limit reached, stalled, or negative limit). nit: the pass at which
// it stopped. On failure dmsg is untouched and cw holds the last decision.
void bpdecode128_90(const float *llr, const std::uint8_t *fixmask, int nitmax, std::uint8_t *dmsg77,
                    std::uint8_t *cw128, int &nhard, int &nit);

// 32 soft values in sent order; nit is the pass of success, or -1.
void bpdecode40(const float *llr, int nitmax, std::uint8_t *dmsg16, int &nit);

// nbad 0 when bits 78-90 hold the CRC-13 of bits 1-77.
void chkcrc13a(const std::uint8_t *bits90, int &nbad);

// Piecewise-linear inverse hyperbolic tangent.
void platanh(float x, float &y);

#endif
