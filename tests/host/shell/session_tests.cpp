// The host shell's session on the real module: typed answers, the user log, and the commands
// that once crashed or hung on a line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "shell_session.h"
#include "shell_transcript.h"
#include "tc/XrTcManager.h"

namespace {

// An object that shows the shell's calls: type information and names come from the host's
// application object, every Invoke is recorded before it is passed on.
class watched_object final : public IDispatch, public IClassFactory {
public:
    explicit watched_object(IDispatch* real) : real_(real) {}
    std::vector<WORD> invoked;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) *out = static_cast<IDispatch*>(this);
        else if (iid == IID_IClassFactory) *out = static_cast<IClassFactory*>(this);
        else return *out = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the test's stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return real_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
        return real_->GetTypeInfo(i, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT n, LCID lcid, DISPID* ids) override {
        return real_->GetIDsOfNames(iid, names, n, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* arg) override {
        invoked.push_back(flags);
        return real_->Invoke(id, iid, lcid, flags, params, result, excep, arg);
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        return outer ? CLASS_E_NOAGGREGATION : QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    IDispatch* real_;
};

class ShellSession : public shell_test {
protected:
    void SetUp() override {
        xruser::clearAnswers();
        xruser::clearLog();
        ASSERT_TRUE(run(L"load"));
        ASSERT_TRUE(run(L"drawing Shell"));
        ASSERT_TRUE(run(L"addlight key Key spot (0,0,10) (0,0,0)"));
    }
    void TearDown() override {
        run(L"release key");
        run(L"release Shell");
        run(L"unload");
        xruser::clearAnswers();
    }
};

TEST_F(ShellSession, AnswerTakesTheTypedForms) {
    const struct {
        const wchar_t* line;
        const wchar_t* queued;  // null: refused
    } cases[] = {
        {L"answer 6", L"button 6"},
        {L"answer button 1001", L"button 1001"},
        {L"answer values \"a\" \"\" 3", L"values \"a\" \"\" \"3\""},
        {L"values \"1\" \"0\"", L"values \"1\" \"0\""},
        {L"answer point (1,2.5,-3)", L"point (1,2.5,-3)"},
        {L"answer enter", L"enter"},
        {L"answer cancel", L"cancel"},
        {L"answer key ctrl", L"keys ctrl"},
        {L"answer keys ctrl+shift", L"keys ctrl+shift"},
        {L"answer drop 120,80", L"drop 120,80"},
        {L"answer yes", nullptr},
        {L"answer button", nullptr},
        {L"answer point (1,2)", nullptr},
        {L"answer key alt", nullptr},
        {L"answer drop 120", nullptr},
        {L"answer enter now", nullptr},
    };
    for (const auto& c : cases) {
        xruser::clearAnswers();
        EXPECT_EQ(c.queued != nullptr, run(c.line)) << c.line;
        if (c.queued) {
            EXPECT_TRUE(says(std::wstring(L"the user will answer ") + c.queued)) << said;
        }
        EXPECT_EQ(c.queued ? 1u : 0u, xruser::pendingAnswers()) << c.line;
    }
}

TEST_F(ShellSession, UserLogShowsAnswersAndMismatches) {
    ASSERT_TRUE(run(L"answer point (1,2,3)"));
    ASSERT_TRUE(run(L"!set key Position (0,0,0)"));  // on the target: the user is told
    const XrGePoint3d base(0, 0, 10);
    EXPECT_EQ(XrEdPointResult::kPoint, xruser::askPoint(L"Target point", &base).status);
    ASSERT_TRUE(run(L"userlog"));
    EXPECT_TRUE(says(L"-> button 1 (mismatch)")) << said;
    EXPECT_TRUE(says(L"mismatch: asked message box, next in the queue: point (1,2,3)")) << said;
    EXPECT_TRUE(says(L"point GetPoint: \"Target point\" (base (0,0,10)) -> point (1,2,3) (scripted)")) << said;
    ASSERT_TRUE(run(L"userlog"));
    EXPECT_TRUE(says(L"(the user was asked nothing)")) << "the log was cleared";
}

TEST_F(ShellSession, DeeplyNestedArraysAreRefusedAtOnce) {
    const std::wstring deep = std::wstring(100000, L'[') + L"1" + std::wstring(100000, L']');
    ASSERT_TRUE(run(L"create app VeloHost.Application"));
    for (const std::wstring& line : {L"set key Intensity " + deep, L"call app PointCoordinate " + deep + L" 1",
                                     L"setvar LIGHTINGUNITS " + deep}) {
        EXPECT_FALSE(run(line));
        EXPECT_TRUE(says(L"value refused: arrays nest at most 16 deep")) << said.substr(said.size() > 200 ? said.size() - 200 : 0);
    }
    EXPECT_TRUE(run(L"get key Intensity")) << "the session goes on";
    run(L"release app");
}

TEST_F(ShellSession, APropertyCalledAsAMethodIsRefusedWithoutCallingIt) {
    for (const wchar_t* property : {L"Intensity", L"Layer", L"Name"}) {
        EXPECT_FALSE(run(std::wstring(L"call key ") + property + L" 5"));
        EXPECT_TRUE(says(std::wstring(property) + L" is a property, not a method: read it with get, write it with set"))
            << said;
    }
    ASSERT_TRUE(run(L"create app VeloHost.Application"));
    EXPECT_FALSE(run(L"call app DocumentCount"));
    EXPECT_TRUE(says(L"DocumentCount is a property")) << said;
    EXPECT_TRUE(run(L"call app PointCoordinate (1,2,3) 1")) << said;
    EXPECT_TRUE(says(L"PointCoordinate -> 2 (double)")) << said;
    EXPECT_FALSE(run(L"call app NoSuchMember"));
    EXPECT_TRUE(says(L"call NoSuchMember failed: 0x80020006")) << said;
    run(L"release app");
}

// A refused call's line carries why, from the exception the object answered; a refusal without
// one keeps its bare HRESULT, and no line shows an earlier refusal's text.
TEST_F(ShellSession, ARefusalIsPrintedWithItsDescription) {
    EXPECT_FALSE(run(L"get key EntityType"));
    EXPECT_TRUE(says(L"  get EntityType failed: 0x80020009 \"Not implemented")) << said;
    EXPECT_FALSE(run(L"set key HotSpot 200"));
    EXPECT_TRUE(says(L"  set HotSpot failed: 0x80020009 \"")) << said;
    EXPECT_FALSE(says(L"set HotSpot failed: 0x80020009 \"Not implemented")) << said;
    ASSERT_TRUE(run(L"create app VeloHost.Application"));
    EXPECT_FALSE(run(L"call app NoSuchMember"));
    EXPECT_TRUE(says(L"call NoSuchMember failed: 0x80020006\n")) << said;
    run(L"release app");
}

TEST_F(ShellSession, APropertyIsRefusedBeforeTheObjectIsAsked) {
    CLSID app_class;
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"VeloHost.Application", &app_class));
    IDispatch* app = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(app_class, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app)));
    watched_object watched(app);
    const CLSID watched_class = {0x5a1e0c3d, 0x7b21, 0x4f0e, {0x9d, 0x42, 0x1c, 0x6e, 0x33, 0x80, 0xa2, 0x17}};
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, CoRegisterClassObject(watched_class, static_cast<IClassFactory*>(&watched), CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &cookie));
    ASSERT_TRUE(run(L"create w {5A1E0C3D-7B21-4F0E-9D42-1C6E3380A217}")) << said;

    EXPECT_FALSE(run(L"call w DocumentCount 1"));
    EXPECT_TRUE(says(L"DocumentCount is a property")) << said;
    EXPECT_TRUE(watched.invoked.empty()) << "the object was never asked";
    EXPECT_TRUE(run(L"call w PointCoordinate (1,2,3) 0")) << said;
    EXPECT_EQ(std::vector<WORD>{DISPATCH_METHOD}, watched.invoked) << "one call, as a method only";

    run(L"release w");
    CoRevokeClassObject(cookie);
    app->Release();
}

}  // namespace

