// The camera tool as a COM object: what QueryInterface answers, the property list its stock tool
// builds, and the tool operations that answer the same for every tool.
#include <string>
#include <utility>
#include <vector>

#include "opm/XrOpmInterfaces.h"
#include "tc/XrTcManager.h"
#include "tool_fixture.h"

using namespace tooltest;

namespace {

// Every interface the tools answer, in the order of their map.
const std::vector<std::pair<const IID*, const char*>>& answered() {
    // Built on the first call and handed out by reference after that. The order counts: the
    // interface test below pairs entry i with its own expected pointer i, so a new interface goes
    // into both lists at the same position. The text is what a failed check prints.
    static const std::vector<std::pair<const IID*, const char*>> list = {
        {&IID_IXrCameraToolPalette, "IXrCameraToolPalette"},
        {&IID_IDispatch, "IDispatch"},
        {&IID_IVeloTool, "IVeloTool"},
        {&IID_IVeloStockTool, "IVeloStockTool"},
        {&IID_IVeloToolDropTarget, "IVeloToolDropTarget"},
        {&IID_IXrPiPropertyUnspecified, "IXrPiPropertyUnspecified"},
        {&IID_IXrPiPropertyDisplay, "IXrPiPropertyDisplay"},
        {&IID_IOPMPropertyExtension, "IOPMPropertyExtension"},
        {&IID_IVeloToolContextMenu, "IVeloToolContextMenu"},
        {&IID_IPerPropertyBrowsing, "IPerPropertyBrowsing"},
        {&IID_IOPMPropertyDialog, "IOPMPropertyDialog"},
        {&IID_IVeloToolFlyoutShape, "IVeloToolFlyoutShape"},
        {&IID_IVeloToolCopyPaste, "IVeloToolCopyPaste"},
        {&IID_IVeloToolDragSource, "IVeloToolDragSource"},
        {&IID_IXrPiCategorizeProperties, "IXrPiCategorizeProperties"},
    };
    return list;
}

// Asks for an interface and returns the pointer for comparison, holding no reference to it. The
// caller must keep the object alive by other means and must not call through the result.
void* query(IUnknown* object, REFIID iid) {
    // The start value 1 is an address no object has. A query that fails without clearing its
    // output returns 1 here, so a check against nullptr proves both the refusal and the cleared
    // output.
    void* out = reinterpret_cast<void*>(1);
    if (FAILED(object->QueryInterface(iid, &out))) return out;
    // A successful QueryInterface adds a reference. Without this Release each query would leave
    // one behind, and the tool would outlive its test.
    static_cast<IUnknown*>(out)->Release();
    return out;
}

}  // namespace

TEST(CameraToolObject, AnswersTheToolInterfacesWithTheDualInterfaceFirst) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    // Each cast below may shift the address to another base of the same object, so the expected
    // pointers differ from each other and have to be taken from the class, not from one interface
    // pointer.
    CXrCameraToolPalette& object = t.object();
    // The object's own interface pointers, as its map hands them out.
    const std::vector<void*> expected = {
        static_cast<IXrCameraToolPalette*>(&object), static_cast<IXrCameraToolPalette*>(&object),
        static_cast<IVeloTool*>(&object), static_cast<IVeloStockTool*>(&object),
        static_cast<IVeloToolDropTarget*>(&object), static_cast<IXrPiPropertyUnspecified*>(&object),
        static_cast<IXrPiPropertyDisplay*>(&object), static_cast<IOPMPropertyExtension*>(&object),
        static_cast<IVeloToolContextMenu*>(&object), static_cast<IPerPropertyBrowsing*>(&object),
        static_cast<IOPMPropertyDialog*>(&object), static_cast<IVeloToolFlyoutShape*>(&object),
        static_cast<IVeloToolCopyPaste*>(&object), static_cast<IVeloToolDragSource*>(&object),
        static_cast<IXrPiCategorizeProperties*>(&object)};
    // This has to stop the test on a mismatch, because the loop indexes answered() by the size of
    // the other list.
    ASSERT_EQ(expected.size(), answered().size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], query(t.tool.get(), *answered()[i].first)) << answered()[i].second;
    // COM tells objects apart by their IUnknown pointer, so this query must give the same address
    // each time. Here that is the address of the dual interface.
    EXPECT_EQ(expected[0], query(t.tool.get(), IID_IUnknown)) << "identity is the first entry";
}

