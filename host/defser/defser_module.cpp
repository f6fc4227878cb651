#include "defser_module.h"

#include "hostcom/type_info_cache.h"

namespace defser {
namespace {

HMODULE g_module = nullptr;
LONG g_locks = 0;
// Kept for the life of the process, as the type infos handed out are.
hostcom::type_info_cache* g_typeInfos = new hostcom::type_info_cache;

}  // namespace

void lockModule() { InterlockedIncrement(&g_locks); }
void unlockModule() { InterlockedDecrement(&g_locks); }
LONG moduleLocks() { return g_locks; }
void setModule(HMODULE module) { g_module = module; }

std::wstring modulePath() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(g_module, path, MAX_PATH);
    return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

HRESULT typeInfo(REFIID iid, ITypeInfo** out) { return g_typeInfos->get(modulePath, iid, out); }

}  // namespace defser
