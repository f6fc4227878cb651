/*
 * Replaces the string's text from a resource or from a format; a failure in either leaves it
 * empty.
 */
#include "XrString.h"

#include <cstdarg>
#include <vector>

#include "XrRxResourceInstance.h"

bool XrString::loadString(UINT id) {
    text_.clear();
    const wchar_t* resource = nullptr;
    // Length 0 asks for a read-only pointer into the resource itself: no size limit.
    int length = LoadStringW(xrrxCurrentResourceInstance(), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || !resource) return false;
    // Strings in a resource are not null-terminated, so the length has to be passed.
    text_.assign(resource, static_cast<size_t>(length));
    return true;
}

XrString& XrString::format(const wchar_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list probe;
    va_copy(probe, args);
    int needed = _vscwprintf(fmt, probe);
    va_end(probe);
    if (needed < 0) {
        text_.clear();
    } else {
        // One more for the terminator, which the assign drops: "%d" with 42 needs 2 characters and
        // a buffer of 3.
        std::vector<wchar_t> buffer(static_cast<size_t>(needed) + 1);
        _vsnwprintf(buffer.data(), buffer.size(), fmt, args);
        text_.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    return *this;
}
