// What the module itself defines for the framework: its module object and its library id.
#include <windows.h>

#include "com/com_module.h"

namespace com {
const GUID& module_libid() noexcept {
    // {6E3C1A10-52B4-4C1E-9A51-0F2D7E1B3AFF}
    static constexpr GUID libid = {0x6e3c1a10, 0x52b4, 0x4c1e, {0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0xff}};
    return libid;
}
}  // namespace com

namespace {
struct test_module : com::com_module {
    test_module() noexcept { set_instance(GetModuleHandleW(nullptr)); }
} g_module;
}  // namespace
