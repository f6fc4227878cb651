// The object template: interface map, identity, reference counts, zero-filled allocation, module
// locks, aggregation and the second construction phase.
#include <gtest/gtest.h>

#include <string>

#include "com/object.h"
#include "framework_testing.h"

namespace {

// Exercises the object template through small classes that differ in interface map, lock policy
// and construction. Tests create them through create_instance, reach them through QueryInterface
// and end them with Release, comparing live counters and the module lock count before and after.
// Those counters are shared by the tests, so checks are made against a starting value, and each
// test has to release what it creates. The aggregation tests add an outer object that records the
// calls delegated to it.
class Plain : public com::object<Plain, ITestA, ITestB> {
public:
    static const com::qi_entry interface_map[];
    Plain() noexcept { ++live; }
    ~Plain() override { --live; }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    int STDMETHODCALLTYPE b() noexcept override { return 'b'; }

    static inline int live = 0;
    // No initialisers: the allocation alone must make these zero.
    int number;
    void* pointer;
    bool flag;
    wchar_t text[8];
};
// The first entry also supplies the object's IUnknown, so ITestA is its identity here; the empty
// entry closes the table.
const com::qi_entry Plain::interface_map[] = {
    com::entry<Plain, ITestA>(IID_ITestA), com::entry<Plain, ITestB>(IID_ITestB), {}};

// The map lists ITestB first and IID_ITestA twice: the first match wins, IUnknown is the first
// entry's interface.
class Reordered : public com::object<Reordered, ITestA, ITestB> {
public:
    static const com::qi_entry interface_map[];
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    int STDMETHODCALLTYPE b() noexcept override { return 'b'; }
};
// Asking for IID_ITestA meets the ITestA entry before the later ITestB one, so the later entry is
// never the answer. IUnknown comes from ITestB, the first entry.
const com::qi_entry Reordered::interface_map[] = {com::entry<Reordered, ITestB>(IID_ITestB),
                                                  com::entry<Reordered, ITestA>(IID_ITestA),
                                                  com::entry<Reordered, ITestB>(IID_ITestA),
                                                  {}};

class Shared : public com::object<Shared, ITestA> {
public:
    // Selects the policy under which a lone reference does not lock the module, but a second one
    // does.
    static constexpr com::lock_policy kLockPolicy = com::lock_policy::while_shared;
    static const com::qi_entry interface_map[];
    Shared() noexcept { ++live; }
    ~Shared() override { --live; }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    static inline int live = 0;
};
const com::qi_entry Shared::interface_map[] = {com::entry<Shared, ITestA>(IID_ITestA), {}};

// Lets a test choose the result of the second construction phase, to check that a failure there
// undoes the creation.
class TwoPhase : public com::object<TwoPhase, ITestA> {
public:
    static const com::qi_entry interface_map[];
    TwoPhase() noexcept { ++live; }
    ~TwoPhase() override { --live; }
    HRESULT final_construct() noexcept { return next_result; }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    static inline int live = 0;
    // Static because the object does not exist yet when a test picks the outcome; it has to be put
    // back to S_OK afterwards.
    static inline HRESULT next_result = S_OK;
};
const com::qi_entry TwoPhase::interface_map[] = {com::entry<TwoPhase, ITestA>(IID_ITestA), {}};

template <class T, class I = ITestA>
I* create(REFIID iid = IID_ITestA) {
    void* out = nullptr;
    EXPECT_EQ(S_OK, T::create_instance(nullptr, iid, &out));
    return static_cast<I*>(out);
}

// A non-null marker placed in outputs before a call, so that a cleared pointer shows it was really
// written. It must never be dereferenced.
void* const kGarbage = reinterpret_cast<void*>(0x1234);

// --- interface map -------------------------------------------------------------------------

struct query_case {
    const char* name;
    const IID* iid;
    HRESULT hr;
    // A function rather than a stored pointer, since the right address depends on the object, and
    // the cast to each interface applies that base's offset.
    void* (*expected)(Plain*);
};
const query_case kPlainQueries[] = {
    {"IUnknown", &IID_IUnknown, S_OK, [](Plain* p) -> void* { return static_cast<ITestA*>(p); }},
    {"ITestA", &IID_ITestA, S_OK, [](Plain* p) -> void* { return static_cast<ITestA*>(p); }},
    {"ITestB", &IID_ITestB, S_OK, [](Plain* p) -> void* { return static_cast<ITestB*>(p); }},
    {"IDispatch", &IID_IDispatch, E_NOINTERFACE, [](Plain*) -> void* { return nullptr; }},
    {"IClassFactory", &IID_IClassFactory, E_NOINTERFACE, [](Plain*) -> void* { return nullptr; }},
};

TEST(ObjectQuery, AnswersTheMappedInterfacesAndClearsTheOutParameterOtherwise) {
    ITestA* a = create<Plain>();
    Plain* object = static_cast<Plain*>(a);
    for (const query_case& c : kPlainQueries) {
        SCOPED_TRACE(c.name);
        // Asked through the second interface, so the answer does not depend on where it came from.
        ITestB* b = static_cast<ITestB*>(object);
        // Taken before each query: a success must add exactly one reference and a refusal none.
        const ULONG before = object->ref_count();
        void* out = kGarbage;
        const HRESULT hr = b->QueryInterface(*c.iid, &out);
        EXPECT_EQ(c.hr, hr);
        EXPECT_EQ(c.expected(object), out);
        EXPECT_EQ(before + (SUCCEEDED(c.hr) ? 1u : 0u), object->ref_count());
        // Returns the reference just received, so each case starts from the same count and the
        // final Release reaches zero.
        if (SUCCEEDED(hr)) static_cast<IUnknown*>(out)->Release();
    }
    EXPECT_EQ(0u, a->Release());
}

TEST(ObjectQuery, NullOutParameterIsRefused) {
    ITestA* a = create<Plain>();
    EXPECT_EQ(E_POINTER, a->QueryInterface(IID_ITestA, nullptr));
    // The null output is reported ahead of the unknown interface, giving E_POINTER rather than
    // E_NOINTERFACE.
    EXPECT_EQ(E_POINTER, a->QueryInterface(IID_IDispatch, nullptr));
    EXPECT_EQ(1u, static_cast<Plain*>(a)->ref_count());
    a->Release();
    const int live = Plain::live;
    const LONG start = lock_count();
    // Creation with nowhere to put the result must leave neither an object nor a module lock
    // behind.
    EXPECT_EQ(E_POINTER, Plain::create_instance(nullptr, IID_ITestA, nullptr));
    EXPECT_EQ(live, Plain::live);
    EXPECT_EQ(start, lock_count());
}

TEST(ObjectQuery, MapIsWalkedInOrder) {
    ITestB* b = create<Reordered, ITestB>(IID_ITestB);
    auto* object = static_cast<Reordered*>(b);
    void* unknown = nullptr;
    void* a = nullptr;
    ASSERT_EQ(S_OK, b->QueryInterface(IID_IUnknown, &unknown));
    ASSERT_EQ(S_OK, b->QueryInterface(IID_ITestA, &a));
    // The two expected addresses differ because each interface is a separate base, so the
    // comparison shows which map entry answered.
    EXPECT_EQ(static_cast<void*>(static_cast<ITestB*>(object)), unknown);
    EXPECT_EQ(static_cast<void*>(static_cast<ITestA*>(object)), a);
    // Calling through the pointer confirms that it leads to the ITestA method table, not to
    // ITestB's.
    EXPECT_EQ('a', static_cast<ITestA*>(a)->a());
    static_cast<IUnknown*>(unknown)->Release();
    static_cast<IUnknown*>(a)->Release();
    EXPECT_EQ(0u, b->Release());
}

TEST(ObjectQuery, IUnknownIsTheSameFromEveryInterface) {
    ITestA* a = create<Plain>();
    ITestB* b = nullptr;
    ASSERT_EQ(S_OK, a->QueryInterface(IID_ITestB, reinterpret_cast<void**>(&b)));
    // The interface pointers must differ first; otherwise equal IUnknown pointers would prove
    // nothing about identity.
    ASSERT_NE(static_cast<void*>(a), static_cast<void*>(b));
    IUnknown* from_a = nullptr;
    IUnknown* from_b = nullptr;
    ASSERT_EQ(S_OK, a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&from_a)));
    ASSERT_EQ(S_OK, b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&from_b)));
    EXPECT_EQ(from_a, from_b);
    from_a->Release();
    from_b->Release();
    b->Release();
    a->Release();
}

