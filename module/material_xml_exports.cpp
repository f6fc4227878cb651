// Material definitions for the shell and test programs, exported by ordinal only: a material of
// a drawing written as its definition's XML text, and definition text read into a material.
#include <windows.h>

#include <type_traits>

#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "db/materials/XrDbMaterial.h"
#include "materialxml/material_xml_exporter.h"
#include "materialxml/material_xml_importer.h"
#include "material_xml_export.h"

extern "C" HRESULT WINAPI VodozEziExportMaterialXml(const XrDbObjectId* material, BSTR* xml) {
    static_assert(std::is_same_v<decltype(&VodozEziExportMaterialXml), vodozezi::export_material_xml_fn>);
    return com::guard([&] {
        if (!xml) return E_POINTER;
        *xml = nullptr;
        if (!material) return E_INVALIDARG;
        XrDbObjectPointer<XrDbMaterial> source(*material, XrDb::kForRead);
        if (!source) return E_INVALIDARG;
        CMaterialXmlExporter exporter(source.get());
        auto definition = exporter.export_definition();
        if (!definition) return E_FAIL;
        return exporter.serializer()->write(mxml::dispatch_variant(definition.get()), xml);
    });
}

// The material is changed only as far as the import got; callers that must keep it whole import
// into a fresh material. The text goes to the serializer as it is, which refuses a document type
// declaration (a DOM would drop it from the element's text) and anything that is no definition.
extern "C" HRESULT WINAPI VodozEziImportMaterialXml(const XrDbObjectId* material, BSTR xml) {
    static_assert(std::is_same_v<decltype(&VodozEziImportMaterialXml), vodozezi::import_material_xml_fn>);
    return com::guard([&] {
        if (!material || !xml) return E_INVALIDARG;
        XrDbObjectPointer<XrDbMaterial> target(*material, XrDb::kForWrite);
        if (!target) return E_INVALIDARG;
        CMaterialXmlImporter importer(target.get(), com::bstr_view(xml));
        return importer.import() ? S_OK : E_FAIL;
    });
}
