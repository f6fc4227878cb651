// The current selection set: what the user selected in the current document, last pick last.
#include <vector>

#include "db/cameras/XrDbCamera.h"
#include "db/lights/XrDbLight.h"
#include "hosted_fixture.h"

namespace {

// Sets and reads the selection through two free functions that take no document and work on the
// current one, so each step depends on which document is current at that moment. Objects are first
// put into a document's model space and then selected by the id this gives them. Creating a
// document also makes it current, which is why the tests switch back before they go on with the
// first.
class CurrentSelection : public HostedTest {
protected:
    XrDbObjectId add(XrApDocument* in, XrDbEntity* entity) {
        XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(in->database()->modelSpaceId(), XrDb::kForWrite);
        XrDbObjectId id;
        EXPECT_EQ(modelSpace->appendXrDbEntity(id, entity), Xr::eOk);
        return id;
    }
    static std::vector<XrDbObjectId> current() {
        std::vector<XrDbObjectId> ids{XrDbObjectId()};  // not kept: the answer replaces it
        EXPECT_EQ(xredGetCurrentSelectionSet(ids), Xr::eOk);
        return ids;
    }
};

TEST_F(CurrentSelection, IsEmptyUntilSomethingIsSelectedAndKeepsTheOrder) {
    EXPECT_TRUE(current().empty());
    const XrDbObjectId light = add(doc, new XrDbLight), camera = add(doc, new XrDbCamera);
    // The camera is selected first although it was added last, so the order seen below is that of
    // the selection, not of creation.
    ASSERT_EQ(xredSetCurrentSelectionSet({camera, light}), Xr::eOk);
    EXPECT_EQ(current(), (std::vector<XrDbObjectId>{camera, light}));
    EXPECT_EQ(current().back(), light) << "the last object is the one picked last";
    EXPECT_EQ(doc->impliedSelection().size(), 2u) << "it is the document's selection";

    ASSERT_EQ(xredSetCurrentSelectionSet({}), Xr::eOk);
    EXPECT_TRUE(current().empty());
}

TEST_F(CurrentSelection, ErasedObjectsDropOutAndOthersAreRefused) {
    const XrDbObjectId light = add(doc, new XrDbLight), camera = add(doc, new XrDbCamera);
    ASSERT_EQ(xredSetCurrentSelectionSet({light, camera}), Xr::eOk);
    {
        // The inner scope ends the pointer's life before the selection is read again.
        XrDbObjectPointer<XrDbCamera> c(camera, XrDb::kForWrite);
        ASSERT_EQ(c->erase(), Xr::eOk);
    }
    EXPECT_EQ(current(), std::vector<XrDbObjectId>{light});

    XrApDocument* other = xrDocManager()->newDocument(L"Other");
    const XrDbObjectId elsewhere = add(other, new XrDbLight);
    // newDocument made the other document current; the refusals below must be judged against the
    // first one.
    ASSERT_EQ(xrDocManager()->setCurDocument(doc), Xr::eOk);
    XrDbCamera held;  // in no drawing
    // In turn: an object of another document, the erased camera, a null id, the view of a camera
    // never added to a drawing, and a mixed set. The last shows that one bad id refuses the whole
    // set, even beside a valid one.
    const std::vector<XrDbObjectId> refused[] = {{elsewhere}, {camera}, {XrDbObjectId()}, {held.view()}, {light, elsewhere}};
    for (const auto& ids : refused) EXPECT_EQ(xredSetCurrentSelectionSet(ids), Xr::eInvalidInput);
    EXPECT_EQ(current(), std::vector<XrDbObjectId>{light}) << "a refused selection changes nothing";

    // Each document has its own; the current one answers.
    ASSERT_EQ(xrDocManager()->setCurDocument(other), Xr::eOk);
    EXPECT_TRUE(current().empty());
    ASSERT_EQ(xredSetCurrentSelectionSet({elsewhere}), Xr::eOk);
    ASSERT_EQ(xrDocManager()->setCurDocument(doc), Xr::eOk);
    // The selection made in the other document left this one as it was.
    EXPECT_EQ(current(), std::vector<XrDbObjectId>{light});
}

TEST_F(CurrentSelection, WithoutADocumentThereIsNone) {
    xrDocManager()->setCurDocument(nullptr);
    // The vector starts with one null id, so finding it empty shows that the failing call clears
    // it too.
    std::vector<XrDbObjectId> ids{XrDbObjectId()};
    EXPECT_EQ(xredGetCurrentSelectionSet(ids), Xr::eNoDocument);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(xredSetCurrentSelectionSet({}), Xr::eNoDocument);
}

}  // namespace