// --- lifetime ------------------------------------------------------------------------------

TEST(ObjectLifetime, CountsReferencesAndDestroysAtZero) {
    const int live = Plain::live;
    ITestA* a = create<Plain>();
    EXPECT_EQ(live + 1, Plain::live);
    EXPECT_EQ(1u, static_cast<Plain*>(a)->ref_count());
    EXPECT_EQ(2u, a->AddRef());
    // Counting through the second interface changes the same counter: creation gives 1, the AddRef
    // on ITestA 2 and this one 3.
    EXPECT_EQ(3u, static_cast<ITestB*>(static_cast<Plain*>(a))->AddRef());
    EXPECT_EQ(2u, a->Release());
    EXPECT_EQ(1u, a->Release());
    EXPECT_EQ(live + 1, Plain::live);
    EXPECT_EQ(0u, a->Release());
    EXPECT_EQ(live, Plain::live);
}

TEST(ObjectLifetime, FieldsWithoutInitialiserStartZeroed) {
    ITestA* a = create<Plain>();
    auto* object = static_cast<Plain*>(a);
    EXPECT_EQ(0, object->number);
    EXPECT_EQ(nullptr, object->pointer);
    EXPECT_FALSE(object->flag);
    // The explicit length compares all eight characters; without it the string would stop at the
    // first zero.
    EXPECT_EQ(std::wstring(8, L'\0'), std::wstring(object->text, 8));
    a->Release();
}

