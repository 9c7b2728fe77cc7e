// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/wspr_downsample.h"

#include "lib/dsp/four2a.h"
#include "lib/logging.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

// 180,000 baseband samples at 1,500 per second hold 120 s.
c0com_t c0com;

namespace
{
  constexpr int kstep = WsprMixState::block;
  constexpr int nhist = WsprMixState::history;
  constexpr int ntaps = 113;

  // Symmetric taps 1..57, centre last.
  constexpr float half_taps[57] = {
      -0.00181814213f,  -0.000939132064f, -0.0010440636f,   -0.00104268559f, -0.00090895762f,
      -0.000628132315f, -0.000202701471f, 0.000346307643f,  0.000978154596f, 0.00163433631f,
      0.00224312162f,   0.0027260643f,    0.0030062017f,    0.00301805604f,  0.00271769962f,
      0.00209154654f,   0.00116248906f,   -7.90481135e-06f, -0.00132155477f, -0.00264990795f,
      -0.00384360878f,  -0.00474733813f,  -0.00521896686f,  -0.00514822965f, -0.00447016722f,
      -0.00317792385f,  -0.00133599888f,  0.000915924204f,  0.00338610052f,  0.00581871998f,
      0.00793914776f,   0.00946507137f,   0.0101456419f,    0.00978744775f,  0.00828591548f,
      0.00564599503f,   0.00199584221f,   -0.00241036969f,  -0.00720251538f, -0.0119168116f,
      -0.0160283502f,   -0.0189933907f,   -0.0202974565f,   -0.0195037927f,  -0.0162981357f,
      -0.010526835f,    -0.00222383742f,  0.00837830547f,   0.0208544787f,   0.0346085317f,
      0.0489097014f,    0.0629441291f,    0.0758748949f,    0.0869037658f,   0.095332019f,
      0.100619428f,     0.102420524f};

  // Rebuilds all 113 taps from the stored half: tap(j) and tap(112 - j) read the same entry, so
  // tap(0) and tap(112) both return half_taps[0], while tap(56) returns the centre tap.
  float tap(int j)  // j = 0..112
  {
    return j < 57 ? half_taps[j] : half_taps[ntaps - 1 - j];
  }

  constexpr int nfft1 = 262144;
  constexpr int nfft2 = 65536;
  constexpr int nin = 171000;
  constexpr int nout_c2 = 45000;
}

// The two work vectors are sized once here, and their storage is what savec2 transforms on every
// call.
WsprState::WsprState()
  : sc1(nfft1)
  , sc2(nfft2)
{}

void fil3c(std::complex<float> const *c1, int ninp, std::complex<float> *c2, int &nout)
{
  // Each output needs 113 inputs, and successive outputs start 8 apart, so ninp inputs give (ninp
  // - 105) / 8 outputs; for example, mixlpf's 617 gives 64.
  nout = ninp > 112 ? (ninp - nhist) / 8 : 0;
  for (int i = 0; i < nout; ++i) {
    std::complex<float> sum = 0.0f;
    std::complex<float> const *p = c1 + 8 * i;
    for (int j = 0; j < ntaps; ++j)
      sum += tap(j) * p[j];
    c2[i] = sum;
  }
}

void mixlpf(WsprMixState &state, float const *x, int nbfo, std::complex<float> *c0)
{
  double &phi = state.phi;
  std::complex<float> *const c2w = state.c2w;
  constexpr double twopi = 2.0 * M_PI;
  // The phase step assumes 12,000 samples per second; nbfo 1500 gives pi/4 per sample. The wrap
  // below keeps phi within one turn, which limits precision loss in the float cast.
  double const dphi = twopi * nbfo / 12000.0;
  for (int i = 0; i < kstep; ++i) {
    phi += dphi;
    if (phi > twopi)
      phi -= twopi;
    float const p = static_cast<float>(phi);
    // New mixed samples go after the 105 kept from the previous block, so the filter sees a
    // continuous stream across blocks.
    c2w[nhist + i] = x[i] * std::complex<float>(std::cos(p), std::sin(p));
  }
  int nout = 0;
  fil3c(c2w, nhist + kstep, c0, nout);
  // The last 105 mixed samples become the history for the next block.
  std::copy(c2w + kstep, c2w + kstep + nhist, c2w);
}

