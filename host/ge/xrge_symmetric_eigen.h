// Eigenvalues and eigenvectors of symmetric matrices (private to XrDb).
#pragma once
#include "ge/XrGeGeometry.h"

// Cyclic Jacobi rotations on a symmetric 3x3 matrix. The values come out in ascending order,
// each vector of unit length beside its value, the three forming a right-handed frame.
void xrgeSymmetricEigen3(const double a[3][3], double values[3], XrGeVector3d vectors[3]);

// The same for a symmetric 2x2 matrix [[a, b], [b, c]]; vectors as (x, y) pairs.
void xrgeSymmetricEigen2(double a, double b, double c, double values[2], double vectors[2][2]);
