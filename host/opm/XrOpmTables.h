// The tables a palette-facing object describes its properties with, and the host's default
// answers over them. Texts named by number are loaded from the resource instance passed in.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include "xropm_api.h"

struct VELO_OPMPROPMAP_ENTRY {
    UINT displayName;      // string resource; 0: none
    DISPID dispId;         // 0 ends the map (with everything else 0)
    long category;         // positive: the object's own; negative: the host's
    UINT categoryName;     // string resource; 0: none
    DWORD reserved1;
    DWORD reserved2;
    const wchar_t* text1;  // empty
    DWORD flags;
    DWORD reserved3;
    const GUID* classId;   // the null GUID
    const CLSID* page;     // property page (pop-up dialog class); the null GUID when none
    const IID* dispatch;   // IID_IDispatch
    const wchar_t* text2;  // empty
};

struct CATEGORY_ENTRY {
    long category;  // -1 ends the list
    UINT name;
    UINT description;
    long parent;
    long weight;
};

struct CATCMDBTN_ENTRY {
    long category;  // -1 ends the list
    UINT name;
    UINT tooltip;
    long commandId;
};

struct PER_PROP_DISP_ENTRY {
    DISPID dispId;               // -1 ends the map
    const wchar_t* customControl;  // ProgID of a property-editor control, or null
    const wchar_t* leftIcon;
    long leftIconType;           // -1: none
    const wchar_t* ellipsisBitmap;
    long ellipsisBitmapType;     // -1: none
    OLE_COLOR textColor;         // 0x80000008: the system window-text colour
    BOOL fullView;
    long integralHeight;
    long weight;
};

// Host categories every object may use.
constexpr long kOpmCategoryGeneral = -12;
constexpr long kOpmCategoryGeometry = -25;

// The default answers. A DISPID or category that the table lacks answers S_FALSE (names,
// descriptions, display strings, pages) or E_FAIL (the others), leaving the out value cleared.
XROPM_API HRESULT XrOpmGetDisplayName(HINSTANCE resources, const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, BSTR* name);
XROPM_API HRESULT XrOpmMapPropertyToCategory(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, long* category);
XROPM_API HRESULT XrOpmGetCategoryName(HINSTANCE resources, const VELO_OPMPROPMAP_ENTRY* map, long category, LCID lcid,
                                       BSTR* name);
XROPM_API HRESULT XrOpmGetCategoryName(HINSTANCE resources, const CATEGORY_ENTRY* entries, long category, LCID lcid,
                                       BSTR* name);
XROPM_API HRESULT XrOpmGetCategoryDescription(HINSTANCE resources, const CATEGORY_ENTRY* entries, long category,
                                              LCID lcid, BSTR* description);
XROPM_API HRESULT XrOpmGetCategoryWeight(const CATEGORY_ENTRY* entries, long category, long* weight);
XROPM_API HRESULT XrOpmGetParentCategory(const CATEGORY_ENTRY* entries, long category, long* parent);
XROPM_API HRESULT XrOpmGetCategoryCommandButtons(const CATCMDBTN_ENTRY* entries, long category, VARIANT* buttons);
XROPM_API HRESULT XrOpmGetDisplayString(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, BSTR* text);
XROPM_API HRESULT XrOpmMapPropertyToPage(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, CLSID* page);
XROPM_API HRESULT XrOpmGetPredefinedStrings(HINSTANCE resources, const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId,
                                            CALPOLESTR* strings, CADWORD* cookies);
XROPM_API HRESULT XrOpmGetPredefinedValue(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, DWORD cookie, VARIANT* value);
XROPM_API HRESULT XrOpmEditable(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, BOOL* editable);
XROPM_API HRESULT XrOpmGetCustomPropertyCtrl(const PER_PROP_DISP_ENTRY* entries, VARIANT id, long flags, BSTR* progId);
XROPM_API HRESULT XrOpmGetPropertyIcon(HINSTANCE resources, const PER_PROP_DISP_ENTRY* entries, VARIANT id,
                                       IUnknown** icon);
XROPM_API HRESULT XrOpmGetPropTextColor(const PER_PROP_DISP_ENTRY* entries, VARIANT id, OLE_COLOR* color);
XROPM_API HRESULT XrOpmIsPropFullView(const PER_PROP_DISP_ENTRY* entries, VARIANT id, VARIANT_BOOL* fullView,
                                      DWORD* integralHeight);
XROPM_API HRESULT XrOpmGetPropertyWeight(const PER_PROP_DISP_ENTRY* entries, VARIANT id, long* weight);

// Notes on the answers above. No map row carries choices, so XrOpmGetPredefinedStrings answers
// S_FALSE with both lists empty for every DISPID, and XrOpmGetPredefinedValue E_FAIL.
// XrOpmGetDisplayString always answers S_FALSE: the palette shows the value itself. A row or
// category whose text resource is 0 or missing answers like a missing one (S_FALSE, null), and
// a row that names no page answers S_FALSE with the null GUID. The map names only the object's
// own categories: for a host category (negative) XrOpmGetCategoryName answers S_FALSE.
// A category without command buttons answers E_FAIL with VT_EMPTY. The property-display
// answers take the id as VT_I4, VT_I2 or VT_UI4; any other id is not in the map. No icons are
// drawn: XrOpmGetPropertyIcon answers S_FALSE with a null icon.

// Frees a predefined-choice or sub-row list handed out by a palette-facing object: each string
// with SysFreeString, both arrays with CoTaskMemFree; the lists are left empty. Either may be null.
XROPM_API HRESULT XrOpmFreeCalpolestr(CALPOLESTR* strings, CADWORD* cookies);
