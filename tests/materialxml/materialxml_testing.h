// A drawing with materials for the material XML tests, definitions as XML text and as DOM nodes.
#pragma once
#include <msxml2.h>

#include <gtest/gtest.h>

#include <string>

#include "com/com_ptr.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "materialxml/definition_records.h"
#include "definition_mutator.h"

using definition_fuzz::withoutIdentifiers;

class MaterialXmlTest : public testing::Test {
protected:
    // A new material of the drawing's dictionary.
    XrDbObjectId addMaterial(const wchar_t* name);
    // The document element of the text.
    static com::com_ptr<IXMLDOMNode> nodeOf(const std::wstring& xml);
    // The definition's XML as the serializer writes it.
    static std::wstring textOf(IXrDefMaterial* root);
    // Imports the text into the material (opened for write here).
    bool importInto(XrDbObjectId id, const std::wstring& xml, bool library_data = true);

    XrDbDatabase db_;
};

// A definition with a physical body holding these PhysicalParameters children and the header
// attributes and children given.
std::wstring physicalDefinition(const std::wstring& parameters, const std::wstring& headerAttributes = L"",
                                const std::wstring& headerChildren = L"");
