// The material library's side of the scene user-interface module: the library's materials, its
// data on the clipboard and in drags, materials made from it, their swatches and the properties
// dialog of a material tool. No window is made: the dialog is answered by the scripted user.
#include <objidl.h>

#include <atomic>
#include <cwchar>
#include <cstring>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "XrSceneUI.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "db/materials/XrDbMaterial.h"
#include "dialog_fields.h"
#include "ed/XrApDocument.h"
#include "ed/xred_data_object.h"
#include "ed/xred_doc_lock.h"
#include "material_library_data.h"
#include "tc/XrTcCatalogItem.h"

// C linkage keeps the exported names undecorated, so they match the strings that getSymbolAddress
// is given.
#define XRSCENEUI_EXPORT extern "C" __declspec(dllexport)

using xrsceneui::LibraryMaterial;

namespace {

// One built-in material. PutLibraryMaterialOnData copies these fields into a LibraryMaterial, the
// form in which a material travels on a data object.
struct LibraryEntry {
    const wchar_t* name;
    const wchar_t* description;
    std::uint8_t red, green, blue;
    int mode;
    const char* asset;  // the library's own data
};
// The host's material library.
constexpr LibraryEntry kLibrary[] = {
    {L"Brick", L"Masonry - brick, common, running bond", 150, 72, 50, 0, "asset:masonry/brick-common/1"},
    {L"Oak", L"Wood - oak, natural, satin", 176, 132, 84, 0, "asset:wood/oak-natural/1"},
    {L"Glass", L"Glazing - clear, light", 210, 230, 235, 1, "asset:glazing/clear-light/1"},
    {L"Global", L"The host's default material", 128, 128, 128, 0, "asset:default/global/1"},
};

// Matches in any case, so "oak" finds Oak; callers then use the table's spelling. Null for a null
// or unknown name.
const LibraryEntry* libraryEntry(const wchar_t* name) {
    if (!name) return nullptr;
    for (const LibraryEntry& e : kLibrary)
        if (_wcsicmp(e.name, name) == 0) return &e;
    return nullptr;
}

// Atomic, so that calls from different threads lose no count.
std::atomic<int> g_invalidations{0};

// Registered once, on the first call. Windows gives the same number for the same name in other
// processes, so they can recognise the data; registered formats lie in 0xC000 to 0xFFFF and fit a
// CLIPFORMAT.
CLIPFORMAT libraryFormat() {
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"VeloMaterialLibraryData.1"));
    return format;
}

// The material `data` carries; false when it carries none that reads.
bool readData(IDataObject* data, LibraryMaterial& material) {
    std::vector<unsigned char> bytes;
    if (!data || FAILED(xredGetDataBytes(data, libraryFormat(), bytes))) return false;
    // Bytes under the right format are not enough: they must also decode with kOk, or the callers
    // treat the data as carrying no material.
    return xrsceneui::decodeLibraryMaterial(bytes.data(), bytes.size(), material) == xrsceneui::LibraryDataStatus::kOk;
}

// Copies `text` with its terminator; false when it does not fit.
bool copyInto(const std::wstring& text, wchar_t* buffer, int capacity, bool cut) {
    if (!buffer || capacity <= 0) return false;
    std::size_t n = text.size();
    // The terminator needs a place too: "Brick" has 5 characters and wants a capacity of 6. With 5
    // it is refused, or with `cut` becomes "Bric".
    if (n >= static_cast<std::size_t>(capacity)) {
        if (!cut) return false;
        n = static_cast<std::size_t>(capacity) - 1;
    }
    std::wmemcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return true;
}

// A change of `db` needs a write lock unless its document holds one already; a drawing without a
// document needs none.
bool refused(const XrApScopedDocLock& lock) {
    // eNoDocument passes because a database without a document has nothing to lock.
    return lock.status() != Xr::eOk && lock.status() != Xr::eNoDocument;
}

