/*
 * Turns the words typed after "answer" into one typed answer. A lone number is tried first as a
 * button; otherwise the first word picks a row of a table, and that row's reader gets the words
 * after it. A reader writes the answer only once its words have passed, so a refused form leaves
 * the caller's answer as it was. The table also carries the usage text that a refusal quotes, so a
 * new form needs a reader and a row placed after it.
 */
#include "answer_text.h"

#include <cwchar>

namespace shell {
namespace {

using words_t = std::vector<std::wstring>;

// Accepts a word only if wcstol consumes it to the end, so "7x" is refused. Base 0 lets the prefix
// choose the base: "0x10" gives 16 and "010" gives 8.
bool whole_int(const std::wstring& s, int& v) {
    // Without this test an empty word would pass as 0, because wcstol would stop at once on the
    // terminating null.
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    const long n = wcstol(s.c_str(), &end, 0);
    if (*end) return false;
    v = static_cast<int>(n);
    return true;
}

// Serves both spellings: parse_answer hands it the full word list for the bare "N", and the table
// hands it the words after "button".
bool read_button(const words_t& w, XrEdAnswer& out) {
    int id = 0;
    if (w.size() != 1 || !whole_int(w[0], id)) return false;
    out = XrEdAnswer::Button(id);
    return true;
}

// Accepts any number of words, none included, which gives an empty list. Each word is one entry,
// and a word typed as "" stays in the list as an empty entry, so the later entries keep their
// positions.
bool read_values(const words_t& w, XrEdAnswer& out) {
    std::vector<std::wstring> entries;
    for (const auto& word : w) entries.push_back(unquoted(word));
    out = XrEdAnswer::Values(std::move(entries));
    return true;
}

// The point has to be one word, so blanks that split it into several words make it refused.
bool read_point(const words_t& w, XrEdAnswer& out) {
    XrGePoint3d p;
    wchar_t tail = 0;
    // swscanf counts conversions only, so "(1,2,3" also returns 3 and the missing parenthesis
    // shows only in the test of the last character. The extra %lc catches text after the
    // parenthesis: "(1,2,3)4" returns 4. Three conversions imply a non-empty word, so back() is
    // valid when it is reached.
    if (w.size() != 1 || swscanf(w[0].c_str(), L"(%lf,%lf,%lf)%lc", &p.x, &p.y, &p.z, &tail) != 3 ||
        w[0].back() != L')')
        return false;
    out = XrEdAnswer::Point(p);
    return true;
}

// Lets the forms without arguments refuse extra words, so "enter now" is an error and not an
// Enter.
bool read_nothing_more(const words_t& w) { return w.empty(); }

bool read_enter(const words_t& w, XrEdAnswer& out) {
    if (!read_nothing_more(w)) return false;
    out = XrEdAnswer::Enter();
    return true;
}

bool read_cancel(const words_t& w, XrEdAnswer& out) {
    if (!read_nothing_more(w)) return false;
    out = XrEdAnswer::Cancel();
    return true;
}

// Combines the flags of names joined by plus signs; "none" skips the loop and gives 0. A repeated
// name changes nothing, since the flags are or-ed.
bool read_keys(const words_t& w, XrEdAnswer& out) {
    if (w.size() != 1) return false;
    unsigned keys = 0;
    if (w[0] != L"none") {
        size_t start = 0;
        // For "ctrl+shift" start goes 0, 5, 11 and the loop ends past the size of 10. The test is
        // <= so that "ctrl+" yields one more, empty, name to look up; with < it would be read as
        // plain "ctrl".
        while (start <= w[0].size()) {
            size_t end = w[0].find(L'+', start);
            if (end == std::wstring::npos) end = w[0].size();
            const std::wstring name = w[0].substr(start, end - start);
            unsigned flag = 0;
            for (const XrEdKeyName& k : kXrEdKeyNames)
                if (name == k.name) flag = k.flag;
            // A flag of 0 means that no name in the table matched, and one unknown name refuses
            // the whole word.
            if (!flag) return false;
            keys |= flag;
            start = end + 1;
        }
    }
    out = XrEdAnswer::Keys(keys);
    return true;
}

bool read_drop(const words_t& w, XrEdAnswer& out) {
    int x = 0, y = 0;
    wchar_t tail = 0;
    // As with a point, the %lc is there to fail: "10,60" converts two items, while "10,60x"
    // converts three and is refused.
    if (w.size() != 1 || swscanf(w[0].c_str(), L"%d,%d%lc", &x, &y, &tail) != 2) return false;
    out = XrEdAnswer::Drop(x, y);
    return true;
}

// One written form. The reader gets only the words after the form's own word, and returns false
// without touching out when they do not fit.
struct answer_form {
    const wchar_t* word;
    const wchar_t* usage;
    bool (*read)(const words_t& rest, XrEdAnswer& out);
};
// parse_answer takes the first row whose word matches exactly, letter case included. "key" and
// "keys" share a reader but have their own usage text, so a refusal repeats the word that was
// typed.
constexpr answer_form kForms[] = {
    {L"button", L"button N (1 OK, 2 Cancel, 6 Yes, 7 No, or a task-dialog button id)", read_button},
    {L"values", L"values TEXT... (\"\" keeps a value)", read_values},
    {L"point", L"point (x,y,z)", read_point},
    {L"enter", L"enter", read_enter},
    {L"cancel", L"cancel", read_cancel},
    {L"key", L"key ctrl|shift|ctrl+shift|none", read_keys},
    {L"keys", L"keys ctrl|shift|ctrl+shift|none", read_keys},
    {L"drop", L"drop X,Y (pixels)", read_drop},
};

}  // namespace

// Removes one pair of equal quotes, single or double. The size test keeps a lone quote character
// as it is, since it would otherwise count as both the opening and the closing one; a word with
// different quotes at its ends is also kept.
std::wstring unquoted(const std::wstring& v) {
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

bool parse_answer(const std::vector<std::wstring>& words, XrEdAnswer& out, std::wstring& why) {
    // Cleared first so that a text from an earlier refusal does not survive a success.
    why.clear();
    if (words.empty()) {
        why = L"an answer is needed";
        return false;
    }
    // This cannot take words away from the table: it needs exactly one word that is a number, and
    // no form's word is one. "button 7" has two words and goes on to the table.
    if (read_button(words, out)) return true;  // "answer N" is a button
    for (const answer_form& f : kForms) {
        if (words[0] != f.word) continue;
        // For "point (0,0,1)" the reader sees the single word "(0,0,1)". Once a form's word has
        // matched, a failure ends the search, so the user gets that form's usage and not the
        // general list.
        if (f.read(words_t(words.begin() + 1, words.end()), out)) return true;
        why = std::wstring(L"written ") + f.usage;
        return false;
    }
    why = L"answers are N, button, values, point, enter, cancel, key or drop";
    return false;
}

}  // namespace shell
