// Jigs and the direction prompt answered by the scripted user; the command line that
// xrutPrintf writes to; the floating-windows hook.
#include <string>
#include <vector>

#include "db/lights/XrDbLight.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdJig.h"
#include "hosted_fixture.h"

namespace {

// Takes each sampled point; answers what the sampler was told to answer for an unchanged point.
class PointJig : public XrEdJig {
public:
    DragStatus sampler() override {
        ++samples;
        XrGePoint3d p;
        const DragStatus got = withBase ? acquirePoint(p, base) : acquirePoint(p);
        if (got != kNormal) return got;
        if (p.isEqualTo(point)) return kNoChange;
        point = p;
        return kNormal;
    }
    bool update() override {
        ++updates;
        return true;
    }
    XrDbEntity* entity() const override { return const_cast<XrDbLight*>(&light); }

    XrDbLight light;
    XrGePoint3d point, base;
    bool withBase = false;
    int samples = 0, updates = 0;
};

using Jig = HostedTest;

TEST_F(Jig, DragAnswersByTheUsersAnswerAndUpdatesOnlyForAPoint) {
    const struct {
        XrEdAnswer answer;
        XrEdJig::DragStatus status;
        int updates;
    } cases[] = {
        {XrEdAnswer::Point({1, 2, 3}), XrEdJig::kNormal, 1},
        {XrEdAnswer::Point({0, 0, 0}), XrEdJig::kNormal, 1},  // unchanged: the click still stands
        {XrEdAnswer::Enter(), XrEdJig::kNull, 0},
        {XrEdAnswer::Cancel(), XrEdJig::kCancel, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(xruser::describe(c.answer));
        PointJig jig;
        jig.setDispPrompt(L"\nWhere: ");
        const int draws = xredJigDrawCount();
        xruser::push(c.answer);
        EXPECT_EQ(c.status, jig.drag());
        EXPECT_EQ(c.updates, jig.updates);
        EXPECT_EQ(draws + c.updates, xredJigDrawCount()) << "the entity is drawn after each update";
    }
}

TEST_F(Jig, AnUnansweredPromptCancelsAndIsLoggedWithItsPromptAndBase) {
    PointJig jig;
    jig.withBase = true;
    jig.base = XrGePoint3d(4, 5, 6);
    jig.setDispPrompt(L"\nPick the target: ");
    EXPECT_EQ(XrEdJig::kCancel, jig.drag());
    ASSERT_EQ(1u, xruser::log().size());
    const XrEdShown& shown = xruser::log()[0];
    EXPECT_EQ(L"point", shown.kind);
    EXPECT_NE(std::wstring::npos, shown.text.find(L"Pick the target"));
    EXPECT_TRUE(shown.hasBase);
    EXPECT_TRUE(shown.base.isEqualTo(jig.base));
    EXPECT_EQ(XrEdAnswerSource::kSafe, shown.source);
}

TEST_F(Jig, AcquirePointWithoutBaseShowsNoRubberBand) {
    PointJig jig;
    jig.setUserInputControls(0x1082);
    xruser::push(XrEdAnswer::Point({7, 8, 9}));
    ASSERT_EQ(XrEdJig::kNormal, jig.drag());
    EXPECT_TRUE(jig.point.isEqualTo({7, 8, 9}));
    EXPECT_FALSE(xruser::log().at(0).hasBase);
    EXPECT_EQ(0x1082u, jig.userInputControls());
}

using Direction = HostedTest;

TEST_F(Direction, FromNothingAsksFromThenToFromIt) {
    xruser::push(XrEdAnswer::Point({1, 1, 1}));
    xruser::push(XrEdAnswer::Point({1, 1, -4}));
    XrGeVector3d d;
    XrGePoint3d from, to;
    ASSERT_TRUE(JigUtil::GetVectorDirection(d, from, to));
    EXPECT_TRUE(from.isEqualTo({1, 1, 1}));
    EXPECT_TRUE(to.isEqualTo({1, 1, -4}));
    EXPECT_TRUE(d.isEqualTo({0, 0, -5}));
    ASSERT_EQ(2u, xruser::log().size());
    EXPECT_FALSE(xruser::log()[0].hasBase);
    EXPECT_TRUE(xruser::log()[1].hasBase);
    EXPECT_TRUE(xruser::log()[1].base.isEqualTo(from));
}

TEST_F(Direction, FromAGivenPointAsksOnlyTo) {
    xruser::push(XrEdAnswer::Point({3, 0, 0}));
    XrGeVector3d d;
    XrGePoint3d to;
    ASSERT_TRUE(JigUtil::GetVectorDirection(XrGePoint3d(1, 0, 0), d, to));
    EXPECT_TRUE(d.isEqualTo({2, 0, 0}));
    EXPECT_EQ(1u, xruser::log().size());
}

TEST_F(Direction, FailsOnCancelEnterOrNoLengthAndKeepsTheOutputs) {
    const std::vector<std::vector<XrEdAnswer>> scripts = {
        {XrEdAnswer::Cancel()},
        {XrEdAnswer::Enter()},
        {XrEdAnswer::Point({1, 2, 3}), XrEdAnswer::Enter()},
        {XrEdAnswer::Point({1, 2, 3}), XrEdAnswer::Point({1, 2, 3})},
        {},  // unanswered
    };
    for (const auto& script : scripts) {
        xruser::clearAnswers();
        for (const XrEdAnswer& a : script) xruser::push(a);
        XrGeVector3d d(9, 9, 9);
        XrGePoint3d from(9, 9, 9), to(9, 9, 9);
        EXPECT_FALSE(JigUtil::GetVectorDirection(d, from, to)) << script.size();
        EXPECT_TRUE(from.isEqualTo({9, 9, 9}) && to.isEqualTo({9, 9, 9}) && d.isEqualTo({9, 9, 9}));
    }
}

class CommandLine : public HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        xredClearCommandLineLog();
    }
    void TearDown() override {
        xredClearCommandLineLog();
        HostedTest::TearDown();
    }
};

TEST_F(CommandLine, PrintfWritesLinesSplitAtNewlines) {
    EXPECT_EQ(14, xrutPrintf(L"\nLight %ls: %d", L"one", 42));
    xrutPrintf(L" added");
    xrutPrintf(L"\nnext\n\nlast");
    EXPECT_EQ((std::vector<std::wstring>{L"Light one: 42 added", L"next", L"last"}), xredCommandLineLog());
    xredPostCommandPrompt();
    xrutPrintf(L"after");
    EXPECT_EQ(L"after", xredCommandLineLog().back()) << "the prompt line is finished";
    EXPECT_EQ(-1, xrutPrintf(nullptr));
}

TEST_F(CommandLine, LongTextIsWrittenWhole) {
    const std::wstring text(5000, L'x');
    EXPECT_EQ(5000, xrutPrintf(L"%ls", text.c_str()));
    EXPECT_EQ(text, xredCommandLineLog().back());
}

TEST(FloatingWindowsHook, EachDisableIsUndoneByOneEnable) {
    ASSERT_EQ(0, xredFloatingWindowsHookDisables());
    EnableFloatingWindowsHook(true);
    EXPECT_EQ(0, xredFloatingWindowsHookDisables()) << "an enable without a disable changes nothing";
    EnableFloatingWindowsHook(false);
    EnableFloatingWindowsHook(false);
    EXPECT_EQ(2, xredFloatingWindowsHookDisables());
    EnableFloatingWindowsHook(true);
    EnableFloatingWindowsHook(true);
    EXPECT_EQ(0, xredFloatingWindowsHookDisables());
}

}  // namespace
