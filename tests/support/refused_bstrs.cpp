#include "refused_bstrs.h"

#include <oleauto.h>

#include <stdexcept>
#include <utility>

namespace testing_support {
namespace {

using alloc_fn = BSTR(WINAPI*)(const OLECHAR*);
using alloc_len_fn = BSTR(WINAPI*)(const OLECHAR*, UINT);

refused_bstrs* g_active = nullptr;
alloc_fn g_alloc = nullptr;
alloc_len_fn g_alloc_len = nullptr;

BSTR WINAPI alloc_stand_in(const OLECHAR* text) {
    if (text && g_active && g_active->refuse(std::wstring_view(text))) return nullptr;
    return g_alloc(text);
}

BSTR WINAPI alloc_len_stand_in(const OLECHAR* text, UINT length) {
    if (text && g_active && g_active->refuse(std::wstring_view(text, length))) return nullptr;
    return g_alloc_len(text, length);
}

// The import-table slots of the module that hold the address.
std::vector<void**> slots_holding(HMODULE module, void* address) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<void**> slots;
    if (!imports.Size) return slots;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
        for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); t->u1.Function; ++t)
            if (reinterpret_cast<void*>(t->u1.Function) == address) slots.push_back(reinterpret_cast<void**>(&t->u1.Function));
    return slots;
}

bool write_slot(void** slot, void* value) noexcept {
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old)) return false;
    *slot = value;
    VirtualProtect(slot, sizeof(void*), old, &old);
    return true;
}

}  // namespace

refused_bstrs::refused_bstrs(HMODULE module, std::function<bool(std::wstring_view)> refuses)
    : refuses_(std::move(refuses)) {
    if (g_active) throw std::logic_error("one refused_bstrs scope at a time");
    HMODULE automation = GetModuleHandleW(L"oleaut32.dll");
    g_alloc = reinterpret_cast<alloc_fn>(reinterpret_cast<void*>(GetProcAddress(automation, "SysAllocString")));
    g_alloc_len = reinterpret_cast<alloc_len_fn>(reinterpret_cast<void*>(GetProcAddress(automation, "SysAllocStringLen")));
    if (!g_alloc || !g_alloc_len) throw std::runtime_error("no BSTR allocation functions");
    const std::pair<void*, void*> replaced[] = {
        {reinterpret_cast<void*>(g_alloc), reinterpret_cast<void*>(&alloc_stand_in)},
        {reinterpret_cast<void*>(g_alloc_len), reinterpret_cast<void*>(&alloc_len_stand_in)},
    };
    for (const auto& [real, stand_in] : replaced)
        for (void** slot : slots_holding(module, real)) {
            if (!write_slot(slot, stand_in)) throw std::runtime_error("import slot not writable");
            patched_.emplace_back(slot, real);
        }
    if (patched_.empty()) throw std::runtime_error("the module imports no BSTR allocation");
    g_active = this;
}

refused_bstrs::~refused_bstrs() {
    for (const auto& [slot, real] : patched_) write_slot(slot, real);
    g_active = nullptr;
}

bool refused_bstrs::refuse(std::wstring_view text) {
    if (!refuses_(text)) return false;
    ++refused_;
    return true;
}

}  // namespace testing_support
