// The host's task dialogs answered by the scripted user, the lock modes documents keep, and the
// data object of the clipboard and of material drags.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ed/XrEdTaskDialog.h"
#include "ed/xred_data_object.h"
#include "hosted_fixture.h"

namespace {

// Checks three host services: task dialogs answered by a scripted user, the combined lock mode of
// a document, and a data object that stores bytes by clipboard format. The dialog tests load a
// dialog with these values, queue button answers, show it, and then read the user log to see what
// was asked and how it was answered. The three values here are the full set the duplicate-name
// dialog needs.
const KvTaskDialog::Values kClashValues = {
    {L"ObjectName", L"material"}, {L"NewlyCreatedName", L"Brick"}, {L"NewlyCreatedNameCopyString", L"Brick(1)"}};

}  // namespace

using TaskDialog = HostedTest;

TEST_F(TaskDialog, TheScriptedButtonAnswersAndTheValuesFillTheText) {
    KvTaskDialog dialog;
    ASSERT_TRUE(dialog.LoadFromFile(xrtaskdialogs::kFile, xrtaskdialogs::kDuplicateNameCopyOverwrite, kClashValues));
    EXPECT_NE(dialog.Text().find(L"\"Brick\""), std::wstring::npos);
    EXPECT_NE(dialog.Text().find(L"\"Brick(1)\""), std::wstring::npos);
    // A brace left in the text would mean a placeholder that no value had filled.
    EXPECT_EQ(dialog.Text().find(L'{'), std::wstring::npos);

    // The answers are queued and used in order, one for each ShowDialog call.
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kOverwriteButton));
    xruser::push(XrEdAnswer::Button(IDYES));  // not a button of this dialog
    EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), xrtaskdialogs::kCopyButton);
    EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), xrtaskdialogs::kOverwriteButton);
    // The third answer is used up although the dialog has no such button, and the result is a
    // cancel. The fourth call then finds the queue empty.
    EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), IDCANCEL);
    EXPECT_EQ(dialog.ShowDialog(nullptr), IDCANCEL);  // unscripted: the safe answer

    const auto& log = xruser::log();
    // Four entries for four calls of ShowDialog: loading the dialog asks the user nothing.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, L"task dialog");
    EXPECT_EQ(log[0].name, xrtaskdialogs::kDuplicateNameCopyOverwrite);
    EXPECT_EQ(log[0].source, XrEdAnswerSource::kScripted);
    EXPECT_TRUE(log[0].hasOwner);
    EXPECT_EQ(log[3].source, XrEdAnswerSource::kSafe);
}

TEST_F(TaskDialog, WhatTheHostDoesNotHaveIsNotLoadedAndAsksNothing) {
    struct Case {
        const char* what;
        const wchar_t* file;
        const wchar_t* dialog;
        KvTaskDialog::Values values;
    } cases[] = {
        {"another file", L"/Other;component/TaskDialogs.xaml", xrtaskdialogs::kDuplicateNameCopyOverwrite, kClashValues},
        {"another dialog", xrtaskdialogs::kFile, L"Standard.DuplicateName.Error", kClashValues},
        {"null names", nullptr, nullptr, kClashValues},
        {"a value missing", xrtaskdialogs::kFile, xrtaskdialogs::kDuplicateNameCopyOverwrite,
         {{L"ObjectName", L"material"}, {L"NewlyCreatedName", L"Brick"}}},
    };
    for (const Case& c : cases) {
        KvTaskDialog dialog;
        // In the last case NewlyCreatedNameCopyString is absent, and one missing value is enough
        // to refuse the load.
        EXPECT_FALSE(dialog.LoadFromFile(c.file, c.dialog, c.values)) << c.what;
        xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
        EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), IDCANCEL) << c.what;
        EXPECT_TRUE(xruser::log().empty()) << c.what;
        // A dialog that was not loaded leaves the queued answer unused, so it is removed before
        // the next case.
        xruser::clearAnswers();
    }
}

using LockMode = HostedTest;

TEST_F(LockMode, TheModesOfTheHeldLocksCombine) {
    XrApDocManager* manager = xrDocManager();
    EXPECT_EQ(manager->lockMode(doc), XrAp::kNotLocked);
    EXPECT_EQ(manager->lockMode(nullptr), XrAp::kNotLocked);
    ASSERT_EQ(manager->lockDocument(doc, XrAp::kWrite), Xr::eOk);
    EXPECT_EQ(manager->lockMode(doc), XrAp::kWrite);
    ASSERT_EQ(manager->lockDocument(doc, XrAp::kRead), Xr::eOk);
    // Modes combine as bits, so a second lock adds its mode to the first.
    EXPECT_EQ(manager->lockMode(doc), XrAp::kWrite | XrAp::kRead);
    ASSERT_EQ(manager->unlockDocument(doc), Xr::eOk);
    // The unlock took off the read lock, the latest one, and left the earlier write lock.
    EXPECT_EQ(manager->lockMode(doc), XrAp::kWrite);
    ASSERT_EQ(manager->unlockDocument(doc), Xr::eOk);
    EXPECT_EQ(manager->lockMode(doc), XrAp::kNotLocked);

    doc->setLockRefused(true);
    EXPECT_EQ(manager->lockDocument(doc, XrAp::kWrite), Xr::eLockViolation);
    // A refused lock leaves no trace in the mode.
    EXPECT_EQ(manager->lockMode(doc), XrAp::kNotLocked);
}

TEST(DataObject, KeepsEachFormatAsCopiedBytes) {
    IDataObject* data = nullptr;
    ASSERT_EQ(xredCreateDataObject(&data), S_OK);
    // Registered formats are numbered from 0xC000 to 0xFFFF, so the narrowing to the 16-bit
    // CLIPFORMAT loses nothing.
    const CLIPFORMAT a = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"XrTest.A"));
    const CLIPFORMAT b = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"XrTest.B"));
    FORMATETC etc{a, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(data->QueryGetData(&etc), DV_E_FORMATETC);

    const unsigned char first[] = {1, 2, 3, 4};
    const unsigned char second[] = {9, 8};
    ASSERT_EQ(xredSetDataBytes(data, a, first, sizeof first), S_OK);
    ASSERT_EQ(xredSetDataBytes(data, b, second, sizeof second), S_OK);
    EXPECT_EQ(data->QueryGetData(&etc), S_OK);
    std::vector<unsigned char> bytes;
    ASSERT_EQ(xredGetDataBytes(data, a, bytes), S_OK);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 2, 3, 4}));
    // The replacement is shorter than the first block, so the read below also shows that the size
    // follows the new data: two bytes, not four.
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
    // FALSE leaves the medium with the caller, so the object has to copy the bytes. Freeing the
    // block before reading back proves that it did; GlobalFree returns null on success.
    EXPECT_EQ(data->SetData(&etc, &medium, FALSE), S_OK);
    EXPECT_EQ(GlobalFree(block), nullptr);
    ASSERT_EQ(xredGetDataBytes(data, a, bytes), S_OK);
    // The 32-bit value 1 is stored low byte first, hence 1, 0, 0, 0.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 0, 0, 0}));

    etc.dwAspect = DVASPECT_ICON;
    // The format is present, but not under the icon aspect, so the error names the aspect and not
    // the format.
    EXPECT_EQ(data->QueryGetData(&etc), DV_E_DVASPECT);
    EXPECT_EQ(xredCreateDataObject(nullptr), E_POINTER);
    data->Release();
}
