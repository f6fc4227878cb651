#include "velo_xdata.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>

#include "db/materials/XrDbMaterial.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrEdResbuf.h"

namespace mxml {
namespace {

struct Default {
    short code;
    int value;
    const wchar_t* text;
};
// Items 0 to 6 of a new list, in order.
constexpr Default kDefaults[] = {
    {1001, 0, kVeloApp}, {1070, -1, nullptr}, {1070, 3, nullptr}, {1070, 0, nullptr},
    {1000, 0, L""},      {1071, 0, nullptr},  {1070, 0, nullptr},
};

struct ChainDeleter {
    void operator()(resbuf* rb) const { xrutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

const Default& defaultOf(VeloItem item) { return kDefaults[static_cast<int>(item)]; }

wchar_t* copyText(const wchar_t* text) {
    size_t n = std::wcslen(text) + 1;
    auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (!copy) throw std::bad_alloc();
    std::wmemcpy(copy, text, n);
    return copy;
}

Chain defaultChain() {
    Chain head;
    resbuf* tail = nullptr;
    for (const Default& d : kDefaults) {
        resbuf* rb = xrutNewRb(d.code);
        if (!rb) throw std::bad_alloc();
        if (tail) tail->rbnext = rb; else head.reset(rb);
        tail = rb;
        if (d.text) rb->resval.rstring = copyText(d.text);
        else if (d.code == 1071) rb->resval.rlong = d.value;
        else rb->resval.rint = static_cast<short>(d.value);
    }
    return head;
}

// The buffer at the item's position when its group code is the expected one.
resbuf* itemIn(resbuf* chain, VeloItem item) {
    resbuf* rb = chain;
    for (int i = 0; rb && i < static_cast<int>(item); ++i) rb = rb->rbnext;
    return rb && rb->restype == defaultOf(item).code ? rb : nullptr;
}

template <class Change>
bool changeItem(XrDbMaterial& material, VeloItem item, Change change) {
    Chain chain(material.xData(kVeloApp));
    if (!chain) {
        if (XrDbDatabase* db = material.database(); db && xrdbRegApp(db, kVeloApp) != Xr::eOk) return false;
        chain = defaultChain();
    }
    resbuf* rb = itemIn(chain.get(), item);
    if (!rb) return false;
    change(*rb);
    return material.setXData(chain.get()) == Xr::eOk;
}

}  // namespace

int veloInt(const XrDbMaterial& material, VeloItem item) {
    Chain chain(material.xData(kVeloApp));
    const resbuf* rb = itemIn(chain.get(), item);
    if (!rb) return item == VeloItem::kValue2 ? 3 : 0;
    return rb->restype == 1071 ? rb->resval.rlong : rb->resval.rint;
}

std::wstring veloText(const XrDbMaterial& material, VeloItem item) {
    Chain chain(material.xData(kVeloApp));
    const resbuf* rb = itemIn(chain.get(), item);
    return rb && rb->resval.rstring ? std::wstring(rb->resval.rstring) : std::wstring();
}

bool setVeloInt(XrDbMaterial& material, VeloItem item, int value) {
    return changeItem(material, item, [&](resbuf& rb) {
        if (rb.restype == 1071) rb.resval.rlong = value;
        else rb.resval.rint = static_cast<short>(value);
    });
}

bool setVeloText(XrDbMaterial& material, VeloItem item, const std::wstring& value) {
    return changeItem(material, item, [&](resbuf& rb) {
        wchar_t* copy = copyText(value.c_str());
        std::free(rb.resval.rstring);
        rb.resval.rstring = copy;
    });
}

bool setVeloFlag(XrDbMaterial& material, int bit, bool on) {
    return changeItem(material, VeloItem::kFlags, [&](resbuf& rb) {
        if (on) rb.resval.rlong |= bit;
        else rb.resval.rlong &= ~bit;
    });
}

}  // namespace mxml