TEST(CameraToolObject, RefusesTheInnerPartsInterfacesAndOthers) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    // The first three are interfaces that a caller might expect from the tool because its inner
    // part or a similar interface exists; a tool that answered them would change what a host
    // believes it can do.
    const std::pair<const IID*, const char*> refused[] = {
        {&IID_ICategorizeProperties, "ICategorizeProperties"}, {&IID_IVeloCommandWrapper, "IVeloCommandWrapper"},
        {&IID_IOPMPropertyExpander, "IOPMPropertyExpander"},   {&IID_IDropTarget, "IDropTarget"},
        {&IID_IVeloTool2, "IVeloTool2"},                       {&IID_IConnectionPointContainer, "IConnectionPointContainer"},
    };
    // Because query() starts from 1, nullptr here means that the tool failed the query and also
    // cleared the output, as COM requires.
    for (const auto& r : refused) EXPECT_EQ(nullptr, query(t.tool.get(), *r.first)) << r.second;

    // The inner part is handed out directly and answers for itself.
    IVeloCommandWrapper* wrapper = t.object().command_wrapper();
    // The tool itself has just refused this interface, so the pointer must come from the inner
    // part. The two are separate COM identities.
    EXPECT_NE(nullptr, query(wrapper, IID_ICategorizeProperties));
    EXPECT_NE(nullptr, query(wrapper, IID_IOPMPropertyExpander));
    EXPECT_EQ(nullptr, query(wrapper, IID_IVeloTool)) << "the part does not pass queries on";
}

TEST(CameraToolObject, StockToolListsEveryPutAndTheMethodInDispidOrder) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    const auto& list = t.object().property_list();
    // DISPIDs start at 1 and the list at 0, so the names stand in DISPID order: LensLength at
    // index 0 is DISPID 1, and CreateToolPalette at index 8 is DISPID 9.
    const wchar_t* names[] = {L"LensLength", L"FieldOfView", L"RollAngle", L"IsPlotable", L"FrontPlane",
                              L"BackPlane", L"Clipping", L"DiffProp", L"CreateToolPalette"};
    ASSERT_EQ(9u, list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(names[i], list[i].name);
        // Lookups by DISPID can use id - 1 as the index just as long as this holds. A member added
        // in the middle moves the ids of all that follow.
        EXPECT_EQ(static_cast<DISPID>(i + 1), list[i].id) << "position equals DISPID";
    }
    // Index 7 is DiffProp, DISPID 8, which takes a double.
    EXPECT_EQ(VT_R8, list[7].put_type);
    EXPECT_EQ(VT_EMPTY, list[8].put_type) << "a method takes no property value";
    const tool_special_ids& special = t.object().special_ids();
    // The listed ids run from 1 to 9, so 0 matches no member: this tool has no property that
    // serves as colour, layer or flyout.
    EXPECT_EQ(0, special.color);
    EXPECT_EQ(0, special.layer);
    EXPECT_EQ(0, special.flyout);
}

TEST(CameraToolObject, SiteIsKeptOnlyWhenItAnswersTheSiteInterface) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    com::com_ptr<IUnknown> site;
    EXPECT_EQ(S_OK, t.tool->GetToolSite(site.put()));
    // The inner cast picks the base whose pointer is compared. GetToolSite gives back the site's
    // IVeloToolSite address itself, not just any IUnknown of the same object.
    EXPECT_EQ(static_cast<IUnknown*>(static_cast<IVeloToolSite*>(t.site.get())), site.get());

    // A refused site is not without effect: the call fails and the former site is dropped too, as
    // the next get shows.
    EXPECT_EQ(E_FAIL, t.tool->SetToolSite(t.camera.get())) << "the tool itself is no site";
    // Having no site still answers S_OK, so a caller has to look at the pointer and not just at
    // the result.
    EXPECT_EQ(S_OK, t.tool->GetToolSite(site.put()));
    EXPECT_EQ(nullptr, site.get()) << "the old site was let go";
    EXPECT_EQ(E_POINTER, t.tool->GetToolSite(nullptr));
}

