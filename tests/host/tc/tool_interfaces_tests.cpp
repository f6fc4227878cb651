// The tool interfaces as declared: tools and the flyout dialog reach some operations by their
// vtable position, and __uuidof must give the same identities as the IID constants.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "tc/XrTcToolInterfaces.h"

namespace {

// The vtable position of a virtual method (IUnknown::QueryInterface is 0). Under the Itanium
// C++ ABI g++ uses, a pointer to a virtual member holds 1 + the slot's byte offset.
template <class Method>
long position_of(Method method) {
    static_assert(sizeof(Method) == 2 * sizeof(ptrdiff_t));
    ptrdiff_t parts[2];
    std::memcpy(parts, &method, sizeof(parts));
    return static_cast<long>((parts[0] - 1) / static_cast<ptrdiff_t>(sizeof(void*)));
}

}  // namespace

TEST(ToolInterfaces, OperationsSitAtTheirVtablePositions) {
    struct Case {
        long actual, expected;
        const char* what;
    };
    const Case cases[] = {
        {position_of(&IVeloTool::GetToolFlags), 3, "IVeloTool 1"},
        {position_of(&IVeloTool::Execute), 8, "IVeloTool 6"},
        {position_of(&IVeloTool::EditProperties), 11, "IVeloTool 9"},
        {position_of(&IVeloTool::GetToolSite), 23, "IVeloTool 21"},
        {position_of(&IVeloTool::Reserved24), 26, "IVeloTool 24"},
        {position_of(&IVeloToolDropTarget::Drop), 6, "IVeloToolDropTarget 4"},
        {position_of(&IVeloToolDragSource::ReleasedInDrawing), 9, "IVeloToolDragSource 7"},
        {position_of(&IVeloToolCopyPaste::CanPaste), 5, "IVeloToolCopyPaste 3"},
        {position_of(&IVeloToolContextMenu::MenuClosed), 5, "IVeloToolContextMenu 3"},
        {position_of(&IVeloCommandWrapper::Operation2), 4, "IVeloCommandWrapper 2"},
        {position_of(&IVeloToolSite::GetItemID), 7, "site item id"},
        {position_of(&IVeloToolSite::GetShapePackageID), 25, "site package"},
        {position_of(&IVeloToolSite::GetCurrentShapeID), 27, "site current shape"},
        {position_of(&IVeloToolSite::GetSelectedShapes), 29, "site selected shapes"},
        {position_of(&IVeloToolSite::SetSelectedShapes), 30, "site chosen shapes"},
        {position_of(&IVeloToolSite::GetCatalogItem), 37, "site catalog item"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.actual) << c.what;
}

TEST(ToolInterfaces, UuidOfGivesTheIidConstants) {
    EXPECT_EQ(IID_IVeloTool, __uuidof(IVeloTool));
    EXPECT_EQ(IID_IVeloStockTool, __uuidof(IVeloStockTool));
    EXPECT_EQ(IID_IVeloToolDropTarget, __uuidof(IVeloToolDropTarget));
    EXPECT_EQ(IID_IVeloToolDragSource, __uuidof(IVeloToolDragSource));
    EXPECT_EQ(IID_IVeloToolFlyoutShape, __uuidof(IVeloToolFlyoutShape));
    EXPECT_EQ(IID_IVeloToolCopyPaste, __uuidof(IVeloToolCopyPaste));
    EXPECT_EQ(IID_IVeloToolContextMenu, __uuidof(IVeloToolContextMenu));
    EXPECT_EQ(IID_IVeloTool2, __uuidof(IVeloTool2));
    EXPECT_EQ(IID_IVeloToolSite, __uuidof(IVeloToolSite));
    EXPECT_EQ(IID_IVeloCommandWrapper, __uuidof(IVeloCommandWrapper));
}
