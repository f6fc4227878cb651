#include "wrapper_values.h"

#include <gtest/gtest.h>

#include "ax/XrAxAutomation.h"
#include "rx/XrRxResourceInstance.h"
#include "rx/XrString.h"

namespace wrapper_values {

std::wstring text(unsigned id) {
    HMODULE library = LoadLibraryW(L"XrCameraRes.dll");
    XrString s;
    {
        XrRxResourceInstance current(library);
        s.loadString(id);
    }
    FreeLibrary(library);
    return s.str();
}

com::unique_variant point(double x, double y, double z) {
    com::unique_variant v;
    XrAxPoint3d(XrGePoint3d(x, y, z)).toVariant(v.put());
    return v;
}

XrGePoint3d point_of(const VARIANT& v) {
    XrAxPoint3d p;
    EXPECT_EQ(S_OK, p.setFromVariant(v));
    return p;
}

}  // namespace wrapper_values
