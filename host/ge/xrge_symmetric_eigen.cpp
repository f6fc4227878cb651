/*
 * Finds eigenvalues and unit eigenvectors of symmetric matrices, smallest value first. The 3x3
 * routine repeats plane rotations until the off-diagonal entries fade, then sorts what is left on
 * the diagonal; the 2x2 routine gets the axis angle directly.
 */
#include "ge/xrge_symmetric_eigen.h"

#include <algorithm>
#include <cmath>
#include <utility>

void xrgeSymmetricEigen3(const double a[3][3], double values[3], XrGeVector3d vectors[3]) {
    // The input stays unchanged: m is a working copy, and v gathers the rotations, so its columns
    // end up as the eigenvectors.
    double m[3][3], v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = a[i][j];
    for (int sweep = 0; sweep < 64; ++sweep) {
        // Both sums are of squares, so the 1e-32 limit means a ratio of about 1e-16 between the
        // entries themselves.
        const double off = m[0][1] * m[0][1] + m[0][2] * m[0][2] + m[1][2] * m[1][2];
        const double diag = m[0][0] * m[0][0] + m[1][1] * m[1][1] + m[2][2] * m[2][2];
        if (off <= 1e-32 * diag || off == 0.0) break;
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                // Already zero; theta would divide by it.
                if (m[p][q] == 0.0) continue;
                // The rotation that zeroes m[p][q] (the smaller angle, for stability).
                const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                // Columns first, then rows: together they keep m symmetric and its eigenvalues
                // unchanged.
                for (int k = 0; k < 3; ++k) {
                    const double mkp = m[k][p], mkq = m[k][q];
                    m[k][p] = c * mkp - s * mkq;
                    m[k][q] = s * mkp + c * mkq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double mpk = m[p][k], mqk = m[q][k];
                    m[p][k] = c * mpk - s * mqk;
                    m[q][k] = s * mpk + c * mqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
    }
    int order[3] = {0, 1, 2};
    // Sorts indices, not values, so each value keeps its own column of v.
    std::sort(order, order + 3, [&](int i, int j) { return m[i][i] < m[j][j]; });
    for (int k = 0; k < 3; ++k) {
        values[k] = m[order[k]][order[k]];
        vectors[k] = XrGeVector3d(v[0][order[k]], v[1][order[k]], v[2][order[k]]).normal();
    }
    // Rebuilt from the first two because sorting may have left the frame left-handed; an
    // eigenvector's sign is free.
    vectors[2] = vectors[0].crossProduct(vectors[1]).normal();
}

void xrgeSymmetricEigen2(double a, double b, double c, double values[2], double vectors[2][2]) {
    // The angle of the first axis: tan(2 phi) = 2b / (a - c).
    const double phi = 0.5 * std::atan2(2.0 * b, a - c);
    // For a = c = 2, b = 1 the angle is 45 degrees, giving vx = 3 and vy = 1, so the swap below
    // runs and the values come out as 1 and 3.
    double x[2] = {std::cos(phi), std::sin(phi)};
    double y[2] = {-x[1], x[0]};
    double vx = a * x[0] * x[0] + 2 * b * x[0] * x[1] + c * x[1] * x[1];
    double vy = a * y[0] * y[0] + 2 * b * y[0] * y[1] + c * y[1] * y[1];
    if (vy < vx) {
        std::swap(vx, vy);
        std::swap(x[0], y[0]);
        std::swap(x[1], y[1]);
        y[0] = -y[0];  // keeps the pair counter-clockwise
        y[1] = -y[1];
    }
    values[0] = vx;
    values[1] = vy;
    vectors[0][0] = x[0];
    vectors[0][1] = x[1];
    vectors[1][0] = y[0];
    vectors[1][1] = y[1];
}
