// Shared pieces of the automation-layer tests: a session with one fresh document, lights in
// its model space, VARIANT builders and late-bound calls by name.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XrAxAutomation.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"

namespace hostax {

// A VARIANT cleared when it goes.
struct Var {
    VARIANT v;
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
};

// VT_ARRAY | VT_R8 of the numbers, indexed from `lower`.
void setDoubles(Var& out, const std::vector<double>& numbers, LONG lower = 0);
// VT_ARRAY | VT_VARIANT; each element is copied in.
void setVariants(Var& out, const std::vector<VARIANT>& elements);
VARIANT i2(short v);
VARIANT i4(long v);
VARIANT r8(double v);
VARIANT text(const wchar_t* s);  // the caller clears it
void setPoint(Var& out, const XrGePoint3d& p);
// A point read back from a VT_ARRAY | VT_R8 of three.
XrGePoint3d pointOf(const VARIANT& v);

void expectNear(const XrGePoint3d& actual, const XrGePoint3d& expected);

// A session with exactly one fresh document, current, and a silent scripted user.
class AxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void closeAll();

    XrDbDatabase* db() const { return doc->database(); }
    // A point light in model space.
    XrDbObjectId addLight(const wchar_t* name, const XrGePoint3d& position, const XrGePoint3d& target);
    // Appends an entity (in no database yet) to model space.
    XrDbObjectId append(XrDbEntity* entity);

    XrApDocument* doc = nullptr;
};

// Late-bound calls as a script makes them.
struct CallResult {
    HRESULT hr = E_FAIL;
    Var value;
    EXCEPINFO excep = {};
    ~CallResult();
};
// Arguments in the order the script writes them.
void call(IDispatch* obj, const wchar_t* member, WORD flags, const std::vector<VARIANT>& args, CallResult& result);

std::wstring textOf(BSTR s);

// DllRegisterServer or DllUnregisterServer of the XrAx.dll this program runs with.
using ServerFn = HRESULT(WINAPI*)();
ServerFn serverExport(const char* name);

}  // namespace hostax
