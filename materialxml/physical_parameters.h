// The physical body's values: one row per PhysicalParameters property, with its conversion from
// the host material (export) and back (import, absent for the values only written).
#pragma once
#include <span>

#include "XrDefinition.h"
#include "db/XrStatus.h"

class XrDbMaterial;

namespace mxml {

struct physical_parameter {
    const wchar_t* name;
    HRESULT (STDMETHODCALLTYPE IXrDefPhysicalParameters::*get)(IXrDefFloatValue**);
    HRESULT (STDMETHODCALLTYPE IXrDefPhysicalParameters::*putref)(IXrDefFloatValue*);
    float (*from_host)(const XrDbMaterial&);
    Xr::ErrorStatus (*to_host)(XrDbMaterial&, float);  // null: not read back
};

// In the order the record declares them (the luminance mode before the luminance it governs).
std::span<const physical_parameter> physical_parameters();

}  // namespace mxml
