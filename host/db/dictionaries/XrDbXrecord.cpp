#include "XrDbXrecord.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "db/xdata/XrResbuf.h"

namespace {

struct CodeRange {
    short first, last;
    XrDbXrecord::ValueKind kind;
};
constexpr CodeRange kCodes[] = {
    {1, 9, XrDbXrecord::kText},       {10, 18, XrDbXrecord::kPoint},   {38, 59, XrDbXrecord::kReal},
    {60, 79, XrDbXrecord::kShort},    {90, 99, XrDbXrecord::kLong},    {100, 102, XrDbXrecord::kText},
    {140, 149, XrDbXrecord::kReal},   {170, 179, XrDbXrecord::kShort}, {270, 289, XrDbXrecord::kShort},
    {300, 309, XrDbXrecord::kText},   {410, 419, XrDbXrecord::kText},
};

// Reals and points are finite; the values a kind does not use stay 0.
bool finiteValues(const XrDbXrecord::Item& item) {
    return XrGePoint3d(item.values[0], item.values[1], item.values[2]).isFinite();
}

void freeChain(resbuf* rb) {
    while (rb) {
        resbuf* next = rb->rbnext;
        if (xrResbufHoldsString(rb->restype)) std::free(rb->resval.rstring);
        std::free(rb);
        rb = next;
    }
}

}  // namespace

XrDbXrecord::ValueKind XrDbXrecord::kindOf(int code) {
    for (const CodeRange& r : kCodes)
        if (code >= r.first && code <= r.last) return r.kind;
    return kNone;
}

XrDbXrecord::XrDbXrecord() = default;
XrDbXrecord::~XrDbXrecord() = default;

const XrRxClass* XrDbXrecord::desc() {
    static const XrRxClass cls(L"dbXrecord", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbXrecord::isA() const { return desc(); }

Xr::ErrorStatus XrDbXrecord::rbChain(resbuf*& chain) const {
    chain = nullptr;
    resbuf** tail = &chain;
    for (const Item& item : items_) {
        auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
        if (!rb) {
            freeChain(chain);
            chain = nullptr;
            return Xr::eOutOfMemory;
        }
        rb->restype = item.code;
        *tail = rb;
        tail = &rb->rbnext;
        switch (kindOf(item.code)) {
        case kText: {
            auto* copy = static_cast<wchar_t*>(std::malloc((item.text.size() + 1) * sizeof(wchar_t)));
            if (!copy) {
                freeChain(chain);
                chain = nullptr;
                return Xr::eOutOfMemory;
            }
            std::wmemcpy(copy, item.text.c_str(), item.text.size() + 1);
            rb->resval.rstring = copy;
            break;
        }
        case kPoint: std::memcpy(rb->resval.rpoint, item.values, sizeof item.values); break;
        case kReal: rb->resval.rreal = item.values[0]; break;
        case kShort: rb->resval.rint = static_cast<short>(item.integer); break;
        case kLong: rb->resval.rlong = item.integer; break;
        case kNone: break;
        }
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbXrecord::setFromRbChain(const resbuf* chain) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    std::vector<Item> items;
    try {
        for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
            Item item;
            item.code = rb->restype;
            switch (kindOf(rb->restype)) {
            case kText:
                if (!rb->resval.rstring) return Xr::eInvalidInput;
                item.text = rb->resval.rstring;
                break;
            case kPoint: std::memcpy(item.values, rb->resval.rpoint, sizeof item.values); break;
            case kReal: item.values[0] = rb->resval.rreal; break;
            case kShort: item.integer = rb->resval.rint; break;
            case kLong: item.integer = rb->resval.rlong; break;
            case kNone: return Xr::eInvalidInput;
            }
            if (!finiteValues(item)) return Xr::eInvalidInput;
            items.push_back(std::move(item));
        }
    } catch (const std::bad_alloc&) {
        return Xr::eOutOfMemory;
    }
    items_.swap(items);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbXrecord::setItems(std::vector<Item> items) {
    for (const Item& item : items)
        if (kindOf(item.code) == kNone || !finiteValues(item)) return Xr::eInvalidInput;
    items_ = std::move(items);
    return Xr::eOk;
}
