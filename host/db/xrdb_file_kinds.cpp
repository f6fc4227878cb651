#include "xrdb_file_kinds.h"

#include <array>

namespace {

// One entry per kind, each defined beside its serializer; see xrdb_file_format.h.
const XrDbFileKind* const kKinds[] = {
    &xrdbFileBlockKind,
    &xrdbFileLightKind,
};

// Data any object may carry, one entry each (none yet).
constexpr std::array<XrDbFilePart, 0> kParts{};

}  // namespace

// Only the exact class matches: an object of a class derived from a listed one gives null.
const XrDbFileKind* xrdbFileKindOf(const XrDbObject& obj) {
    for (const XrDbFileKind* kind : kKinds)
        if (obj.isA() == kind->desc()) return kind;
    return nullptr;
}

const XrDbFileKind* xrdbFileKindNamed(const std::wstring& name) {
    for (const XrDbFileKind* kind : kKinds)
        if (name == kind->name) return kind;
    return nullptr;
}

std::span<const XrDbFilePart> xrdbFileParts() { return {kParts.data(), kParts.size()}; }

const XrDbFilePart* xrdbFilePartNamed(const std::wstring& name) {
    for (const XrDbFilePart& part : kParts)
        if (name == part.name) return &part;
    return nullptr;
}
