// The camera property table run through both of its sides: every case puts one value into a
// camera wrapper and into a camera tool, each reached by the DISPID its row gives it, and expects
// the same answer and the same value read back (or, for a refused value, nothing changed).
#include <cmath>
#include <limits>
#include <string>

#include "camera_fixture.h"
#include "common/camera_properties.h"
#include "dispatch_by_id.h"
#include "tool_fixture.h"

namespace {

namespace cam = camera_properties;
using namespace dispatch_by_id;

// The value is a function and not a stored variant, so the table stays constant and each run of a
// case builds a fresh one. The lambdas capture nothing, which is what lets them convert to a plain
// function pointer.
struct agreed_case {
    const wchar_t* property;
    com::unique_variant (*value)();
    HRESULT answer;
};

const agreed_case kAgreedCases[] = {
    {L"IsPlotable", [] { return flag(true); }, S_OK},
    {L"IsPlotable", [] { return flag(false); }, S_OK},
    {L"FrontPlane", [] { return real(5); }, S_OK},
    {L"FrontPlane", [] { return real(std::numeric_limits<double>::quiet_NaN()); }, E_INVALIDARG},
    {L"BackPlane", [] { return real(-20); }, S_OK},
    {L"BackPlane", [] { return real(HUGE_VAL); }, E_INVALIDARG},
};

// Compares the text and not the pointers, and gives null when no row has the name. The result
// points into kRows itself, so it stays good after the call.
const cam::row* row_named(const wchar_t* name) {
    for (const cam::row& r : cam::kRows)
        if (std::wstring(r.name) == name) return &r;
    return nullptr;
}

using CameraTableTest = CameraWrapperTest;

TEST_F(CameraTableTest, EveryRowNamesTheMembersItsDispidsNameOnBothSides) {
    for (const cam::row& r : cam::kRows) {
        // An id of 0 marks a side that has no such member, so there is no name to look up for it.
        if (r.id) {
            EXPECT_EQ(std::wstring(r.name), name_of(dispid::camera::kNames, r.id));
        }
        if (r.tool_id) {
            EXPECT_EQ(std::wstring(r.name), name_of(dispid::camera_tool::kNames, r.tool_id));
        }
        // Checked in both directions: a row without an id must have form none, and a row with one
        // must not.
        EXPECT_EQ(r.id == 0, r.wrapper_form == cam::form::none) << r.name;
        EXPECT_EQ(r.tool_id == 0, r.tool_form == cam::form::none) << r.name;
    }
    // The reverse of the loop above: a camera member added to kNames without a row fails here.
    // Only the wrapper's names are checked this way.
    for (const dispid::dispid_name& n : dispid::camera::kNames) EXPECT_TRUE(row_named(n.name)) << n.name;
}

TEST_F(CameraTableTest, BothSidesAnswerAndKeepAValueAlikeWhereTheTableSaysTheyAgree) {
    int made = 0;
    for (const agreed_case& c : kAgreedCases) {
        SCOPED_TRACE(testing::Message() << std::string(c.property, c.property + wcslen(c.property)));
        const cam::row* r = row_named(c.property);
        ASSERT_TRUE(r && r->id && r->tool_id);
        // Each case gets its own camera, Table1, Table2 and so on, so that no value is left over
        // from the case before and the names don't clash.
        com::com_ptr<IDispatch> wrapper = wrapper_of(add_camera((L"Table" + std::to_wstring(++made)).c_str(), {0, -100, 0}, {0, 0, 0})).try_query<IDispatch>();
        com::com_ptr<IDispatch> tool = tooltest::new_camera_tool().try_query<IDispatch>();
        ASSERT_TRUE(wrapper && tool);
        // Read before the put, for the refused cases: after NaN is put to FrontPlane, each side
        // must still answer what it answered here.
        const com::unique_variant wrapper_before = get_by_id(wrapper.get(), r->id);
        const com::unique_variant tool_before = get_by_id(tool.get(), r->tool_id);
        const com::unique_variant value = c.value();
        EXPECT_EQ(c.answer, put_by_id(wrapper.get(), r->id, *value.get()));
        EXPECT_EQ(c.answer, put_by_id(tool.get(), r->tool_id, *value.get()));
        const com::unique_variant on_wrapper = get_by_id(wrapper.get(), r->id);
        const com::unique_variant on_tool = get_by_id(tool.get(), r->tool_id);
        if (SUCCEEDED(c.answer)) {
            EXPECT_TRUE(same(*on_wrapper.get(), *value.get()));
            EXPECT_TRUE(same(*on_tool.get(), *value.get()));
        } else {
            EXPECT_TRUE(same(*on_wrapper.get(), *wrapper_before.get()));
            EXPECT_TRUE(same(*on_tool.get(), *tool_before.get()));
        }
    }
}

}  // namespace
