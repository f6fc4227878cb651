/*
 * Creates materials in a drawing's dictionary and fills them from an XML definition through the
 * importer. A material is found by name or made with defaults, then reset, then imported into. The
 * plain path tries the definition in a throwaway database first; the library path imports into a
 * scratch database, which serves both as the trial and as the source of the library data copied
 * afterwards. Work on a database that a document shows runs under that document's write lock,
 * while a scratch database needs none. Failures come back as false or a null id.
 */
#include "material_definitions.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "com/owners.h"
#include "common/scene_resources.h"
#include "common/string_ids.h"
#include "db/database/XrDbDatabase.h"
#include "db/database/XrDbScale.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "db/materials/XrDbMaterial.h"
#include "db/names/xrdb_reserved_strings.h"
#include "db/units/xrdb_units.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "material_doc_lock.h"
#include "material_scene_ui.h"
#include "materialxml/definition_gate.h"
#include "materialxml/material_xml_importer.h"

namespace material_defs {

namespace {

constexpr int kReservedGlobal = 11;
constexpr std::uint32_t kChannelFlags = 0x7F;
constexpr std::uint32_t kMaterialFlags = 2;
constexpr double kBumpBlend = 0.515;

XrDbDatabase* working_database() {
    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The same level in all three components gives a neutral colour: 128 is a middle grey, 255 is
// white.
XrGiMaterialColor grey_or_white(std::uint8_t level) {
    XrCmColor c;
    c.setRGB(level, level, level);
    XrGiMaterialColor color(c);
    color.setMethod(XrGiMaterialColor::kOverride);
    color.setFactor(1.0);
    return color;
}

// The null map, its mapper scaled to the working drawing's units.
XrGiMaterialMap base_map() {
    XrGiMaterialMap map = XrGiMaterialMap::kNull;
    XrDbDatabase* db = working_database();
    if (!db) return map;
    // A drawing without insertion units (0) is treated as one in unit 1, the unit converted from
    // below.
    const int units = db->insunits() == 0 ? 1 : db->insunits();
    double f = 1.0;
    // The factor is set again because a failed conversion may have written to it.
    if (xrdbGetUnitsConversion(1, units, f) != Xr::eOk) f = 1.0;
    XrGiMapper mapper = map.mapper();
    // With a factor of 1.0 the scale is 1/48, about 0.0208; with a factor of 25.4 it is 1/1219.2,
    // about 0.00082.
    mapper.setTransform(XrGeMatrix3d::scaling(1.0 / (48.0 * f), XrGePoint3d(0, 0, 0)));
    map.setMapper(mapper);
    return map;
}

// Every channel.
void use_all_channels(XrDbMaterial& m) {
    m.setChannelFlags(kChannelFlags);
}

bool equal_no_case(const wchar_t* a, const wchar_t* b) { return a && b && _wcsicmp(a, b) == 0; }

// The flag readable separates a name that is not there from a dictionary that could not be
// searched; both return false.
bool in_dictionary(XrDbDatabase* db, const std::wstring& name, bool& readable) {
    readable = false;
    if (!db) return false;
    XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForRead);
    if (!dict) return false;
    readable = true;
    return dict->has(name.c_str());
}

// "Name(k)": the number k, when the text between the parentheses is one that fits.
bool trailing_number(const std::wstring& base, size_t& open, int& number) {
    if (base.empty() || base.back() != L')') return false;
    open = base.rfind(L'(');
    if (open == std::wstring::npos) return false;
    // Leaves out both parentheses: for "Oak(12)", of 7 characters with open at 3, this takes 2
    // characters from position 4, "12".
    const std::wstring digits = base.substr(open + 1, base.size() - open - 2);
    // "Oak()" counts as number 0, so that the next name tried is "Oak(1)".
    if (digits.empty()) return number = 0, true;
    wchar_t* end = nullptr;
    errno = 0;
    const long value = std::wcstol(digits.c_str(), &end, 10);
    // Text that is not wholly a number, as in "Oak(red)", is refused and stays part of the base.
    // INT_MAX is refused because the caller adds one to the result.
    if (*end != L'\0' || errno == ERANGE || value >= INT_MAX || value < INT_MIN) return false;
    number = static_cast<int>(value);
    return true;
}


}  // namespace

// The wide string is copied out before the temporary that loadString returns goes away.
std::wstring scene_text(unsigned id) { return scene_resources::strings().loadString(id).kwszPtr(); }

void show_scene_message(unsigned id) {
    xredMessageBox(xredGetMainWindow(), scene_text(id).c_str(), nullptr, MB_OK);
}

XrDbObjectId find_material(const wchar_t* name, XrDbDatabase* db) {
    if (!db) db = working_database();
    if (!db || !name) return {};
    XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForRead);
    XrDbObjectId id;
    // An unreadable dictionary and an unknown name give the same null id, so callers cannot tell
    // them apart.
    if (!dict || dict->getAt(name, id) != Xr::eOk) return {};
    return id;
}

