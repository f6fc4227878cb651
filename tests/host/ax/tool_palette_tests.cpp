// Tool palettes through the script root, reached by name as a script reaches them, on the fake
// tool class of the test program.
#include <string>

#include "fake_tool.h"
#include "hostax_testing.h"
#include "module_under_test.h"
#include "tc/XrTcManager.h"

using namespace hostax;

namespace {

// Drives palettes, their items and the items' tools through IDispatch by member name, starting
// from an application object created from its ProgID. The suite registers the server once, because
// setup turns that ProgID into a CLSID; each test then loads the catalogs with a folder of its
// process in the temporary directory. A test adds a palette, adds a tool to it, and judges the
// result by property texts, exception descriptions and the state the fake tool records. Objects
// answered by the helpers carry a reference that the test releases.
class ToolPalettes : public AxTest {
protected:
    static void SetUpTestSuite() {
        ServerFn registerServer = serverExport("DllRegisterServer");
        ASSERT_TRUE(registerServer);
        ASSERT_EQ(registerServer(), S_OK);
    }
    void SetUp() override {
        AxTest::SetUp();
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps programs that run at the same time apart; process 1234 uses
        // xrax_tool_palettes_1234.
        folder_ = std::wstring(temp) + L"xrax_tool_palettes_" + std::to_wstring(GetCurrentProcessId());
        XrTcGetManager()->SetCatalogFolder(folder_.c_str());
        // Loaded after the folder is set, so that the catalogs belong to the test's folder.
        for (int kind : {2, 3, 4}) ASSERT_EQ(Xr::eOk, XrTcGetManager()->LoadCatalogs(kind, 1));
        CLSID clsid;
        ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(L"VeloHost.Application", &clsid));
        ASSERT_HRESULT_SUCCEEDED(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app)));
    }
    void TearDown() override {
        // Teardown also runs when an assertion stopped setup early, and then there may be no
        // application object.
        if (app) app->Release();
        // RemoveDirectoryW removes only empty directories, so the files go first, then the three
        // subfolders, and the folder itself last.
        for (const wchar_t* sub : {L"\\StockTools", L"\\Tools", L"\\Shapes"}) {
            const std::wstring dir = folder_ + sub;
            WIN32_FIND_DATAW found;
            HANDLE h = FindFirstFileW((dir + L"\\*.xml").c_str(), &found);
            if (h != INVALID_HANDLE_VALUE) {
                // FindFirstFileW has already delivered the first match, so the loop deletes before
                // it asks for the next.
                do DeleteFileW((dir + L"\\" + found.cFileName).c_str());
                while (FindNextFileW(h, &found));
                // An open search handle would keep the directory from being removed.
                FindClose(h);
            }
            RemoveDirectoryW(dir.c_str());
        }
        // With the files deleted, loading again leaves the manager without this test's palettes.
        for (int kind : {2, 3, 4}) XrTcGetManager()->LoadCatalogs(kind, 1);
        RemoveDirectoryW(folder_.c_str());
        AxTest::TearDown();
    }
    // obj.member(args...) answered by an object, which the caller releases.
    IDispatch* object(IDispatch* obj, const wchar_t* member, WORD flags, const std::vector<VARIANT>& args) {
        CallResult r;
        call(obj, member, flags, args, r);
        EXPECT_EQ(S_OK, r.hr) << textOf(r.excep.bstrDescription);
        // A call that succeeds without answering an object gives null and no failure here, so
        // callers check the pointer themselves.
        if (r.hr != S_OK || V_VT(&r.value.v) != VT_DISPATCH) return nullptr;
        IDispatch* d = V_DISPATCH(&r.value.v);
        // The result clears its VARIANT on return, which releases the object; this extra reference
        // keeps it alive for the caller.
        d->AddRef();
        return d;
    }
    std::wstring textAt(IDispatch* obj, const wchar_t* property) {
        CallResult r;
        call(obj, property, DISPATCH_PROPERTYGET, {}, r);
        EXPECT_EQ(S_OK, r.hr) << textOf(r.excep.bstrDescription);
        // A value that is not a string reads as empty text, with no failure of its own.
        return V_VT(&r.value.v) == VT_BSTR ? textOf(V_BSTR(&r.value.v)) : L"";
    }
    // The description of the exception a call raised; empty when it raised none.
    std::wstring raised(IDispatch* obj, const wchar_t* member, WORD flags, const std::vector<VARIANT>& args) {
        CallResult r;
        call(obj, member, flags, args, r);
        // Only an exception counts: an unknown member name, for example, fails with another code
        // and is reported here.
        EXPECT_EQ(DISP_E_EXCEPTION, r.hr);
        return textOf(r.excep.bstrDescription);
    }
    IDispatch* newPalette(const wchar_t* name) {
        VARIANT n = text(name);
        IDispatch* p = object(app, L"AddToolPalette", DISPATCH_METHOD, {n});
        // The argument stays the caller's during the call, so its string is freed afterwards.
        VariantClear(&n);
        return p;
    }
    IDispatch* addTool(IDispatch* palette, const wchar_t* progId) {
        VARIANT id = text(progId);
        IDispatch* item = object(palette, L"AddTool", DISPATCH_METHOD, {id});
        VariantClear(&id);
        return item;
    }

    IDispatch* app = nullptr;
    std::wstring folder_;
};