TEST(CameraToolObject, FixedAnswersOfTheToolOperations) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    // Starts at 7 so that the 0 checked below must have been written by the call.
    int flags = 7;
    EXPECT_EQ(S_OK, t.tool->GetToolFlags(&flags));
    EXPECT_EQ(0, flags);
    com::unique_bstr name;
    EXPECT_EQ(S_OK, t.tool->GetToolName(name.put()));
    EXPECT_EQ(L"Camera Tool", text(name.get()));
    com::com_ptr<IUnknown> target;
    EXPECT_EQ(E_NOINTERFACE, t.tool->GetDropTarget(target.put()));
    EXPECT_EQ(nullptr, target.get());
    EXPECT_EQ(E_NOTIMPL, t.tool->SetPaletteValue(5));
    EXPECT_EQ(S_OK, t.tool->EditProperties(0, VARIANT_TRUE, nullptr));
    EXPECT_EQ(S_OK, t.tool->BeginDrag());
    EXPECT_EQ(E_NOTIMPL, t.tool->EndDrag());
    // The fixture gives the tool neither a drawing nor a selected camera, so this failure depends
    // on the surroundings, unlike the fixed answers above.
    EXPECT_EQ(E_FAIL, t.tool->Refresh()) << "no drawing, no selected camera";

    auto drag = t.tool.try_query<IVeloToolDragSource>();
    POINT p{1, 2};
    DWORD effect = 0;
    EXPECT_EQ(E_NOTIMPL, drag->BeginDragData(0, nullptr));
    EXPECT_EQ(E_NOTIMPL, drag->QueryDragEffect(0, 0, p, &effect));
    EXPECT_EQ(E_NOTIMPL, drag->ReleasedInDrawing(0, 0, p));
    auto copy = t.tool.try_query<IVeloToolCopyPaste>();
    EXPECT_EQ(E_NOTIMPL, copy->Copy(0, nullptr));
    auto menu = t.tool.try_query<IVeloToolContextMenu>();
    EXPECT_EQ(E_NOTIMPL, menu->MenuClosed());

    auto drop = t.tool.try_query<IVeloToolDropTarget>();
    // Starts at 9 so that the 0 after DragEnter is known to be written. DragEnter accepts nothing,
    // yet DragOver reports an effect of 1: the two answers are independent.
    DWORD accept = 9;
    EXPECT_EQ(S_OK, drop->DragEnter(nullptr, 0, p, &accept));
    EXPECT_EQ(0u, accept);
    EXPECT_EQ(S_OK, drop->DragOver(0, 0, p, &effect));
    EXPECT_EQ(1u, effect);
    EXPECT_EQ(S_OK, drop->DragLeave());
    // The drop fails although DragOver gave an effect, so a drag over the tool can look possible
    // and still end in nothing.
    EXPECT_EQ(E_FAIL, drop->Drop(nullptr, 0, p, &effect, GUID_NULL, GUID_NULL, nullptr));
    EXPECT_EQ(E_NOTIMPL, drop->DropFinished());
}

