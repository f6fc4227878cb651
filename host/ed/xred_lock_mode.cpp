/*
 * Combines a document's lock modes by bitwise OR, or returns kNotLocked when the list is empty.
 */
#include "XrApDocument.h"

int XrApDocument::myLockMode() const {
    int mode = 0;
    for (int m : lockModes_) mode |= m;
    return lockModes_.empty() ? XrAp::kNotLocked : mode;
}
