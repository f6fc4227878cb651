/*
 * Builds a definition from a host material in two guarded steps that share the serializer, the
 * root and the map list as members. The header step must succeed first, because the body step
 * works on the root it leaves behind. export_definition runs both in that order.
 */
#include "material_xml_exporter.h"

#include "db/materials/XrDbMaterial.h"
#include "map_list.h"
#include "material_header.h"
#include "physical_body.h"
#include "shader_body.h"

namespace {

constexpr const wchar_t* kApplication = L"VELO";

}  // namespace

CMaterialXmlExporter::CMaterialXmlExporter(const XrDbMaterial* material, bool library_data)
    : material_(material), library_data_(library_data) {}

CMaterialXmlExporter::~CMaterialXmlExporter() = default;

HRESULT CMaterialXmlExporter::export_header() noexcept {
    return com::guard([&] {
        // Results of an earlier run are dropped first, so a failure below leaves no old root for
        // export_body to fill.
        definition_ = nullptr;
        map_list_ = nullptr;
        if (!material_) return E_INVALIDARG;
        if (!serializer_) serializer_ = mxml::make_serializer();
        auto root = mxml::make_record<IXrDefMaterial>(serializer_.get(), L"Material");
        mxml::check<IXrDefMaterial>(root->initialize());
        auto identifier = mxml::new_identifier();
        mxml::check<IXrDefMaterial>(root->put_identifier(identifier.get()));
        auto application = com::make_bstr(kApplication);
        mxml::check<IXrDefMaterial>(root->put_application(application.get()));
        mxml::export_header(*material_, serializer_.get(), root.get(), library_data_);
        // The root is published only once the header is complete; a non-null definition_ therefore
        // also means that the material and serializer exist.
        definition_ = std::move(root);
        return S_OK;
    });
}

HRESULT CMaterialXmlExporter::export_body() noexcept {
    return com::guard([&] {
        if (!definition_) return E_UNEXPECTED;
        switch (material_->mode()) {
        case XrDbMaterial::kRealistic:
            map_list_ = mxml::export_physical_body(*material_, serializer_.get(), definition_.get());
            break;
        case XrDbMaterial::kAdvanced:
            map_list_ = mxml::export_shader_body(*material_, serializer_.get(), definition_.get());
            break;
        // Any other mode still succeeds, with no body written and no map list to fill.
        default:
            break;
        }
        if (map_list_) mxml::export_map_list(*material_, serializer_.get(), map_list_.get());
        return S_OK;
    });
}

com::com_ptr<IXrDefMaterial> CMaterialXmlExporter::export_definition() noexcept {
    // A failed header short-circuits the test, so the body step is not tried.
    if (FAILED(export_header()) || FAILED(export_body())) return {};
    return definition_;
}
