// Definition text for the fuzz tables: identifiers blanked for comparing exports, and damaged text: truncated and mutated text, elements of the wrong
// kind, huge numbers, texture references that point back, deep nesting, document type
// declarations and foreign roots, drawn from a seeded generator so that a case can be found again.
#pragma once
#include <cwctype>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace definition_fuzz {

// The text with every identifier (a GUID in braces) blanked: each export makes fresh ones.
inline std::wstring withoutIdentifiers(std::wstring text) {
    for (size_t at = text.find(L"=\"{"); at != std::wstring::npos; at = text.find(L"=\"{", at + 1))
        if (at + 40 <= text.size() && text[at + 39] == L'}') text.replace(at + 2, 38, L"{}");
    return text;
}

// A pick of the texts a mutation puts in place of a number.
const wchar_t* const kHugeNumbers[] = {L"1e39",  L"-1e39", L"3.4028235e38", L"1e308", L"2147483648", L"-2147483649",
                                       L"99999999999999999999", L"NaN", L"INF", L"-0", L"1e-46", L"0x10", L""};

// One damaged text; `refuse` is set when the damage must make any reader refuse it.
class Mutator {
public:
    explicit Mutator(std::mt19937& random) : random_(random) {}

    std::wstring mutate(std::wstring text, bool& refuse) {
        const int steps = 1 + pick(3);
        for (int i = 0; i < steps && !text.empty(); ++i) {
            // The damage that any reader refuses is drawn less often than the kinds that reach
            // the conversion.
            switch (pick(12)) {
            case 0: truncate(text), refuse = true; break;
            case 1: doctype(text), refuse = true; break;
            case 2: foreignRoot(text), refuse = true; break;
            case 3: case 4: scramble(text); break;
            case 5: case 6: renameElement(text); break;
            case 7: case 8: hugeNumber(text); break;
            case 9: case 10: cycle(text); break;
            default: nest(text); break;
            }
        }
        return text;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    size_t pickIn(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0; }

    // Cut before the last ">": no longer well-formed.
    void truncate(std::wstring& text) {
        const size_t last = text.rfind(L'>');
        if (last != std::wstring::npos) text.resize(pickIn(last));
    }
    void scramble(std::wstring& text) {
        static const wchar_t kChars[] = L"<>/\"'=& ;:a0-9.e\x00e9\xfffe";
        for (int i = 0, n = 1 + pick(5); i < n; ++i) text[pickIn(text.size())] = kChars[pickIn(sizeof kChars / sizeof *kChars - 1)];
    }
    // Positions of every "<Name" start (element names, not closing tags).
    std::vector<size_t> elementStarts(const std::wstring& text) {
        std::vector<size_t> at;
        for (size_t i = text.find(L'<'); i != std::wstring::npos; i = text.find(L'<', i + 1))
            if (i + 1 < text.size() && iswalpha(text[i + 1])) at.push_back(i + 1);
        return at;
    }
    static size_t nameEnd(const std::wstring& text, size_t start) {
        size_t end = start;
        while (end < text.size() && (iswalnum(text[end]) || text[end] == L'_')) ++end;
        return end;
    }
    // An element (opening tag only, or both tags when they match up) under another record's name.
    void renameElement(std::wstring& text) {
        const auto starts = elementStarts(text);
        if (starts.size() < 2) return;
        const size_t at = starts[pickIn(starts.size())], from = starts[pickIn(starts.size())];
        const std::wstring name = text.substr(from, nameEnd(text, from) - from);
        const std::wstring old = text.substr(at, nameEnd(text, at) - at);
        text.replace(at, old.size(), name);
        if (pick(2) == 0) {
            const size_t close = text.find(L"</" + old + L">", at);
            if (close != std::wstring::npos) text.replace(close + 2, old.size(), name);
        }
    }
    // A quoted attribute value replaced by a number out of every range.
    void hugeNumber(std::wstring& text) {
        std::vector<size_t> values;
        for (size_t i = text.find(L"=\""); i != std::wstring::npos; i = text.find(L"=\"", i + 1)) values.push_back(i + 2);
        if (values.empty()) return;
        const size_t at = values[pickIn(values.size())];
        const size_t end = text.find(L'"', at);
        if (end == std::wstring::npos) return;
        text.replace(at, end - at, kHugeNumbers[pickIn(std::size(kHugeNumbers))]);
    }
    // Some texture reference pointed at a random entry's identifier (often the entry holding it).
    void cycle(std::wstring& text) {
        std::vector<std::wstring> ids;
        for (size_t i = text.find(L"identifier=\"{"); i != std::wstring::npos; i = text.find(L"identifier=\"{", i + 1))
            ids.push_back(text.substr(i + 12, 38));
        std::vector<size_t> references;
        for (size_t i = text.find(L"Reference=\"{"); i != std::wstring::npos; i = text.find(L"Reference=\"{", i + 1))
            references.push_back(i + 11);
        if (ids.empty() || references.empty()) return;
        text.replace(references[pickIn(references.size())], 38, ids[pickIn(ids.size())]);
    }
    // Nested elements at some element boundary: records or plain wrappers, shallow to very deep.
    void nest(std::wstring& text) {
        const auto starts = elementStarts(text);
        if (starts.empty()) return;
        const size_t at = starts[pickIn(starts.size())] - 1;
        const int depth = 1 + pick(pick(2) ? 40 : 4000);
        static const wchar_t* const kOpen[] = {L"<ColourValue><value>", L"<x>", L"<MapList><textures>"};
        static const wchar_t* const kClose[] = {L"</value></ColourValue>", L"</x>", L"</textures></MapList>"};
        const size_t kind = pickIn(3);
        std::wstring open, close;
        for (int i = 0; i < depth; ++i) open += kOpen[kind], close += kClose[kind];
        text.insert(at, open + close);
    }
    void doctype(std::wstring& text) {
        const size_t root = text.find(L"<Material");
        text.insert(root == std::wstring::npos ? 0 : root,
                    pick(2) ? L"<!DOCTYPE Material [<!ENTITY e \"x\">]>" : L"<!DOCTYPE Material SYSTEM \"none.dtd\">");
    }
    // The root renamed, both tags: well-formed, but no definition.
    void foreignRoot(std::wstring& text) {
        for (const wchar_t* tag : {L"<Material", L"</Material>"}) {
            const size_t at = tag[1] == L'/' ? text.rfind(tag) : text.find(tag);
            if (at != std::wstring::npos) text.replace(at + (tag[1] == L'/' ? 2 : 1), 8, L"Catalog_");
        }
    }

    std::mt19937& random_;
};

}  // namespace definition_fuzz