TEST_F(ToolPalettes, APaletteHoldsToolsAddedByProgIdWithTheirLiveToolObjects) {
    // The fake class has to be in place before AddTool can find it by its ProgID.
    faketool::fake_tool_class fake(true);
    IDispatch* palette = newPalette(L"Cameras");
    ASSERT_TRUE(palette);
    EXPECT_EQ(L"Cameras", textAt(palette, L"Name"));
    // A GUID in text form: 32 digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(38u, textAt(palette, L"ID").size());
    IDispatch* item = addTool(palette, faketool::kFakeToolProgId);
    ASSERT_TRUE(item);
    EXPECT_EQ(L"Fake Tool", textAt(item, L"Name"));
    {
        CallResult r;
        call(palette, L"Count", DISPATCH_PROPERTYGET, {}, r);
        EXPECT_EQ(1, V_I4(&r.value.v));
    }
    // The tool as a script sets it is the tool the item plays: Save writes what was set.
    IDispatch* tool = object(item, L"Tool", DISPATCH_PROPERTYGET, {});
    ASSERT_TRUE(tool);
    VARIANT lens = text(L"50");
    CallResult put;
    call(tool, L"LensLength", DISPATCH_PROPERTYPUT, {lens}, put);
    VariantClear(&lens);
    EXPECT_EQ(S_OK, put.hr);
    CallResult saved;
    call(item, L"Save", DISPATCH_METHOD, {}, saved);
    EXPECT_EQ(S_OK, saved.hr) << textOf(saved.excep.bstrDescription);
    // The value was set on the tool object, not on the item, so finding it here proves that both
    // work on one tool.
    EXPECT_NE(std::wstring::npos, textAt(item, L"ToolData").find(L"<LensLength>50</LensLength>"));

    // The same item object again by index.
    VARIANT zero = i4(0);
    IDispatch* again = object(palette, L"Item", DISPATCH_METHOD, {zero});
    // Indexes start at 0, and the pointers are equal, so no second item object was made. The
    // lookup added a reference, released next.
    EXPECT_EQ(item, again);
    if (again) again->Release();
    tool->Release();
    item->Release();
    palette->Release();
}

TEST_F(ToolPalettes, ToolDataTextRoundTripsIntoTheToolAndADoctypeIsRefused) {
    faketool::fake_tool_class fake;
    IDispatch* palette = newPalette(L"Data");
    ASSERT_TRUE(palette);
    // AddTool takes the class id as text as well as a ProgID.
    IDispatch* item = addTool(palette, faketool::kFakeToolClsidText);
    ASSERT_TRUE(item);
    VARIANT data = text(L"<ToolData><LensLength>24</LensLength></ToolData>");
    CallResult put;
    call(item, L"ToolData", DISPATCH_PROPERTYPUT, {data}, put);
    VariantClear(&data);
    EXPECT_EQ(S_OK, put.hr) << textOf(put.excep.bstrDescription);
    // Read straight from the fake's state, without a Save or a Click in between.
    EXPECT_EQ(L"24", faketool::state().lens) << "put loads the data into the tool";
    // Kept to compare with after the refused put below.
    const std::wstring loaded = textAt(item, L"ToolData");
    EXPECT_NE(std::wstring::npos, loaded.find(L"<LensLength>24</LensLength>")) << loaded;

    // The entity x is declared and stands for y, so the text is well formed and it is the
    // declaration that gets it refused.
    VARIANT dtd = text(L"<!DOCTYPE ToolData [<!ENTITY x \"y\">]><ToolData>&x;</ToolData>");
    EXPECT_NE(std::wstring::npos, raised(item, L"ToolData", DISPATCH_PROPERTYPUT, {dtd}).find(L"document type declaration"));
    VariantClear(&dtd);
    EXPECT_EQ(loaded, textAt(item, L"ToolData")) << "unchanged";

    CallResult click;
    call(item, L"Click", DISPATCH_METHOD, {}, click);
    EXPECT_EQ(S_OK, click.hr);
    EXPECT_EQ(L"Execute 0 0", faketool::state().calls.back());
    item->Release();
    palette->Release();
}

TEST_F(ToolPalettes, ScriptErrorsAreExceptionsWithClearTexts) {
    faketool::fake_tool_class fake;
    IDispatch* palette = newPalette(L"Errors");
    ASSERT_TRUE(palette);
    VARIANT unknown = text(L"XrTest.NoSuchTool");
    EXPECT_NE(std::wstring::npos, raised(palette, L"AddTool", DISPATCH_METHOD, {unknown}).find(L"\"XrTest.NoSuchTool\""));
    VariantClear(&unknown);
    // The palette is still empty, so 5 is out of range. An integer VARIANT owns nothing and needs
    // no clearing.
    VARIANT five = i4(5);
    EXPECT_NE(std::wstring::npos, raised(palette, L"Item", DISPATCH_METHOD, {five}).find(L"no item 5"));
    VARIANT empty = text(L"");
    EXPECT_NE(std::wstring::npos, raised(app, L"AddToolPalette", DISPATCH_METHOD, {empty}).find(L"needs a name"));
    VariantClear(&empty);
    palette->Release();
    // The refused AddTool must leave no tool object alive.
    EXPECT_EQ(0, faketool::state().live);
}

}  // namespace