// The swatch images a material's item shows: one per palette size, named by the material and
// its colour so that a changed material draws a new swatch.
void addSwatches(const XrDbMaterial& material, XrTcImageList& images) {
    XrGiMaterialColor color;
    XrGiMaterialMap map;
    material.diffuse(color, map);
    wchar_t colour[16];
    // Six hex digits and the terminator fit the 16 characters. Brick, with 150, 72, 50, gives
    // 964832 and the image name SWATCH_32_964832_Brick.
    swprintf(colour, 16, L"%02X%02X%02X", color.color().red(), color.color().green(), color.color().blue());
    for (int size : {32, 64}) {
        XrTcImage image;
        // XrMtGenerateImage recognises swatches by the SWATCH_ prefix, so the two must change
        // together.
        image.resourceName = L"SWATCH_" + std::to_wstring(size) + L"_" + colour + L"_" + material.name();
        image.moduleName = xrsceneui::kModuleName;
        image.width = size;
        image.height = size;
        images.Add(image);
    }
}

}  // namespace

XRSCENEUI_EXPORT CLIPFORMAT FibrelMaterialClipboardFormat() { return libraryFormat(); }

XRSCENEUI_EXPORT int GetFibrelMaterialNameAndDesc(IDataObject* data, wchar_t* name, int nameCapacity,
                                                  wchar_t* description, int descriptionCapacity) {
    // Both buffers are emptied before anything can fail, so a caller never reads old text after a
    // refusal.
    if (name && nameCapacity > 0) name[0] = 0;
    if (description && descriptionCapacity > 0) description[0] = 0;
    return sceneui::guarded([&] {
        LibraryMaterial m;
        if (!readData(data, m) || !copyInto(m.name, name, nameCapacity, false)) return 0;
        if (description && descriptionCapacity > 0) copyInto(m.description, description, descriptionCapacity, true);
        return 1;
    });
}

// Reads the data first, then locks the document, then opens the dictionary for writing. The lock
// is declared before the dictionary pointer, so the dictionary is closed before the lock is given
// up.
XRSCENEUI_EXPORT int PasteFibrelMaterialInDB(XrDbObjectId* id, XrDbDatabase* db, IDataObject* data, int index) {
    if (!id || !db || index != -1) return 1;
    *id = XrDbObjectId();
    return sceneui::guarded([&] {
        LibraryMaterial m;
        if (!readData(data, m)) return 1;
        XrApScopedDocLock lock(xrDocManager()->document(db), XrApScopedDocLock::kUnlessWriteLocked);
        if (refused(lock)) return 3;
        XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForWrite);
        if (!dict) return 3;
        // Tested before the material is built, so a material already under that name is left
        // alone.
        if (dict->has(m.name.c_str())) return 2;
        std::unique_ptr<XrDbMaterial> material(new XrDbMaterial);
        XrCmColor rgb;
        rgb.setRGB(m.red, m.green, m.blue);
        XrGiMaterialColor diffuse(rgb);
        // The material is filled in before it enters the dictionary. If a setter refuses, the
        // unique_ptr deletes it and the drawing has not changed.
        if (material->setDescription(m.description.c_str()) != Xr::eOk ||
            material->setDiffuse(diffuse, XrGiMaterialMap()) != Xr::eOk || material->setAmbient(diffuse) != Xr::eOk ||
            material->setMode(m.mode) != Xr::eOk || material->setKvskMaterialData(&m.assetData, true) != Xr::eOk)
            return 3;
        XrDbObjectId added;
        if (dict->setAt(m.name.c_str(), material.get(), added) != Xr::eOk) return 3;
        // Once setAt succeeds the database owns the material, and the unique_ptr must let go or it
        // would be deleted twice.
        material.release();
        *id = added;
        return 0;
    });
}

