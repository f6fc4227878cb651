/*
 * Reads and writes the XML a material tool carries and builds new tools from library data.
 * make_tools pastes the data into a scratch database, has write_definition export the material
 * into the new tool's data, and only then adds the tool to the palette and saves the catalogs.
 * material_name prefers the ItemName element to the name in the definition, and keep_item_name
 * writes that element. Several failed COM calls throw instead of returning, so callers need a
 * handler such as com::guard.
 */
#include "material_tool_data.h"

#include <memory>

#include "com/hresult.h"
#include "com/owners.h"
#include "com/variant_array.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "db/materials/XrDbMaterial.h"
#include "db/names/xrdb_reserved_strings.h"
#include "ax/XrAxAutomation.h"
#include "material_tool_definition.h"
#include "tools/working_database_scope.h"
#include "materials/material_scene_ui.h"
#include "materialxml/material_xml_exporter.h"
#include "tools/resource_reference.h"
#include "tc/XrTcManager.h"
#include "tools/tool_xml.h"

namespace material_tool_data {

namespace {

constexpr int kNameCapacity = 260;
constexpr int kDescriptionCapacity = 1024;
const CLSID kDomDocument = {0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};

// A null node, or one whose type cannot be read, counts as no element.
bool is_element(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    return node && SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT;
}

// Where "Properties" stands: the element above the tool data node; a tool item's own data is the
// root of its document, and then "Properties" stands beside the definition.
com::com_ptr<IXMLDOMNode> properties_holder(IXMLDOMNode* material) {
    com::com_ptr<IXMLDOMNode> data, above;
    if (!material || material->get_parentNode(data.put()) != S_OK || !data) return {};
    // The parent of a root element is the document node, which is_element rejects; `data` itself
    // is then the holder.
    if (data->get_parentNode(above.put()) == S_OK && is_element(above.get())) return above;
    return data;
}

// With `create` false nothing is added, so looking up a name does not change the tool data. With
// `create` true, missing Properties and ItemName elements are made on the way.
com::com_ptr<IXMLDOMNode> item_name_element(IXMLDOMNode* material, bool create) {
    com::com_ptr<IXMLDOMNode> holder = properties_holder(material);
    if (!holder) return {};
    com::com_ptr<IXMLDOMNode> properties =
        create ? tool_xml::find_or_create_child(holder.get(), L"Properties") : tool_xml::find_child(holder.get(), L"Properties");
    if (!properties) return {};
    return create ? tool_xml::find_or_create_child(properties.get(), L"ItemName")
                  : tool_xml::find_child(properties.get(), L"ItemName");
}

bool string_value(IXMLDOMNode* node, std::wstring& out) {
    com::unique_variant value;
    // Only string values pass. An element's own node value is null, so elements give false and
    // text nodes give their text.
    if (!node || FAILED(node->get_nodeValue(value.put())) || V_VT(value.get()) != VT_BSTR) return false;
    out = com::bstr_view(V_BSTR(value.get()));
    return true;
}

// Handles text held as a reference: `src` says where the string is and `resource` gives its
// number. Both must be present and not empty. Once they are, the answer is true even if the loaded
// text is empty, and callers look no further.
bool resource_text(IXMLDOMNode* element, std::wstring& out) {
    std::wstring resource, src;
    if (!tool_xml::read_string(element, L"resource", 64, &resource) || resource.empty() ||
        !tool_xml::read_string(element, L"src", MAX_PATH, &src) || src.empty())
        return false;
    out.clear();
    load_referenced_string(src.c_str(), static_cast<UINT>(_wtoi(resource.c_str())), out);
    return true;
}

bool item_name(IXMLDOMNode* material, std::wstring& name) {
    com::com_ptr<IXMLDOMNode> element = item_name_element(material, false);
    if (!element) return false;
    // A reference takes precedence over text written inside the element.
    if (resource_text(element.get(), name)) return true;
    com::com_ptr<IXMLDOMNode> child;
    if (element->get_firstChild(child.put()) == S_OK && child) return string_value(child.get(), name);
    // Reached when ItemName has no child. The result is then false, and material_name goes on to
    // the definition.
    return string_value(element.get(), name);
}

// Copies `node` and everything below it into `doc` as a new, detached node.
com::com_ptr<IXMLDOMNode> copy_node(IXMLDOMDocument* doc, IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    com::unique_bstr name;
    node->get_nodeName(name.put());
    com::unique_variant kind;
    V_VT(kind.get()) = VT_I4;
    V_I4(kind.get()) = type;
    com::com_ptr<IXMLDOMNode> copy;
    // The node is created by `doc` itself, so it can be appended there although `node` may belong
    // to another document.
    com::throw_if_failed(doc->createNode(*kind.get(), name.get(), nullptr, copy.put()));
    if (type != NODE_ELEMENT) {
        com::unique_variant value;
        // Kinds of node that have no value report VT_NULL, and nothing is written for them.
        if (SUCCEEDED(node->get_nodeValue(value.put())) && V_VT(value.get()) != VT_NULL)
            com::throw_if_failed(copy->put_nodeValue(*value.get()));
        return copy;
    }
    com::com_ptr<IXMLDOMNamedNodeMap> attributes;
    auto element = copy.try_query<IXMLDOMElement>(IID_IXMLDOMElement);
    if (element && SUCCEEDED(node->get_attributes(attributes.put())) && attributes) {
        long count = 0;
        attributes->get_length(&count);
        for (long i = 0; i < count; ++i) {
            com::com_ptr<IXMLDOMNode> attribute;
            if (attributes->get_item(i, attribute.put()) != S_OK) continue;
            com::unique_bstr attribute_name;
            com::unique_variant value;
            attribute->get_nodeName(attribute_name.put());
            attribute->get_nodeValue(value.put());
            com::throw_if_failed(element->setAttribute(attribute_name.get(), *value.get()));
        }
    }
    com::com_ptr<IXMLDOMNode> child;
    node->get_firstChild(child.put());
    // Children are copied depth first and appended in their original order. Each level of nesting
    // takes one level of recursion.
    while (child) {
        com::com_ptr<IXMLDOMNode> copied = copy_node(doc, child.get()), appended;
        com::throw_if_failed(copy->appendChild(copied.get(), appended.put()));
        com::com_ptr<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return copy;
}

bool exported_text(const wchar_t* name, com::unique_bstr& xml) {
    XrDbObjectPointer<XrDbMaterial> material(material_defs::find_material(name), XrDb::kForRead);
    if (!material) return false;
    // A material in any other mode is not exported, and write_definition then returns false with
    // the tool data unchanged.
    if (material->mode() != XrDbMaterial::kRealistic && material->mode() != XrDbMaterial::kAdvanced) return false;
    CMaterialXmlExporter exporter(material.get());
    auto definition = exporter.export_definition();
    if (!definition || !exporter.serializer()) return false;
    // This plain VARIANT borrows the definition's pointer without adding a reference. It must not
    // be cleared, because `definition` releases the object itself.
    VARIANT root;
    VariantInit(&root);
    V_VT(&root) = VT_DISPATCH;
    V_DISPATCH(&root) = definition.get();
    return SUCCEEDED(exporter.serializer()->write(root, xml.put())) && xml.get();
}

// Gives the name the dictionary holds for the id, or `fallback` when the dictionary cannot be
// opened, the id is not found or the name is empty.
std::wstring created_name(XrDbDatabase& db, XrDbObjectId id, const std::wstring& fallback) {
    XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForRead);
    std::wstring name;
    if (dict && dict->nameAt(id, name) == Xr::eOk && !name.empty()) return name;
    return fallback;
}

}  // namespace

// Tries ItemName, then the body element's `name` attribute, then its string reference. With
// ItemName Oak and a definition named Pine the answer is Oak. Without a Material child it is
// empty.
std::wstring material_name(IXMLDOMNode* tool_data) {
    com::com_ptr<IXMLDOMNode> material = tool_data ? tool_xml::find_child(tool_data, L"Material") : nullptr;
    if (!material) return {};
    std::wstring name;
    if (item_name(material.get(), name)) return name;
    com::com_ptr<IXMLDOMElement> body = material_defs::body_element(tool_data);
    if (!body) return {};
    if (tool_xml::read_string(body.get(), L"name", 4096, &name)) return name;
    resource_text(body.get(), name);
    return name;
}

void keep_item_name(IXMLDOMNode* tool_data, const std::wstring& item) {
    // The comparison ignores case: for data that says Oak and an item called OAK nothing is
    // written, and the data keeps its spelling.
    if (!tool_data || _wcsicmp(material_name(tool_data).c_str(), item.c_str()) == 0) return;
    auto text = com::make_bstr(item);  // before the tool data changes
    com::com_ptr<IXMLDOMNode> material = tool_xml::find_or_create_child(tool_data, L"Material");
    com::com_ptr<IXMLDOMNode> element = item_name_element(material.get(), true);
    if (!element) return;
    // Setting the text replaces whatever content the element had.
    element->put_text(text.get());
}

// Replaces the tool data's whole content with the named material's definition. Every return of
// false comes before the first removal, so false means the old content is still there; a failure
// after that point throws.
bool write_definition(const wchar_t* name, IXMLDOMNode* tool_data) {
    if (!tool_data) return false;
    com::unique_bstr xml;
    if (!exported_text(name, xml)) return false;
    com::com_ptr<IXMLDOMDocument> parsed;
    if (FAILED(CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, parsed.put_void())))
        return false;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // A parse error can come back as S_FALSE, which FAILED does not catch, so `loaded` is tested
    // too.
    if (FAILED(parsed->loadXML(xml.get(), &loaded)) || loaded != VARIANT_TRUE) return false;
    com::com_ptr<IXMLDOMElement> root;
    com::com_ptr<IXMLDOMDocument> owner;
    if (parsed->get_documentElement(root.put()) != S_OK || !root || tool_data->get_ownerDocument(owner.put()) != S_OK ||
        !owner)
        return false;
    // The whole copy first: the old definition goes only once the new one stands.
    com::com_ptr<IXMLDOMNode> copy = copy_node(owner.get(), root.try_query<IXMLDOMNode>(IID_IXMLDOMNode).get());
    com::com_ptr<IXMLDOMNode> child;
    // Takes the first child each time, since every removal shifts the rest. Everything goes,
    // including a Properties element standing beside the old definition.
    while (tool_data->get_firstChild(child.put()) == S_OK && child) {
        com::com_ptr<IXMLDOMNode> removed;
        com::throw_if_failed(tool_data->removeChild(child.get(), removed.put()));
        child = nullptr;
    }
    com::com_ptr<IXMLDOMNode> appended;
    com::throw_if_failed(tool_data->appendChild(copy.get(), appended.put()));
    return true;
}

