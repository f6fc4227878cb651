// The interfaces through which the host's tool palettes drive a tool object, and the palette's
// tool site that a tool talks back to. Operations are listed in vtable order; operation 1 is the
// first after IUnknown's. Operations the palette never asks of a tool here keep their slot under
// a ReservedN name (N is the operation's number) so that every later operation stays in place.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <oleauto.h>

class XrTcCatalogItem;

struct IVeloTool : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetToolFlags(int* flags) = 0;                                 // 1
    virtual HRESULT STDMETHODCALLTYPE GetStockTool(IUnknown** stockTool) = 0;                       // 2
    virtual HRESULT STDMETHODCALLTYPE SetToolSite(IUnknown* site) = 0;                              // 3
    virtual HRESULT STDMETHODCALLTYPE Load(IUnknown* toolData) = 0;                                 // 4
    virtual HRESULT STDMETHODCALLTYPE Save(IUnknown* toolData) = 0;                                 // 5
    // how: 1 when the tool was released over the drawing; point: the pixel point, x in the low
    // and y in the high 16 bits.
    virtual HRESULT STDMETHODCALLTYPE Execute(INT64 how, INT_PTR reserved, int point) = 0;          // 6
    virtual HRESULT STDMETHODCALLTYPE GetPropertyObjects(VARIANT* objects, VARIANT* subObjects) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE BeginDrag() = 0;                                              // 8
    // The palette's flag; `changed` says whether a properties dialog changed the tool.
    virtual HRESULT STDMETHODCALLTYPE EditProperties(INT_PTR context, VARIANT_BOOL flag, VARIANT_BOOL* changed) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE EndDrag() = 0;                                                // 10
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;                                                // 11
    virtual HRESULT STDMETHODCALLTYPE GetDropTarget(IUnknown** dropTarget) = 0;                     // 12
    // Commands firstId..lastId are free for the tool's own menu items.
    virtual HRESULT STDMETHODCALLTYPE BuildContextMenu(int kind, HMENU menu, UINT firstId, UINT lastId, int flags,
                                                       INT64* defaultId) = 0;                       // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                                             // 14
    virtual HRESULT STDMETHODCALLTYPE RunContextMenuCommand(UINT commandId) = 0;                    // 15
    virtual HRESULT STDMETHODCALLTYPE GetToolName(BSTR* name) = 0;                                  // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                             // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                                             // 18
    virtual HRESULT STDMETHODCALLTYPE SetPaletteValue(INT64 value) = 0;                             // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                                             // 20
    virtual HRESULT STDMETHODCALLTYPE GetToolSite(IUnknown** site) = 0;                             // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                                             // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                                             // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                                             // 24
};

// A tool whose item was made from a stock tool; the palette asks it for the tool it makes.
struct IVeloStockTool : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateTool(IUnknown** tool) = 0;  // 1
};

// Data dragged from the drawing onto a palette. Points are in pixels of the palette's view.
struct IVeloToolDropTarget : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINT point, DWORD* accept) = 0;  // 1
    virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, DWORD allowed, POINT point, DWORD* effect) = 0;        // 2
    virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;                                                              // 3
    // `newItems`: the IDs of the items the drop made, when the tool reports them.
    virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINT point, DWORD* effect,
                                           REFGUID stockToolId, REFGUID paletteId, VARIANT* newItems) = 0;        // 4
    virtual HRESULT STDMETHODCALLTYPE DropFinished() = 0;                                                           // 5
};

// The tool dragged from its palette into the drawing. Points are in pixels of the drawing window.
struct IVeloToolDragSource : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BeginDragData(int flags, IDataObject* data) = 0;              // 1
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;                                              // 2
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                              // 3
    virtual HRESULT STDMETHODCALLTYPE QueryDragEffect(DWORD keyState, DWORD allowed, POINT point, DWORD* effect) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                              // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                              // 6
    virtual HRESULT STDMETHODCALLTYPE ReleasedInDrawing(DWORD keyState, DWORD effect, POINT point) = 0;  // 7
};

