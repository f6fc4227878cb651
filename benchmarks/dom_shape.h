// The floors of the XML benchmarks: a DOM tree taken once as plain data, built again with
// createElement, setAttribute and appendChild and read back by name with getAttribute; and the
// medians and spread of per-run figures.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "interleaved.h"

namespace bench {

using hostcom::bstr;
using hostcom::ref;

// A saved tree as plain data: each element's name, attributes in order and children.
struct shape {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::vector<shape> children;
};

inline std::wstring text_of(const VARIANT& value) { return value.vt == VT_BSTR && value.bstrVal ? value.bstrVal : L""; }

inline shape described(IXMLDOMNode* node) {
    shape s;
    bstr name;
    node->get_nodeName(name.put());
    s.name = name.get() ? name.get() : L"";
    ref<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (node->get_attributes(attributes.put()) == S_OK && attributes && SUCCEEDED(attributes->get_length(&count)))
        for (long i = 0; i < count; ++i) {
            ref<IXMLDOMNode> attribute;
            bstr attribute_name;
            hostcom::variant value;
            if (attributes->get_item(i, attribute.put()) != S_OK) continue;
            attribute->get_nodeName(attribute_name.put());
            attribute->get_nodeValue(value.put());
            s.attributes.emplace_back(attribute_name.get() ? attribute_name.get() : L"", text_of(value.get()));
        }
    ref<IXMLDOMNode> child;
    for (node->get_firstChild(child.put()); child;) {
        DOMNodeType type = NODE_INVALID;
        if (SUCCEEDED(child->get_nodeType(&type)) && type == NODE_ELEMENT) s.children.push_back(described(child.get()));
        ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return s;
}

inline std::size_t value_count(const shape& s) {
    std::size_t n = s.attributes.size();
    for (const shape& c : s.children) n += value_count(c);
    return n;
}

// The floor's writing: each element made, each attribute set, appended in order.
inline bool build(IXMLDOMDocument* doc, IXMLDOMNode* parent, const shape& s) {
    ref<IXMLDOMElement> element;
    ref<IXMLDOMNode> added;
    if (FAILED(doc->createElement(bstr(s.name).get(), element.put()))) return false;
    for (const auto& [name, value] : s.attributes) {
        bstr value_text(value);
        VARIANT text;
        V_VT(&text) = VT_BSTR;
        V_BSTR(&text) = value_text.get();
        if (FAILED(element->setAttribute(bstr(name).get(), text))) return false;
    }
    for (const shape& c : s.children)
        if (!build(doc, element.get(), c)) return false;
    return SUCCEEDED(parent->appendChild(element.get(), added.put()));
}

// The floor's reading: the children in order, each attribute by its name; the values read.
inline std::size_t read_back(IXMLDOMNode* node, const shape& s) {
    bstr name;
    ref<IXMLDOMElement> element;
    if (FAILED(node->get_nodeName(name.put())) || s.name != (name.get() ? name.get() : L"") ||
        FAILED(node->QueryInterface(IID_IXMLDOMElement, element.put_void())))
        return 0;
    std::size_t read = 0;
    for (const auto& [attribute, expected] : s.attributes) {
        hostcom::variant value;
        if (element->getAttribute(bstr(attribute).get(), value.put()) == S_OK && text_of(value.get()) == expected) ++read;
    }
    ref<IXMLDOMNode> child;
    node->get_firstChild(child.put());
    for (const shape& c : s.children) {
        if (!child) return read;
        read += read_back(child.get(), c);
        ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return read;
}

struct spread {
    double median, low, high;
};
inline spread spread_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {bench::median(values), values.front(), values.back()};
}

// Per run: (tool - fixed) / (bare - fixed).
inline std::vector<double> ratios_above(const bench::interleaved& r, size_t row, size_t base, size_t fixed) {
    std::vector<double> ratios;
    for (size_t i = 0; i < r.times(row).size(); ++i)
        ratios.push_back((r.times(row)[i] - r.times(fixed)[i]) / (r.times(base)[i] - r.times(fixed)[i]));
    return ratios;
}
inline std::vector<double> ratios_of(const bench::interleaved& r, size_t row, size_t base) {
    std::vector<double> ratios;
    for (size_t i = 0; i < r.times(row).size(); ++i) ratios.push_back(r.times(row)[i] / r.times(base)[i]);
    return ratios;
}

// One line of the bench table.
inline void goal(const wchar_t* benchmark, const wchar_t* what, double limit, double figure) {
    std::wprintf(L"GOAL | %ls | %ls | <= %.2fx | %.2fx | %ls\n", benchmark, what, limit, figure,
                 figure <= limit ? L"held" : L"missed");
}

}  // namespace bench
