/*
 * Reads a definition from a DOM node or from text and applies it to a host material. The
 * serializer turns the XML into a root record, then units, body and header are applied in that
 * order. The body's result is held back until the header has been applied, and the root and map
 * list stay in members for the accessors.
 */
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
com::com_ptr<IXrDefMaterial> root_in(VARIANT& answer) {
    // A variant that already holds an interface pointer needs no conversion.
    if (V_VT(&answer) == VT_DISPATCH || V_VT(&answer) == VT_UNKNOWN) return mxml::record_in<IXrDefMaterial>(answer);
    com::unique_variant converted;
    // IDispatch is tried first; if the conversion fails or yields no root, IUnknown gets its turn.
    if (SUCCEEDED(VariantChangeType(converted.get(), &answer, 0, VT_DISPATCH)))
        if (auto root = mxml::record_in<IXrDefMaterial>(*converted.get())) return root;
    if (SUCCEEDED(VariantChangeType(converted.put(), &answer, 0, VT_UNKNOWN)))
        return mxml::record_in<IXrDefMaterial>(*converted.get());
    return {};
}

}  // namespace

CMaterialXmlImporter::CMaterialXmlImporter(XrDbMaterial* material, IXMLDOMNode* node, bool library_data)
    : material_(material), node_(node), library_data_(library_data) {}

CMaterialXmlImporter::CMaterialXmlImporter(XrDbMaterial* material, std::wstring_view text, bool library_data)
    : material_(material), text_(com::make_bstr(text)), library_data_(library_data) {}

CMaterialXmlImporter::~CMaterialXmlImporter() = default;

// Only S_OK counts as success, so any other code from run, even a success code, gives false.
bool CMaterialXmlImporter::import() noexcept { return run() == S_OK; }

HRESULT CMaterialXmlImporter::run() {
    return com::guard([&] {
        if (!material_ || (!node_ && !text_)) return E_INVALIDARG;
        auto serializer = mxml::make_serializer();
        com::unique_bstr text;
        if (node_) {
            // Only the node form is checked here before its XML is taken; the text form goes
            // straight to the serializer.
            mxml::check_definition_element(node_.get());
            com::throw_if_failed(node_->get_xml(text.put()));
        }
        com::unique_variant answer;
        mxml::check<IXrDefinitionSerializer>(serializer->read(node_ ? text.get() : text_.get(), answer.put()));
        definition_ = root_in(*answer.get());
        if (!definition_) return E_NOINTERFACE;

        com::com_ptr<IXrDefClassification> classification;
        mxml::check<IXrDefMaterial>(definition_->get_classification(classification.put()));
        // Without a classification the code stays 0, the same value export writes when the host
        // units have no code.
        long code = 0;
        if (classification) mxml::check<IXrDefClassification>(classification->get_unitsCode(&code));
        // Units are stored before the body and its maps are converted, and a refusal here ends the
        // import before either body or header is touched.
        if (!mxml::set_velo_int(*material_, mxml::velo_item::kUnits, mxml::host_units_from_code(code))) return E_FAIL;

        // The header is applied even when the body is refused.
        HRESULT body = convert_body();
        bool header = mxml::import_header(definition_.get(), *material_, library_data_);
        if (FAILED(body)) return body;
        return header ? S_OK : E_FAIL;
    });
}

// It has its own guard so that an exception in the body becomes a result code and run can still
// apply the header. A body of neither kind gives E_INVALIDARG.
HRESULT CMaterialXmlImporter::convert_body() {
    return com::guard([&] {
        com::unique_variant holder;
        mxml::check<IXrDefMaterial>(definition_->get_body(holder.put()));
        if (auto shader = mxml::record_in<IXrDefShaderBody>(*holder.get()))
            return mxml::import_shader_body(shader.get(), *material_, map_list_) ? S_OK : E_FAIL;
        if (auto physical = mxml::record_in<IXrDefPhysicalBody>(*holder.get())) {
            // The list is kept in the member, so it is available through map_list() after the
            // import.
            mxml::check<IXrDefPhysicalBody>(physical->get_maps(map_list_.put()));
            const bool done =
                mxml::import_physical_body(physical.get(), *material_) && mxml::import_map_list(map_list_.get(), *material_);
            return done ? S_OK : E_FAIL;
        }
        // The other body kinds (and none at all) carry nothing a host material takes.
        return E_INVALIDARG;
    });
}
