// The host Properties palette without its window: given the selected objects, it asks them what
// the palette asks (type information, visibility, editability, names, categories, values,
// choices, editors, dialogs, sub-rows) and builds the rows the palette would show.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>
#include <vector>

namespace xrpalette {

struct palette_row {
    DISPID id = 0;
    long category_id = 0;
    std::wstring category;       // the category's own name
    std::wstring category_path;  // with its parents: "General > Photometric"
    std::wstring name, value;
    bool editable = false;
    std::vector<std::wstring> choices;
    std::wstring custom_control;  // ProgID of the custom editor, or empty
    bool has_dialog = false;
    CLSID dialog = GUID_NULL;
    bool filterable = false;
    struct sub_row {
        std::wstring name, value;
    };
    std::vector<sub_row> sub_rows;
};

struct palette {
    std::vector<palette_row> rows;  // grouped by category, in palette order
};

// The value shown for a row (or sub-row) whose objects disagree.
inline constexpr wchar_t kVaries[] = L"*VARIES*";

// The rows the palette shows for the selection. With several objects a row appears only when
// every object shows it; its value is the common one or kVaries; name, category, choices, editor,
// dialog and filtering come from the first object; it is editable only when every object says so.
// Null entries are skipped.
palette build_palette(const std::vector<IUnknown*>& selection);

// A table a person can read: a heading per category, then one line per row
// ("name | value | [read-only] | choices: a, b | editor: ProgID | dialog"), sub-rows indented.
std::wstring format_palette(const palette& p);

// What pressing a row's dialog button does: the first object names the page (MapPropertyToPage),
// the page is created (IOPMPropertyDialog2) and run over the whole selection with `valueText`
// as the row's text, in and out. E_INVALIDARG for an empty selection, E_FAIL when the row has no
// dialog, the creation failure, or the dialog's own answer.
HRESULT press_dialog_button(const std::vector<IUnknown*>& selection, DISPID id, std::wstring& valueText);

}  // namespace xrpalette
