// The interfaces through which the host's Properties palette asks an object how to show its
// properties. Each interface's operations are listed in order.
#pragma once
#include <windows.h>
#include <ocidl.h>

// Fixes the binary contract between a palette and the objects it shows, with pure virtual methods
// only. Each interface derives straight from IUnknown, so support for one says nothing about
// another and each needs its own QueryInterface. Callers reach methods by vtable slot, so
// reordering, inserting or removing one breaks objects and hosts already built. A property is
// named by a bare DISPID in some interfaces and by a VARIANT holding it in others, while PROPCAT
// names a category: positive for the object's own, negative for the host's.
typedef long PROPCAT;

struct ICategorizeProperties : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE MapPropertyToCategory(DISPID dispId, PROPCAT* category) = 0;
    // The default over a property map answers S_FALSE with a null name when the category is
    // negative, as with -12, so a caller must be ready to use a name of its own.
    virtual HRESULT STDMETHODCALLTYPE GetCategoryName(PROPCAT category, LCID lcid, BSTR* name) = 0;
};

struct IOPMPropertyExtension : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDisplayName(DISPID dispId, BSTR* name) = 0;
    // XrOpmEditable, the default answer, returns S_OK for a known DISPID without writing the BOOL,
    // so the caller has to set it before the call.
    virtual HRESULT STDMETHODCALLTYPE Editable(DISPID dispId, BOOL* editable) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowProperty(DISPID dispId, BOOL* show) = 0;
};

// Starts with the same two methods as ICategorizeProperties but does not derive from it: a pointer
// to one can't stand in for the other, and an object offering both must answer to both IIDs.
struct IXrPiCategorizeProperties : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE MapPropertyToCategory(DISPID dispId, PROPCAT* category) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCategoryName(PROPCAT category, LCID lcid, BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCategoryDescription(PROPCAT category, LCID lcid, BSTR* description) = 0;
    // The default answers E_FAIL with weight 0 for a category missing from the list; a listed
    // category may also weigh 0, so only the HRESULT tells the two apart.
    virtual HRESULT STDMETHODCALLTYPE GetCategoryWeight(PROPCAT category, long* weight) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetParentCategory(PROPCAT category, PROPCAT* parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUniqueID(BSTR* id) = 0;
    // The default fills a VT_ARRAY | VT_VARIANT whose elements are VT_I4 command ids, and answers
    // E_FAIL with VT_EMPTY for a category that has no buttons.
    virtual HRESULT STDMETHODCALLTYPE GetCommandButtons(PROPCAT category, VARIANT* buttons) = 0;
};

// Splits one property into sub-rows. GetElementStrings hands out the cookies, and a cookie
// together with the DISPID then picks the element to read or write.
struct IOPMPropertyExpander : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetElementValue(DISPID dispId, DWORD cookie, VARIANT* value) = 0;
    // The VARIANT comes by value and still belongs to the caller, so an implementation copies
    // whatever it wants to keep.
    virtual HRESULT STDMETHODCALLTYPE SetElementValue(DISPID dispId, DWORD cookie, VARIANT value) = 0;
    // The lists run in parallel: text i goes with cookie i. The caller owns both and can release
    // them with XrOpmFreeCalpolestr.
    virtual HRESULT STDMETHODCALLTYPE GetElementStrings(DISPID dispId, CALPOLESTR* strings, CADWORD* cookies) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElementGrouping(DISPID dispId, short* grouping) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGroupCount(DISPID dispId, long* count) = 0;
};

// Takes the property as a VARIANT; the default answers find a row only when it holds VT_I4, VT_I2
// or VT_UI4.
struct IXrPiPropertyDisplay : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCustomPropertyCtrl(VARIANT id, LCID lcid, BSTR* progId) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyIcon(VARIANT id, IUnknown** icon) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropTextColor(VARIANT id, OLE_COLOR* color) = 0;
    // VARIANT_BOOL is 16 bits wide with true as -1, unlike the BOOL used by IOPMPropertyExtension,
    // so the two can't be assigned to each other unconverted.
    virtual HRESULT STDMETHODCALLTYPE IsFullView(VARIANT id, VARIANT_BOOL* fullView, DWORD* integralHeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyWeight(VARIANT id, long* weight) = 0;
};

struct IFilterableProperty : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AllowPropertyFiltering(DISPID dispId, int context, BOOL* allow) = 0;
};

// A property page that runs as a pop-up dialog over the selected objects.
struct IOPMPropertyDialog2 : public IUnknown {
    // Has the same signature as the method of IOPMPropertyDialog; only the IID tells the two
    // contracts apart.
    virtual HRESULT STDMETHODCALLTYPE DoModal(BSTR* valueText, VARIANT objects) = 0;
};

