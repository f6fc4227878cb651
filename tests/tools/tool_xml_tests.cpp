// The tool-data XML pieces, called directly: child lookup, attributes, and the "Color" and
// "Layer" rules over small fixtures, and the walk over a tool element.
#include "VeloHost.h"
#include "tool_fixture.h"
#include "tools/tool_color_layer.h"
#include "tools/tool_data.h"
#include "tools/tool_properties.h"
#include "tools/tool_xml.h"

using namespace tooltest;

namespace {

std::wstring name_of(IXMLDOMNode* node) {
    if (!node) return L"<none>";
    com::unique_bstr name;
    node->get_nodeName(name.put());
    return text(name.get());
}

}  // namespace

TEST(ToolXml, FindChildComparesWithoutCaseAndMatchesAChildThatBeginsTheName) {
    auto node = xml_node(L"<T><!--note--><Shadows id='1'/><ShadowShape id='2'/><shadowsX id='3'/></T>");
    struct Case {
        const wchar_t* wanted;
        const wchar_t* found;
    } cases[] = {
        {L"Shadows", L"Shadows"},
        {L"shadows", L"Shadows"},
        {L"ShadowShape", L"Shadows"},  // "Shadows" stands first and begins it
        {L"SHADOWSX", L"Shadows"},
        {L"Shadow", L"<none>"},  // no child is that short
        {L"Other", L"<none>"},
    };
    // A child matches when its whole name begins the wanted name, and the first such child in
    // document order wins even if a later one fits exactly. For "SHADOWSX" the seven letters of
    // "Shadows" already match, so "shadowsX" is not reached. "Shadow" has six letters, fewer than
    // each child name here, so nothing can begin it.
    for (const Case& c : cases) EXPECT_EQ(c.found, name_of(tool_xml::find_child(node.get(), c.wanted).get())) << c.wanted;
    auto leaf = xml_node(L"<T/>");
    EXPECT_FALSE(tool_xml::find_child(leaf.get(), L"T"));
}

TEST(ToolXml, CreateChildAppendsAnElementThroughTheOwnerDocument) {
    auto node = xml_node(L"<T><A/></T>");
    auto made = tool_xml::create_child(node.get(), L"B");
    EXPECT_EQ(L"B", name_of(made.get()));
    EXPECT_EQ(L"A,B", child_names(node.get()));
    EXPECT_EQ(name_of(made.get()), name_of(tool_xml::find_or_create_child(node.get(), L"B").get()));
    EXPECT_EQ(L"A,B", child_names(node.get())) << "found, not made again";

    com::com_ptr<IXMLDOMDocument> doc;
    node->get_ownerDocument(doc.put());
    auto docNode = doc.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
    com::com_ptr<IXMLDOMElement> root;
    doc->get_documentElement(root.put());
    auto rootNode = root.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
    // A document can hold only one root element, so the old root has to go before C can be
    // appended at document level.
    docNode->removeChild(rootNode.get(), nullptr);
    // The owner document of a document node is null, so here create_child has to use the node
    // itself to make the element.
    EXPECT_EQ(L"C", name_of(tool_xml::create_child(docNode.get(), L"C").get())) << "the document makes its own";
}

TEST(ToolXml, AttributesReadAsTheirTypesWithoutTheLocale) {
    auto node = xml_node(L"<T i='12abc' r='2.5' e='1e-3' bad='2,5' s='abcdef'/>");
    long i = -1;
    EXPECT_TRUE(tool_xml::read_int(node.get(), L"i", &i));
    // An integer is read from the leading digits and the rest is dropped, so "12abc" gives 12 and
    // still counts as success. Reals are stricter: "2,5" below is refused as a whole instead of
    // being read as 2.
    EXPECT_EQ(12, i);
    EXPECT_FALSE(tool_xml::read_int(node.get(), L"I", &i)) << "attribute names are exact";
    double r = -1;
    EXPECT_TRUE(tool_xml::read_real(node.get(), L"r", &r));
    EXPECT_EQ(2.5, r);
    EXPECT_TRUE(tool_xml::read_real(node.get(), L"e", &r));
    EXPECT_EQ(1e-3, r);
    EXPECT_FALSE(tool_xml::read_real(node.get(), L"bad", &r)) << "a comma is no decimal point";
    EXPECT_EQ(1e-3, r) << "a refused value leaves the output";
    std::wstring s;
    // The limit of 4 counts the terminating null: three of the six characters of "abcdef" are
    // kept, and the cut is reported as success.
    EXPECT_TRUE(tool_xml::read_string(node.get(), L"s", 4, &s));
    EXPECT_EQ(L"abc", s);
    EXPECT_FALSE(tool_xml::read_string(node.get(), L"missing", 4, &s));
}

