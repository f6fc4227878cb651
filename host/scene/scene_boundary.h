// Nothing thrown inside the scene library leaves one of its exports: a failure becomes the
// export's failure answer.
#pragma once
#include <utility>

namespace xrscene {
template <class R, class F>
R guarded(R failure, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return failure;
    }
}
}  // namespace xrscene
