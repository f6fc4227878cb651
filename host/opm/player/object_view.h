// One selected object as the palette sees it: the interfaces it answers, asked once, and the
// questions the palette puts to it about one property at a time.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>
#include <vector>

#include "hostcom/ref.h"
#include "opm/XrOpmInterfaces.h"
#include "property_list.h"

namespace xrpalette {

struct category_facts {
    std::wstring name;   // empty when the object names it not
    long weight = 0;
    bool has_weight = false;
    bool has_parent = false;
    long parent = 0;
};

struct element_row {
    std::wstring name;
    DWORD cookie = 0;
};

class object_view {
public:
    explicit object_view(IUnknown* object);

    IDispatch* dispatch() const { return dispatch_.get(); }

    // ShowProperty with TRUE to start; a failing answer hides the row.
    bool shown(DISPID id) const;
    // Editable with TRUE to start; a failing answer, or no put form, makes the row read-only.
    bool editable(DISPID id, bool hasPut) const;
    // The object's display name, or `fallback` when it gives none.
    std::wstring display_name(DISPID id, const std::wstring& fallback) const;
    // The property's category; false when the object maps it to none.
    bool category(DISPID id, long& category) const;
    category_facts category_of(long category) const;
    // The display string, or the value read through IDispatch as text.
    std::wstring value(DISPID id) const;
    std::vector<std::wstring> choices(DISPID id) const;
    std::wstring custom_control(DISPID id) const;
    bool page(DISPID id, CLSID& page) const;
    bool filterable(DISPID id) const;
    std::vector<element_row> elements(DISPID id) const;
    std::wstring element_value(DISPID id, DWORD cookie) const;

private:
    hostcom::ref<IDispatch> dispatch_;
    hostcom::ref<IOPMPropertyExtension> extension_;
    hostcom::ref<IXrPiCategorizeProperties> categories_;
    hostcom::ref<ICategorizeProperties> plainCategories_;
    hostcom::ref<IPerPropertyBrowsing> browsing_;
    hostcom::ref<IXrPiPropertyDisplay> display_;
    hostcom::ref<IOPMPropertyExpander> expander_;
    hostcom::ref<IFilterableProperty> filter_;
};

}  // namespace xrpalette
