// The Properties-palette answers every tool gives by default, seen on the camera tool, its
// inner part's, and the camera tool's own rows from one table.
#include "opm/XrOpmInterfaces.h"
#include "palette_conformance.h"
#include "palette_player.h"
#include "tool_fixture.h"

using namespace tooltest;

namespace {

// Makes a VT_I4 variant for the interfaces that take a DISPID as a VARIANT. A number owns no
// memory, so the copies need no VariantClear.
VARIANT id(long value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
}

}  // namespace

TEST(ToolPaletteDefaults, NothingIsUnspecifiedOnAToolWithoutColourOrLayer) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    auto unspecified = t.tool.try_query<IXrPiPropertyUnspecified>();
    ASSERT_TRUE(unspecified);
    // Takes 0, which no member has, along with listed members, so the same answer is shown to hold
    // for both.
    for (long dispid : {0L, 1L, 7L, 8L}) {
        VARIANT_BOOL answer = VARIANT_TRUE;
        // The request is accepted with S_OK but changes nothing, as the next call still answers
        // false.
        EXPECT_EQ(S_OK, unspecified->SetUnspecified(id(dispid), VARIANT_TRUE));
        EXPECT_EQ(S_OK, unspecified->IsValueUnspecified(id(dispid), &answer));
        EXPECT_EQ(VARIANT_FALSE, answer) << dispid;
        // Set to true again, or the false from the call before would satisfy the next check.
        answer = VARIANT_TRUE;
        EXPECT_EQ(S_OK, unspecified->IsUnspecifiedAllowed(id(dispid), &answer));
        EXPECT_EQ(VARIANT_FALSE, answer) << dispid;
    }
    com::unique_bstr text_of_row;
    EXPECT_EQ(S_OK, unspecified->GetUnspecifiedString(id(1), text_of_row.put()));
    EXPECT_EQ(L"*Unspecified*", text(text_of_row.get()));
    EXPECT_EQ(E_POINTER, unspecified->IsValueUnspecified(id(1), nullptr));
}

TEST(ToolPaletteDefaults, CategoriesBrowsingAndDisplayDefaults) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    auto categories = t.tool.try_query<IXrPiCategorizeProperties>();
    com::unique_bstr unique;
    EXPECT_EQ(S_OK, categories->GetUniqueID(unique.put()));
    EXPECT_EQ(L"GeneralID", text(unique.get()));
    EXPECT_EQ(E_POINTER, categories->GetUniqueID(nullptr));
    com::unique_bstr description;
    long weight = 0;
    PROPCAT parent = 0;
    com::unique_variant buttons;
    // These interfaces are present but leave their questions open, so the palette has to treat
    // E_NOTIMPL as no answer and not as an error.
    EXPECT_EQ(E_NOTIMPL, categories->GetCategoryDescription(0, 0, description.put()));
    EXPECT_EQ(E_NOTIMPL, categories->GetCategoryWeight(0, &weight));
    EXPECT_EQ(E_NOTIMPL, categories->GetParentCategory(0, &parent));
    EXPECT_EQ(E_NOTIMPL, categories->GetCommandButtons(0, buttons.get()));

    auto browsing = t.tool.try_query<IPerPropertyBrowsing>();
    com::unique_bstr shown;
    CLSID page = CLSID_NULL;
    EXPECT_EQ(E_NOTIMPL, browsing->GetDisplayString(1, shown.put()));
    EXPECT_EQ(E_NOTIMPL, browsing->MapPropertyToPage(1, &page)) << "no flyout, no page of its own";

    auto extension = t.tool.try_query<IOPMPropertyExtension>();
    BOOL editable = TRUE;
    EXPECT_EQ(E_NOTIMPL, extension->Editable(1, &editable));

    auto display = t.tool.try_query<IXrPiPropertyDisplay>();
    long propertyWeight = 5;
    EXPECT_EQ(E_FAIL, display->GetPropertyWeight(id(1), &propertyWeight)) << "the display map is empty";

    auto dialog = t.tool.try_query<IOPMPropertyDialog>();
    com::unique_bstr value;
    // The two E_FAIL answers here come from missing state, an empty map and no current flyout
    // tool, unlike the E_NOTIMPL of methods that do nothing.
    EXPECT_EQ(E_FAIL, dialog->DoModal(value.put(), VARIANT{})) << "no current flyout tool";
}

