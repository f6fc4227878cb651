/*
 * Defines the shared default tolerance: 1e-10 for points, 1e-12 for vectors.
 */
#include "ge/XrGeGeometry.h"

XrGeTol XrGeContext::gTol;