// The new list is put together in `drawn` and assigned at the very end, so a failure on the way
// leaves the caller's images as they were.
XRSCENEUI_EXPORT int XrMtGenerateImage(const wchar_t* name, int kind, XrTcImageList* images) {
    if (!name || !images || (kind != 0 && kind != 3)) return 0;
    return sceneui::guarded([&] {
        XrDbDatabase* db = xrdbHostApplicationServices()->workingDatabase();
        if (!db) return 0;
        XrDbObjectId id;
        {
            // The inner scope closes the dictionary as soon as the id is found, before the
            // material is opened.
            XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForRead);
            if (!dict || dict->getAt(name, id) != Xr::eOk) return 0;
        }
        XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForRead);
        if (!material) return 0;
        XrTcImageList drawn;
        // A regenerated item keeps the images that are not swatches.
        if (kind == 3)
            for (int i = 0; i < images->Count(); ++i)
                if (images->At(i)->resourceName.rfind(L"SWATCH_", 0) != 0) drawn.Add(*images->At(i));
        // Kind 0 keeps what is there and appends. A list with an icon and two swatches ends with
        // five images, while kind 3 drops the old swatches and ends with three.
        if (kind == 0) drawn = *images;
        addSwatches(*material.get(), drawn);
        *images = drawn;
        return 1;
    });
}

// Works in two stages, reading the source and then writing the target, so the two materials are
// not held open together.
XRSCENEUI_EXPORT int XrMtCopyMaterialAssetInstance(const wchar_t*, XrDbObjectId from, XrDbObjectId to) {
    return sceneui::guarded([&] {
        std::vector<std::uint8_t> data;
        bool present = false, flag = false;
        {
            XrDbObjectPointer<XrDbMaterial> source(from, XrDb::kForRead);
            if (!source) return 0;
            // `d` points into the source, so the bytes are copied while it is open. `present`
            // tells a material without data from one whose data is empty; the first hands null to
            // the target.
            if (const std::vector<std::uint8_t>* d = source->kvskMaterialData()) data = *d, present = true;
            flag = source->kvskMaterialDataFlag();
        }
        // The document to lock is found through the target's database, so an id without one ends
        // here.
        if (!to.database()) return 0;
        XrApScopedDocLock lock(xrDocManager()->document(to.database()), XrApScopedDocLock::kUnlessWriteLocked);
        if (refused(lock)) return 0;
        XrDbObjectPointer<XrDbMaterial> target(to, XrDb::kForWrite);
        return target && target->setKvskMaterialData(present ? &data : nullptr, flag) == Xr::eOk ? 1 : 0;
    });
}

// Nothing is redrawn here; the count is what SceneMaterialInvalidations reports.
XRSCENEUI_EXPORT void InvalidateInSceneMaterials() { ++g_invalidations; }

XRSCENEUI_EXPORT int SceneMaterialInvalidations() { return g_invalidations; }

// The entries come back in the order of the text shown, name and then description. With an empty
// first entry and "Red brick" second, only the description changes. An answer other than IDOK is
// passed on with the item untouched.
XRSCENEUI_EXPORT int InvokeFibrelMaterialToolPropertiesDialog(XrTcCatalogItem* item, HWND) {
    if (!item) return IDCANCEL;
    return sceneui::guarded([&] {
        const std::wstring text = L"name=" + item->GetName() + L" description=" + item->GetDescription();
        std::vector<std::wstring> entered;
        const int answer = sceneui::show(L"InvokeFibrelMaterialToolPropertiesDialog", text, entered);
        if (answer != IDOK) return answer;
        // An empty entry keeps what was shown; a tool keeps a name.
        if (!entered.empty() && !entered[0].empty()) item->SetName(entered[0]);
        if (entered.size() > 1 && !entered[1].empty()) item->SetDescription(entered[1]);
        return answer;
    });
}

// The sending end of the path that readData finishes: the table entry is encoded under the
// library's format, and pasting or asking for the name decodes it again.
XRSCENEUI_EXPORT int PutLibraryMaterialOnData(const wchar_t* name, IDataObject* data) {
    const LibraryEntry* e = libraryEntry(name);
    if (!e || !data) return 0;
    return sceneui::guarded([&] {
        LibraryMaterial m;
        m.name = e->name;
        m.description = e->description;
        m.red = e->red, m.green = e->green, m.blue = e->blue;
        m.mode = e->mode;
        // strlen leaves the terminator out, so the asset data is the bare characters.
        m.assetData.assign(e->asset, e->asset + std::strlen(e->asset));
        const std::vector<std::uint8_t> bytes = xrsceneui::encodeLibraryMaterial(m);
        return SUCCEEDED(xredSetDataBytes(data, libraryFormat(), bytes.data(), bytes.size())) ? 1 : 0;
    });
}
