#include <cmath>
#include <cwchar>
#include <memory>

#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "db/names/xrdb_names.h"
#include "xrdb_assign.h"

namespace {

bool isEmpty(const wchar_t* text) { return !text || !*text; }

// "ByLayer", "ByBlock" (any letter case), or a whole number of percent from 0 to 90.
bool normaliseTransparency(const wchar_t* text, std::wstring& out) {
    if (isEmpty(text)) return false;
    for (const wchar_t* keyword : {L"ByLayer", L"ByBlock"})
        if (xrdbSameName(keyword, text)) {
            out = keyword;
            return true;
        }
    int value = 0;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c < L'0' || *c > L'9') return false;
        value = value * 10 + (*c - L'0');
        if (value > 90) return false;
    }
    out = std::to_wstring(value);
    return true;
}

}  // namespace

const XrRxClass* XrDbEntity::desc() {
    static const XrRxClass cls(L"XrDbEntity", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbEntity::isA() const { return desc(); }

Xr::ErrorStatus XrDbEntity::setDatabaseDefaults(XrDbDatabase* db) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    try {
        layer_ = db ? db->currentLayer() : L"0";
        color_ = XrCmColor();
        linetype_ = L"ByLayer";
        linetypeScale_ = 1.0;
        lineWeight_ = -1;
        material_ = L"ByLayer";
        plotStyle_ = L"ByLayer";
        transparency_ = L"ByLayer";
        visible_ = true;
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbEntity::setLayer(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (isEmpty(name)) return Xr::eInvalidName;
    try {
        XrDbDatabase* db = database();
        if (!db) {
            layer_ = name;  // checked when the entity joins a drawing's tables, not here
            return Xr::eOk;
        }
        for (const std::wstring& layer : db->layerNames())
            if (xrdbSameName(layer, name)) {
                layer_ = layer;  // the table's spelling
                return Xr::eOk;
            }
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eKeyNotFound;
}

Xr::ErrorStatus XrDbEntity::setColor(const XrCmColor& color) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    return xrdbAssign(color_, color);
}

Xr::ErrorStatus XrDbEntity::setColorIndex(std::int16_t index) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    return color_.setColorIndex(index);
}

Xr::ErrorStatus XrDbEntity::setLinetype(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (isEmpty(name)) return Xr::eInvalidName;
    return xrdbAssign(linetype_, name);
}

Xr::ErrorStatus XrDbEntity::setLinetypeScale(double scale) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!(scale > 0.0) || !std::isfinite(scale)) return Xr::eInvalidInput;
    linetypeScale_ = scale;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbEntity::setVisibility(bool visible) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    visible_ = visible;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbEntity::setLineWeight(int weight) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // -3 default, -2 by block, -1 by layer, else hundredths of millimetres.
    if (weight < -3 || weight > 211) return Xr::eInvalidInput;
    lineWeight_ = weight;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbEntity::setPlotStyleName(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (isEmpty(name)) return Xr::eInvalidName;
    return xrdbAssign(plotStyle_, name);
}

Xr::ErrorStatus XrDbEntity::setMaterial(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (isEmpty(name)) return Xr::eInvalidName;
    if (Xr::ErrorStatus es = xrdbAssign(material_, name); es != Xr::eOk) return es;
    materialId_ = XrDbObjectId();
    return Xr::eOk;
}

XrDbObjectId XrDbEntity::materialId() const {
    if (!materialId_.isNull()) return materialId_;
    XrDbDatabase* db = database();
    if (!db || xrdbSameName(material_, L"ByLayer") || xrdbSameName(material_, L"ByBlock")) return XrDbObjectId();
    XrDbObjectPointer<XrDbDictionary> dictionary(db->materialDictionaryId(), XrDb::kForRead);
    XrDbObjectId id;
    if (!dictionary || dictionary->getAt(material_.c_str(), id) != Xr::eOk) return XrDbObjectId();
    return id;
}

Xr::ErrorStatus XrDbEntity::setMaterial(XrDbObjectId materialId, bool doSubents) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // For notify: the name can be read even while the material is open for write elsewhere.
    XrDbObjectPointer<XrDbMaterial> materialObj(materialId, XrDb::kForNotify);
    if (!materialObj) return materialObj.openStatus();
    if (Xr::ErrorStatus es = xrdbAssign(material_, materialObj->name()); es != Xr::eOk) return es;
    materialId_ = materialId;
    if (doSubents) clearSubentMaterials();
    return Xr::eOk;
}

Xr::ErrorStatus XrDbEntity::setMaterialMapper(const XrGiMapper& mapper, bool doSubents) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!mapper.transform().isFinite()) return Xr::eInvalidInput;
    mapper_ = mapper;
    hasMapper_ = true;
    if (doSubents) clearSubentMappers();
    return Xr::eOk;
}

Xr::ErrorStatus XrDbEntity::setTransparency(const wchar_t* text) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    try {
        std::wstring value;
        if (!normaliseTransparency(text, value)) return Xr::eInvalidInput;
        transparency_ = std::move(value);
    } catch (...) {
        return Xr::eOutOfMemory;  // the text itself is built before it is stored
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbEntity::transformBy(const XrGeMatrix3d&) { return Xr::eNotApplicable; }

Xr::ErrorStatus XrDbEntity::getGeomExtents(XrGePoint3d&, XrGePoint3d&) const { return Xr::eNotApplicable; }

XrDbEntity* XrDbEntity::clone() const { return nullptr; }

Xr::ErrorStatus XrDbEntity::getTransformedCopy(const XrGeMatrix3d& xform, XrDbEntity*& copy) const {
    copy = nullptr;
    std::unique_ptr<XrDbEntity> made(clone());
    if (!made) return Xr::eNotApplicable;
    if (Xr::ErrorStatus es = made->transformBy(xform); es != Xr::eOk) return es;
    copy = made.release();
    return Xr::eOk;
}

void XrDbEntity::copyEntityFrom(const XrDbEntity& other) {
    // Highlighting is how the entity is shown right now, not one of its properties.
    layer_ = other.layer_;
    color_ = other.color_;
    linetype_ = other.linetype_;
    linetypeScale_ = other.linetypeScale_;
    visible_ = other.visible_;
    lineWeight_ = other.lineWeight_;
    plotStyle_ = other.plotStyle_;
    material_ = other.material_;
    materialId_ = other.materialId_;
    hasMapper_ = other.hasMapper_;
    mapper_ = other.mapper_;
    transparency_ = other.transparency_;
}