TEST(ToolXml, RealValuesAreWrittenSoThatEveryDigitReadsBack) {
    auto node = xml_node(L"<T/>");
    const double values[] = {1 / 0.09290304, 0.1, -1e-300, 123456789.123456789, 2.0};
    for (double v : values) {
        VARIANT value;
        VariantInit(&value);
        V_VT(&value) = VT_R8;
        V_R8(&value) = v;
        tool_xml::write_value(node.get(), L"PropertyValue", value);
        double back = 0;
        EXPECT_TRUE(tool_xml::read_real(node.get(), L"PropertyValue", &back));
        // The comparison is exact. A double can need 17 significant decimal digits to survive the
        // trip through text, so writing fewer would fail here for some of the values.
        EXPECT_EQ(v, back) << attribute(node.get(), nullptr, L"PropertyValue");
    }
    EXPECT_THROW(tool_xml::write_int(nullptr, L"x", 1), com::hr_error);
}

TEST(ToolColorXml, ColourIsWrittenAsTrueColorWithTheNamesItHas) {
    XrCmColor color;
    color.setRGB(10, 20, 30);
    color.setNames(L"Gold", nullptr);
    auto element = xml_node(L"<Color/>");
    tool_color::save(element.get(), color);
    EXPECT_EQ(L"TrueColor", child_names(element.get()));
    EXPECT_EQ(L"ColorValue,ColorName", child_names(select(element.get(), L"TrueColor").get())) << "no empty book";
    // The cast to long, which has 32 bits on Windows, means that a colour value with its top bit
    // set is written as a negative decimal number.
    EXPECT_EQ(std::to_wstring(static_cast<long>(color.color())),
              attribute(element.get(), L"TrueColor/ColorValue", L"Color"));
    EXPECT_EQ(L"Gold", attribute(element.get(), L"TrueColor/ColorName", L"Color"));
    EXPECT_EQ(L"<absent>", attribute(element.get(), nullptr, L"PropertyValue"));

    XrCmColor back;
    long unspecified = 1;
    tool_color::load(element.get(), back, unspecified);
    EXPECT_EQ(color, back);
    EXPECT_EQ(L"", back.bookName());
    EXPECT_EQ(0, unspecified) << "ColorValue without Unspecified clears the flag";
}

TEST(ToolColorXml, LoadKeepsTheStagingColourWithoutTrueColorAndReadsTheFlag) {
    XrCmColor staging;
    staging.setColorIndex(3);
    long unspecified = 1;
    // PropertyValue on the Color element is not a source of colour: without a TrueColor child,
    // index 3 and the flag both stay as they were.
    auto none = xml_node(L"<Color PropertyValue='5'/>");
    tool_color::load(none.get(), staging, unspecified);
    EXPECT_EQ(3, staging.colorIndex());
    EXPECT_EQ(1, unspecified);

    auto flagged = xml_node(
        L"<Color><TrueColor><ColorValue Color='-1023410171' Unspecified='1'/><ColorBook Color='Book'/></TrueColor></Color>");
    tool_color::load(flagged.get(), staging, unspecified);
    EXPECT_EQ(1, unspecified);
    // The signed text turns back into the unsigned value: 4294967296 - 1023410171 = 3271557125,
    // which is 0xC3000005.
    EXPECT_EQ(0xC3000005u, staging.color());
    EXPECT_EQ(L"", staging.colorName());
    EXPECT_EQ(L"Book", staging.bookName());
}

