// A material definition (the XML of a tool's data) made into a host material.
#pragma once
#include <msxml2.h>

#include <string_view>

#include "definition_records.h"
#include "library_data.h"

class XrDbMaterial;

class CMaterialXmlImporter {
public:
    // The material is opened for write by the caller; the node holds the definition.
    CMaterialXmlImporter(XrDbMaterial* material, IXMLDOMNode* node, bool library_data = mxml::library_data_enabled());
    // The same from the definition's XML text, for callers that hold the text and no DOM: the
    // text is read once, by the serializer, which refuses what is no definition.
    CMaterialXmlImporter(XrDbMaterial* material, std::wstring_view text, bool library_data = mxml::library_data_enabled());
    virtual ~CMaterialXmlImporter();
    CMaterialXmlImporter(const CMaterialXmlImporter&) = delete;
    CMaterialXmlImporter& operator=(const CMaterialXmlImporter&) = delete;

    // True when the material was filled; the failure is in the module's failure trace.
    bool import() noexcept;

    IXrDefMaterial* definition() const { return definition_.get(); }
    // The current body's map list, for the map conversion.
    IXrDefMapList* map_list() const { return map_list_.get(); }

private:
    HRESULT run();
    HRESULT convert_body();

    XrDbMaterial* material_;
    com::com_ptr<IXMLDOMNode> node_;
    com::unique_bstr text_;  // the definition's text when no node was given
    bool library_data_;
    com::com_ptr<IXrDefMaterial> definition_;
    com::com_ptr<IXrDefMapList> map_list_;
};
