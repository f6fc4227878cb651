// Definitions read into host materials: units, header, data blocks and the physical body.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrEdResbuf.h"
#include "materialxml/material_xml_importer.h"
#include "materialxml/velo_xdata.h"
#include "materialxml_testing.h"

namespace {

using mxml::velo_item;

// Imports short hand-written definitions into materials and reads the host values back. A test
// wraps its elements or attributes with physicalDefinition or withBlock, passes the text to
// importInto, and reopens the material for reading. describedMaterial supplies a description and a
// data block beforehand, so that a value kept can be told from a value written. The tests also fix
// the order of the import: units come first, then the header, then the body, so a failure at one
// step leaves the results of the earlier ones in the material.
class Import : public MaterialXmlTest {
protected:
    // A material holding a description and data blocks before the import.
    XrDbObjectId describedMaterial() {
        // The counter gives each material its own name when a test calls this in a loop; it starts
        // at 0 again for each test, since every test gets a new fixture.
        XrDbObjectId id = addMaterial((L"Target" + std::to_wstring(count_++)).c_str());
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
        EXPECT_EQ(m->setDescription(L"before"), Xr::eOk);
        const unsigned char block[] = {9, 9};
        // Only a first block is set, so a second block found after an import must have come from
        // the definition.
        EXPECT_EQ(xrdbSetMaterialBlob(m.get(), block, 2, nullptr, 0, L"old"), Xr::eOk);
        return id;
    }
    int count_ = 0;
};

// The parameters and header attributes stay empty, so the data block is the only thing that varies
// between the definitions built here.
std::wstring withBlock(const std::wstring& attributes) {
    return physicalDefinition(L"", L"", L"<dataBlock><DataBlock " + attributes + L"/></dataBlock>");
}

std::vector<std::uint8_t> blobOf(XrDbObjectId id, int which) {
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    // The byte 0xEE stands for a block that is not there, which an empty vector could not tell
    // from a present block without bytes. No block in these tests contains it.
    return m->blob(which).present ? m->blob(which).bytes : std::vector<std::uint8_t>{0xEE};
}

TEST_F(Import, PhysicalValuesReachTheHost) {
    XrDbObjectId id = addMaterial(L"Target");
    const std::wstring parameters =
        L"<transparency><FloatValue value=\"0.25\"/></transparency>"
        L"<colourBleed><FloatValue value=\"1.5\"/></colourBleed>"
        L"<reflectance><FloatValue value=\"0.5\"/></reflectance>"
        L"<twoSided><FloatValue value=\"0\"/></twoSided>"
        L"<gloss><FloatValue value=\"0.75\"/></gloss>"
        L"<refraction><FloatValue value=\"1.5\"/></refraction>"
        L"<luminance><FloatValue value=\"40\"/></luminance>"
        L"<diffuseColour><ColourValue><value><FractionalColour red=\"1\" green=\"0.5\" blue=\"2\" "
        L"useObjectColour=\"true\"/></value></ColourValue></diffuseColour>";
    // Nothing is said about the indirect bump scale, so that the check below can show an absent
    // element leaving the host's value alone.
    ASSERT_TRUE(importInto(id, physicalDefinition(parameters)));
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    double opacity = 0, refraction = 0, gloss = 0;
    XrGiMaterialMap map;
    XrGiMaterialColor colour;
    m->opacity(opacity, map);
    m->refraction(refraction, map);
    m->specular(colour, map, gloss);
    // Transparency is the complement of opacity: 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(opacity, 0.75);
    // Fractions in the definition become percentages in the host, so 1.5 gives 150, and the
    // reflectance of 0.5 gives 50.
    EXPECT_DOUBLE_EQ(m->colorBleedScale(), 150.0);
    EXPECT_DOUBLE_EQ(m->reflectanceScale(), 50.0);
    EXPECT_DOUBLE_EQ(m->indirectBumpScale(), 100.0);  // absent: kept
    EXPECT_FALSE(m->twoSided());
    EXPECT_DOUBLE_EQ(gloss, 0.75);
    EXPECT_DOUBLE_EQ(refraction, 1.5);
    EXPECT_DOUBLE_EQ(m->selfIllumination(), 0.4);  // luminance mode 0: percent
    EXPECT_EQ(m->mode(), XrDbMaterial::kRealistic);
    m->diffuse(colour, map);
    // useObjectColour turns the method to inherit, yet the components are still converted and
    // stored.
    EXPECT_EQ(colour.method(), XrGiMaterialColor::kInherit);
    EXPECT_EQ(colour.color().red(), 255);
    // 0.5 * 255 is 127.5, and the fraction is cut, not rounded.
    EXPECT_EQ(colour.color().green(), 127);
    EXPECT_EQ(colour.color().blue(), 255);  // past 1.0: clamped
}

TEST_F(Import, LuminanceModeIsSetBeforeTheLuminance) {
    XrDbObjectId id = addMaterial(L"Target");
    // The same luminance of 40 that gives a self-illumination of 0.4 in mode 0 must land in the
    // luminance itself in mode 1. The importer therefore needs the mode before it can place the
    // number.
    const std::wstring parameters = L"<luminanceMode><FloatValue value=\"1\"/></luminanceMode>"
                                    L"<luminance><FloatValue value=\"40\"/></luminance>";
    const std::wstring appearance =
        L"<appearance><Appearance libraryText=\"Stone\"><shading><IntegerValue value=\"1\"/></shading></Appearance>"
        L"</appearance>";
    // Spelled out here because the appearance element has to stand inside the body, beside the
    // physical parameters.
    std::wstring xml = L"<Material><body><ArchitecturalMaterial name=\"m\">" + appearance +
                       L"<physical><PhysicalParameters>" + parameters +
                       L"</PhysicalParameters></physical></ArchitecturalMaterial></body></Material>";
    ASSERT_TRUE(importInto(id, xml));
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    EXPECT_EQ(m->luminanceMode(), XrDbMaterial::kLuminance);
    EXPECT_DOUBLE_EQ(m->luminance(), 40.0);
    // The number goes to one of the two fields, not both, so self-illumination stays at 0.
    EXPECT_DOUBLE_EQ(m->selfIllumination(), 0.0);
    EXPECT_EQ(m->illuminationModel(), 1);
    EXPECT_EQ(mxml::velo_text(*m.get(), velo_item::kLibraryText), L"Stone");
}

TEST_F(Import, UnitsCodeGoesToTheXdataRecord) {
    struct Case {
        const wchar_t* code;
        int host;
    };
    // The reverse of the exporter's table: code 8 gives host unit 19 and code 9 gives 10. Codes
    // without a unit, 12 and -1, store 0 and do not fail the import.
    const Case cases[] = {{L"8", 19}, {L"9", 10}, {L"3", 3}, {L"12", 0}, {L"-1", 0}};
    for (const Case& c : cases) {
        XrDbObjectId id = addMaterial((std::wstring(L"U") + c.code).c_str());
        std::wstring classification =
            std::wstring(L"<classification><Classification unitsCode=\"") + c.code + L"\"/></classification>";
        ASSERT_TRUE(importInto(id, physicalDefinition(L"", L"", classification)));
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kUnits), c.host) << c.code;
    }
}