namespace {

std::wstring environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
    return n < MAX_PATH ? std::wstring(value, n) : std::wstring();
}

// The shell says at start where its catalogs are, and a folder it is given is where they are
// saved. Run by ctest, a program's temporary files and default catalog folder are its own.
TEST_F(ShellSession, NamesTheCatalogFolderItStartsWithAndSavesThere) {
    XrTcManager* manager = XrTcGetManager();
    const std::wstring own = environment(L"XR_TEST_FOLDER");
    ASSERT_FALSE(own.empty()) << "run by ctest";
    const std::wstring kept = manager->GetCatalogFolder();
    manager->SetCatalogFolder(nullptr);
    EXPECT_EQ(own + L"\\Catalogs", manager->GetCatalogFolder());
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    EXPECT_EQ(own + L"\\Temp\\", temp);

    out.str(L"");
    s.name_catalog_folder(L"");
    EXPECT_EQ(L"catalog folder: " + own + L"\\Catalogs\n", out.str());

    const std::wstring named = std::wstring(temp) + L"named-catalogs";
    out.str(L"");
    s.name_catalog_folder(named);
    EXPECT_EQ(L"catalog folder: " + named + L"\n", out.str());
    ASSERT_TRUE(run(L"palette Named")) << said;
    WIN32_FIND_DATAW found;
    HANDLE saved = FindFirstFileW((named + L"\\Tools\\*.xml").c_str(), &found);
    EXPECT_NE(INVALID_HANDLE_VALUE, saved) << "a catalog file in the named folder";
    if (saved != INVALID_HANDLE_VALUE) FindClose(saved);

    manager->SetCatalogFolder(kept.c_str());
    manager->LoadCatalogs(XrTcManager::kToolCatalogs, 1);
}