// The map scale comes from the working drawing's units, even when the material is meant for
// another database.
void apply_new_defaults(XrDbMaterial& m) {
    const XrGiMaterialMap map = base_map();
    XrGiMaterialColor grey = grey_or_white(128);
    XrGiMaterialColor white = grey_or_white(255);
    m.setDescription(L"");
    m.setDiffuse(grey, map);
    m.setAmbient(grey);
    m.setSpecular(white, map, 0.5);
    m.setReflection(map);
    // The blend factor goes on a copy, so the other channels keep the map's own.
    XrGiMaterialMap bump = map;
    bump.setBlendFactor(kBumpBlend);
    m.setBump(bump);
    m.setOpacity(1.0, map);
    m.setRefraction(1.0, map);
    use_all_channels(m);
}

// Run right before an import, so that a reused material does not carry its old maps and factors
// into the new definition. Unlike the defaults for a new material it uses the unscaled null map,
// and it leaves name, description and the two-sided setting alone.
void apply_reset(XrDbMaterial& m) {
    const XrGiMaterialMap& none = XrGiMaterialMap::kNull;
    XrGiMaterialColor grey = grey_or_white(128);
    m.setDiffuse(grey, none);
    m.setAmbient(grey);
    m.setSpecular(grey_or_white(255), none, 0.5);
    use_all_channels(m);
    m.setOpacity(1.0, none);
    m.setReflection(none);
    m.setColorFactor(1.0);
    m.setBump(none);
    m.setRefraction(1.0, none);
    m.setTranslucence(0.0);
    m.setSelfIllumination(0.0);
    m.setMode(0);
    m.setIlluminationModel(0);
}

// True means that a material of that name is there, not that it was made here. An existing one is
// left untouched, so neither the defaults nor the description reach it; the object prepared here
// is then dropped.
bool create_or_reuse_material(XrDbDatabase* db, const wchar_t* name, const wchar_t* description) {
    if (!db || !name) return false;
    auto material = std::make_unique<XrDbMaterial>();
    apply_new_defaults(*material);
    material->setName(name);
    material->setDescription(description ? description : L"");
    if (!find_material(name, db).isNull()) return true;  // the existing one is reused
    material->setTwoSided(true);
    material->setKvskMaterialData(nullptr, true);
    material->setKvskMaterialFlags(kMaterialFlags);
    DocLock lock;
    XrApDocManager* docs = xrDocManagerPtr();
    XrApDocument* doc = docs ? docs->document(db) : nullptr;
    // A database that no document shows has no lock to take; a document that refuses its lock
    // stops the creation.
    if (doc && lock.lockForDocument(doc, DocLock::kWrite) != Xr::eOk) return false;
    // Opened after the lock is taken, so it is closed again before the lock's destructor runs.
    XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForWrite);
    if (!dict) return false;
    XrDbObjectId id;
    // Until this succeeds the unique_ptr owns the material and deletes it on the way out.
    if (dict->setAt(name, material.get(), id) != Xr::eOk) return false;
    material.release();  // the database owns it now
    return true;
}

