// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/rs.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace
{

  // Reduces a non-negative x modulo nn = 2^mm - 1 without division, folding the bits above mm onto
  // the low bits because 2^mm is 1 modulo nn; with mm 6, x 130 becomes 67, then 1 + 3 = 4, which
  // is 130 mod 63.
  inline int modnn(const rs_codec *rs, int x)
  {
    while (x >= rs->nn) {
      x -= rs->nn;
      x = (x >> rs->mm) + (x & rs->nn);
    }
    return x;
  }

  // Exponent products such as root * (fcr - 1) outgrow an int for wide
  // symbols; reduce them modulo nn (which the field's exponents wrap at) first.
  inline int mulmod(const rs_codec *rs, long long a, long long b)
  {
    // C++ % keeps the sign of the product, so a negative remainder is lifted by nn: nn 63, root 5
    // and fcr 0 give 5 * -1 = -5, returned as 58.
    long long x = (a * b) % rs->nn;
    return int(x < 0 ? x + rs->nn : x);
  }

  constexpr int max_kept_syndromes = rs_max_kept_syndromes;

  // Built once, read-only afterwards, released at exit.
  const rs_codec *jt65_codec()
  {
    // The JT65 code: 6-bit symbols give nn 63, and 51 roots leave 12 information symbols; the
    // function-local static is built once even when the first calls arrive together.
    static const std::unique_ptr<rs_codec, void (*)(rs_codec *)> codec {
        init_rs_int(6, 0x43, 3, 1, 51), free_rs_int};
    return codec.get();
  }

}

// Syndromes come in through s, so rs_decode can pass a stack buffer and never writes the shared
// codec.
static int decode_with(const rs_codec *rs, int *s, int *data, int *eras_pos, int no_eras,
                       int compute);

rs_codec *init_rs_int(unsigned symsize, unsigned gfpoly, unsigned fcr, unsigned prim,
                      unsigned nroots)
{
  if (symsize > 32 || symsize == 0)
    return nullptr;
  // Tables of 2^symsize entries: anything wider than this is not a code we can hold.
  if (symsize > 24)
    return nullptr;
  const unsigned long long size = 1ull << symsize;
  if (fcr >= size || prim == 0 || prim >= size || nroots >= size)
    return nullptr;

  rs_codec *rs = new (std::nothrow) rs_codec;
  if (!rs)
    return nullptr;
  rs->mm = int(symsize);
  rs->nn = int(size - 1);
  rs->alpha_to = new (std::nothrow) int[rs->nn + 1];
  rs->index_of = new (std::nothrow) int[rs->nn + 1];
  if (!rs->alpha_to || !rs->index_of) {
    free_rs_int(rs);
    return nullptr;
  }
  const int a0 = rs->nn;
  rs->index_of[0] = a0;
  rs->alpha_to[a0] = 0;
  // Each pass multiplies the register by alpha (shift left, then reduce by the field polynomial
  // when the 2^mm bit appears), so alpha_to[i] is alpha^i and index_of is its inverse.
  unsigned long long sr = 1;
  for (int i = 0; i < rs->nn; ++i) {
    rs->index_of[sr] = i;
    rs->alpha_to[i] = int(sr);
    sr <<= 1;
    if (sr & size)
      sr ^= gfpoly;
    sr &= (unsigned long long)rs->nn;
  }
  if (sr != 1) {  // field generator polynomial is not primitive
    free_rs_int(rs);
    return nullptr;
  }

  rs->genpoly = new (std::nothrow) int[nroots + 1];
  if (!rs->genpoly) {
    free_rs_int(rs);
    return nullptr;
  }
  rs->fcr = int(fcr);
  rs->prim = int(prim);
  rs->nroots = int(nroots);
  // The roots are powers of alpha^prim, which generates the field only when
  // prim and nn share no factor; otherwise no inverse step exists and the
  // search below would never end.
  long long iprim = 1;
  // Tries 1, 1 + nn, 1 + 2 nn and so on until prim divides the value, so iprim * prim is 1 modulo
  // nn; nn 63 and prim 5 stop at 190, giving iprim 38.
  while (iprim % prim != 0 && iprim <= (long long)prim * rs->nn)
    iprim += rs->nn;
  if (iprim % prim != 0) {
    free_rs_int(rs);
    return nullptr;
  }
  rs->iprim = int(iprim / prim);

  int *g = rs->genpoly;
  g[0] = 1;
  // Multiplies g(x) by (x + alpha^root) once per root, root starting at fcr * prim and rising by
  // prim, with coefficients updated from the top down; the JT65 roots are alpha^3 to alpha^53.
  for (int i = 0, root = mulmod(rs, fcr, prim); i < int(nroots);
       ++i, root = modnn(rs, root + int(prim % unsigned(rs->nn)))) {
    g[i + 1] = 1;
    for (int j = i; j > 0; --j) {
      if (g[j] != 0)
        g[j] = g[j - 1] ^ rs->alpha_to[modnn(rs, rs->index_of[g[j]] + root)];
      else
        g[j] = g[j - 1];
    }
    g[0] = rs->alpha_to[modnn(rs, rs->index_of[g[0]] + root)];
  }
  for (int i = 0; i <= int(nroots); ++i)
    g[i] = rs->index_of[g[i]];
  return rs;
}

