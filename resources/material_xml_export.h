// The module's material definition conversions as other binaries (the shell, test programs,
// benchmarks) call them, exported by ordinal only, like the failure trace.
#pragma once
#include <windows.h>

class XrDbObjectId;

namespace vodozezi {

// The material's definition as XML text (the caller frees it).
using export_material_xml_fn = HRESULT(WINAPI*)(const XrDbObjectId* material, BSTR* xml);
// Definition text read into the material; the material keeps what was imported before a failure.
using import_material_xml_fn = HRESULT(WINAPI*)(const XrDbObjectId* material, BSTR xml);

inline constexpr WORD kExportMaterialXmlOrdinal = 52;
inline constexpr WORD kImportMaterialXmlOrdinal = 53;

inline export_material_xml_fn material_xml_exporter(HMODULE module) noexcept {
    return reinterpret_cast<export_material_xml_fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kExportMaterialXmlOrdinal))));
}
inline import_material_xml_fn material_xml_importer(HMODULE module) noexcept {
    return reinterpret_cast<import_material_xml_fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kImportMaterialXmlOrdinal))));
}

}  // namespace vodozezi
