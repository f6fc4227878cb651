/*
 * Plays a palette tool and its stock tool as one COM object inside the test process, and leaves a
 * trace the test can read. A fake_tool_class clears the shared record and registers the static
 * factory; creating the class then reaches Factory::CreateInstance, which makes a FakeTool. The
 * tool logs the calls that drive it into the record and takes some of its answers from there, such
 * as failLoad, acceptDrop and releaseAnswer. The record is one per process, so two live tools
 * share one lens and one title. Set those answers after making the fake_tool_class, whose
 * constructor resets them.
 */
#include "fake_tool.h"

#include <msxml2.h>
#include <oleauto.h>

#include "ed/xred_drag_data.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "tc/XrTcToolInterfaces.h"
#include "tcui/XrTcUiPaletteSet.h"

namespace faketool {
namespace {

// These IDs tie the tables in type_info to the branches of Invoke: a name looked up through the
// type information comes back to Invoke as one of these numbers.
enum : DISPID { kLens = 1, kTitle = 2, kKind = 3 };

std::wstring point_text(POINT p) { return std::to_wstring(p.x) + L"," + std::to_wstring(p.y); }

// As a tool reads a drag from the drawing: the record's first bytes as global memory, then the
// medium released.
std::wstring dropped_path(IDataObject* data) {
    // Asks for global memory only, and an index of -1 means the whole content. A source that
    // cannot deliver this leaves the path empty.
    FORMATETC format{xredDragClipFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (!data || data->GetData(&format, &medium) != S_OK) return L"";
    std::wstring path;
    // The lock has to be undone before the medium is released below. GlobalSize can exceed the
    // size asked for at allocation, so the length passed on is an upper bound for the record.
    if (const void* bytes = GlobalLock(medium.hGlobal)) {
        path = xredDragRecordPath(bytes, GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
    }
    // Runs even when the lock failed, because after a successful GetData the receiver has to
    // release the medium.
    ReleaseStgMedium(&medium);
    return path;
}

// Type information of the automation interface: made once, kept for the process.
ITypeInfo* type_info() {
    // The initialiser runs once and its result is kept even on failure: a null from
    // CreateDispTypeInfo stays null for the process, and GetTypeInfo then answers E_FAIL.
    static ITypeInfo* info = [] {
        static PARAMDATA value[] = {{const_cast<OLECHAR*>(L"value"), VT_BSTR}};
        // Method numbers start at 7 because IDispatch itself takes vtable slots 0 to 6. Get and
        // put of one property share an ID and differ in flag and argument count.
        static METHODDATA methods[] = {
            {const_cast<OLECHAR*>(L"LensLength"), nullptr, kLens, 7, CC_STDCALL, 0, DISPATCH_PROPERTYGET, VT_BSTR},
            {const_cast<OLECHAR*>(L"LensLength"), value, kLens, 8, CC_STDCALL, 1, DISPATCH_PROPERTYPUT, VT_EMPTY},
            {const_cast<OLECHAR*>(L"Title"), nullptr, kTitle, 9, CC_STDCALL, 0, DISPATCH_PROPERTYGET, VT_BSTR},
            {const_cast<OLECHAR*>(L"Title"), value, kTitle, 10, CC_STDCALL, 1, DISPATCH_PROPERTYPUT, VT_EMPTY},
            {const_cast<OLECHAR*>(L"Kind"), nullptr, kKind, 11, CC_STDCALL, 0, DISPATCH_PROPERTYGET, VT_BSTR},
        };
        // The count must match the entries of methods; a smaller one would hide the last entries
        // from name lookup.
        static INTERFACEDATA data = {methods, 5};
        ITypeInfo* made = nullptr;
        CreateDispTypeInfo(&data, LOCALE_SYSTEM_DEFAULT, &made);
        return made;
    }();
    return info;
}

// Null data, or an object that is not an XML node, gives an empty ref, which the callers test
// before use.
hostcom::ref<IXMLDOMNode> node_of(IUnknown* data) {
    hostcom::ref<IXMLDOMNode> node;
    if (data) data->QueryInterface(IID_IXMLDOMNode, node.put_void());
    return node;
}

std::wstring child_text(IUnknown* data, const wchar_t* name) {
    auto node = node_of(data);
    hostcom::ref<IXMLDOMNode> child;
    hostcom::bstr query(name), text;
    // selectSingleNode answers S_FALSE when nothing matches, so the text is read only on S_OK with
    // a child in hand.
    if (node && node->selectSingleNode(query.get(), child.put()) == S_OK && child) child->get_text(text.put());
    return text.str();
}

// One object behind five interfaces, with a single count: a reference taken through one of them
// may be released through another.
class FakeTool final : public IVeloTool,
                       public IVeloStockTool,
                       public IVeloToolDropTarget,
                       public IVeloToolDragSource,
                       public IDispatch {
public:
    // Paired with the destructor, so the count returns to its earlier value only when the last
    // reference to the tool is released.
    FakeTool() { ++state().live; }
    ~FakeTool() { --state().live; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Each base brings its own IUnknown, so the cast has to name one. COM identity also needs
        // the same pointer for every IUnknown query, here the IVeloTool one.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IVeloTool)) *out = static_cast<IVeloTool*>(this);
        else if (IsEqualIID(iid, IID_IVeloStockTool)) *out = static_cast<IVeloStockTool*>(this);
        else if (IsEqualIID(iid, IID_IVeloToolDropTarget)) *out = static_cast<IVeloToolDropTarget*>(this);
        else if (IsEqualIID(iid, IID_IVeloToolDragSource)) *out = static_cast<IVeloToolDragSource*>(this);
        else if (IsEqualIID(iid, IID_IDispatch)) *out = static_cast<IDispatch*>(this);
        else return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Copied to a local because refs_ is gone once the object has deleted itself.
        const ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }

    // IVeloTool
    HRESULT STDMETHODCALLTYPE GetToolFlags(int* flags) override { return *flags = 0, S_OK; }
    HRESULT STDMETHODCALLTYPE GetStockTool(IUnknown** stock) override {
        *stock = static_cast<IVeloStockTool*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetToolSite(IUnknown* site) override {
        calls(L"SetToolSite");
        // The old site goes first, so a null site, or one without IVeloToolSite, leaves none held
        // and answers E_FAIL.
        site_.reset();
        if (site) site->QueryInterface(IID_IVeloToolSite, site_.put_void());
        if (!site_) return E_FAIL;
        site_->GetItemID(&state().siteItem);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Load(IUnknown* data) override {
        calls(L"Load");
        // Comes after the log entry, so a refused load still shows in the record.
        if (state().failLoad) return E_FAIL;
        const std::wstring lens = child_text(data, L"LensLength");
        // A missing or empty LensLength keeps the current lens, for example the "35" of a fresh
        // record.
        if (!lens.empty()) state().lens = lens;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Save(IUnknown* data) override {
        calls(L"Save");
        auto node = node_of(data);
        if (!node) return E_INVALIDARG;
        hostcom::ref<IXMLDOMNode> old;
        hostcom::bstr query(L"LensLength");
        // Taking out the earlier child keeps repeated saves from piling up: a node holding one
        // LensLength of 35, saved with the lens at 50, ends with a single element of 50.
        if (node->selectSingleNode(query.get(), old.put()) == S_OK && old) {
            hostcom::ref<IXMLDOMNode> removed;
            node->removeChild(old.get(), removed.put());
        }
        // New elements are made by the document that owns the node, so it is looked up from the
        // node rather than created here.
        hostcom::ref<IXMLDOMDocument> doc;
        node->get_ownerDocument(doc.put());
        hostcom::ref<IXMLDOMElement> element;
        hostcom::bstr text(state().lens);
        if (!doc || FAILED(doc->createElement(query.get(), element.put())) || FAILED(element->put_text(text.get())))
            return E_FAIL;
        hostcom::ref<IXMLDOMNode> added;
        return node->appendChild(element.get(), added.put());
    }
    HRESULT STDMETHODCALLTYPE Execute(INT64 how, INT_PTR, int point) override {
        calls(L"Execute " + std::to_wstring(how) + L" " + std::to_wstring(point));
        return S_OK;
    }
    // Builds two arrays of one element each, which the caller then owns: objects holds this tool,
    // and subObjects holds an inner array whose only element is a null IUnknown.
    HRESULT STDMETHODCALLTYPE GetPropertyObjects(VARIANT* objects, VARIANT* subObjects) override {
        calls(L"GetPropertyObjects");
        SAFEARRAY* first = SafeArrayCreateVector(VT_VARIANT, 0, 1);
        LONG i = 0;
        VARIANT self;
        V_VT(&self) = VT_UNKNOWN;
        // No AddRef here: SafeArrayPutElement copies the variant and the array takes its own
        // reference. Clearing self would therefore release one reference too many.
        V_UNKNOWN(&self) = static_cast<IVeloTool*>(this);
        SafeArrayPutElement(first, &i, &self);
        V_VT(objects) = VT_ARRAY | VT_VARIANT;
        V_ARRAY(objects) = first;
        SAFEARRAY* inner = SafeArrayCreateVector(VT_VARIANT, 0, 1);
        VARIANT none;
        V_VT(&none) = VT_UNKNOWN;
        V_UNKNOWN(&none) = nullptr;
        SafeArrayPutElement(inner, &i, &none);
        SAFEARRAY* second = SafeArrayCreateVector(VT_VARIANT, 0, 1);
        VARIANT holder;
        V_VT(&holder) = VT_ARRAY | VT_VARIANT;
        V_ARRAY(&holder) = inner;
        SafeArrayPutElement(second, &i, &holder);
        // The put above copied the inner array too, so this original is destroyed. holder still
        // points at it and must not be cleared or used afterwards.
        SafeArrayDestroy(inner);
        V_VT(subObjects) = VT_ARRAY | VT_VARIANT;
        V_ARRAY(subObjects) = second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BeginDrag() override { return calls(L"BeginDrag"), S_OK; }
    HRESULT STDMETHODCALLTYPE EditProperties(INT_PTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndDrag() override { return calls(L"EndDrag"), S_OK; }
    HRESULT STDMETHODCALLTYPE Refresh() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetDropTarget(IUnknown** target) override { return *target = nullptr, E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE BuildContextMenu(int, HMENU, UINT, UINT, int, INT64*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RunContextMenuCommand(UINT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetToolName(BSTR* name) override {
        *name = SysAllocString(L"Fake Tool");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved18() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPaletteValue(INT64) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved20() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetToolSite(IUnknown** site) override {
        *site = site_.get();
        // The caller gets a reference of its own, apart from the one site_ keeps. Without a site
        // the answer is null with S_OK.
        if (*site) (*site)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved22() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved23() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved24() override { return E_NOTIMPL; }

    // IVeloStockTool: the tool is the stock tool.
    HRESULT STDMETHODCALLTYPE CreateTool(IUnknown** tool) override {
        // No second object is made: the tool created from the stock tool is this one, so the live
        // count stays as it was and only the reference count rises.
        calls(L"CreateTool");
        *tool = static_cast<IVeloTool*>(this);
        AddRef();
        return S_OK;
    }

    // IVeloToolDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINT point, DWORD* accept) override {
        calls(L"DragEnter " + point_text(point) + (data ? L" with data" : L" without data"));
        *accept = state().acceptDrop ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, DWORD, POINT point, DWORD* effect) override {
        calls(L"DragOver " + point_text(point));
        // Asked while the drag is under way, since the active palette may differ by the time the
        // test looks. The tool palette window must exist by then.
        CXrTcUiToolPalette* active = XrTcUiGetToolPaletteWindow()->GetActivePalette();
        state().activePalette = active ? active->GetPaletteID() : GUID_NULL;
        *effect = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return calls(L"DragLeave"), S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINT point, DWORD* effect, REFGUID stock, REFGUID palette,
                                   VARIANT*) override {
        calls(L"Drop " + point_text(point) + (data ? L" with data" : L" without data"));
        state().dropStock = stock;
        state().dropPalette = palette;
        // Read during the call, as the tool keeps no reference to the data object. Each drop
        // overwrites the path, with empty text when there is no data or no drag record.
        state().dropPath = dropped_path(data);
        *effect = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DropFinished() override { return E_NOTIMPL; }

    // IVeloToolDragSource: only the release in the drawing is played.
    HRESULT STDMETHODCALLTYPE BeginDragData(int, IDataObject*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryDragEffect(DWORD, DWORD, POINT, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReleasedInDrawing(DWORD, DWORD, POINT point) override {
        calls(L"ReleasedInDrawing " + point_text(point));
        return state().releaseAnswer;
    }

    // IDispatch over LensLength, Title and Kind.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 1, S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        *info = type_info();
        if (!*info) return E_FAIL;
        (*info)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return DispGetIDsOfNames(type_info(), names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        // Null for Kind as well as for unknown IDs. A put refuses both, while a get lets Kind
        // through and answers "fake".
        std::wstring* field = id == kLens ? &state().lens : id == kTitle ? &state().title : nullptr;
        if (flags & DISPATCH_PROPERTYPUT) {
            if (!field) return DISP_E_MEMBERNOTFOUND;
            if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
            hostcom::variant text;
            // The conversion accepts values that are not strings: a VT_I4 of 50 is stored as "50"
            // and logged as "put LensLength 50". The field changes only after it succeeds.
            if (FAILED(VariantChangeType(text.put(), &params->rgvarg[0], 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
            *field = hostcom::bstr::text_of(V_BSTR(&text.get()));
            calls(std::wstring(id == kLens ? L"put LensLength " : L"put Title ") + *field);
            return S_OK;
        }
        if (!(flags & DISPATCH_PROPERTYGET) || (!field && id != kKind)) return DISP_E_MEMBERNOTFOUND;
        // A caller that passes no result still gets success, but only for a property that exists.
        if (!result) return S_OK;
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = SysAllocString(field ? field->c_str() : L"fake");
        return S_OK;
    }

private:
    static void calls(const std::wstring& call) { state().calls.push_back(call); }

    // Starts at 1 for the creator, which CreateInstance gives back with its Release.
    ULONG refs_ = 1;
    hostcom::ref<IVeloToolSite> site_;
};

// Its lifetime is that of the process, so the counts are constants, QueryInterface hands out the
// pointer without raising anything, and LockServer has nothing to hold.
class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // static
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* tool = new FakeTool();
        HRESULT hr = tool->QueryInterface(iid, out);
        // Drops the creator's reference. After a successful query the count goes from 2 to 1, the
        // caller's; after a failed one it goes from 1 to 0 and the tool is deleted with *out still
        // null.
        tool->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;

}  // namespace

// Built on first use, so it is ready whichever caller comes first.
record& state() {
    static record r;
    return r;
}

fake_tool_class::fake_tool_class(bool progId) : progId_(progId) {
    // Tools of an earlier scope must be gone by now: the live count restarts at 0, and a late
    // destructor would take it to -1.
    state() = record{};
    // COM must already be initialised on this thread. On failure the cookie stays 0 and the
    // destructor revokes nothing.
    CoRegisterClassObject(kFakeToolClsid, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
    if (progId_) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, (std::wstring(kFakeToolProgId) + L"\\CLSID").c_str(), 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            // The key's default value links the ProgID to the class. sizeof counts bytes including
            // the terminating null, as REG_SZ data expects.
            RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kFakeToolClsidText),
                           sizeof(kFakeToolClsidText));
            RegCloseKey(key);
        }
    }
}

// Leaves the record alone, so a test can still read the calls after the scope ends.
fake_tool_class::~fake_tool_class() {
    if (cookie_) CoRevokeClassObject(cookie_);
    // Removes the whole ProgID key, including the CLSID subkey written by the constructor.
    if (progId_) RegDeleteTreeW(HKEY_CLASSES_ROOT, kFakeToolProgId);
}

}  // namespace faketool
