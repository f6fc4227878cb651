// Text that is not a definition is refused with error info naming the record (or the serializer)
// that refused, and no graph comes back.
#include <limits>

#include "definition_graphs.h"

namespace defser_test {
namespace {

struct Case {
    const char* what;
    std::wstring text;
    const IID* source;
    const wchar_t* words;  // a piece of the error text
};

std::wstring nested(int depth) {
    // ColourValue records inside each other: each is one record deeper.
    std::wstring open, close;
    for (int i = 0; i < depth; ++i) {
        open += L"<value><ColourValue>";
        close = L"</ColourValue></value>" + close;
    }
    return L"<Material><body><ArchitecturalMaterial><physical><PhysicalParameters><diffuseColour><ColourValue>" +
           open + L"<value><IntegerColour red=\"1\"/></value>" + close +
           L"</ColourValue></diffuseColour></PhysicalParameters></physical></ArchitecturalMaterial></body></Material>";
}

std::wstring repeated(const std::wstring& piece, size_t n) {
    std::wstring text;
    for (size_t i = 0; i < n; ++i) text += piece;
    return text;
}

std::wstring attributes(int n) {
    std::wstring text;
    for (int i = 0; i < n; ++i) text += L"a" + std::to_wstring(i) + L"=\"1\" ";
    return text;
}

class RefusalTest : public GraphTest {};

// Text at the limits is parsed (and then judged as a definition); the limits themselves refuse
// only what lies beyond them, whatever the comments, instructions and character data around.
TEST_F(RefusalTest, TextAtTheLimitsIsReadAsADefinition) {
    const std::wstring cases[] = {
        L"<Material description=\"" + std::wstring(1024 * 1024, L'x') + L"\"/>",
        L"<!--" + repeated(L"<x a='1'/>", 30000) + L"--><?pi <y/> ?><Material description=\"a&gt;b\"/>",
        L"<Material description='>>>\"' application=\"'\"/>",
    };
    for (const std::wstring& text : cases) {
        hostcom::variant root;
        EXPECT_HRESULT_SUCCEEDED(read(text, root)) << std::string(text.begin(), text.begin() + 60);
    }
    hostcom::variant root;
    EXPECT_TRUE(FAILED(read(L"<Material " + attributes(256) + L"/>", root)));
    EXPECT_EQ(std::wstring::npos, takeErrorInfo().text.find(L"more than 256"));  // refused as unknown attributes
}

TEST_F(RefusalTest, EachRefusalNamesItsRecordAndGivesNoGraph) {
    const std::wstring good = write(physicalMaterial().get());
    const Case cases[] = {
        {"empty text", L"", &IID_IXrDefinitionSerializer, L"not well-formed"},
        {"not XML", L"a material", &IID_IXrDefinitionSerializer, L"not well-formed"},
        {"truncated", good.substr(0, good.size() / 2), &IID_IXrDefinitionSerializer, L"not well-formed"},
        {"lone surrogate", L"<Material description=\"\xD83D\"/>", &IID_IXrDefinitionSerializer, L"cannot carry"},
        {"control character", L"<Material description=\"\x01\"/>", &IID_IXrDefinitionSerializer, L"cannot carry"},
        {"other document", L"<Catalog><Material/></Catalog>", &IID_IXrDefinitionSerializer, L"not a material definition"},
        {"body element as document", L"<StandardMtl name=\"x\"/>", &IID_IXrDefinitionSerializer, L"not a material"},
        {"document type", L"<!DOCTYPE Material [<!ENTITY e \"x\">]><Material description=\"&e;\"/>",
         &IID_IXrDefinitionSerializer, L"document type"},
        {"nested deeper than the records allow", nested(6), &IID_IXrDefColourHolder, L"does not take a ColourValue"},
        {"a body where a texture goes",
         L"<Material><body><ArchitecturalMaterial><maps><MapList><textures><StandardMtl/></textures></MapList></maps>"
         L"</ArchitecturalMaterial></body></Material>",
         &IID_IXrDefMapList, L"does not take a StandardMtl"},
        {"integer as text", L"<Material><classification><Classification unitsCode=\"four\"/></classification></Material>",
         &IID_IXrDefClassification, L"unitsCode"},
        {"real with a comma", L"<Material><classification><Classification formatVersion=\"1,5\"/></classification></Material>",
         &IID_IXrDefClassification, L"formatVersion"},
        {"huge real", L"<Material><classification><Classification formatVersion=\"1e39\"/></classification></Material>",
         &IID_IXrDefClassification, L"formatVersion"},
        {"infinite real", L"<Material><classification><Classification formatVersion=\"inf\"/></classification></Material>",
         &IID_IXrDefClassification, L"formatVersion"},
        {"huge integer", L"<Material><classification><Classification unitsCode=\"4294967296\"/></classification></Material>",
         &IID_IXrDefClassification, L"unitsCode"},
        {"16-bit integer out of range", L"<Material xdataValue2=\"32768\"/>", &IID_IXrDefMaterial, L"xdataValue2"},
        {"flag as a number", L"<Material optionBit1=\"-1\"/>", &IID_IXrDefMaterial, L"optionBit1"},
        {"odd bytes", L"<Material><dataBlock><DataBlock firstData=\"abc\"/></dataBlock></Material>",
         &IID_IXrDefDataBlock, L"firstData"},
        {"unknown attribute", L"<Material colour=\"red\"/>", &IID_IXrDefMaterial, L"colour"},
        {"record of the wrong kind",
         L"<Material><classification><DataBlock/></classification></Material>", &IID_IXrDefMaterial, L"classification"},
        {"unknown record", L"<Material><body><Wooden/></body></Material>", &IID_IXrDefMaterial, L"Wooden"},
        {"unknown property", L"<Material><colour><ColourValue/></colour></Material>", &IID_IXrDefMaterial, L"colour"},
        {"two records in one property",
         L"<Material><body><StandardMtl/><StandardMtl/></body></Material>", &IID_IXrDefMaterial, L"one record"},
        {"property given twice",
         L"<Material><body><StandardMtl/></body><body><StandardMtl/></body></Material>", &IID_IXrDefMaterial, L"twice"},
        {"text in a record", L"<Material>hello</Material>", &IID_IXrDefMaterial, L"text"},
        {"scalar as element", L"<Material><description>x</description></Material>", &IID_IXrDefMaterial, L"description"},
        {"longer than the text limit", L"<Material description=\"" + std::wstring(4 * 1024 * 1024, L'x') + L"\"/>",
         &IID_IXrDefinitionSerializer, L"longer than 4194304 characters"},
        {"more elements than the limit", L"<Material>" + repeated(L"<x/>", 20000) + L"</Material>",
         &IID_IXrDefinitionSerializer, L"more than 20000 elements"},
        {"more attributes than the limit", L"<Material " + attributes(257) + L"/>", &IID_IXrDefinitionSerializer,
         L"more than 256 attributes"},
        {"an attribute longer than the limit", L"<Material description='" + std::wstring(1024 * 1024 + 1, L'x') + L"'/>",
         &IID_IXrDefinitionSerializer, L"longer than 1048576 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostcom::variant root;
        EXPECT_TRUE(FAILED(read(c.text, root)));
        EXPECT_EQ(root.vt(), VT_EMPTY);
        ErrorInfo info = takeErrorInfo();
        EXPECT_TRUE(info.source == *c.source);
        EXPECT_NE(info.text.find(c.words), std::wstring::npos) << std::string(info.text.begin(), info.text.end());
    }
}

TEST_F(RefusalTest, ColourValueHoldsAColourOnly) {
    hostcom::variant root;
    EXPECT_HRESULT_SUCCEEDED(read(nested(0), root)) << takeErrorInfo().text;
    EXPECT_HRESULT_FAILED(read(nested(1), root));
}

TEST_F(RefusalTest, WriterRefusesWhatIsNoDefinition) {
    // Not a Material at the root.
    VARIANT v;
    V_VT(&v) = VT_DISPATCH;
    hostcom::ref<IDispatch> body = create(L"StandardMtl");
    V_DISPATCH(&v) = body.get();
    hostcom::bstr xml;
    EXPECT_HRESULT_FAILED(serializer_->write(v, xml.put()));
    EXPECT_TRUE(takeErrorInfo().source == IID_IXrDefinitionSerializer);

    // A record that holds itself (or anything a colour value does not take).
    hostcom::ref<IDispatch> root = create(L"Material");
    hostcom::ref<IDispatch> colour = create(L"ColourValue");
    ASSERT_HRESULT_SUCCEEDED(putRecord(colour.get(), L"value", colour.get()));
    hostcom::ref<IDispatch> physical = create(L"PhysicalParameters");
    putRecord(physical.get(), L"diffuseColour", colour.get());
    hostcom::ref<IDispatch> phys = create(L"ArchitecturalMaterial");
    putRecord(phys.get(), L"physical", physical.get());
    putRecord(root.get(), L"body", phys.get());
    V_DISPATCH(&v) = root.get();
    EXPECT_HRESULT_FAILED(serializer_->write(v, xml.put()));
    ErrorInfo cycle = takeErrorInfo();
    EXPECT_TRUE(cycle.source == IID_IXrDefColourHolder);
    EXPECT_NE(cycle.text.find(L"does not take"), std::wstring::npos);
    putRecord(colour.get(), L"value", nullptr);  // lets the cycle go

    // An object that is no record, held where a record goes.
    hostcom::ref<IDispatch> stranger = serializer_.query<IDispatch>();
    ASSERT_HRESULT_SUCCEEDED(putRecord(root.get(), L"body", stranger.get()));
    EXPECT_HRESULT_FAILED(serializer_->write(v, xml.put()));
    EXPECT_NE(takeErrorInfo().text.find(L"not a definition record"), std::wstring::npos);
}

TEST_F(RefusalTest, RecordsRefuseValuesOfTheWrongShape) {
    hostcom::ref<IDispatch> root = create(L"Material");
    hostcom::ref<IXrDefMaterial> material = root.query<IXrDefMaterial>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->put_body(longValue(5)), E_INVALIDARG);
    EXPECT_TRUE(takeErrorInfo().source == IID_IXrDefMaterial);

    hostcom::ref<IDispatch> blockRecord = create(L"DataBlock");
    hostcom::ref<IXrDefDataBlock> block = blockRecord.query<IXrDefDataBlock>();
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    SAFEARRAY* square = SafeArrayCreate(VT_UI1, 2, bounds);
    EXPECT_EQ(block->put_firstData(square), E_INVALIDARG);
    EXPECT_TRUE(takeErrorInfo().source == IID_IXrDefDataBlock);
    SafeArrayDestroy(square);

    hostcom::ref<IDispatch> maps = create(L"MapList");
    Var list = get(maps.get(), L"slots");
    hostcom::ref<IXrDefRecordList> slots = hostcom::query<IXrDefRecordList>(list.record());
    ASSERT_TRUE(slots);
    hostcom::ref<IDispatch> item;
    EXPECT_EQ(slots->item(0, item.put()), DISP_E_BADINDEX);
    EXPECT_TRUE(takeErrorInfo().source == IID_IXrDefRecordList);
}

TEST_F(RefusalTest, LateBoundCallersSeeTheRecordInTheSource) {
    hostcom::ref<IDispatch> root = create(L"Material");
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<wchar_t*>(L"body")};
    ASSERT_HRESULT_SUCCEEDED(root->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
    VARIANT five = longValue(5);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&five, &named, 1, 1};
    EXCEPINFO excep = {};
    EXPECT_EQ(root->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, &excep, nullptr),
              DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, E_INVALIDARG);
    EXPECT_STREQ(excep.bstrSource ? excep.bstrSource : L"", L"XrDefSer.Material");
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
}

