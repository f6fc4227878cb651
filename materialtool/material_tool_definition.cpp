/*
 * Carries a material tool's definition into the drawing: its text is stored in the material's
 * extension dictionary, and a name clash is put to the user. For a copy, resolve_name_clash
 * renames the definition's body, creates the material from it and then calls attach_definition,
 * which finds that material by name and so has to run after the creation. The tool data is shared
 * by these steps and gets its old body name back when the rename scope ends.
 */
#include "material_tool_definition.h"

#include <memory>
#include <utility>

#include "com/owners.h"
#include "common/string_ids.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/dictionaries/XrDbXrecord.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrEdResbuf.h"
#include "ed/XrEdTaskDialog.h"
#include "ed/XrEdUser.h"
#include "materials/material_doc_lock.h"
#include "materials/material_scene_ui.h"

namespace material_defs {

namespace {

// The body's "name" for as long as the scope lives, whatever path leaves it.
class body_name_scope {
public:
    // The attribute's present value is not read, so the caller must pass in `original` what is to
    // be put back. It must not be null. It is copied, so the caller's buffer need not outlive the
    // scope. With an empty body the scope does nothing.
    body_name_scope(com::com_ptr<IXMLDOMElement> body, const wchar_t* temporary, const wchar_t* original)
        : body_(std::move(body)), original_(original) {
        if (body_) set(temporary);
    }
    ~body_name_scope() {
        // Destructors are noexcept by default and an exception leaving one ends the process, so
        // the restoring runs inside com::guard.
        if (body_) com::guard([&] { return set(original_.c_str()); });
    }
    body_name_scope(const body_name_scope&) = delete;
    body_name_scope& operator=(const body_name_scope&) = delete;

private:
    HRESULT set(const wchar_t* name) {
        auto attr = com::make_bstr(L"name");
        auto value = com::make_bstr(name);
        // The variant only borrows the string that `value` frees; clearing it as well would free
        // the string twice.
        VARIANT v;
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = value.get();
        body_->setAttribute(attr.get(), v);
        return S_OK;
    }
    com::com_ptr<IXMLDOMElement> body_;
    std::wstring original_;
};

}  // namespace

com::com_ptr<IXMLDOMElement> body_element(IXMLDOMNode* tool_data) {
    com::com_ptr<IXMLDOMNode> material = definition_of(tool_data);
    if (!material) return {};
    // The order decides when a definition holds both: the architectural body is taken even if the
    // standard one stands earlier in the text.
    for (const wchar_t* path : {L".//ArchitecturalMaterial", L".//StandardMtl"}) {
        auto query = com::make_bstr(path);
        com::com_ptr<IXMLDOMNode> body;
        // A search without a match answers S_FALSE, which is a success code, so the test is for
        // S_OK itself.
        if (material->selectSingleNode(query.get(), body.put()) == S_OK && body)
            return body.try_query<IXMLDOMElement>(IID_IXMLDOMElement);
    }
    return {};
}

void attach_definition(const wchar_t* name, IXMLDOMNode* tool_data) {
    com::com_ptr<IXMLDOMNode> element = definition_of(tool_data);
    if (!element) return;
    const XrDbObjectId id = find_material(name);
    if (id.isNull()) return;
    // Declared before the opened material, so it is destroyed after it.
    DocLock lock;
    if (lock_material_object(lock, id) != Xr::eOk) return;
    XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForWrite);
    if (!material) return;
    com::unique_bstr xml;
    if (FAILED(element->get_xml(xml.put())) || !xml.get()) return;
    const std::wstring text = stored_definition_text(std::wstring(xml.get(), SysStringLen(xml.get())));

    resbufPointer chain;
    resbuf* last = nullptr;
    // One resbuf per piece, in text order: a text of two full pieces and one more character gives
    // three, the last holding that character. Joining them in order gives the text again.
    for (size_t at = 0; at < text.size(); at += kDefinitionPiece) {
        resbuf* rb = xrutNewRb(300);
        if (!rb) return;  // the chain is released with what it holds
        // Linked before its string is allocated, so that an early return releases this resbuf with
        // the rest of the chain.
        if (last) last->rbnext = rb;
        else chain.reset(rb);
        last = rb;
        if (xrutNewString(text.substr(at, kDefinitionPiece).c_str(), rb->resval.rstring) != RTNORM) return;
    }
    if (material->extensionDictionary().isNull() && material->createExtensionDictionary() != Xr::eOk) return;
    XrDbObjectPointer<XrDbDictionary> dict(material->extensionDictionary(), XrDb::kForWrite);
    if (!dict) return;
    auto record = std::make_unique<XrDbXrecord>();
    if (record->setFromRbChain(chain.get()) != Xr::eOk) return;
    XrDbObjectId record_id;
    if (dict->setAt(kDefinitionKey, record.get(), record_id) != Xr::eOk) return;
    record.release();
}

std::wstring resolve_name_clash(const wchar_t* name, IXMLDOMNode* tool_data) {
    if (!name) return {};
    if (!tool_data) return name;
    const std::wstring shown = display_name(name);
    const std::wstring copy_name = unique_name(shown.c_str());
    KvTaskDialog dialog;
    const KvTaskDialog::Values values = {
        {L"ObjectName", scene_text(strings::scene::kMaterialObjectName)},
        {L"NewlyCreatedName", shown},
        {L"NewlyCreatedNameCopyString", copy_name},
    };
    if (!dialog.LoadFromFile(xrtaskdialogs::kFile, xrtaskdialogs::kDuplicateNameCopyOverwrite, values)) return {};
    const int answer = dialog.ShowDialog(xredGetMainWindow());
    if (answer == xrtaskdialogs::kCopyButton) {
        XrDbObjectId id;
        // Both calls below read the tool data, so the new material and its stored text see the
        // copy's name. The scope also restores the name when the creation fails.
        body_name_scope renamed(body_element(tool_data), copy_name.c_str(), name);
        if (!create_material_with_library_data(tool_data, copy_name.c_str(), &id)) return name;
        attach_definition(copy_name.c_str(), tool_data);
        return copy_name;
    }
    if (answer == xrtaskdialogs::kOverwriteButton) {
        overwrite_material(name, tool_data);
        if (auto invalidate = material_ui::find(material_ui::kInvalidateSceneMaterials))
            invalidate();
        return name;  // the dictionary's name, not the one shown
    }
    return {};
}

}  // namespace material_defs
