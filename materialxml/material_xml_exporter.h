// A host material made into a material definition, in two steps the caller takes in order: the
// header, then the body of the material's mode.
#pragma once
#include "definition_records.h"
#include "library_data.h"

class XrDbMaterial;

class CMaterialXmlExporter {
public:
    // The material is opened for read by the caller.
    explicit CMaterialXmlExporter(const XrDbMaterial* material, bool library_data = mxml::library_data_enabled());
    virtual ~CMaterialXmlExporter();
    CMaterialXmlExporter(const CMaterialXmlExporter&) = delete;
    CMaterialXmlExporter& operator=(const CMaterialXmlExporter&) = delete;

    // The root with its classification, identifier, description, xdata mirrors and data blocks.
    HRESULT export_header() noexcept;
    // The body for the material's mode (none for a mode of neither kind).
    HRESULT export_body() noexcept;
    // Both steps; the root, or null when a step failed.
    com::com_ptr<IXrDefMaterial> export_definition() noexcept;

    IXrDefMaterial* definition() const { return definition_.get(); }
    IXrDefinitionSerializer* serializer() const { return serializer_.get(); }
    // The current body's map list, which the map conversion appends its slots to.
    IXrDefMapList* map_list() const { return map_list_.get(); }

private:
    const XrDbMaterial* material_;
    bool library_data_;
    com::com_ptr<IXrDefinitionSerializer> serializer_;
    com::com_ptr<IXrDefMaterial> definition_;
    com::com_ptr<IXrDefMapList> map_list_;
};