TEST_F(RefusalTest, TextXmlCannotCarryIsNotWritten) {
    for (const wchar_t* text : {L"bell\x07", L"lone \xD83D surrogate", L"\xFFFF"}) {
        hostcom::ref<IDispatch> root = create(L"Material");
        VARIANT v = textValue(text);
        ASSERT_HRESULT_SUCCEEDED(put(root.get(), L"description", v));
        VariantClear(&v);
        VARIANT r;
        V_VT(&r) = VT_DISPATCH;
        V_DISPATCH(&r) = root.get();
        hostcom::bstr xml;
        EXPECT_EQ(serializer_->write(r, xml.put()), E_INVALIDARG);
        EXPECT_TRUE(takeErrorInfo().source == IID_IXrDefMaterial);
        EXPECT_FALSE(xml.get());
    }
}

TEST_F(RefusalTest, RealsThatCannotBeReadBackAreNotWritten) {
    for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()}) {
        hostcom::ref<IDispatch> root = create(L"Material");
        hostcom::ref<IDispatch> c = create(L"Classification");
        ASSERT_HRESULT_SUCCEEDED(put(c.get(), L"formatVersion", floatValue(value)));
        ASSERT_HRESULT_SUCCEEDED(putRecord(root.get(), L"classification", c.get()));
        VARIANT r;
        V_VT(&r) = VT_DISPATCH;
        V_DISPATCH(&r) = root.get();
        hostcom::bstr xml;
        EXPECT_EQ(serializer_->write(r, xml.put()), E_INVALIDARG) << value;
        ErrorInfo info = takeErrorInfo();
        EXPECT_TRUE(info.source == IID_IXrDefClassification) << value;
        EXPECT_NE(info.text.find(L"formatVersion"), std::wstring::npos) << value;
    }
}

