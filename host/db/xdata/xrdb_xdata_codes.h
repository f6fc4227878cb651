// The group codes of extended data and what each holds: one table for the drawing's lists,
// drawing files, automation and the result buffers that carry them.
#pragma once

enum class XrDbXDataValue { kNone, kApplication, kText, kPoint, kReal, kShort, kLong };

struct XrDbXDataCode {
    short code;
    XrDbXDataValue value;
};

inline constexpr XrDbXDataCode kXrDbXDataCodes[] = {
    {1000, XrDbXDataValue::kText},         // text
    // The application name opens each list and is no value within one; automation alone
    // hands it out and takes it as text, listed beside the values.
    {1001, XrDbXDataValue::kApplication},
    {1002, XrDbXDataValue::kText},         // brace, "{" or "}"
    {1003, XrDbXDataValue::kText},         // layer name
    {1005, XrDbXDataValue::kText},         // handle
    {1010, XrDbXDataValue::kPoint},        // point
    {1011, XrDbXDataValue::kPoint},        // world position
    {1012, XrDbXDataValue::kPoint},        // world displacement
    {1013, XrDbXDataValue::kPoint},        // world direction
    {1040, XrDbXDataValue::kReal},         // real
    {1041, XrDbXDataValue::kReal},         // distance
    {1042, XrDbXDataValue::kReal},         // scale factor
    {1070, XrDbXDataValue::kShort},        // 16-bit integer
    {1071, XrDbXDataValue::kLong},         // 32-bit integer
};

// kNone for a code extended data does not know.
constexpr XrDbXDataValue xrdbXDataValueOf(int code) {
    for (const XrDbXDataCode& c : kXrDbXDataCodes)
        if (c.code == code) return c.value;
    return XrDbXDataValue::kNone;
}
