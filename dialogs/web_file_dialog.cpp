/*
 * Runs one pick of a web file for the whole selection: the objects are read first, the pop-up
 * starts from the file they share, and the chosen path is written to them inside an undo group
 * before it goes back as the value text.
 */
#include "web_file_dialog.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "common_value.h"
#include "common/scene_ui_functions.h"
#include "sceneui/XrSceneUI.h"
#include "selection_writes.h"
#include "undo_group.h"

namespace {
// Room for the longest path the system takes.
constexpr size_t kPathCapacity = 32768;
}  // namespace

STDMETHODIMP CWebFilePropertyDialog::DoModal(BSTR* valueText, VARIANT objects) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!valueText) return E_POINTER;
        auto popup = find_scene_ui(scene_ui::kPopupIESFileNavDlg);
        if (!popup) return E_FAIL;
        dialog_selection selection;
        if (FAILED(read_dialog_selection(objects, selection))) return E_FAIL;

        // Only a file that every selected object shares is offered as the start.
        const common_value current = common_value_of(selection, light_property::web_file);
        const VARIANT& v = *current.value.get();
        std::wstring start;
        if (!current.mixed && V_VT(&v) == VT_BSTR && V_BSTR(&v)) start = com::bstr_view(V_BSTR(&v));

        // The pop-up works in this buffer, so a start longer than the usual room still gets its
        // terminator: 40,000 characters make a buffer of 40,001.
        std::wstring buffer(std::max(kPathCapacity, start.size() + 1), L'\0');
        std::copy(start.begin(), start.end(), buffer.begin());
        if (popup(buffer.data(), buffer.size()) != 1) return E_FAIL;
        buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));

        com::unique_variant chosen;
        V_VT(chosen.get()) = VT_BSTR;
        V_BSTR(chosen.get()) = com::make_bstr(buffer).release();
        // Made ahead of the writes, so that handing the text over afterwards needs no allocation.
        com::unique_bstr text = com::make_bstr(buffer);
        {
            undo_group group(selection.kind);
            write_to_selection(selection, light_property::web_file, *chosen.get());
        }
        // The old text is replaced only now; a cancelled pop-up leaves the caller's string as it
        // was.
        SysFreeString(*valueText);
        *valueText = text.release();
        return S_OK;
    });
}