TEST(ToolColorXml, ColourObjectsCarryTheStagingColour) {
    XrCmColor staging;
    staging.setRGB(1, 2, 3);
    staging.setNames(L"Name", L"Book");
    com::com_ptr<IDispatch> object;
    ASSERT_EQ(S_OK, tool_color::make_object(staging, true, object.put()));
    com::unique_variant value;
    V_VT(value.get()) = VT_DISPATCH;
    // detach hands the object's reference to the variant, which then releases it; the emptied
    // pointer can receive the second object below.
    V_DISPATCH(value.get()) = object.detach();
    XrCmColor copy;
    ASSERT_EQ(S_OK, tool_color::from_variant(value.get(), copy));
    EXPECT_EQ(staging, copy);

    ASSERT_EQ(S_OK, tool_color::make_object(staging, false, object.put()));
    auto plain = object.try_query<IVeloXrCmColor>(IID_IVeloXrCmColor);
    com::unique_bstr name;
    ASSERT_EQ(S_OK, plain->get_ColorName(name.put()));
    EXPECT_EQ(L"", com::bstr_view(name.get())) << "the value only";

    com::unique_variant number;
    V_VT(number.get()) = VT_I4;
    EXPECT_EQ(E_FAIL, tool_color::from_variant(number.get(), copy));
    com::unique_variant nothing;
    V_VT(nothing.get()) = VT_DISPATCH;
    EXPECT_EQ(E_FAIL, tool_color::from_variant(nothing.get(), copy));
}

TEST(ToolLayerXml, UnspecifiedIsWrittenBeforeTheValueAndReadBack) {
    auto element = xml_node(L"<Layer/>");
    com::unique_variant value;
    V_VT(value.get()) = VT_BSTR;
    V_BSTR(value.get()) = SysAllocString(L"Walls");
    tool_layer::save(element.get(), 1, *value.get());
    com::com_ptr<IXMLDOMNamedNodeMap> attributes;
    ASSERT_EQ(S_OK, element->get_attributes(attributes.put()));
    com::com_ptr<IXMLDOMNode> first;
    ASSERT_EQ(S_OK, attributes->get_item(0, first.put()));
    EXPECT_EQ(L"Unspecified", name_of(first.get()));
    EXPECT_EQ(L"Walls", attribute(element.get(), nullptr, L"PropertyValue"));

    long flag = 0;
    tool_layer::load_flag(element.get(), flag);
    EXPECT_EQ(1, flag);
    auto bare = xml_node(L"<Layer PropertyValue='x'/>");
    // flag still holds 1 from the load above, so an element without Unspecified has to clear it,
    // not leave it.
    tool_layer::load_flag(bare.get(), flag);
    EXPECT_EQ(0, flag);
}

TEST(ToolDataSteps, ReloadVisitsOnlyTheListedPositionsWhoseElementsExist) {
    const std::vector<tool_property> list = {{L"LightType", 1, VT_I4}, {L"Status", 2, VT_BOOL}, {L"Shadows", 3, VT_BOOL}};
    std::vector<int> visited;
    const tool_data::property_step record = [&](IXMLDOMNode*, int position) {
        visited.push_back(position);
        return S_OK;
    };
    auto data = xml_node(L"<ToolData><Tool><LightType/><Shadows/></Tool></ToolData>");
    const int positions[] = {1, 2};
    EXPECT_EQ(S_OK, tool_data::reload(data.get(), list, positions, record));
    EXPECT_EQ(std::vector<int>{1}, visited) << "Status has no element, Shadows is not to be reloaded";
    visited.clear();
    // A full load is not limited to chosen positions: it visits 1 and 3 in list order and passes
    // over Status, which has no element, without failing.
    EXPECT_EQ(S_OK, tool_data::load(data.get(), list, record));
    EXPECT_EQ((std::vector<int>{1, 3}), visited);
    visited.clear();
    // LightType sits directly under ToolData here. Properties are looked for under the Tool child,
    // so nothing is visited and the result is still S_OK.
    auto bare = xml_node(L"<ToolData><LightType/></ToolData>");
    EXPECT_EQ(S_OK, tool_data::reload(bare.get(), list, positions, record));
    EXPECT_TRUE(visited.empty());
    EXPECT_EQ(E_INVALIDARG, tool_data::reload(nullptr, list, positions, record));
}

namespace {

// Keeps what a put receives.
struct recording_dispatch final : IDispatch {
    STDMETHOD(QueryInterface)(REFIID, void** out) noexcept override { return *out = nullptr, E_NOINTERFACE; }
    // The counts are fixed because the object lives on the test's stack: no Release may ever
    // delete it.
    STDMETHOD_(ULONG, AddRef)() noexcept override { return 2; }
    STDMETHOD_(ULONG, Release)() noexcept override { return 1; }
    STDMETHOD(GetTypeInfoCount)(UINT*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                      UINT*) noexcept override {
        put_id = id;
        put_lcid = lcid;
        put_flags = flags;
        // A property put passes its new value as the single named argument DISPID_PROPERTYPUT; an
        // automation object may reject a put without it.
        named = params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
        VariantCopy(received.put(), &params->rgvarg[0]);
        return S_OK;
    }
    DISPID put_id = 0;
    LCID put_lcid = 0;
    WORD put_flags = 0;
    bool named = false;
    com::unique_variant received;
};

}  // namespace

