// The ordered lists of records inside map lists, coordinates and procedural textures.
#include <vector>

#include "record.h"

namespace defser {
namespace {

class RecordList : public DispatchBase<IXrDefRecordList> {
public:
    HRESULT STDMETHODCALLTYPE get_count(LONG* v) override {
        if (!v) return E_POINTER;
        *v = static_cast<LONG>(items_.size());
        return S_OK;
    }
    // Items are numbered from 0.
    HRESULT STDMETHODCALLTYPE item(LONG index, IDispatch** v) override {
        if (!v) return E_POINTER;
        *v = nullptr;
        if (index < 0 || static_cast<size_t>(index) >= items_.size())
            return raise(__uuidof(IXrDefRecordList), DISP_E_BADINDEX, L"no record at this index of the list");
        *v = items_[static_cast<size_t>(index)].get();
        (*v)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE add(IDispatch* record) override {
        if (!record) return raise(__uuidof(IXrDefRecordList), E_INVALIDARG, L"a list holds records, not nothing");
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

HRESULT newRecordList(IXrDefRecordList** out) {
    if (!out) return E_POINTER;
    *out = new (std::nothrow) RecordList();
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace defser
