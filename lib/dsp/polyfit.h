// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_POLYFIT_H
#define KOVA_LIB_DSP_POLYFIT_H

// Least-squares polynomial fit by the normal equations, solved with
// determinants: a[0..nterms-1] are the coefficients of 1, x, x^2, ...
// mode 0 weighs every point 1, mode > 0 by 1/sigmay^2, mode < 0 by 1/|y|.
// nterms is 1..10 (outside that the fit gives zero coefficients). A singular
// system gives zero coefficients and chisqr 0.
void polyfit(double const *x, double const *y, double const *sigmay, int npts, int nterms, int mode,
             double *a, double &chisqr);

// Determinant of the leading norder x norder block of a 10 x 10 matrix
// stored by columns (array[row + 10 * column]); the matrix is destroyed.
// Gaussian elimination without row exchanges; a zero pivot swaps columns.
double determ(double *array, int norder);

#endif
