/*
 * Measures a DOM tree against the markup limits by walking it node by node. The loop in checked()
 * moves through the tree and hands each node to one walk object, which keeps the running element
 * and character totals and visits an element's attributes itself, since they are not among its
 * children. The first refusal, from a limit or from the caller's check, ends the loop and is the
 * answer.
 */
#include "markup_limits.h"

#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/owners.h"

namespace markup_limits {

namespace {

// What a node's markup takes at least, besides its name and value: "<a></a>", "<!---->", ...
constexpr std::size_t kElementMarkup = 5;
// The blank before the name, the equals sign and two quotes: an attribute a with value b counts 1
// + 1 + 4 = 6.
constexpr std::size_t kAttributeMarkup = 4;
constexpr std::size_t kOtherMarkup = 7;

// A name or value that cannot be read, or a value that is not a string, counts as 0 and does not
// end the walk.
std::size_t text_length(IXMLDOMNode* node, bool name) {
    com::unique_bstr text;
    if (name) {
        if (FAILED(node->get_nodeName(text.put()))) return 0;
        return com::bstr_view(text.get()).size();
    }
    com::unique_variant value;
    if (FAILED(node->get_nodeValue(value.put())) || V_VT(value.get()) != VT_BSTR) return 0;
    return com::bstr_view(V_BSTR(value.get())).size();
}

// The names the DOM gives every node of these kinds, so the walk need not ask each one.
std::size_t fixed_name_length(DOMNodeType type) {
    switch (type) {
    case NODE_TEXT: return sizeof("#text") - 1;
    case NODE_COMMENT: return sizeof("#comment") - 1;
    case NODE_CDATA_SECTION: return sizeof("#cdata-section") - 1;
    default: return 0;
    }
}

class walk {
public:
    explicit walk(const node_check& each) : each_(each) {}

    HRESULT visit(IXMLDOMNode* node) {
        DOMNodeType type = NODE_INVALID;
        if (FAILED(node->get_nodeType(&type))) return E_INVALIDARG;
        if (type == NODE_ELEMENT) {
            // Counted before the comparison, so element 20000 still passes and the next one is
            // refused.
            if (++elements_ > kMaxElements) return E_INVALIDARG;
            // The name counts twice, for the start and end tags: an element named a adds 2 * 1 + 5
            // = 7.
            RETURN_IF_FAILED(add(2 * text_length(node, true) + kElementMarkup));
            if (each_) RETURN_IF_FAILED(each_(node));
            return visit_attributes(node);
        }
        // These add nothing themselves; their children are still walked by the loop in checked().
        if (type == NODE_DOCUMENT || type == NODE_DOCUMENT_FRAGMENT) return S_OK;
        const std::size_t name = fixed_name_length(type);
        // A text node holding "hi" adds 2 + 5 + 7 = 14.
        return add(text_length(node, false) + (name ? name : text_length(node, true)) +
                   kOtherMarkup);
    }

private:
    HRESULT add(std::size_t characters) {
        text_ += characters;
        return text_ > kMaxTextCharacters ? E_INVALIDARG : S_OK;
    }

    HRESULT visit_attributes(IXMLDOMNode* node) {
        com::com_ptr<IXMLDOMNamedNodeMap> attributes;
        if (node->get_attributes(attributes.put()) != S_OK || !attributes) return S_OK;
        long count = 0;
        if (FAILED(attributes->get_length(&count))) return E_INVALIDARG;
        if (count < 0 || static_cast<std::size_t>(count) > kMaxAttributes) return E_INVALIDARG;
        for (long i = 0; i < count; ++i) {
            com::com_ptr<IXMLDOMNode> attribute;
            if (attributes->get_item(i, attribute.put()) != S_OK || !attribute) return E_INVALIDARG;
            const std::size_t value = text_length(attribute.get(), false);
            if (value > kMaxAttributeCharacters) return E_INVALIDARG;
            RETURN_IF_FAILED(add(text_length(attribute.get(), true) + value + kAttributeMarkup));
            if (each_) RETURN_IF_FAILED(each_(attribute.get()));
        }
        return S_OK;
    }

    // Held by reference: the caller's function must outlive the walk, as it does within checked().
    const node_check& each_;
    std::size_t elements_ = 0;
    std::size_t text_ = 0;
};

}  // namespace

HRESULT checked(IXMLDOMNode* root, const node_check& each) noexcept {
    if (!root) return E_INVALIDARG;
    return com::guard([&]() -> HRESULT {
        walk counts(each);
        // Depth first without recursion, by depth rather than node identity (the library may
        // hand out a new object for a node it has handed out before).
        com::com_ptr<IXMLDOMNode> node(root);
        std::size_t depth = 0;
        for (;;) {
            RETURN_IF_FAILED(counts.visit(node.get()));
            com::com_ptr<IXMLDOMNode> next;
            if (node->get_firstChild(next.put()) == S_OK && next) {
                node = std::move(next);
                ++depth;
                continue;
            }
            for (;;) {
                // Tested before asking for a sibling: at depth 0 the node is the root again, and
                // its siblings lie outside the tree to check.
                if (depth == 0) return S_OK;
                if (node->get_nextSibling(next.put()) == S_OK && next) break;
                com::com_ptr<IXMLDOMNode> parent;
                // Below the root a parent must exist, so a missing one is refused rather than
                // taken as the end of the tree.
                if (node->get_parentNode(parent.put()) != S_OK || !parent) return E_INVALIDARG;
                node = std::move(parent);
                --depth;
            }
            node = std::move(next);
        }
    });
}

}  // namespace markup_limits
