// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/indexx.h"

#include "lib/logging.h"

#include <utility>

bool indexx(float const *arr0, int n, int *indx0)
{
  constexpr int M = 7;
  constexpr int NSTACK = 50;
  if (n <= 0)
    return true;
  // 1-based views, as the partition bookkeeping is written.
  float const *arr = arr0 - 1;
  // Shifting both pointers back by one lets indx[1..n] and arr[indx[k]] work directly with the
  // 1-based values stored in the permutation, so indx[k] names arr0[indx[k] - 1].
  int *indx = indx0 - 1;
  auto a_of = [&](int k) { return arr[indx[k]]; };

  int istack[NSTACK + 1];
  int jstack = 0;
  for (int j = 1; j <= n; ++j)
    indx[j] = j;
  int l = 1;
  int ir = n;
  for (;;) {
    // A range shorter than M + 1 elements (ir - l < 7) is finished by straight insertion. The next
    // pending range is then popped from the stack; an empty stack means every range is sorted.
    if (ir - l < M) {
      for (int j = l + 1; j <= ir; ++j) {
        int const t = indx[j];
        float const a = arr[t];
        int i = j - 1;
        for (; i >= l; --i) {
          if (arr[indx[i]] <= a)
            break;
          indx[i + 1] = indx[i];
        }
        indx[i + 1] = t;
      }
      if (jstack == 0)
        return true;
      ir = istack[jstack--];
      l = istack[jstack--];
    } else {
      // This is median of three. The middle element moves to l + 1, then the values at l + 1, l
      // and ir are ordered so that a(l+1) <= a(l) <= a(ir). indx[l] becomes the pivot, and the two
      // ends act as sentinels that stop both scans without bounds checks.
      int const k = (l + ir) / 2;
      std::swap(indx[k], indx[l + 1]);
      if (a_of(l + 1) > a_of(ir))
        std::swap(indx[l + 1], indx[ir]);
      if (a_of(l) > a_of(ir))
        std::swap(indx[l], indx[ir]);
      if (a_of(l + 1) > a_of(l))
        std::swap(indx[l + 1], indx[l]);
      int i = l + 1;
      int j = ir;
      int const t = indx[l];
      float const a = arr[t];
      for (;;) {
        do
          ++i;
        while (arr[indx[i]] < a);
        do
          --j;
        while (arr[indx[j]] > a);
        if (j < i)
          break;
        std::swap(indx[i], indx[j]);
      }
      // The pivot moves to its final slot j. Every entry left of j now refers to a value <= a, and
      // every entry right of j to a value >= a.
      indx[l] = indx[j];
      indx[j] = t;
      if (jstack + 2 > NSTACK) {
        qCWarning(lcLib, "NSTACK too small in indexx");
        return false;
      }
      // The larger side is pushed and the smaller side is worked next, which keeps the stack
      // shallow. For example, l = 1, ir = 100, j = 40 pushes 41..100 and continues on 1..39.
      if (ir - i + 1 >= j - l) {
        istack[++jstack] = i;
        istack[++jstack] = ir;
        ir = j - 1;
      } else {
        istack[++jstack] = l;
        istack[++jstack] = j - 1;
        l = i;
      }
    }
  }
}
