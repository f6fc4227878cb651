/*
 * Supplies the light wrapper's interface map, the constants its entity frame works with, and the
 * creation of a new light. The frame gets at the last two through the overrides frame_hooks() and
 * create_entity().
 */
#include "light_wrapper.h"

#include <new>

#include "db/database/XrDbDatabase.h"
#include "light_palette_tables.h"

const palette_tables& CLightWrapper::palette() { return light_palette::tables(); }

// One ILightWrapper3 pointer answers the older light interfaces and the general ones too; the
// palette interfaces come from the chained entries.
const com::qi_entry CLightWrapper::interface_map[] = {
    com::entry<CLightWrapper, ILightWrapper3>(IID_ILightWrapper),
    com::entry<CLightWrapper, ILightWrapper3>(IID_ILightWrapper2),
    com::entry<CLightWrapper, ILightWrapper3>(),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IDispatch),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IVeloObject),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IVeloEntity),
    com::chain<CLightWrapper, CLightWrapper>(
        palette_support<CLightWrapper>::palette_entries<entity_frame_base, entity_frame_base::frame_entries>),
};

namespace {
const XrRxClass* light_class() { return XrDbLight::desc(); }
const entity_frame_base::hooks kLightHooks{&CLSID_LightWrapper, &IID_ILightWrapper, &light_class,
                                           L"Failed to add XrDbSpotlight to database"};
}  // namespace

CLightWrapper::CLightWrapper() = default;
CLightWrapper::~CLightWrapper() = default;

const entity_frame_base::hooks& CLightWrapper::frame_hooks() const noexcept { return kLightHooks; }

HRESULT CLightWrapper::create_entity(XrDbObjectId ownerId) {
    void* memory = xrHeapAlloc(sizeof(XrDbLight));
    // Tested before the placement new, which must not construct at a null address.
    if (!memory) refuse(L"Failed to create XrDbSpotlight", E_FAIL);
    XrDbObject* light = new (memory) XrDbLight;
    // An owner without a database leaves the light as its constructor made it.
    if (XrDbDatabase* db = ownerId.database()) static_cast<XrDbLight*>(light)->setDatabaseDefaults(db);
    return hold(light);
}

