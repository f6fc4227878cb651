// The tool classes' dispatch code is linked into this program too: it names the module's type
// library, as the module does.
#include "VodozEZI.h"
#include "com/dispatch.h"

namespace com {
const GUID& module_libid() noexcept { return LIBID_VodozEZILib; }
}  // namespace com