TEST_F(Import, HeaderValuesAndTheirDefaults) {
    struct Case {
        const wchar_t* attributes;
        int value2;
        int flags;
    };
    // The value 1 is kept, while 0 and 7 both come out as 3. Bits 0 and 2 make 0x1 + 0x4 = 0x5. In
    // the second case optionBit0="2" does not count as set, so only bit 1 remains, 0x2; bits that
    // are not given are clear.
    const Case cases[] = {
        {L" xdataValue2=\"1\" optionBit0=\"1\" optionBit2=\"true\"", 1, 0x5},
        {L" xdataValue2=\"0\" optionBit0=\"2\" optionBit1=\"true\"", 3, 0x2},
        {L" xdataValue2=\"7\"", 3, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        XrDbObjectId id = addMaterial((L"H" + std::to_wstring(n++)).c_str());
        ASSERT_TRUE(importInto(id, physicalDefinition(L"", c.attributes)));
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kValue2), c.value2) << c.attributes;
        EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kFlags), c.flags) << c.attributes;
    }
}

TEST_F(Import, EmptyDescriptionLeavesTheMaterialsOwn) {
    XrDbObjectId id = describedMaterial();
    ASSERT_TRUE(importInto(id, physicalDefinition(L"", L" description=\"\"")));
    // The second import has no description attribute at all, so an empty one and a missing one are
    // both shown to keep the old text.
    ASSERT_TRUE(importInto(id, physicalDefinition(L"")));
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    EXPECT_EQ(m->description(), L"before");
}