TEST(ToolPaletteDefaults, InnerPartAnswersOverTheEmptyPropertyMap) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    IVeloCommandWrapper* wrapper = t.object().command_wrapper();
    com::com_ptr<IOPMPropertyExpander> expander;
    // Asked of the wrapper, since the tool itself does not answer this interface.
    ASSERT_EQ(S_OK, wrapper->QueryInterface(IID_IOPMPropertyExpander, expander.put_void()));
    VARIANT value;
    VariantInit(&value);
    CALPOLESTR strings{};
    CADWORD cookies{};
    // The null output is refused before the map is looked at; with a real output the same row
    // gives E_NOTIMPL.
    EXPECT_EQ(E_POINTER, expander->GetElementValue(1, 0, nullptr));
    EXPECT_EQ(E_NOTIMPL, expander->GetElementValue(1, 0, &value));
    // Setting a value answers S_OK even though reading the same element is not implemented, so
    // this result does not show that anything was stored.
    EXPECT_EQ(S_OK, expander->SetElementValue(1, 0, value));
    // One missing output is enough for a refusal, even though the other one is valid.
    EXPECT_EQ(E_POINTER, expander->GetElementStrings(1, &strings, nullptr));
    EXPECT_EQ(S_OK, expander->GetElementStrings(1, &strings, &cookies));
    EXPECT_EQ(E_NOTIMPL, wrapper->Operation2());

    com::com_ptr<IPerPropertyBrowsing> browsing;
    ASSERT_EQ(S_OK, wrapper->QueryInterface(IID_IPerPropertyBrowsing, browsing.put_void()));
    com::unique_bstr shown;
    // S_FALSE counts as success for SUCCEEDED, so a caller that wants to know whether a text was
    // given must compare with S_OK.
    EXPECT_EQ(S_FALSE, browsing->GetDisplayString(1, shown.put())) << "the palette shows the value itself";

    // The plain categorize interface, no filter; grouping refuses a null output; no choices in the map.
    palette_conformance::table table;
    table.answers = {.extended_categorize = false, .filterable = false, .grouping_with_null = E_POINTER};
    table.rows = {{.id = 1, .choices = palette_conformance::choice_list{}}};
    palette_conformance::check(wrapper, table);
}

// The palette as a user sees a camera tool: the tool answers no editability of its own, so every
// row with a put is editable; DiffProp is kept but hidden.
TEST(ToolPaletteDefaults, TheCameraToolsRowsInThePalette) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    const xrpalette::palette shown = xrpalette::build_palette({t.camera.get()});
    std::wstring rows;
    for (const auto& row : shown.rows) {
        // Joins each row to one text as category, name and a mark for read-only rows, so a single
        // comparison covers order, grouping and editability.
        rows += row.category + L"/" + row.name + (row.editable ? L"" : L" (read-only)") + L";";
        // Row 7 is Clipping, the one row checked here for a list of choices.
        if (row.id == 7) {
            EXPECT_EQ(4u, row.choices.size());
        }
    }
    // Seven rows from nine listed members: DiffProp is hidden and CreateToolPalette is a method.
    // No read-only mark appears, so each row shown can be edited.
    EXPECT_EQ(L"Camera/Lens length (mm);Camera/Field of view;Camera/Roll angle;Camera/Plot;"
              L"Clipping/Front plane;Clipping/Back plane;Clipping/Clipping;",
              rows);
}

// The camera tool's rows as the palette asks them of the tool: the clipping rows have a category
// of their own, DiffProp (8) is hidden, and the clipping row lists its choices locally with
// English values.
TEST(ToolPaletteDefaults, CameraToolAnswersEachRowFromItsTable) {
    palette_tool t;
    ASSERT_TRUE(t.tool);
    // The choices are numbered from 1 to 4. The values 0 and 5 in the row for Clipping lie just
    // outside and give S_OK with an empty text instead of an error.
    const palette_conformance::choice_list clipping = {{L"Off", 1}, {L"Front on", 2}, {L"Back on", 3}, {L"Front and back on", 4}};
    palette_conformance::table table;
    table.answers = {.filterable = false, .expander = false, .unique_id = E_POINTER};
    // The rows also ask for ids that no member has. Categories are still answered for them: -5 and
    // 0 fall under 0, and 1000 falls under 1 like the clipping rows 5 to 8. The ids -1, 0 and 9
    // have no name.
    table.rows = {
        {.id = -5, .category = 0},
        {.id = -1, .no_name = true},
        {.id = 0, .no_name = true, .category = 0},
        {.id = 1, .name = L"Lens length (mm)", .category = 0},
        {.id = 2, .name = L"Field of view"},
        {.id = 3, .name = L"Roll angle"},
        {.id = 4, .name = L"Plot", .category = 0},
        {.id = 5, .name = L"Front plane", .category = 1},
        {.id = 6, .name = L"Back plane", .category = 1},
        {.id = 7,
         .name = L"Clipping",
         .category = 1,
         .choices = clipping,
         .values = {{1, S_OK, L"Off"}, {2, S_OK, L"Front on"}, {3, S_OK, L"Back on"}, {4, S_OK, L"Front and back on"},
                    {0, S_OK, L""}, {5, S_OK, L""}}},
        {.id = 8, .no_name = true, .category = 1, .shown = false},  // DiffProp: kept, but hidden
        {.id = 9, .no_name = true},
        {.id = 1000, .category = 1},
    };
    // Unknown categories such as 2 and -1 are not refused; they answer S_OK with the text <null>,
    // so a caller cannot tell them by the result.
    table.categories = {{0, S_OK, L"Camera"}, {1, S_OK, L"Clipping"}, {2, S_OK, L"<null>"}, {-1, S_OK, L"<null>"}};
    palette_conformance::check(t.camera.get(), table);
}
