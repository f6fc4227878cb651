#include "material_xml_exporter.h"

#include "db/materials/XrDbMaterial.h"
#include "map_list.h"
#include "material_header.h"
#include "physical_body.h"
#include "shader_body.h"

namespace {

constexpr const wchar_t* kApplication = L"VELO";

}  // namespace

CMaterialXmlExporter::CMaterialXmlExporter(const XrDbMaterial* material, bool libraryData)
    : material_(material), libraryData_(libraryData) {}

CMaterialXmlExporter::~CMaterialXmlExporter() = default;

HRESULT CMaterialXmlExporter::exportHeader() noexcept {
    return com::guard([&] {
        definition_ = nullptr;
        mapList_ = nullptr;
        if (!material_) return E_INVALIDARG;
        if (!serializer_) serializer_ = mxml::makeSerializer();
        auto root = mxml::makeRecord<IXrDefMaterial>(serializer_.get(), L"Material");
        mxml::check<IXrDefMaterial>(root->initialize());
        auto identifier = mxml::newIdentifier();
        mxml::check<IXrDefMaterial>(root->put_identifier(identifier.get()));
        auto application = com::make_bstr(kApplication);
        mxml::check<IXrDefMaterial>(root->put_application(application.get()));
        mxml::exportHeader(*material_, serializer_.get(), root.get(), libraryData_);
        definition_ = std::move(root);
        return S_OK;
    });
}

HRESULT CMaterialXmlExporter::exportBody() noexcept {
    return com::guard([&] {
        if (!definition_) return E_UNEXPECTED;
        switch (material_->mode()) {
        case XrDbMaterial::kRealistic:
            mapList_ = mxml::exportPhysicalBody(*material_, serializer_.get(), definition_.get());
            break;
        case XrDbMaterial::kAdvanced:
            mapList_ = mxml::exportShaderBody(*material_, serializer_.get(), definition_.get());
            break;
        default:
            break;
        }
        if (mapList_) mxml::exportMapList(*material_, serializer_.get(), mapList_.get());
        return S_OK;
    });
}

com::com_ptr<IXrDefMaterial> CMaterialXmlExporter::exportDefinition() noexcept {
    if (FAILED(exportHeader()) || FAILED(exportBody())) return {};
    return definition_;
}
