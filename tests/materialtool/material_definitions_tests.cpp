// The drawing's materials made from a tool's definition: defaults, the fill through the importer,
// the stored definition copy, unique names and the name-clash dialog.
#include <algorithm>

#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "db/dictionaries/XrDbXrecord.h"
#include "ed/XrEdTaskDialog.h"
#include "ed/XrEdUser.h"
#include "material_fixture.h"
#include "tool_fixture.h"
#include "materials/material_definitions.h"
#include "materials/material_doc_lock.h"
#include "materialtool/material_tool_data.h"
#include "materialtool/material_tool_definition.h"
#include "refused_bstrs.h"

namespace {

using namespace mattest;
namespace defs = material_defs;

// Both helpers look a material up by name through material(), which reads the working drawing, so
// doc has to be the current document when they are called.
class MaterialDefinitions : public MaterialTest {
protected:
    XrDbDatabase* db() const { return doc->database(); }
    // A material that is not there answers 0, the same as one whose red is zero. The tests
    // therefore expect non-zero reds such as 200 or 77, and a lookup that finds nothing fails the
    // comparison.
    std::uint8_t diffuse_red(const wchar_t* name) const {
        XrDbObjectPointer<XrDbMaterial> m(material(name), XrDb::kForRead);
        if (!m) return 0;
        XrGiMaterialColor colour;
        XrGiMaterialMap map;
        m->diffuse(colour, map);
        return colour.color().red();
    }
    // The stored definition copy of a material, joined, and the size of its longest piece.
    std::wstring stored_definition(const wchar_t* name, size_t* longest = nullptr) const {
        XrDbObjectPointer<XrDbMaterial> m(material(name), XrDb::kForRead);
        // Two marker texts keep a material that was never made apart from one made without its
        // stored definition.
        if (!m) return L"<no material>";
        XrDbObjectPointer<XrDbDictionary> dict(m->extensionDictionary(), XrDb::kForRead);
        XrDbObjectId id;
        if (!dict || dict->getAt(defs::kDefinitionKey, id) != Xr::eOk) return L"<no record>";
        XrDbObjectPointer<XrDbXrecord> record(id, XrDb::kForRead);
        std::wstring text;
        // The pieces are joined in item order with nothing between them, so a piece lost or out of
        // place shows up as damaged text. `longest` only grows from the value the caller passes
        // in, which therefore has to start at 0.
        for (const auto& item : record->items()) {
            EXPECT_EQ(300, item.code);
            if (longest) *longest = std::max(*longest, item.text.size());
            text += item.text;
        }
        return text;
    }
};

TEST_F(MaterialDefinitions, CreatingTwiceAddsOnceWithTheModulesDefaultsInDrawingUnits) {
    // With units code 4 the expected map scale is one repeat per 48 inches, turned into
    // millimetres: 48 * 25.4 = 1219.2 units, so the matrix entry is 1 / 1219.2, about 0.00082.
    ASSERT_EQ(Xr::eOk, db()->setInsunits(4));
    ASSERT_TRUE(defs::create_or_reuse_material(db(), L"Wood", L""));
    // The lookup ignores case: the second call succeeds by finding "Wood", and the name list below
    // keeps the first spelling with no second entry.
    ASSERT_TRUE(defs::create_or_reuse_material(db(), L"wood", L""));
    EXPECT_EQ(std::vector<std::wstring>{L"Wood"}, material_names());
    XrDbObjectPointer<XrDbMaterial> m(material(L"Wood"), XrDb::kForRead);
    ASSERT_TRUE(m);
    XrGiMaterialColor colour;
    XrGiMaterialMap map;
    m->diffuse(colour, map);
    EXPECT_EQ(128, colour.color().red());
    EXPECT_DOUBLE_EQ(1.0 / (48.0 * 25.4), map.mapper().transform().entry[0][0]);
    EXPECT_DOUBLE_EQ(1.0 / (48.0 * 25.4), map.mapper().transform().entry[2][2]);
    EXPECT_EQ(0x7Fu, m->channelFlags());
    EXPECT_EQ(2u, m->kvskMaterialFlags());
    EXPECT_TRUE(m->twoSided());
}

TEST_F(MaterialDefinitions, FillingFromADefinitionTakesItsValues) {
    auto data = definition(L"Wood", 200);
    XrDbObjectId id;
    // The function takes the Material element itself, not the ToolData around it. The red of 200
    // differs from the module's default of 128, so the check below tells an imported value from a
    // default one.
    ASSERT_TRUE(defs::create_material_from_definition(db(), tooltest::select(data.get(), L"Material").get(), L"Wood", &id));
    EXPECT_EQ(material(L"Wood"), id);
    EXPECT_EQ(200, diffuse_red(L"Wood"));
}

// A definition the importer refuses used to leave the drawing's material reset.
TEST_F(MaterialDefinitions, ARefusedDefinitionLeavesTheExistingMaterialAsItWas) {
    auto good = definition(L"Wood", 200);
    ASSERT_TRUE(defs::create_material_from_definition(db(), tooltest::select(good.get(), L"Material").get(), L"Wood",
                                                      nullptr));
    // Well-formed XML that is no usable definition, so the refusal comes from the importer and not
    // from the parser.
    auto bad = tool_data_of(L"<Material><Nothing/></Material>");
    XrDbObjectId id;
    EXPECT_FALSE(defs::create_material_from_definition(db(), tooltest::select(bad.get(), L"Material").get(), L"Wood", &id));
    EXPECT_TRUE(id.isNull());
    // Neither the default 128 nor a half-filled value: the first definition's colour is still
    // there.
    EXPECT_EQ(200, diffuse_red(L"Wood"));
}

TEST_F(MaterialDefinitions, UniqueNames) {
    struct row {
        std::vector<const wchar_t*> taken;
        const wchar_t* name;
        const wchar_t* expected;
    };
    // The rows run against one drawing, each with its own set of taken names. A trailing number in
    // brackets is counted on, so "Brick(4)" gives 4 + 1 = "Brick(5)", and empty brackets count as
    // zero, giving "Brick(1)". 2147483647 is the largest signed 32-bit value and has no successor,
    // so that suffix stays part of the name and "(1)" is appended.
    const row rows[] = {
        {{}, L"Brick", L"Brick"},
        {{L"Brick"}, L"Brick", L"Brick(1)"},
        {{L"Brick", L"Brick(1)"}, L"Brick", L"Brick(2)"},
        {{L"Brick(4)"}, L"Brick(4)", L"Brick(5)"},
        {{L"Brick(x)"}, L"Brick(x)", L"Brick(x)(1)"},
        {{L"Brick()"}, L"Brick()", L"Brick(1)"},
        // a number out of range counts as no number
        {{L"Brick(99999999999)"}, L"Brick(99999999999)", L"Brick(99999999999)(1)"},
        {{L"Brick(2147483647)"}, L"Brick(2147483647)", L"Brick(2147483647)(1)"},
        // the reserved name 11 goes by its localized form
        {{L"Global Material"}, L"global", L"Global Material(1)"},
    };
    for (const row& r : rows) {
        {
            // The inner block closes the dictionary, open for writing here, before unique_name
            // looks through the names. The loop first removes what the row before left behind,
            // which would otherwise push the numbers up.
            XrDbObjectPointer<XrDbDictionary> dict(db()->materialDictionaryId(), XrDb::kForWrite);
            for (const auto& entry : dict->entries()) dict->remove(entry.first.c_str());
            for (const wchar_t* taken : r.taken) {
                XrDbObjectId id;
                ASSERT_EQ(Xr::eOk, dict->setAt(taken, new XrDbMaterial, id)) << taken;
            }
        }
        EXPECT_EQ(r.expected, defs::unique_name(r.name)) << r.name;
    }
}

// Every double quote became a single quote, so a name with an apostrophe ended its value early.
TEST_F(MaterialDefinitions, TheStoredDefinitionStaysWellFormedWithAnApostrophe) {
    auto data = definition(L"O'Brien");
    ASSERT_TRUE(defs::create_material_from_definition(db(), tooltest::select(data.get(), L"Material").get(), L"O'Brien",
                                                      nullptr));
    defs::attach_definition(L"O'Brien", data.get());
    size_t longest = 0;
    const std::wstring stored = stored_definition(L"O'Brien", &longest);
    // Equality proves two things: no piece exceeds the limit, and the text was long enough to fill
    // at least one whole piece, so the joining is really exercised.
    EXPECT_EQ(defs::kDefinitionPiece, longest);
    // The stored text holds no double quote at all, yet the parse below must give the apostrophe
    // in the name back unchanged.
    EXPECT_EQ(std::wstring::npos, stored.find(L'"'));
    auto parsed = tooltest::xml_node(stored.c_str());
    ASSERT_TRUE(parsed) << stored;
    EXPECT_EQ(L"O'Brien", tooltest::attribute(parsed.get(), L".//ArchitecturalMaterial", L"name"));
}

TEST_F(MaterialDefinitions, CopyInTheClashDialogMakesTheNextNameAndRestoresTheBodyName) {
    auto data = definition(L"Wood", 200);
    ASSERT_TRUE(defs::create_or_reuse_material(db(), L"Wood", L""));
    ASSERT_TRUE(defs::create_or_reuse_material(db(), L"Wood(1)", L""));
    // Answers are queued before the call that shows the dialog. With "Wood" and "Wood(1)" both
    // taken, the copy has to become "Wood(2)".
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
    EXPECT_EQ(L"Wood(2)", defs::resolve_name_clash(L"Wood", data.get()));
    EXPECT_EQ(200, diffuse_red(L"Wood(2)"));
    // This excludes just the marker for a missing record. That the material exists is already
    // shown by the red of 200 above, since a missing one would read 0.
    EXPECT_NE(L"<no record>", stored_definition(L"Wood(2)"));
    // The body in the tool data still says "Wood" although the copy made from it is called
    // "Wood(2)", so a later click starts from the tool's own name again.
    EXPECT_EQ(L"Wood", body_name(data.get()));
}

// A copy whose name cannot be allocated is not made: the definition never goes out unnamed.
TEST_F(MaterialDefinitions, ACopyWhoseNameCannotBeAllocatedIsNotMade) {
    auto data = definition(L"Wood", 200);
    ASSERT_TRUE(defs::create_or_reuse_material(db(), L"Wood", L""));
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
    // The handle is that of the running executable, and the predicate matches just the copy's
    // name, so the lookups of "Wood" below still work while the refusal is in force.
    testing_support::refused_bstrs refused(GetModuleHandleW(nullptr),
                                           [](std::wstring_view text) { return text == L"Wood(1)"; });
    EXPECT_THROW(defs::resolve_name_clash(L"Wood", data.get()), com::hr_error);
    EXPECT_EQ(std::vector<std::wstring>{L"Wood"}, material_names());
    EXPECT_EQ(L"Wood", body_name(data.get()));
}

// A failed copy used to leave the tool's definition under the copy's name.
TEST_F(MaterialDefinitions, AFailedCopyAnswersTheNameAndRestoresTheBodyName) {
    auto data = definition(L"Wood");
    ASSERT_TRUE(defs::create_or_reuse_material(db(), L"Wood", L""));
    doc->setLockRefused(true);
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
    // A copy that fails answers the name it was asked about, unlike a cancelled dialog, which
    // answers an empty text.
    EXPECT_EQ(L"Wood", defs::resolve_name_clash(L"Wood", data.get()));
    doc->setLockRefused(false);
    EXPECT_EQ(L"Wood", body_name(data.get()));
    EXPECT_TRUE(material(L"Wood(1)").isNull());
}

// Overwrite used to answer the name the dialog shows, which no material has.
TEST_F(MaterialDefinitions, OverwriteRefillsTheMaterialAndAnswersItsDictionaryName) {
    ASSERT_TRUE(defs::create_or_reuse_material(db(), L"Global", L""));
    auto data = definition(L"Global", 77);
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kOverwriteButton));
    EXPECT_EQ(L"Global", defs::resolve_name_clash(L"Global", data.get()));
    EXPECT_EQ(77, diffuse_red(L"Global"));
    xruser::push(XrEdAnswer::Cancel());
    // The empty answer for Cancel is how a caller learns that there is no material to go on with.
    EXPECT_EQ(L"", defs::resolve_name_clash(L"Global", data.get()));
}

