// The host's material-assignment command: it reads the scene data service of the module and
// gives the material to the current selection.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "db/dictionaries/XrDbDictionary.h"
#include "db/lights/XrDbLight.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdMaterialAssign.h"
#include "hosted_fixture.h"

namespace {

HRESULT putProperty(IDispatch* object, const wchar_t* name, VARIANT value) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &put, 1, 1};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

// What a material tool leaves in the service before it sends the command.
void leaveInService(const wchar_t* material, bool apply) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(L"VodozEZI.SceneDataService", &clsid), S_OK);
    IDispatch* service = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&service)),
              S_OK);
    VARIANT name;
    V_VT(&name) = VT_BSTR;
    V_BSTR(&name) = SysAllocString(material);
    EXPECT_EQ(putProperty(service, L"MaterialName", name), S_OK);
    SysFreeString(V_BSTR(&name));
    VARIANT flag;
    V_VT(&flag) = VT_BOOL;
    V_BOOL(&flag) = apply ? VARIANT_TRUE : VARIANT_FALSE;
    EXPECT_EQ(putProperty(service, L"IsApplyMaterial", flag), S_OK);
    service->Release();
}

class MaterialAssign : public HostedTest {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        HostedTest::SetUp();
        xredClearCommandLineLog();
        XrDbDatabase* db = doc->database();
        {
            XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForWrite);
            XrDbObjectId id;
            ASSERT_EQ(dict->setAt(L"Brick", new XrDbMaterial, id), Xr::eOk);
        }
        XrDbObjectPointer<XrDbBlockTableRecord> space(db->modelSpaceId(), XrDb::kForWrite);
        for (int i = 0; i < 3; ++i) {
            XrDbObjectId id;
            ASSERT_EQ(space->appendXrDbEntity(id, new XrDbLight), Xr::eOk);
            lights.push_back(id);
        }
    }

    std::vector<std::wstring> materials() const {
        std::vector<std::wstring> out;
        for (XrDbObjectId id : lights) {
            XrDbObjectPointer<XrDbEntity> e(id, XrDb::kForRead);
            out.push_back(e ? e->material() : L"?");
        }
        return out;
    }
    std::wstring lastLine() const {
        const auto log = xredCommandLineLog();
        return log.empty() ? L"" : log.back();
    }

    std::vector<XrDbObjectId> lights;
};

}  // namespace

TEST_F(MaterialAssign, TheSelectedObjectsTakeTheServicesMaterial) {
    leaveInService(L"Brick", true);
    ASSERT_EQ(xredSetCurrentSelectionSet({lights[0], lights[2]}), Xr::eOk);
    XrEdMaterialAssignResult result;
    EXPECT_EQ(xredMaterialAssign(&result), RTNORM);
    EXPECT_EQ(result.material, L"Brick");
    EXPECT_TRUE(result.apply);
    EXPECT_EQ(result.assigned, 2);
    EXPECT_EQ(materials(), (std::vector<std::wstring>{L"Brick", L"ByLayer", L"Brick"}));
    EXPECT_EQ(doc->lockCount(), 0);
    EXPECT_NE(lastLine().find(L"assigned to 2 object(s)"), std::wstring::npos);

    // As sent by a tool: any case, underscore and newline.
    ASSERT_EQ(xredSetCurrentSelectionSet({lights[1]}), Xr::eOk);
    EXPECT_EQ(xredRunHostCommand(L"_materialassign\n"), RTNORM);
    EXPECT_EQ(materials(), (std::vector<std::wstring>{L"Brick", L"Brick", L"Brick"}));
    EXPECT_EQ(xredRunHostCommand(L"_MATERIALATTACH\n"), RTREJ);
    EXPECT_EQ(xredRunHostCommand(nullptr), RTREJ);
}

TEST_F(MaterialAssign, NothingChangesWhenItCannotOrShouldNotAssign) {
    ASSERT_EQ(xredSetCurrentSelectionSet({lights[0]}), Xr::eOk);
    const std::vector<std::wstring> untouched{L"ByLayer", L"ByLayer", L"ByLayer"};
    struct Case {
        const char* what;
        const wchar_t* material;
        bool apply;
        bool refuseLock;
        int status;
        const wchar_t* says;
    } cases[] = {
        {"a material not in the drawing", L"Marble", true, false, RTERROR, L"not in the drawing"},
        {"not to be applied", L"Brick", false, false, RTNORM, L"not to be applied"},
        {"no name", L"", true, false, RTERROR, L"no material"},
        {"a refused lock", L"Brick", true, true, RTERROR, L"locked"},
    };
    for (const Case& c : cases) {
        leaveInService(c.material, c.apply);
        doc->setLockRefused(c.refuseLock);
        XrEdMaterialAssignResult result;
        EXPECT_EQ(xredMaterialAssign(&result), c.status) << c.what;
        EXPECT_EQ(result.assigned, 0) << c.what;
        EXPECT_EQ(materials(), untouched) << c.what;
        EXPECT_NE(lastLine().find(c.says), std::wstring::npos) << c.what;
        doc->setLockRefused(false);
    }

    leaveInService(L"Brick", true);
    ASSERT_EQ(xredSetCurrentSelectionSet({}), Xr::eOk);
    EXPECT_EQ(xredMaterialAssign(), RTNORM);
    EXPECT_NE(lastLine().find(L"no objects selected"), std::wstring::npos);
    closeAll();
    EXPECT_EQ(xredMaterialAssign(), RTERROR);
}
