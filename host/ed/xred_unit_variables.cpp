// The drawing library writes and reads texts in the current document's units: while the editor
// is loaded, its unit variables come from here.
#include <cmath>

#include "XrEdResbuf.h"
#include "db/units/xrdb_unit_texts.h"
#include "resbuf_values.h"

namespace {

bool readUnitVariable(const wchar_t* name, int* value) {
    resbuf v{};
    if (xredGetVar(name, &v) != RTNORM) return false;
    bool numeric = true;
    switch (v.restype) {
    case RTSHORT: *value = v.resval.rint; break;
    case RTLONG: *value = v.resval.rlong; break;
    case RTREAL:
        numeric = std::isfinite(v.resval.rreal) && std::fabs(v.resval.rreal) < 1e9;
        if (numeric) *value = static_cast<int>(std::trunc(v.resval.rreal));
        break;
    default: numeric = false; break;
    }
    xred::releaseValue(v);
    return numeric;
}

// Installed while the editor library is in the process.
struct Installed {
    Installed() { xrdbSetUnitVariableReader(readUnitVariable); }
    ~Installed() {
        // A reader installed after ours stays.
        XrDbUnitVariableReader now = xrdbSetUnitVariableReader(nullptr);
        if (now != readUnitVariable) xrdbSetUnitVariableReader(now);
    }
} g_installed;

}  // namespace
