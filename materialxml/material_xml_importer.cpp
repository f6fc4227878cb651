#include "material_xml_importer.h"

#include "db/materials/XrDbMaterial.h"
#include "definition_gate.h"
#include "map_list.h"
#include "material_header.h"
#include "physical_body.h"
#include "shader_body.h"
#include "units_codes.h"
#include "velo_xdata.h"

namespace {

// The root in the serializer's answer: an automation or plain pointer, or a variant of another
// type taken as either.
com::com_ptr<IXrDefMaterial> rootIn(VARIANT& answer) {
    if (V_VT(&answer) == VT_DISPATCH || V_VT(&answer) == VT_UNKNOWN) return mxml::recordIn<IXrDefMaterial>(answer);
    com::unique_variant converted;
    if (SUCCEEDED(VariantChangeType(converted.get(), &answer, 0, VT_DISPATCH)))
        if (auto root = mxml::recordIn<IXrDefMaterial>(*converted.get())) return root;
    if (SUCCEEDED(VariantChangeType(converted.put(), &answer, 0, VT_UNKNOWN)))
        return mxml::recordIn<IXrDefMaterial>(*converted.get());
    return {};
}

}  // namespace

CMaterialXmlImporter::CMaterialXmlImporter(XrDbMaterial* material, IXMLDOMNode* node, bool libraryData)
    : material_(material), node_(node), libraryData_(libraryData) {}

CMaterialXmlImporter::CMaterialXmlImporter(XrDbMaterial* material, std::wstring_view text, bool libraryData)
    : material_(material), text_(com::make_bstr(text)), libraryData_(libraryData) {}

CMaterialXmlImporter::~CMaterialXmlImporter() = default;

bool CMaterialXmlImporter::import() noexcept { return run() == S_OK; }

HRESULT CMaterialXmlImporter::run() {
    return com::guard([&] {
        if (!material_ || (!node_ && !text_)) return E_INVALIDARG;
        auto serializer = mxml::makeSerializer();
        com::unique_bstr text;
        if (node_) {
            mxml::checkDefinitionElement(node_.get());
            com::throw_if_failed(node_->get_xml(text.put()));
        }
        com::unique_variant answer;
        mxml::check<IXrDefinitionSerializer>(serializer->read(node_ ? text.get() : text_.get(), answer.put()));
        definition_ = rootIn(*answer.get());
        if (!definition_) return E_NOINTERFACE;

        com::com_ptr<IXrDefClassification> classification;
        mxml::check<IXrDefMaterial>(definition_->get_classification(classification.put()));
        long code = 0;
        if (classification) mxml::check<IXrDefClassification>(classification->get_unitsCode(&code));
        if (!mxml::setVeloInt(*material_, mxml::VeloItem::kUnits, mxml::hostUnitsFromCode(code))) return E_FAIL;

        // The header is applied even when the body is refused.
        HRESULT body = convertBody();
        bool header = mxml::importHeader(definition_.get(), *material_, libraryData_);
        if (FAILED(body)) return body;
        return header ? S_OK : E_FAIL;
    });
}

HRESULT CMaterialXmlImporter::convertBody() {
    return com::guard([&] {
        com::unique_variant holder;
        mxml::check<IXrDefMaterial>(definition_->get_body(holder.put()));
        if (auto shader = mxml::recordIn<IXrDefShaderBody>(*holder.get()))
            return mxml::importShaderBody(shader.get(), *material_, mapList_) ? S_OK : E_FAIL;
        if (auto physical = mxml::recordIn<IXrDefPhysicalBody>(*holder.get())) {
            mxml::check<IXrDefPhysicalBody>(physical->get_maps(mapList_.put()));
            const bool done =
                mxml::importPhysicalBody(physical.get(), *material_) && mxml::importMapList(mapList_.get(), *material_);
            return done ? S_OK : E_FAIL;
        }
        // The other body kinds (and none at all) carry nothing a host material takes.
        return E_INVALIDARG;
    });
}
