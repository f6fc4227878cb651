// The images of palette items: the resources of XrTpCatalogRes.dll, resolved through the
// palette's view, before and after the catalogs were saved and loaded.
#include <string>
#include <vector>

#include "tc/XrTcImageData.h"
#include "tc_fixture.h"
#include "tcui/XrTcUiPaletteSet.h"

using tctest::CatalogTest;

namespace {

// Images are checked in three stages: the loader that fetches bytes by resource and module name,
// the reader that takes a size out of the PNG header, and the palette view that picks an image for
// an item. The fixture builds one catalog with one palette of two items, and its helper turns what
// the view answers into a short text such as a name and "32x32". The same expectations then run on
// the catalogs as built and again after a save and a load. Sizes come from the loaded bytes, so a
// right name on a wrong picture still fails.
const wchar_t kModule[] = L"XrTpCatalogRes.dll";

// A bad header is recorded as a failure but does not stop the test, because a function that
// returns a value cannot use the ASSERT macros.
SIZE png_size(const std::vector<unsigned char>& bytes) {
    SIZE size{};
    EXPECT_TRUE(xrtcPngSize(bytes.data(), bytes.size(), size)) << "no PNG header";
    return size;
}

TEST(CatalogImages, EveryImageOfTheResourceLibraryLoadsAsAPngOfItsSize) {
    const struct {
        const wchar_t* name;
        // The expected width and height in pixels, which the name does not settle: the badge has
        // 64 in its name but is 32 by 32.
        LONG size;
    } images[] = {
        {L"RCDATA_32_CAMERA_TOOL", 32}, {L"RCDATA_64_DISTANTLIGHT", 64}, {L"RCDATA_64_POINTLIGHT", 64},
        {L"RCDATA_64_SPOTLIGHT", 64},   {L"RCDATA_64_WEBLIGHT", 64},     {L"RCDATA_64_WEBLIGHT_BADGE", 32},
    };
    std::vector<std::vector<unsigned char>> seen;
    for (const auto& image : images) {
        std::vector<unsigned char> bytes;
        // The size fields are 0 here, so the load has to succeed on the two names alone.
        ASSERT_EQ(Xr::eOk, xrtcLoadImageData({image.name, kModule, 0, 0}, bytes)) << image.name;
        const SIZE size = png_size(bytes);
        EXPECT_EQ(image.size, size.cx) << image.name;
        EXPECT_EQ(image.size, size.cy) << image.name;
        // Each image is compared with those before it, so two names that lead to the same bytes
        // fail.
        for (const auto& other : seen) EXPECT_NE(other, bytes) << image.name << " is an image of its own";
        seen.push_back(bytes);
    }
}

TEST(CatalogImages, AnImageThatNamesNothingLoadedIsRefusedWithNoBytes) {
    // The buffer starts with three bytes so that the check for empty proves the failed load
    // cleared it.
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_EQ(Xr::eKeyNotFound, xrtcLoadImageData({L"RCDATA_16_NONE", kModule, 16, 16}, bytes));
    EXPECT_TRUE(bytes.empty());
    // A missing module is told apart from a missing resource in a module that is there, and from
    // an empty name, which is invalid input.
    EXPECT_EQ(Xr::eFileNotFound, xrtcLoadImageData({L"RCDATA_32_CAMERA_TOOL", L"XrNoSuchModule.dll", 32, 32}, bytes));
    EXPECT_EQ(Xr::eInvalidInput, xrtcLoadImageData({L"", kModule, 32, 32}, bytes));
    EXPECT_EQ(Xr::eInvalidInput, xrtcLoadImageData({L"RCDATA_32_CAMERA_TOOL", L"", 32, 32}, bytes));
}

TEST(CatalogImages, OnlyAPngSignatureFollowedByItsHeaderGivesASize) {
    std::vector<unsigned char> bytes;
    ASSERT_EQ(Xr::eOk, xrtcLoadImageData({L"RCDATA_32_CAMERA_TOOL", kModule, 0, 0}, bytes));
    SIZE size{};
    // The signature takes 8 bytes, the chunk's length and type 8 more, and width and height 4
    // each, so 24 bytes are needed and 23 cut the height short.
    EXPECT_FALSE(xrtcPngSize(bytes.data(), 23, size)) << "cut inside the header";
    std::vector<unsigned char> broken = bytes;
    // Byte 1 is the P of the signature.
    broken[1] = 'Q';
    EXPECT_FALSE(xrtcPngSize(broken.data(), broken.size(), size));
    broken = bytes;
    broken[12] = 'X';  // another first chunk than IHDR
    EXPECT_FALSE(xrtcPngSize(broken.data(), broken.size(), size));
    broken = bytes;
    // Byte 16 is the highest byte of the big-endian width. With 0x80 there the width is at least
    // 2^31, one more than the largest a PNG allows.
    broken[16] = 0x80;  // a width past what a PNG may hold
    EXPECT_FALSE(xrtcPngSize(broken.data(), broken.size(), size));
    EXPECT_FALSE(xrtcPngSize(nullptr, 100, size));
}

// Item 0 of the palette has two images and a badge, item 1 has none. The tests address them by
// these positions.
class ItemImages : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        auto* catalog = new XrTcCatalog;
        catalog->SetID(tctest::new_guid());
        catalog->SetName(L"Images");
        auto* palette = new XrTcPalette;
        paletteId_ = tctest::new_guid();
        palette->SetID(paletteId_);
        palette->SetName(L"Lights");
        ASSERT_EQ(Xr::eOk, catalog->AddChild(palette));
        // A light item with a small and a large image and a badge; one with no image at all.
        auto* light = new XrTcTool;
        light->SetID(tctest::new_guid());
        // The order counts: the 32 image is first in the list, so it is the one shown when no
        // image has the view's size.
        light->GetImageList()->Add({L"RCDATA_32_CAMERA_TOOL", kModule, 32, 32});
        light->GetImageList()->Add({L"RCDATA_64_SPOTLIGHT", kModule, 64, 64});
        light->SetOverlayImageInfo({L"RCDATA_64_WEBLIGHT_BADGE", kModule, 32, 32});
        ASSERT_EQ(Xr::eOk, palette->AddChild(light));
        auto* bare = new XrTcTool;
        bare->SetID(tctest::new_guid());
        ASSERT_EQ(Xr::eOk, palette->AddChild(bare));
        ASSERT_EQ(Xr::eOk, manager()->AddCatalog(catalog));
    }
    void TearDown() override {
        // The palette window is reached through a global function, so it is emptied before the
        // base fixture takes the catalogs down.
        XrTcUiGetToolPaletteWindow()->Clear();
        CatalogTest::TearDown();
    }
    CXrTcUiCatalogView* view() {
        // The palette is found by ID at each call, and a palette that cannot be activated gives
        // null, which the tests assert on before they use the view.
        CXrTcUiToolPalette* palette = XrTcUiGetToolPaletteWindow()->ActivatePalette(paletteId_);
        return palette ? palette->GetView() : nullptr;
    }
    // The name and PNG size of what the view shows for item `index`.
    std::wstring shown(CXrTcUiCatalogView* v, int index, int kind) {
        std::vector<unsigned char> bytes;
        XrTcImage image;
        const Xr::ErrorStatus status = v->GetItemImageData(index, kind, bytes, &image);
        // A failure becomes text as well, so callers compare one string for either outcome.
        if (status != Xr::eOk) return L"status " + std::to_wstring(status);
        const SIZE size = png_size(bytes);
        return image.resourceName + L" " + std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy);
    }
    // Needs a view whose image size is still the initial 32, since the first check runs before any
    // size is set. It leaves the view at 48.
    void expect_shown(CXrTcUiCatalogView* v) {
        EXPECT_EQ(L"RCDATA_32_CAMERA_TOOL 32x32", shown(v, 0, CXrTcUiCatalogView::kItemImage)) << "the view's 32";
        EXPECT_EQ(L"RCDATA_64_WEBLIGHT_BADGE 32x32", shown(v, 0, CXrTcUiCatalogView::kOverlayImage));
        v->SetImageSize(SIZE{64, 64});
        EXPECT_EQ(L"RCDATA_64_SPOTLIGHT 64x64", shown(v, 0, CXrTcUiCatalogView::kItemImage));
        // The list holds 32 and 64, so 48 matches neither and entry 0 is taken.
        v->SetImageSize(SIZE{48, 48});
        EXPECT_EQ(L"RCDATA_32_CAMERA_TOOL 32x32", shown(v, 0, CXrTcUiCatalogView::kItemImage)) << "none of 48: the first";
    }

    // The ID is kept, not a pointer, because it also finds the palette after a load.
    GUID paletteId_{};
};

