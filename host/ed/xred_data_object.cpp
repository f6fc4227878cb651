#include "xred_data_object.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace {

// What any request must ask for besides its format: global memory, aspect content, index -1.
HRESULT check_medium_request(const FORMATETC* format) {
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

template <class Interface>
class com_object : public Interface {
public:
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
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> refs_{1};
};

FORMATETC hglobal_format(CLIPFORMAT format) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// The formats a fixed data object offers, in the order they were given.
class format_enumerator final : public com_object<IEnumFORMATETC> {
public:
    explicit format_enumerator(std::vector<CLIPFORMAT> formats, ULONG position = 0)
        : formats_(std::move(formats)), position_(position) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return answer(iid, IID_IEnumFORMATETC, out);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
        if (!formats || (count > 1 && !fetched)) return E_POINTER;
        ULONG n = 0;
        while (n < count && position_ < size()) formats[n++] = hglobal_format(formats_[position_++]);
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const ULONG left = size() - position_;
        position_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override { return position_ = 0, S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** copy) override {
        if (!copy) return E_POINTER;
        *copy = nullptr;
        try {
            *copy = new format_enumerator(formats_, position_);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    ULONG size() const { return static_cast<ULONG>(formats_.size()); }

    std::vector<CLIPFORMAT> formats_;
    ULONG position_;
};

// Bytes under formats. A settable object takes formats through SetData and names no formats; a
// fixed one holds what it was made with, lists it, and fills the caller's block too.
class data_object final : public com_object<IDataObject> {
public:
    data_object() = default;
    data_object(CLIPFORMAT format, std::vector<unsigned char> bytes) : fixed_(true) {
        entries_.push_back({format, std::move(bytes)});
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, IID_IDataObject, out); }

    // A new global block holding the bytes: the caller releases the medium.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!medium) return E_POINTER;
        const Entry* entry = nullptr;
        if (HRESULT hr = lookup(format, entry); FAILED(hr)) return hr;
        HGLOBAL block = new_block(entry->bytes.data(), entry->bytes.size());
        if (!block) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    // Into the caller's global block, when it is large enough.
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
        if (!fixed_) return E_NOTIMPL;
        if (!medium) return E_POINTER;
        const Entry* entry = nullptr;
        if (HRESULT hr = lookup(format, entry); FAILED(hr)) return hr;
        if (medium->tymed != TYMED_HGLOBAL || !medium->hGlobal) return DV_E_TYMED;
        if (GlobalSize(medium->hGlobal) < entry->bytes.size()) return STG_E_MEDIUMFULL;
        void* bytes = GlobalLock(medium->hGlobal);
        if (!bytes) return E_OUTOFMEMORY;
        if (!entry->bytes.empty()) std::memcpy(bytes, entry->bytes.data(), entry->bytes.size());
        GlobalUnlock(medium->hGlobal);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        const Entry* entry = nullptr;
        return lookup(format, entry);
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (!out) return E_POINTER;
        out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    // Keeps a copy; with `release` the medium is the data object's to free, also on failure.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
        if (fixed_) return E_NOTIMPL;
        if (!medium) return E_POINTER;
        HRESULT hr = check_medium_request(format);
        if (SUCCEEDED(hr) && (medium->tymed != TYMED_HGLOBAL || !medium->hGlobal)) hr = DV_E_TYMED;
        std::vector<unsigned char> bytes;
        if (SUCCEEDED(hr) && !read_block(medium->hGlobal, bytes)) hr = E_OUTOFMEMORY;
        if (SUCCEEDED(hr)) hr = keep(format->cfFormat, std::move(bytes));
        if (release) ReleaseStgMedium(medium);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (!fixed_) {
            if (formats) *formats = nullptr;
            return E_NOTIMPL;
        }
        if (!formats) return E_POINTER;
        *formats = nullptr;
        if (direction != DATADIR_GET) return E_NOTIMPL;
        try {
            std::vector<CLIPFORMAT> offered;
            for (const Entry& e : entries_) offered.push_back(e.format);
            *formats = new format_enumerator(std::move(offered));
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        CLIPFORMAT format;
        std::vector<unsigned char> bytes;
    };
    const Entry* find(CLIPFORMAT format) const {
        for (const Entry& e : entries_)
            if (e.format == format) return &e;
        return nullptr;
    }
    // The entry a request names. A fixed object refuses a format it lacks before looking at the
    // rest of the request; a settable one checks the request first.
    HRESULT lookup(const FORMATETC* format, const Entry*& entry) const {
        if (!format) return E_INVALIDARG;
        entry = find(format->cfFormat);
        if (fixed_ && !entry) return DV_E_FORMATETC;
        if (HRESULT hr = check_medium_request(format); FAILED(hr)) return hr;
        return entry ? S_OK : DV_E_FORMATETC;
    }
    HRESULT keep(CLIPFORMAT format, std::vector<unsigned char> bytes) {
        try {
            for (Entry& e : entries_)
                if (e.format == format) {
                    e.bytes.swap(bytes);
                    return S_OK;
                }
            entries_.push_back({format, std::move(bytes)});
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    const bool fixed_ = false;
    std::vector<Entry> entries_;
};

}  // namespace

HRESULT xredCreateDataObject(IDataObject** data) {
    if (!data) return E_POINTER;
    *data = new (std::nothrow) data_object();
    return *data ? S_OK : E_OUTOFMEMORY;
}

HRESULT xredCreateFixedDataObject(CLIPFORMAT format, const void* bytes, std::size_t size, IDataObject** data) {
    if (!data) return E_POINTER;
    *data = nullptr;
    if (!bytes && size) return E_POINTER;
    try {
        const auto* first = static_cast<const unsigned char*>(bytes);
        *data = new data_object(format, std::vector<unsigned char>(first, first + size));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT xredSetDataBytes(IDataObject* data, CLIPFORMAT format, const void* bytes, std::size_t size) {
    if (!data || (!bytes && size)) return E_POINTER;
    HGLOBAL block = new_block(bytes, size);
    if (!block) return E_OUTOFMEMORY;
    FORMATETC etc = hglobal_format(format);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    // The data object frees the block, whatever it answers.
    return data->SetData(&etc, &medium, TRUE);
}

HRESULT xredGetDataBytes(IDataObject* data, CLIPFORMAT format, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (!data) return E_POINTER;
    FORMATETC etc = hglobal_format(format);
    STGMEDIUM medium{};
    HRESULT hr = data->GetData(&etc, &medium);
    if (FAILED(hr)) return hr;
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) hr = DV_E_TYMED;
    else if (!read_block(medium.hGlobal, bytes)) hr = E_OUTOFMEMORY;
    ReleaseStgMedium(&medium);
    return hr;
}
