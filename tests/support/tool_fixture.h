// The camera tool of the real module, driven the way a palette drives a tool, and tool data
// made from XML text.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <gtest/gtest.h>

#include <string>

#include "VodozEZI.h"
#include "com/com_ptr.h"
#include "com/object.h"
#include "com/owners.h"
#include "module_under_test.h"
#include "tc/XrTcToolInterfaces.h"
#include "cameratool/camera_tool.h"

namespace tooltest {

// A palette's tool site that answers nothing but its identity.
class fake_site final : public com::object<fake_site, IVeloToolSite> {
public:
    static const com::qi_entry interface_map[];
#define XR_SITE_RESERVED(n) \
    STDMETHOD(Reserved##n)() noexcept override { return E_NOTIMPL; }
    XR_SITE_RESERVED(1) XR_SITE_RESERVED(2) XR_SITE_RESERVED(3) XR_SITE_RESERVED(4)
    XR_SITE_RESERVED(6) XR_SITE_RESERVED(7) XR_SITE_RESERVED(8) XR_SITE_RESERVED(9) XR_SITE_RESERVED(10)
    XR_SITE_RESERVED(11) XR_SITE_RESERVED(12) XR_SITE_RESERVED(13) XR_SITE_RESERVED(14) XR_SITE_RESERVED(15)
    XR_SITE_RESERVED(16) XR_SITE_RESERVED(17) XR_SITE_RESERVED(18) XR_SITE_RESERVED(19) XR_SITE_RESERVED(20)
    XR_SITE_RESERVED(21) XR_SITE_RESERVED(22) XR_SITE_RESERVED(29) XR_SITE_RESERVED(30) XR_SITE_RESERVED(31)
    XR_SITE_RESERVED(32) XR_SITE_RESERVED(33) XR_SITE_RESERVED(34)
#undef XR_SITE_RESERVED
    STDMETHOD(GetItemID)(GUID*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetShapePackageID)(GUID*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(SetShapePackageID)(REFGUID) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetCurrentShapeID)(GUID*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(SetCurrentShapeID)(REFGUID) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetSelectedShapes)(VARIANT*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(SetSelectedShapes)(VARIANT*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetCatalogItem)(XrTcCatalogItem**) noexcept override { return E_NOTIMPL; }
};

// A new camera tool from the module's class object: no site, its property list never built.
com::com_ptr<IUnknown> new_camera_tool();

// A camera tool as a palette holds it: made, given its site, asked for its tool by its stock tool.
struct palette_tool {
    palette_tool();
    HRESULT load(IXMLDOMNode* data) { return tool->Load(data); }
    HRESULT save(IXMLDOMNode* data) { return tool->Save(data); }
    // The module's object itself, for the template's own slots.
    CXrCameraToolPalette& object() const {
        return *static_cast<CXrCameraToolPalette*>(static_cast<IXrCameraToolPalette*>(camera.get()));
    }

    com::com_ptr<IVeloTool> tool;
    com::com_ptr<IXrCameraToolPalette> camera;
    com::com_ptr<fake_site> site;
};

// The document element of `xml` in a new document.
com::com_ptr<IXMLDOMNode> xml_node(const wchar_t* xml = L"<ToolData/>");
// The node the XPath finds under `node`; empty when none.
com::com_ptr<IXMLDOMNode> select(IXMLDOMNode* node, const wchar_t* path);
// An attribute's text; "<absent>" when the element or the attribute is missing.
std::wstring attribute(IXMLDOMNode* node, const wchar_t* path, const wchar_t* name);
// The names of an element's child elements, in order, joined with ",".
std::wstring child_names(IXMLDOMNode* node);

inline std::wstring text(BSTR b) { return b ? std::wstring(b, SysStringLen(b)) : L"<null>"; }

}  // namespace tooltest
