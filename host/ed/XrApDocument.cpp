#include "XrApDocument.h"

#include "resbuf_values.h"

namespace {

resbuf shortValue(short v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    return rb;
}

// What a new drawing starts with: photometric units (2) and the first model viewport (2).
// "DWGPREFIX" is not stored: it follows the database's file name.
struct Default {
    const wchar_t* name;
    short value;
};
const Default kDefaults[] = {
    {L"LIGHTINGUNITS", 2},
    {L"CVPORT", 2},
};

}  // namespace

XrApDocument::XrApDocument(const wchar_t* title) : XrApDocument(title, std::make_unique<XrDbDatabase>()) {}

XrApDocument::XrApDocument(const wchar_t* title, std::unique_ptr<XrDbDatabase> db)
    : db_(std::move(db)), title_(title ? title : L"") {
    for (const auto& d : kDefaults) vars_.emplace(d.name, shortValue(d.value));
}

XrApDocument::~XrApDocument() {
    for (auto& [name, value] : vars_) xred::releaseValue(value);
}