TEST(ToolPropertyPut, NumberTextForARealPutIsReadWithoutTheLocale) {
    recording_dispatch tool;
    com::unique_variant value;
    V_VT(value.get()) = VT_BSTR;
    V_BSTR(value.get()) = SysAllocString(L"10.763910416709722");
    ASSERT_EQ(S_OK, tool_invoke::put(&tool, {L"FrontPlane", 5, VT_R8}, *value.get()));
    EXPECT_EQ(5, tool.put_id);
    EXPECT_EQ(0x400u, tool.put_lcid);
    EXPECT_EQ(DISPATCH_PROPERTYPUT, tool.put_flags);
    EXPECT_TRUE(tool.named);
    // The text has become a double before the call, so the object has nothing left to parse under
    // the LCID it is given.
    ASSERT_EQ(VT_R8, V_VT(tool.received.get()));
    EXPECT_EQ(1 / 0.09290304, V_R8(tool.received.get()));

    ASSERT_EQ(S_OK, tool_invoke::put(&tool, {L"LensLength", 1, VT_BSTR}, *value.get()));
    EXPECT_EQ(VT_BSTR, V_VT(tool.received.get())) << "a text property gets its text";
    tool.put_id = 0;
    // Index 2 is the decimal point of the text. put_id was reset just above so that a call made in
    // spite of the error would show as 5.
    V_BSTR(value.get())[2] = L',';
    EXPECT_EQ(E_INVALIDARG, tool_invoke::put(&tool, {L"FrontPlane", 5, VT_R8}, *value.get()))
        << "no number: a locale would read \"10,7...\" as a group separator";
    EXPECT_EQ(0, tool.put_id) << "nothing is put";
}

// An integer or Boolean put may take a plain integer text typed, but only as the type
// information's own conversion of the text would have given it; any other text goes as it is.
TEST(ToolPropertyPut, IntegerTextGoesTypedOnlyAsItsConversionWouldGiveIt) {
    // "-40000" lies below the VT_I2 minimum of -32768, so for that type it must stay text, while
    // both 32-bit types can take it as a number. A lone "-" has no number in it at all.
    const wchar_t* texts[] = {L"7", L"-12", L"0", L"-0", L"007", L"123456789", L"-40000", L"1.5",
                              L" 3", L"+3", L"1234567890", L"", L"-", L"2e3"};
    for (VARTYPE type : {VARTYPE(VT_I4), VARTYPE(VT_INT), VARTYPE(VT_I2), VARTYPE(VT_BOOL)})
        for (const wchar_t* text : texts) {
            recording_dispatch tool;
            com::unique_variant value;
            V_VT(value.get()) = VT_BSTR;
            V_BSTR(value.get()) = SysAllocString(text);
            ASSERT_EQ(S_OK, tool_invoke::put(&tool, {L"Number", 3, type}, *value.get()));
            const VARIANT& got = *tool.received.get();
            // Leaving the text alone is accepted for each type, because the receiver's own
            // conversion then decides. Only a typed value has to prove itself below.
            if (V_VT(&got) == VT_BSTR) {
                EXPECT_STREQ(text, V_BSTR(&got));
                continue;
            }
            com::unique_variant converted;
            // This is a check too: had a text without a valid conversion been sent typed, such as
            // "-40000" for VT_I2, VariantChangeType would fail here.
            ASSERT_EQ(S_OK, VariantChangeType(converted.put(), value.get(), 0, type)) << text;
            ASSERT_EQ(type, V_VT(&got)) << text;
            // Each type is compared through its own union member, with V_I4 serving both 32-bit
            // types. For VT_BOOL a typed "7" has to arrive as VARIANT_TRUE, which is -1, and not
            // as 7.
            if (type == VT_I2) EXPECT_EQ(V_I2(converted.get()), V_I2(&got)) << text;
            else if (type == VT_BOOL) EXPECT_EQ(V_BOOL(converted.get()), V_BOOL(&got)) << text;
            else EXPECT_EQ(V_I4(converted.get()), V_I4(&got)) << text;
        }
}
