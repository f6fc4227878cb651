/*
 * Builds a tree of COM records from the XML text of a material definition. readDefinition checks
 * the raw text, loads it with MSXML and hands the root to Reader::record, which makes the record,
 * sets its scalar properties from attributes and then fills record and list properties from child
 * elements, recursing through nested. The property schema decides which names are allowed and in
 * which form; anything else is refused. Failures are thrown as a refusal with an interface id, an
 * HRESULT and a message, or as bad_alloc.
 */
#include <windows.h>
#include <oleauto.h>

#include <set>
#include <vector>

#include "XrDefinition.h"
#include "definition_text.h"
#include "error_info.h"
#include "hostcom/bstr.h"
#include "hostcom/variant.h"
#include "record_access.h"
#include "record_contents.h"
#include "record_kinds.h"
#include "record_schema.h"
#include "text_limits.h"
#include "value_text.h"
#include "xml_document.h"

namespace defser {
namespace {

// Blamed for errors in the text as a whole, before any record kind is known.
const IID& kSerializer = IID_IXrDefinitionSerializer;

// Just the four characters XML itself counts as white space; a no-break space is text.
bool isBlank(const std::wstring& text) {
    return text.find_first_not_of(L" \t\r\n") == std::wstring::npos;
}

// Records are named without namespaces: a namespaced element (prefixed or under a default
// namespace) is no record, whatever its local name.
void refuseNamespaced(IXMLDOMNode* node, const IID& iid, const std::wstring& where) {
    // MSXML answers S_FALSE for a node without a namespace, hence the test for S_OK and not for
    // mere success.
    hostcom::bstr uri;
    if (node->get_namespaceURI(uri.put()) == S_OK && !uri.str().empty())
        throw refusal{iid, E_INVALIDARG, where + L" holds a namespaced element \"" + node_name(node).substr(0, 40) + L"\""};
}

// The element children of `node`; other text than white space is refused for `iid`.
std::vector<hostcom::ref<IXMLDOMElement>> elementsBelow(IXMLDOMNode* node, const IID& iid, const std::wstring& where) {
    std::vector<hostcom::ref<IXMLDOMElement>> elements;
    hostcom::ref<IXMLDOMNode> child;
    node->get_firstChild(child.put());
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_ELEMENT) {
            refuseNamespaced(child.get(), iid, where);
            elements.push_back(child.query<IXMLDOMElement>(IID_IXMLDOMElement));
        } else if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
            // Blank text is passed over, as are comments and processing instructions, so indented
            // and annotated definitions read the same as compact ones.
            if (!isBlank(node_text(child.get()))) throw refusal{iid, E_INVALIDARG, where + L" holds text"};
        } else if (type != NODE_COMMENT && type != NODE_PROCESSING_INSTRUCTION) {
            throw refusal{iid, E_INVALIDARG, where + L" holds a node of an unknown sort"};
        }
        // The sibling is fetched into its own reference while child still holds the current node.
        hostcom::ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return elements;
}

// Has no state of its own: the nesting depth travels as an argument, and each record is returned
// to the call that places it in its holder.
class Reader {
public:
    hostcom::ref<IDispatch> record(IXMLDOMElement* element, const RecordKind& kind, int depth) {
        const IID& iid = *kind.iid;
        const std::wstring name = kind.element;
        // Also bounds the recursion, and with it the stack that a deeply nested text can use.
        if (depth > kMaxDepth)
            throw refusal{iid, E_INVALIDARG, name + L": the records nest deeper than " + longText(kMaxDepth)};
        hostcom::ref<IDispatch> rec;
        HRESULT hr = kind.create(rec.put());
        if (FAILED(hr)) throw refusal{iid, hr, name + L" could not be made"};
        const std::vector<Property>& props = propertiesOf(kind);
        attributes(element, kind, props, rec.get());

        // Each record or list property may have one element. Several records of a list belong
        // inside that single element, not in repeated ones.
        std::set<std::wstring> seen;
        for (const hostcom::ref<IXMLDOMElement>& child : elementsBelow(element, iid, name)) {
            const std::wstring tag = node_name(child.get());
            // Looks among record and list properties only, so a scalar property written as an
            // element is refused.
            const Property* p = find(props, tag, false);
            if (!p) throw refusal{iid, E_INVALIDARG, name + L" has no record property \"" + tag + L"\""};
            if (!seen.insert(tag).second) throw refusal{iid, E_INVALIDARG, name + L"." + tag + L" is given twice"};
            if (hasAttributes(child.get())) throw refusal{iid, E_INVALIDARG, name + L"." + tag + L" takes no attributes"};
            const std::wstring where = name + L"." + tag;
            std::vector<hostcom::ref<IXMLDOMElement>> items = elementsBelow(child.get(), iid, where);
            // A list is not assigned: the new record already has one, which is fetched and filled
            // in place.
            if (p->type == ValueType::List) {
                hostcom::variant value;
                hr = getProperty(rec.get(), p->id, value.put());
                hostcom::ref<IXrDefRecordList> list;
                if (SUCCEEDED(hr) && value.vt() == VT_DISPATCH && V_DISPATCH(&value.get()))
                    V_DISPATCH(&value.get())->QueryInterface(IID_IXrDefRecordList, list.put_void());
                if (!list) throw refusal{iid, E_FAIL, where + L" has no list"};
                for (const hostcom::ref<IXMLDOMElement>& item : items) {
                    // The entry is complete, with everything below it, before the list sees it.
                    hostcom::ref<IDispatch> entry = nested(item.get(), kind, *p, where, depth);
                    hr = list->add(entry.get());
                    if (FAILED(hr)) throw refusal{iid, hr, where + L" refused a record"};
                }
                continue;
            }
            // To leave a record property unset the element must be left out; an empty one is
            // refused, and so is one with two records.
            if (items.size() != 1) throw refusal{iid, E_INVALIDARG, where + L" holds one record"};
            hostcom::ref<IDispatch> held = nested(items[0].get(), kind, *p, where, depth);
            // A plain VARIANT that borrows the pointer from held. It must not be cleared, as that
            // would release a reference it never took.
            VARIANT v;
            V_VT(&v) = VT_DISPATCH;
            V_DISPATCH(&v) = held.get();
            hr = putProperty(rec.get(), p->id, v, DISPATCH_PROPERTYPUTREF);
            if (FAILED(hr)) throw refusal{iid, hr, where + L" refused its record"};
        }
        return rec;
    }

private:
    // The scalar flag separates the two written forms: attributes look for scalar properties,
    // elements for the others. A name used in the wrong form is therefore not found.
    static const Property* find(const std::vector<Property>& props, const std::wstring& name, bool scalar) {
        for (const Property& p : props)
            if (p.name == name && isScalar(p.type) == scalar) return &p;
        return nullptr;
    }