bool carries_library_data(IDataObject* data) {
    auto format = material_ui::find(material_ui::kClipboardFormat);
    if (!data || !format) return false;
    FORMATETC wanted{format(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // QueryGetData only asks whether the format is on offer and transfers nothing. Without the
    // format function above, the answer is false and no data is accepted.
    return data->QueryGetData(&wanted) == S_OK;
}

// Only null arguments give E_POINTER. The other early returns give S_OK with `made` false and
// *new_items untouched, so a caller that needs to know whether a tool exists must look at `made`.
HRESULT make_tools(IDataObject* data, REFGUID stock_tool_id, REFGUID palette_id, VARIANT* new_items, bool& made) {
    made = false;
    if (!data || !new_items) return E_POINTER;
    XrTcManager* manager = XrTcGetManager();
    XrTcCatalogItem* stock = manager ? manager->FindStockTool(stock_tool_id) : nullptr;
    XrTcCatalogItem* palette = manager ? manager->FindItem(palette_id) : nullptr;
    auto name_and_description = material_ui::find(material_ui::kNameAndDescription);
    if (!stock || stock->GetItemType() != XrTcCatalogItem::kStockTool || !palette || !name_and_description) return S_OK;

    wchar_t name_buffer[kNameCapacity] = {};
    wchar_t description[kDescriptionCapacity] = {};
    // The buffers start zeroed, so a call that writes nothing leaves an empty name, and the next
    // test stops there.
    name_and_description(data, name_buffer, kNameCapacity, description, kDescriptionCapacity);
    if (!name_buffer[0]) return S_OK;

    auto tool = std::make_unique<XrTcTool>();  // freed unless a palette takes it
    GUID id;
    if (FAILED(CoCreateGuid(&id))) return S_OK;
    tool->SetID(id);
    std::wstring name = material_defs::display_name(name_buffer);
    tool->SetName(name.c_str());
    tool->SetDescription(description);
    tool->SetStockToolID(stock_tool_id);
    tool->SetToolType(1);
    com::com_ptr<IXMLDOMNode> tool_data;
    if (tool->GetToolData(tool_data.put()) != Xr::eOk || !tool_data) return S_OK;

    std::unique_ptr<XrDbDatabase> scratch = material_defs::make_scratch_database();
    {
        // The image function and write_definition receive a name but no database, so they run
        // inside this block, while the scratch database is the working one. The scope and the lock
        // end before `scratch` is freed.
        working_database_scope working(scratch.get());
        XrAxDocLock lock;
        auto paste = material_ui::find(material_ui::kPasteInDatabase);
        XrDbObjectId created;
        if (!paste || paste(&created, scratch.get(), data, -1) != 0) return S_OK;
        // The material may be stored under another name than the one shown. From here `name`
        // serves for lookups in the scratch database, while the tool keeps the display name set
        // above.
        name = created_name(*scratch, created, name);
        if (auto image = material_ui::find(material_ui::kGenerateImage)) image(name.c_str(), 0, tool->GetImageList());
        if (!write_definition(name.c_str(), tool_data.get())) return S_OK;
    }
    // The unique_ptr lets go only after the palette has accepted the tool. If AddChild refuses,
    // the tool is freed here and the catalogs are not saved.
    if (palette->AddChild(tool.get()) != Xr::eOk) return S_OK;
    XrTcTool* added = tool.release();
    manager->SaveCatalogs(XrTcManager::kToolCatalogs, 1);
    made = true;

    com::unique_bstr text;
    wchar_t* id_text = nullptr;
    if (SUCCEEDED(StringFromCLSID(added->GetID(), &id_text))) {
        // StringFromCLSID allocates the text, and this frees it even if make_bstr throws.
        com::scope_exit free_text([&] { CoTaskMemFree(id_text); });
        text = com::make_bstr(id_text);
    }
    com::variant_array ids(1);
    VARIANT item;
    VariantInit(&item);
    V_VT(&item) = VT_BSTR;
    // `item` only borrows the string, which `text` frees at the end, so `item` is not cleared.
    V_BSTR(&item) = text.get();
    ids.set(0, item);
    // Releases what the caller's VARIANT held before the one-element array with the new tool's id
    // takes its place.
    VariantClear(new_items);
    ids.detach_to(new_items);
    return S_OK;
}

}  // namespace material_tool_data