TEST_F(Import, DataBlocksAreSet) {
    XrDbObjectId id = describedMaterial();
    // The second block is taken because its kind is 10 and its size matches its two bytes; the
    // cases of the next test each break one of these conditions.
    ASSERT_TRUE(importInto(id, withBlock(L"name=\"lib\" firstSize=\"3\" firstData=\"010203\" secondSize=\"2\" "
                                         L"secondData=\"0405\" blockKind=\"10\"")));
    EXPECT_EQ(blobOf(id, 0), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(blobOf(id, 1), (std::vector<std::uint8_t>{4, 5}));
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    EXPECT_EQ(m->blobName(), L"lib");
}

TEST_F(Import, FirstBlockAloneWhenTheSecondIsNotOfItsKindOrSize) {
    // In turn: another block kind, a second size of 3 for only two bytes, and a negative second
    // size. None of them fails the import or holds back the first block, whereas a negative first
    // size refuses the whole definition.
    const wchar_t* cases[] = {
        L"name=\"lib\" firstSize=\"3\" firstData=\"010203\" secondSize=\"2\" secondData=\"0405\" blockKind=\"9\"",
        L"name=\"lib\" firstSize=\"3\" firstData=\"010203\" secondSize=\"3\" secondData=\"0405\" blockKind=\"10\"",
        L"name=\"lib\" firstSize=\"3\" firstData=\"010203\" secondSize=\"-2\" secondData=\"0405\" blockKind=\"10\"",
    };
    for (const wchar_t* attributes : cases) {
        XrDbObjectId id = describedMaterial();
        ASSERT_TRUE(importInto(id, withBlock(attributes))) << testing::PrintToString(std::wstring(attributes));
        EXPECT_EQ(blobOf(id, 0), (std::vector<std::uint8_t>{1, 2, 3}));
        EXPECT_EQ(blobOf(id, 1), (std::vector<std::uint8_t>{0xEE}));  // none
    }
}

TEST_F(Import, RefusedFirstBlockLeavesTheMaterialsBlocks) {
    // The block is skipped when its size exceeds its bytes, its size is 0, its name is empty or
    // its data is missing. The import still reports success, so its result does not tell whether a
    // block was set.
    const wchar_t* cases[] = {
        L"name=\"lib\" firstSize=\"4\" firstData=\"010203\"",    // larger than its bytes
        L"name=\"lib\" firstSize=\"0\" firstData=\"010203\"",
        L"name=\"\" firstSize=\"3\" firstData=\"010203\"",
        L"name=\"lib\" firstSize=\"3\"",
    };
    for (const wchar_t* attributes : cases) {
        XrDbObjectId id = describedMaterial();
        ASSERT_TRUE(importInto(id, withBlock(attributes))) << testing::PrintToString(std::wstring(attributes));
        // The bytes set by describedMaterial must still be there: a skipped block neither clears
        // nor replaces the old one.
        EXPECT_EQ(blobOf(id, 0), (std::vector<std::uint8_t>{9, 9})) << testing::PrintToString(std::wstring(attributes));
    }
}

// Values no host material can hold refuse the definition: they would wrap into bytes or drop a
// block without a word.
TEST_F(Import, ColourComponentsOutsideAByteAndNegativeBlockSizesAreRefused) {
    auto diffuse = [](const wchar_t* components) {
        return physicalDefinition(std::wstring(L"<diffuseColour><ColourValue><value><IntegerColour ") + components +
                                  L"/></value></ColourValue></diffuseColour>");
    };
    // The first case is the control, with 255 as the largest component taken; 256 and -1 are the
    // nearest values outside the range on either side.
    const struct {
        std::wstring text;
        const char* reason;  // null: taken
    } cases[] = {
        {diffuse(L"red=\"255\" green=\"0\" blue=\"128\""), nullptr},
        {diffuse(L"red=\"256\" green=\"0\" blue=\"0\""), "colour component"},
        {diffuse(L"red=\"0\" green=\"-1\" blue=\"0\""), "colour component"},
        {diffuse(L"red=\"0\" green=\"0\" blue=\"2147483647\""), "colour component"},
        {withBlock(L"name=\"lib\" firstSize=\"-1\" firstData=\"010203\""), "first size below 0"},
    };
    for (const auto& c : cases) {
        XrDbObjectId id = describedMaterial();
        // Several cases expect the same reason, so an entry left by an earlier one would satisfy
        // the search below.
        com::clear_failure_trace();
        // A null reason means the import must succeed, so both outcomes are covered by one
        // comparison.
        EXPECT_EQ(!c.reason, importInto(id, c.text)) << testing::PrintToString(c.text);
        if (!c.reason) continue;
        bool told = false;  // the reason is in the failure trace
        for (const com::failure_entry& e : com::failure_trace())
            told = told || std::string(e.label).find(c.reason) != std::string::npos;
        EXPECT_TRUE(told) << testing::PrintToString(c.text);
    }
}

TEST_F(Import, WithoutLibraryDataTheBlocksAreNotTouched) {
    XrDbObjectId id = describedMaterial();
    // The last argument switches library data off; the block itself is well formed and would be
    // taken otherwise.
    ASSERT_TRUE(importInto(id, withBlock(L"name=\"lib\" firstSize=\"3\" firstData=\"010203\""), false));
    EXPECT_EQ(blobOf(id, 0), (std::vector<std::uint8_t>{9, 9}));
}

TEST_F(Import, RefusedBodyKindFailsAfterTheHeader) {
    // The three kinds no host material takes, and no body at all.
    for (const wchar_t* body : {L"<body><OtherBody1 name=\"x\"/></body>", L"<body><OtherBody2/></body>",
                                L"<body><OtherBody3/></body>", L""}) {
        XrDbObjectId id = describedMaterial();
        // The header carries values that differ from the material's own, so it can be seen that
        // they were applied before the body was refused.
        std::wstring xml = std::wstring(L"<Material description=\"after\" xdataValue2=\"1\">") + body + L"</Material>";
        EXPECT_FALSE(importInto(id, xml)) << testing::PrintToString(std::wstring(body));
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        // Nothing is rolled back: after a failed import the material can already hold the new
        // header values, and a caller must not take false to mean unchanged.
        EXPECT_EQ(m->description(), L"after");
        EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kValue2), 1);
    }
}

