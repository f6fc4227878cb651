/*
 * Gives a test a new drawing and a lights tool made through the module's own class object, and
 * moves tool data in and out of XML. Setup closes the documents left open, clears the scripted
 * answers and the log, and only then makes the drawing and the tool. Teardown releases the tool
 * before it closes the documents. The lighting units are not set in setup; a test that depends on
 * them sets them itself.
 */
#include "lights_fixture.h"

#include "lamp_arrays.h"
#include "ed/XrEdResbuf.h"
#include "ed/XrEdUser.h"
#include "module_under_test.h"

void LightsToolTest::SetUp() {
    for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    xruser::clearAnswers();
    xruser::clearLog();
    doc = xrDocManager()->newDocument(L"Lights");
    ASSERT_TRUE(doc);
    // Unitless, so that sizes read back as written; a test of converted sizes sets its units.
    ASSERT_EQ(Xr::eOk, doc->database()->setInsunits(0));
    tool = make_tool();
    ASSERT_TRUE(tool);
}

void LightsToolTest::TearDown() {
    tool = nullptr;
    xruser::clearAnswers();
    xruser::clearLog();
    for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
}

void LightsToolTest::set_lighting_units(short units) {
    resbuf rb{};
    // The type tag tells xredSetVar which member of the value union to read, so it has to match
    // the rint set next.
    rb.restype = RTSHORT;
    rb.resval.rint = units;
    ASSERT_EQ(RTNORM, xredSetVar(L"LIGHTINGUNITS", &rb));
}

// The class object's instance is only a start: it gets the site, hands out its stock tool, and the
// stock tool creates the tool that is returned. An empty pointer comes back if the first steps
// fail, so callers assert the result.
com::com_ptr<ILightsTool2> LightsToolTest::make_tool() {
    com::com_ptr<IClassFactory> factory;
    EXPECT_EQ(S_OK, testing_support::the_module().get_class_object(CLSID_LightsTool, IID_IClassFactory,
                                                                   factory.put_void()));
    if (!factory) return {};
    com::com_ptr<IVeloTool> first;
    EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IVeloTool, first.put_void()));
    if (!first) return {};
    auto site = com::make_self<tooltest::fake_site>();
    EXPECT_EQ(S_OK, first->SetToolSite(static_cast<IVeloToolSite*>(site.get())));
    com::com_ptr<IUnknown> stock, created;
    EXPECT_EQ(S_OK, first->GetStockTool(stock.put()));
    EXPECT_EQ(S_OK, stock.try_query<IVeloStockTool>()->CreateTool(created.put()));
    return created.try_query<ILightsTool2>(IID_ILightsTool2);
}

com::com_ptr<IXMLDOMNode> LightsToolTest::save(HRESULT* hr) const {
    auto data = tooltest::xml_node();
    const HRESULT answer = tool.try_query<IVeloTool>()->Save(data.get());
    // A caller that passes hr judges the answer itself; without it, any answer but S_OK fails the
    // test.
    if (hr) *hr = answer;
    else EXPECT_EQ(S_OK, answer);
    return data;
}

HRESULT LightsToolTest::load(const wchar_t* xml) const { return load(tooltest::xml_node(xml).get()); }
HRESULT LightsToolTest::load(IXMLDOMNode* data) const { return tool.try_query<IVeloTool>()->Load(data); }

void LightsToolTest::put_lamp_intensity(int method, double value) const {
    ASSERT_EQ(S_OK, tool->put_LampIntensity(*lamp_arrays::kind_and_value(method, value).get()));
}

std::wstring LightsToolTest::ies_file(const char* name) {
    std::string unix_path = std::string(XR_IES_DATA_DIR) + "/" + name;
    // Turns a Unix path into the form Wine gives it, with Z: as the root: "/data/a.ies" becomes
    // "Z:\data\a.ies". Characters are widened one at a time, so the path has to be plain ASCII.
    std::wstring path = L"Z:";
    for (char c : unix_path) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}
