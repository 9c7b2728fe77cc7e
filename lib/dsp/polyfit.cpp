// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/polyfit.h"

#include <cmath>

namespace
{
  constexpr int dim = 10;

  // Column-major access into a fixed 10 x 10 block, so the same storage serves any nterms up to
  // 10.
  double &at(double *array, int row, int column)
  {
    return array[row + dim * column];
  }
}

double determ(double *array, int norder)
{
  double det = 1.0;
  for (int k = 0; k < norder; ++k) {
    // On a zero pivot the code searches row k for a later nonzero column and swaps columns k and j
    // from row k down, and each swap flips the sign. If no such column exists, the leading block
    // is singular and the determinant is 0.
    if (at(array, k, k) == 0.0) {
      int j = k + 1;
      while (j < norder && at(array, k, j) == 0.0)
        ++j;
      if (j >= norder)
        return 0.0;
      for (int i = k; i < norder; ++i)
        std::swap(at(array, i, j), at(array, i, k));
      det = -det;
    }
    det *= at(array, k, k);
    // Only rows and columns beyond k are updated, and only their diagonal is read later, so the
    // product of the pivots is the determinant.
    for (int i = k + 1; i < norder; ++i)
      for (int j = k + 1; j < norder; ++j)
        at(array, i, j) -= at(array, i, k) * at(array, k, j) / at(array, k, k);
  }
  return det;
}

void polyfit(double const *x, double const *y, double const *sigmay, int npts, int nterms, int mode,
             double *a, double &chisqr)
{
  chisqr = 0.0;
  if (nterms < 1 || nterms > dim) {
    for (int i = 0; i < nterms; ++i)
      a[i] = 0.0;
    return;
  }
  // Matrix element (j, k) is the weighted sum of x^(j+k), so sumx needs powers up to
  // x^(2*nterms-2).
  int const nmax = 2 * nterms - 1;
  double sumx[2 * dim - 1] {};
  double sumy[dim] {};
  double chisq = 0.0;
  for (int i = 0; i < npts; ++i) {
    double weight = 1.0;
    if (mode > 0)
      weight = 1.0 / (sigmay[i] * sigmay[i]);
    else if (mode < 0)
      weight = 1.0 / std::fabs(y[i]);
    // xterm and yterm step through weight*x^n and weight*y*x^n by repeated multiplication. For
    // example, x = 2 with weight 1 adds 1, 2, 4, 8, ... to sumx.
    double xterm = weight;
    for (int n = 0; n < nmax; ++n) {
      sumx[n] += xterm;
      xterm *= x[i];
    }
    double yterm = weight * y[i];
    for (int n = 0; n < nterms; ++n) {
      sumy[n] += yterm;
      yterm *= x[i];
    }
    chisq += weight * y[i] * y[i];
  }

  double array[dim * dim];
  auto fill = [&] {
    for (int j = 0; j < nterms; ++j)
      for (int k = 0; k < nterms; ++k)
        at(array, j, k) = sumx[j + k];
  };
  fill();
  // Cramer's rule: a[l] is the determinant with column l replaced by sumy, divided by delta. The
  // matrix is refilled before each call because determ destroys it.
  double const delta = determ(array, nterms);
  if (delta == 0.0) {
    for (int j = 0; j < nterms; ++j)
      a[j] = 0.0;
    return;
  }
  for (int l = 0; l < nterms; ++l) {
    fill();
    for (int j = 0; j < nterms; ++j)
      at(array, j, l) = sumy[j];
    a[l] = determ(array, nterms) / delta;
  }
  // This expands the weighted residual sum as sum(w y^2) - 2 sum(a_j sumy_j) + sum(a_j a_k
  // sumx_{j+k}), so no second pass over the points is needed.
  for (int j = 0; j < nterms; ++j) {
    chisq -= 2.0 * a[j] * sumy[j];
    for (int k = 0; k < nterms; ++k)
      chisq += a[j] * a[k] * sumx[j + k];
  }
  // npts == nterms leaves no degree of freedom; report the sum itself rather
  // than dividing by zero.
  int const free = npts - nterms;
  chisqr = free != 0 ? chisq / free : chisq;
}