void free_rs_int(rs_codec *rs)
{
  if (!rs)
    return;
  delete[] rs->alpha_to;
  delete[] rs->index_of;
  delete[] rs->genpoly;
  delete rs;
}

void encode_rs_int(const rs_codec *rs, const int *data, int *parity)
{
  const int nroots = rs->nroots;
  const int a0 = rs->nn;
  // Works as a division register: after the last information symbol, parity holds the remainder of
  // the data times x^nroots divided by the generator, and a zero feedback only shifts the
  // register.
  std::fill(parity, parity + nroots, 0);
  for (int i = 0; i < rs->nn - nroots; ++i) {
    // Symbols are below 2^mm; a wider value must not index past the table.
    const int feedback = rs->index_of[(data[i] ^ parity[0]) & a0];
    if (feedback != a0)
      for (int j = 1; j < nroots; ++j)
        parity[j] ^= rs->alpha_to[modnn(rs, feedback + rs->genpoly[nroots - j])];
    std::copy(parity + 1, parity + nroots, parity);
    parity[nroots - 1] = feedback != a0 ? rs->alpha_to[modnn(rs, feedback + rs->genpoly[0])] : 0;
  }
}

int decode_rs_int(rs_codec *rs, int *data, int *eras_pos, int no_eras, int compute)
{
  // Uses the codec's own store, so compute 0 reuses the log-form syndromes that the previous call
  // with this codec left there.
  return decode_with(rs, rs->kept_syndromes, data, eras_pos, no_eras, compute);
}

