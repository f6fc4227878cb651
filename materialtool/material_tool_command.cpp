// A material tool clicked, chosen from its menu or released over the drawing: the material is
// brought into the drawing (or the name clash settled), then assigned through the host's command
// or applied at the release point.
#include "ax/XrAxAutomation.h"
#include "common/string_ids.h"
#include "db/database/XrDbDatabase.h"
#include "db/materials/XrDbMaterial.h"
#include "db/names/XrDbSymbolUtilities.h"
#include "ed/XrApDocument.h"
#include "ed/xred_doc_window.h"
#include "materials/material_apply_seam.h"
#include "material_tool.h"
#include "material_tool_data.h"
#include "material_tool_definition.h"
#include "tc/XrTcManager.h"

namespace {

constexpr DWORD kServiceContext = 0x17;
constexpr int kItemNameCapacity = 256;
constexpr wchar_t kCancel[] = L"\x03\x03";
constexpr wchar_t kAssignCommand[] = L"_MATERIALASSIGN\n";

XrApDocument* current_document() {
    XrApDocManager* docs = xrDocManagerPtr();
    return docs ? docs->curDocument() : nullptr;
}

void cancel_running_command_and_focus() {
    XrApDocument* doc = current_document();
    // Only a document that is busy gets the cancel string. The manager pointer needs no second
    // test: current_document could not have returned a document without it.
    if (doc && !doc->isQuiescent()) xrDocManagerPtr()->sendStringToExecute(doc, kCancel, true, false, false);
    if (HWND view = kvsw_veloDocWnd()) SetFocus(view);
}

// The new material takes the tool's name exactly, case included.
void name_exactly(XrDbObjectId id, const std::wstring& name) {
    XrApDocument* doc = current_document();
    if (!doc || !doc->database()) return;
    // Held to the end of the function, so it covers both the read and the write below.
    XrAxDocLock lock(doc->database()->modelSpaceId());
    bool differs = false;
    {
        // The block closes the material again before it is opened for writing, and the write
        // happens only if the names differ. A material that cannot be opened counts as not
        // differing.
        XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForRead);
        differs = material && material->name() != name;
    }
    if (!differs) return;
    XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForWrite);
    if (material) material->setName(name.c_str());
}

// Brings the material into the drawing; empty when nothing is to be applied.
std::wstring material_into_drawing(const std::wstring& name, IXMLDOMNode* data) {
    // A name already present in the drawing is settled by resolve_name_clash, whose answer is the
    // name to go on with, or empty to stop.
    if (!material_defs::find_material(name.c_str()).isNull()) return material_defs::resolve_name_clash(name.c_str(), data);
    const XrDbSymbolUtilities::Services* names = XrDbSymbolUtilities::servicesPtr();
    XrDbObjectId id;
    // The order of the tests matters: the material is created only after its name has passed
    // validation. Either failure shows the same message.
    if (!names || names->validateSymbolName(name.c_str(), false) != Xr::eOk ||
        !material_defs::create_material_with_library_data(data, name.c_str(), &id)) {
        material_defs::show_scene_message(strings::scene::kMaterialToolCannotCreate);
        return {};
    }
    material_defs::attach_definition(name.c_str(), data);
    name_exactly(id, name);
    return name;
}

// Fills the shared service first and sends the command last, because the command takes the
// material from the service. The values outlive this pointer's release, since they belong to the
// shared instance.
HRESULT start_assignment(const std::wstring& name) {
    com::com_ptr<ISceneDataService> service;
    if (FAILED(CoCreateInstance(CLSID_SceneDataService, nullptr, kServiceContext, IID_ISceneDataService,
                                service.put_void())) ||
        !service)
        return E_FAIL;
    auto text = com::make_bstr(name);
    service->put_MaterialName(text.get());
    service->put_IsApplyMaterial(VARIANT_TRUE);
    service->put_IsInternalAssignInSession(VARIANT_TRUE);
    service = nullptr;
    if (XrApDocument* doc = current_document()) xrDocManagerPtr()->sendStringToExecute(doc, kAssignCommand, true, false, false);
    return S_OK;
}

}  // namespace

HRESULT CMaterialTool::ExecuteAsCommand() {
    return com::guard([&]() -> HRESULT {
        XrTcTool* item = nullptr;
        // A failure code is passed on as it is; success with a null item becomes E_FAIL.
        if (HRESULT hr = catalog_tool(item); FAILED(hr) || !item) return FAILED(hr) ? hr : E_FAIL;
        com::com_ptr<IXMLDOMNode> data;
        if (item->GetToolData(data.put()) != Xr::eOk || !data) return E_FAIL;
        wchar_t item_name[kItemNameCapacity] = {};
        item->GetName(item_name, kItemNameCapacity);
        // Must come before the name is read. If the palette item is called Oak and the data still
        // says Pine, Oak is written to the data and read back as the tool's name.
        material_tool_data::keep_item_name(data.get(), item_name);

        const std::wstring tool_name = material_tool_data::material_name(data.get());
        if (tool_name.empty()) {
            material_defs::show_scene_message(strings::scene::kMaterialToolCannotCreate);
            return E_FAIL;
        }
        cancel_running_command_and_focus();
        const std::wstring name = material_into_drawing(tool_name, data.get());
        // Empty means there is nothing to apply, which is not reported as a failure.
        if (name.empty()) return S_OK;
        if (execute_how_ == 1) {
            // The point packs two signed 16-bit coordinates, and the cast to short keeps the sign:
            // a low word of 0xFFF6 gives x = -10, not 65526.
            const int x = static_cast<short>(LOWORD(static_cast<DWORD>(execute_point_)));
            const int y = static_cast<short>(HIWORD(static_cast<DWORD>(execute_point_)));
            material_apply::apply_at_point(name.c_str(), x, y);
            return S_OK;
        }
        // Tested after the release point, so add-only matters only for runs that are no release
        // over the drawing.
        if (add_only_) return S_OK;
        return start_assignment(name);
    });
}
