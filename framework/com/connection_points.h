// Connection points of an object: one point per outgoing interface, each with an ordered list
// of sinks. Cookies are slot + 1; a freed slot stays empty so later cookies keep their meaning,
// and the next Advise takes the first empty slot again.
// The points are parts of their container: their reference counts are the container's, and
// the back-pointer to it holds no reference (no cycle).
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <vector>

#include "com_ptr.h"
#include "part.h"

namespace com {

class connection_point final : public part<connection_point, part_query::own_only, IConnectionPoint> {
public:
    static const qi_entry interface_map[];

    connection_point(IConnectionPointContainer* container, const IID& iid) noexcept
        : part(container), container_(container), iid_(iid) {}
    ~connection_point();
    connection_point(const connection_point&) = delete;
    connection_point& operator=(const connection_point&) = delete;

    STDMETHOD(GetConnectionInterface)(IID* iid) noexcept override;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** out) noexcept override;
    STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) noexcept override;
    STDMETHOD(Unadvise)(DWORD cookie) noexcept override;
    STDMETHOD(EnumConnections)(IEnumConnections** out) noexcept override;

    const IID& iid() const noexcept { return iid_; }
    // A snapshot of the connected sinks in list order, each held (queried for iid() at Advise);
    // empty slots skipped. A sink may unadvise itself or others while the snapshot is called.
    std::vector<com_ptr<IUnknown>> sinks() const;
    void clear() noexcept;

    // Calls `call(I*)` on every connected sink, in list order, holding the container and each
    // sink for the whole round, so that a sink may unadvise sinks or release the container.
    // Answers a failure only when the snapshot could not be made (then nobody is called).
    template <class I, class F>
    HRESULT notify(F&& call) const noexcept {
        com_ptr<IConnectionPointContainer> hold(container_);
        return guard([&]() -> HRESULT {
            for (const com_ptr<IUnknown>& sink : sinks()) call(static_cast<I*>(sink.get()));
            return S_OK;
        });
    }

private:
    IConnectionPointContainer* container_;
    IID iid_;
    std::vector<IUnknown*> slots_;
};

// FindConnectionPoint / EnumConnectionPoints over a fixed set of points.
HRESULT find_connection_point(connection_point* const* points, size_t count, REFIID iid, IConnectionPoint** out) noexcept;
HRESULT enum_connection_points(connection_point* const* points, size_t count, IEnumConnectionPoints** out) noexcept;

}  // namespace com
