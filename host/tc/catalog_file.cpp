/*
 * Turns one catalog tree into an XML document on disk and back. Writing checks the tree, builds a
 * DOM from it recursively, measures the serialized text against the limits and saves last. Reading
 * goes the other way: it measures the bytes, parses those same bytes, builds the items recursively
 * and then applies the same tree check. The reading helpers turn a file down by throwing
 * `refused`, which read_catalog_file catches and makes into an error text. A failed DOM or
 * allocation step goes through check() as std::bad_alloc instead and leaves both entry points as
 * an exception.
 */
#include "catalog_file.h"

#include <climits>
#include <cstring>
#include <functional>
#include <set>

#include "catalog_folder.h"
#include "catalog_text.h"
#include "hostcom/bstr.h"
#include "hostcom/variant.h"
#include "xml_dom.h"

namespace xrtc {
namespace {

// Both are compared exactly on reading, so changing either one makes the files already saved
// unreadable.
const wchar_t kRoot[] = L"XrTcCatalog";
const wchar_t kFormat[] = L"1";
// Deeper trees than this are no catalogs the host writes.
constexpr int kMaxDepth = 64;
constexpr int kMaxImageSide = 65535;

// Holds the reason without the path, which read_catalog_file puts in front. It does not derive
// from std::exception, so a handler for that type would not stop it.
struct refused {
    std::wstring why;
};

[[noreturn]] void refuse(std::wstring why) { throw refused{std::move(why)}; }

// A failed step becomes std::bad_alloc whatever its cause. The handler for `refused` does not
// catch it, so callers of the entry points have to expect an exception besides a failed result.
void check(bool ok) {
    if (!ok) throw std::bad_alloc();
}

// The item types a file may hold, and how each is made.
struct ItemKind {
    int type;
    std::function<std::unique_ptr<XrTcCatalogItem>()> make;
};
// read_item looks the file's type number up here and refuses one that is not listed. A new item
// type needs a row here and, for attributes of its own, a branch in both write_item and read_item.
const ItemKind kItemKinds[] = {
    {XrTcCatalogItem::kTool, [] { return std::make_unique<XrTcTool>(); }},
    {XrTcCatalogItem::kPalette, [] { return std::make_unique<XrTcPalette>(); }},
    {XrTcCatalogItem::kCatalog, [] { return std::make_unique<XrTcCatalog>(); }},
    {XrTcCatalogItem::kStockTool, [] { return std::make_unique<XrTcStockTool>(); }},
};

// Orders ids by their raw bytes, not by their printed form. That is enough for std::set, which
// needs only a consistent order in which equal ids compare as equal.
struct guid_less {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// Empty text means no fault. 32 x 32 and 0 x 0 pass, but 32 x 0 does not: a single zero meets
// neither condition.
std::wstring image_fault(const XrTcImage& image) {
    const auto fits = [](int side) { return side >= 1 && side <= kMaxImageSide; };
    // 0 x 0: no size given, the image shows at its own (a dropped item's image is made so).
    if ((fits(image.width) && fits(image.height)) || (image.width == 0 && image.height == 0)) return {};
    return L"an image of \"" + image.resourceName + L"\" has the size " + int_text(image.width) + L" x " +
           int_text(image.height) + L" (each side is 1 to " + int_text(kMaxImageSide) + L", or both 0)";
}

// Walks the tree depth first and returns the first fault found. The whole walk shares `ids`, so an
// id is also refused when its twin sits in a distant branch or is an ancestor.
std::wstring item_fault(const XrTcCatalogItem& item, std::set<GUID, guid_less>& ids) {
    if (IsEqualGUID(item.GetID(), GUID_NULL)) return L"an item has the all-zero id";
    if (!ids.insert(item.GetID()).second) return L"the id " + guid_text(item.GetID()) + L" is on more than one item";
    const XrTcImageList* images = item.GetImageList();
    for (int i = 0; i < images->Count(); ++i)
        if (std::wstring why = image_fault(*images->At(i)); !why.empty()) return why;
    if (XrTcImage overlay; item.GetOverlayImageInfo(overlay))
        if (std::wstring why = image_fault(overlay); !why.empty()) return why;
    for (int i = 0; i < item.ChildCount(); ++i)
        if (std::wstring why = item_fault(*item.ChildAt(i), ids); !why.empty()) return why;
    return {};
}

// The element comes back without a parent and the caller appends it. Images and overlays share
// this form and differ only in element name; read_image expects these same four attributes.
hostcom::ref<IXMLDOMElement> image_element(IXMLDOMDocument* doc, const wchar_t* name, const XrTcImage& image) {
    hostcom::ref<IXMLDOMElement> e = create_element(doc, name);
    check(e && set_attribute(e.get(), L"resource", image.resourceName) &&
          set_attribute(e.get(), L"module", image.moduleName) &&
          set_attribute(e.get(), L"width", int_text(image.width)) &&
          set_attribute(e.get(), L"height", int_text(image.height)));
    return e;
}

// Fills the element completely, children included, and attaches it to `parent` last. A failed step
// throws before that, so a half-built item is not left under its parent.
void write_item(IXMLDOMDocument* doc, IXMLDOMNode* parent, XrTcCatalogItem& item) {
    hostcom::ref<IXMLDOMElement> e = create_element(doc, L"Item");
    check(e && set_attribute(e.get(), L"type", int_text(item.GetItemType())) &&
          set_attribute(e.get(), L"id", guid_text(item.GetID())));
    if (auto* tool = dynamic_cast<XrTcTool*>(&item))
        check(set_attribute(e.get(), L"stockTool", guid_text(tool->GetStockToolID())) &&
              set_attribute(e.get(), L"toolType", int_text(tool->GetToolType())));
    if (auto* stock = dynamic_cast<XrTcStockTool*>(&item))
        check(set_attribute(e.get(), L"comClass", guid_text(stock->GetComClassID())) &&
              set_attribute(e.get(), L"module", stock->GetModuleFileName()));
    check(append_text_element(doc, e.get(), L"Name", item.GetName()) &&
          append_text_element(doc, e.get(), L"Description", item.GetDescription()));
    const XrTcImageList* images = item.GetImageList();
    for (int i = 0; i < images->Count(); ++i) check(append(e, image_element(doc, L"Image", *images->At(i))));
    if (XrTcImage overlay; item.GetOverlayImageInfo(overlay)) check(append(e, image_element(doc, L"Overlay", overlay)));
    if (auto* tool = dynamic_cast<XrTcTool*>(&item); tool && tool->HasToolData()) {
        // Appending a DOM node takes it out of the tree it is in, so a deep copy goes into the
        // document and the node GetToolData handed out stays where it is. The copy keeps its own
        // element name; read_item takes tool data only from an element named ToolData.
        hostcom::ref<IXMLDOMNode> data, copy;
        check(tool->GetToolData(data.put()) == Xr::eOk && SUCCEEDED(data->cloneNode(VARIANT_TRUE, copy.put())) &&
              append(e.get(), copy.get()));
    }
    for (int i = 0; i < item.ChildCount(); ++i) write_item(doc, e.get(), *item.ChildAt(i));
    check(append(parent, e.get()));
}

// Refuses only a missing attribute. One that is present but empty is returned as it is, and
// judging the text is left to the caller.
std::wstring required(IXMLDOMElement* e, const wchar_t* name) {
    std::optional<std::wstring> value = attribute(e, name);
    if (!value) refuse(std::wstring(L"an item has no ") + name);
    return *value;
}

// Checks the form only. An all-zero item id gets past this point and is refused later by
// catalog_fault, which looks at item ids but not at stockTool or comClass.
GUID required_guid(IXMLDOMElement* e, const wchar_t* name) {
    std::wstring text = required(e, name);
    std::optional<GUID> id = guid_of(text);
    if (!id) refuse(std::wstring(L"an item's ") + name + L" is no GUID: \"" + text + L"\"");
    return *id;
}

// The only range kept here is that of an int. Image sizes are judged later by catalog_fault and
// the type by read_item's table lookup.
int required_int(IXMLDOMElement* e, const wchar_t* name) {
    std::wstring text = required(e, name);
    std::optional<int> value = int_of(text);
    if (!value) refuse(std::wstring(L"an item's ") + name + L" is no number: \"" + text + L"\"");
    return *value;
}

// Braced initializers are evaluated left to right, so the first bad attribute in this order is the
// one reported. The order also has to match the one XrTcImage takes.
XrTcImage read_image(IXMLDOMElement* e) {
    return {required(e, L"resource"), required(e, L"module"), required_int(e, L"width"), required_int(e, L"height")};
}

// Builds one item and, by recursion, all those below it. Each level holds its item in a
// unique_ptr, so a refusal deep in the tree frees what was built on the way down.
std::unique_ptr<XrTcCatalogItem> read_item(IXMLDOMElement* e, int depth) {
    // Bounds the recursion. The catalog's own item has depth 0, so 65 levels are read and the 66th
    // is refused.
    if (depth > kMaxDepth) refuse(L"items are nested too deep");
    int type = required_int(e, L"type");
    const ItemKind* kind = nullptr;
    for (const ItemKind& k : kItemKinds)
        if (k.type == type) kind = &k;
    if (!kind) refuse(L"an item has the unknown type " + int_text(type));
    std::unique_ptr<XrTcCatalogItem> item = kind->make();
    item->SetID(required_guid(e, L"id"));
    if (auto* tool = dynamic_cast<XrTcTool*>(item.get())) {
        tool->SetStockToolID(required_guid(e, L"stockTool"));
        tool->SetToolType(required_int(e, L"toolType"));
    }
    if (auto* stock = dynamic_cast<XrTcStockTool*>(item.get())) {
        stock->SetComClassID(required_guid(e, L"comClass"));
        stock->SetModuleFileName(required(e, L"module").c_str());
    }
    // Only elements are visited, so white space and comments between them do no harm, while an
    // element of another name refuses the whole file.
    for (const hostcom::ref<IXMLDOMElement>& child : child_elements(e)) {
        std::wstring name = node_name(child.get());
        if (name == L"Name") {
            item->SetName(direct_text(child.get()));
        } else if (name == L"Description") {
            item->SetDescription(direct_text(child.get()));
        } else if (name == L"Image") {
            item->GetImageList()->Add(read_image(child.get()));
        } else if (name == L"Overlay") {
            item->SetOverlayImageInfo(read_image(child.get()));
        } else if (name == L"ToolData") {
            auto* tool = dynamic_cast<XrTcTool*>(item.get());
            if (!tool) refuse(L"tool data outside a tool");
            check(tool->SetToolData(child.get()) == Xr::eOk);
        } else if (name == L"Item") {
            // `sub` keeps ownership until AddChild has succeeded. Releasing it earlier would leak
            // the child when the call fails, and not releasing it at all would delete a child the
            // tree now holds.
            std::unique_ptr<XrTcCatalogItem> sub = read_item(child.get(), depth + 1);
            check(item->AddChild(sub.get()) == Xr::eOk);
            (void)sub.release();
        } else {
            refuse(L"an item holds the unknown element <" + name + L">");
        }
    }
    return item;
}

// Parsed from the very bytes that were measured, as MSXML reads a file (encoding included).
hostcom::ref<IXMLDOMDocument> parse(const std::string& bytes) {
    hostcom::ref<IXMLDOMDocument> doc = new_document();
    if (!doc) refuse(L"MSXML 6 is not available");
    hostcom::variant source;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    check(array != nullptr);
    // The variant takes the array before the bytes are copied, so it already holds it if the
    // access below fails and check throws.
    V_VT(source.put()) = VT_ARRAY | VT_UI1;
    V_ARRAY(source.ptr()) = array;
    if (!bytes.empty()) {
        void* data = nullptr;
        check(SUCCEEDED(SafeArrayAccessData(array, &data)));
        std::memcpy(data, bytes.data(), bytes.size());
        SafeArrayUnaccessData(array);
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // For malformed XML, load can return S_FALSE, which FAILED does not see as an error, so
    // `loaded` has to be tested too.
    if (FAILED(doc->load(source.get(), &loaded)) || loaded != VARIANT_TRUE) {
        hostcom::ref<IXMLDOMParseError> error;
        hostcom::bstr reason;
        if (SUCCEEDED(doc->get_parseError(error.put())) && error) error->get_reason(reason.put());
        std::wstring why = reason.str();
        while (!why.empty() && (why.back() == L'\n' || why.back() == L'\r' || why.back() == L' ')) why.pop_back();
        refuse(L"not readable as XML" + (why.empty() ? std::wstring() : L" (" + why + L")"));
    }
    // MSXML under Wine loads a doctype whatever ProhibitDTD says: refuse it here.
    hostcom::ref<IXMLDOMDocumentType> doctype;
    // Without a doctype the call still succeeds and gives a null pointer, so the pointer decides.
    if (SUCCEEDED(doc->get_doctype(doctype.put())) && doctype) refuse(L"it carries a document type declaration");
    return doc;
}

}  // namespace

// The id set starts empty on each call, so ids have to be unique within one catalog, not across
// catalogs.
std::wstring catalog_fault(const XrTcCatalogItem& catalog) {
    std::set<GUID, guid_less> ids;
    return item_fault(catalog, ids);
}

// `path` is not touched until save at the very end, so a catalog turned down earlier leaves an
// existing file alone. Since save writes straight to `path`, a caller who must keep the old file
// through a failed save passes a temporary path, as replace_file does.
bool write_catalog_file(XrTcCatalog& catalog, int kind, int position, const std::wstring& path, std::wstring& error) {
    if (std::wstring why = catalog_fault(catalog); !why.empty()) {
        error = L"the catalog " + guid_text(catalog.GetID()) + L" is not saved: " + why;
        return false;
    }
    hostcom::ref<IXMLDOMDocument> doc = new_document();
    if (!doc) {
        error = L"MSXML 6 is not available";
        return false;
    }
    // save takes the file's encoding from this declaration, and XML allows it only at the very
    // start, so it is appended before the root.
    hostcom::ref<IXMLDOMProcessingInstruction> declaration;
    hostcom::bstr target(L"xml"), data(L"version=\"1.0\" encoding=\"UTF-8\"");
    check(target.ok() && data.ok() &&
          SUCCEEDED(doc->createProcessingInstruction(target.get(), data.get(), declaration.put())) &&
          append(doc.get(), declaration.get()));
    hostcom::ref<IXMLDOMElement> root = create_element(doc.get(), kRoot);
    check(root && set_attribute(root.get(), L"format", kFormat) && set_attribute(root.get(), L"kind", int_text(kind)) &&
          set_attribute(root.get(), L"position", int_text(position)));
    write_item(doc.get(), root.get(), catalog);
    check(append(doc.get(), root.get()));
    // What would not load again is not written.
    hostcom::bstr text;
    check(SUCCEEDED(doc->get_xml(text.put())));
    std::wstring why = hostcom::xml::beyond_limits(text.str(), kCatalogLimits);
    // The byte limit applies to the UTF-8 file, not to the UTF-16 text: 10 million characters of
    // two bytes each pass as characters but make 20 million bytes, above the 16777216 allowed.
    // Empty text is handled apart because WideCharToMultiByte rejects a length of 0.
    const int utf8 = text.str().empty() ? 0
                     : WideCharToMultiByte(CP_UTF8, 0, text.get(), static_cast<int>(text.str().size()), nullptr, 0,
                                           nullptr, nullptr);
    if (why.empty() && static_cast<std::size_t>(utf8) > kMaxCatalogFileBytes)
        why = L"it is larger than " + std::to_wstring(kMaxCatalogFileBytes) + L" bytes";
    if (!why.empty()) {
        error = L"the catalog " + guid_text(catalog.GetID()) + L" is not saved: " + why;
        return false;
    }
    hostcom::variant target_file;
    V_VT(target_file.put()) = VT_BSTR;
    V_BSTR(target_file.ptr()) = SysAllocStringLen(path.data(), static_cast<UINT>(path.size()));
    // A null BSTR counts as an empty string, so a failed allocation has to be caught before save
    // sees it.
    check(V_BSTR(target_file.ptr()) != nullptr);
    if (FAILED(doc->save(target_file.get()))) {
        error = L"cannot write " + path;
        return false;
    }
    return true;
}

// Size and text limits are tested before parsing, so the DOM is built only from input already
// measured. On refusal the returned catalog is null and its position 0.
ReadCatalog read_catalog_file(const std::wstring& path, int kind, std::wstring& error) {
    try {
        std::string bytes;
        std::wstring why;
        if (!read_file_bytes(path, kMaxCatalogFileBytes, bytes, why)) refuse(why);
        why = hostcom::xml::beyond_limits(decoded_text(bytes), kCatalogLimits);
        if (!why.empty()) refuse(why);
        hostcom::ref<IXMLDOMDocument> doc = parse(bytes);
        hostcom::ref<IXMLDOMElement> root;
        if (FAILED(doc->get_documentElement(root.put())) || !root || node_name(root.get()) != kRoot)
            refuse(std::wstring(L"its root element is not <") + kRoot + L">");
        // An optional without a value equals no string, so a missing attribute is refused like a
        // wrong one. The comparison is by text: kind="03" does not match 3.
        if (attribute(root.get(), L"format") != std::wstring(kFormat)) refuse(L"it has another format");
        if (attribute(root.get(), L"kind") != int_text(kind)) refuse(L"it is a catalog of another kind");
        // Files written before positions were kept sort by name after the others.
        std::optional<std::wstring> position_text = attribute(root.get(), L"position");
        // A missing attribute gives INT_MAX, one that is present but malformed gives nullopt. The
        // refusal below can therefore dereference position_text, since only the second case
        // reaches it.
        std::optional<int> position = position_text ? int_of(*position_text) : std::optional<int>(INT_MAX);
        if (!position) refuse(L"its position is no number: \"" + *position_text + L"\"");
        // Has to run before read_item, which copies names and descriptions out of these nodes and
        // hands the tool data on.
        normalize_line_ends(root.get());
        std::vector<hostcom::ref<IXMLDOMElement>> items = child_elements(root.get());
        if (items.size() != 1 || node_name(items[0].get()) != L"Item") refuse(L"it does not hold one catalog");
        std::unique_ptr<XrTcCatalogItem> item = read_item(items[0].get(), 0);
        // The static_cast below relies on this test: the table makes kCatalog items as
        // XrTcCatalog, while a palette or tool at the top would be cast to the wrong class.
        if (item->GetItemType() != XrTcCatalogItem::kCatalog) refuse(L"its top item is no catalog");
        if (std::wstring fault = catalog_fault(*item); !fault.empty()) refuse(fault);
        return {std::unique_ptr<XrTcCatalog>(static_cast<XrTcCatalog*>(item.release())), *position};
    } catch (const refused& r) {
        error = path + L": " + r.why;
        return {};
    }
}

}  // namespace xrtc
