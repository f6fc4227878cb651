/*
 * Allocates, copies and frees result buffers and their strings. The type code alone decides
 * whether the value is an owned string, both on copying and on release, so a filled buffer's
 * restype must not be switched between string and other types.
 */
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "XrEdResbuf.h"
#include "resbuf_values.h"

// Strings live on the C heap so that whoever receives one can free() it.
resbuf* xrutNewRb(int type) {
    auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (rb) rb->restype = static_cast<short>(type);
    return rb;
}

int xrutRelRb(resbuf* rb) {
    if (!rb) return RTERROR;
    while (rb) {
        // The link is read before the node is freed.
        resbuf* next = rb->rbnext;
        xred::releaseValue(*rb);
        std::free(rb);
        rb = next;
    }
    return RTNORM;
}

int xrutNewString(const wchar_t* source, wchar_t*& dest) {
    dest = source ? xred::copyString(source) : nullptr;
    return dest ? RTNORM : RTERROR;
}

void xrutDelBuffer(void* buffer) { std::free(buffer); }

namespace xred {

wchar_t* copyString(const wchar_t* text) {
    // Null is copied as an empty string, so a null result here means that memory ran out.
    if (!text) text = L"";
    size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(std::malloc(bytes));
    if (copy) std::memcpy(copy, text, bytes);
    return copy;
}

// Overwrites `to` without releasing its old value, which the caller must do first. If the string
// cannot be copied, `to` is unchanged.
bool copyValue(const resbuf& from, resbuf& to) {
    if (xrResbufHoldsString(from.restype)) {
        wchar_t* text = copyString(from.resval.rstring);
        if (!text) return false;
        to.restype = from.restype;
        to.resval.rstring = text;
        return true;
    }
    to.restype = from.restype;
    to.resval = from.resval;
    return true;
}

void releaseValue(resbuf& value) {
    if (xrResbufHoldsString(value.restype)) {
        std::free(value.resval.rstring);
        // Cleared so that a second release frees null, which does nothing.
        value.resval.rstring = nullptr;
    }
}

}  // namespace xred