TEST_F(Import, UnitsThatCannotBeKeptFailTheImport) {
    XrDbObjectId id = addMaterial(L"Short");
    {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
        // The application name is registered before xdata under that name is attached.
        ASSERT_EQ(xrdbRegApp(&db_, L"VELO"), Xr::eOk);
        // A list that ends before the units item.
        resbuf* head = xrutNewRb(1001);
        // Room for the four letters of VELO and the terminating null.
        head->resval.rstring = static_cast<wchar_t*>(std::malloc(5 * sizeof(wchar_t)));
        std::wcscpy(head->resval.rstring, L"VELO");
        // The list stops after this single integer item, so the import finds no units item to
        // write to.
        head->rbnext = xrutNewRb(1070);
        ASSERT_EQ(m->setXData(head), Xr::eOk);
        // The list still belongs to the test after setXData and is released here.
        xrutRelRb(head);
    }
    EXPECT_FALSE(importInto(id, physicalDefinition(L"", L" description=\"after\"")));
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    // Still empty, not "after": the units are stored before the header is read, and their failure
    // ends the import there.
    EXPECT_EQ(m->description(), L"");
}

TEST_F(Import, NoMaterialNoNodeOrNoDefinitionFails) {
    XrDbObjectId id = addMaterial(L"Target");
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
    auto node = nodeOf(physicalDefinition(L""));
    EXPECT_FALSE(CMaterialXmlImporter(nullptr, node.get()).import());
    EXPECT_FALSE(CMaterialXmlImporter(m.get(), nullptr).import());
    // Well-formed XML whose root is not a definition must be refused just like a missing node.
    auto other = nodeOf(L"<Catalog/>");
    EXPECT_FALSE(CMaterialXmlImporter(m.get(), other.get()).import());
}

}  // namespace
