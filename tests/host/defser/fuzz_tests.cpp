// Mutated definition texts never crash or hang the reader: each is read or refused, and what is
// read can be written again.
#include <cstdint>

#include "definition_graphs.h"

namespace defser_test {
namespace {

class FuzzTest : public GraphTest {};

// A small deterministic generator (so that a failing case can be found again).
struct Random {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    size_t below(size_t n) { return n ? next() % n : 0; }
};

std::wstring mutate(const std::wstring& text, Random& random) {
    static const wchar_t* kPieces[] = {L"<", L">", L"\"", L"&", L"<Material>", L"</body>", L"<ColourValue>",
                                       L"=\"1e99\"", L"-", L"<!DOCTYPE x>", L"&amp;", L"\uFFFF", L"<value>"};
    std::wstring out = text;
    const int edits = 1 + static_cast<int>(random.below(4));
    for (int i = 0; i < edits && !out.empty(); ++i) {
        const size_t at = random.below(out.size());
        switch (random.below(5)) {
        case 0: out.erase(at, 1 + random.below(8)); break;
        case 1: out.insert(at, kPieces[random.below(std::size(kPieces))]); break;
        case 2: out[at] = static_cast<wchar_t>(32 + random.below(95)); break;
        case 3: out.insert(at, out.substr(random.below(out.size()), random.below(200))); break;
        default: out.resize(at); break;
        }
    }
    return out;
}

TEST_F(FuzzTest, MutatedTextsAreReadOrRefused) {
    const std::wstring good = write(physicalMaterial().get()) + L"";
    std::wstring shader = write(shaderMaterial(3).get());
    Random random{20261223u};
    int readBack = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::wstring text = mutate(i % 2 ? good : shader, random);
        hostcom::variant root;
        HRESULT hr = read(text, root);
        if (SUCCEEDED(hr)) {
            ASSERT_EQ(root.vt(), VT_DISPATCH) << i;
            hostcom::bstr xml;
            ASSERT_HRESULT_SUCCEEDED(serializer_->write(root.get(), xml.put())) << i;
            ++readBack;
        } else {
            ASSERT_EQ(root.vt(), VT_EMPTY) << i;
        }
    }
    // Some mutations (in text values, white space) leave a definition.
    EXPECT_GT(readBack, 0);
}

}  // namespace
}  // namespace defser_test