namespace {

// The definition imported into a material of a throwaway database: whether the importer takes it.
bool importer_accepts(IXMLDOMNode* element, const wchar_t* name) {
    // Declared first and so destroyed last: the importer and the open material are gone before
    // their database is deleted.
    auto trial = std::make_unique<XrDbDatabase>();
    if (!create_or_reuse_material(trial.get(), name, L"")) return false;
    XrDbObjectPointer<XrDbMaterial> material(find_material(name, trial.get()), XrDb::kForWrite);
    if (!material) return false;
    apply_reset(*material.get());
    CMaterialXmlImporter importer(material.get(), element);
    return importer.import();
}

// The definition imported into the material of that name in `db`, made when there is none; with
// no trial first, so a refused definition may leave the material partly filled.
bool import_definition(XrDbDatabase* db, IXMLDOMNode* element, const wchar_t* name, XrDbObjectId* id) {
    if (!create_or_reuse_material(db, name, L"")) return false;
    const XrDbObjectId found = find_material(name, db);
    if (found.isNull()) return false;
    bool imported = false;
    {
        // The block closes the material and ends its lock before the same object is opened for
        // write again below.
        DocLock lock;
        if (lock_material_object(lock, found) != Xr::eOk) return false;
        XrDbObjectPointer<XrDbMaterial> material(found, XrDb::kForWrite);
        if (!material) return false;
        apply_reset(*material.get());
        CMaterialXmlImporter importer(material.get(), element);
        imported = importer.import();
    }
    if (!imported) return false;
    DocLock lock;
    if (lock_material_object(lock, found) != Xr::eOk) return false;
    XrDbObjectPointer<XrDbMaterial> material(found, XrDb::kForWrite);
    if (!material) return false;
    material->setKvskMaterialFlags(kMaterialFlags);
    // Set only at the very end, so a failure on the way leaves the caller's id as it was passed
    // in.
    if (id) *id = found;
    return true;
}

}  // namespace

bool definition_accepted(IXMLDOMNode* tool_data) {
    com::com_ptr<IXMLDOMNode> element;
    // The comma expression yields true even for a null element, so false can only be the guard's
    // fallback. That keeps a tool without a definition, which is accepted, apart from one whose
    // definition could not be obtained.
    if (!com::guard_or(false, [&] { return (element = mxml::definition_element(tool_data)), true; })) return false;
    return !element || importer_accepts(element.get(), L"Definition");
}

bool create_material_from_definition(XrDbDatabase* db, IXMLDOMNode* element, const wchar_t* name,
                                     XrDbObjectId* id) {
    if (!name || !*name || !db || !element) return false;
    // From here on a failure leaves a null id; the argument check above returns before touching
    // it.
    if (id) *id = XrDbObjectId();
    // Tried on a fresh material first, so that a refused definition leaves the drawing's as it was.
    if (!importer_accepts(element, name)) return false;
    return import_definition(db, element, name, id);
}

std::unique_ptr<XrDbDatabase> make_scratch_database() {
    auto db = std::make_unique<XrDbDatabase>();
    {
        XrDbObjectPointer<XrDbDictionary> scales(db->scaleListDictionaryId(), XrDb::kForWrite);
        if (scales) {
            for (const auto& [key, scale_id] : scales->entries()) {
                // Stays true for a scale that cannot be opened, so such an entry is kept.
                bool unit = true;
                {
                    // The inner block closes the scale before its entry is removed from the
                    // dictionary.
                    XrDbObjectPointer<XrDbScale> scale(scale_id, XrDb::kForRead);
                    unit = !scale || scale->isUnitScale();
                }
                if (!unit) scales->remove(key.c_str());
            }
        }
    }
    XrApDocManager* docs = xrDocManagerPtr();
    XrApDocument* doc = docs ? docs->curDocument() : nullptr;
    // Without a current document the new database keeps its own default settings.
    if (XrDbDatabase* current = doc ? doc->database() : nullptr) {
        db->setMeasurement(current->measurement());
        db->setLimmin(current->limmin());
        db->setLimmax(current->limmax());
        db->setInsunits(current->insunits());
    }
    return db;
}


