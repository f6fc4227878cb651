// The database's distance text conversion and the colour a colour value stands for.
#include <gtest/gtest.h>

#include "db/color/xrdb_color_resolve.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "db/units/xrdb_units.h"

namespace {

// Checks two conversions against tables of expected results: distance text to a double, and a
// colour value to red, green and blue. Both report through a status and write through output
// arguments. The tests preset those outputs with recognisable values, so a refused input can be
// shown to leave them alone. The colour tests go through resolve, and those that need an entity
// append a light to a database of their own and refer to it by id.
constexpr int kNorm = 5100;
// The status for refused text, for a mode that is not accepted and for null arguments alike.
constexpr int kError = -5001;

TEST(DistanceText, DecimalFormWithSurroundingWhiteSpaceOnly) {
    struct Case {
        const wchar_t* text;
        bool ok;
        double value;
    };
    // Refused rows carry 0 only as a filler, since the loop expects the preset -42 for them.
    // "1e999" is well formed but beyond the range of a double, and "1 2" shows that white space
    // may surround a number but not divide it.
    const Case cases[] = {
        {L" 12.5 ", true, 12.5}, {L"1e3", true, 1000},  {L"-.5", true, -0.5},   {L"+2.", true, 2},
        {L"\t7E-1\n", true, 0.7}, {L"0", true, 0},       {L"12x", false, 0},    {L"", false, 0},
        {L"   ", false, 0},       {L"1 2", false, 0},    {L"1e", false, 0},     {L".", false, 0},
        {L"0x10", false, 0},      {L"inf", false, 0},    {L"1e999", false, 0},  {L"--1", false, 0},
        {L"1,5", false, 0},       {L"200LM", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        // No row yields -42, so finding it afterwards proves nothing was written.
        double value = -42;
        EXPECT_EQ(c.ok ? kNorm : kError, xrdbDisToF(c.text, 2, &value));
        EXPECT_EQ(c.ok ? c.value : -42, value);
    }
}

TEST(DistanceText, OtherModesAndNullArgumentsAreRefused) {
    double value = -42;
    // Mode 2 accepts this number in the test above, so only the mode can be the reason for the
    // refusal.
    EXPECT_EQ(kError, xrdbDisToF(L"12.5", 4, &value));
    EXPECT_EQ(kError, xrdbDisToF(nullptr, 2, &value));
    EXPECT_EQ(-42, value);
    EXPECT_EQ(kError, xrdbDisToF(L"12.5", 2, nullptr));
}

// The defaults are three different values, so Rgb{} stands for "not written" and a swap of
// channels would show in a comparison.
struct Rgb {
    std::uint8_t r = 1, g = 2, b = 3;
    bool operator==(const Rgb&) const = default;
};

// Passes the channels by reference, so on a failure the caller still sees whatever out held before
// the call.
Xr::ErrorStatus resolve(const XrCmColor& color, XrDbObjectId id, Rgb& out) {
    return xrcmResolveEffectiveColorToRGB(color, id, out.r, out.g, out.b);
}

XrCmColor indexColor(std::int16_t index) {
    XrCmColor c;
    c.setColorIndex(index);
    return c;
}

TEST(ColorResolve, TrueAndIndexColours) {
    XrCmColor truecolor;
    truecolor.setRGB(12, 200, 34);
    struct Case {
        XrCmColor color;
        Rgb rgb;
    };
    const Case cases[] = {
        {truecolor, {12, 200, 34}},
        {indexColor(1), {255, 0, 0}},       {indexColor(2), {255, 255, 0}},   {indexColor(3), {0, 255, 0}},
        {indexColor(5), {0, 0, 255}},       {indexColor(7), {255, 255, 255}}, {indexColor(8), {128, 128, 128}},
        {indexColor(9), {192, 192, 192}},   {indexColor(10), {255, 0, 0}},    {indexColor(255), {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color.color());
        Rgb out;
        ASSERT_EQ(Xr::eOk, resolve(c.color, XrDbObjectId(), out));
        EXPECT_TRUE(c.rgb == out);
    }
    // The hue rows run from red round the wheel: index 90 is a full green, 170 a full blue.
    Rgb green, blue;
    // The status is not looked at here: a failed call would leave 1, 2, 3 in place and the
    // comparison below would fail.
    resolve(indexColor(90), XrDbObjectId(), green);
    resolve(indexColor(170), XrDbObjectId(), blue);
    EXPECT_TRUE((Rgb{0, 255, 0}) == green);
    EXPECT_TRUE((Rgb{0, 0, 255}) == blue);
}

TEST(ColorResolve, ByLayerAndByBlockAreWhite) {
    XrDbDatabase db;
    auto* light = new XrDbLight;
    XrDbObjectId id;
    {
        // The scope ends the write access to model space once the light is in. From then on the
        // test reaches the light through id and never deletes it itself.
        XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
        ASSERT_TRUE(modelSpace);
        ASSERT_EQ(Xr::eOk, modelSpace->appendXrDbEntity(id, light));
    }
    for (XrCmColor::Method method : {XrCmColor::kByLayer, XrCmColor::kByBlock}) {
        SCOPED_TRACE(int(method));
        XrCmColor color(method);
        Rgb nullId, entity;
        EXPECT_EQ(Xr::eOk, resolve(color, XrDbObjectId(), nullId));
        EXPECT_TRUE((Rgb{255, 255, 255}) == nullId);
        // Also while the caller holds the entity open for write.
        XrDbObjectPointer<XrDbLight> open(id, XrDb::kForWrite);
        EXPECT_EQ(Xr::eOk, resolve(color, id, entity));
        EXPECT_TRUE((Rgb{255, 255, 255}) == entity);
    }
}

TEST(ColorResolve, WhatHasNoColourLeavesTheChannels) {
    XrDbDatabase db;
    auto* light = new XrDbLight;
    XrDbObjectId id;
    {
        XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
        ASSERT_TRUE(modelSpace);
        ASSERT_EQ(Xr::eOk, modelSpace->appendXrDbEntity(id, light));
    }
    {
        XrDbObjectPointer<XrDbLight> open(id, XrDb::kForWrite);
        // Erasing does not make the id null. The resolver can still follow it and has to answer
        // eWasErased, although a by-layer colour with a null id resolves to white.
        ASSERT_EQ(Xr::eOk, open->erase());
    }
    // One Rgb serves all three failing calls, so the last comparison shows that none of them wrote
    // a channel.
    Rgb out;
    EXPECT_EQ(Xr::eNotApplicable, resolve(XrCmColor(XrCmColor::kNone), XrDbObjectId(), out));
    EXPECT_EQ(Xr::eWasErased, resolve(XrCmColor(XrCmColor::kByLayer), id, out));
    XrCmColor zeroIndex;
    zeroIndex.setColor(0xC3000000u);
    EXPECT_EQ(Xr::eInvalidInput, resolve(zeroIndex, XrDbObjectId(), out));
    EXPECT_TRUE(Rgb{} == out);
}

}  // namespace