// s: room for nroots syndromes, kept from the previous call when compute is 0.
static int decode_with(const rs_codec *rs, int *s, int *data, int *eras_pos, int no_eras,
                       int compute)
{
  const int nn = rs->nn;
  const int nroots = rs->nroots;
  const int a0 = nn;
  // Bad arguments, and symbols outside the field's range 0..nn, return -1 before data is touched.
  if (nroots > max_kept_syndromes || no_eras < 0 || no_eras > nroots)
    return -1;
  for (int i = 0; i < no_eras; ++i)
    if (eras_pos == nullptr || eras_pos[i] < 0 || eras_pos[i] >= nn)
      return -1;
  for (int j = 0; j < nn; ++j)
    if (data[j] < 0 || data[j] > nn)
      return -1;

  if (compute) {
    // Horner evaluation of the received word at alpha^((fcr + i) * prim), with data[0] as the
    // highest power.
    for (int i = 0; i < nroots; ++i)
      s[i] = data[0];
    for (int j = 1; j < nn; ++j)
      for (int i = 0; i < nroots; ++i)
        s[i] = s[i] == 0 ? data[j]
                         : data[j] ^ rs->alpha_to[modnn(rs, rs->index_of[s[i]] +
                                                                mulmod(rs, rs->fcr + i, rs->prim))];
    // If every syndrome is zero the word is a codeword: 0 is returned and data is unchanged.
    // Otherwise the syndromes go to log form, which the steps below and any later compute-0 call
    // expect.
    int syn_error = 0;
    for (int i = 0; i < nroots; ++i) {
      syn_error |= s[i];
      s[i] = rs->index_of[s[i]];
    }
    if (!syn_error)
      return 0;
  }

  std::vector<int> lambda(nroots + 1, 0), b(nroots + 1), t(nroots + 1), omega(nroots + 1),
      reg(nroots + 1);
  std::vector<int> root(nroots), loc(nroots);
  // The erasure locator is the product of (1 + X x) with X = alpha^(prim * (nn - 1 - position));
  // each factor is multiplied in from the top degree down.
  lambda[0] = 1;
  if (no_eras > 0) {
    lambda[1] = rs->alpha_to[mulmod(rs, rs->prim, nn - 1 - eras_pos[0])];
    for (int i = 1; i < no_eras; ++i) {
      const int u = mulmod(rs, rs->prim, nn - 1 - eras_pos[i]);
      for (int j = i + 1; j > 0; --j) {
        const int tmp = rs->index_of[lambda[j - 1]];
        if (tmp != a0)
          lambda[j] ^= rs->alpha_to[modnn(rs, u + tmp)];
      }
    }
  }
  for (int i = 0; i <= nroots; ++i)
    b[i] = rs->index_of[lambda[i]];

  int r = no_eras;
  int el = no_eras;
  while (++r <= nroots) {
    int discr = 0;
    // This is the discrepancy of lambda against syndrome r; zero means lambda already fits, so b
    // is only shifted up one degree.
    for (int i = 0; i < r; ++i)
      if (lambda[i] != 0 && s[r - i - 1] != a0)
        discr ^= rs->alpha_to[modnn(rs, rs->index_of[lambda[i]] + s[r - i - 1])];
    discr = rs->index_of[discr];
    if (discr == a0) {
      std::copy_backward(b.begin(), b.end() - 1, b.end());
      b[0] = a0;
    } else {
      t[0] = lambda[0];
      for (int i = 0; i < nroots; ++i)
        t[i + 1] =
            b[i] != a0 ? lambda[i + 1] ^ rs->alpha_to[modnn(rs, discr + b[i])] : lambda[i + 1];
      // t = lambda + discr x b. When 2 el <= r + no_eras - 1, the length becomes r + no_eras - el
      // and b becomes the old lambda divided by discr.
      if (2 * el <= r + no_eras - 1) {
        el = r + no_eras - el;
        for (int i = 0; i <= nroots; ++i)
          b[i] = lambda[i] == 0 ? a0 : modnn(rs, rs->index_of[lambda[i]] - discr + nn);
      } else {
        std::copy_backward(b.begin(), b.end() - 1, b.end());
        b[0] = a0;
      }
      lambda = t;
    }
  }

  int deg_lambda = 0;
  for (int i = 0; i <= nroots; ++i) {
    lambda[i] = rs->index_of[lambda[i]];
    if (lambda[i] != a0)
      deg_lambda = i;
  }
  std::copy(lambda.begin() + 1, lambda.end(), reg.begin() + 1);
  int count = 0;
  // Chien search: reg[j] holds lambda[j] alpha^(i j) in log form, and a root at alpha^i gives
  // codeword position k = i iprim - 1 modulo nn; finding fewer roots than deg_lambda makes the
  // word uncorrectable.
  for (int i = 1, k = rs->iprim - 1; i <= nn; ++i, k = modnn(rs, k + rs->iprim)) {
    int q = 1;
    for (int j = deg_lambda; j > 0; --j)
      if (reg[j] != a0) {
        reg[j] = modnn(rs, reg[j] + j);
        q ^= rs->alpha_to[reg[j]];
      }
    if (q != 0)
      continue;
    root[count] = i;
    loc[count] = k;
    if (++count == deg_lambda)
      break;
  }
  if (deg_lambda != count)
    return -1;

  int deg_omega = 0;
  for (int i = 0; i < nroots; ++i) {
    int tmp = 0;
    for (int j = std::min(i, deg_lambda); j >= 0; --j)
      if (s[i - j] != a0 && lambda[j] != a0)
        tmp ^= rs->alpha_to[modnn(rs, s[i - j] + lambda[j])];
    omega[i] = rs->index_of[tmp];
    if (tmp != 0)
      deg_omega = i;
  }

  // Forney: each value is omega(X^-1) X^(fcr-1) / lambda'(X^-1). In characteristic 2 the
  // derivative keeps only odd terms, so den sums lambda[i+1] x^i over even i. A zero value still
  // counts its position.
  for (int j = count - 1; j >= 0; --j) {
    int num1 = 0;
    for (int i = deg_omega; i >= 0; --i)
      if (omega[i] != a0)
        num1 ^= rs->alpha_to[modnn(rs, omega[i] + mulmod(rs, i, root[j]))];
    const int num2 = rs->alpha_to[mulmod(rs, root[j], rs->fcr - 1)];
    int den = 0;
    for (int i = std::min(deg_lambda, nroots - 1) & ~1; i >= 0; i -= 2)
      if (lambda[i + 1] != a0)
        den ^= rs->alpha_to[modnn(rs, lambda[i + 1] + mulmod(rs, i, root[j]))];
    if (den == 0)
      return -1;
    if (num1 != 0)
      data[loc[j]] ^=
          rs->alpha_to[modnn(rs, rs->index_of[num1] + rs->index_of[num2] + nn - rs->index_of[den])];
  }
  if (eras_pos != nullptr)
    for (int i = 0; i < count; ++i)
      eras_pos[i] = loc[i];
  return count;
}

void rs_encode(const int *dgen, int *sent)
{
  const rs_codec *rs = jt65_codec();
  int dat1[12];
  int parity[51];
  // The codec takes the highest-degree symbol first, so the information symbols are reversed and
  // cut to 6 bits; with parity also written backwards, channel index c holds codeword position 62
  // - c (sent[51] is position 11).
  for (int i = 0; i < 12; ++i)
    dat1[i] = dgen[11 - i] & 63;
  encode_rs_int(rs, dat1, parity);
  for (int j = 0; j < 51; ++j)
    sent[50 - j] = parity[j];
  for (int i = 0; i < 12; ++i)
    sent[51 + i] = dgen[i] & 63;
}

void rs_decode(const int *recd, const int *era, int numera, int *decoded, int &nerr)
{
  const rs_codec *rs = jt65_codec();
  int syndromes[51];
  int word[63];
  int positions[51];
  nerr = -1;
  if (numera < 0 || numera > 51 || (numera > 0 && era == nullptr))
    return;
  for (int i = 0; i < 63; ++i) {
    if (recd[62 - i] < 0 || recd[62 - i] > 63)
      return;
    word[i] = recd[62 - i];
  }
  // The list is copied because decode_with overwrites it with the corrected positions, while era
  // is const.
  for (int i = 0; i < numera; ++i)
    positions[i] = era[i];
  nerr = decode_with(rs, syndromes, word, positions, numera, 1);
  for (int i = 0; i < 12; ++i)
    decoded[i] = word[11 - i];
}