TEST(ObjectLifetime, EachLiveObjectHoldsAModuleLock) {
    const LONG start = lock_count();
    ITestA* first = create<Plain>();
    EXPECT_EQ(start + 1, lock_count());
    ITestA* second = create<Plain>();
    EXPECT_EQ(start + 2, lock_count());
    // A further reference to an object that already holds its lock must not lock the module again.
    first->AddRef();
    EXPECT_EQ(start + 2, lock_count());
    first->Release();
    first->Release();
    EXPECT_EQ(start + 1, lock_count());
    second->Release();
    EXPECT_EQ(start, lock_count());
}

// Traced by references: 1 holds no lock, 2 takes one, 3 adds none, back to 2 keeps it and back to
// 1 gives it up. The last release destroys the object without touching the lock count.
TEST(ObjectLifetime, SharedPolicyLocksOnlyWhileASecondReferenceExists) {
    const LONG start = lock_count();
    ITestA* a = create<Shared>();
    EXPECT_EQ(start, lock_count()) << "creation left a lock";
    a->AddRef();
    EXPECT_EQ(start + 1, lock_count());
    a->AddRef();
    EXPECT_EQ(start + 1, lock_count());
    a->Release();
    EXPECT_EQ(start + 1, lock_count());
    a->Release();
    EXPECT_EQ(start, lock_count());
    const int live = Shared::live;
    a->Release();
    EXPECT_EQ(live - 1, Shared::live);
    EXPECT_EQ(start, lock_count());
}

// --- creation outcomes -----------------------------------------------------------------------

struct creation_case {
    const char* name;
    const IID* iid;
    // The result given to the second phase, not necessarily what create_instance returns: the
    // unknown-interface row has S_OK here and still expects E_NOINTERFACE.
    HRESULT final_construct;
    HRESULT expected;
};
const creation_case kCreations[] = {
    {"succeeds", &IID_ITestA, S_OK, S_OK},
    {"unknown interface", &IID_IDispatch, S_OK, E_NOINTERFACE},
    {"second phase fails", &IID_ITestA, E_ACCESSDENIED, E_ACCESSDENIED},
    {"second phase out of memory", &IID_IUnknown, E_OUTOFMEMORY, E_OUTOFMEMORY},
};

TEST(ObjectCreation, FailureDestroysTheObjectAndReleasesItsLock) {
    for (const creation_case& c : kCreations) {
        SCOPED_TRACE(c.name);
        const LONG start = lock_count();
        const int live = TwoPhase::live;
        // Set before creation because final_construct reads it while create_instance is running.
        TwoPhase::next_result = c.final_construct;
        void* out = kGarbage;
        EXPECT_EQ(c.expected, TwoPhase::create_instance(nullptr, *c.iid, &out));
        if (SUCCEEDED(c.expected)) {
            ASSERT_NE(nullptr, out);
            // One release must destroy the object, showing that creation left no extra reference
            // from its own steps.
            EXPECT_EQ(0u, static_cast<ITestA*>(out)->Release());
            EXPECT_EQ(live, TwoPhase::live);
        } else {
            EXPECT_EQ(nullptr, out);
            EXPECT_EQ(live, TwoPhase::live);
            // On failure the caller has no pointer to release, so creation itself must have
            // destroyed the object and returned the module lock.
            EXPECT_EQ(start, lock_count());
        }
    }
    // Restores the shared setting, since the last row leaves it at E_OUTOFMEMORY for later users
    // of TwoPhase.
    TwoPhase::next_result = S_OK;
}

