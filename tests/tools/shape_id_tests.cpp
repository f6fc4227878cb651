// Catalog-ID texts as tool data and tool sites hold them.
#include <windows.h>

#include <gtest/gtest.h>

#include "tools/shape_ids.h"

namespace {
const GUID kId = {0x1B4E28BA, 0x2FA1, 0x11D2, {0x88, 0x3F, 0x00, 0x16, 0xD3, 0xCC, 0x42, 0x7E}};
}

TEST(ShapeIds, TextWithOrWithoutBracesGivesTheId) {
    for (const wchar_t* text : {L"{1B4E28BA-2FA1-11D2-883F-0016D3CC427E}", L"1B4E28BA-2FA1-11D2-883F-0016D3CC427E",
                                L"1b4e28ba-2fa1-11d2-883f-0016d3cc427e"}) {
        GUID id = GUID_NULL;
        EXPECT_TRUE(shape_id_from_text(text, id)) << text;
        EXPECT_TRUE(IsEqualGUID(kId, id)) << text;
    }
}

TEST(ShapeIds, TextThatIsNoIdGivesTheNullId) {
    const wchar_t* const texts[] = {
        nullptr,
        L"",
        L"{}",
        L"junk",
        L"{1B4E28BA-2FA1-11D2-883F-0016D3CC427E",   // one brace only: a second opening one is added
        L"1B4E28BA-2FA1-11D2-883F-0016D3CC427E}",
        L"{1B4E28BA-2FA1-11D2-883F-0016D3CC427}",   // a digit short
        L"{1B4E28BA-2FA1-11D2-883F-0016D3CC427E}x",
        L"Scripting.Dictionary",                    // a ProgID is no catalog ID
    };
    for (const wchar_t* text : texts) {
        GUID id = kId;
        EXPECT_FALSE(shape_id_from_text(text, id)) << (text ? text : L"(null)");
        EXPECT_TRUE(IsEqualGUID(GUID_NULL, id)) << (text ? text : L"(null)");
    }
}