    static bool hasAttributes(IXMLDOMElement* element) {
        hostcom::ref<IXMLDOMNamedNodeMap> attrs;
        LONG count = 0;
        if (SUCCEEDED(element->get_attributes(attrs.put())) && attrs) attrs->get_length(&count);
        return count > 0;
    }

    // The record element below a property of `holder`: of a kind the property takes.
    hostcom::ref<IDispatch> nested(IXMLDOMElement* element, const RecordKind& holder, const Property& p,
                                   const std::wstring& where, int depth) {
        // Errors here are about what the holder contains, so they carry the holder's interface id,
        // not that of the nested kind.
        const IID& iid = *holder.iid;
        const std::wstring tag = node_name(element);
        const RecordKind* kind = kindByElement(tag);
        if (!kind) throw refusal{iid, E_INVALIDARG, where + L" holds \"" + tag + L"\", which is no record"};
        // A record property names the one interface it accepts; a list is checked through mayHold
        // by holder, property name and kind.
        const bool takes = p.type == ValueType::Record ? p.recordIid == *kind->iid : mayHold(holder, p.name, *kind);
        if (!takes) throw refusal{iid, DISP_E_TYPEMISMATCH, where + L" does not take a " + tag + L" record"};
        return record(element, *kind, depth + 1);
    }

