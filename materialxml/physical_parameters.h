// The physical body's values: one row per PhysicalParameters property, with its conversion from
// the host material (export) and back (import, absent for the values only written).
#pragma once
#include <span>

#include "XrDefinition.h"
#include "db/XrStatus.h"

class XrDbMaterial;

namespace mxml {

struct PhysicalParameter {
    const wchar_t* name;
    HRESULT (STDMETHODCALLTYPE IXrDefPhysicalParameters::*get)(IXrDefFloatValue**);
    HRESULT (STDMETHODCALLTYPE IXrDefPhysicalParameters::*putref)(IXrDefFloatValue*);
    float (*fromHost)(const XrDbMaterial&);
    Xr::ErrorStatus (*toHost)(XrDbMaterial&, float);  // null: not read back
};

// In the order the record declares them (the luminance mode before the luminance it governs).
std::span<const PhysicalParameter> physicalParameters();

}  // namespace mxml
