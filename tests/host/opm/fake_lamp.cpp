#include "fake_lamp.h"

#include <oleauto.h>

#include <set>
#include <stdexcept>

namespace fake {

// {0A4780F4-5EC0-451C-B5F3-C5E1690EC6AD}
const CLSID CLSID_FakeWebFileDialog = {0x0A4780F4, 0x5EC0, 0x451C, {0xB5, 0xF3, 0xC5, 0xE1, 0x69, 0x0E, 0xC6, 0xAD}};

namespace {

VELO_OPMPROPMAP_ENTRY row(UINT name, DISPID dispId, long category, UINT categoryName = 0,
                          const CLSID* page = &GUID_NULL) {
    return {name, dispId, category, categoryName, 0, 0, L"", 0x10000, 0, &GUID_NULL, page, &IID_IDispatch, L""};
}

// Handle and the indexed Item have no row.
const VELO_OPMPROPMAP_ENTRY kMap[] = {
    row(0, id::layer, kOpmCategoryGeneral),
    row(2646, id::name, kOpmCategoryGeneral),
    row(2942, id::kind, kOpmCategoryGeneral),
    row(2519, id::power, 3),
    row(2693, id::secret, kOpmCategoryGeneral),
    row(0, id::location, kOpmCategoryGeometry, 2679),  // the host names its own categories
    row(0, id::tags, 1, 2277),
    row(2501, id::locked, kOpmCategoryGeneral),
    row(2949, id::web_file, 4, 0, &CLSID_FakeWebFileDialog),
    row(0, 0, 0),
};

const CATEGORY_ENTRY kCategories[] = {
    {3, 2654, 0, kOpmCategoryGeneral, 0},
    {4, 2655, 0, 3, 0},
    {-1, 0, 0, -1, -1},
};

const PER_PROP_DISP_ENTRY kDisplay[] = {
    {id::web_file, kWebFileEditor, nullptr, -1, nullptr, -1, 0x80000008, FALSE, 1, 1},
    {-1, nullptr, nullptr, -1, nullptr, -1, 0x80000008, FALSE, -1, -1},
};

// The kind drop-down: text resource and the kind it stands for.
struct kind_choice {
    UINT text;
    long kind;
};
constexpr kind_choice kKinds[] = {{2575, 3}, {2573, 2}};
constexpr UINT kLocationRows[] = {2663, 2664, 2665};

std::wstring text(UINT id) {
    const wchar_t* p = nullptr;
    int n = LoadStringW(resources(), id, reinterpret_cast<LPWSTR>(&p), 0);
    return n > 0 ? std::wstring(p, n) : std::wstring();
}

// The lists' arrays still allocated, and how many were handed out in all.
std::set<void*> g_outstanding;
size_t g_handed_out = 0;

// Passes every request through; notes the frees of the arrays lamps handed out.
class free_spy : public IMallocSpy {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_IMallocSpy) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override { return size; }
    STDMETHODIMP_(void*) PostAlloc(void* actual) override { return actual; }
    STDMETHODIMP_(void*) PreFree(void* request, BOOL) override {
        g_outstanding.erase(request);
        return request;
    }
    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(SIZE_T) PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL) override {
        *newRequest = request;
        return size;
    }
    STDMETHODIMP_(void*) PostRealloc(void* actual, BOOL) override { return actual; }
    STDMETHODIMP_(void*) PreGetSize(void* request, BOOL) override { return request; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
    STDMETHODIMP_(void*) PreDidAlloc(void* request, BOOL) override { return request; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}
} g_spy;

HRESULT hand_out(const std::vector<std::pair<std::wstring, DWORD>>& entries, CALPOLESTR* strings, CADWORD* cookies) {
    ULONG n = static_cast<ULONG>(entries.size());
    strings->pElems = static_cast<LPOLESTR*>(CoTaskMemAlloc(n * sizeof(LPOLESTR)));
    cookies->pElems = static_cast<DWORD*>(CoTaskMemAlloc(n * sizeof(DWORD)));
    for (ULONG i = 0; i < n; ++i) {
        strings->pElems[i] = SysAllocString(entries[i].first.c_str());
        cookies->pElems[i] = entries[i].second;
    }
    strings->cElems = cookies->cElems = n;
    g_outstanding.insert(strings->pElems);
    g_outstanding.insert(cookies->pElems);
    g_handed_out += 2;
    return S_OK;
}

HRESULT copy_out(const std::wstring& s, BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocString(s.c_str());
    return S_OK;
}

ITypeInfo* lamp_type() {
    static ITypeInfo* info = [] {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        ITypeLib* lib = nullptr;
        if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &lib))) throw std::runtime_error("no fake type library");
        ITypeInfo* t = nullptr;
        HRESULT hr = lib->GetTypeInfoOfGuid(IID_IFakeLamp, &t);
        lib->Release();
        if (FAILED(hr)) throw std::runtime_error("no IFakeLamp type information");
        return t;
    }();
    return info;
}

}  // namespace

