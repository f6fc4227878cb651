#include "connection_points.h"

#include <algorithm>
#include <new>
#include <utility>

#include "object.h"

namespace com {

connection_point::~connection_point() { clear(); }

STDMETHODIMP connection_point::QueryInterface(REFIID iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) return E_NOINTERFACE;
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP connection_point::GetConnectionInterface(IID* iid) noexcept {
    if (!iid) return E_POINTER;
    *iid = iid_;
    return S_OK;
}

STDMETHODIMP connection_point::GetConnectionPointContainer(IConnectionPointContainer** out) noexcept {
    if (!out) return E_POINTER;
    *out = container_;
    container_->AddRef();
    return S_OK;
}

STDMETHODIMP connection_point::Advise(IUnknown* sink, DWORD* cookie) noexcept {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    IUnknown* typed = nullptr;
    if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&typed))) || !typed) return CONNECT_E_CANNOTCONNECT;
    try {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i]) {
                slots_[i] = typed;
                *cookie = static_cast<DWORD>(i + 1);
                return S_OK;
            }
        }
        slots_.push_back(typed);
    } catch (...) {
        typed->Release();
        return E_OUTOFMEMORY;
    }
    *cookie = static_cast<DWORD>(slots_.size());
    return S_OK;
}

STDMETHODIMP connection_point::Unadvise(DWORD cookie) noexcept {
    if (cookie == 0 || cookie > slots_.size() || !slots_[cookie - 1]) return CONNECT_E_NOCONNECTION;
    IUnknown* sink = slots_[cookie - 1];
    slots_[cookie - 1] = nullptr;
    sink->Release();
    return S_OK;
}

STDMETHODIMP connection_point::EnumConnections(IEnumConnections** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

std::vector<IUnknown*> connection_point::sinks() const {
    std::vector<IUnknown*> out;
    for (IUnknown* s : slots_)
        if (s) out.push_back(s);
    return out;
}

void connection_point::clear() noexcept {
    for (IUnknown*& s : slots_) {
        if (s) std::exchange(s, nullptr)->Release();
    }
    slots_.clear();
}

namespace {

// A snapshot enumerator of connection points; it holds a reference to each point (that is, to
// the container) while it lives.
class point_enumerator final : public object<point_enumerator, IEnumConnectionPoints> {
public:
    static const qi_entry interface_map[];
    std::vector<IConnectionPoint*> points;
    size_t next = 0;

    ~point_enumerator() override {
        for (auto* p : points) p->Release();
    }
    STDMETHOD(Next)(ULONG count, IConnectionPoint** out, ULONG* fetched) noexcept override {
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        ULONG n = 0;
        for (; n < count && next < points.size(); ++n, ++next) {
            out[n] = points[next];
            out[n]->AddRef();
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    STDMETHOD(Skip)(ULONG count) noexcept override {
        next = std::min(points.size(), next + count);
        return next < points.size() ? S_OK : S_FALSE;
    }
    STDMETHOD(Reset)() noexcept override {
        next = 0;
        return S_OK;
    }
    STDMETHOD(Clone)(IEnumConnectionPoints** out) noexcept override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return enum_from(points, next, out);
    }

    static HRESULT enum_from(const std::vector<IConnectionPoint*>& source, size_t position, IEnumConnectionPoints** out) {
        return guard([&]() -> HRESULT {
            IEnumConnectionPoints* e = nullptr;
            HRESULT hr = create_instance(nullptr, IID_IEnumConnectionPoints, reinterpret_cast<void**>(&e));
            if (FAILED(hr)) return hr;
            auto* impl = static_cast<point_enumerator*>(e);
            impl->points.reserve(source.size());
            for (auto* p : source) {
                p->AddRef();
                impl->points.push_back(p);
            }
            impl->next = position;
            *out = e;
            return S_OK;
        });
    }
};

const qi_entry point_enumerator::interface_map[] = {
    entry<point_enumerator, IEnumConnectionPoints>(IID_IEnumConnectionPoints), {}};

}  // namespace

HRESULT find_connection_point(connection_point* const* points, size_t count, REFIID iid, IConnectionPoint** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (points[i]->iid() == iid) {
            *out = points[i];
            points[i]->AddRef();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT enum_connection_points(connection_point* const* points, size_t count, IEnumConnectionPoints** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::vector<IConnectionPoint*> list(points, points + count);
    return point_enumerator::enum_from(list, 0, out);
}

}  // namespace com
