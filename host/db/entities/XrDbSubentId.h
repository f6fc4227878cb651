// A part of an entity by kind and index: faces of solids, surfaces and sub-d meshes are
// numbered from 1; index 0 names no part.
#pragma once
#include <cstdint>

namespace XrDb {
enum SubentType { kNullSubentType = 0, kFaceSubentType = 1, kEdgeSubentType = 2, kVertexSubentType = 3 };
}

class XrDbSubentId {
public:
    constexpr XrDbSubentId() = default;
    constexpr XrDbSubentId(XrDb::SubentType type, std::int64_t index) : type_(type), index_(index) {}
    constexpr XrDb::SubentType type() const { return type_; }
    constexpr std::int64_t index() const { return index_; }
    constexpr bool operator==(const XrDbSubentId& o) const { return type_ == o.type_ && index_ == o.index_; }

private:
    XrDb::SubentType type_ = XrDb::kNullSubentType;
    std::int64_t index_ = 0;
};
