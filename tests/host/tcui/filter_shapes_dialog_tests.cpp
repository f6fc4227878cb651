// The flyout-shape dialog answered by the scripted user: which shapes come back, what the user
// was shown, and every way of cancelling.
#include <optional>
#include <string>
#include <vector>

#include "ed/XrEdUser.h"
#include "tc_fixture.h"
#include "tcui/XrTcUiFilterShapesDialog.h"

namespace {

// A package of shapes A, B, C (and a palette among them that is no shape); A and C are
// selected, B is current.
class FilterShapes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        xruser::clearAnswers();
        xruser::clearLog();
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            auto* shape = new XrTcTool();
            shape->SetID(tctest::new_guid());
            shape->SetName(name);
            ASSERT_EQ(Xr::eOk, package.AddChild(shape));
            shapes.push_back(shape);
        }
        auto* notShape = new XrTcPalette();
        notShape->SetID(tctest::new_guid());
        ASSERT_EQ(Xr::eOk, package.InsertChild(notShape, 1));
    }
    void TearDown() override {
        xruser::clearAnswers();
        CoUninitialize();
    }
    int show(std::vector<XrTcCatalogItem*>& chosen) {
        return XrTcUiFilterShapesDialog(&package, {shapes[0], shapes[2]}, shapes[1]->GetID(), nullptr, chosen);
    }

    XrTcCatalog package;
    std::vector<XrTcCatalogItem*> shapes;
};

}  // namespace

TEST_F(FilterShapes, ValuesCheckAndClearShapesInThePackagesOrder) {
    struct Case {
        std::vector<std::wstring> values;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {{L"0", L"1", L""}, {1, 2}},
        {{L"1", L"1", L"1", L"1"}, {0, 1, 2}},  // an entry past the last shape is ignored
        {{L"", L"x"}, {0, 2}},                  // too few entries, or no 0/1: kept as shown
        {{L"0", L"0", L"0"}, {}},
    };
    for (const Case& c : cases) {
        xruser::push(XrEdAnswer::Values(c.values));
        std::vector<XrTcCatalogItem*> chosen{shapes[1]};  // replaced, not added to
        EXPECT_EQ(IDOK, show(chosen));
        std::vector<XrTcCatalogItem*> expected;
        for (int i : c.chosen) expected.push_back(shapes[static_cast<size_t>(i)]);
        EXPECT_EQ(expected, chosen) << xruser::describe(XrEdAnswer::Values(c.values));
    }
}

TEST_F(FilterShapes, TheUserSeesEveryShapeWithItsCheckAndTheCurrentOneWithoutAnOwner) {
    xruser::push(XrEdAnswer::Button(IDOK));
    std::vector<XrTcCatalogItem*> chosen;
    EXPECT_EQ(IDOK, show(chosen));
    EXPECT_EQ((std::vector<XrTcCatalogItem*>{shapes[0], shapes[2]}), chosen);
    ASSERT_EQ(1u, xruser::log().size());
    const XrEdShown& shown = xruser::log().back();
    EXPECT_EQ(L"dialog", shown.kind);
    EXPECT_EQ(L"XrTcUiFilterShapesDialog", shown.name);
    EXPECT_EQ(L"A=1 B=0 C=1 current=B", shown.text);
    EXPECT_FALSE(shown.hasOwner);
}

TEST_F(FilterShapes, CancelAnyOtherButtonOrNoAnswerGivesNoShapes) {
    using Answer = std::optional<XrEdAnswer>;
    for (const Answer& answer : {Answer(XrEdAnswer::Cancel()), Answer(XrEdAnswer::Button(IDCANCEL)),
                                 Answer(XrEdAnswer::Button(IDNO)), Answer()}) {
        if (answer) xruser::push(*answer);
        std::vector<XrTcCatalogItem*> chosen{shapes[0]};
        EXPECT_EQ(IDCANCEL, show(chosen)) << (answer ? xruser::describe(*answer) : L"no answer");
        EXPECT_TRUE(chosen.empty());
    }
    EXPECT_EQ(0u, xruser::pendingAnswers());

    xruser::clearLog();
    std::vector<XrTcCatalogItem*> chosen;
    EXPECT_EQ(IDCANCEL, XrTcUiFilterShapesDialog(nullptr, {}, GUID_NULL, nullptr, chosen));
    EXPECT_TRUE(xruser::log().empty());  // nothing to ask about
}