class ThrowingConstructor : public com::object<ThrowingConstructor, ITestA> {
public:
    static const com::qi_entry interface_map[];
    // A throwing constructor means this class's destructor never runs, so cleanup cannot rely on
    // it. The exception must be caught before it crosses the COM boundary.
    ThrowingConstructor() { throw std::bad_alloc(); }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
};
const com::qi_entry ThrowingConstructor::interface_map[] = {
    com::entry<ThrowingConstructor, ITestA>(IID_ITestA), {}};

TEST(ObjectCreation, ThrowingConstructorBecomesAnHresultAndReleasesItsLock) {
    const LONG start = lock_count();
    void* out = kGarbage;
    EXPECT_EQ(E_OUTOFMEMORY, ThrowingConstructor::create_instance(nullptr, IID_ITestA, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(start, lock_count());
}

// --- aggregation ---------------------------------------------------------------------------

TEST(ObjectAggregation, OnlyIUnknownMayBeAskedForWithAnOuter) {
    counting_unknown outer;
    const int live = Plain::live;
    void* out = kGarbage;
    EXPECT_EQ(CLASS_E_NOAGGREGATION, Plain::create_instance(&outer, IID_ITestA, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(live, Plain::live);
    EXPECT_EQ(0, outer.addrefs);
}

// Two counts are kept apart: the inner unknown counts the inner object itself, while interfaces
// obtained from it forward their calls to the outer.
TEST(ObjectAggregation, InnerUnknownHandsOutInterfacesThatDelegateToTheOuter) {
    counting_unknown outer;
    const LONG start = lock_count();
    const int live = Plain::live;
    IUnknown* inner = nullptr;
    ASSERT_EQ(S_OK, Plain::create_instance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)));
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(0, outer.addrefs) << "the inner unknown is the outer's own reference";

    // The inner unknown is non-delegating and answers itself for IUnknown.
    IUnknown* again = nullptr;
    ASSERT_EQ(S_OK, inner->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again)));
    EXPECT_EQ(inner, again);
    // The query raised the inner count from 1 to 2, and this release brings it back without
    // reaching the outer.
    EXPECT_EQ(1u, again->Release());

    ITestA* a = nullptr;
    ASSERT_EQ(S_OK, inner->QueryInterface(IID_ITestA, reinterpret_cast<void**>(&a)));
    ASSERT_NE(nullptr, a);
    // The addresses must differ, because IUnknown calls on the two pointers behave differently:
    // one acts on the inner, the other on the outer.
    EXPECT_NE(static_cast<void*>(inner), static_cast<void*>(a));
    EXPECT_EQ(1, outer.addrefs) << "the handed-out interface is counted on the outer";
    // The inner count stays at 1 even though an ITestA pointer is now out, since that reference
    // went to the outer.
    EXPECT_EQ(1u, static_cast<Plain*>(a)->ref_count());

    a->AddRef();
    a->Release();
    // Gives back the reference from the query. The outer has then seen two AddRefs, one from the
    // query and one explicit, matched by two releases.
    a->Release();
    EXPECT_EQ(2, outer.addrefs);
    EXPECT_EQ(2, outer.releases);

    void* b = kGarbage;
    const size_t queried = outer.queried.size();
    // Plain does implement ITestB, but the request goes to the outer, which answers only IUnknown
    // and ITestA. The recorded query shows that it was asked exactly once.
    EXPECT_EQ(E_NOINTERFACE, a->QueryInterface(IID_ITestB, &b)) << "the outer decides";
    ASSERT_EQ(queried + 1, outer.queried.size());
    EXPECT_EQ(IID_ITestB, outer.queried.back());
    EXPECT_EQ(1u, static_cast<Plain*>(a)->ref_count());

    // The inner unknown's last reference destroys the object and its lock, while the outer is left
    // with the one reference it started with.
    EXPECT_EQ(0u, inner->Release());
    EXPECT_EQ(live, Plain::live);
    EXPECT_EQ(start, lock_count());
    EXPECT_EQ(1u, outer.refs);
}

}  // namespace