// The catalog and units commands: what they show is what the host libraries answer.
TEST_F(ShellSession, PalettesLoadBackFromTheirFilesAndUnitsShowAsTheDrawingShowsThem) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"xrhost-shell-test-" + std::to_wstring(GetCurrentProcessId());
    XrTcGetManager()->SetCatalogFolder(folder.c_str());
    XrTcGetManager()->LoadCatalogs(XrTcManager::kToolCatalogs, 1);  // the folder is new: none

    ASSERT_TRUE(run(L"palette \"Night Scenes\""));
    EXPECT_TRUE(says(L"palette \"Night Scenes\" saved")) << said;
    ASSERT_TRUE(run(L"catalogs load"));
    EXPECT_TRUE(says(L"catalog \"Night Scenes\"\n    palette \"Night Scenes\"")) << said;

    const struct {
        const wchar_t* line;
        const wchar_t* shown;  // null: refused
    } units[] = {
        {L"rtos 1234.5678 2 2", L"1234.57"},
        {L"rtos 30.5 4 2", L"2'-6 1/2\""},
        {L"angtos 0.785398163397 0 2", L"45.00"},
        {L"rtos abc", nullptr},
    };
    for (const auto& u : units) {
        EXPECT_EQ(u.shown != nullptr, run(u.line)) << u.line;
        if (u.shown) {
            EXPECT_TRUE(says(u.shown)) << u.line << ": " << said;
        }
    }
}

TEST_F(ShellSession, WorkingDatabaseAndTheCameraCommandArePlayedFromTheShell) {
    ASSERT_TRUE(run(L"workingdb none"));
    EXPECT_TRUE(says(L"no working database")) << said;
    EXPECT_FALSE(run(L"workingdb later"));
    ASSERT_TRUE(run(L"workingdb current"));
    EXPECT_TRUE(says(L"the working database is drawing \"Shell\"'s")) << said;

    ASSERT_TRUE(run(L"answer point (0,-12,1.7)"));
    ASSERT_TRUE(run(L"answer point (0,0,1)"));
    ASSERT_TRUE(run(L"camerago"));
    EXPECT_TRUE(says(L"cameraToolGo(lens 0, roll 0, plottable false, front 0, back 0, front clipping off, back "
                     L"clipping off, from a tool true)"))
        << said;
    EXPECT_TRUE(says(L"location (0,-12,1.7), target (0,0,1): camera \"Camera1\" made")) << said;
    ASSERT_TRUE(run(L"cameras"));
    EXPECT_TRUE(says(L"\"Camera1\" at (0,-12,1.7) -> (0,0,1), lens 50 mm")) << said;
    ASSERT_TRUE(run(L"answer enter"));
    ASSERT_TRUE(run(L"camerago"));
    EXPECT_TRUE(says(L"no location: ended without a camera")) << said;
}