struct IVeloToolFlyoutShape : public IUnknown {
    // A one-dimensional array of shape ID texts.
    virtual HRESULT STDMETHODCALLTYPE SetFlyoutShapes(VARIANT* shapes) = 0;  // 1
};

struct IVeloToolCopyPaste : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Copy(int flags, IDataObject* data) = 0;                                    // 1
    virtual HRESULT STDMETHODCALLTYPE Paste(REFGUID stockToolId, REFGUID paletteId, IDataObject* data,
                                            VARIANT* newItems) = 0;                                              // 2
    virtual HRESULT STDMETHODCALLTYPE CanPaste(IDataObject* data, VARIANT_BOOL* canPaste) = 0;                   // 3
};

struct IVeloToolContextMenu : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;  // 1
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;  // 2
    virtual HRESULT STDMETHODCALLTYPE MenuClosed() = 0; // 3
};

// A tool that can make its item's image again.
struct IVeloTool2 : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE RegenerateImage() = 0;  // 1
};

// The command wrapper a tool hands out directly (it is not reached through QueryInterface).
struct IVeloCommandWrapper : public IUnknown {
    // Operation 1: runs the tool's command.
    virtual HRESULT STDMETHODCALLTYPE RunCommand() = 0;
    // Operation 2.
    virtual HRESULT STDMETHODCALLTYPE Operation2() = 0;
};

// The palette's side of one tool on it. The flyout dialog and the tools reach operations 5,
// 23, 25, 27, 28 and 35 (vtable positions 7, 25, 27, 29, 30 and 37).
struct IVeloToolSite : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;                                  // 1
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;                                  // 2
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                  // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                  // 4
    virtual HRESULT STDMETHODCALLTYPE GetItemID(GUID* id) = 0;                          // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                  // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                  // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                  // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                 // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                 // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                 // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                                 // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                                 // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                                 // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                                 // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                 // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                                 // 18
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;                                 // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                                 // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                                 // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                                 // 22
    virtual HRESULT STDMETHODCALLTYPE GetShapePackageID(GUID* id) = 0;                  // 23
    virtual HRESULT STDMETHODCALLTYPE SetShapePackageID(REFGUID id) = 0;                // 24
    virtual HRESULT STDMETHODCALLTYPE GetCurrentShapeID(GUID* id) = 0;                  // 25
    virtual HRESULT STDMETHODCALLTYPE SetCurrentShapeID(REFGUID id) = 0;                // 26
    // A one-dimensional array of shape ID texts.
    virtual HRESULT STDMETHODCALLTYPE GetSelectedShapes(VARIANT* shapes) = 0;           // 27
    virtual HRESULT STDMETHODCALLTYPE SetSelectedShapes(VARIANT* shapes) = 0;           // 28
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;                                 // 29
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;                                 // 30
    virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;                                 // 31
    virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;                                 // 32
    virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;                                 // 33
    virtual HRESULT STDMETHODCALLTYPE Reserved34() = 0;                                 // 34
    // The tool's catalog item (a tool item), owned by the catalogs; null when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetCatalogItem(XrTcCatalogItem** item) = 0;       // 35
};

