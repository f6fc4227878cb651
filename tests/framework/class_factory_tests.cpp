// Class objects: a new instance per request, or one shared instance whose creation (and its
// failure) happens once.
#include <gtest/gtest.h>

#include "com/class_factory.h"
#include "framework_testing.h"

namespace {

// Exercises the class objects made by create_class_factory and create_singleton_factory through
// IClassFactory. Small test classes count their live instances or creation attempts, and
// lock_count() shows what the module's lock does meanwhile. These counters are static or
// module-wide and carry over between tests, so the checks compare with a value read at the start.
// Factories and instances are held as raw pointers, and each test has to release what it was
// given.
class Made : public com::object<Made, ITestA> {
public:
    static const com::qi_entry interface_map[];
    Made() noexcept { ++live; }
    ~Made() override { --live; }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    static inline int live = 0;
};
const com::qi_entry Made::interface_map[] = {com::entry<Made, ITestA>(IID_ITestA), {}};

// A singleton as the module declares it: the cache's reference holds no lock.
class Single : public com::object<Single, ITestA> {
public:
    // With this policy a lone reference leaves the module unlocked, and any further holders
    // together add one lock.
    static constexpr com::lock_policy kLockPolicy = com::lock_policy::while_shared;
    static const com::qi_entry interface_map[];
    Single() noexcept { ++live; }
    ~Single() override { --live; }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    static inline int live = 0;
};
const com::qi_entry Single::interface_map[] = {com::entry<Single, ITestA>(IID_ITestA), {}};

class Refused : public com::object<Refused, ITestA> {
public:
    static const com::qi_entry interface_map[];
    // Fails after the constructor has run, so creation ends with this code. The counter tells a
    // repeated attempt from a remembered failure, which look the same to the caller.
    HRESULT final_construct() noexcept {
        ++attempts;
        return E_ACCESSDENIED;
    }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    static inline int attempts = 0;
};
const com::qi_entry Refused::interface_map[] = {com::entry<Refused, ITestA>(IID_ITestA), {}};

using creator = HRESULT (*)(void*, REFIID, void**);

// The caller owns the returned reference. EXPECT is used because ASSERT cannot return from a
// function with a result; if creation fails, the caller gets whatever the call left in the
// pointer, which starts as null.
IClassFactory* make_factory(creator create) {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(S_OK, create(nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    return factory;
}

struct factory_kind {
    const char* name;
    creator create;
};
const factory_kind kFactories[] = {
    {"class_factory", &com::create_class_factory<Made>},
    {"singleton_factory", &com::create_singleton_factory<Single>},
};

TEST(ClassFactory, NullOutParameterIsRefused) {
    for (const factory_kind& kind : kFactories) {
        SCOPED_TRACE(kind.name);
        IClassFactory* factory = make_factory(kind.create);
        ASSERT_NE(nullptr, factory);
        EXPECT_EQ(E_POINTER, factory->CreateInstance(nullptr, IID_ITestA, nullptr));
        // A count of 0 shows that the refused call left no reference on the factory.
        EXPECT_EQ(0u, factory->Release());
    }
}

TEST(ClassFactory, HeldOnlyByItsOwnerItLeavesTheModuleUnlockedAndLockServerCounts) {
    for (const factory_kind& kind : kFactories) {
        SCOPED_TRACE(kind.name);
        const LONG start = lock_count();
        IClassFactory* factory = make_factory(kind.create);
        EXPECT_EQ(start, lock_count());
        EXPECT_EQ(S_OK, factory->LockServer(TRUE));
        EXPECT_EQ(start + 1, lock_count());
        EXPECT_EQ(S_OK, factory->LockServer(TRUE));
        EXPECT_EQ(start + 2, lock_count());
        // Each TRUE needs its own FALSE: the count goes from start + 2 back to start only after
        // both calls.
        EXPECT_EQ(S_OK, factory->LockServer(FALSE));
        EXPECT_EQ(S_OK, factory->LockServer(FALSE));
        EXPECT_EQ(start, lock_count());
        factory->AddRef();
        EXPECT_EQ(start + 1, lock_count()) << "a second holder keeps the module";
        factory->Release();
        EXPECT_EQ(0u, factory->Release());
        EXPECT_EQ(start, lock_count());
    }
}

TEST(ClassFactory, EveryRequestMakesANewInstance) {
    IClassFactory* factory = make_factory(&com::create_class_factory<Made>);
    const int live = Made::live;
    ITestA* first = nullptr;
    ITestA* second = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ITestA, reinterpret_cast<void**>(&first)));
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ITestA, reinterpret_cast<void**>(&second)));
    EXPECT_NE(first, second);
    EXPECT_EQ(live + 2, Made::live);
    // The out-parameter starts as a non-null junk value, so the check below proves that a failed
    // request clears it. The live count then shows that no instance is left over from the refused
    // interface.
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(nullptr, IID_IDispatch, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(live + 2, Made::live);
    first->Release();
    second->Release();
    factory->Release();
}

TEST(SingletonFactory, EveryRequestAnswersTheSameInstance) {
    const LONG start = lock_count();
    const int live = Single::live;
    IClassFactory* factory = make_factory(&com::create_singleton_factory<Single>);
    ITestA* first = nullptr;
    IUnknown* second = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ITestA, reinterpret_cast<void**>(&first)));
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&second)));
    // Both pointers are compared as IUnknown, the interface by which COM decides whether two
    // pointers mean the same object.
    EXPECT_EQ(static_cast<IUnknown*>(first), second);
    EXPECT_EQ(live + 1, Single::live);
    // The factory, first and second hold three references, yet the lock rises by one only: it
    // follows whether the instance is shared, not how many share it.
    EXPECT_EQ(start + 1, lock_count()) << "handed out, the instance is shared";
    first->Release();
    second->Release();
    EXPECT_EQ(start, lock_count()) << "held by the factory alone, it is not";
    // The factory's own reference keeps the instance alive between clients, so a later request
    // would get the same object.
    EXPECT_EQ(live + 1, Single::live);
    factory->Release();
    EXPECT_EQ(live, Single::live) << "the factory frees its instance";
    EXPECT_EQ(start, lock_count());
}

TEST(SingletonFactory, RefusesAggregation) {
    IClassFactory* factory = make_factory(&com::create_singleton_factory<Single>);
    counting_unknown outer;
    const int live = Single::live;
    void* out = reinterpret_cast<void*>(0x1234);
    // Asks for IUnknown, the one interface COM allows when aggregating, so the refusal can only
    // come from the outer object.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(&outer, IID_IUnknown, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(live, Single::live);
    factory->Release();
}

TEST(SingletonFactory, FailedCreationIsRememberedAndNotRetried) {
    IClassFactory* factory = make_factory(&com::create_singleton_factory<Refused>);
    const LONG start = lock_count();
    const int attempts = Refused::attempts;
    // Three requests make one attempt: the first failure is stored in the factory and given again
    // to the other two, with the out-parameter cleared each time.
    for (int request = 0; request < 3; ++request) {
        void* out = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(E_ACCESSDENIED, factory->CreateInstance(nullptr, IID_ITestA, &out));
        EXPECT_EQ(nullptr, out);
    }
    EXPECT_EQ(attempts + 1, Refused::attempts);
    EXPECT_EQ(start, lock_count());
    EXPECT_EQ(0u, factory->Release());
}

}  // namespace
