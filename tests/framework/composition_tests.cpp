// What later classes are composed from: typed interface entries, maps that go on in a base
// class's list, parts that share their owner's lifetime, make_self, the array builder and the
// owners of type descriptions.
#include <gtest/gtest.h>

#include "com/com_ptr.h"
#include "com/object.h"
#include "com/part.h"
#include "com/type_descriptions.h"
#include "com/variant_array.h"
#include "framework_testing.h"

// Builds small COM objects from the framework's pieces and checks the identity, lifetime and
// ownership they end up with. The UUID declarations tie an interface type to its IID, so that
// entries and queries can leave the IID out. Composed joins an object with a base that brings its
// own entry list, and two parts hang on a counting_unknown as their owner. The last tests hand
// over arrays and borrow type descriptions. Live, lock and reference counts show whether what was
// taken is given back.
__CRT_UUID_DECL(ITestA, 0x6e3c1a10, 0x52b4, 0x4c1e, 0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x01)
__CRT_UUID_DECL(ITestB, 0x6e3c1a10, 0x52b4, 0x4c1e, 0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x02)

// {6E3C1A10-52B4-4C1E-9A51-0F2D7E1B3A03}
constexpr GUID IID_ITestC = {0x6e3c1a10, 0x52b4, 0x4c1e, {0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x03}};
struct ITestC : IUnknown {
    virtual int STDMETHODCALLTYPE c() = 0;
};
// Repeats the value of IID_ITestC and must stay equal to it: queries by type use this one, while
// the parts' maps name the constant.
__CRT_UUID_DECL(ITestC, 0x6e3c1a10, 0x52b4, 0x4c1e, 0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x03)

namespace {

// A base with a common list, written once for every class made from it; the derived class puts
// one entry of its own in front. The base is not the first base of the object, so the chained
// cast must adjust the pointer.
struct padding {
    virtual ~padding() = default;
    // Gives the base some size, so ITestB does not sit at its start. On a 64-bit target that is 8
    // bytes of vtable pointer plus 24 of fill, and a cast that skipped the adjustment would land
    // in the padding.
    long long fill[3] = {};
};
template <class D>
class common_base : public padding, public ITestB {
public:
    // The entries are typed on common_base<D>, not on the whole object, so the step from the
    // object to this base has to be supplied by chain.
    static const com::qi_entry common_entries[];
    int STDMETHODCALLTYPE b() noexcept override { return 'b'; }
};
template <class D>
const com::qi_entry common_base<D>::common_entries[] = {com::entry<common_base<D>, ITestB>(), {}};

class Composed : public com::object<Composed, ITestA>, public common_base<Composed> {
public:
    static const com::qi_entry interface_map[];
    Composed() noexcept { ++live; }
    ~Composed() override { --live; }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }
    // ITestB's IUnknown members come from the object template.
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override { return object::QueryInterface(iid, out); }
    // Both interface branches have to share one count, or a reference taken through ITestB could
    // not be given back through ITestA.
    STDMETHOD_(ULONG, AddRef)() noexcept override { return object::AddRef(); }
    STDMETHOD_(ULONG, Release)() noexcept override { return object::Release(); }
    static inline int live = 0;
};
// There is no empty entry at the end here: the chained list goes on from this one and brings its
// own.
const com::qi_entry Composed::interface_map[] = {
    com::entry<Composed, ITestA>(),
    com::chain<Composed, common_base<Composed>>(common_base<Composed>::common_entries),
};

TEST(InterfaceMap, TypedEntriesAndChainedListsAnswerInOrderWithOneIdentity) {
    EXPECT_TRUE(IsEqualGUID(IID_ITestA, com::uuid_of<ITestA>()));
    com::com_ptr<ITestA> a;
    ASSERT_EQ(S_OK, Composed::create_instance(nullptr, IID_ITestA, a.put_void()));
    auto b = a.try_query<ITestB>();
    ASSERT_TRUE(b);
    EXPECT_EQ('b', b->b());  // the chained cast reached the right sub-object
    EXPECT_EQ('a', b.query<ITestA>()->a());
    auto unknown_from_a = a.query<IUnknown>(IID_IUnknown);
    auto unknown_from_b = b.query<IUnknown>(IID_IUnknown);
    // COM requires the same IUnknown pointer whichever interface is asked, although a and b point
    // to different sub-objects.
    EXPECT_EQ(unknown_from_a.get(), unknown_from_b.get());
    EXPECT_FALSE(a.try_query<ITestC>());
    EXPECT_THROW(a.query<ITestC>(), com::hr_error);
    // All four pointers must let go before the live count can reach 0.
    a = nullptr;
    b = nullptr;
    unknown_from_a = nullptr;
    unknown_from_b = nullptr;
    EXPECT_EQ(0, Composed::live);
}

TEST(InterfaceMap, MakeSelfHoldsTheClassWithTheModuleLocked) {
    const LONG before = lock_count();
    {
        // The pointer is typed as the class itself, which allows calls such as ref_count() that no
        // interface offers. It holds the only reference.
        com::com_ptr<Composed> self = com::make_self<Composed>();
        EXPECT_EQ(1u, self->ref_count());
        EXPECT_EQ(before + 1, lock_count());
        EXPECT_EQ('a', self->a());
    }
    EXPECT_EQ(before, lock_count());
    EXPECT_EQ(0, Composed::live);
}

// A part answers its own interfaces with an identity of its own and lives as long as its owner.
class OwnPart : public com::part<OwnPart, com::part_query::own_only, ITestC> {
public:
    static const com::qi_entry interface_map[];
    explicit OwnPart(IUnknown* owner) noexcept : part(owner) {}
    int STDMETHODCALLTYPE c() noexcept override { return 'c'; }
};
const com::qi_entry OwnPart::interface_map[] = {com::entry<OwnPart, ITestC>(IID_ITestC), {}};

