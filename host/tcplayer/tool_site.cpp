/*
 * Implements the site a tool calls back into, holding the item's ID and the shape choices the tool
 * stores through it. The shape data lives only in the site object, while the catalog item is
 * looked up by ID each time it is asked for. Lifetime is by COM reference count, and detaching is
 * separate from release: a detached site stays valid memory for whoever still holds it, but its
 * data methods refuse to work.
 */
#include "tool_site.h"

#include <oleauto.h>

#include <new>
#include <string>
#include <vector>

#include "hostcom/bstr.h"
#include "hostcom/safearray.h"
#include "tc/XrTcManager.h"

namespace xrtcplayer {
namespace {

long g_live = 0;

// Fills an interface operation that has no behaviour here. The numbers are places in the
// interface, so the gaps belong to named methods: 5 is GetItemID and 23 to 28 are the shape
// methods.
#define XR_SITE_RESERVED(n) \
    HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }

// The texts of a one-dimensional array of strings (VT_BSTR, or VT_VARIANT holding strings).
HRESULT texts_of(const VARIANT* value, std::vector<std::wstring>& out) {
    if (!value) return E_POINTER;
    const VARTYPE vt = V_VT(value);
    if (!(vt & VT_ARRAY)) return E_INVALIDARG;
    // With VT_BYREF the variant holds a pointer to the array pointer, so there is one more level
    // to follow, and either level may be null.
    SAFEARRAY* sa = (vt & VT_BYREF) ? (V_ARRAYREF(value) ? *V_ARRAYREF(value) : nullptr) : V_ARRAY(value);
    // Without the flags only the element type is left: VT_ARRAY | VT_BYREF | VT_BSTR is 0x6008 and
    // gives 8, VT_BSTR.
    const VARTYPE element = vt & ~(VT_ARRAY | VT_BYREF);
    if (!sa || SafeArrayGetDim(sa) != 1 || (element != VT_BSTR && element != VT_VARIANT)) return E_INVALIDARG;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(sa, 1, &lower)) || FAILED(SafeArrayGetUBound(sa, 1, &upper))) return E_INVALIDARG;
    // Both bounds are inclusive and the lower one need not be 0. An empty array has its upper
    // bound one below the lower, so the loop is skipped and the result is success with no texts.
    for (LONG i = lower; i <= upper; ++i) {
        if (element == VT_BSTR) {
            hostcom::bstr text;
            if (FAILED(SafeArrayGetElement(sa, &i, text.put()))) return E_INVALIDARG;
            out.push_back(text.str());
        } else {
            VARIANT v;
            VariantInit(&v);
            HRESULT hr = SafeArrayGetElement(sa, &i, &v);
            // The outcome is kept in a flag because the element is a copy that must be cleared
            // before either way out.
            const bool text = SUCCEEDED(hr) && V_VT(&v) == VT_BSTR;
            if (text) out.push_back(hostcom::bstr::text_of(V_BSTR(&v)));
            VariantClear(&v);
            if (!text) return E_INVALIDARG;
        }
    }
    return S_OK;
}

class ToolSite final : public IVeloToolSite {
public:
    explicit ToolSite(const GUID& itemId) : itemId_(itemId) { ++g_live; }
    ~ToolSite() { --g_live; }
    ToolSite(const ToolSite&) = delete;
    ToolSite& operator=(const ToolSite&) = delete;

