/*
 * Keeps one point for the whole process: XrTcGetNotifyPoint stores it, and xrtcuiNotifyPoint
 * copies it out as often as asked until it is cleared.
 */
#include "XrTcUiNotifyPoint.h"

namespace {
struct Kept {
    bool held = false;
    double point[3] = {0, 0, 0};
};
Kept& kept() {
    static Kept k;
    return k;
}
}  // namespace

int XrTcGetNotifyPoint(double* point) {
    if (!point) return 0;
    for (int i = 0; i < 3; ++i) kept().point[i] = point[i];
    kept().held = true;
    return 1;
}

bool xrtcuiNotifyPoint(double point[3]) {
    if (!kept().held || !point) return false;
    for (int i = 0; i < 3; ++i) point[i] = kept().point[i];
    return true;
}

void xrtcuiClearNotifyPoint() { kept() = Kept{}; }