// Differs from OwnPart in its query mode only: an interface missing from its own map is looked for
// on the owner instead of being refused.
class DelegatingPart : public com::part<DelegatingPart, com::part_query::then_owner, ITestC> {
public:
    static const com::qi_entry interface_map[];
    explicit DelegatingPart(IUnknown* owner) noexcept : part(owner) {}
    int STDMETHODCALLTYPE c() noexcept override { return 'C'; }
};
const com::qi_entry DelegatingPart::interface_map[] = {com::entry<DelegatingPart, ITestC>(IID_ITestC), {}};

TEST(Part, CountsOnItsOwnerAndAnswersItsOwnMapOrItsOwners) {
    counting_unknown owner;
    // Constructing a part adds no reference to its owner, so the owner must outlive it. Being
    // declared first, the owner is destroyed last.
    OwnPart own(&owner);
    DelegatingPart delegating(&owner);

    void* out = nullptr;
    ASSERT_EQ(S_OK, own.QueryInterface(IID_ITestC, &out));
    EXPECT_EQ(static_cast<ITestC*>(&own), out);
    // The query went to the part but is counted on the owner: its own reference plus this one make
    // 2.
    EXPECT_EQ(2u, owner.refs);
    static_cast<IUnknown*>(out)->Release();
    EXPECT_EQ(1u, owner.refs);

    ASSERT_EQ(S_OK, own.QueryInterface(IID_IUnknown, &out));
    EXPECT_EQ(static_cast<ITestC*>(&own), out);  // its own identity, not the owner's
    static_cast<IUnknown*>(out)->Release();
    // The owner does answer ITestA, as the delegating part shows below, so this refusal proves
    // that own_only does not ask it.
    EXPECT_EQ(E_NOINTERFACE, own.QueryInterface(IID_ITestA, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(E_POINTER, own.QueryInterface(IID_ITestC, nullptr));

    ASSERT_EQ(S_OK, delegating.QueryInterface(IID_ITestA, &out));
    EXPECT_EQ(static_cast<ITestA*>(&owner), out);
    static_cast<IUnknown*>(out)->Release();
    EXPECT_EQ(1u, owner.refs);
}

TEST(VariantArray, BuildsAOneDimensionalArrayAndHandsItOver) {
    // Valid indexes are 0 to 2. Slot 1 is left unset on purpose and must read back as VT_EMPTY.
    com::variant_array items(3);
    VARIANT number;
    V_VT(&number) = VT_I4;
    V_I4(&number) = 7;
    items.set(0, number);
    com::unique_variant text;
    V_VT(text.get()) = VT_BSTR;
    V_BSTR(text.get()) = SysAllocString(L"seven");
    items.set(2, *text.get());
    // Index 3 is one past the end and must throw instead of writing outside the array.
    EXPECT_THROW(items.set(3, number), com::hr_error);

    com::unique_variant out;
    // Ownership of the array moves into out, which frees it together with the copied string.
    items.detach_to(out.get());
    ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(out.get()));
    EXPECT_EQ(1u, SafeArrayGetDim(V_ARRAY(out.get())));
    LONG upper = 0;
    SafeArrayGetUBound(V_ARRAY(out.get()), 1, &upper);
    EXPECT_EQ(2, upper);
    // Declared after out, so this access ends before out frees the array.
    com::safearray_data<VARIANT> data(V_ARRAY(out.get()));
    EXPECT_EQ(7, V_I4(&data[0]));
    EXPECT_EQ(VT_EMPTY, V_VT(&data[1]));
    EXPECT_STREQ(L"seven", V_BSTR(&data[2]));
    EXPECT_NE(V_BSTR(text.get()), V_BSTR(&data[2]));  // a copy: both owners free their own

    com::variant_array doubles(2, VT_R8);
    doubles.set(1, 2.5);
    com::unique_variant point;
    doubles.detach_to(point.get());
    EXPECT_EQ(VT_ARRAY | VT_R8, V_VT(point.get()));
}

TEST(TypeDescriptions, OwnersGiveBackWhatTheyBorrowed) {
    com::com_ptr<ITypeLib> lib;
    ASSERT_EQ(S_OK, LoadTypeLib(L"stdole2.tlb", lib.put()));
    com::com_ptr<ITypeInfo> info;
    ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(IID_IDispatch, info.put()));
    // A borrowed description has to go back to the ITypeInfo that lent it. As info is declared
    // earlier, it is still alive when these owners are destroyed.
    com::type_attr attr;
    ASSERT_EQ(S_OK, attr.load(info.get()));
    EXPECT_EQ(TKIND_INTERFACE, attr->typekind);
    // Counts the methods IDispatch adds itself; the three inherited from IUnknown are not
    // included.
    EXPECT_EQ(4, attr->cFuncs);
    com::func_desc first;
    ASSERT_EQ(S_OK, first.load(info.get(), 0));
    EXPECT_EQ(FUNC_PUREVIRTUAL, first->funckind);
    // A FUNCDESC may be released only once, so the move must leave the source empty.
    com::func_desc moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(moved);
    com::func_desc missing;
    // Index 99 lies far beyond the four functions, and a failed load must leave the owner empty
    // with nothing to give back.
    EXPECT_NE(S_OK, missing.load(info.get(), 99));
    EXPECT_FALSE(missing);
    EXPECT_EQ(E_POINTER, missing.load(nullptr, 0));
}

}  // namespace
