/*
 * Turns a graph of COM records into XML text by walking each record's properties in schema order.
 * Writer creates an element for a record, reads each property and writes it as an attribute, or as
 * a child element through which it descends into further records. It refuses much of what the
 * reader would refuse, such as a record in the wrong place, a real that is not finite, a character
 * XML cannot carry or too deep a nesting. Empty record properties and empty lists are left out.
 * The text is taken from the document only after the whole graph has been written.
 */
#include <windows.h>
#include <oleauto.h>

#include <cmath>

#include "XrDefinition.h"
#include "definition_text.h"
#include "error_info.h"
#include "hostcom/bstr.h"
#include "hostcom/variant.h"
#include "record_access.h"
#include "record_contents.h"
#include "record_kinds.h"
#include "record_schema.h"
#include "value_text.h"
#include "xml_document.h"

namespace defser {
namespace {

// Its only state is the document that creates the elements. Position in the graph is passed down
// through the arguments of record() and property().
class Writer {
public:
    explicit Writer(IXMLDOMDocument* doc) : doc_(doc) {}

    // `holder` and `p`: the record and property that hold `rec` (none for the root).
    void record(IXMLDOMNode* parent, IDispatch* rec, int depth, const RecordKind* holder = nullptr,
                const Property* p = nullptr) {
        const RecordKind* kind = kindOf(rec);
        if (!kind) throw refusal{IID_IXrDefinitionSerializer, E_INVALIDARG, L"an object of the graph is not a definition record"};
        // The same rule as in the reader's nested(), so a record in a place where it could not be
        // read back is refused on writing. The root has no holder and passes.
        const bool takes = !holder || !p ||
                           (p->type == ValueType::Record ? p->recordIid == *kind->iid : mayHold(*holder, p->name, *kind));
        if (!takes)
            throw refusal{*holder->iid, DISP_E_TYPEMISMATCH,
                          std::wstring(holder->element) + L"." + p->name + L" does not take a " + kind->element + L" record"};
        const IID& iid = *kind->iid;
        // A record reachable from itself would otherwise recurse until the stack ran out. Here the
        // tenth level ends it.
        if (depth > kMaxDepth)
            throw refusal{iid, E_INVALIDARG, L"the records nest deeper than " + longText(kMaxDepth) + L" (a record holds itself?)"};
        hostcom::ref<IXMLDOMElement> element = create_element(doc_, kind->element);
        if (!element) throw refusal{iid, E_OUTOFMEMORY, L"no XML element could be made"};
        // This `p` is a property of `rec` and hides the parameter, which names the property
        // holding `rec` and is not needed after the check above.
        for (const Property& p : propertiesOf(*kind)) {
            hostcom::variant value;
            HRESULT hr = getProperty(rec, p.id, value.put());
            if (FAILED(hr)) throw refusal{iid, hr, std::wstring(kind->element) + L"." + p.name + L" cannot be read"};
            property(element.get(), *kind, p, value.get(), depth);
        }
        // The element joins its parent last, once its attributes and children are complete.
        if (!append(parent, element.get())) throw refusal{iid, E_FAIL, L"the XML element could not be added"};
    }

private:
    void attribute(IXMLDOMElement* element, const RecordKind& kind, const Property& p, const std::wstring& text) {
        if (!set_attribute(element, p.name, text))
            throw refusal{*kind.iid, E_FAIL, L"the attribute " + p.name + L" could not be written"};
    }

    // The child element named as the property, holding the records of `records`.
    hostcom::ref<IXMLDOMElement> holder(IXMLDOMElement* element, const RecordKind& kind, const Property& p) {
        // Attached to its parent straight away, so callers must first make sure there is something
        // to put in it. An empty record element would be refused on reading.
        hostcom::ref<IXMLDOMElement> child = create_element(doc_, p.name);
        if (!child || !append(element, child.get()))
            throw refusal{*kind.iid, E_FAIL, L"the element " + p.name + L" could not be written"};
        return child;
    }

