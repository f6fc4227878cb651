// The steps of a tool's click and the other template operations that do not depend on the tool
// class.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <oaidl.h>

#include <string>

#include "com/com_ptr.h"
#include "tc/XrTcToolInterfaces.h"

class XrDbDatabase;

namespace tool_execute {

// Sets or clears a class's executing flag for exactly as long as the scope lives.
class executing_scope {
public:
    explicit executing_scope(bool& flag) noexcept : flag_(flag) { flag_ = true; }
    ~executing_scope() { flag_ = false; }
    executing_scope(const executing_scope&) = delete;
    executing_scope& operator=(const executing_scope&) = delete;

private:
    bool& flag_;
};

// Gives the drawing window the focus and cancels a command running in the current document.
void focus_drawing_and_cancel_command();
// Null without one.
XrDbDatabase* working_database();
// The tool data of the tool item the shape ID names; empty when the text is no ID or names no
// tool item.
com::com_ptr<IXMLDOMNode> flyout_tool_data(const wchar_t* shape_id);
// Runs the command wrapper through the tool-palette service. E_FAIL when the service is absent;
// a service without the function runs nothing.
HRESULT execute_as_command(IVeloCommandWrapper* wrapper) noexcept;

// The one-element arrays the palette edits: the tool itself, and an array holding a null unknown.
HRESULT property_objects(IUnknown* tool, VARIANT* objects, VARIANT* sub_objects) noexcept;
// The last element of a one-dimensional string array, at most `capacity` - 1 characters; a
// null value leaves `id` empty and answers S_OK. E_INVALIDARG for anything but such an array.
HRESULT last_flyout_shape(const VARIANT* shapes, size_t capacity, std::wstring& id) noexcept;

}  // namespace tool_execute
