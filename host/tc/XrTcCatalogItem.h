// The tool-catalog model: a tree of items. A catalog holds palettes (and stock tools), a palette
// holds tools. A parent owns its children: AddChild and InsertChild take the child over when they
// answer eOk, and deleting an item deletes its subtree.
//
// The virtual methods keep their order: callers reach the search through the vtable, at
// position 6 (positions 0 and 1 are the destructor's two entries).
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>
#include <vector>

#include "XrTcImage.h"
#include "db/XrStatus.h"
#include "hostcom/ref.h"
#include "xrtc_api.h"

class XRTC_API XrTcCatalogItem {
public:
    // Item types, as stored in catalog files.
    enum Type : int { kTool = 1, kPalette = 2, kCatalog = 4, kStockTool = 32 };

    XrTcCatalogItem(const XrTcCatalogItem&) = delete;
    XrTcCatalogItem& operator=(const XrTcCatalogItem&) = delete;

    virtual ~XrTcCatalogItem();                                            // 0, 1
    virtual int GetItemType() const;                                       // 2
    // eInvalidInput for null, itself, an ancestor, or an item that already has a parent.
    virtual Xr::ErrorStatus AddChild(XrTcCatalogItem* child);              // 3
    // index 0..ChildCount(); eInvalidIndex otherwise.
    virtual Xr::ErrorStatus InsertChild(XrTcCatalogItem* child, int index);  // 4
    // Detaches a direct child and hands its ownership back; null when it is not a child.
    virtual XrTcCatalogItem* RemoveChild(XrTcCatalogItem* child);          // 5
    // The child (or, with recursive non-zero, descendant) with this ID; null when none.
    virtual XrTcCatalogItem* FindChild(const GUID& id, int recursive) const;  // 6

    void SetID(const GUID& id) { id_ = id; }
    GUID GetID() const { return id_; }

    void SetName(const wchar_t* name) { name_ = name ? name : L""; }
    void SetName(const std::wstring& name) { name_ = name; }
    // Copies at most capacity - 1 characters and the terminator (a longer name is cut);
    // eInvalidInput without a buffer.
    Xr::ErrorStatus GetName(wchar_t* buffer, int capacity) const;
    const std::wstring& GetName() const { return name_; }

    void SetDescription(const wchar_t* text) { description_ = text ? text : L""; }
    void SetDescription(const std::wstring& text) { description_ = text; }
    const std::wstring& GetDescription() const { return description_; }

    XrTcCatalogItem* GetParent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    XrTcCatalogItem* ChildAt(int index) const;

    XrTcImageList* GetImageList() { return &images_; }
    const XrTcImageList* GetImageList() const { return &images_; }
    void SetOverlayImageInfo(const XrTcImage& image) { overlay_ = image, hasOverlay_ = true; }
    // False when the item has no overlay.
    bool GetOverlayImageInfo(XrTcImage& image) const;

protected:
    explicit XrTcCatalogItem(int type) : type_(type) {}

private:
    int type_;
    GUID id_ = GUID_NULL;
    std::wstring name_;
    std::wstring description_;
    XrTcCatalogItem* parent_ = nullptr;
    std::vector<XrTcCatalogItem*> children_;
    XrTcImageList images_;
    XrTcImage overlay_;
    bool hasOverlay_ = false;
};

// A tool on a palette: made from a stock tool, configured by its tool data.
class XRTC_API XrTcTool : public XrTcCatalogItem {
public:
    XrTcTool() : XrTcCatalogItem(kTool) {}

    void SetStockToolID(const GUID& id) { stockToolId_ = id; }
    GUID GetStockToolID() const { return stockToolId_; }
    void SetToolType(int type) { toolType_ = type; }
    int GetToolType() const { return toolType_; }

    // The tool data: the "ToolData" element the tool writes its configuration under. The item
    // owns it; the caller gets a reference. Made on first use (COM must be initialised).
    Xr::ErrorStatus GetToolData(IXMLDOMNode** data);
    // Replaces the tool data by a deep copy of `data` (an element of any document).
    Xr::ErrorStatus SetToolData(IXMLDOMNode* data);
    bool HasToolData() const { return static_cast<bool>(data_); }

private:
    GUID stockToolId_ = GUID_NULL;
    int toolType_ = 0;
    hostcom::ref<IXMLDOMDocument> doc_;
    hostcom::ref<IXMLDOMNode> data_;
};

// A kind of tool: the COM class the palette creates a tool object from, and its module.
class XRTC_API XrTcStockTool : public XrTcCatalogItem {
public:
    XrTcStockTool() : XrTcCatalogItem(kStockTool) {}

    void SetComClassID(const GUID& clsid) { classId_ = clsid; }
    GUID GetComClassID() const { return classId_; }
    void SetModuleFileName(const wchar_t* file) { module_ = file ? file : L""; }
    const std::wstring& GetModuleFileName() const { return module_; }

private:
    GUID classId_ = GUID_NULL;
    std::wstring module_;
};

class XRTC_API XrTcCatalog : public XrTcCatalogItem {
public:
    XrTcCatalog() : XrTcCatalogItem(kCatalog) {}
};

class XRTC_API XrTcPalette : public XrTcCatalogItem {
public:
    XrTcPalette() : XrTcCatalogItem(kPalette) {}
};
