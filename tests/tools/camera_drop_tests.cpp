// The camera tool and the selected camera: reading it (Refresh), the accept check, and the drop
// that makes a camera tool item on a palette, with the drops that must make nothing.
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "ed/xred_drag_data.h"
#include "palette_fixture.h"
#include "tool_fixture.h"

using namespace tooltest;

namespace {

// A data object offering `bytes` as global memory under `format` (0: no format at all).
class fake_data final : public com::object<fake_data, IDataObject> {
public:
    static const com::qi_entry interface_map[];
    CLIPFORMAT format = 0;
    std::vector<unsigned char> bytes;

    // The request is checked by QueryGetData, so both methods agree on what is offered. Each call
    // allocates a new block, and later changes to bytes do not reach blocks already handed out.
    STDMETHOD(GetData)(FORMATETC* f, STGMEDIUM* medium) noexcept override {
        if (!medium) return E_POINTER;
        if (HRESULT hr = QueryGetData(f); hr != S_OK) return hr;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!block) return E_OUTOFMEMORY;
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        // With no release object, the receiver owns the block, and ReleaseStgMedium frees it with
        // GlobalFree.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHOD(QueryGetData)(FORMATETC* f) noexcept override {
        // tymed is a set of flags, so a request that allows several media matches as long as
        // global memory is among them. The default format 0 refuses each request.
        return f && format && f->cfFormat == format && (f->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHOD(GetDataHere)(FORMATETC*, STGMEDIUM*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetCanonicalFormatEtc)(FORMATETC*, FORMATETC*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(SetData)(FORMATETC*, STGMEDIUM*, BOOL) noexcept override { return E_NOTIMPL; }
    STDMETHOD(EnumFormatEtc)(DWORD, IEnumFORMATETC**) noexcept override { return E_NOTIMPL; }
    STDMETHOD(DAdvise)(FORMATETC*, DWORD, IAdviseSink*, DWORD*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(DUnadvise)(DWORD) noexcept override { return E_NOTIMPL; }
    STDMETHOD(EnumDAdvise)(IEnumSTATDATA**) noexcept override { return E_NOTIMPL; }
};
// Defined after the class because the entry needs the complete type; the empty entry ends the
// table.
const com::qi_entry fake_data::interface_map[] = {com::entry<fake_data, IDataObject>(), {}};

// One set of values serves both directions: add_camera writes them to a camera's view and
// expect_values compares them with a tool's settings. A new setting has to be added in both
// places.
struct view_values {
    double lens, twist;
    bool plottable;
    double front, back;
    bool frontOn, backOn;
};
// The roll angle is kept as angle text in the drawing's precision: 15 degrees reads back whole.
constexpr view_values kCameraValues{35.0, std::numbers::pi / 12, true, 4.5, 1.5, true, false};

class CameraDrop : public toolparts::PaletteTest {
protected:
    // The order matters: the camera and the light go into the document's database, and the drawing
    // is saved from it, so the document comes first. Tools A and B give the palette two rows to
    // drop between.
    void SetUp() override {
        toolparts::PaletteTest::SetUp();
        testing_support::the_module();
        doc = xrDocManager()->newDocument(L"Drop");
        ASSERT_TRUE(doc);
        fill_and_show({L"A", L"B"});
        t.emplace();
        ASSERT_TRUE(t->tool);
        drop = t->tool.try_query<IVeloToolDropTarget>();
        camera = add_camera(kCameraValues);
        light = add_light();
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The process ID keeps test programs that run at the same time from sharing the file.
        drawing = std::wstring(temp) + L"camdrop_" + std::to_wstring(GetCurrentProcessId()) + L".dwg";
        ASSERT_EQ(Xr::eOk, doc->database()->saveAs(drawing.c_str()));
    }
    // The drop target is an interface of the tool, so it is released before the tool, and both go
    // before the document and the palette they worked with.
    void TearDown() override {
        drop = nullptr;
        t.reset();
        DeleteFileW(drawing.c_str());
        xrDocManager()->closeDocument(doc);
        toolparts::PaletteTest::TearDown();
    }

    XrDbObjectId add_camera(const view_values& v) {
        auto* c = new XrDbCamera;
        {
            // The inner block closes the view before the camera is appended, so the view is not
            // left open for write when later code reads it.
            XrDbObjectPointer<XrDbViewTableRecord> view(c->view(), XrDb::kForWrite);
            EXPECT_EQ(Xr::eOk, view->setLensLength(v.lens));
            EXPECT_EQ(Xr::eOk, view->setViewTwist(v.twist));
            EXPECT_EQ(Xr::eOk, view->setIsCameraPlottable(v.plottable));
            EXPECT_EQ(Xr::eOk, view->setFrontClipDistance(v.front));
            EXPECT_EQ(Xr::eOk, view->setBackClipDistance(v.back));
            EXPECT_EQ(Xr::eOk, view->setFrontClipEnabled(v.frontOn));
            EXPECT_EQ(Xr::eOk, view->setBackClipEnabled(v.backOn));
        }
        XrDbObjectId id;
        XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
        EXPECT_EQ(Xr::eOk, XrDbImpCamera::appendCamera(c, space.get(), &id));
        // The database keeps the camera after the append, but the object stays open until this
        // call. Without it camera_closed would be false from the start.
        c->close();
        return id;
    }
    // Supplies a selectable object that is not a camera, for the cases where the last selected
    // object decides.
    XrDbObjectId add_light() {
        auto* l = new XrDbLight;
        l->setDatabaseDefaults(doc->database());
        l->setName(L"Lamp");
        XrDbObjectId id;
        XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
        EXPECT_EQ(Xr::eOk, space->appendXrDbEntity(id, l));
        l->close();
        return id;
    }
    // The order of the IDs is part of the test, since the last one counts. A failed assertion here
    // leaves only this function, not the test that called it.
    static void select(std::vector<XrDbObjectId> ids) { ASSERT_EQ(Xr::eOk, xredSetCurrentSelectionSet(ids)); }

    // The path need not exist: the missing-file case also expects S_OK here, and its failure has
    // to come from the drop.
    com::com_ptr<IDataObject> drag_data(const std::wstring& path) const {
        com::com_ptr<IDataObject> data;
        EXPECT_EQ(S_OK, xredCreateDragData(path.c_str(), data.put()));
        return data;
    }
    // A record of `size` bytes under the drag format, starting with `path` (its terminator only
    // when it fits).
    static com::com_ptr<IDataObject> record_data(const std::wstring& path, size_t size, wchar_t fill = 0) {
        auto data = com::make_self<fake_data>();
        data->format = xredDragClipFormat();
        std::vector<wchar_t> chars(size / sizeof(wchar_t), fill);
        // Copies no terminator and cuts the path at the record's size. With fill 0 the next
        // character ends the path; a path of 10 characters in 22 bytes leaves room for just that
        // one. With another fill there is no end in the record.
        std::copy_n(path.begin(), std::min(path.size(), chars.size()), chars.begin());
        data->bytes.assign(reinterpret_cast<const unsigned char*>(chars.data()),
                           reinterpret_cast<const unsigned char*>(chars.data() + chars.size()));
        // Restores the last byte of an odd size, which the division into characters dropped.
        data->bytes.resize(size, 0);
        return com::com_ptr<IDataObject>(static_cast<IDataObject*>(data.get()));
    }

    // The palette is named by its ID, separately from the point, so a test can give a good
    // position with an ID that finds nothing. The effect goes to a local unless the test asks for
    // it.
    HRESULT drop_at(IDataObject* data, POINT point, const GUID& paletteId, DWORD* effect = nullptr) {
        DWORD ignored = 0;
        return drop->Drop(data, 0, point, effect ? effect : &ignored, CLSID_XrCameraToolPalette, paletteId, nullptr);
    }
    DWORD accepts(IDataObject* data) {
        // 7 is neither answer, so a DragEnter that leaves the value alone is noticed. Refusal is
        // told by 0 in this value, while the call itself still returns S_OK.
        DWORD accept = 7;
        EXPECT_EQ(S_OK, drop->DragEnter(data, 0, POINT{1, 1}, &accept));
        return accept;
    }
    // Whether nothing holds the camera open: only then does it open for write.
    bool camera_closed() const {
        // The pointer closes the camera again on return, so the check holds nothing open and can
        // be repeated.
        XrDbObjectPointer<XrDbCamera> c(camera, XrDb::kForWrite);
        return static_cast<bool>(c);
    }

    XrApDocument* doc = nullptr;
    std::optional<palette_tool> t;
    com::com_ptr<IVeloToolDropTarget> drop;
    XrDbObjectId camera, light;
    std::wstring drawing;
};

void expect_values(const camera_tool_settings& s, const view_values& v) {
    EXPECT_DOUBLE_EQ(v.lens, s.lens_length);
    // EXPECT_DOUBLE_EQ allows a difference of four units in the last place, so the roll angle has
    // to come back from its text as pi/12 almost to the bit.
    EXPECT_DOUBLE_EQ(v.twist, s.roll_angle);
    EXPECT_EQ(v.plottable, s.plottable);
    EXPECT_DOUBLE_EQ(v.front, s.front_plane);
    EXPECT_DOUBLE_EQ(v.back, s.back_plane);
    EXPECT_EQ(v.frontOn, s.front_clip);
    EXPECT_EQ(v.backOn, s.back_clip);
}

}  // namespace

TEST_F(CameraDrop, RefreshReadsTheLastSelectedCameraOnly) {
    // 7.0 differs from the camera's 4.5, so it shows whether a failed Refresh has touched the
    // settings and whether a good one has replaced them.
    ASSERT_EQ(S_OK, t->camera->put_FrontPlane(7.0));
    select({});
    EXPECT_EQ(E_FAIL, t->tool->Refresh()) << "no selection";
    select({light});
    EXPECT_EQ(E_ACCESSDENIED, t->tool->Refresh()) << "a light is no camera";
    select({camera, light});
    EXPECT_EQ(E_ACCESSDENIED, t->tool->Refresh()) << "the last selected object counts";
    EXPECT_DOUBLE_EQ(7.0, t->object().settings().front_plane) << "the tool's values stay";

    // The same two objects in the other order now succeed, so it is the position in the selection
    // that decides.
    select({light, camera});
    EXPECT_EQ(S_OK, t->tool->Refresh());
    expect_values(t->object().settings(), kCameraValues);
    EXPECT_TRUE(camera_closed());
}

TEST_F(CameraDrop, RefreshFailsWhenTheCamerasViewDoesNotOpen) {
    ASSERT_EQ(S_OK, t->camera->put_FrontPlane(7.0));
    {
        // The block closes the camera before Refresh runs; otherwise the open for write would be
        // the cause of the failure instead of the null view.
        XrDbObjectPointer<XrDbCamera> c(camera, XrDb::kForWrite);
        ASSERT_TRUE(c);
        c->setView(XrDbObjectId());
    }
    select({camera});
    EXPECT_EQ(E_FAIL, t->tool->Refresh());
    EXPECT_DOUBLE_EQ(7.0, t->object().settings().front_plane);
    // The lens length is still that of a new tool, not the camera's 35, so nothing was taken over
    // in part.
    EXPECT_DOUBLE_EQ(0.0, t->object().settings().lens_length);
    EXPECT_TRUE(camera_closed());
}

TEST_F(CameraDrop, AcceptsTheDragFormatWhileACameraIsSelected) {
    select({camera});
    EXPECT_EQ(1u, accepts(drag_data(drawing).get()));
    EXPECT_EQ(0u, accepts(nullptr));
    auto other = com::make_self<fake_data>();
    // This object does offer global memory, only under another format, so the refusal rests on the
    // format.
    other->format = CF_TEXT;
    EXPECT_EQ(0u, accepts(other.get())) << "another format";
    select({light});
    EXPECT_EQ(0u, accepts(drag_data(drawing).get()));
    select({});
    EXPECT_EQ(0u, accepts(drag_data(drawing).get()));
    EXPECT_TRUE(camera_closed());
}

TEST_F(CameraDrop, DropMakesACameraToolWithTheCamerasSettingsAtTheDropIndex) {
    select({camera});
    DWORD effect = 0;
    // Rows are 40 pixels: y 30 lies between the middles of A and B.
    ASSERT_EQ(S_OK, drop_at(drag_data(drawing).get(), POINT{10, 30}, palette->GetID(), &effect));
    // The effect was 0 before the call, so the 1 was written by the drop.
    EXPECT_EQ(1u, effect);
    // The new item takes index 1 and B moves to index 2.
    ASSERT_EQ(3, palette->ChildCount());
    auto* item = dynamic_cast<XrTcTool*>(palette->ChildAt(1));
    ASSERT_NE(nullptr, item);
    std::wstring name;
    {
        camera_resources_scope texts;
        // The text is copied out while the scope is alive, so the name can be compared after the
        // scope has ended.
        name = camera_resources_scope::text(strings::camera::kCameraToolItemName).str();
    }
    // Without this check, a text that failed to load would equal an item with an empty name.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, item->GetName());
    EXPECT_EQ(L"Camera Tool", item->GetDescription());
    EXPECT_TRUE(IsEqualGUID(CLSID_XrCameraToolPalette, item->GetStockToolID()));
    ASSERT_EQ(1, item->GetImageList()->Count());
    EXPECT_EQ(L"RCDATA_32_CAMERA_TOOL", item->GetImageList()->At(0)->resourceName);
    EXPECT_TRUE(camera_closed());

    // The item's tool data gives a new tool the camera's settings.
    com::com_ptr<IXMLDOMNode> data;
    ASSERT_EQ(Xr::eOk, item->GetToolData(data.put()));
    // A second tool starts with its own values, so matching settings can only have come through
    // the item's stored data.
    palette_tool loaded;
    ASSERT_EQ(S_OK, loaded.load(data.get()));
    expect_values(loaded.object().settings(), kCameraValues);
}

TEST_F(CameraDrop, FailedDropsMakeNoItemAndKeepNothingOpen) {
    const std::wstring notDrawing = drawing + L".txt";
    {
        // The file is opened without sharing and closed before the drops, so its content makes the
        // drop fail and not a lock. The 13 bytes are the text without its terminator.
        HANDLE h = CreateFileW(notDrawing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        WriteFile(h, "not a drawing", 13, &written, nullptr);
        CloseHandle(h);
    }
    auto noFormat = com::make_self<fake_data>();
    // Each case changes one thing in a drop that would succeed: the camera selected last, the
    // saved drawing and this palette. The short record holds the whole path with its terminator,
    // so only its size is wrong; the record filled with x has the full size but no end to its
    // path.
    struct drop_case {
        const char* what;
        std::vector<XrDbObjectId> selection;
        com::com_ptr<IDataObject> data;
        GUID palette;
    };
    const GUID here = palette->GetID();
    const drop_case cases[] = {
        {"no selection", {}, drag_data(drawing), here},
        {"a light selected", {camera, light}, drag_data(drawing), here},
        {"no drag data", {camera}, {}, here},
        {"no drag format", {camera}, com::com_ptr<IDataObject>(static_cast<IDataObject*>(noFormat.get())), here},
        {"a missing drawing file", {camera}, drag_data(drawing + L".missing"), here},
        {"a file that is no drawing", {camera}, drag_data(notDrawing), here},
        {"a palette ID that finds no palette", {camera}, drag_data(drawing), tctest::new_guid()},
        {"a record shorter than the host's", {camera}, record_data(drawing, 2 * (drawing.size() + 1)), here},
        {"a path without terminator", {camera}, record_data(drawing, kXrEdDragRecordSize, L'x'), here},
        {"an empty path", {camera}, record_data(L"", kXrEdDragRecordSize), here},
    };
    for (const drop_case& c : cases) {
        select(c.selection);
        EXPECT_EQ(E_FAIL, drop_at(c.data.get(), POINT{10, 30}, c.palette)) << c.what;
        // The names are checked after each case, so an item left behind is reported with the case
        // that made it.
        EXPECT_EQ(L"A,B", child_names()) << c.what;
        // A camera left open by one case would also disturb the next, so this is checked inside
        // the loop.
        EXPECT_TRUE(camera_closed()) << c.what;
    }
    DeleteFileW(notDrawing.c_str());
}