void wspr_downsample(WsprState &state, std::int16_t const *id2, int k)
{
  int &k0 = state.k0;
  int &k1 = state.k1;
  int &k8 = state.k8;
  float *const x0 = state.x0;
  // Counts below 2048 or above 1,440,000 (120 s at 12,000) are ignored.
  if (k < 2048 || k > 1440000)
    return;
  // A smaller count starts a new period, and the initial k0 of 99999999 makes the first call reset
  // as well.
  if (k < k0) {
    k1 = 0;
    k8 = 0;
  }
  k0 = k;
  // Only whole 512-sample blocks are converted, and k1 moves on only by whole blocks, so a
  // remainder waits for the next call. Each block appends 64 baseband samples at k8.
  int const nblocks = (k - k1) / kstep;
  for (int b = 0; b < nblocks; ++b) {
    for (int i = 0; i < kstep; ++i)
      x0[i] = id2[k1 + i];
    mixlpf(state.mix, x0, 1500, c0com.c0 + k8);
    k1 += kstep;
    k8 += kstep / 8;
  }
}

int savec2(WsprState &state, QString const &fname, int ntrseconds, double f0)
{
  std::complex<float> *const sc1 = state.sc1.data();
  std::complex<float> *const sc2 = state.sc2.data();
  // Names with fewer than 11 characters before ".c2" are refused. The name field is those 11
  // characters plus ".c2", 14 bytes in all.
  int const at = fname.indexOf(QLatin1String(".c2"));
  if (at < 11) {
    qCWarning(lcLib) << "savec2: not a period .c2 file name:" << fname;
    return -1;
  }
  QByteArray const name = fname.mid(at - 11, 14).toLatin1();

  // The first 171,000 baseband samples (114 s at 1,500 per second) are scaled and zero-padded to
  // 262,144 points.
  float const scale = 1.0f / nfft1;
  for (int i = 0; i < nin; ++i)
    sc1[i] = c0com.c0[i] * scale;
  std::fill(sc1 + nin, sc1 + nfft1, std::complex<float>());
  int ndim = 1;
  if (four2a(sc1, nfft1, ndim, 1, 1) != Four2aStatus::ok)
    return -2;
  // Keeping the lowest 32,769 and the highest 32,767 bins of the 262,144-point spectrum and
  // transforming 65,536 points decimates by 4, from 1,500 to 375 samples per second.
  std::copy(sc1, sc1 + nfft2 / 2 + 1, sc2);
  std::copy(sc1 + nfft1 - (nfft2 / 2 - 1), sc1 + nfft1, sc2 + nfft2 / 2 + 1);
  if (four2a(sc2, nfft2, ndim, -1, 1) != Four2aStatus::ok)
    return -2;

  QSaveFile file(fname);
  if (!file.open(QIODevice::WriteOnly)) {
    qCWarning(lcLib) << "savec2: cannot create" << fname << file.errorString();
    return 1;
  }
  QByteArray block;
  // The layout is a 14-byte name, a 4-byte minute count and an 8-byte frequency, all
  // little-endian, then 45,000 complex samples of 8 bytes each: 26 + 360,000 bytes.
  block.reserve(26 + nout_c2 * 8);
  block.append(name);
  qint32 const minutes = qToLittleEndian<qint32>(ntrseconds / 60);
  block.append(reinterpret_cast<char const *>(&minutes), sizeof minutes);
  double const f = qToLittleEndian(f0);
  block.append(reinterpret_cast<char const *>(&f), sizeof f);
  for (int i = 0; i < nout_c2; ++i) {
    float v[2] = {qToLittleEndian(sc2[i].real()), qToLittleEndian(sc2[i].imag())};
    block.append(reinterpret_cast<char const *>(v), sizeof v);
  }
  // QSaveFile replaces fname only on a successful commit, so a short write or a failed commit
  // leaves any earlier file as it was. The return codes are -1 for the name, -2 for a transform, 1
  // for open and 2 for write.
  if (file.write(block) != block.size() || !file.commit()) {
    qCWarning(lcLib) << "savec2: writing" << fname << "failed:" << file.errorString();
    return 2;
  }
  return 0;
}
