// The "VELO" xdata record: defaults when missing, the list a first write creates, items used
// only under their own group code.
#include <cstdlib>
#include <cwchar>

#include "common/result_buffer.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrEdResbuf.h"
#include "materialxml/velo_xdata.h"
#include "materialxml_testing.h"

namespace {

using mxml::velo_item;

// Checks reading and writing of a material's "VELO" list by item position. Reads of a missing or
// mismatched item fall back to a default, the first write builds the whole list, and later writes
// change one item in place. The tests look at the raw chain as well as the accessors, so a wrong
// layout shows even when reads and writes agree with each other.
class VeloXdata : public MaterialXmlTest {};

TEST_F(VeloXdata, MissingListReadsDefaults) {
    XrDbObjectPointer<XrDbMaterial> m(addMaterial(L"Plain"), XrDb::kForRead);
    EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kValue2), 3);
    EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kUnits), 0);
    EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kFlags), 0);
    EXPECT_EQ(mxml::velo_text(*m.get(), velo_item::kLibraryText), L"");
}

TEST_F(VeloXdata, FirstWriteCreatesTheDefaultListAndKeepsOtherBits) {
    XrDbObjectPointer<XrDbMaterial> m(addMaterial(L"Plain"), XrDb::kForWrite);
    ASSERT_TRUE(mxml::set_velo_int(*m.get(), velo_item::kUnits, 19));
    unique_resbuf chain(m->xData(L"VELO"));
    // Position 0 is the application name and the items count from 1, so the units written above
    // land at position 3. Only the 1070 entries have their values compared; the zeros beside 1001,
    // 1000 and 1071 are fillers.
    const short codes[] = {1001, 1070, 1070, 1070, 1000, 1071, 1070};
    const int values[] = {0, -1, 3, 19, 0, 0, 0};
    const resbuf* rb = chain.get();
    for (size_t i = 0; i < 7; ++i, rb = rb->rbnext) {
        ASSERT_NE(rb, nullptr) << i;
        EXPECT_EQ(rb->restype, codes[i]) << i;
        if (codes[i] == 1070) {
            EXPECT_EQ(rb->resval.rint, values[i]) << i;
        }
    }
    // After seven steps the chain must have ended, so an eighth entry fails here.
    EXPECT_EQ(rb, nullptr);

    // The flags go 0x4, then 0x5, then 0x1: clearing one bit must not disturb the other.
    ASSERT_TRUE(mxml::set_velo_flag(*m.get(), 0x4, true));
    ASSERT_TRUE(mxml::set_velo_flag(*m.get(), 0x1, true));
    ASSERT_TRUE(mxml::set_velo_flag(*m.get(), 0x4, false));
    EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kFlags), 0x1);
    ASSERT_TRUE(mxml::set_velo_text(*m.get(), velo_item::kLibraryText, L"Masonry"));
    EXPECT_EQ(mxml::velo_text(*m.get(), velo_item::kLibraryText), L"Masonry");
    EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kUnits), 19);
}

TEST_F(VeloXdata, ItemUnderAnotherGroupCodeReadsDefaultAndIsNotWritten) {
    XrDbObjectPointer<XrDbMaterial> m(addMaterial(L"Odd"), XrDb::kForWrite);
    // The list is set directly with setXData below, so the application name is registered by hand
    // first.
    ASSERT_EQ(xrdbRegApp(&db_, L"VELO"), Xr::eOk);
    // Item 2 is a text, the list ends before item 5.
    resbuf* head = xrutNewRb(1001);
    head->resval.rstring = static_cast<wchar_t*>(std::malloc(5 * sizeof(wchar_t)));
    std::wcscpy(head->resval.rstring, L"VELO");
    head->rbnext = xrutNewRb(1070);
    head->rbnext->rbnext = xrutNewRb(1000);
    head->rbnext->rbnext->resval.rstring = static_cast<wchar_t*>(std::calloc(1, sizeof(wchar_t)));
    unique_resbuf chain(head);
    ASSERT_EQ(m->setXData(chain.get()), Xr::eOk);

    // Position 2 holds a 1000 text where a 1070 integer belongs, so the read gives the default 3.
    EXPECT_EQ(mxml::velo_int(*m.get(), velo_item::kValue2), 3);
    EXPECT_FALSE(mxml::set_velo_int(*m.get(), velo_item::kValue2, 1));
    EXPECT_FALSE(mxml::set_velo_flag(*m.get(), 0x1, true));
    // Read back after both refused writes: the text is still at position 2 and nothing was
    // appended to reach the flags.
    unique_resbuf after(m->xData(L"VELO"));
    ASSERT_NE(after.get(), nullptr);
    ASSERT_NE(after.get()->rbnext->rbnext, nullptr);
    EXPECT_EQ(after.get()->rbnext->rbnext->restype, 1000);
    EXPECT_EQ(after.get()->rbnext->rbnext->rbnext, nullptr);
}

}  // namespace
