#include "text_limits.h"

#include "hostcom/xml_limits.h"

namespace defser {
namespace {

// Texts and comments have no limit of their own beyond the text's.
constexpr hostcom::xml::text_limits kLimits{kMaxTextChars, kMaxElements, kMaxAttributesPerElement,
                                            kMaxAttributeChars, kMaxTextChars};

}  // namespace

std::wstring tooLong() { return L"the text is longer than " + std::to_wstring(kMaxTextChars) + L" characters"; }

std::wstring textBeyondLimits(const std::wstring& xml) {
    // A document type declaration is the reader's own refusal, with its own words.
    if (xml.find(L"<!DOCTYPE") != std::wstring::npos) return {};
    const std::wstring beyond = hostcom::xml::beyond_limits(xml, kLimits);
    return beyond.empty() ? beyond : L"the text is beyond the limits: " + beyond;
}

}  // namespace defser
