// Connection points: advising and cookies, the enumerators of points and of connections, and
// notifying sinks that change the sink list or release the container while they are called.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "com/com_ptr.h"
#include "com/connection_points.h"
#include "com/object.h"
#include "framework_testing.h"

namespace {

// A container with a point for ITestA and one for ITestB; it tells when it is gone.
class container final : public com::object<container, IConnectionPointContainer> {
public:
    // Interfaces the container answers; the table is filled in after the class, where entry can
    // name the finished type.
    static const com::qi_entry interface_map[];
    // Each point is given its container, which lets an enumerator keep the whole container alive,
    // as the enumeration test below checks.
    com::connection_point point_a{this, IID_ITestA};
    com::connection_point point_b{this, IID_ITestB};
    // Optional flag owned by the test; it must outlive the container because the destructor writes
    // through it.
    bool* gone = nullptr;

    // The body runs before the member points are destroyed, so the flag is set before the sinks
    // lose the references held by those points.
    ~container() override {
        if (gone) *gone = true;
    }
    // The array lives only for this call, so the enumerator cannot depend on it afterwards. Its
    // order, ITestA and then ITestB, is the order the enumeration test expects.
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** out) noexcept override {
        com::connection_point* points[] = {&point_a, &point_b};
        return com::enum_connection_points(points, 2, out);
    }
    STDMETHOD(FindConnectionPoint)(REFIID iid, IConnectionPoint** out) noexcept override {
        com::connection_point* points[] = {&point_a, &point_b};
        return com::find_connection_point(points, 2, iid, out);
    }
};
const com::qi_entry container::interface_map[] = {
    com::entry<container, IConnectionPointContainer>(IID_IConnectionPointContainer), {}};

// Creates a container with one reference and moves that reference into the returned pointer:
// attach takes over what create_instance handed out, so the count stays at one and clearing the
// pointer can destroy the container.
com::com_ptr<container> make_container(bool* gone = nullptr) {
    IConnectionPointContainer* raw = nullptr;
    EXPECT_EQ(S_OK, container::create_instance(nullptr, IID_IConnectionPointContainer, reinterpret_cast<void**>(&raw)));
    com::com_ptr<container> out;
    out.attach(static_cast<container*>(raw));
    out->gone = gone;
    return out;
}

