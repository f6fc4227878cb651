// The shell's material definition commands on the real module: a material exported, imported into
// another drawing and compared field by field; refused definitions leave no material behind.
#include <gtest/gtest.h>

#include <string>

#include "shell_session.h"
#include "shell_transcript.h"

namespace {

class MaterialXmlCommands : public shell_test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run(L"load")) << said;
        ASSERT_TRUE(run(L"drawing Source")) << said;
    }
    void TearDown() override {
        run(L"release Source");
        run(L"release Target");
    }

    // The material made in the source drawing, exported, imported into the target drawing and
    // compared; the comparison's answer.
    bool carried(const std::wstring& add, const std::wstring& name) {
        EXPECT_TRUE(run(add)) << said;
        EXPECT_TRUE(run(L"mxexport " + name)) << said;
        const std::wstring xml = said;
        EXPECT_TRUE(xml.find(L"<Material") != std::wstring::npos) << xml;
        EXPECT_TRUE(run(L"drawing Target")) << said;
        std::wstring text;
        // The shown text, on one line, as the definition itself.
        for (wchar_t c : xml)
            if (c != L'\n' && c != L'\r') text += c;
        EXPECT_TRUE(run(L"mximport " + name + L" '" + text.substr(text.find(L'<')) + L"'")) << said;
        return run(L"mxcompare Source " + name + L" Target " + name);
    }
};

TEST_F(MaterialXmlCommands, AShaderMaterialComesBackWithNoFieldDiffering) {
    EXPECT_TRUE(carried(L"addmaterial Glaze glaze.png shader", L"Glaze")) << said;
    EXPECT_TRUE(says(L"  0 field(s) differ\n")) << said;
    EXPECT_TRUE(says(L"= mode: 1")) << said;
    EXPECT_TRUE(says(L"= shading: 1")) << said;
    EXPECT_TRUE(says(L"wood radial")) << said;
    EXPECT_TRUE(says(L"generic {Shader: \"Checker\"")) << said;
}

TEST_F(MaterialXmlCommands, APhysicalMaterialDiffersOnlyWhereItsBodyCarriesNothing) {
    EXPECT_FALSE(carried(L"addmaterial Brick", L"Brick"));
    EXPECT_TRUE(says(L"  7 field(s) differ\n")) << said;
    for (const wchar_t* field : {L"! ambient", L"! diffuse colour: override 180,60,40 x0.9  |  override 180,60,40 x1",
                                 L"! specular colour", L"! diffuse map", L"! reflection map", L"! opacity map",
                                 L"! bump map", L"= gloss", L"= opacity", L"= colour bleed: 150", L"= data block 1"})
        EXPECT_TRUE(says(field)) << testing::PrintToString(std::wstring(field)) << said;
}

TEST_F(MaterialXmlCommands, ARefusedDefinitionLeavesNoMaterialBehind) {
    const wchar_t* refused[] = {
        L"mximport Bad '<Catalog/>'",
        L"mximport Bad '<Material description=\"x\"><body><OtherBody1 name=\"x\"/></body></Material>'",
        L"mximport Bad '<!DOCTYPE Material [<!ELEMENT Material ANY>]><Material description=\"y\"><body>"
        L"<ArchitecturalMaterial name=\"m\"><physical><PhysicalParameters/></physical></ArchitecturalMaterial>"
        L"</body></Material>'",
        L"mximport Bad '<Material'",
    };
    for (const wchar_t* line : refused) {
        EXPECT_FALSE(run(line)) << testing::PrintToString(std::wstring(line)) << said;
        ASSERT_TRUE(run(L"material"));
        EXPECT_TRUE(says(L"(no materials)")) << testing::PrintToString(std::wstring(line)) << said;
    }
    // The same definition without the declaration is taken.
    EXPECT_TRUE(run(L"mximport Good '<Material description=\"y\"><body><ArchitecturalMaterial name=\"m\"><physical>"
                    L"<PhysicalParameters/></physical></ArchitecturalMaterial></body></Material>'"))
        << said;
}

}  // namespace
