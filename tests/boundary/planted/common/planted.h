// What the boundary check reads: the unguarded bodies here are the ones it must name.
class CPlanted : public IPlanted {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override { return object::QueryInterface(iid, out); }
    STDMETHOD(Declared)(long* value) noexcept override;
    virtual HRESULT STDMETHODCALLTYPE Abstract(long value) = 0;
    STDMETHOD(Guarded)() noexcept override { return com::guard([&] { return S_OK; }); }
    STDMETHOD(Unguarded)(long* value) noexcept override {
        *value = 1;
        return S_OK;
    }
};

STDMETHODIMP CPlanted::Declared(long* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] { return *value = 2, S_OK; });
}

STDMETHODIMP_(ULONG) CPlanted::Count(
    long from) noexcept {
    return com::guard([&] { return from; });
}

// Methods a macro defines are read as well.
#define PLANTED_PAIR(Name)                                               \
    STDMETHODIMP CPlanted::get_##Name(long* v) noexcept {                \
        return com::guard([&] { return *v = 3, S_OK; });                 \
    }                                                                    \
    STDMETHODIMP CPlanted::put_##Name(long v) noexcept { return v ? S_OK : E_FAIL; }