    // One-way: nothing sets the flag back, so a detached site cannot be used again for another
    // tool.
    void detach() { detached_ = true; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IVeloToolSite)) return E_NOINTERFACE;
        *out = static_cast<IVeloToolSite*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied first because refs_ no longer exists after the delete.
        const ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }

    XR_SITE_RESERVED(1) XR_SITE_RESERVED(2) XR_SITE_RESERVED(3) XR_SITE_RESERVED(4)

    HRESULT STDMETHODCALLTYPE GetItemID(GUID* id) override { return get(id, itemId_); }

    XR_SITE_RESERVED(6) XR_SITE_RESERVED(7) XR_SITE_RESERVED(8) XR_SITE_RESERVED(9) XR_SITE_RESERVED(10)
    XR_SITE_RESERVED(11) XR_SITE_RESERVED(12) XR_SITE_RESERVED(13) XR_SITE_RESERVED(14) XR_SITE_RESERVED(15)
    XR_SITE_RESERVED(16) XR_SITE_RESERVED(17) XR_SITE_RESERVED(18) XR_SITE_RESERVED(19) XR_SITE_RESERVED(20)
    XR_SITE_RESERVED(21) XR_SITE_RESERVED(22)

    HRESULT STDMETHODCALLTYPE GetShapePackageID(GUID* id) override { return get(id, package_); }
    HRESULT STDMETHODCALLTYPE SetShapePackageID(REFGUID id) override { return set(package_, id); }
    HRESULT STDMETHODCALLTYPE GetCurrentShapeID(GUID* id) override { return get(id, current_); }
    HRESULT STDMETHODCALLTYPE SetCurrentShapeID(REFGUID id) override { return set(current_, id); }

    HRESULT STDMETHODCALLTYPE GetSelectedShapes(VARIANT* shapes) override {
        if (!shapes) return E_POINTER;
        // Treats the variant as pure output: old contents are overwritten, not freed, and a
        // detached site leaves it VT_EMPTY.
        VariantInit(shapes);
        if (detached_) return CO_E_OBJNOTCONNECTED;
        // Allocation failures are turned into an HRESULT here, since a C++ exception must not
        // cross a COM call.
        try {
            hostcom::array_builder array(VT_BSTR, static_cast<ULONG>(selected_.size()));
            for (size_t i = 0; i < selected_.size(); ++i) {
                hostcom::bstr text(selected_[i]);
                if (!text.ok()) return E_OUTOFMEMORY;
                HRESULT hr = array.put(static_cast<LONG>(i), text.get());
                if (FAILED(hr)) return hr;
            }
            return array.into(shapes);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    // Changes nothing unless the whole array is one-dimensional and all strings.
    HRESULT STDMETHODCALLTYPE SetSelectedShapes(VARIANT* shapes) override {
        if (!shapes) return E_POINTER;
        if (detached_) return CO_E_OBJNOTCONNECTED;
        try {
            // Texts are gathered in a local list and swapped in only on success, so a bad third
            // element or a lack of memory leaves the old selection whole. An empty array is valid
            // and clears it.
            std::vector<std::wstring> texts;
            HRESULT hr = texts_of(shapes, texts);
            if (SUCCEEDED(hr)) selected_.swap(texts);
            return hr;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    XR_SITE_RESERVED(29) XR_SITE_RESERVED(30) XR_SITE_RESERVED(31) XR_SITE_RESERVED(32) XR_SITE_RESERVED(33)
    XR_SITE_RESERVED(34)

    // Null while the item is not loaded (or is no longer a tool).
    HRESULT STDMETHODCALLTYPE GetCatalogItem(XrTcCatalogItem** item) override {
        if (!item) return E_POINTER;
        *item = nullptr;
        if (detached_) return CO_E_OBJNOTCONNECTED;
        XrTcManager* manager = XrTcGetManager();
        XrTcCatalogItem* found = manager ? manager->FindItem(itemId_) : nullptr;
        // The manager's pointer is passed on with no reference added here. The answer is S_OK even
        // when nothing was found, so callers must test the pointer as well as the result.
        if (found && found->GetItemType() == XrTcCatalogItem::kTool) *item = found;
        return S_OK;
    }

private:
    // Shared by the ID getters. The output is cleared before the detached check, so a refused call
    // still leaves GUID_NULL rather than old data.
    HRESULT get(GUID* out, const GUID& value) const {
        if (!out) return E_POINTER;
        *out = GUID_NULL;
        if (detached_) return CO_E_OBJNOTCONNECTED;
        *out = value;
        return S_OK;
    }
    // Stores the ID as given, without checking that such a shape or package exists; GUID_NULL puts
    // the field back to its initial state.
    HRESULT set(GUID& field, const GUID& value) {
        if (detached_) return CO_E_OBJNOTCONNECTED;
        field = value;
        return S_OK;
    }

    // Starts at 1 for the creator, whose reference make_tool_site hands to the ref it returns.
    ULONG refs_ = 1;
    bool detached_ = false;
    GUID itemId_;
    GUID package_ = GUID_NULL;
    GUID current_ = GUID_NULL;
    std::vector<std::wstring> selected_;
};

#undef XR_SITE_RESERVED

}  // namespace

hostcom::ref<IVeloToolSite> make_tool_site(const GUID& itemId) {
    hostcom::ref<IVeloToolSite> site;
    // attach takes over the first reference, so no AddRef is needed. When memory runs out the
    // returned ref is null, which callers must check.
    site.attach(new (std::nothrow) ToolSite(itemId));
    return site;
}

void detach_tool_site(IVeloToolSite* site) {
    if (site) static_cast<ToolSite*>(site)->detach();
}

long live_tool_sites() { return g_live; }

}  // namespace xrtcplayer