// Properties-palette rows that may show no value ("*Unspecified*"); the id is a DISPID as VT_I4.
struct IXrPiPropertyUnspecified : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsValueUnspecified(VARIANT id, VARIANT_BOOL* unspecified) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUnspecified(VARIANT id, VARIANT_BOOL unspecified) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsUnspecifiedAllowed(VARIANT id, VARIANT_BOOL* allowed) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUnspecifiedString(VARIANT id, BSTR* text) = 0;
};

// A row's own pop-up dialog, run by the object the palette edits.
struct IOPMPropertyDialog : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE DoModal(BSTR* valueText, VARIANT objects) = 0;
};

// The values from here on are repeated in the __CRT_UUID_DECL lines below. Both copies must stay
// equal, or a query by IID_ constant and one by __uuidof would ask for different interfaces.
inline constexpr IID IID_ICategorizeProperties = {0x4D07FC10, 0xF931, 0x11CE, {0xB0, 0x01, 0x00, 0xAA, 0x00, 0x68, 0x84, 0xE5}};
inline constexpr IID IID_IOPMPropertyExtension = {0x1236EAA4, 0x7715, 0x11D1, {0xA2, 0xDA, 0x00, 0x60, 0xB0, 0x6B, 0x2D, 0x46}};
inline constexpr IID IID_IXrPiCategorizeProperties = {0x8590B992, 0xD9A1, 0x48D1, {0x89, 0x9A, 0x35, 0x8D, 0x77, 0xE1, 0x51, 0x2A}};
inline constexpr IID IID_IOPMPropertyExpander = {0x5D535710, 0xD49A, 0x11D1, {0xB6, 0x16, 0x00, 0x60, 0xB0, 0x87, 0xE2, 0x35}};
inline constexpr IID IID_IXrPiPropertyDisplay = {0x6A0D7861, 0x8773, 0x4D56, {0xAC, 0x16, 0x95, 0xAF, 0xF3, 0x05, 0x1E, 0xBD}};
inline constexpr IID IID_IFilterableProperty = {0xC93B89F1, 0x794A, 0x458E, {0x8B, 0x49, 0x7C, 0xE8, 0xEC, 0x7F, 0x6D, 0xD8}};
inline constexpr IID IID_IOPMPropertyDialog2 = {0x9F82F13D, 0xC850, 0x444A, {0x98, 0x0C, 0xB5, 0xED, 0xC6, 0x67, 0x9F, 0x4A}};
inline constexpr IID IID_IXrPiPropertyUnspecified = {0x63ECCF04, 0x51B1, 0x4FE1, {0x97, 0x2C, 0x9E, 0xFD, 0x42, 0x0A, 0xDE, 0xF4}};
inline constexpr IID IID_IOPMPropertyDialog = {0x8B384029, 0xACB0, 0x11D1, {0xA2, 0xB4, 0x08, 0x00, 0x09, 0xDC, 0x63, 0x9A}};

// The same identities for __uuidof (com::uuid_of, typed queries and map entries).
__CRT_UUID_DECL(ICategorizeProperties, 0x4D07FC10, 0xF931, 0x11CE, 0xB0, 0x01, 0x00, 0xAA, 0x00, 0x68, 0x84, 0xE5)
__CRT_UUID_DECL(IOPMPropertyExtension, 0x1236EAA4, 0x7715, 0x11D1, 0xA2, 0xDA, 0x00, 0x60, 0xB0, 0x6B, 0x2D, 0x46)
__CRT_UUID_DECL(IXrPiCategorizeProperties, 0x8590B992, 0xD9A1, 0x48D1, 0x89, 0x9A, 0x35, 0x8D, 0x77, 0xE1, 0x51, 0x2A)
__CRT_UUID_DECL(IOPMPropertyExpander, 0x5D535710, 0xD49A, 0x11D1, 0xB6, 0x16, 0x00, 0x60, 0xB0, 0x87, 0xE2, 0x35)
__CRT_UUID_DECL(IXrPiPropertyDisplay, 0x6A0D7861, 0x8773, 0x4D56, 0xAC, 0x16, 0x95, 0xAF, 0xF3, 0x05, 0x1E, 0xBD)
__CRT_UUID_DECL(IFilterableProperty, 0xC93B89F1, 0x794A, 0x458E, 0x8B, 0x49, 0x7C, 0xE8, 0xEC, 0x7F, 0x6D, 0xD8)
__CRT_UUID_DECL(IOPMPropertyDialog2, 0x9F82F13D, 0xC850, 0x444A, 0x98, 0x0C, 0xB5, 0xED, 0xC6, 0x67, 0x9F, 0x4A)
__CRT_UUID_DECL(IXrPiPropertyUnspecified, 0x63ECCF04, 0x51B1, 0x4FE1, 0x97, 0x2C, 0x9E, 0xFD, 0x42, 0x0A, 0xDE, 0xF4)
__CRT_UUID_DECL(IOPMPropertyDialog, 0x8B384029, 0xACB0, 0x11D1, 0xA2, 0xB4, 0x08, 0x00, 0x09, 0xDC, 0x63, 0x9A)
