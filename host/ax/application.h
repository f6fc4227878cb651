// The host's automation root for scripts (class VeloApplication, "VeloHost.Application"): one
// object per process at a time, handed out again while it lives.
#pragma once
#include <windows.h>

namespace xrax {
HRESULT createApplicationObject(REFIID iid, void** out);
}
