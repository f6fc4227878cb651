// Documents saved as drawing files and opened from them.
#include <windows.h>

#include <string>

#include "db/lights/XrDbLight.h"
#include "hosted_fixture.h"

namespace {

using DocumentFiles = HostedTest;

// Saves documents to drawing files in the temporary folder and opens them again through the
// document manager. File names carry the process id, so test processes running at the same time do
// not overwrite each other's files. Opening makes the new document current, and the system
// variables read afterwards therefore answer for the opened drawing and not for the one saved.
std::wstring tempFile(const wchar_t* name) {
    wchar_t buf[MAX_PATH];
    GetTempPathW(MAX_PATH, buf);
    return std::wstring(buf) + L"xr_doc_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

TEST_F(DocumentFiles, ASavedDrawingOpensAsANewCurrentDocumentInItsFolder) {
    const std::wstring path = tempFile(L"plan.xrdraw");
    ASSERT_EQ(doc->database()->addLayer(L"Lamps"), Xr::eOk);
    {
        XrDbObjectPointer<XrDbBlockTableRecord> ms(doc->database()->modelSpaceId(), XrDb::kForWrite);
        auto* light = new XrDbLight;
        ASSERT_EQ(light->setName(L"Desk"), Xr::eOk);
        XrDbObjectId id;
        ASSERT_EQ(ms->appendXrDbEntity(id, light), Xr::eOk);
    }
    ASSERT_EQ(xrDocManager()->saveDocument(doc, path.c_str()), Xr::eOk);

    // Starts as an error, so that eOk below must have been set by openDocument.
    Xr::ErrorStatus es = Xr::eNotImplemented;
    XrApDocument* opened = xrDocManager()->openDocument(path.c_str(), es);
    ASSERT_EQ(es, Xr::eOk);
    ASSERT_TRUE(opened);
    EXPECT_NE(opened, doc);
    EXPECT_EQ(opened, xrCurDoc());
    // The title is the file name with its extension but without the folder.
    EXPECT_EQ(opened->title(), L"xr_doc_" + std::to_wstring(GetCurrentProcessId()) + L"_plan.xrdraw");
    EXPECT_FALSE(opened->database()->lightNamed(L"Desk").isNull());
    EXPECT_TRUE(opened->database()->hasLayer(L"Lamps"));
    // The drawing's folder is the file's.
    resbuf rb{};
    ASSERT_EQ(xredGetVar(L"DWGPREFIX", &rb), RTNORM);
    // The prefix keeps its closing backslash: for C:\Temp\plan.xrdraw it is C:\Temp\, hence the +
    // 1 after the last separator.
    EXPECT_EQ(std::wstring(rb.resval.rstring), path.substr(0, path.find_last_of(L'\\') + 1));
    // The string returned in the resbuf belongs to the caller, who frees it with free.
    free(rb.resval.rstring);
    DeleteFileW(path.c_str());
}

// The insertion units are the drawing's: a saved drawing opens with them.
TEST_F(DocumentFiles, InsertionUnitsAreKeptByTheFile) {
    const std::wstring path = tempFile(L"units.xrdraw");
    resbuf millimetres{};
    millimetres.restype = RTSHORT;
    millimetres.resval.rint = 4;
    ASSERT_EQ(xredSetVar(L"INSUNITS", &millimetres), RTNORM);
    ASSERT_EQ(xrDocManager()->saveDocument(doc, path.c_str()), Xr::eOk);
    Xr::ErrorStatus es = Xr::eNotImplemented;
    XrApDocument* opened = xrDocManager()->openDocument(path.c_str(), es);
    // Deleted before the checks, so a failing assertion leaves no file behind.
    DeleteFileW(path.c_str());
    ASSERT_TRUE(opened) << es;
    EXPECT_EQ(opened->database()->insunits(), 4);
    resbuf rb{};
    // The value set earlier went to the saved document; this reads it from the opened one, now
    // current.
    ASSERT_EQ(xredGetVar(L"INSUNITS", &rb), RTNORM);
    EXPECT_EQ(rb.restype, RTSHORT);
    EXPECT_EQ(rb.resval.rint, 4);
}

TEST_F(DocumentFiles, AFileNotReadMakesNoDocument) {
    // Starts as eOk, the opposite of the tests above, so the error must come from the call.
    Xr::ErrorStatus es = Xr::eOk;
    EXPECT_EQ(xrDocManager()->openDocument(tempFile(L"missing.xrdraw").c_str(), es), nullptr);
    EXPECT_EQ(es, Xr::eFileNotFound);
    // The failed open neither adds a document nor changes which one is current.
    EXPECT_EQ(xrDocManager()->documents().size(), 1u);
    EXPECT_EQ(xrCurDoc(), doc);
    EXPECT_EQ(xrDocManager()->saveDocument(nullptr, L"x"), Xr::eNoDocument);
}

}  // namespace
