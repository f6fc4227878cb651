// A lights tool of the real module as a palette holds it, in a fresh drawing whose
// "LIGHTINGUNITS" a test sets, with its tool data saved to and loaded from XML.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <gtest/gtest.h>

#include <string>

#include "VodozEZI.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "ed/XrApDocument.h"
#include "tool_fixture.h"
#include "lightstool/lights_tool.h"

class LightsToolTest : public ::testing::Test {
public:
    static void set_lighting_units(short units);
    // A new tool: made from the module's class object, given a site, asked for its tool.
    static com::com_ptr<ILightsTool2> make_tool();

protected:
    void SetUp() override;
    void TearDown() override;
    CLightsTool& object() const { return *static_cast<CLightsTool*>(tool.get()); }

    // The tool data the tool saves into a new "<ToolData/>", and the answer.
    com::com_ptr<IXMLDOMNode> save(HRESULT* hr = nullptr) const;
    HRESULT load(const wchar_t* xml) const;
    HRESULT load(IXMLDOMNode* data) const;

    void put_lamp_intensity(int method, double value) const;
    double lamp_intensity() const { return object().settings().lamp_intensity; }
    static std::wstring ies_file(const char* name);

    XrApDocument* doc = nullptr;
    com::com_ptr<ILightsTool2> tool;
    com::com_ptr<tooltest::fake_site> site;
};