TEST_F(RefusalTest, RefusedTextLeavesNoRecordAlive) {
    using can_unload = HRESULT(WINAPI*)();
    HMODULE library = GetModuleHandleW(L"XrDefSer.dll");
    ASSERT_TRUE(library);
    auto canUnload = reinterpret_cast<can_unload>(reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")));
    ASSERT_TRUE(canUnload);
    // Refused at its last element (a second classification), after the rest of the graph was made.
    std::wstring text = write(physicalMaterial().get());
    const size_t end = text.rfind(L"</Material>");
    ASSERT_NE(end, std::wstring::npos);
    text.insert(end, L"<classification><Classification unitsCode=\"x\"/></classification>");
    hostcom::variant root;
    EXPECT_HRESULT_FAILED(read(text, root));
    EXPECT_EQ(root.vt(), VT_EMPTY);
    serializer_.reset();
    EXPECT_EQ(canUnload(), S_OK);

    // A graph read and kept holds the library.
    SetUp();
    ASSERT_HRESULT_SUCCEEDED(read(write(physicalMaterial().get()), root));
    serializer_.reset();
    EXPECT_EQ(canUnload(), S_FALSE);
}

TEST_F(RefusalTest, UnknownKindIsNotMade) {
    hostcom::ref<IDispatch> record;
    hostcom::bstr kind(L"Marble");
    EXPECT_EQ(serializer_->create(kind.get(), record.put()), E_INVALIDARG);
    EXPECT_FALSE(record);
}

}  // namespace
}  // namespace defser_test
