// The ordered lists of records inside map lists, coordinates and procedural textures.
#include <vector>

#include "record.h"

namespace defser {
namespace {

// The records of a list as they were when the enumeration began.
class RecordEnum : public IEnumVARIANT {
public:
    // The enumerator counts as a lock on the module, so the DLL stays loaded while a client still
    // holds one, even after the list itself is gone.
    explicit RecordEnum(std::vector<hostcom::ref<IDispatch>> items, size_t next = 0)
        : items_(std::move(items)), next_(next) {
        lockModule();
    }
    virtual ~RecordEnum() { unlockModule(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IEnumVARIANT) return E_NOINTERFACE;
        *out = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    // The count is a plain integer, so calls must stay on one thread, in keeping with the
    // Apartment model that registerClass records.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }
    // Returns S_FALSE when fewer records are left than asked for. With 3 records and next_ at 2,
    // Next(2) fills one entry, sets *fetched to 1 and leaves the second entry untouched.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        ULONG n = 0;
        for (; n < count && next_ < items_.size(); ++n, ++next_) {
            VariantInit(&out[n]);
            V_VT(&out[n]) = VT_DISPATCH;
            V_DISPATCH(&out[n]) = items_[next_].get();
            // Each returned VARIANT owns a reference, which the caller gives back with
            // VariantClear.
            V_DISPATCH(&out[n])->AddRef();
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Limits the step so that next_ never passes the end, which this subtraction depends on.
        // With 3 records and next_ at 1, Skip(5) moves to 3 and returns S_FALSE.
        const size_t left = items_.size() - next_;
        next_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    // The clone starts at the current position, not at the beginning, and then moves on
    // independently.
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        try {
            std::vector<hostcom::ref<IDispatch>> copy;
            for (const auto& item : items_) copy.emplace_back(item.get());
            *out = new RecordEnum(std::move(copy), next_);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    std::vector<hostcom::ref<IDispatch>> items_;
    size_t next_;
    ULONG refs_ = 1;
};

// Keeps records in the order they were added, and the same record may appear more than once. The
// list can only grow, and add doesn't check the record's kind: the nesting rules of mayHold aren't
// applied here.
class RecordList : public DispatchBase<IXrDefRecordList> {
public:
    HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** v) override {
        if (!v) return E_POINTER;
        *v = nullptr;
        try {
            // The enumerator gets its own copy of the items, so an add during a loop neither
            // disturbs the loop nor shows up in it.
            std::vector<hostcom::ref<IDispatch>> copy;
            for (const auto& item : items_) copy.emplace_back(item.get());
            *v = new RecordEnum(std::move(copy));
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_count(LONG* v) override {
        if (!v) return E_POINTER;
        *v = static_cast<LONG>(items_.size());
        return S_OK;
    }
    // Items are numbered from 0.
    HRESULT STDMETHODCALLTYPE item(LONG index, IDispatch** v) override {
        if (!v) return E_POINTER;
        *v = nullptr;
        // With 2 records, indexes 0 and 1 are valid; -1 and 2 fail with DISP_E_BADINDEX and error
        // info.
        if (index < 0 || static_cast<size_t>(index) >= items_.size())
            return raise(__uuidof(IXrDefRecordList), DISP_E_BADINDEX, L"no record at this index of the list");
        *v = items_[static_cast<size_t>(index)].get();
        (*v)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE add(IDispatch* record) override {
        if (!record) return raise(__uuidof(IXrDefRecordList), E_INVALIDARG, L"a list holds records, not nothing");
        // Growing the vector can throw, and an exception must not leave a COM method.
        try {
            items_.emplace_back(record);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    std::vector<hostcom::ref<IDispatch>> items_;
};

}  // namespace

// The caller owns the new list's first reference; getList passes it on to the record's slot.
HRESULT newRecordList(IXrDefRecordList** out) {
    if (!out) return E_POINTER;
    *out = new (std::nothrow) RecordList();
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace defser
