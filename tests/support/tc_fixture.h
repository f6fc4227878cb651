// Shared pieces of the tool-catalog tests: COM on the test thread, a fresh catalog folder, XML
// from text, and a text dump of a catalog tree that compares every stored field.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "hostcom/xml_dom.h"
#include "tc/XrTcManager.h"

namespace tctest {

inline std::wstring guid_text(const GUID& id) {
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    return text;
}

inline GUID new_guid() {
    GUID id;
    EXPECT_EQ(S_OK, CoCreateGuid(&id));
    return id;
}

// The document element of `xml`.
inline hostcom::ref<IXMLDOMNode> parse_xml(const wchar_t* xml) {
    hostcom::ref<IXMLDOMDocument> doc;
    EXPECT_EQ(S_OK, CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                     doc.put_void()));
    VARIANT_BOOL ok = VARIANT_FALSE;
    hostcom::bstr text(xml);
    EXPECT_EQ(S_OK, doc->loadXML(text.get(), &ok));
    hostcom::ref<IXMLDOMElement> root;
    doc->get_documentElement(root.put());
    return root.query<IXMLDOMNode>(IID_IXMLDOMNode);
}

// Names, attributes in order, text and children of an XML subtree.
inline std::wstring dump_xml(IXMLDOMNode* node) {
    std::wstring out;
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    if (type != NODE_ELEMENT) {
        hostcom::variant value;
        node->get_nodeValue(value.put());
        return L"'" + (value.vt() == VT_BSTR ? hostcom::bstr::text_of(V_BSTR(&value.get())) : L"") + L"'";
    }
    hostcom::bstr name;
    node->get_nodeName(name.put());
    out = L"<" + name.str();
    hostcom::ref<IXMLDOMNamedNodeMap> attributes;
    node->get_attributes(attributes.put());
    long n = 0;
    attributes->get_length(&n);
    for (long i = 0; i < n; ++i) {
        hostcom::ref<IXMLDOMNode> a;
        attributes->get_item(i, a.put());
        hostcom::bstr an;
        a->get_nodeName(an.put());
        out += L" " + an.str() + L"=" + dump_xml(a.get());
    }
    out += L">";
    hostcom::ref<IXMLDOMNode> child;
    node->get_firstChild(child.put());
    while (child) {
        out += dump_xml(child.get());
        hostcom::ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return out + L"</>";
}

inline std::wstring dump_image(const XrTcImage& i) {
    return i.resourceName + L"|" + i.moduleName + L"|" + std::to_wstring(i.width) + L"x" + std::to_wstring(i.height);
}

// Every stored field of `item` and its subtree, one item per line.
inline std::wstring dump(XrTcCatalogItem* item, int depth = 0) {
    std::wstring out(static_cast<size_t>(depth) * 2, L' ');
    out += std::to_wstring(item->GetItemType()) + L" " + guid_text(item->GetID()) + L" [" + item->GetName() + L"] [" +
           item->GetDescription() + L"]";
    for (int i = 0; i < item->GetImageList()->Count(); ++i) out += L" image " + dump_image(*item->GetImageList()->At(i));
    if (XrTcImage overlay; item->GetOverlayImageInfo(overlay)) out += L" overlay " + dump_image(overlay);
    if (auto* tool = dynamic_cast<XrTcTool*>(item)) {
        out += L" stock " + guid_text(tool->GetStockToolID()) + L" type " + std::to_wstring(tool->GetToolType());
        if (tool->HasToolData()) {
            hostcom::ref<IXMLDOMNode> data;
            EXPECT_EQ(Xr::eOk, tool->GetToolData(data.put()));
            out += L" data " + dump_xml(data.get());
        }
    }
    if (auto* stock = dynamic_cast<XrTcStockTool*>(item))
        out += L" class " + guid_text(stock->GetComClassID()) + L" module " + stock->GetModuleFileName();
    out += L"\n";
    for (int i = 0; i < item->ChildCount(); ++i) out += dump(item->ChildAt(i), depth + 1);
    return out;
}

// Every catalog the manager holds, by kind.
inline std::wstring dump_all(XrTcManager* m) {
    std::wstring out;
    for (int kind : {2, 3, 4})
        for (int i = 0; i < m->CatalogCount(kind); ++i) out += L"kind " + std::to_wstring(kind) + L"\n" + dump(m->CatalogAt(kind, i));
    return out;
}

inline void write_file(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// The file's bytes; "(missing)" when it cannot be opened.
inline std::string read_file(const std::wstring& path) {
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    CloseHandle(h);
    return bytes;
}

// COM on the test thread and an empty catalog folder of its own; at the end the manager lets
// go of everything while COM is still up.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"xrtc_tests_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                  std::to_wstring(++count_);
        manager()->SetCatalogFolder(folder_.c_str());
        for (int kind : {2, 3, 4}) ASSERT_EQ(Xr::eOk, manager()->LoadCatalogs(kind, 1));
    }
    void TearDown() override {
        // The folder is empty of catalogs until a test saved some: make it so again, then load.
        for (int kind : {2, 3, 4}) {
            std::wstring sub = kind_folder(kind);
            remove_all_xml(sub);
            RemoveDirectoryW(sub.c_str());
            manager()->LoadCatalogs(kind, 1);
        }
        RemoveDirectoryW(folder_.c_str());
        CoUninitialize();
    }
    static XrTcManager* manager() { return XrTcGetManager(); }
    std::wstring kind_folder(int kind) const {
        return folder_ + (kind == 2 ? L"\\StockTools" : kind == 3 ? L"\\Tools" : L"\\Shapes");
    }
    static void remove_all_xml(const std::wstring& folder) {
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }

    std::wstring folder_;
    static inline int count_ = 0;
};

}  // namespace tctest
