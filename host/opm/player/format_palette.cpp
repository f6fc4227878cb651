// The palette as text: what a person would read off the palette window.
#include "palette_player.h"

namespace xrpalette {

// Headings follow changes between neighbouring rows, so the rows must already be grouped by
// category path: paths A, A, B, A would print the heading A twice. An empty palette gives an empty
// string.
std::wstring format_palette(const palette& p) {
    std::wstring out;
    const std::wstring* heading = nullptr;
    for (const palette_row& row : p.rows) {
        // The pointer starts as null, so the first row gets a heading even when its path is empty.
        if (!heading || *heading != row.category_path) {
            heading = &row.category_path;
            if (!out.empty()) out += L"\n";
            out += L"[" + row.category_path + L"]\n";
        }
        out += L"  " + row.name + L" | " + row.value;
        if (!row.editable) out += L" | [read-only]";
        if (!row.choices.empty()) {
            out += L" | choices: ";
            for (size_t i = 0; i < row.choices.size(); ++i) out += (i ? L", " : L"") + row.choices[i];
        }
        if (!row.custom_control.empty()) out += L" | editor: " + row.custom_control;
        if (row.has_dialog) out += L" | dialog";
        out += L"\n";
        for (const palette_row::sub_row& s : row.sub_rows) out += L"      " + s.name + L" | " + s.value + L"\n";
    }
    return out;
}

}  // namespace xrpalette
