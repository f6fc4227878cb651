// COM server frame of the host automation library XrAx.dll.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace xrax {
void lockHostModule();
void unlockHostModule();
// Type information of a host interface, loaded once from this library's own TYPELIB resource.
HRESULT hostTypeInfo(REFIID iid, ITypeInfo** out);
HMODULE hostModule();
std::wstring hostModulePath();
}  // namespace xrax
