// Every record kind's properties written as XML and read back: the graph read is the graph
// written, compared through the records' own properties, not through the text.
#include "definition_graphs.h"

namespace defser_test {
namespace {

// Writes record graphs as XML, reads them back and compares the two graphs by their dumps. The
// fixture's one check serves the tests that cover whole bodies; the later tests look at single
// properties of the graph read back, where an exact bit, a decimal point or an order matters.
// Graphs are built bottom up: a child record is filled, then put into its parent, and the root is
// a Material.
class RoundTripTest : public GraphTest {
protected:
    void expectRoundTrip(IDispatch* root) {
        const std::wstring xml = write(root);
        hostcom::variant back;
        ASSERT_HRESULT_SUCCEEDED(read(xml, back)) << takeErrorInfo().text;
        // The type is asserted before V_DISPATCH reads the variant's union, which holds an object
        // pointer only for VT_DISPATCH.
        ASSERT_EQ(back.vt(), VT_DISPATCH);
        // Comparing dumps rather than pointers is needed, since reading builds new records.
        EXPECT_EQ(dump(root), dump(V_DISPATCH(&back.get())));
        // Written again, the text is the same.
        EXPECT_EQ(xml, write(V_DISPATCH(&back.get())));
    }
};

TEST_F(RoundTripTest, PhysicalBodyWithEveryMapAndTextureKind) {
    hostcom::ref<IDispatch> root = physicalMaterial();
    expectRoundTrip(root.get());
}

TEST_F(RoundTripTest, ShaderBodyOfEachKind) {
    for (int kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        hostcom::ref<IDispatch> root = shaderMaterial(kind);
        expectRoundTrip(root.get());
    }
}

TEST_F(RoundTripTest, BodiesThatCarryOnlyTheirName) {
    for (const wchar_t* kind : {L"OtherBody1", L"OtherBody2", L"OtherBody3"}) {
        SCOPED_TRACE(kind);
        hostcom::ref<IDispatch> root = filled(L"Material");
        putRecord(root.get(), L"body", filled(kind).get());
        expectRoundTrip(root.get());
    }
}

TEST_F(RoundTripTest, EveryRecordKindAppearsInTheText) {
    // The texts are simply strung together; the result is no single XML document and is only
    // searched, never read back.
    std::wstring xml = write(physicalMaterial().get());
    for (const wchar_t* kind : {L"OtherBody1", L"OtherBody2", L"OtherBody3"}) {
        hostcom::ref<IDispatch> root = filled(L"Material");
        putRecord(root.get(), L"body", filled(kind).get());
        xml += write(root.get());
    }
    for (int kind = 1; kind <= 7; ++kind) xml += write(shaderMaterial(kind).get());
    for (const std::wstring& element : kRecordElements) {
        // The name must be followed by a space, ">" or "/>", so that a longer element name
        // beginning with the same letters does not count. A search for "<Material" alone would
        // also accept any element whose name merely starts with Material.
        const bool found = xml.find(L"<" + element + L" ") != std::wstring::npos ||
                           xml.find(L"<" + element + L">") != std::wstring::npos ||
                           xml.find(L"<" + element + L"/>") != std::wstring::npos;
        EXPECT_TRUE(found) << element;
    }
}

TEST_F(RoundTripTest, RealsComeBackExactly) {
    // Values whose short decimal forms differ from what a 15-digit writer would give.
    for (float value : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, 1.0e-45f, -0.0f}) {
        hostcom::ref<IDispatch> root = create(L"Material");
        hostcom::ref<IDispatch> c = create(L"Classification");
        ASSERT_HRESULT_SUCCEEDED(put(c.get(), L"formatVersion", floatValue(value)));
        ASSERT_HRESULT_SUCCEEDED(putRecord(root.get(), L"classification", c.get()));
        hostcom::variant back;
        ASSERT_HRESULT_SUCCEEDED(read(write(root.get()), back));
        Var c2 = get(V_DISPATCH(&back.get()), L"classification");
        Var v = get(V_DISPATCH(&c2.get()), L"formatVersion");
        ASSERT_EQ(v.vt(), VT_R4);
        // The bits are compared, not the values: -0.0f == 0.0f holds, so a lost sign would pass an
        // ordinary comparison. The same check catches 1.0e-45f, the smallest denormal, being
        // flushed to zero.
        EXPECT_EQ(0, memcmp(&V_R4(&v.get()), &value, sizeof value)) << value;
    }
}

TEST_F(RoundTripTest, RealsAreWrittenWithAPointOnEveryLocale) {
    const LCID before = GetThreadLocale();
    // German writes the decimal separator as a comma, so a writer or reader that follows the
    // thread locale would produce or expect "1,5".
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    hostcom::ref<IDispatch> root = create(L"Material");
    hostcom::ref<IDispatch> c = create(L"Classification");
    put(c.get(), L"formatVersion", floatValue(1.5f));
    putRecord(root.get(), L"classification", c.get());
    const std::wstring xml = write(root.get());
    hostcom::variant back;
    // The result is only kept here and asserted after the locale is restored; an ASSERT returns at
    // once and would leave the German locale to the tests that follow on this thread.
    HRESULT hr = read(xml, back);
    SetThreadLocale(before);
    EXPECT_NE(xml.find(L"formatVersion=\"1.5\""), std::wstring::npos);
    ASSERT_HRESULT_SUCCEEDED(hr);
    Var c2 = get(V_DISPATCH(&back.get()), L"classification");
    Var v = get(c2.record(), L"formatVersion");
    EXPECT_EQ(V_R4(&v.get()), 1.5f);
}

TEST_F(RoundTripTest, ListsKeepTheirOrder) {
    hostcom::ref<IDispatch> maps = create(L"MapList");
    // The channels are in neither rising nor falling order, so a sorted list (1, 6, 8, 9) or a
    // reversed one (6, 8, 1, 9) would both fail.
    for (LONG channel : {9, 1, 8, 6}) {
        hostcom::ref<IDispatch> slot = create(L"MapSlot");
        put(slot.get(), L"channel", longValue(channel));
        add(maps.get(), L"slots", slot.get());
    }
    hostcom::ref<IDispatch> body = create(L"ArchitecturalMaterial");
    putRecord(body.get(), L"maps", maps.get());
    hostcom::ref<IDispatch> root = create(L"Material");
    putRecord(root.get(), L"body", body.get());
    hostcom::variant back;
    ASSERT_HRESULT_SUCCEEDED(read(write(root.get()), back));
    const std::wstring text = dump(V_DISPATCH(&back.get()));
    // The semicolon closes the number, so that a longer one starting with 1 is not taken for
    // channel 1.
    const size_t nine = text.find(L"channel=9"), one = text.find(L"channel=1;"), eight = text.find(L"channel=8"),
                 six = text.find(L"channel=6");
    // Only the last position needs this check. npos is the largest size_t, so a missing 9, 1 or 8
    // fails one of the comparisons below, while a missing 6 would satisfy eight < six.
    ASSERT_NE(six, std::wstring::npos);
    EXPECT_LT(nine, one);
    EXPECT_LT(one, eight);
    EXPECT_LT(eight, six);
}

}  // namespace
}  // namespace defser_test
