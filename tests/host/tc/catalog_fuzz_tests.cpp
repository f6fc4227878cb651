// Catalog files mutated from one the host wrote (fixed seed): a refused file changes nothing, in
// memory or on disk, and an accepted one saves and loads back the same.
#include <random>
#include <string>
#include <vector>

#include "tc_fixture.h"

using tctest::CatalogTest;

namespace {

constexpr int kCases = 2000;

// A catalog as the host writes it: a palette of tools with images, an overlay and tool data.
void add_catalog(XrTcManager* m, const wchar_t* name, int tools) {
    auto* catalog = new XrTcCatalog();
    catalog->SetID(tctest::new_guid());
    catalog->SetName(name);
    catalog->SetDescription(L"a <b> & \"c\"");
    auto* palette = new XrTcPalette();
    palette->SetID(tctest::new_guid());
    palette->SetName(L"Palette");
    palette->GetImageList()->Add({L"RCDATA_32_CAMERA_TOOL", L"XrTpCatalogRes.dll", 32, 32});
    ASSERT_EQ(Xr::eOk, catalog->AddChild(palette));
    for (int i = 0; i < tools; ++i) {
        auto* tool = new XrTcTool();
        tool->SetID(tctest::new_guid());
        tool->SetName(L"Tool " + std::to_wstring(i));
        tool->SetStockToolID(tctest::new_guid());
        tool->SetToolType(1);
        tool->GetImageList()->Add({L"RCDATA_16_SPOT", L"XrTpCatalogRes.dll", 16, 16});
        if (i == 1) tool->SetOverlayImageInfo({L"RCDATA_64_WEBLIGHT_BADGE", L"XrTpCatalogRes.dll", 32, 32});
        ASSERT_EQ(Xr::eOk, tool->SetToolData(tctest::parse_xml(L"<ToolData><Light><LightType PropertyValue=\"3\"/>"
                                                               L"<Note>kept  text</Note></Light></ToolData>").get()));
        ASSERT_EQ(Xr::eOk, palette->AddChild(tool));
    }
    ASSERT_EQ(Xr::eOk, m->AddCatalog(catalog));
}

// The spans of every attribute value in `text` (between the quotes).
std::vector<std::pair<size_t, size_t>> attribute_values(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t at = text.find("=\""); at != std::string::npos; at = text.find("=\"", at + 1)) {
        size_t end = text.find('"', at + 2);
        if (end == std::string::npos) break;
        spans.emplace_back(at + 2, end);
    }
    return spans;
}

std::string mutated(const std::string& base, std::mt19937& random) {
    static const char* const values[] = {"-1", "0", "1", "65535", "65536", "x", "", "2147483648", " 7", "1e3", "-0",
                                         "{00000000-0000-0000-0000-000000000000}",
                                         "{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F0A}", "{5B0B7E2A-9C1D-4E55}", "9", "3",
                                         "4", "2", "32"};
    static const char* const pieces[] = {"<Item type=\"2\" id=\"{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F0B}\"/>",
                                         "&amp;", "&#13;", "&#x1F600;", "<!DOCTYPE x>", "<![CDATA[z]]>", "<Name>n</Name>",
                                         "<Image resource=\"r\" module=\"m\" width=\"1\" height=\"1\"/>", "<", ">", "\"",
                                         "<!-- c -->", "\r\n", " position=\"5\"", "<Other/>", "<ToolData/>"};
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::string text = base;
    const int steps = 1 + static_cast<int>(pick(3));
    for (int step = 0; step < steps && !text.empty(); ++step) {
        switch (pick(5)) {
        case 0: {  // an attribute value replaced, often by another attribute's value (a shared id)
            auto spans = attribute_values(text);
            if (spans.empty()) break;
            auto [from, to] = spans[pick(spans.size())];
            std::string value = values[pick(std::size(values))];
            if (pick(3) == 0) {
                auto [f, t] = spans[pick(spans.size())];
                value = text.substr(f, t - f);
            }
            text.replace(from, to - from, value);
            break;
        }
        case 1: {  // a span deleted
            size_t from = pick(text.size());
            text.erase(from, 1 + pick(40));
            break;
        }
        case 2: {  // an element (or what starts like one) copied next to itself
            size_t from = text.find("<Item", pick(text.size()));
            if (from == std::string::npos) break;
            size_t to = text.find("</Item>", from);
            if (to == std::string::npos) break;
            text.insert(to + 7, text.substr(from, to + 7 - from));
            break;
        }
        case 3: text.insert(pick(text.size()), pieces[pick(std::size(pieces))]); break;
        default: text[pick(text.size())] = static_cast<char>(' ' + pick(95)); break;
        }
    }
    return text;
}

TEST_F(CatalogTest, MutatedCatalogFilesAreRefusedWithoutChangeOrLoadAndSaveBackTheSame) {
    XrTcManager* m = manager();
    add_catalog(m, L"Base", 1);
    add_catalog(m, L"Sample", 3);
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1)) << m->LastMessage();
    const std::wstring folder = kind_folder(3);
    // The second catalog's file is the one mutated; the first stays beside it.
    const std::wstring basePath = folder + L"\\" + tctest::guid_text(m->CatalogAt(3, 0)->GetID()) + L".xml";
    const std::string base = tctest::read_file(basePath);
    const std::string sample = tctest::read_file(folder + L"\\" + tctest::guid_text(m->CatalogAt(3, 1)->GetID()) + L".xml");
    DeleteFileW((folder + L"\\" + tctest::guid_text(m->CatalogAt(3, 1)->GetID()) + L".xml").c_str());
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 1)) << m->LastMessage();
    const std::wstring baseline = tctest::dump_all(m);
    // Named to sort after the catalog files, so that the base file is always read first.
    const std::wstring fuzzPath = folder + L"\\~fuzz.xml";

    std::mt19937 random(20270104);
    int accepted = 0, refused = 0;
    bool accepted_last = false;
    for (int i = 0; i < kCases && !HasFailure(); ++i) {
        const std::string text = mutated(sample, random);
        // After a refusal the folder holds the base file as it was: only the mutated one changes.
        if (i == 0 || accepted_last) {
            remove_all_xml(folder);
            tctest::write_file(basePath, base);
        }
        tctest::write_file(fuzzPath, text);
        const Xr::ErrorStatus status = m->LoadCatalogs(3, 1);
        accepted_last = status == Xr::eOk;
        if (status != Xr::eOk) {
            ++refused;
            EXPECT_EQ(Xr::eInvalidInput, status) << text;
            const std::wstring message = m->LastMessage();
            EXPECT_NE(std::wstring::npos, message.find(L"~fuzz.xml")) << message;
            EXPECT_EQ(baseline, tctest::dump_all(m)) << text;
            if (refused % 4 == 1) {  // a save beside it leaves it as it is
                ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1)) << m->LastMessage();
                EXPECT_EQ(text, tctest::read_file(fuzzPath)) << "a refused file stays as it was";
                EXPECT_EQ(base, tctest::read_file(basePath));
            }
            continue;
        }
        ++accepted;
        const std::wstring loaded = tctest::dump_all(m);
        ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1)) << m->LastMessage() << "\n" << text;
        ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 1)) << m->LastMessage() << "\n" << text;
        EXPECT_EQ(loaded, tctest::dump_all(m)) << text;
    }
    remove_all_xml(folder);
    // Both outcomes are met often enough for the table to mean something.
    EXPECT_GT(accepted, kCases / 20);
    EXPECT_GT(refused, kCases / 4);
}

}  // namespace
