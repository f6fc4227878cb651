/*
 * Builds the COM object that a drag from the drawing carries: one fixed record with the file's
 * path and the process id, offered in one format. xredCreateDragData fills the record and passes
 * it to drag_data, which copies it out on each request. Both COM classes take their reference
 * counting and interface lookup from com_object. A drop target can find the format through the
 * enumerator or ask for it directly by the number from xredDragClipFormat.
 */
#include "xred_drag_data.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <new>

#include "xred_clip_format.h"

namespace {

FORMATETC drag_format() { return FORMATETC{xredDragClipFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// What QueryGetData, GetData and GetDataHere answer for a requested format.
HRESULT check_format(const FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    // The format number is tested first, so a foreign format gets DV_E_FORMATETC whatever else
    // differs in the request.
    if (format->cfFormat != xredDragClipFormat()) return DV_E_FORMATETC;
    if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (format->lindex != -1) return DV_E_LINDEX;
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return S_OK;
}

// Shares the reference count and the lookup for one COM interface. A derived class passes its own
// IID to answer, which treats it and IUnknown alike, so both requests give the same pointer.
template <class Interface>
class com_object : public Interface {
public:
    // Release deletes through this base class, so the destructor must be virtual for the derived
    // part to be destroyed.
    virtual ~com_object() = default;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    HRESULT answer(REFIID iid, const IID& own, void** out) {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, own)) {
            *out = static_cast<Interface*>(this);
            // The pointer handed out counts as a new reference, which the caller must release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

private:
    // The creator's reference is counted from the start, so new objects are returned without a
    // further AddRef.
    std::atomic<ULONG> refs_{1};
};

// The formats the data object offers: one.
class format_enumerator final : public com_object<IEnumFORMATETC> {
public:
    explicit format_enumerator(ULONG position = 0) : position_(position) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return answer(iid, IID_IEnumFORMATETC, out);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
        // fetched may be left out only when at most one format is asked for, as the return value
        // then tells whether it arrived.
        if (!formats || (count > 1 && !fetched)) return E_POINTER;
        // Asking for three at the start copies one format, sets fetched to 1 and returns S_FALSE;
        // the next call copies none.
        ULONG n = 0;
        while (n < count && position_ < kCount) formats[n++] = drag_format(), ++position_;
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // position_ stays at or below kCount, so the subtraction cannot wrap. Skip(2) at the start
        // moves to 1, the end, and returns S_FALSE.
        const ULONG left = kCount - position_;
        position_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override { return position_ = 0, S_OK; }
    // The copy continues from the current position and has its own reference count.
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** copy) override {
        if (!copy) return E_POINTER;
        *copy = new (std::nothrow) format_enumerator(position_);
        return *copy ? S_OK : E_OUTOFMEMORY;
    }

private:
    static constexpr ULONG kCount = 1;
    ULONG position_;
};

class drag_data final : public com_object<IDataObject> {
public:
    explicit drag_data(const XrEdDragRecord& record) : record_(record) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, IID_IDataObject, out); }

    // A new global block holding the record: the caller releases the medium.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!medium) return E_POINTER;
        if (HRESULT hr = check_format(format); FAILED(hr)) return hr;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof record_);
        if (!block) return E_OUTOFMEMORY;
        void* bytes = GlobalLock(block);
        if (!bytes) {
            GlobalFree(block);
            return E_OUTOFMEMORY;
        }
        std::memcpy(bytes, &record_, sizeof record_);
        GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    // Into the caller's global block, when it is large enough.
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
        if (!medium) return E_POINTER;
        if (HRESULT hr = check_format(format); FAILED(hr)) return hr;
        // The caller supplies the storage, so its medium is checked as well as the format, and
        // before GlobalSize uses the handle.
        if (medium->tymed != TYMED_HGLOBAL || !medium->hGlobal) return DV_E_TYMED;
        // A larger block is accepted: the record fills its first 1120 bytes and the rest is left
        // as it was.
        if (GlobalSize(medium->hGlobal) < sizeof record_) return STG_E_MEDIUMFULL;
        void* bytes = GlobalLock(medium->hGlobal);
        if (!bytes) return E_OUTOFMEMORY;
        std::memcpy(bytes, &record_, sizeof record_);
        GlobalUnlock(medium->hGlobal);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override { return check_format(format); }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (!out) return E_POINTER;
        out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    // The drag's data is fixed when it starts.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (!formats) return E_POINTER;
        *formats = nullptr;
        // Only the reading direction has formats to list, which matches SetData refusing new data.
        if (direction != DATADIR_GET) return E_NOTIMPL;
        *formats = new (std::nothrow) format_enumerator();
        return *formats ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // A copy taken at construction, so the record passed in need not outlive the call.
    XrEdDragRecord record_;
};

}  // namespace

CLIPFORMAT xredDragClipFormat() {
    // The static registers the name on the first call and later calls reuse the number. Registered
    // formats lie between 0xC000 and 0xFFFF, so the cast to a 16-bit CLIPFORMAT loses nothing.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(xredClipFormatName()));
    return format;
}

HRESULT xredCreateDragData(const wchar_t* path, IDataObject** data) {
    if (!data) return E_POINTER;
    *data = nullptr;
    if (!path) return E_POINTER;
    const size_t length = wcslen(path);
    if (length == 0 || length >= kXrEdDragPathChars) return E_INVALIDARG;
    // Zeroing the whole record supplies the terminator, since memcpy copies only the characters.
    // With 519 of them the last element, index 519, remains zero.
    XrEdDragRecord record{};
    std::memcpy(record.path, path, length * sizeof(wchar_t));
    record.version = kXrEdDragRecordVersion;
    record.process = GetCurrentProcessId();
    *data = new (std::nothrow) drag_data(record);
    return *data ? S_OK : E_OUTOFMEMORY;
}
