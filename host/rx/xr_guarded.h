// Nothing thrown inside a host library leaves one of its exports: a failure becomes the
// export's failure answer.
#pragma once
#include <utility>

namespace xrrx {
template <class R, class F>
R guarded(R failure, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return failure;
    }
}
}  // namespace xrrx
