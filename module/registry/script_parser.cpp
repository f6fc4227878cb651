/*
 * Reads the token list by recursive descent: a loop over root blocks hands each body to a reader
 * that collects values and keys, and a key with a body of its own calls that reader again. All
 * steps share one position that only moves forward, so each must consume exactly its own tokens.
 * Keywords and punctuation are recognised on the raw token; variables are expanded only
 * afterwards, in names and data. The first fault throws, and the partly built tree is discarded
 * with it.
 */
#include "registry/script_parser.h"

#include <optional>

#include "registry/script_lexer.h"

namespace registry::detail {
namespace {

struct root_word {
    std::wstring_view word;
    HKEY hive;
};

const root_word root_words[] = {
    {L"HKCR", HKEY_CLASSES_ROOT},  {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {L"HKCU", HKEY_CURRENT_USER},  {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {L"HKLM", HKEY_LOCAL_MACHINE}, {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {L"HKU", HKEY_USERS},          {L"HKEY_USERS", HKEY_USERS},
};

struct modifier_word {
    std::wstring_view word;
    key_mode mode;
};

constexpr modifier_word modifier_words[] = {
    {L"NoRemove", key_mode::no_remove},
    {L"ForceRemove", key_mode::force_remove},
    {L"Delete", key_mode::remove},
};

struct type_word {
    std::wstring_view word;
    value_kind kind;
};

constexpr type_word type_words[] = {
    {L"s", value_kind::string},
    {L"e", value_kind::expand_string},
    {L"d", value_kind::dword},
};

constexpr std::wstring_view value_word = L"val";

// The registry's own limit on one key name; deeper nesting than this is surely a broken script
// and would only cost stack.
constexpr std::size_t max_key_name = 255;
// The body of a root key counts as depth 1, so braces may nest 128 deep and the 129th is refused.
constexpr std::size_t max_depth = 128;

// Folds only a to z, so keyword matching does not vary with the locale.
wchar_t ascii_upper(wchar_t c) noexcept { return (c >= L'a' && c <= L'z') ? wchar_t(c - L'a' + L'A') : c; }

// Keywords are matched without regard to case, as script writers expect.
bool same_word(std::wstring_view a, std::wstring_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

// A quoted token matches no row, which lets 'Delete' in quotes be an ordinary key name. The result
// points into the table itself and is null when nothing fits.
template <class Table>
auto find_word(const Table& table, const token& t) -> const std::remove_extent_t<Table>* {
    if (t.quoted) return nullptr;
    for (const auto& row : table)
        if (same_word(row.word, t.text)) return &row;
    return nullptr;
}

bool is_punct(const token& t, wchar_t c) noexcept { return !t.quoted && t.text.size() == 1 && t.text[0] == c; }
bool is_any_punct(const token& t) noexcept { return is_punct(t, L'{') || is_punct(t, L'}') || is_punct(t, L'='); }
// Root and type words are not reserved here: a bare s or HKCR may still name a key.
bool is_keyword(const token& t) noexcept {
    return find_word(modifier_words, t) || (!t.quoted && same_word(t.text, value_word));
}

std::optional<DWORD> parse_dword(std::wstring_view s) noexcept {
    unsigned base = 10;
    // The prefix needs a digit after it: "0x" alone stays decimal and fails at its x, while 0x1F
    // gives 1, then 1 * 16 + 15 = 31.
    if (s.size() > 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    unsigned long long n = 0;
    for (wchar_t c : s) {
        unsigned digit;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (base == 16 && ascii_upper(c) >= L'A' && ascii_upper(c) <= L'F') digit = ascii_upper(c) - L'A' + 10;
        else return std::nullopt;
        n = n * base + digit;
        // Tested after each digit, so n is at most 0xFFFFFFFF before the next multiplication and
        // cannot overflow 64 bits: 4294967295 passes, 4294967296 is refused.
        if (n > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<DWORD>(n);
}

class parser {
public:
    parser(std::vector<token> tokens, const replacements& vars) : tokens_(std::move(tokens)), vars_(vars) {}

    // No tokens give an empty script, not an error. A root key written twice gives two blocks,
    // kept in script order.
    script run() {
        script out;
        while (const token* t = peek()) {
            ++pos_;
            const root_word* root = find_word(root_words, *t);
            if (!root) throw parse_error(t->line, L"unknown root key '" + t->text + L"'");
            const token& open = next(L"'{' after the root key");
            if (!is_punct(open, L'{')) throw parse_error(open.line, L"expected '{' after " + t->text);
            root_block block;
            block.hive = root->hive;
            parse_body(block.children, 1, open.line);
            out.push_back(std::move(block));
        }
        return out;
    }

private:
    const token* peek() const noexcept { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }

    std::size_t last_line() const noexcept { return tokens_.empty() ? 1 : tokens_.back().line; }

    // The reference stays good while the position moves on, because the token list is not changed
    // after construction.
    const token& next(std::wstring_view expected) {
        if (pos_ == tokens_.size())
            throw parse_error(last_line(), L"script ends where " + std::wstring(expected) + L" belongs");
        return tokens_[pos_++];
    }

    bool accept(wchar_t punct) noexcept {
        const token* t = peek();
        if (!t || !is_punct(*t, punct)) return false;
        ++pos_;
        return true;
    }

    // Replacement text is appended and then stepped over, so a percent sign inside it is not
    // expanded again. With A set to x%y, "%A%-%%" gives "x%y-%".
    std::wstring expand(const token& t) const {
        std::wstring out;
        const std::wstring& s = t.text;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] != L'%') {
                out += s[i++];
                continue;
            }
            const std::size_t close = s.find(L'%', i + 1);
            if (close == std::wstring::npos) throw parse_error(t.line, L"unterminated variable in '" + s + L"'");
            if (close == i + 1) {
                out += L'%';
            } else {
                const std::wstring_view name(s.data() + i + 1, close - i - 1);
                const std::wstring* value = vars_.find(name);
                if (!value) throw parse_error(t.line, L"unknown variable %" + std::wstring(name) + L"%");
                out += *value;
            }
            i = close + 1;
        }
        return out;
    }

    const token& name_token(std::wstring_view what) {
        const token& t = next(what);
        // Quoting lifts both bans, since neither test accepts a quoted token: '{' or 'val' in
        // quotes is a valid name.
        if (is_any_punct(t) || is_keyword(t))
            throw parse_error(t.line, L"expected " + std::wstring(what) + L", found '" + t.text + L"'");
        return t;
    }

    // Enters with the opening brace already consumed and returns once the matching closing one is.
    // The opening line is passed along so that a missing brace is reported where its block began.
    void parse_body(std::vector<node>& out, std::size_t depth, std::size_t open_line) {
        if (depth > max_depth) throw parse_error(open_line, L"keys are nested too deeply");
        for (;;) {
            const token* t = peek();
            if (!t) throw parse_error(open_line, L"'{' is never closed");
            if (accept(L'}')) return;
            if (!t->quoted && same_word(t->text, value_word)) {
                ++pos_;
                out.push_back(parse_value());
                continue;
            }
            key_mode mode = key_mode::plain;
            if (const modifier_word* m = find_word(modifier_words, *t)) {
                ++pos_;
                // Only one modifier is taken; a second one reaches the name check in parse_key and
                // is refused as a keyword.
                mode = m->mode;
            }
            out.push_back(parse_key(mode, depth));
        }
    }

    node parse_key(key_mode mode, std::size_t depth) {
        const token& name = name_token(L"a key name");
        node key;
        key.mode = mode;
        key.name = expand(name);
        // The checks look at the expanded name, because a replacement may be empty, too long or
        // hold a backslash, as a file path would.
        if (key.name.empty()) throw parse_error(name.line, L"empty key name");
        if (key.name.size() > max_key_name) throw parse_error(name.line, L"key name too long");
        if (key.name.find(L'\\') != std::wstring::npos)
            throw parse_error(name.line, L"key name '" + key.name + L"' holds a backslash; nest the keys instead");
        if (accept(L'=')) {
            if (mode == key_mode::remove) throw parse_error(name.line, L"a Delete key takes no value");
            key.data = parse_data();
        }
        // The body is optional. Without a brace the token is left for the enclosing body, which
        // reads it as the next entry.
        if (const token* open = peek(); open && is_punct(*open, L'{')) {
            ++pos_;
            if (mode == key_mode::remove) throw parse_error(open->line, L"a Delete key takes no body");
            parse_body(key.children, depth + 1, open->line);
        }
        return key;
    }

    // Data is mandatory here, unlike for a key: the runner dereferences a named value's data
    // without testing it.
    node parse_value() {
        const token& name = name_token(L"a value name");
        node value;
        value.is_value = true;
        value.name = expand(name);
        // The registry takes an empty name as the key's default value, which a script sets with
        // '=' after the key name instead.
        if (value.name.empty()) throw parse_error(name.line, L"empty value name");
        const token& eq = next(L"'=' after the value name");
        if (!is_punct(eq, L'=')) throw parse_error(eq.line, L"expected '=' after value " + value.name);
        value.data = parse_data();
        return value;
    }

    value_data parse_data() {
        const token& type = next(L"a value type");
        const type_word* kind = find_word(type_words, type);
        if (!kind) throw parse_error(type.line, L"unknown value type '" + type.text + L"'");
        const token& literal = next(L"a value");
        // Catches a forgotten literal, as in "= s }", before the brace is swallowed as data; a
        // quoted '}' is still accepted as text.
        if (is_any_punct(literal)) throw parse_error(literal.line, L"missing value after type " + type.text);
        value_data data;
        data.kind = kind->kind;
        if (data.kind == value_kind::dword) {
            // The number may be bare or quoted and may come from a variable, since it is expanded
            // before it is read.
            const std::optional<DWORD> n = parse_dword(expand(literal));
            if (!n) throw parse_error(literal.line, L"'" + literal.text + L"' is not a DWORD");
            data.number = *n;
        } else {
            if (!literal.quoted) throw parse_error(literal.line, L"string value '" + literal.text + L"' is not quoted");
            data.text = expand(literal);
        }
        return data;
    }

    std::vector<token> tokens_;
    // Held by reference, so the table must outlive the parser.
    const replacements& vars_;
    std::size_t pos_ = 0;
};

}  // namespace

// The tree owns copies of its strings, so neither the text nor the table is needed once this
// returns.
script parse(std::wstring_view text, const replacements& vars) { return parser(tokenize(text), vars).run(); }

}  // namespace registry::detail
