/*
 * Turns a release pixel into a selection and puts a material on what was selected. The pixel
 * becomes a world point for the face search and a user-coordinate point for the selection calls;
 * the resulting set goes to applyToSelection, which locks the document and then walks the entries
 * or looks for one face. Both ways find the material by name with a fallback and compute the
 * mapper from the entity itself. Scoped objects end the lock, the picking state and the selection
 * set, so the early returns carry no cleanup of their own.
 */
#include "material_apply.h"

#include <windows.h>

#include "apply_material_at_point.h"
#include "common/scene_resources.h"
#include "common/string_ids.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbSubDMesh.h"
#include "db/entities/XrDbSurface.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdPick.h"
#include "ed/XrEdView.h"
#include "material_doc_lock.h"
#include "material_frame.h"

namespace material_apply {
namespace {

void applyToEntry(const xr_name ss, int index, const wchar_t* name) {
    xr_name ent;
    XrDbObjectId id;
    // An entry without a name or an id is skipped silently, so the rest of the set still gets the
    // material.
    if (xredSSName(ss, index, ent) != RTNORM || xrdbGetObjectId(id, ent) != Xr::eOk) return;
    XrDbObjectPointer<XrDbEntity> entity(id, XrDb::kForWrite);
    if (!entity) return;
    entity->setMaterial(materialOrCurrent(name), true);
    entity->setMaterialMapper(material_frame::fittedMapper(*entity.get()), true);
}

void printNotAFace() {
    const XrString text = scene_resources::strings().loadString(strings::scene::kMaterialNotAFace);
    xrutPrintf(L"%ls", text.kwszPtr());
}

void applyToTopmostFace(const xr_name ss, const wchar_t* name, const XrGePoint3d& pick) {
    XrDbObjectId id;
    XrDbSubentId part;
    // The set may hold several objects; the pick point narrows it to one object and one part of
    // it.
    if (!xredGetTopmostFaceInSelectionSet(ss, pick, id, part)) return;
    if (part.type() != XrDb::kFaceSubentType) return printNotAFace();
    XrDbObjectPointer<XrDbEntity> entity(id, XrDb::kForWrite);
    if (!entity) return;
    auto* faced = xrrxCast<XrDbFacetedEntity>(entity.get());
    // Solids, subdivision meshes and surfaces go on; another kind ends here without a message,
    // even when the faceted cast succeeds.
    const bool kind = xrrxCast<XrDb3dSolid>(entity.get()) || xrrxCast<XrDbSubDMesh>(entity.get()) ||
                      xrrxCast<XrDbSurface>(entity.get());
    if (faced && kind) applyToFace(materialOrCurrent(name), *faced, part);
}

// A pixel of the view in world coordinates, through the current viewport.
bool pixelToWorld(int viewport, LONG x, LONG y, double world[3]) {
    return xredCoordFromPixelToWorld(viewport, POINT{x, y}, world);
}

bool worldToUser(const double world[3], double user[3]) {
    resbuf from{}, to{};
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 0;
    to.resval.rint = 1;
    return xredTrans(world, &from, &to, 0, user) == RTNORM;
}

// Puts the picking state back as it was before the selection.
struct PickRestriction {
    PickRestriction() {
        xredSSSetSubentTypes({XrDb::kFaceSubentType});
        xredSetAlwaysPickOnSolved3dSolidBody(true);
    }
    ~PickRestriction() {
        xredSetAlwaysPickOnSolved3dSolidBody(false);
        xredSSSetSubentTypes({});
    }
};

}  // namespace

XrDbObjectId materialOrCurrent(const wchar_t* name) {
    XrDbDatabase* db = xrdbHostApplicationServices()->workingDatabase();
    if (!db) return XrDbObjectId();
    XrDbObjectId id;
    {
        XrDbObjectPointer<XrDbDictionary> dictionary(db->materialDictionaryId(), XrDb::kForRead);
        // A null name, an unknown name and a dictionary that cannot be opened all fall through to
        // the current material.
        if (dictionary && name && dictionary->getAt(name, id) == Xr::eOk) return id;
    }
    return db->cmaterial();
}

Xr::ErrorStatus applyToFace(XrDbObjectId materialId, XrDbFacetedEntity& entity, const XrDbSubentId& face) {
    if (!xrdbHostApplicationServices()->workingDatabase()) return Xr::eNoDatabase;
    entity.setSubentMaterial(face, materialId);
    // The mapper is fitted to the whole entity, not to the face, so faces of one object that are
    // painted separately share one frame.
    return entity.setSubentMaterialMapper(face, material_frame::fittedMapper(entity));
}

void applyToSelection(const xr_name ss, const wchar_t* name, bool face, const XrGePoint3d& pick) {
    // Usable when the current document is write-locked already or takes the lock now.
    DocLock lock;
    XrApDocManager* manager = xrDocManagerPtr();
    // A null document makes the lock call answer with an error, so a missing manager ends here
    // too.
    if (lock.lockForDocument(manager ? manager->curDocument() : nullptr, DocLock::kWrite) != Xr::eOk) return;
    int n = 0;
    // A length that cannot be read counts as an empty set, for which the loop below does nothing.
    if (xredSSLength(ss, &n) != RTNORM) n = 0;
    if (!face || n < 1) {
        for (int i = 0; i < n; ++i) applyToEntry(ss, i, name);
    } else {
        applyToTopmostFace(ss, name, pick);
    }
}

// The picked set, freed on every path, and no longer the pick-first set once it was made one.
struct PickedSet {
    xr_name ss = {0, 0};
    bool pickFirst = false;
    PickedSet() = default;
    // A copy would free the same set a second time.
    PickedSet(const PickedSet&) = delete;
    PickedSet& operator=(const PickedSet&) = delete;
    ~PickedSet() {
        // Cleared before the set is freed, so that the editor is not left with a freed set as its
        // pick-first set.
        if (pickFirst) xredSSSetFirst(nullptr, nullptr);
        xredSSFree(ss);
    }
};

}  // namespace material_apply

