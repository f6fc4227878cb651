/*
 * Asks one object for its optional interfaces at construction, then answers questions about single
 * properties by calling them. A missing interface gives a default answer, so callers need not know
 * what the object supports. Nothing is cached: each question goes to the object again. The cookies
 * that elements returns are what element_value needs to read the same sub-rows.
 */
#include "object_view.h"

#include "hostcom/bstr.h"
#include "hostcom/string_lists.h"
#include "hostcom/variant.h"
#include "value_text.h"

namespace xrpalette {
namespace {

// A VT_I4 variant owns no memory, so the caller has nothing to clear.
VARIANT id_variant(DISPID id) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = id;
    return v;
}

}  // namespace

object_view::object_view(IUnknown* object)
    : dispatch_(hostcom::query<IDispatch>(object)),
      extension_(hostcom::query<IOPMPropertyExtension>(object)),
      categories_(hostcom::query<IXrPiCategorizeProperties>(object)),
      browsing_(hostcom::query<IPerPropertyBrowsing>(object)),
      display_(hostcom::query<IXrPiPropertyDisplay>(object)),
      expander_(hostcom::query<IOPMPropertyExpander>(object)),
      filter_(hostcom::query<IFilterableProperty>(object)) {
    // The plain interface is asked for only when the extended one is missing, so at most one of
    // the two is ever set.
    if (!categories_) plainCategories_ = hostcom::query<ICategorizeProperties>(object);
}

bool object_view::shown(DISPID id) const {
    if (!extension_) return true;
    // Starts as TRUE so that an object which succeeds without writing an answer keeps its row.
    BOOL show = TRUE;
    // E_NOTIMPL: the object has no answer of its own, and the row shows as by default.
    const HRESULT hr = extension_->ShowProperty(id, &show);
    return hr == E_NOTIMPL || (SUCCEEDED(hr) && show);
}

bool object_view::editable(DISPID id, bool hasPut) const {
    // Without a put form the object is not asked at all, so its Editable answer cannot make the
    // row writable.
    if (!hasPut) return false;
    if (!extension_) return true;
    BOOL editable = TRUE;
    const HRESULT hr = extension_->Editable(id, &editable);
    return hr == E_NOTIMPL || (SUCCEEDED(hr) && editable);
}

std::wstring object_view::display_name(DISPID id, const std::wstring& fallback) const {
    hostcom::bstr name;
    // Only S_OK with a non-empty name counts; S_FALSE or an empty name gives the fallback.
    if (extension_ && extension_->GetDisplayName(id, name.put()) == S_OK && !name.empty()) return name.str();
    return fallback;
}

bool object_view::category(DISPID id, long& category) const {
    PROPCAT cat = 0;
    // This starting value makes an object with neither category interface return false, with the
    // caller's category left untouched.
    HRESULT hr = E_NOINTERFACE;
    if (categories_)
        hr = categories_->MapPropertyToCategory(id, &cat);
    else if (plainCategories_)
        hr = plainCategories_->MapPropertyToCategory(id, &cat);
    if (hr != S_OK) return false;
    category = cat;
    return true;
}

category_facts object_view::category_of(long category) const {
    category_facts facts;
    hostcom::bstr name;
    if (categories_) {
        if (categories_->GetCategoryName(category, LOCALE_USER_DEFAULT, name.put()) == S_OK) facts.name = name.str();
        long weight = 0;
        if (categories_->GetCategoryWeight(category, &weight) == S_OK) {
            facts.weight = weight;
            facts.has_weight = true;
        }
        PROPCAT parent = 0;
        // A parent of -1 or the category itself counts as none. Longer loops pass here: with 5
        // under 6 and 6 under 5, both report a parent, and category_index::resolve has to break
        // the chain.
        if (categories_->GetParentCategory(category, &parent) == S_OK && parent != -1 && parent != category) {
            facts.parent = parent;
            facts.has_parent = true;
        }
    } else if (plainCategories_) {
        // The plain interface is asked only for a name, so has_weight and has_parent stay false
        // and the caller applies its own defaults.
        if (plainCategories_->GetCategoryName(category, LOCALE_USER_DEFAULT, name.put()) == S_OK) facts.name = name.str();
    }
    return facts;
}

std::wstring object_view::value(DISPID id) const {
    if (browsing_) {
        hostcom::bstr text;
        // A null string falls through to reading the property itself, while an empty but non-null
        // one is accepted as the value.
        if (browsing_->GetDisplayString(id, text.put()) == S_OK && text.get()) return text.str();
    }
    if (!dispatch_) return error_text(E_NOINTERFACE);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    hostcom::variant result;
    hostcom::excepinfo excep;
    HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result.put(),
                                   &excep, nullptr);
    // DISP_E_EXCEPTION only says that the object raised an error, so a failing scode is shown in
    // its place: E_FAIL there reads "(error 0x80004005)". Otherwise the result of Invoke is shown.
    if (FAILED(hr)) return error_text(hr == DISP_E_EXCEPTION && FAILED(excep.scode) ? excep.scode : hr);
    return value_text(result.get());
}

std::vector<std::wstring> object_view::choices(DISPID id) const {
    std::vector<std::wstring> out;
    if (!browsing_) return out;
    hostcom::string_lists lists;
    // The cookies have to be received along with the strings, but only the texts are used here.
    if (browsing_->GetPredefinedStrings(id, &lists.strings, &lists.cookies) == S_OK)
        for (ULONG i = 0; i < lists.text_count(); ++i) out.push_back(lists.text(i));
    return out;
}

std::wstring object_view::custom_control(DISPID id) const {
    hostcom::bstr progId;
    if (display_ && display_->GetCustomPropertyCtrl(id_variant(id), LOCALE_USER_DEFAULT, progId.put()) == S_OK)
        return progId.str();
    return std::wstring();
}

bool object_view::page(DISPID id, CLSID& page) const {
    // Cleared first, so that an object which returns S_OK without naming a page counts as having
    // no dialog.
    page = GUID_NULL;
    if (!browsing_) return false;
    return browsing_->MapPropertyToPage(id, &page) == S_OK && !IsEqualGUID(page, GUID_NULL);
}

bool object_view::filterable(DISPID id) const {
    // Starts as FALSE, unlike shown and editable: filtering needs an explicit yes from the object.
    BOOL allow = FALSE;
    return filter_ && filter_->AllowPropertyFiltering(id, 0, &allow) == S_OK && allow;
}

std::vector<element_row> object_view::elements(DISPID id) const {
    std::vector<element_row> out;
    if (!expander_) return out;
    hostcom::string_lists lists;
    // Any success code is accepted here, not just S_OK, and each name is kept with the cookie at
    // the same index.
    if (SUCCEEDED(expander_->GetElementStrings(id, &lists.strings, &lists.cookies)))
        for (ULONG i = 0; i < lists.size(); ++i) out.push_back({lists.text(i), lists.cookie(i)});
    return out;
}

std::wstring object_view::element_value(DISPID id, DWORD cookie) const {
    if (!expander_) return error_text(E_NOINTERFACE);
    hostcom::variant value;
    HRESULT hr = expander_->GetElementValue(id, cookie, value.put());
    return FAILED(hr) ? error_text(hr) : value_text(value.get());
}

}  // namespace xrpalette