com::com_ptr<IXMLDOMNode> definition_of(IXMLDOMNode* tool_data) {
    return com::guard_or(com::com_ptr<IXMLDOMNode>(), [&] { return mxml::definition_element(tool_data); });
}

bool create_material_with_library_data(IXMLDOMNode* tool_data, const wchar_t* name, XrDbObjectId* id) {
    if (id) *id = XrDbObjectId();
    // Has to live until the copy call at the end, which reads the material behind temporary.
    std::unique_ptr<XrDbDatabase> scratch = make_scratch_database();
    com::com_ptr<IXMLDOMNode> element = definition_of(tool_data);
    if (!element) return false;
    if (!name || !*name) return false;
    // The scratch material is the trial: it is thrown away with its database, and the working
    // drawing's material is filled only once the importer has taken the definition there.
    XrDbObjectId temporary;
    if (!import_definition(scratch.get(), element.get(), name, &temporary)) return false;
    XrDbObjectId target;
    // The result is not tested here: when the import fails, target stays null and the check below
    // returns false.
    if (XrDbDatabase* db = working_database()) import_definition(db, element.get(), name, &target);
    // Handed out before the library data is copied, so a false result can come with a valid id:
    // the material is filled, but its library data did not arrive.
    if (id) *id = target;
    auto copy = material_ui::find(material_ui::kCopyLibraryData);
    if (!copy || target.isNull()) return false;
    return copy(name, temporary, target) != 0;
}

// For example name="it's" becomes name='it&apos;s': the outer quotes are swapped and the inner one
// is escaped.
std::wstring stored_definition_text(const std::wstring& xml) {
    std::wstring text;
    text.reserve(xml.size());
    for (wchar_t c : xml) {
        if (c == L'\'') text += L"&apos;";  // else a swapped quote would end the value early
        else text += c == L'"' ? L'\'' : c;
    }
    return text;
}


std::wstring display_name(const wchar_t* name) {
    if (!name) return {};
    // Compared without regard to case, so any casing of the reserved name gives the localized
    // form.
    if (equal_no_case(name, xrdbGetReservedString(kReservedGlobal)))
        return xrdbGetReservedString(kReservedGlobal, true);
    return name;
}

// When "Oak" is taken, "Oak(1)" and then "Oak(2)" are tried. When "Oak(7)" is taken, the base is
// cut to "Oak" and counting goes on at 8, giving "Oak(8)".
std::wstring unique_name(const wchar_t* name) {
    if (!name) return {};
    XrDbDatabase* db = working_database();
    if (!db) return name;
    std::wstring base = display_name(name);
    std::wstring candidate = base;
    bool counting = false;
    int k = 0;
    bool readable = false;
    // A dictionary that cannot be read ends the search with the current candidate instead of
    // looping on.
    while (in_dictionary(db, candidate, readable) && readable) {
        // The number is split off once, on the first collision; later rounds only count up on the
        // shortened base.
        if (!counting) {
            counting = true;
            size_t open = 0;
            int number = 0;
            if (trailing_number(base, open, number)) {
                k = number + 1;
                base.erase(open);
            } else {
                k = 1;
            }
        }
        candidate = base + L"(" + std::to_wstring(k) + L")";
        // Leaves before the increment below would overflow.
        if (k == INT_MAX) break;
        ++k;
    }
    return candidate;
}

void overwrite_material(const wchar_t* name, IXMLDOMNode* tool_data) {
    // Overwriting needs a material that exists already; a missing one is reported and not created.
    if (find_material(name).isNull()) {
        show_scene_message(strings::scene::kMaterialOverwriteMissing);
        return;
    }
    XrDbObjectId id;
    if (!create_material_with_library_data(tool_data, name, &id) || id.isNull()) return;
    {
        XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForRead);
        // Checked with a read open first, so a name that matches already needs neither a lock nor
        // a write.
        if (!material || material->name() == name) return;
    }
    DocLock lock;
    if (lock_material_object(lock, id) != Xr::eOk) return;
    XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForWrite);
    if (material) material->setName(name);
}


}  // namespace material_defs