void applyMaterialAtPoint(const wchar_t* materialName, short x, short y) {
    using namespace material_apply;
    try {
        // The high bit says that the key is down. It is read once, so letting go of Ctrl during
        // the selection cannot change the mode halfway.
        const bool face = (xredGetKeyState(VK_CONTROL) & 0x8000) != 0;
        resbuf cvport{};
        // A CVPORT that cannot be read, or is not a short, gives viewport 0.
        const int viewport = xredGetVar(L"CVPORT", &cvport) == RTNORM && cvport.restype == RTSHORT ? cvport.resval.rint : 0;
        double world[3] = {0, 0, 0};
        if (!pixelToWorld(viewport, x, y, world)) return;
        // GetModuleHandleW finds the module only when it is loaded already, so a session without
        // the palette skips the notification.
        if (HMODULE palette = GetModuleHandleW(L"XrTcUi.dll"))
            if (auto notify = reinterpret_cast<int (*)(double*)>(
                    reinterpret_cast<void*>(GetProcAddress(palette, "XrTcGetNotifyPoint")))) {
                // The callee takes a non-const pointer; the copy keeps the point used below
                // unchanged whatever it writes.
                double copy[3] = {world[0], world[1], world[2]};
                notify(copy);
            }
        // The second corner of the crossing pass: a pixel that cannot be converted skips the
        // pass, so that no unset point becomes a corner.
        double corner[3] = {world[0], world[1], world[2]};
        // A release at pixel (100, 60) gets its second corner at (96, 56), a box four pixels wide
        // and high.
        const bool haveCorner = pixelToWorld(viewport, x - 4, y - 4, corner);
        double user1[3] = {0, 0, 0}, user2[3] = {0, 0, 0};
        if (!worldToUser(world, user1)) return;
        // A face is picked by the point alone. For whole objects the box pass also drops out when
        // its corner has no user coordinates.
        const bool crossingPass = !face && haveCorner && worldToUser(corner, user2);

        PickedSet picked;
        {
            // The inner block ends the restriction before picked clears the pick-first set and
            // frees it.
            PickRestriction restriction;
            // RTERROR stands for a pass that was not run, so a skipped pass and an empty one lead
            // to the same pick at the point.
            int status = crossingPass ? xredSSGet(L"_+C:S", user1, user2, nullptr, picked.ss) : RTERROR;
            if (status != RTNORM) {
                xredSSFree(picked.ss);
                status = xredSSGet(face ? L"_+.:V:A:S:E" : L"_+.:A:S", user1, nullptr, nullptr, picked.ss);
            }
            if (status != RTNORM) return;
            xredSSSetFirst(picked.ss, nullptr);
            picked.pickFirst = true;
            // The face search takes the world point, while the selections above were given user
            // coordinates.
            applyToSelection(picked.ss, materialName, face, XrGePoint3d(world[0], world[1], world[2]));
        }
    } catch (...) {
        // Nothing is reported to the caller: a release that fails applies nothing.
    }
}
