/*
 * Reads and changes single items of the material's "VELO" xdata, a linked chain of result buffers
 * addressed by position. Reads fetch the chain, pick the item and fall back to a default. Writes
 * go through change_item, which fetches or creates the chain, lets the caller's function edit one
 * buffer and stores the whole chain back.
 */
#include "velo_xdata.h"

#include <cstdlib>
#include <cwchar>
#include <new>

#include "common/result_buffer.h"
#include "db/materials/XrDbMaterial.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrEdResbuf.h"

namespace mxml {
namespace {

struct velo_default {
    short code;
    int value;
    const wchar_t* text;
};
// Items 0 to 6 of a new list, in order.
constexpr velo_default kDefaults[] = {
    {1001, 0, kVeloApp}, {1070, -1, nullptr}, {1070, 3, nullptr}, {1070, 0, nullptr},
    {1000, 0, L""},      {1071, 0, nullptr},  {1070, 0, nullptr},
};

// The enum value is the table index, so velo_item numbers and kDefaults rows must stay in step:
// kUnits is 3 and finds the fourth row, code 1070.
const velo_default& default_of(velo_item item) { return kDefaults[static_cast<int>(item)]; }

// Allocated with malloc because set_velo_text releases strings of the chain with free.
wchar_t* copy_text(const wchar_t* text) {
    size_t n = std::wcslen(text) + 1;
    auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (!copy) throw std::bad_alloc();
    std::wmemcpy(copy, text, n);
    return copy;
}

// A buffer is linked as soon as it is made, so `head` already owns it if a later allocation
// throws.
unique_resbuf default_chain() {
    unique_resbuf head;
    resbuf* tail = nullptr;
    for (const velo_default& d : kDefaults) {
        resbuf* rb = xrutNewRb(d.code);
        if (!rb) throw std::bad_alloc();
        if (tail) tail->rbnext = rb; else head.reset(rb);
        tail = rb;
        if (d.text) rb->resval.rstring = copy_text(d.text);
        else if (d.code == 1071) rb->resval.rlong = d.value;
        else rb->resval.rint = static_cast<short>(d.value);
    }
    return head;
}

// The buffer at the item's position when its group code is the expected one.
resbuf* item_in(resbuf* chain, velo_item item) {
    resbuf* rb = chain;
    for (int i = 0; rb && i < static_cast<int>(item); ++i) rb = rb->rbnext;
    return rb && rb->restype == default_of(item).code ? rb : nullptr;
}

// `change` runs on a fetched copy; the material changes at setXData, so returning before that
// leaves its list as it was.
template <class Change>
bool change_item(XrDbMaterial& material, velo_item item, Change change) {
    unique_resbuf chain(material.xData(kVeloApp));
    if (!chain) {
        // Xdata needs its application name registered in the drawing's database first; a material
        // outside a database skips this step.
        if (XrDbDatabase* db = material.database(); db && xrdbRegApp(db, kVeloApp) != Xr::eOk) return false;
        chain = default_chain();
    }
    resbuf* rb = item_in(chain.get(), item);
    if (!rb) return false;
    change(*rb);
    return material.setXData(chain.get()) == Xr::eOk;
}

}  // namespace

int velo_int(const XrDbMaterial& material, velo_item item) {
    unique_resbuf chain(material.xData(kVeloApp));
    const resbuf* rb = item_in(chain.get(), item);
    // These must agree with kDefaults, where item 2 holds 3 and the other integer items hold 0.
    if (!rb) return item == velo_item::kValue2 ? 3 : 0;
    return rb->restype == 1071 ? rb->resval.rlong : rb->resval.rint;
}

std::wstring velo_text(const XrDbMaterial& material, velo_item item) {
    unique_resbuf chain(material.xData(kVeloApp));
    const resbuf* rb = item_in(chain.get(), item);
    return rb && rb->resval.rstring ? std::wstring(rb->resval.rstring) : std::wstring();
}

bool set_velo_int(XrDbMaterial& material, velo_item item, int value) {
    return change_item(material, item, [&](resbuf& rb) {
        // Code 1070 holds 16 bits, so larger values lose their upper bits: 70000 would be stored
        // as 4464.
        if (rb.restype == 1071) rb.resval.rlong = value;
        else rb.resval.rint = static_cast<short>(value);
    });
}

bool set_velo_text(XrDbMaterial& material, velo_item item, const std::wstring& value) {
    return change_item(material, item, [&](resbuf& rb) {
        // Copied before the old string is freed, so a failed allocation leaves the buffer with a
        // valid string.
        wchar_t* copy = copy_text(value.c_str());
        std::free(rb.resval.rstring);
        rb.resval.rstring = copy;
    });
}

bool set_velo_flag(XrDbMaterial& material, int bit, bool on) {
    return change_item(material, velo_item::kFlags, [&](resbuf& rb) {
        // Setting 0x4 on 0x1 gives 0x5; clearing 0x1 from that leaves 0x4.
        if (on) rb.resval.rlong |= bit;
        else rb.resval.rlong &= ~bit;
    });
}

}  // namespace mxml
