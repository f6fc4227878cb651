// The data object of a drag from the drawing: one format, copies of its record, refusals.
#include <windows.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ed/xred_clip_format.h"
#include "ed/xred_drag_data.h"
#include "hostcom/ref.h"

namespace {

const wchar_t kPath[] = L"C:\\drawings\\dragged 1.dwg";

FORMATETC drag_format() { return FORMATETC{xredDragClipFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

hostcom::ref<IDataObject> make(const wchar_t* path = kPath) {
    hostcom::ref<IDataObject> data;
    EXPECT_EQ(S_OK, xredCreateDragData(path, data.put()));
    return data;
}

bool same_format(const FORMATETC& a, const FORMATETC& b) {
    return a.cfFormat == b.cfFormat && a.ptd == b.ptd && a.dwAspect == b.dwAspect && a.lindex == b.lindex &&
           a.tymed == b.tymed;
}

// The record a GetData gives, as bytes; the medium released.
std::string record_of(IDataObject* data) {
    FORMATETC format = drag_format();
    STGMEDIUM medium{};
    EXPECT_EQ(S_OK, data->GetData(&format, &medium));
    EXPECT_EQ(static_cast<DWORD>(TYMED_HGLOBAL), medium.tymed);
    EXPECT_EQ(nullptr, medium.pUnkForRelease);
    std::string bytes;
    if (const void* p = GlobalLock(medium.hGlobal)) {
        bytes.assign(static_cast<const char*>(p), GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return bytes;
}

}  // namespace

TEST(DragData, TheFormatIsTheRegisteredHostFormat) {
    EXPECT_EQ(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(xredClipFormatName())), xredDragClipFormat());
    EXPECT_NE(0, xredDragClipFormat());
}

TEST(DragData, GetDataGivesANewCopyOfTheRecordEachTime) {
    hostcom::ref<IDataObject> data = make();
    FORMATETC format = drag_format();
    STGMEDIUM first{}, second{};
    ASSERT_EQ(S_OK, data->GetData(&format, &first));
    ASSERT_EQ(S_OK, data->GetData(&format, &second));
    EXPECT_NE(first.hGlobal, second.hGlobal);
    ASSERT_GE(GlobalSize(first.hGlobal), kXrEdDragRecordSize);
    // The caller owns its copy: writing into it changes no later answer.
    auto* bytes = static_cast<unsigned char*>(GlobalLock(first.hGlobal));
    std::memset(bytes, 0x7F, kXrEdDragRecordSize);
    GlobalUnlock(first.hGlobal);
    ReleaseStgMedium(&first);
    ReleaseStgMedium(&second);

    const std::string record = record_of(data.get());
    ASSERT_EQ(kXrEdDragRecordSize, record.size());
    EXPECT_EQ(kPath, xredDragRecordPath(record.data(), record.size()));
    XrEdDragRecord fields;
    std::memcpy(&fields, record.data(), sizeof fields);
    EXPECT_EQ(kXrEdDragRecordVersion, fields.version);
    EXPECT_EQ(GetCurrentProcessId(), fields.process);
    const size_t pathEnd = (std::wcslen(kPath) + 1) * sizeof(wchar_t), pathRoom = kXrEdDragPathChars * sizeof(wchar_t);
    EXPECT_EQ(std::string(pathRoom - pathEnd, '\0'), record.substr(pathEnd, pathRoom - pathEnd)) << "zero after the path";
    EXPECT_EQ(std::string(72, '\0'), record.substr(1048)) << "the reserved bytes";
}

TEST(DragData, QueryGetDataAndGetDataRefuseTheSameFormats) {
    struct Case {
        const char* what;
        FORMATETC format;
        HRESULT expected;
    };
    const CLIPFORMAT cf = xredDragClipFormat();
    const Case cases[] = {
        {"the drag format", {cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK},
        {"global memory among other media", {cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM}, S_OK},
        {"text", {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
        {"an icon", {cf, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}, DV_E_DVASPECT},
        {"index 0", {cf, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, DV_E_LINDEX},
        {"a stream", {cf, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, DV_E_TYMED},
    };
    hostcom::ref<IDataObject> data = make();
    for (const Case& c : cases) {
        FORMATETC format = c.format;
        EXPECT_EQ(c.expected, data->QueryGetData(&format)) << c.what;
        STGMEDIUM medium{};
        const HRESULT hr = data->GetData(&format, &medium);
        EXPECT_EQ(c.expected, hr) << c.what;
        if (SUCCEEDED(hr)) ReleaseStgMedium(&medium);
        else EXPECT_EQ(nullptr, medium.hGlobal) << c.what;
    }
    EXPECT_EQ(E_INVALIDARG, data->QueryGetData(nullptr));
}

TEST(DragData, GetDataHereFillsOnlyABlockLargeEnoughAndSetDataIsRefused) {
    hostcom::ref<IDataObject> data = make();
    FORMATETC format = drag_format();
    STGMEDIUM small{TYMED_HGLOBAL, {}, nullptr};
    small.hGlobal = GlobalAlloc(GMEM_MOVEABLE, kXrEdDragRecordSize - 1);
    EXPECT_EQ(STG_E_MEDIUMFULL, data->GetDataHere(&format, &small));
    GlobalFree(small.hGlobal);
    STGMEDIUM none{TYMED_NULL, {}, nullptr};
    EXPECT_EQ(DV_E_TYMED, data->GetDataHere(&format, &none));

    STGMEDIUM large{TYMED_HGLOBAL, {}, nullptr};
    large.hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kXrEdDragRecordSize + 16);
    ASSERT_EQ(S_OK, data->GetDataHere(&format, &large));
    const void* bytes = GlobalLock(large.hGlobal);
    EXPECT_EQ(kPath, xredDragRecordPath(bytes, GlobalSize(large.hGlobal)));
    GlobalUnlock(large.hGlobal);
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(DV_E_FORMATETC, data->GetDataHere(&text, &large));
    GlobalFree(large.hGlobal);

    STGMEDIUM medium{};
    EXPECT_EQ(E_NOTIMPL, data->SetData(&format, &medium, FALSE));
    DWORD connection = 0;
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->DAdvise(&format, 0, nullptr, &connection));
    EXPECT_EQ(S_OK, data->QueryGetData(&format)) << "still the same data";
}

TEST(DragData, TheEnumeratorListsTheOneFormat) {
    hostcom::ref<IDataObject> data = make();
    hostcom::ref<IEnumFORMATETC> formats;
    EXPECT_EQ(E_NOTIMPL, data->EnumFormatEtc(DATADIR_SET, formats.put()));
    EXPECT_FALSE(formats);
    ASSERT_EQ(S_OK, data->EnumFormatEtc(DATADIR_GET, formats.put()));
    FORMATETC got[2] = {};
    ULONG fetched = 9;
    EXPECT_EQ(S_FALSE, formats->Next(2, got, &fetched)) << "fewer than asked for";
    ASSERT_EQ(1u, fetched);
    EXPECT_TRUE(same_format(drag_format(), got[0]));
    EXPECT_EQ(S_FALSE, formats->Next(1, got, &fetched));
    EXPECT_EQ(0u, fetched);

    EXPECT_EQ(S_OK, formats->Reset());
    hostcom::ref<IEnumFORMATETC> atStart, atEnd;
    ASSERT_EQ(S_OK, formats->Clone(atStart.put()));
    EXPECT_EQ(S_OK, formats->Skip(1));
    EXPECT_EQ(S_FALSE, formats->Skip(1));
    ASSERT_EQ(S_OK, formats->Clone(atEnd.put()));
    EXPECT_EQ(S_FALSE, atEnd->Next(1, got, nullptr)) << "a clone starts where its original stands";
    EXPECT_EQ(S_OK, atStart->Next(1, got, nullptr)) << "and moves on its own";
    EXPECT_TRUE(same_format(drag_format(), got[0]));
}

TEST(DragData, TheFactoryRefusesPathsTheRecordCannotHold) {
    hostcom::ref<IDataObject> data;
    EXPECT_EQ(E_POINTER, xredCreateDragData(nullptr, data.put()));
    EXPECT_EQ(E_INVALIDARG, xredCreateDragData(L"", data.put()));
    EXPECT_EQ(E_POINTER, xredCreateDragData(kPath, nullptr));
    const std::wstring longest(kXrEdDragPathChars - 1, L'p');
    EXPECT_EQ(E_INVALIDARG, xredCreateDragData((longest + L"p").c_str(), data.put()));
    EXPECT_FALSE(data);
    ASSERT_EQ(S_OK, xredCreateDragData(longest.c_str(), data.put()));
    const std::string record = record_of(data.get());
    EXPECT_EQ(longest, xredDragRecordPath(record.data(), record.size()));
}

TEST(DragData, ARecordTooShortOrWithoutATerminatorHasNoPath) {
    std::string record(kXrEdDragRecordSize, 'x');
    EXPECT_EQ(L"", xredDragRecordPath(record.data(), record.size())) << "no terminator within the path's room";
    std::memset(record.data(), 0, 4);
    EXPECT_EQ(L"", xredDragRecordPath(record.data(), record.size() - 1));
    EXPECT_EQ(L"", xredDragRecordPath(nullptr, record.size()));
}
