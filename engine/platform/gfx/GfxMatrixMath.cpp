/*
 * Multiplies 4x4 matrices and inverts them by row operations on a working copy.
 */
#include "platform/gfx/GfxMatrixMath.h"

#include <cmath>
#include <utility>

sGfxMatrix GfxMultiply(const sGfxMatrix& a, const sGfxMatrix& b)
{
    sGfxMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

bool GfxInverse(const sGfxMatrix& source, sGfxMatrix& inverse)
{
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = source.m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    // Each pass turns one column of the left half into the identity's; after four passes the right
    // half holds the inverse.
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
                pivot = row;
        // Even the largest candidate is practically zero, so dividing by it would be meaningless.
        // The limit is absolute, not relative to the matrix's entries.
        if (std::fabs(a[pivot][column]) < 1e-12) {
            inverse = sGfxMatrix();
            return false;
        }
        for (int j = 0; j < 8; ++j)
            std::swap(a[column][j], a[pivot][j]);
        const double scale = 1.0 / a[column][column];
        for (int j = 0; j < 8; ++j)
            a[column][j] *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            // Saved before the loop, which overwrites this element when j reaches column.
            const double factor = a[row][column];
            for (int j = 0; j < 8; ++j)
                a[row][j] -= factor * a[column][j];
        }
    }
    // The source was copied at the start, so source and inverse may be the same object.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            inverse.m[i][j] = float(a[i][j + 4]);
    return true;
}
