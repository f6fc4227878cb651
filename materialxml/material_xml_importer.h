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
    CMaterialXmlImporter(XrDbMaterial* material, IXMLDOMNode* node, bool libraryData = mxml::libraryDataEnabled());
    // The same from the definition's XML text, for callers that hold the text and no DOM: the
    // text is read once, by the serializer, which refuses what is no definition.
    CMaterialXmlImporter(XrDbMaterial* material, std::wstring_view text, bool libraryData = mxml::libraryDataEnabled());
    virtual ~CMaterialXmlImporter();
    CMaterialXmlImporter(const CMaterialXmlImporter&) = delete;
    CMaterialXmlImporter& operator=(const CMaterialXmlImporter&) = delete;

    // True when the material was filled; the failure is in the module's failure trace.
    bool import() noexcept;

    IXrDefMaterial* definition() const { return definition_.get(); }
    // The current body's map list, for the map conversion.
    IXrDefMapList* mapList() const { return mapList_.get(); }

private:
    HRESULT run();
    HRESULT convertBody();

    XrDbMaterial* material_;
    com::com_ptr<IXMLDOMNode> node_;
    com::unique_bstr text_;  // the definition's text when no node was given
    bool libraryData_;
    com::com_ptr<IXrDefMaterial> definition_;
    com::com_ptr<IXrDefMapList> mapList_;
};