// The tool data used to be emptied before the definition was had.
TEST_F(MaterialDefinitions, ADefinitionThatCannotBeWrittenLeavesTheToolDataAsItWas) {
    auto data = definition(L"Wood");
    // No material is called "Missing", so there is nothing to export. The two checks after it look
    // at the children and at the name inside, so emptied as well as partly rewritten data would be
    // noticed.
    EXPECT_FALSE(material_tool_data::write_definition(L"Missing", data.get()));
    EXPECT_EQ(L"Material", tooltest::child_names(data.get()));
    EXPECT_EQ(L"Wood", body_name(data.get()));
}

TEST_F(MaterialDefinitions, DocLockStatuses) {
    DocLock lock;
    // Each kind of null target has its own status. The same lock object then succeeds on the
    // drawing, so a failed attempt leaves nothing in it that blocks a later one.
    EXPECT_EQ(16, lock.lockForObject(XrDbObjectId(), DocLock::kWrite));
    EXPECT_EQ(124, lock.lockForDatabase(nullptr, DocLock::kWrite));
    EXPECT_EQ(330, lock.lockForDocument(nullptr, DocLock::kWrite));
    EXPECT_EQ(0, lock.lockForDatabase(db(), DocLock::kWrite));
    EXPECT_EQ(doc, lock.document());
    {
        DocLock inner;  // already write-locked: holds nothing
        EXPECT_EQ(0, inner.lockForDocument(doc, DocLock::kWrite));
        EXPECT_EQ(nullptr, inner.document());
    }
    // The count is still one after `inner` has gone out of scope: a lock that holds nothing must
    // not release the outer one when it is destroyed.
    EXPECT_EQ(1, doc->lockCount());
    EXPECT_EQ(0, lock.unlock());
    EXPECT_EQ(0, doc->lockCount());
}

}  // namespace