inline constexpr IID IID_IVeloTool = {0x4909ACC0, 0x3574, 0x4867, {0xA1, 0x20, 0x54, 0x3F, 0xB2, 0x88, 0xE5, 0xF9}};
inline constexpr IID IID_IVeloStockTool = {0xB9A18560, 0xC006, 0x4F2D, {0x8E, 0x22, 0xFF, 0x55, 0x38, 0x9D, 0xAB, 0xEB}};
inline constexpr IID IID_IVeloToolDropTarget = {0x76B9A439, 0xB3BF, 0x4346, {0x80, 0x01, 0x74, 0xEB, 0xFA, 0xD3, 0x11, 0x3A}};
inline constexpr IID IID_IVeloToolDragSource = {0xC8C6D2B1, 0xA430, 0x4949, {0x8F, 0x5A, 0xFF, 0x3C, 0x35, 0x33, 0xCF, 0x00}};
inline constexpr IID IID_IVeloToolFlyoutShape = {0x2F1A2EE9, 0x32C3, 0x489A, {0xA2, 0x9E, 0x08, 0x85, 0x1F, 0xC9, 0x27, 0xDA}};
inline constexpr IID IID_IVeloToolCopyPaste = {0x5E32FE25, 0x7769, 0x4C8E, {0x94, 0x47, 0xDB, 0x92, 0x1D, 0x1D, 0x24, 0x9E}};
inline constexpr IID IID_IVeloToolContextMenu = {0xC717E8F3, 0x14C7, 0x4D64, {0xB4, 0x42, 0x72, 0x87, 0x6D, 0xE3, 0x25, 0x10}};
inline constexpr IID IID_IVeloTool2 = {0xCB0E3669, 0x222E, 0x46AB, {0x9D, 0xD0, 0x98, 0x76, 0xE6, 0xD0, 0x52, 0xAD}};
inline constexpr IID IID_IVeloToolSite = {0xC7D10438, 0x330C, 0x461D, {0x9D, 0xC0, 0xC2, 0xD3, 0x1F, 0x74, 0x6D, 0x37}};
// The host's own identity for the command wrapper: no tool answers it through QueryInterface,
// but a test can ask under it to see that refused.
inline constexpr IID IID_IVeloCommandWrapper = {0x3B0C61A4, 0x8E2D, 0x4F57, {0x9A, 0x41, 0x6D, 0x2E, 0x90, 0x1B, 0x7C, 0x55}};

// The same identities for __uuidof (typed queries and map entries).
__CRT_UUID_DECL(IVeloTool, 0x4909ACC0, 0x3574, 0x4867, 0xA1, 0x20, 0x54, 0x3F, 0xB2, 0x88, 0xE5, 0xF9)
__CRT_UUID_DECL(IVeloStockTool, 0xB9A18560, 0xC006, 0x4F2D, 0x8E, 0x22, 0xFF, 0x55, 0x38, 0x9D, 0xAB, 0xEB)
__CRT_UUID_DECL(IVeloToolDropTarget, 0x76B9A439, 0xB3BF, 0x4346, 0x80, 0x01, 0x74, 0xEB, 0xFA, 0xD3, 0x11, 0x3A)
__CRT_UUID_DECL(IVeloToolDragSource, 0xC8C6D2B1, 0xA430, 0x4949, 0x8F, 0x5A, 0xFF, 0x3C, 0x35, 0x33, 0xCF, 0x00)
__CRT_UUID_DECL(IVeloToolFlyoutShape, 0x2F1A2EE9, 0x32C3, 0x489A, 0xA2, 0x9E, 0x08, 0x85, 0x1F, 0xC9, 0x27, 0xDA)
__CRT_UUID_DECL(IVeloToolCopyPaste, 0x5E32FE25, 0x7769, 0x4C8E, 0x94, 0x47, 0xDB, 0x92, 0x1D, 0x1D, 0x24, 0x9E)
__CRT_UUID_DECL(IVeloToolContextMenu, 0xC717E8F3, 0x14C7, 0x4D64, 0xB4, 0x42, 0x72, 0x87, 0x6D, 0xE3, 0x25, 0x10)
__CRT_UUID_DECL(IVeloTool2, 0xCB0E3669, 0x222E, 0x46AB, 0x9D, 0xD0, 0x98, 0x76, 0xE6, 0xD0, 0x52, 0xAD)
__CRT_UUID_DECL(IVeloToolSite, 0xC7D10438, 0x330C, 0x461D, 0x9D, 0xC0, 0xC2, 0xD3, 0x1F, 0x74, 0x6D, 0x37)
__CRT_UUID_DECL(IVeloCommandWrapper, 0x3B0C61A4, 0x8E2D, 0x4F57, 0x9A, 0x41, 0x6D, 0x2E, 0x90, 0x1B, 0x7C, 0x55)