// The spy stays for the process: it cannot be revoked while blocks it saw are still allocated.
list_watch::list_watch() {
    static const bool registered = SUCCEEDED(CoRegisterMallocSpy(&g_spy));
    g_outstanding.clear();
    g_handed_out = 0;
    active_ = registered;
}

list_watch::~list_watch() = default;

size_t list_watch::handed_out() const { return g_handed_out; }
size_t list_watch::outstanding() const { return g_outstanding.size(); }

HINSTANCE resources() {
    static HINSTANCE library = LoadLibraryW(L"XrCameraRes.dll");
    return library;
}

class lamp : public IFakeLamp,
             public IOPMPropertyExtension,
             public IXrPiCategorizeProperties,
             public ICategorizeProperties,
             public IPerPropertyBrowsing,
             public IOPMPropertyExpander,
             public IXrPiPropertyDisplay,
             public IFilterableProperty {
public:
    explicit lamp(const lamp_state& state) : s_(state) {}
    ULONG refs() const { return refs_; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const bool palette = s_.palette_interfaces;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IFakeEntity || iid == IID_IFakeLamp)
            *out = static_cast<IFakeLamp*>(this);
        else if (palette && iid == IID_IOPMPropertyExtension)
            *out = static_cast<IOPMPropertyExtension*>(this);
        else if (palette && !s_.plain_categories && iid == IID_IXrPiCategorizeProperties)
            *out = static_cast<IXrPiCategorizeProperties*>(this);
        else if (palette && s_.plain_categories && iid == IID_ICategorizeProperties)
            *out = static_cast<ICategorizeProperties*>(this);
        else if (palette && iid == IID_IPerPropertyBrowsing)
            *out = static_cast<IPerPropertyBrowsing*>(this);
        else if (palette && iid == IID_IOPMPropertyExpander)
            *out = static_cast<IOPMPropertyExpander*>(this);
        else if (palette && iid == IID_IXrPiPropertyDisplay)
            *out = static_cast<IXrPiPropertyDisplay*>(this);
        else if (palette && iid == IID_IFilterableProperty)
            *out = static_cast<IFilterableProperty*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override {
        ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }

    // IDispatch, from the fake type library
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        *info = nullptr;
        if (index) return DISP_E_BADINDEX;
        *info = lamp_type();
        (*info)->AddRef();
        return S_OK;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return lamp_type()->GetIDsOfNames(names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                        UINT* argErr) override {
        return lamp_type()->Invoke(static_cast<IFakeLamp*>(this), id, flags, params, result, excep, argErr);
    }

    // IFakeEntity, IFakeLamp
    STDMETHODIMP get_Layer(BSTR* v) override { return copy_out(s_.layer, v); }
    STDMETHODIMP put_Layer(BSTR v) override { return s_.layer = v ? v : L"", S_OK; }
    STDMETHODIMP get_Handle(BSTR* v) override { return copy_out(s_.handle, v); }
    STDMETHODIMP Erase() override { return S_OK; }
    STDMETHODIMP get_Name(BSTR* v) override { return copy_out(s_.name, v); }
    STDMETHODIMP put_Name(BSTR v) override { return s_.name = v ? v : L"", S_OK; }
    STDMETHODIMP get_Kind(LONG* v) override { return *v = s_.kind, S_OK; }
    STDMETHODIMP put_Kind(LONG v) override { return s_.kind = v, S_OK; }
    STDMETHODIMP get_Power(DOUBLE* v) override { return *v = s_.power, S_OK; }
    STDMETHODIMP put_Power(DOUBLE v) override { return s_.power = v, S_OK; }
    STDMETHODIMP get_Secret(LONG* v) override { return *v = s_.secret, S_OK; }
    STDMETHODIMP put_Secret(LONG v) override { return s_.secret = v, S_OK; }
    STDMETHODIMP get_Location(VARIANT* v) override {
        SAFEARRAY* sa = SafeArrayCreateVector(VT_R8, 0, 3);
        for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(sa, &i, &s_.location[i]);
        V_VT(v) = VT_ARRAY | VT_R8;
        V_ARRAY(v) = sa;
        return S_OK;
    }
    STDMETHODIMP put_Location(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_Tags(VARIANT* v) override {
        SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(s_.tags.size()));
        for (LONG i = 0; i < static_cast<LONG>(s_.tags.size()); ++i) {
            VARIANT e;
            V_VT(&e) = VT_BSTR;
            V_BSTR(&e) = SysAllocString(s_.tags[i].c_str());
            SafeArrayPutElement(sa, &i, &e);
            VariantClear(&e);
        }
        V_VT(v) = VT_ARRAY | VT_VARIANT;
        V_ARRAY(v) = sa;
        return S_OK;
    }
    STDMETHODIMP get_Locked(VARIANT_BOOL* v) override { return *v = s_.locked, S_OK; }
    STDMETHODIMP put_Locked(VARIANT_BOOL v) override { return s_.locked = v, S_OK; }
    STDMETHODIMP get_Item(LONG index, LONG* v) override { return *v = index, S_OK; }
    STDMETHODIMP get_WebFile(BSTR* v) override { return copy_out(s_.web_file, v); }
    STDMETHODIMP put_WebFile(BSTR v) override { return s_.web_file = v ? v : L"", S_OK; }
    STDMETHODIMP get_Internal(LONG* v) override { return *v = 0, S_OK; }

    // IOPMPropertyExtension
    STDMETHODIMP GetDisplayName(DISPID dispId, BSTR* name) override {
        return XrOpmGetDisplayName(resources(), kMap, dispId, name);
    }
    STDMETHODIMP Editable(DISPID dispId, BOOL* editable) override {
        if (s_.read_only.count(dispId)) *editable = FALSE;
        return S_OK;
    }
    STDMETHODIMP ShowProperty(DISPID dispId, BOOL* show) override {
        if (s_.hidden.count(dispId)) *show = FALSE;
        return S_OK;
    }

    // IXrPiCategorizeProperties and ICategorizeProperties
    STDMETHODIMP MapPropertyToCategory(DISPID dispId, PROPCAT* category) override {
        return XrOpmMapPropertyToCategory(kMap, dispId, category);
    }
    STDMETHODIMP GetCategoryName(PROPCAT category, LCID lcid, BSTR* name) override {
        HRESULT hr = XrOpmGetCategoryName(resources(), kMap, category, lcid, name);
        return hr == S_FALSE ? XrOpmGetCategoryName(resources(), kCategories, category, lcid, name) : hr;
    }
    STDMETHODIMP GetCategoryDescription(PROPCAT category, LCID lcid, BSTR* description) override {
        return XrOpmGetCategoryDescription(resources(), kCategories, category, lcid, description);
    }
    STDMETHODIMP GetCategoryWeight(PROPCAT category, long* weight) override {
        return XrOpmGetCategoryWeight(kCategories, category, weight);
    }
    STDMETHODIMP GetParentCategory(PROPCAT category, PROPCAT* parent) override {
        return XrOpmGetParentCategory(kCategories, category, parent);
    }
    STDMETHODIMP GetUniqueID(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCommandButtons(PROPCAT category, VARIANT* buttons) override {
        static const CATCMDBTN_ENTRY kNone[] = {{-1, 0, 0, 0}};
        return XrOpmGetCategoryCommandButtons(kNone, category, buttons);
    }

    // IPerPropertyBrowsing
    STDMETHODIMP GetDisplayString(DISPID dispId, BSTR* text_out) override {
        if (dispId == id::kind)
            for (const kind_choice& c : kKinds)
                if (c.kind == s_.kind) return copy_out(text(c.text), text_out);
        return XrOpmGetDisplayString(kMap, dispId, text_out);
    }
    STDMETHODIMP MapPropertyToPage(DISPID dispId, CLSID* page) override {
        return XrOpmMapPropertyToPage(kMap, dispId, page);
    }
    STDMETHODIMP GetPredefinedStrings(DISPID dispId, CALPOLESTR* strings, CADWORD* cookies) override {
        if (dispId != id::kind) return XrOpmGetPredefinedStrings(resources(), kMap, dispId, strings, cookies);
        std::vector<std::pair<std::wstring, DWORD>> entries;
        for (const kind_choice& c : kKinds) entries.push_back({text(c.text), static_cast<DWORD>(c.kind)});
        return hand_out(entries, strings, cookies);
    }
    STDMETHODIMP GetPredefinedValue(DISPID dispId, DWORD cookie, VARIANT* value) override {
        return XrOpmGetPredefinedValue(kMap, dispId, cookie, value);
    }

    // IOPMPropertyExpander: the location splits into X, Y and Z
    STDMETHODIMP GetElementValue(DISPID dispId, DWORD cookie, VARIANT* value) override {
        if (dispId != id::location || cookie > 2) return E_FAIL;
        V_VT(value) = VT_R8;
        V_R8(value) = s_.location[cookie];
        return S_OK;
    }
    STDMETHODIMP SetElementValue(DISPID, DWORD, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP GetElementStrings(DISPID dispId, CALPOLESTR* strings, CADWORD* cookies) override {
        if (dispId != id::location) return S_OK;
        std::vector<std::pair<std::wstring, DWORD>> entries;
        for (DWORD i = 0; i < 3; ++i) entries.push_back({text(kLocationRows[i]), i});
        return hand_out(entries, strings, cookies);
    }
    STDMETHODIMP GetElementGrouping(DISPID, short*) override { return E_NOTIMPL; }
    STDMETHODIMP GetGroupCount(DISPID, long*) override { return E_NOTIMPL; }

    // IXrPiPropertyDisplay
    STDMETHODIMP GetCustomPropertyCtrl(VARIANT id, LCID lcid, BSTR* progId) override {
        return XrOpmGetCustomPropertyCtrl(kDisplay, id, static_cast<long>(lcid), progId);
    }
    STDMETHODIMP GetPropertyIcon(VARIANT id, IUnknown** icon) override {
        return XrOpmGetPropertyIcon(resources(), kDisplay, id, icon);
    }
    STDMETHODIMP GetPropTextColor(VARIANT id, OLE_COLOR* color) override {
        return XrOpmGetPropTextColor(kDisplay, id, color);
    }
    STDMETHODIMP IsFullView(VARIANT id, VARIANT_BOOL* fullView, DWORD* integralHeight) override {
        return XrOpmIsPropFullView(kDisplay, id, fullView, integralHeight);
    }
    STDMETHODIMP GetPropertyWeight(VARIANT id, long* weight) override {
        return XrOpmGetPropertyWeight(kDisplay, id, weight);
    }

    // IFilterableProperty
    STDMETHODIMP AllowPropertyFiltering(DISPID dispId, int, BOOL* allow) override {
        *allow = dispId == id::power || dispId == id::location;
        return S_OK;
    }

private:
    virtual ~lamp() = default;
    lamp_state s_;
    ULONG refs_ = 1;
};

lamp* make_lamp(const lamp_state& state) { return new lamp(state); }
IUnknown* unknown_of(lamp* l) { return static_cast<IFakeLamp*>(l); }
ULONG references(lamp* l) { return l->refs() - 1; }
void release(lamp* l) { l->Release(); }

}  // namespace fake
