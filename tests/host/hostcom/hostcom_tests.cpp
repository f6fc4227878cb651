// The host's COM helpers: every owner gives back exactly what it holds, once, on every path.
#include <gtest/gtest.h>

#include <utility>

#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/safearray.h"
#include "hostcom/string_lists.h"
#include "hostcom/variant.h"

namespace {

// Counts its references; answers IUnknown and IPersist only. Lives on the test's stack.
class counted final : public IPersist {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown || iid == IID_IPersist ? static_cast<IPersist*>(this) : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override {
        *id = GUID_NULL;
        return S_OK;
    }
    ULONG refs = 0;
};

TEST(HostRef, ReleasesWhatItHoldsOnceWhetherResetMovedOrDropped) {
    counted obj;
    {
        hostcom::ref<IPersist> a(&obj);
        EXPECT_EQ(1u, obj.refs);
        hostcom::ref<IPersist> b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(1u, obj.refs) << "a move hands the reference on";
        a = std::move(b);
        EXPECT_EQ(1u, obj.refs);
        hostcom::ref<IPersist> c(&obj);
        *c.put() = nullptr;
        EXPECT_EQ(1u, obj.refs) << "put() releases what was held";
    }
    EXPECT_EQ(0u, obj.refs);

    hostcom::ref<IPersist> kept(&obj);
    IPersist* raw = kept.detach();
    EXPECT_FALSE(kept);
    EXPECT_EQ(1u, obj.refs) << "detach() hands the reference out";
    hostcom::ref<IPersist> again;
    again.attach(raw);
    again.reset();
    EXPECT_EQ(0u, obj.refs);
}

TEST(HostRef, TypedQueryAnswersTheInterfaceOrNothing) {
    counted obj;
    hostcom::ref<IUnknown> unk(&obj);
    {
        auto persist = unk.query<IPersist>();
        ASSERT_TRUE(persist);
        EXPECT_EQ(static_cast<IPersist*>(&obj), persist.get());
        EXPECT_EQ(2u, obj.refs);
        EXPECT_FALSE(unk.query<IDispatch>());
        EXPECT_FALSE(hostcom::query<IDispatch>(&obj));
        EXPECT_FALSE(hostcom::query<IPersist>(nullptr));
        EXPECT_FALSE(hostcom::ref<IUnknown>().query<IPersist>());
    }
    EXPECT_EQ(1u, obj.refs) << "a miss leaves no reference behind";
}

TEST(HostBstr, KeepsTheWholeTextAndCopiesNullAsEmpty) {
    const std::wstring text(L"a\0b", 3);
    hostcom::bstr owned(text);
    ASSERT_TRUE(owned.ok());
    EXPECT_EQ(3u, SysStringLen(owned.get()));
    EXPECT_EQ(text, owned.str());

    hostcom::bstr copy = hostcom::bstr::copy_of(nullptr);
    ASSERT_TRUE(copy.ok()) << "a copy of a null BSTR is an empty BSTR, not null";
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(std::wstring(), hostcom::bstr().str());

    hostcom::bstr moved(std::move(owned));
    EXPECT_FALSE(owned.ok());
    BSTR raw = moved.detach();
    EXPECT_EQ(text, hostcom::bstr::text_of(raw));
    SysFreeString(raw);
}

TEST(HostVariant, ClearsOnPutAndAtTheEndAndMovesOutOnDetach) {
    counted obj;
    VARIANT out;
    VariantInit(&out);
    {
        hostcom::variant v;
        V_VT(v.ptr()) = VT_UNKNOWN;
        V_UNKNOWN(v.ptr()) = &obj;
        obj.AddRef();
        v.put();
        EXPECT_EQ(0u, obj.refs) << "put() clears what was held";
        EXPECT_EQ(VT_EMPTY, v.vt());
        V_VT(v.ptr()) = VT_UNKNOWN;
        V_UNKNOWN(v.ptr()) = &obj;
        obj.AddRef();
        v.detach_to(&out);
        EXPECT_EQ(VT_EMPTY, v.vt());
    }
    EXPECT_EQ(1u, obj.refs) << "the detached value keeps its reference";
    VariantClear(&out);
    EXPECT_EQ(0u, obj.refs);
}

TEST(HostArrayBuilder, HandsOnAVectorFromZeroOrDestroysItWithItsElements) {
    counted obj;
    {
        hostcom::array_builder unused(VT_UNKNOWN, 2);
        ASSERT_EQ(S_OK, unused.put(0, static_cast<IUnknown*>(&obj)));
        EXPECT_EQ(1u, obj.refs);
    }
    EXPECT_EQ(0u, obj.refs) << "an array never handed on is destroyed with its elements";

    hostcom::array_builder numbers(VT_R8, 3);
    for (LONG i = 0; i < 3; ++i) ASSERT_EQ(S_OK, numbers.put_value(i, 0.5 * i));
    EXPECT_EQ(DISP_E_BADINDEX, numbers.put_value(3, 1.0));
    hostcom::variant v;
    ASSERT_EQ(S_OK, numbers.into(v.put()));
    EXPECT_EQ(VT_ARRAY | VT_R8, v.vt());
    SAFEARRAY* sa = V_ARRAY(&v.get());
    LONG lo = -1, hi = -1;
    SafeArrayGetLBound(sa, 1, &lo);
    SafeArrayGetUBound(sa, 1, &hi);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(2, hi);
    double last = 0;
    LONG at = 2;
    SafeArrayGetElement(sa, &at, &last);
    EXPECT_EQ(1.0, last);
    EXPECT_EQ(E_OUTOFMEMORY, numbers.into(v.put())) << "the array was handed on once";
}

TEST(HostStringLists, FreeEverythingAndLeaveTheListsEmpty) {
    hostcom::string_lists lists;
    lists.strings.cElems = 2;
    lists.strings.pElems = static_cast<LPOLESTR*>(CoTaskMemAlloc(2 * sizeof(LPOLESTR)));
    lists.strings.pElems[0] = SysAllocString(L"Off");
    lists.strings.pElems[1] = nullptr;
    lists.cookies.cElems = 1;
    lists.cookies.pElems = static_cast<DWORD*>(CoTaskMemAlloc(sizeof(DWORD)));
    lists.cookies.pElems[0] = 7;
    EXPECT_EQ(2u, lists.text_count());
    EXPECT_EQ(1u, lists.size()) << "only the entries both lists hold";
    EXPECT_EQ(L"Off", lists.text(0));
    EXPECT_EQ(L"", lists.text(1));
    EXPECT_EQ(7u, lists.cookie(0));

    hostcom::free_string_lists(&lists.strings, &lists.cookies);
    EXPECT_EQ(0u, lists.strings.cElems);
    EXPECT_FALSE(lists.strings.pElems);
    EXPECT_FALSE(lists.cookies.pElems);
    EXPECT_EQ(0u, lists.size());
    hostcom::free_string_lists(nullptr, nullptr);  // either may be missing
}

}  // namespace