TEST_F(ShellSession, CamerasAreAddedListedAndSelectedFromTheShell) {
    ASSERT_TRUE(run(L"cameras"));
    EXPECT_TRUE(says(L"(no cameras)")) << said;
    ASSERT_TRUE(run(L"selection"));
    EXPECT_TRUE(says(L"nothing is selected")) << said;

    ASSERT_TRUE(run(L"addcamera north North (0,-10,2) (0,0,0)"));
    EXPECT_TRUE(says(L"north = camera \"North\" at (0,-10,2) -> (0,0,0)")) << said;
    ASSERT_TRUE(run(L"addcamera next * (5,5,5) (0,0,0)"));
    EXPECT_TRUE(says(L"camera \"Camera1\"")) << said;
    EXPECT_FALSE(run(L"addcamera clash NORTH (1,1,1) (0,0,0)"));
    EXPECT_TRUE(says(L"refused")) << said;
    EXPECT_FALSE(run(L"addcamera same Same (1,1,1) (1,1,1)"));
    EXPECT_FALSE(run(L"addcamera flat Flat (0,0,9) (0,0,0) flat"));
    ASSERT_TRUE(run(L"addcamera plan Plan (0,0,9) (0,0,0) parallel"));
    EXPECT_TRUE(says(L"plan = camera \"Plan\" at (0,0,9) -> (0,0,0), parallel")) << said;
    ASSERT_TRUE(run(L"cameras"));
    EXPECT_TRUE(says(L"\"North\" at (0,-10,2) -> (0,0,0)")) << said;
    EXPECT_TRUE(says(L"twist 0, perspective, ")) << said;
    EXPECT_TRUE(says(L"twist 0, parallel, ")) << said;
    EXPECT_TRUE(says(L"3 views in the view table")) << said;

    // The last one named is the current object; the light through its wrapper.
    ASSERT_TRUE(run(L"select north key"));
    EXPECT_TRUE(says(L"selected: XrDbCamera #")) << said;
    EXPECT_TRUE(says(L"dbLight #")) << said;
    std::vector<XrDbObjectId> ids;
    ASSERT_EQ(xredGetCurrentSelectionSet(ids), Xr::eOk);
    ASSERT_EQ(ids.size(), 2u);
    wchar_t byHandle[64];
    swprintf(byHandle, 64, L"select #%llX", static_cast<unsigned long long>(ids[0].handle()));
    ASSERT_TRUE(run(byHandle));
    ASSERT_EQ(xredGetCurrentSelectionSet(ids), Xr::eOk);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_TRUE(says(L"selected: XrDbCamera #")) << said;
    EXPECT_FALSE(run(L"select nobody"));
    EXPECT_FALSE(run(L"select #FFFFFF"));
    ASSERT_TRUE(run(L"select"));
    EXPECT_TRUE(says(L"nothing is selected")) << said;
}

TEST_F(ShellSession, ADrawingIsSavedAndOpenedAgainAsANewDocument) {
    ASSERT_TRUE(run(L"savedrawing \"shell plan.xrdraw\"")) << said;
    ASSERT_TRUE(run(L"opendrawing \"shell plan.xrdraw\"")) << said;
    EXPECT_TRUE(says(L"drawing \"shell plan.xrdraw\" is current: 1 light(s)")) << said;
    ASSERT_TRUE(run(L"lights"));
    EXPECT_TRUE(says(L"\"Key\" spot at (0,0,10) -> (0,0,0), on")) << said;
    // The opened drawing's light has its wrapper like any other.
    ASSERT_TRUE(run(L"light again Key")) << said;
    ASSERT_TRUE(run(L"release again"));
    EXPECT_FALSE(run(L"opendrawing missing.xrdraw"));
    EXPECT_TRUE(says(L"not opened: File not found")) << said;
    EXPECT_FALSE(run(L"savedrawing \"no such folder\\plan.xrdraw\""));
    EXPECT_TRUE(says(L"not saved: File access error")) << said;
    DeleteFileW(shell::beside_exe(L"shell plan.xrdraw").c_str());
}

}  // namespace