TEST(CameraToolObject, PropertyObjectsAreTheToolAndANullSubObject) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    com::unique_variant objects, subObjects;
    ASSERT_EQ(S_OK, t.tool->GetPropertyObjects(objects.get(), subObjects.get()));
    // The two flags together mean an array whose elements are VARIANTs. These checks stop the
    // test, since V_ARRAY below would otherwise read a union member that was not set.
    ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(objects.get()));
    ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(subObjects.get()));
    // Index 0 serves all three arrays, which each hold their element of interest first.
    LONG i = 0;
    com::unique_variant first, inner, innerFirst;
    ASSERT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(objects.get()), &i, first.get()));
    EXPECT_EQ(VT_UNKNOWN, V_VT(first.get()));
    // The array may hold any interface pointer of the tool, so both sides are asked for IUnknown
    // first; just those pointers may be compared to decide whether two objects are the same.
    com::com_ptr<IUnknown> identity = t.tool.try_query<IUnknown>(IID_IUnknown);
    com::com_ptr<IUnknown> held = com::com_ptr<IUnknown>(V_UNKNOWN(first.get())).try_query<IUnknown>(IID_IUnknown);
    EXPECT_EQ(identity.get(), held.get());
    // The sub-objects are nested one level deeper: the outer array has an entry for the tool, and
    // that entry is again an array, whose first element is the sub-object.
    ASSERT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(subObjects.get()), &i, inner.get()));
    ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(inner.get()));
    ASSERT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(inner.get()), &i, innerFirst.get()));
    EXPECT_EQ(VT_UNKNOWN, V_VT(innerFirst.get()));
    // No sub-object is told by an interface variant with a null pointer, not by an empty variant,
    // so the type has to be checked apart from the pointer.
    EXPECT_EQ(nullptr, V_UNKNOWN(innerFirst.get()));
}

TEST(CameraToolObject, FlyoutShapesTakeOneDimensionalArraysOnly) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    auto flyout = t.tool.try_query<IVeloToolFlyoutShape>();
    // No variant at all is accepted, while a variant that holds something other than a
    // one-dimensional array is refused below.
    EXPECT_EQ(S_OK, flyout->SetFlyoutShapes(nullptr));
    // Each bound is a count of 2 and a lower index of 0. The square array uses both entries; the
    // list further down uses the first one alone and so has two elements.
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    com::unique_variant square;
    V_VT(square.get()) = VT_ARRAY | VT_BSTR;
    V_ARRAY(square.get()) = SafeArrayCreate(VT_BSTR, 2, bounds);
    EXPECT_EQ(E_INVALIDARG, flyout->SetFlyoutShapes(square.get()));
    com::unique_variant number;
    V_VT(number.get()) = VT_I4;
    EXPECT_EQ(E_INVALIDARG, flyout->SetFlyoutShapes(number.get()));
    com::unique_variant list;
    V_VT(list.get()) = VT_ARRAY | VT_BSTR;
    // SafeArrayCreate clears the elements, so the list holds two null strings, and the tool
    // accepts them.
    V_ARRAY(list.get()) = SafeArrayCreate(VT_BSTR, 1, bounds);
    EXPECT_EQ(S_OK, flyout->SetFlyoutShapes(list.get()));
}

// CreateToolPalette reports what the catalogs refused, and still leaves the catalogs loaded.
TEST(CameraToolObject, CreateToolPaletteFailsWhenItsCatalogCannotBeSaved) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    XrTcManager* manager = XrTcGetManager();
    // Copied before the folder changes, because the manager is shared with the other tests and
    // must get its own folder back at the end.
    const std::wstring kept = manager->GetCatalogFolder();
    wchar_t temp[MAX_PATH] = {}, name[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    // With 0 as the number, the call also creates the file. That matters here: the path has to
    // exist as a file for a folder below it to be impossible.
    ASSERT_NE(0u, GetTempFileNameW(temp, L"xrb", 0, name));  // a file of a name no other run uses
    const std::wstring blocked = name;
    manager->SetCatalogFolder(blocked.c_str());  // a file: no catalog folder can be made below it

    BSTR none = SysAllocString(L"");
    // The two strings are input parameters and stay the caller's, so the same one may be passed
    // twice and is freed here. From here on the checks are EXPECT, so a failure still reaches the
    // restoring lines at the end.
    EXPECT_EQ(E_FAIL, t.camera->CreateToolPalette(none, none));
    SysFreeString(none);
    EXPECT_EQ(0, manager->CatalogCount(XrTcManager::kToolCatalogs)) << "reloaded from a folder that holds none";

    // The folder is set back before the reload; the other way round would load from the blocked
    // path again and leave later tests without their catalogs.
    manager->SetCatalogFolder(kept.c_str());
    manager->LoadCatalogs(XrTcManager::kToolCatalogs, 1);
    DeleteFileW(blocked.c_str());
}