    void property(IXMLDOMElement* element, const RecordKind& kind, const Property& p, const VARIANT& value,
                  int depth) {
        const IID& iid = *kind.iid;
        const std::wstring where = std::wstring(kind.element) + L"." + p.name;
        // The type must match exactly and nothing is converted: a 16-bit value from a property
        // declared Long is refused, even though it would fit.
        auto expect = [&](VARTYPE vt) {
            if (V_VT(&value) != vt) throw refusal{iid, DISP_E_TYPEMISMATCH, where + L" answered a value of another type"};
        };
        switch (p.type) {
        case ValueType::Long: expect(VT_I4); return attribute(element, kind, p, longText(V_I4(&value)));
        case ValueType::Short: expect(VT_I2); return attribute(element, kind, p, longText(V_I2(&value)));
        case ValueType::Float:
            expect(VT_R4);
            // A NaN or an infinity would be written but refused on reading.
            if (!std::isfinite(V_R4(&value))) throw refusal{iid, E_INVALIDARG, where + L" is not a finite real"};
            return attribute(element, kind, p, floatText(V_R4(&value)));
        // Any value but 0 counts as true, so both -1 and 1 are written as true.
        case ValueType::Bool: expect(VT_BOOL); return attribute(element, kind, p, boolText(V_BOOL(&value) != 0));
        case ValueType::Text: {
            expect(VT_BSTR);
            const std::wstring text = hostcom::bstr::text_of(V_BSTR(&value));
            if (!xmlCanCarry(text)) throw refusal{iid, E_INVALIDARG, where + L" holds a character XML cannot carry"};
            return attribute(element, kind, p, text);
        }
        case ValueType::Bytes: {
            // No array at all means no attribute. An array with zero elements goes on and does get
            // an attribute.
            if (V_VT(&value) == VT_EMPTY || (V_VT(&value) == (VT_ARRAY | VT_UI1) && !V_ARRAY(&value))) return;
            expect(VT_ARRAY | VT_UI1);
            SAFEARRAY* bytes = V_ARRAY(&value);
            // Both bounds are inclusive, so 0 and 3 make 4 bytes. The starting values 0 and -1
            // make a length of 0.
            LONG lower = 0, upper = -1;
            SafeArrayGetLBound(bytes, 1, &lower);
            SafeArrayGetUBound(bytes, 1, &upper);
            void* data = nullptr;
            if (FAILED(SafeArrayAccessData(bytes, &data))) throw refusal{iid, E_FAIL, where + L" cannot be read"};
            std::wstring text;
            // The array is locked while its data is accessed, and building the text can throw. The
            // lock must be given back on that path too.
            try {
                text = bytesText(static_cast<const unsigned char*>(data), static_cast<size_t>(upper - lower + 1));
            } catch (...) {
                SafeArrayUnaccessData(bytes);
                throw;
            }
            SafeArrayUnaccessData(bytes);
            return attribute(element, kind, p, text);
        }
        case ValueType::Variant:
        case ValueType::Record: {
            if (V_VT(&value) == VT_EMPTY || V_VT(&value) == VT_NULL) return;
            // A record may arrive under either interface type. Other variant types leave `held`
            // null and are told apart by the next test.
            IUnknown* held = V_VT(&value) == VT_DISPATCH ? V_DISPATCH(&value)
                             : V_VT(&value) == VT_UNKNOWN ? V_UNKNOWN(&value)
                                                          : nullptr;
            if (!held && V_VT(&value) != VT_DISPATCH && V_VT(&value) != VT_UNKNOWN)
                throw refusal{iid, DISP_E_TYPEMISMATCH, where + L" holds something that is not a record"};
            // An object type with a null pointer is an empty property, not an error, and is left
            // out.
            if (!held) return;
            hostcom::ref<IDispatch> child;
            // The graph may hold the object by another interface, while record() reads properties
            // through IDispatch.
            held->QueryInterface(IID_IDispatch, child.put_void());
            if (!child) throw refusal{iid, DISP_E_TYPEMISMATCH, where + L" holds something that is not a record"};
            // The kind and property go along so that record() can check whether this place takes
            // the child.
            record(holder(element, kind, p).get(), child.get(), depth + 1, &kind, &p);
            return;
        }
        case ValueType::List: {
            hostcom::ref<IXrDefRecordList> list;
            if (V_VT(&value) == VT_DISPATCH && V_DISPATCH(&value))
                V_DISPATCH(&value)->QueryInterface(IID_IXrDefRecordList, list.put_void());
            if (!list) throw refusal{iid, DISP_E_TYPEMISMATCH, where + L" is not a list"};
            LONG count = 0;
            list->get_count(&count);
            // An empty list gets no element. On reading, the record then keeps the list it was
            // created with.
            if (count <= 0) return;
            hostcom::ref<IXMLDOMElement> items = holder(element, kind, p);
            for (LONG i = 0; i < count; ++i) {
                hostcom::ref<IDispatch> item;
                HRESULT hr = list->item(i, item.put());
                // A call can succeed and still hand out nothing. E_FAIL stands in then, because
                // the refusal must not carry a success code.
                if (FAILED(hr) || !item) throw refusal{iid, FAILED(hr) ? hr : E_FAIL, where + L" cannot be read"};
                record(items.get(), item.get(), depth + 1, &kind, &p);
            }
            return;
        }
        }
    }

    // Borrowed, not counted: the document must outlive the Writer. In writeDefinition the local
    // reference does.
    IXMLDOMDocument* doc_;
};

}  // namespace

std::wstring writeDefinition(IDispatch* root) {
    // Compares pointers, so it relies on kindOf and rootKind answering with the same object for
    // the same kind.
    if (kindOf(root) != rootKind())
        throw refusal{IID_IXrDefinitionSerializer, E_INVALIDARG, L"the root of a definition is a Material record"};
    hostcom::ref<IXMLDOMDocument> doc = new_document();
    if (!doc) throw refusal{IID_IXrDefinitionSerializer, REGDB_E_CLASSNOTREG, L"MSXML 6 is not available"};
    // The document itself is the parent of the first element, which thereby becomes the document
    // element. Depth starts at 1, as in the reader.
    Writer(doc.get()).record(doc.get(), root, 1);
    hostcom::bstr xml;
    HRESULT hr = doc->get_xml(xml.put());
    if (FAILED(hr)) throw refusal{IID_IXrDefinitionSerializer, hr, L"the XML text could not be made"};
    return xml.str();
}

}  // namespace defser