// An ITestA sink that never frees itself: it counts the calls it gets once its last reference
// is gone, which in real code would be calls into freed memory.
class watched_sink final : public ITestA {
public:
    // Success adds a reference that the caller must release; any other interface clears the output
    // first and then returns E_NOINTERFACE.
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override {
        if (iid != IID_IUnknown && iid != IID_ITestA) return *out = nullptr, E_NOINTERFACE;
        *out = static_cast<ITestA*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() noexcept override { return ++refs; }
    // Reaching zero has no further effect. The sink lives on the test's stack, so its counters
    // stay readable after the last release.
    STDMETHOD_(ULONG, Release)() noexcept override { return --refs; }
    // The reference count is checked before on_call runs, because the callback may itself release
    // sinks. A call made at count zero is recorded instead of crashing.
    int STDMETHODCALLTYPE a() noexcept override {
        if (refs == 0) ++calls_after_release;
        ++calls;
        if (on_call) on_call();
        return 'a';
    }
    ULONG refs = 1;
    int calls = 0, calls_after_release = 0;
    std::function<void()> on_call;
};

// Cookies are slot numbers counted from 1. Three advises give 1, 2 and 3; Unadvise(2) frees the
// middle slot and the next Advise gets 2 again, while cookie 3 still names s3.
TEST(ConnectionPoint, CookiesNameSlotsAndFreedSlotsAreTakenAgain) {
    auto c = make_container();
    counting_unknown s1, s2, s3, s4;
    DWORD k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    ASSERT_EQ(S_OK, c->point_a.Advise(&s1, &k1));
    ASSERT_EQ(S_OK, c->point_a.Advise(&s2, &k2));
    ASSERT_EQ(S_OK, c->point_a.Advise(&s3, &k3));
    EXPECT_EQ((std::vector<DWORD>{1, 2, 3}), (std::vector<DWORD>{k1, k2, k3}));
    EXPECT_EQ(2u, s2.refs) << "the point holds each sink once";

    EXPECT_EQ(S_OK, c->point_a.Unadvise(k2));
    EXPECT_EQ(1u, s2.refs);
    // Four kinds of dead cookie: one already freed, zero, the first number past the three slots,
    // and one far out of range.
    for (DWORD stale : {k2, DWORD{0}, DWORD{4}, DWORD{99}}) {
        SCOPED_TRACE(stale);
        EXPECT_EQ(CONNECT_E_NOCONNECTION, c->point_a.Unadvise(stale));
    }
    // k1 is still live on point_a, but point_b has no sinks and must refuse the same number.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, c->point_b.Unadvise(k1)) << "cookies belong to their point";

    ASSERT_EQ(S_OK, c->point_a.Advise(&s4, &k4));
    EXPECT_EQ(k2, k4) << "the freed slot is taken again";
    EXPECT_EQ(S_OK, c->point_a.Unadvise(k3));
    EXPECT_EQ(1u, s3.refs) << "a later cookie keeps naming its own sink";
    EXPECT_EQ(2u, s4.refs);
    // Dropping the last reference destroys the container, and its points then release s1 and s4,
    // whose counts fall from 2 to the test's own 1.
    c = nullptr;
    EXPECT_EQ(1u, s1.refs) << "the container's end drops the rest";
    EXPECT_EQ(1u, s4.refs);
}

TEST(ConnectionPoint, AdviseRefusals) {
    auto c = make_container();
    counting_unknown sink;
    // Starts non-zero so that a refusal which clears the cookie can be told from one that leaves
    // it alone.
    DWORD cookie = 7;
    EXPECT_EQ(E_POINTER, c->point_a.Advise(&sink, nullptr));
    EXPECT_EQ(E_POINTER, c->point_a.Advise(nullptr, &cookie));
    EXPECT_EQ(0u, cookie);
    cookie = 7;
    EXPECT_EQ(CONNECT_E_CANNOTCONNECT, c->point_b.Advise(&sink, &cookie)) << "the sink lacks ITestB";
    EXPECT_EQ(0u, cookie);
    // Querying the sink for ITestB failed, so no reference may be left behind by the refused
    // calls.
    EXPECT_EQ(1u, sink.refs);
}

TEST(ConnectionPoint, ContainerFindsAndEnumeratesItsPoints) {
    auto c = make_container();
    com::com_ptr<IConnectionPoint> found;
    EXPECT_EQ(S_OK, c->FindConnectionPoint(IID_ITestB, found.put()));
    EXPECT_EQ(static_cast<IConnectionPoint*>(&c->point_b), found.get());
    // Neither point serves IUnknown. The failed search must also clear the output, which held
    // point_b until now.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, c->FindConnectionPoint(IID_IUnknown, found.put()));
    EXPECT_FALSE(found);

    com::com_ptr<IEnumConnectionPoints> e;
    ASSERT_EQ(S_OK, c->EnumConnectionPoints(e.put()));
    IConnectionPoint* got[3] = {};
    ULONG fetched = 9;
    // Asking for three when two exist returns S_FALSE, yet still delivers both and reports the
    // true count.
    EXPECT_EQ(S_FALSE, e->Next(3, got, &fetched));
    ASSERT_EQ(2u, fetched);
    IID iid{};
    got[0]->GetConnectionInterface(&iid);
    EXPECT_EQ(IID_ITestA, iid);
    got[1]->GetConnectionInterface(&iid);
    EXPECT_EQ(IID_ITestB, iid);
    // Next gave the caller a reference on each returned point, so each needs its own Release.
    for (ULONG i = 0; i < fetched; ++i) got[i]->Release();
    EXPECT_EQ(S_FALSE, e->Next(1, got, nullptr));

    EXPECT_EQ(S_OK, e->Reset());
    EXPECT_EQ(S_OK, e->Skip(2)) << "skipping exactly what is left succeeds";
    EXPECT_EQ(S_FALSE, e->Skip(1));
    EXPECT_EQ(S_OK, e->Reset());
    EXPECT_EQ(S_OK, e->Skip(1));
    com::com_ptr<IEnumConnectionPoints> clone;
    ASSERT_EQ(S_OK, e->Clone(clone.put()));
    EXPECT_EQ(S_OK, clone->Next(1, got, nullptr)) << "the clone starts where its source stood";
    EXPECT_EQ(static_cast<IConnectionPoint*>(&c->point_b), got[0]);
    got[0]->Release();
    // Reading from the clone did not move the source, which still has one point left; skipping two
    // therefore falls short.
    EXPECT_EQ(S_FALSE, e->Skip(2));
    // Without a fetched count the caller could not learn how many of several items arrived, so
    // null is accepted only when one item is requested.
    EXPECT_EQ(E_POINTER, e->Next(2, got, nullptr));
}

TEST(ConnectionPoint, EnumConnectionsHandsOutHeldSinksWithTheirCookies) {
    bool gone = false;
    auto c = make_container(&gone);
    counting_unknown s1, s2, s3;
    DWORD k1 = 0, k2 = 0, k3 = 0;
    c->point_a.Advise(&s1, &k1);
    c->point_a.Advise(&s2, &k2);
    c->point_a.Advise(&s3, &k3);
    c->point_a.Unadvise(k2);

    com::com_ptr<IEnumConnections> e;
    ASSERT_EQ(S_OK, c->point_a.EnumConnections(e.put()));
    // Made after the enumerator exists, so s1 leaves the point but stays in the enumerator's list.
    c->point_a.Unadvise(k1);
    // A raw pointer into the container, usable after c is cleared only because the enumerator
    // keeps the container alive.
    IConnectionPoint* other = &c->point_b;
    c = nullptr;
    EXPECT_FALSE(gone) << "the enumerator holds the container";

    CONNECTDATA data[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(S_FALSE, e->Next(3, data, &fetched));
    ASSERT_EQ(2u, fetched) << "a snapshot: the later Unadvise does not change it";
    EXPECT_EQ(k1, data[0].dwCookie);
    EXPECT_EQ(k3, data[1].dwCookie);
    EXPECT_EQ(static_cast<IUnknown*>(&s1), data[0].pUnk);
    EXPECT_EQ(static_cast<IUnknown*>(&s3), data[1].pUnk);
    EXPECT_EQ(4u, s3.refs) << "held by the test, the point, the enumerator and the caller";
    for (ULONG i = 0; i < fetched; ++i) data[i].pUnk->Release();

    EXPECT_EQ(S_OK, e->Reset());
    EXPECT_EQ(S_OK, e->Skip(1));
    // The clone copies the position after s1, so it still yields s3 once the source has moved to
    // its end.
    com::com_ptr<IEnumConnections> clone;
    ASSERT_EQ(S_OK, e->Clone(clone.put()));
    EXPECT_EQ(S_OK, e->Skip(1));
    EXPECT_EQ(S_FALSE, e->Skip(1));
    EXPECT_EQ(S_OK, clone->Next(1, data, nullptr));
    EXPECT_EQ(k3, data[0].dwCookie);
    data[0].pUnk->Release();

    com::com_ptr<IEnumConnections> empty;
    ASSERT_EQ(S_OK, other->EnumConnections(empty.put()));
    // A point without sinks still gives an enumerator; skipping nothing succeeds, while fetching
    // one item reports S_FALSE.
    EXPECT_EQ(S_OK, empty->Skip(0));
    EXPECT_EQ(S_FALSE, empty->Next(1, data, nullptr));

    // The container may go only after the enumerators are released, and the sinks they held then
    // return to the test's single reference.
    e = nullptr;
    clone = nullptr;
    empty = nullptr;
    EXPECT_TRUE(gone);
    EXPECT_EQ(1u, s1.refs);
    EXPECT_EQ(1u, s3.refs);
}

TEST(ConnectionPoint, SinkUnadvisingAnotherDuringNotifyIsNotCalledAfterItsRelease) {
    auto c = make_container();
    watched_sink first, second;
    DWORD k1 = 0, k2 = 0;
    c->point_a.Advise(&first, &k1);
    c->point_a.Advise(&second, &k2);
    second.Release();  // the point holds the only reference
    // Runs inside the first sink's call and removes the second before its turn. The round's own
    // reference must keep the second at one or more until it has been called.
    first.on_call = [&] { c->point_a.Unadvise(k2); };

    EXPECT_EQ(S_OK, c->point_a.notify<ITestA>([](ITestA* sink) { sink->a(); }));
    EXPECT_EQ(1, second.calls) << "the snapshot still names it";
    EXPECT_EQ(0, second.calls_after_release);
    EXPECT_EQ(0u, second.refs) << "released once the round is over";
}

TEST(ConnectionPoint, SinkReleasingTheContainerDuringNotifyKeepsItForTheRound) {
    bool gone = false;
    auto c = make_container(&gone);
    watched_sink first, second;
    DWORD k = 0;
    c->point_a.Advise(&first, &k);
    c->point_a.Advise(&second, &k);
    second.Release();
    // The callback clears c, so notify is entered through a plain pointer. That pointer must not
    // be used after the round, when the container is gone.
    container* raw = c.get();
    // Drops the last outside reference in the middle of the round; the loop over the sinks then
    // depends on notify holding the container itself.
    first.on_call = [&] { c = nullptr; };

    raw->point_a.notify<ITestA>([](ITestA* sink) { sink->a(); });
    EXPECT_EQ(0, second.calls_after_release);
    EXPECT_EQ(1, second.calls);
    EXPECT_TRUE(gone) << "the container goes when the round is over";
}

}  // namespace
