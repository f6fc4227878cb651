// The data object of the clipboard and of material drags, and the fixed one a drawing drag is
// built on: what each takes, keeps and refuses.
#include <windows.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ed/xred_data_object.h"
#include "hostcom/ref.h"

// Exercises two kinds of data object side by side: one that starts empty and takes bytes for
// several formats, and one made with a single format and its bytes that cannot be changed. Data
// goes in and comes out mostly through the byte helpers, and through the raw IDataObject calls
// where ownership of a medium or the exact error code matters. Formats are registered by name, and
// registering the same name again yields the same id, so the tests can share them.
TEST(DataObject, KeepsEachFormatAsCopiedBytes) {
    IDataObject* data = nullptr;
    ASSERT_EQ(xredCreateDataObject(&data), S_OK);
    const CLIPFORMAT a = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"XrTest.A"));
    const CLIPFORMAT b = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"XrTest.B"));
    FORMATETC etc{a, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // A new object offers nothing; the same query succeeds once format a is set.
    EXPECT_EQ(data->QueryGetData(&etc), DV_E_FORMATETC);

    const unsigned char first[] = {1, 2, 3, 4};
    const unsigned char second[] = {9, 8};
    ASSERT_EQ(xredSetDataBytes(data, a, first, sizeof first), S_OK);
    ASSERT_EQ(xredSetDataBytes(data, b, second, sizeof second), S_OK);
    EXPECT_EQ(data->QueryGetData(&etc), S_OK);
    std::vector<unsigned char> bytes;
    ASSERT_EQ(xredGetDataBytes(data, a, bytes), S_OK);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 2, 3, 4}));
    ASSERT_EQ(xredSetDataBytes(data, a, second, sizeof second), S_OK);  // replaced
    ASSERT_EQ(xredGetDataBytes(data, a, bytes), S_OK);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{9, 8}));

    // Set without handing over the medium: the caller keeps and frees its block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    *static_cast<std::uint32_t*>(GlobalLock(block)) = 1;
    GlobalUnlock(block);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    EXPECT_EQ(data->SetData(&etc, &medium, FALSE), S_OK);
    // GlobalFree returns null on success. The block is gone before the data is read back, so the
    // bytes below can only come from the object's own copy.
    EXPECT_EQ(GlobalFree(block), nullptr);
    ASSERT_EQ(xredGetDataBytes(data, a, bytes), S_OK);
    // The 32-bit value 1 as it lies in little-endian memory, lowest byte first.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 0, 0, 0}));

    // The rest of etc still names a format the object holds, so the aspect alone is the reason for
    // the refusal.
    etc.dwAspect = DVASPECT_ICON;
    EXPECT_EQ(data->QueryGetData(&etc), DV_E_DVASPECT);
    EXPECT_EQ(xredCreateDataObject(nullptr), E_POINTER);
    data->Release();
}

TEST(DataObject, SettableAndFixedObjectsAnswerTheirOwnWays) {
    const CLIPFORMAT a = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"XrTest.A"));
    const CLIPFORMAT other = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"XrTest.Other"));
    const unsigned char bytes[] = {5, 6, 7};
    hostcom::ref<IDataObject> settable, fixed;
    ASSERT_EQ(xredCreateDataObject(settable.put()), S_OK);
    ASSERT_EQ(xredSetDataBytes(settable.get(), a, bytes, sizeof bytes), S_OK);
    ASSERT_EQ(xredCreateFixedDataObject(a, bytes, sizeof bytes, fixed.put()), S_OK);

    // One request with the answer expected from each object.
    struct Case {
        const char* what;
        FORMATETC format;
        HRESULT settable, fixed;
    };
    // The settable object judges aspect and index before it looks at the format, the fixed one
    // names an unknown format first. So an unknown format asked for as an icon gives DV_E_DVASPECT
    // from one and DV_E_FORMATETC from the other. With a known format and a wrong medium both say
    // DV_E_TYMED.
    const Case cases[] = {
        {"the format", {a, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK, S_OK},
        {"another format", {other, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC, DV_E_FORMATETC},
        // Which fault is named first differs between the two.
        {"another format as an icon", {other, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}, DV_E_DVASPECT, DV_E_FORMATETC},
        {"another format at index 0", {other, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, DV_E_LINDEX, DV_E_FORMATETC},
        {"the format as a stream", {a, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, DV_E_TYMED, DV_E_TYMED},
    };
    for (const Case& c : cases) {
        // QueryGetData takes a non-const pointer, so the constant case is copied first.
        FORMATETC format = c.format;
        EXPECT_EQ(settable->QueryGetData(&format), c.settable) << c.what;
        EXPECT_EQ(fixed->QueryGetData(&format), c.fixed) << c.what;
    }
    std::vector<unsigned char> got;
    ASSERT_EQ(xredGetDataBytes(fixed.get(), a, got), S_OK);
    EXPECT_EQ(got, (std::vector<unsigned char>{5, 6, 7}));

    // Only the fixed object lists its format and fills a caller's block; only the settable one
    // takes new data.
    FORMATETC format{a, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    // GetDataHere fills memory the caller provides, so the block must already have room for the
    // three bytes.
    medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, sizeof bytes);
    EXPECT_EQ(settable->GetDataHere(&format, &medium), E_NOTIMPL);
    EXPECT_EQ(fixed->GetDataHere(&format, &medium), S_OK);
    EXPECT_EQ(fixed->SetData(&format, &medium, FALSE), E_NOTIMPL);
    // By now the block holds what the fixed object wrote into it, so this hands real data to the
    // settable one.
    EXPECT_EQ(settable->SetData(&format, &medium, FALSE), S_OK);
    // Both SetData calls passed FALSE for release, so the medium still belongs to the test and is
    // freed here.
    ReleaseStgMedium(&medium);
    hostcom::ref<IEnumFORMATETC> formats;
    EXPECT_EQ(settable->EnumFormatEtc(DATADIR_GET, formats.put()), E_NOTIMPL);
    EXPECT_FALSE(formats);
    // The settable object answers E_NOTIMPL even without an output pointer, while the fixed one
    // checks the pointer and reports E_POINTER.
    EXPECT_EQ(settable->EnumFormatEtc(DATADIR_GET, nullptr), E_NOTIMPL);
    EXPECT_EQ(fixed->EnumFormatEtc(DATADIR_GET, nullptr), E_POINTER);
    ASSERT_EQ(fixed->EnumFormatEtc(DATADIR_GET, formats.put()), S_OK);
    FORMATETC listed{};
    EXPECT_EQ(formats->Next(1, &listed, nullptr), S_OK);
    EXPECT_EQ(listed.cfFormat, a);
    // S_FALSE means fewer items than asked for: the list ends after its one format.
    EXPECT_EQ(formats->Next(1, &listed, nullptr), S_FALSE);
}

TEST(DataObject, TheFixedFactoryRefusesWhatItCannotHold) {
    const CLIPFORMAT a = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"XrTest.A"));
    const unsigned char byte = 1;
    EXPECT_EQ(xredCreateFixedDataObject(a, &byte, 1, nullptr), E_POINTER);
    // A non-null dummy that is never dereferenced; finding it null afterwards shows that the
    // factory clears the output even when it fails.
    IDataObject* data = reinterpret_cast<IDataObject*>(1);
    EXPECT_EQ(xredCreateFixedDataObject(a, nullptr, 1, &data), E_POINTER);
    EXPECT_EQ(data, nullptr);
}
