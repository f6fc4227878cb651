// The COM classes XrAx.dll serves: one table drives DllGetClassObject and the registration.
#pragma once
#include <windows.h>

#include <cstddef>

namespace xrax {

struct HostClass {
    const CLSID* clsid;
    const wchar_t* description;
    const wchar_t* progId;         // null: the class has none
    const wchar_t* versionlessProgId;
    HRESULT (*create)(REFIID iid, void** out);
    IClassFactory* factory;
};

const HostClass* hostClasses(std::size_t& count);

}  // namespace xrax
