/*
 * Implements the sink list of a connection point and the enumerators over points and connections.
 * Advise stores a sink pointer already queried for the point's interface, and Unadvise finds it
 * again from its cookie. Notification rounds and enumerators work on copies that hold their own
 * references, so sinks may come and go meanwhile. The slots themselves are changed without a lock
 * here.
 */
#include "connection_points.h"

#include <utility>

#include "object.h"

namespace com {

connection_point::~connection_point() { clear(); }

// A point answers IUnknown and IConnectionPoint itself (an identity of its own) and counts on its
// container.
const qi_entry connection_point::interface_map[] = {entry<connection_point, IConnectionPoint>(), {}};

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
    // The sink is queried before a slot is picked, since its QueryInterface is foreign code that
    // may call back into this point. Storing the pointer of exactly this interface is what makes
    // the static_cast in notify valid.
    com_ptr<IUnknown> typed;
    if (FAILED(sink->QueryInterface(iid_, typed.put_void())) || !typed) return CONNECT_E_CANNOTCONNECT;
    return guard([&]() -> HRESULT {
        // Takes the first empty slot: with slots A, empty, C the new sink lands in slot 1 and gets
        // cookie 2, while C keeps cookie 3.
        size_t slot = 0;
        while (slot < slots_.size() && slots_[slot]) ++slot;
        if (slot >= MAXDWORD) return CONNECT_E_ADVISELIMIT;  // no cookie left to give
        // Growing the list may throw, so it comes before the detach; until then the smart pointer
        // still owns the reference and gives it back.
        if (slot == slots_.size()) slots_.push_back(nullptr);
        slots_[slot] = typed.detach();
        *cookie = static_cast<DWORD>(slot + 1);
        return S_OK;
    });
}

STDMETHODIMP connection_point::Unadvise(DWORD cookie) noexcept {
    // Cookie 0 is refused first, because cookie - 1 would wrap around. A cookie whose slot was
    // already emptied is refused too, so a second Unadvise releases nothing.
    if (cookie == 0 || cookie > slots_.size() || !slots_[cookie - 1]) return CONNECT_E_NOCONNECTION;
    // Emptied before the release: the sink's own release may come back here.
    std::exchange(slots_[cookie - 1], nullptr)->Release();
    return S_OK;
}

// Each com_ptr adds a reference of its own, so a sink that is unadvised during a round stays alive
// until the copy is gone.
std::vector<com_ptr<IUnknown>> connection_point::sinks() const {
    std::vector<com_ptr<IUnknown>> out;
    out.reserve(slots_.size());
    for (IUnknown* s : slots_)
        if (s) out.emplace_back(s);
    return out;
}

// The list itself is dropped, not just emptied slot by slot, so earlier cookies no longer match
// and the next Advise starts again at cookie 1.
void connection_point::clear() noexcept {
    // Taken out first: a sink's release may advise or unadvise on this point.
    std::vector<IUnknown*> dropped = std::exchange(slots_, {});
    for (IUnknown* s : dropped)
        if (s) s->Release();
}

namespace {

// What each enumerator hands out: an AddRef'd interface, or a connection with its sink AddRef'd.
struct point_items {
    using enum_interface = IEnumConnectionPoints;
    using out_type = IConnectionPoint*;
    using item = com_ptr<IConnectionPoint>;
    static const IID& iid() noexcept { return IID_IEnumConnectionPoints; }
    static void hand_out(const item& from, out_type& to) noexcept { from.copy_to(&to); }
};

struct connection_item {
    com_ptr<IUnknown> sink;
    DWORD cookie;
};
struct connection_items {
    using enum_interface = IEnumConnections;
    using out_type = CONNECTDATA;
    using item = connection_item;
    static const IID& iid() noexcept { return IID_IEnumConnections; }
    static void hand_out(const item& from, out_type& to) noexcept {
        to.dwCookie = from.cookie;
        from.sink.copy_to(&to.pUnk);
    }
};

// A snapshot enumerator: it holds each item (and so the container of the points or the sinks)
// while it lives; later advising does not change it.
template <class Items>
class snapshot_enumerator final : public object<snapshot_enumerator<Items>, typename Items::enum_interface> {
public:
    using item = typename Items::item;
    using out_type = typename Items::out_type;
    using enum_interface = typename Items::enum_interface;
    static const qi_entry interface_map[];