    // Sets one scalar property per attribute: the text is parsed by the property's type into a
    // VARIANT of the matching type and put through the dispatch interface. Duplicates need no
    // check, since XML with a repeated attribute is not well-formed and does not load.
    void attributes(IXMLDOMElement* element, const RecordKind& kind, const std::vector<Property>& props,
                    IDispatch* rec) {
        const IID& iid = *kind.iid;
        hostcom::ref<IXMLDOMNamedNodeMap> attrs;
        LONG count = 0;
        if (SUCCEEDED(element->get_attributes(attrs.put())) && attrs) attrs->get_length(&count);
        for (LONG i = 0; i < count; ++i) {
            hostcom::ref<IXMLDOMNode> attr;
            if (FAILED(attrs->get_item(i, attr.put())) || !attr) continue;
            const std::wstring name = node_name(attr.get());
            const std::wstring text = node_text(attr.get());
            const std::wstring where = std::wstring(kind.element) + L"." + name;
            const Property* p = find(props, name, true);
            if (!p) throw refusal{iid, E_INVALIDARG, std::wstring(kind.element) + L" has no attribute \"" + name + L"\""};
            hostcom::variant value;
            // v points into value, so the string or array stored through it below belongs to
            // value.
            VARIANT* v = value.put();
            // Only builds the refusal, which the cases throw; it quotes at most 40 characters of
            // the text to keep the message short.
            auto wrong = [&](const wchar_t* what) {
                return refusal{iid, DISP_E_TYPEMISMATCH, where + L" is not " + what + L": \"" + text.substr(0, 40) + L"\""};
            };
            switch (p->type) {
            case ValueType::Long: {
                auto n = parseLong(text);
                if (!n) throw wrong(L"a 32-bit integer");
                V_VT(v) = VT_I4;
                V_I4(v) = *n;
                break;
            }
            case ValueType::Short: {
                auto n = parseShort(text);
                if (!n) throw wrong(L"a 16-bit integer");
                V_VT(v) = VT_I2;
                V_I2(v) = *n;
                break;
            }
            case ValueType::Float: {
                auto f = parseFloat(text);
                if (!f) throw wrong(L"a finite 32-bit real");
                V_VT(v) = VT_R4;
                V_R4(v) = *f;
                break;
            }
            case ValueType::Bool: {
                auto b = parseBool(text);
                if (!b) throw wrong(L"true or false");
                V_VT(v) = VT_BOOL;
                // VARIANT_TRUE is -1, so a C++ bool cannot be stored directly.
                V_BOOL(v) = *b ? VARIANT_TRUE : VARIANT_FALSE;
                break;
            }
            case ValueType::Text:
                V_VT(v) = VT_BSTR;
                // An empty text still yields a non-null BSTR of length zero, so null can only mean
                // that memory ran out.
                V_BSTR(v) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
                if (!V_BSTR(v)) throw std::bad_alloc();
                break;
            case ValueType::Bytes: {
                auto bytes = parseBytes(text);
                if (!bytes) throw wrong(L"bytes in hexadecimal");
                SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes->size()));
                if (!sa) throw std::bad_alloc();
                // The type is set only once the array exists, so value is never marked as holding
                // an array it does not have.
                V_VT(v) = VT_ARRAY | VT_UI1;
                V_ARRAY(v) = sa;
                void* data = nullptr;
                // An empty attribute gives an array without elements, and there is nothing to
                // copy.
                if (!bytes->empty() && SUCCEEDED(SafeArrayAccessData(sa, &data))) {
                    memcpy(data, bytes->data(), bytes->size());
                    SafeArrayUnaccessData(sa);
                }
                break;
            }
            // The lookup returns only scalar properties, so this is reached when a type counts as
            // scalar but has no case here. A new scalar type needs both.
            default: throw refusal{iid, E_UNEXPECTED, where + L" is no attribute"};
            }
            HRESULT hr = putProperty(rec, p->id, *v, DISPATCH_PROPERTYPUT);
            if (FAILED(hr)) throw refusal{iid, hr, where + L" refused its value"};
        }
    }
};

}  // namespace

hostcom::ref<IDispatch> readDefinition(const std::wstring& xml) {
    // Bounded work first: nothing is built for text beyond the limits.
    if (const std::wstring beyond = textBeyondLimits(xml); !beyond.empty())
        throw refusal{kSerializer, E_INVALIDARG, beyond};
    // A document type declaration is refused before parsing: MSXML would read it anyway.
    if (xml.find(L"<!DOCTYPE") != std::wstring::npos)
        throw refusal{kSerializer, E_INVALIDARG, L"the text carries a document type declaration"};
    if (!xmlCanCarry(xml)) throw refusal{kSerializer, E_INVALIDARG, L"the text holds a character XML cannot carry"};
    hostcom::ref<IXMLDOMDocument> doc = new_document();
    if (!doc) throw refusal{kSerializer, REGDB_E_CLASSNOTREG, L"MSXML 6 is not available"};
    // Records hold no text, so white space between elements is not worth a node each.
    doc->put_preserveWhiteSpace(VARIANT_FALSE);
    hostcom::bstr text(xml);
    if (!text.ok()) throw std::bad_alloc();
    // For malformed text loadXML may return S_FALSE, which FAILED does not catch, so the flag has
    // to be tested as well.
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (FAILED(doc->loadXML(text.get(), &loaded)) || !loaded) {
        std::wstring reason = L"the text is not well-formed XML";
        hostcom::ref<IXMLDOMParseError> error;
        // The parser's line and reason are added when it offers them; otherwise the general
        // message stands alone.
        if (SUCCEEDED(doc->get_parseError(error.put())) && error) {
            LONG line = 0;
            hostcom::bstr why;
            error->get_line(&line);
            error->get_reason(why.put());
            reason += L" (line " + longText(line) + L": " + why.str() + L")";
        }
        throw refusal{kSerializer, E_INVALIDARG, reason};
    }
    hostcom::ref<IXMLDOMDocumentType> doctype;
    // Asks the parsed document, where the check above searched the raw text. Without a declaration
    // the call may still succeed with a null doctype.
    if (SUCCEEDED(doc->get_doctype(doctype.put())) && doctype)
        throw refusal{kSerializer, E_INVALIDARG, L"the text carries a document type declaration"};
    hostcom::ref<IXMLDOMElement> root;
    doc->get_documentElement(root.put());
    if (root) refuseNamespaced(root.get(), kSerializer, L"the text");
    // A missing root gives an empty tag, which fails the comparison below, so root is not null
    // when the reader gets it.
    const std::wstring tag = root ? node_name(root.get()) : std::wstring();
    if (tag != rootKind()->element)
        throw refusal{kSerializer, E_INVALIDARG, L"the text is not a material definition (its document element is \"" +
                                                     tag.substr(0, 40) + L"\", not \"Material\")"};
    // The root counts as depth 1, so kMaxDepth is the number of record levels allowed including
    // the material itself.
    return Reader().record(root.get(), *rootKind(), 1);
}

}  // namespace defser
