/*
 * Walks the text once with a single index, skipping blanks and cutting a quoted or bare token at
 * any other character, while a line counter keeps pace so that tokens and errors can name their
 * line.
 */
#include "registry/script_lexer.h"

#include "registry/script_model.h"

namespace registry::detail {
namespace {

constexpr wchar_t quote = L'\'';

bool is_blank(wchar_t c) noexcept {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v' ||
           c == 0xFEFF;  // a stray byte-order mark is blank
}

}  // namespace

std::vector<token> tokenize(std::wstring_view text) {
    std::vector<token> tokens;
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        if (c == L'\n') ++line;
        if (is_blank(c)) {
            ++i;
            continue;
        }
        token t;
        t.line = line;
        if (c == quote) {
            t.quoted = true;
            ++i;
            for (;;) {
                if (i == text.size()) throw parse_error(t.line, L"unterminated quoted string");
                const wchar_t q = text[i++];
                if (q == quote) {
                    // A doubled quote adds one quote and reading goes on; a single one ends the
                    // token. So 'it''s' gives it's, and '' alone gives an empty token.
                    if (i < text.size() && text[i] == quote) {
                        t.text += quote;
                        ++i;
                        continue;
                    }
                    break;
                }
                // Keeps later line numbers right when a string spans lines; the token itself keeps
                // the line of its opening quote.
                if (q == L'\n') ++line;
                t.text += q;
            }
        } else {
            while (i < text.size() && !is_blank(text[i])) {
                if (text[i] == quote) throw parse_error(line, L"quote inside the bare token '" + t.text + L"'");
                t.text += text[i++];
            }
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

}  // namespace registry::detail
