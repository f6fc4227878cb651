// The objects the Properties palette hands a property dialog, in the palette's order, and
// whether they are lights in a drawing or lights tools on a palette.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <vector>

#include "com/com_ptr.h"

enum class selection_kind { lights, tools };

struct dialog_selection {
    std::vector<com::com_ptr<IUnknown>> elements;  // null elements kept in place
    selection_kind kind = selection_kind::tools;
};

// `objects` is a one-dimensional array of IUnknown (or IDispatch) pointers. The selection
// counts as lights when its first element answers ILightWrapper2. E_INVALIDARG for anything
// else than such an array.
HRESULT read_dialog_selection(const VARIANT& objects, dialog_selection& out);
