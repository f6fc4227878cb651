// The host's scene user-interface module "XrSceneUI.xrx". Loading it registers the service
// "SceneUI_Service"; its functions are plain exports found by name through the dynamic linker
// (getSymbolAddress), never linked against. Each pop-up answers 1 when the user accepted and
// the in/out values then hold what the user chose; any other answer leaves them as they were.
#pragma once
#include <windows.h>

#include <cstddef>

#include "db/objects/XrDbObjectId.h"

struct IVeloXrCmColor;
struct IDataObject;
class XrDbDatabase;
class XrTcCatalogItem;
class XrTcImageList;

namespace xrsceneui {

inline constexpr const wchar_t* kModuleName = L"XrSceneUI.xrx";
inline constexpr const wchar_t* kServiceName = L"SceneUI_Service";

// The symbol names, as getSymbolAddress takes them.
inline constexpr const char* kPopupLampIntensityDlg = "PopupLampIntensityDlg";
inline constexpr const char* kPopupLampColorDlg = "PopupLampColorDlg";
inline constexpr const char* kPopupIESFileNavDlg = "PopupIESFileNavDlg";

// "PopupLampIntensityDlg": the light is passed by value of its id (C++ callers of this host
// only). In and out: generic intensity, photometric intensity method, photometric intensity,
// illuminance distance.
using PopupLampIntensityDlgFn = int (*)(XrDbObjectId light, double* intensity, int* method,
                                        double* photometricIntensity, double* illuminanceDistance);

// "PopupLampColorDlg": the light's colour object, which the dialog may change. In and out:
// lamp-colour kind (0 temperature, 1 preset), kelvin, preset number, packed RGB.
using PopupLampColorDlgFn = int (*)(IVeloXrCmColor* color, int* kind, double* kelvin, int* preset,
                                    unsigned* packedRgb);

// "PopupIESFileNavDlg": `path` is a zero-terminated buffer of `capacity` wide characters
// holding the starting path; on acceptance it holds the chosen path. A choice that does not
// fit the buffer is not accepted (the buffer is left as it was).
using PopupIESFileNavDlgFn = int (*)(wchar_t* path, std::size_t capacity);

// "getTempLight": the scratch light that the photometric dialogs show for a lights tool, in a
// database of the module's own (no drawing holds it), made on first use and then kept.
inline constexpr const char* kGetTempLight = "getTempLight";
using GetTempLightFn = bool (*)(XrDbObjectId* light);
// The material library's side (C++ callers of this host only).
inline constexpr const char* kInvokeFibrelMaterialToolPropertiesDialog = "InvokeFibrelMaterialToolPropertiesDialog";
inline constexpr const char* kGetFibrelMaterialNameAndDesc = "GetFibrelMaterialNameAndDesc";
inline constexpr const char* kPasteFibrelMaterialInDB = "PasteFibrelMaterialInDB";
inline constexpr const char* kFibrelMaterialClipboardFormat = "FibrelMaterialClipboardFormat";
inline constexpr const char* kXrMtGenerateImage = "XrMtGenerateImage";
inline constexpr const char* kXrMtCopyMaterialAssetInstance = "XrMtCopyMaterialAssetInstance";
inline constexpr const char* kInvalidateInSceneMaterials = "InvalidateInSceneMaterials";
// Host only: a library material put on a data object, and how often scene materials were invalidated.
inline constexpr const char* kPutLibraryMaterialOnData = "PutLibraryMaterialOnData";
inline constexpr const char* kSceneMaterialInvalidations = "SceneMaterialInvalidations";

// The clipboard format of material-library data (registered on first use; material_library_data.h).
using FibrelMaterialClipboardFormatFn = CLIPFORMAT (*)();
// Name and description of the library material `data` carries, each zero-terminated in a buffer
// of the given capacity. 1 when the data carries one and its name fits (the description is cut
// to fit); otherwise 0 with the buffers given left empty.
using GetFibrelMaterialNameAndDescFn = int (*)(IDataObject* data, wchar_t* name, int nameCapacity,
                                               wchar_t* description, int descriptionCapacity);
// Makes the library material of `data` a material of `db`'s material dictionary, with the
// library's data on it; `index` is -1 (the data carries one material). 0 with `*id` set when made;
// 1 no library data (or a null argument), 2 the name is taken in `db`, 3 the lock or the
// dictionary refused it. A document's drawing is locked for the change unless it is write-locked.
using PasteFibrelMaterialInDBFn = int (*)(XrDbObjectId* id, XrDbDatabase* db, IDataObject* data, int index);
// Draws the swatch of the working database's material `name` into `images`: kind 0 adds the
// swatch images of a new item, 3 replaces the swatches an item has. 1 when drawn; 0 without the
// material or the list.
using XrMtGenerateImageFn = int (*)(const wchar_t* name, int kind, XrTcImageList* images);
// Copies the library's data of material `from` onto `to` (the name is the material's, for the
// log). Non-zero on success.
using XrMtCopyMaterialAssetInstanceFn = int (*)(const wchar_t* name, XrDbObjectId from, XrDbObjectId to);
// Tells the scene that materials changed under it.
using InvalidateInSceneMaterialsFn = void (*)();
// The material tool's properties dialog: the item's name and description; 1 when accepted,
// with both set on the item.
using InvokeFibrelMaterialToolPropertiesDialogFn = int (*)(XrTcCatalogItem* item, HWND frame);
// The library material of that name (any case) on `data`; 1 when put, 0 for a name the library
// does not hold.
using PutLibraryMaterialOnDataFn = int (*)(const wchar_t* name, IDataObject* data);
using SceneMaterialInvalidationsFn = int (*)();

}  // namespace xrsceneui