    std::vector<item> items;
    // Null for an enumerator of points, as each point's reference already counts on the container.
    // Sinks do not hold the container, so connections name it here.
    com_ptr<IUnknown> owner;  // what the items belong to, kept for the enumerator's life
    size_t next = 0;

    // Continues from the shared position and answers S_FALSE on a short batch: with 3 items,
    // position 2 and count 2, one item is written and the position becomes 3. Without `fetched`
    // the caller could not tell how many it owns, so null is accepted only for a count up to 1.
    STDMETHOD(Next)(ULONG count, out_type* out, ULONG* fetched) noexcept override {
        if (fetched) *fetched = 0;
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        ULONG n = 0;
        for (; n < count && next < items.size(); ++n, ++next) Items::hand_out(items[next], out[n]);
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    // S_FALSE only when fewer than `count` items were left to skip.
    STDMETHOD(Skip)(ULONG count) noexcept override {
        // The position never passes the end, so this cannot wrap, and comparing with what is left
        // avoids adding a huge count to the position.
        const size_t left = items.size() - next;
        if (count > left) {
            next = items.size();
            return S_FALSE;
        }
        next += count;
        return S_OK;
    }
    STDMETHOD(Reset)() noexcept override {
        next = 0;
        return S_OK;
    }
    STDMETHOD(Clone)(enum_interface** out) noexcept override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // The clone starts at the current position and then moves independently.
        return make(items, owner.get(), next, out);
    }

    // Builds the object empty, then fills it. If copying the items throws, `e` releases the
    // unfinished enumerator and guard turns the exception into an HRESULT; `out` is set only once
    // everything is in place.
    static HRESULT make(const std::vector<item>& source, IUnknown* owner, size_t position, enum_interface** out) noexcept {
        return guard([&]() -> HRESULT {
            com_ptr<enum_interface> e;
            RETURN_IF_FAILED(snapshot_enumerator::create_instance(nullptr, Items::iid(), e.put_void()));
            auto* impl = static_cast<snapshot_enumerator*>(e.get());
            impl->items = source;
            impl->owner = com_ptr<IUnknown>(owner);
            impl->next = position;
            *out = e.detach();
            return S_OK;
        });
    }
};

template <class Items>
const qi_entry snapshot_enumerator<Items>::interface_map[] = {
    entry<snapshot_enumerator<Items>, typename Items::enum_interface>(Items::iid()), {}};

}  // namespace

STDMETHODIMP connection_point::EnumConnections(IEnumConnections** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    return guard([&]() -> HRESULT {
        std::vector<connection_item> list;
        // The cookie is worked out from the slot, not from the place in the list, so empty slots
        // leave gaps: sinks in slots 0 and 2 are listed with cookies 1 and 3.
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]) list.push_back({com_ptr<IUnknown>(slots_[i]), static_cast<DWORD>(i + 1)});
        return snapshot_enumerator<connection_items>::make(list, container_, 0, out);
    });
}

HRESULT find_connection_point(connection_point* const* points, size_t count, REFIID iid, IConnectionPoint** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (points[i]->iid() == iid) {
            *out = points[i];
            // The reference is counted on the container, so a point handed out keeps the whole
            // object alive.
            points[i]->AddRef();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT enum_connection_points(connection_point* const* points, size_t count, IEnumConnectionPoints** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    return guard([&]() -> HRESULT {
        std::vector<com_ptr<IConnectionPoint>> list;
        for (size_t i = 0; i < count; ++i) list.emplace_back(points[i]);
        return snapshot_enumerator<point_items>::make(list, nullptr, 0, out);
    });
}

}  // namespace com
