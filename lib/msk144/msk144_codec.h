// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144_CODEC_H
#define KOVA_LIB_MSK144_MSK144_CODEC_H

// MSK144 and MSK40 frames and their transmit tones.
//
// A 144-bit frame is sync word, codeword bits 1-48, sync word again, codeword
// bits 49-128; the 128-bit LDPC(128,90) codeword carries 77 message bits, a
// CRC-13 and 38 parity bits. A 40-bit frame is a different sync word and a
// (32,16) codeword of the 16-bit short-message word (report index in bits 0-3,
// low 12 bits of the call-pair hash in bits 4-15).
//
// Texts are 37 characters, blank-filled (the routines bring other lengths to
// 37). Tone arrays hold 144 elements; tones are 0 (lower) and 1 (upper) tone;
// element 40 (0-based) carries -40 when the array holds a 40-bit frame.
// Bit arrays hold one 0/1 value per element, first bit first.

#include <array>
#include <cstdint>
#include <string>

namespace msk144
{
  constexpr int tone_count = 144;
  // Message types returned by genmsk_128_90.
  constexpr int mtype_standard = 1;
  constexpr int mtype_short = 7;
  constexpr int mtype_bad = -1;

  extern const std::array<std::uint8_t, 8> s8;   // sync word of the 144-bit frame
  extern const std::array<std::uint8_t, 8> s8r;  // sync word of the 40-bit frame
  extern const std::array<int, 32> bitorder40;   // 1-based sent position of each working bit
  // The 16 short-message reports, 4 characters each, by report index.
  extern const std::array<const char *, 16> rpt;

  // Parity bit i (0-based row) of the LDPC(128,90) generator over systematic
  // bit j (0-based column 0..89).
  bool gen128(int row, int col);
  // Element (i, k) of the (32,16) generator, 0-based.
  bool gen40(int row, int col);

  // The 77-bit message types the MSK144 receiver reports (i3, and n3 for
  // i3 = 0); a frame of any other type is dropped as a false decode, so the
  // transmitter must not send one.
  bool receivable(int i3, int n3);
}

// The transmit entry: turns a message into tones. nchk 1 only fills msgsent for
// a 77-bit message; nchk above 9,999 sends a short message as the word
// nchk - 10,000. Holds the encoder lock for its whole run; safe from any thread.
void genmsk_128_90(const std::string &msg0, int nchk, std::string &msgsent, int *tones, int &mtype);

// Short-message encoding; msg is normalised in place.
void genmsk40(std::string &msg, std::string &msgsent, int nchk, int *tones, int &mtype);

// 77 message bits in, 128 codeword bits out.
void encode_128_90(const std::uint8_t *message77, std::uint8_t *codeword128);

// 16 message bits (bit k-1 of the short-message word at index k-1) in, 32
// codeword bits in sent order out. Safe from any thread.
void encode_msk40(const std::uint8_t *message16, std::uint8_t *codeword32);

// Upper case and single blanks between words; nlast is the 1-based position
// of the last non-blank character (37 for an all-blank text).
void fmtmsg37(std::string &msg, int &nlast);

// Frame bits to tones, for a frame of n bits (144 or 40), wrapping round.
void msk_bits_to_tones(const std::uint8_t *bits, int n, int *tones);

// The 12 low bits of the call-pair hash of a 37-character text.
int msk40_pair_hash(const std::string &text37);

#endif