TEST_F(ItemImages, TheViewShowsTheImageOfItsSizeOrTheFirstAndTheBadge) {
    CXrTcUiCatalogView* v = view();
    ASSERT_NE(nullptr, v);
    expect_shown(v);
    const std::wstring notFound = L"status " + std::to_wstring(Xr::eKeyNotFound);
    EXPECT_EQ(notFound, shown(v, 1, CXrTcUiCatalogView::kItemImage));
    EXPECT_EQ(notFound, shown(v, 1, CXrTcUiCatalogView::kOverlayImage));
    // Two items make 2 the first index out of range; the next line uses a good index with a kind
    // that does not exist.
    EXPECT_EQ(L"status " + std::to_wstring(Xr::eInvalidIndex), shown(v, 2, CXrTcUiCatalogView::kItemImage));
    EXPECT_EQ(L"status " + std::to_wstring(Xr::eInvalidInput), shown(v, 0, 2));
}

TEST_F(ItemImages, SavedAndLoadedCatalogsShowTheSameImages) {
    ASSERT_EQ(Xr::eOk, manager()->SaveCatalogs(XrTcManager::kToolCatalogs, 1));
    // Emptying the window between save and load makes view() activate the palette again from the
    // loaded catalogs.
    XrTcUiGetToolPaletteWindow()->Clear();
    ASSERT_EQ(Xr::eOk, manager()->LoadCatalogs(XrTcManager::kToolCatalogs, 1));
    CXrTcUiCatalogView* v = view();
    ASSERT_NE(nullptr, v) << "the palette loads back under its ID";
    ASSERT_EQ(2, v->GetItemCount());
    expect_shown(v);
}

}  // namespace
