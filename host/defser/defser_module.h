// XrDefSer.dll as a COM server: its module handle, the unload count and the type information of
// its own type library.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace defser {

void lockModule();
void unlockModule();
LONG moduleLocks();
void setModule(HMODULE module);
std::wstring modulePath();
// The type information of `iid` in this library's type library (cached for the process).
HRESULT typeInfo(REFIID iid, ITypeInfo** out);

}  // namespace defser
