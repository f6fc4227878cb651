/*
 * Implements a general COM data object that stores byte blocks by clipboard format, plus helpers
 * that put bytes into and read them from any IDataObject. Data enters through SetData, which
 * copies the caller's global block into a vector, and leaves through GetData, which builds a fresh
 * block for each request. No handle is therefore shared between the object and its callers. The
 * helpers go through the COM interface, so they also work with other implementations.
 */
#include "xred_data_object.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace {

// A request wrong in several ways gets the code of the first failed test. tymed is a bit mask:
// TYMED_HGLOBAL | TYMED_ISTREAM passes, since global memory is among the accepted media.
HRESULT check_format(const FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (format->lindex != -1) return DV_E_LINDEX;
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return S_OK;
}

// A copy of the block's bytes; false when it cannot be read.
bool read_block(HGLOBAL block, std::vector<unsigned char>& bytes) {
    // GlobalSize gives the allocated size, which may exceed the size asked for, so the copy can be
    // longer than the data first stored.
    const SIZE_T size = GlobalSize(block);
    const void* p = GlobalLock(block);
    if (!p) return false;
    bool ok = true;
    // An exception is held back until the block is unlocked; leaving straight from assign would
    // keep its lock count raised.
    try {
        bytes.assign(static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + size);
    } catch (...) {
        ok = false;
    }
    GlobalUnlock(block);
    return ok;
}

HGLOBAL new_block(const void* bytes, std::size_t size) {
    // A movable block of size zero comes back discarded and cannot be locked, so empty data still
    // gets one byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    if (size) std::memcpy(p, bytes, size);
    GlobalUnlock(block);
    return block;
}

class data_object final : public IDataObject {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *out = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        // The class is final, so it can be deleted through its own type without a virtual
        // destructor.
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!medium) return E_POINTER;
        if (HRESULT hr = check_format(format); FAILED(hr)) return hr;
        const Entry* entry = find(format->cfFormat);
        if (!entry) return DV_E_FORMATETC;
        HGLOBAL block = new_block(entry->bytes.data(), entry->bytes.size());
        if (!block) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        // With no release object, ReleaseStgMedium frees the block itself, so ownership passes to
        // the caller.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        if (HRESULT hr = check_format(format); FAILED(hr)) return hr;
        return find(format->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (!out) return E_POINTER;
        out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    // Keeps a copy; with `release` the medium is the data object's to free, also on failure.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
        if (!medium) return E_POINTER;
        // From this point failures are carried in hr rather than returned, so that the release at
        // the end is reached on each path.
        HRESULT hr = check_format(format);
        if (SUCCEEDED(hr) && (medium->tymed != TYMED_HGLOBAL || !medium->hGlobal)) hr = DV_E_TYMED;
        std::vector<unsigned char> bytes;
        if (SUCCEEDED(hr) && !read_block(medium->hGlobal, bytes)) hr = E_OUTOFMEMORY;
        if (SUCCEEDED(hr)) hr = keep(format->cfFormat, std::move(bytes));
        if (release) ReleaseStgMedium(medium);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
        if (formats) *formats = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        CLIPFORMAT format;
        std::vector<unsigned char> bytes;
    };
    // The pointer leads into entries_ and is good only until the next SetData, which may move the
    // entries.
    const Entry* find(CLIPFORMAT format) const {
        for (const Entry& e : entries_)
            if (e.format == format) return &e;
        return nullptr;
    }
    HRESULT keep(CLIPFORMAT format, std::vector<unsigned char> bytes) {
        // A failed allocation becomes an HRESULT, as C++ exceptions must not cross a COM call.
        try {
            for (Entry& e : entries_)
                if (e.format == format) {
                    // A format set twice keeps one entry with the newer bytes; the old ones are
                    // freed with the parameter.
                    e.bytes.swap(bytes);
                    return S_OK;
                }
            entries_.push_back({format, std::move(bytes)});
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    // Starts at one, the reference that xredCreateDataObject hands to its caller. Only this count
    // is atomic; entries_ has no lock.
    std::atomic<ULONG> refs_{1};
    std::vector<Entry> entries_;
};

}  // namespace

HRESULT xredCreateDataObject(IDataObject** data) {
    if (!data) return E_POINTER;
    *data = new (std::nothrow) data_object();
    return *data ? S_OK : E_OUTOFMEMORY;
}

HRESULT xredSetDataBytes(IDataObject* data, CLIPFORMAT format, const void* bytes, std::size_t size) {
    // Null bytes are accepted when size is zero; new_block then copies nothing.
    if (!data || (!bytes && size)) return E_POINTER;
    HGLOBAL block = new_block(bytes, size);
    if (!block) return E_OUTOFMEMORY;
    FORMATETC etc{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    // The data object frees the block, whatever it answers.
    return data->SetData(&etc, &medium, TRUE);
}

HRESULT xredGetDataBytes(IDataObject* data, CLIPFORMAT format, std::vector<unsigned char>& bytes) {
    // Cleared before the first test, so a refused call does not leave the caller with earlier
    // bytes.
    bytes.clear();
    if (!data) return E_POINTER;
    FORMATETC etc{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    HRESULT hr = data->GetData(&etc, &medium);
    if (FAILED(hr)) return hr;
    // Another implementation may succeed with a different medium than the one asked for. The
    // medium is still released below.
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) hr = DV_E_TYMED;
    else if (!read_block(medium.hGlobal, bytes)) hr = E_OUTOFMEMORY;
    ReleaseStgMedium(&medium);
    return hr;
}
