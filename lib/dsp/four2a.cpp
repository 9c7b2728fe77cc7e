// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/four2a.h"

#include "lib/logging.h"

#include <fftw3.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
  struct Slot
  {
    int nn;
    int ns;
    int nf;
    void const *nl;
    fftwf_plan plan;
  };

  // Slots 0 .. nplan-1 are valid. A slot is filled completely before nplan is
  // published with release order, so the lock-free lookup sees whole slots.
  Slot plan_slots[four2a_max_plans];
  std::atomic<int> nplan {0};

  std::mutex setup_mutex;    // creation of a slot
  std::mutex fftw_mutex;     // the FFTW planner and plan destruction are not thread safe
  std::mutex release_mutex;  // the whole release

  int find(int count, int nfft, int isign, int iform, void const *a)
  {
    for (int i = 0; i < count; ++i) {
      Slot const &s = plan_slots[i];
      if (s.nn == nfft && s.ns == isign && s.nf == iform && s.nl == a)
        return i;
    }
    return -1;
  }

  bool supported(int isign, int iform)
  {
    return (iform == 1 && (isign == -1 || isign == 1)) || (iform == 0 && isign == -1) ||
           (iform == -1 && isign == 1);
  }

  fftwf_plan make_plan(std::complex<float> *a, int nfft, int isign, int iform, unsigned flags)
  {
    auto *c = reinterpret_cast<fftwf_complex *>(a);
    auto *r = reinterpret_cast<float *>(a);
    std::lock_guard<std::mutex> lock(fftw_mutex);
    if (iform == 1)
      return fftwf_plan_dft_1d(nfft, c, c, isign == -1 ? FFTW_FORWARD : FFTW_BACKWARD, flags);
    if (iform == 0)
      return fftwf_plan_dft_r2c_1d(nfft, r, c, flags);
    return fftwf_plan_dft_c2r_1d(nfft, c, r, flags);
  }

  void release(int ndim)
  {
    std::lock_guard<std::mutex> lock(release_mutex);
    int const n = nplan.load(std::memory_order_acquire);
    if (ndim != -999) {
      for (int i = 0; i < n; ++i) {
        std::lock_guard<std::mutex> planner(fftw_mutex);
        fftwf_destroy_plan(plan_slots[i].plan);
      }
    }
    nplan.store(0, std::memory_order_release);
  }
}

Four2aStatus four2a(std::complex<float> *a, int nfft, int &ndim, int isign, int iform)
{
  if (nfft < 0) {
    if (nfft == -2)
      ndim = nplan.load(std::memory_order_acquire);
    else
      release(ndim);
    return Four2aStatus::ok;
  }
  if (!supported(isign, iform)) {
    qCWarning(lcLib, "Unsupported request in four2a (isign %d, iform %d)", isign, iform);
    return Four2aStatus::unsupported;
  }

  int slot = find(nplan.load(std::memory_order_acquire), nfft, isign, iform, a);
  if (slot < 0) {
    std::lock_guard<std::mutex> lock(setup_mutex);
    int const n = nplan.load(std::memory_order_acquire);
    slot = find(n, nfft, isign, iform, a);
    if (slot < 0) {
      if (n >= four2a_max_plans) {
        qCWarning(lcLib, "Too many FFTW plans requested.");
        return Four2aStatus::too_many_plans;
      }
      // Planning must not disturb the caller's data. FFTW_ESTIMATE promises
      // that already; arrays up to 16,385 values are copied around the
      // planner all the same, which costs little and only once per key.
      int const nc = iform == 1 ? nfft : nfft / 2 + 1;
      std::vector<std::complex<float>> saved;
      bool const save = nc <= 16385;
      if (save)
        saved.assign(a, a + nc);
      fftwf_plan plan = make_plan(a, nfft, isign, iform, FFTW_ESTIMATE);
      if (save)
        std::memcpy(a, saved.data(), nc * sizeof(std::complex<float>));
      if (!plan) {
        qCWarning(lcLib, "Unsupported request in four2a (nfft %d)", nfft);
        return Four2aStatus::unsupported;
      }
      plan_slots[n] = Slot {nfft, isign, iform, a, plan};
      nplan.store(n + 1, std::memory_order_release);
      slot = n;
    }
  }
  fftwf_execute(plan_slots[slot].plan);
  return Four2aStatus::ok;
}
