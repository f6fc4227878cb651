#include "light_palette_tables.h"

#include "VodozEZI.h"

namespace light_palette {
namespace {

constexpr DWORD kRowFlags = 0x10000;

constexpr VELO_OPMPROPMAP_ENTRY row(UINT name, DISPID id, long category, UINT categoryName = 0,
                                    const CLSID* page = &GUID_NULL) {
    return {name, id, category, categoryName, 0, 0, L"", kRowFlags, 0, &GUID_NULL, page, &IID_IDispatch, L""};
}

constexpr long kGeneral = kOpmCategoryGeneral, kGeometry = kOpmCategoryGeometry;
constexpr long kAttenuation = 1, kShadowDetails = 2, kPhotometric = 3, kWeb = 4, kWebRotation = 5;

constexpr PER_PROP_DISP_ENTRY display(DISPID id, const wchar_t* control, BOOL fullView, long height, long weight) {
    return {id, control, nullptr, -1, nullptr, -1, 0x80000008, fullView, height, weight};
}

}  // namespace

const VELO_OPMPROPMAP_ENTRY kPropertyMap[] = {
    row(2449, 0x401, kGeneral),
    row(2646, 1, kGeneral),
    row(2942, 2, kGeneral),
    row(2834, 4, kGeneral),
    row(2693, 5, kGeneral),
    row(2504, 6, kGeneral),
    row(2460, 7, kGeneral),
    row(2519, 8, kGeneral),
    row(2461, 9, kGeneral),
    row(2657, 10, kGeneral),
    row(2497, 42, kGeneral),
    row(0, 11, kGeometry),
    row(0, 12, kGeometry),
    row(2942, 13, kAttenuation, 2277),
    row(2943, 14, kAttenuation, 2277),
    row(2833, 15, kAttenuation, 2277),
    row(2369, 16, kAttenuation, 2277),
    row(2942, 17, kShadowDetails, 2679),
    row(2629, 18, kShadowDetails, 2679),
    row(2716, 19, kShadowDetails, 2679),
    row(0, 20, kGeometry, 2679),
    row(0, 21, kGeometry, 2679),
    row(2666, 22, kGeometry, 2679),
    row(2667, 23, kGeometry, 2679),
    row(2668, 24, kGeometry, 2679),
    row(2524, 25, kPhotometric, 0, &CLSID_IntensityPropertyDialog),
    row(2681, 26, kPhotometric, 2654),
    row(2523, 27, kPhotometric, 0, &CLSID_LampColorPropertyDialog),
    row(2680, 28, kPhotometric, 2654),
    row(2949, 29, kWeb, 0, &CLSID_WebFilePropertyDialog),
    row(0, 30, kWeb, 2655),
    row(2950, 31, kWebRotation, 2656),
    row(2951, 32, kWebRotation, 2656),
    row(2952, 33, kWebRotation, 2656),
    row(2501, 34, kGeometry),
    row(2696, 35, kShadowDetails),
    row(2698, 36, kShadowDetails),
    row(2697, 37, kShadowDetails),
    row(2695, 38, kShadowDetails),
    row(2694, 40, kShadowDetails),
    row(2699, 41, kShadowDetails),
    {0, 0, 0, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr},
};

// The photometric, web and web-rotation categories stand under the host's general category.
const CATEGORY_ENTRY kCategories[] = {
    {kPhotometric, 2654, 0, kGeneral, 0},
    {kWeb, 2655, 0, kGeneral, 0},
    {kWebRotation, 2656, 0, kGeneral, 0},
    {-1, 0, 0, -1, -1},
};
const size_t kCategoryCount = sizeof(kCategories) / sizeof(kCategories[0]);

const CATCMDBTN_ENTRY kCommandButtons[] = {{-1, 0, 0, 0}};
const size_t kCommandButtonCount = 1;

const PER_PROP_DISP_ENTRY kPropertyDisplay[] = {
    display(25, L"XrPEXCtl.XrPePropertyEditorLightIntensity.17", FALSE, 1, 1),
    display(26, nullptr, FALSE, 1, 2),
    display(27, L"XrPEXCtl.XrPePropertyEditorLightLampColor.17", FALSE, 1, 3),
    display(28, nullptr, FALSE, 1, 4),
    display(29, L"XrPEXCtl.XrPePropertyEditorEditButton.16", FALSE, 1, 5),
    display(30, L"XrPEXCtl.XrPePropertyEditorLightWebPreview.17", TRUE, 8, 6),
    {-1, nullptr, nullptr, -1, nullptr, -1, 0x80000008, FALSE, -1, -1},
};
const size_t kPropertyDisplayCount = sizeof(kPropertyDisplay) / sizeof(kPropertyDisplay[0]);

}  // namespace light_palette
