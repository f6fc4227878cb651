/*
 * Sets up and drives the dialogs for the tests built on DialogTest. SetUp registers a class
 * factory for each dialog with COM, empties the process-wide dialog log and answer queue, and
 * opens a new document. A test adds lights, wraps them as COM objects, queues the user's answers
 * and then calls run, which packs the objects into an array and calls DoModal. Answers must be
 * queued before run, since the call returns only when the dialog is done. TearDown closes the
 * document and withdraws the factories.
 */
#include "dialog_fixture.h"

#include "ax/XrAxAutomation.h"

namespace {
const CLSID* const kDialogClasses[] = {&CLSID_IntensityPropertyDialog, &CLSID_LampColorPropertyDialog,
                                       &CLSID_WebFilePropertyDialog};
}

void DialogTest::SetUp() {
    const auto& module = testing_support::the_module();
    for (const CLSID* clsid : kDialogClasses) {
        com::com_ptr<IUnknown> factory;
        ASSERT_EQ(S_OK, module.get_class_object(*clsid, IID_IUnknown, factory.put_void()));
        DWORD cookie = 0;
        ASSERT_EQ(S_OK, CoRegisterClassObject(*clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
        // The cookie is the only handle for withdrawing the registration, so it is kept for
        // TearDown. Without that, the next test would register the class again on top of this one.
        cookies_.push_back(cookie);
    }
    xruser::clearLog();
    xruser::clearAnswers();
    doc = xrDocManager()->newDocument(L"Dialogs");
    ASSERT_TRUE(doc);
}

void DialogTest::TearDown() {
    xrDocManager()->closeDocument(doc);
    xruser::clearAnswers();
    for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
}

XrDbObjectId DialogTest::add_light(const wchar_t* name) {
    auto* l = new XrDbLight;
    l->setDatabaseDefaults(doc->database());
    l->setLightType(XrDbLight::kPointLight);
    l->setName(name);
    XrDbObjectId id;
    XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
    EXPECT_EQ(Xr::eOk, space->appendXrDbEntity(id, l));
    // Once appended, the light belongs to the database, so it is closed and not deleted. While it
    // stayed open for writing, later opens through its id would be refused.
    l->close();
    return id;
}

com::com_ptr<IUnknown> DialogTest::wrapper_of(XrDbObjectId id) {
    com::com_ptr<IDispatch> disp;
    EXPECT_EQ(S_OK, XrAxGetObjectFromId(id, nullptr, disp.put()));
    return disp ? disp.try_query<IUnknown>(IID_IUnknown) : com::com_ptr<IUnknown>();
}

com::com_ptr<IOPMPropertyDialog2> DialogTest::dialog(REFCLSID clsid) {
    com::com_ptr<IOPMPropertyDialog2> out;
    EXPECT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOPMPropertyDialog2, out.put_void()));
    return out;
}

com::unique_variant DialogTest::selection(const std::vector<IUnknown*>& objects) {
    com::unique_variant out;
    SAFEARRAY* sa = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(objects.size()));
    LONG i = 0;
    for (IUnknown* object : objects) {
        // For VT_UNKNOWN the interface pointer itself is passed, not its address. The array takes
        // its own reference, and a null element is stored as null.
        SafeArrayPutElement(sa, &i, object);
        ++i;
    }
    V_VT(out.get()) = VT_ARRAY | VT_UNKNOWN;
    V_ARRAY(out.get()) = sa;
    return out;
}

HRESULT DialogTest::run(REFCLSID clsid, const std::vector<IUnknown*>& objects, const wchar_t* text) {
    auto d = dialog(clsid);
    if (!d) return E_UNEXPECTED;
    auto objs = selection(objects);
    BSTR b = SysAllocString(text);
    // The text goes in and out by address, so the dialog may replace the BSTR. Whatever b holds
    // afterwards is what is read and freed.
    const HRESULT hr = d->DoModal(&b, *objs.get());
    value_text = b ? std::wstring(b, SysStringLen(b)) : L"<null>";
    SysFreeString(b);
    return hr;
}

std::vector<XrEdShown> DialogTest::dialogs_shown() const {
    std::vector<XrEdShown> out;
    for (const XrEdShown& s : xruser::log())
        if (s.kind == L"dialog") out.push_back(s);
    return out;
}

const std::vector<std::pair<int, std::wstring>>& DialogTest::undo_actions() const {
    return doc->database()->undoController()->actions();
}

std::wstring DialogTest::ies_file(const char* name) {
    std::string unix_path = std::string(XR_IES_DATA_DIR) + "/" + name;
    std::wstring path = L"Z:";
    // With a data directory of /data, the name a.ies becomes Z:\data\a.ies. Characters are widened
    // one at a time, so the path has to be ASCII.
    for (char c : unix_path) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

std::vector<std::pair<int, std::wstring>> one_undo_group() { return {{8, L"Edit Light Properties"}, {16, L""}}; }
