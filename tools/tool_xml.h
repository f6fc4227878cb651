// The XML operations on a tool's data: child elements found by name (without case, a child
// matching a name it begins), made through the node's document, and attributes read and written.
// Reals are written as the shortest text that reads back exactly and read without the locale.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>
#include <utility>
#include <vector>

#include "com/com_ptr.h"

namespace tool_xml {

// The first child whose name equals the first n characters of `name`, ignoring case, where n is
// the length of the child's name; empty when there is none.
com::com_ptr<IXMLDOMNode> find_child(IXMLDOMNode* node, const wchar_t* name);
// A new element `name` appended to `node`; throws hr_error when it cannot be made.
com::com_ptr<IXMLDOMNode> create_child(IXMLDOMNode* node, const wchar_t* name);
com::com_ptr<IXMLDOMNode> find_or_create_child(IXMLDOMNode* node, const wchar_t* name);

// A node's child elements, listed once, so that finding many names costs no further DOM call;
// children made through it join the list. It holds while nothing else changes those children.
class child_elements {
public:
    explicit child_elements(IXMLDOMNode* node);
    // As find_child and find_or_create_child.
    com::com_ptr<IXMLDOMNode> find(const wchar_t* name) const;
    com::com_ptr<IXMLDOMNode> find_or_create(const wchar_t* name);
    // The children with their names, in order.
    const std::vector<std::pair<std::wstring, com::com_ptr<IXMLDOMNode>>>& list() const noexcept { return children_; }

private:
    IXMLDOMNode* node_;
    com::com_ptr<IXMLDOMDocument> doc_;
    std::vector<std::pair<std::wstring, com::com_ptr<IXMLDOMNode>>> children_;
};

// The value of attribute `name` (exact name); false, and *out untouched, when it is absent.
bool read_attribute(IXMLDOMNode* node, const wchar_t* name, VARIANT* out);
bool read_int(IXMLDOMNode* node, const wchar_t* name, long* out);
// The whole text as a finite number in the invariant form; false, and *out untouched, also when
// the attribute holds anything else.
bool read_real(IXMLDOMNode* node, const wchar_t* name, double* out);
// At most capacity - 1 characters of the value's text.
bool read_string(IXMLDOMNode* node, const wchar_t* name, size_t capacity, std::wstring* out);

// setAttribute on the element; throws hr_error when the node is no element or the write fails.
void write_int(IXMLDOMNode* node, const wchar_t* name, long value);
void write_real(IXMLDOMNode* node, const wchar_t* name, double value);
void write_string(IXMLDOMNode* node, const wchar_t* name, const wchar_t* value);
// A VT_R8 value goes through write_real: the XML library keeps only 15 significant digits.
void write_value(IXMLDOMNode* node, const wchar_t* name, const VARIANT& value);

}  // namespace tool_xml
