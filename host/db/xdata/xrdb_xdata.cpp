// Extended data of database objects, kept per registered application and handed out and taken
// as result-buffer chains.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "XrDbRegAppTable.h"
#include "XrResbuf.h"
#include "db/database/XrDbDatabase.h"
#include "db/names/xrdb_names.h"
#include "db/objects/XrDbObject.h"
#include "db/objects/xrdb_slot.h"

// At most one list per application, names compared without case, and no list without items:
// setXData keeps both rules when it merges.
struct XrDbXData {
    struct Item {
        // The code decides which field below is in use: text for strings, values for points (a
        // real sits in values[0]), integer for both integer sizes.
        short code = 0;
        std::wstring text;
        double values[3] = {0, 0, 0};
        int integer = 0;
    };
    struct List {
        std::wstring app;
        std::vector<Item> items;
    };
    std::vector<List> lists;
};

// delete needs the complete type, so code that sees only a declaration of XrDbXData frees it
// through here.
void xrdbFreeXData(XrDbXData* xdata) { delete xdata; }

namespace {

// Goes to the object through its slot instead of opening the table; null when there is no slot or
// the cast fails.
const XrDbRegAppTable* regAppsOf(XrDbDatabase* db) {
    XrDbSlot* slot = db->slotOf(db->regAppTableId());
    return slot ? xrrxCast<XrDbRegAppTable>(slot->object) : nullptr;
}

// Null when out of memory.
resbuf* newBuffer(short code) {
    // calloc leaves rbnext null, so the chain is terminated at every moment, and rstring null, so
    // freeChain can take a buffer whose text was never allocated.
    auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (rb) rb->restype = code;
    return rb;
}

wchar_t* copyText(const std::wstring& text) {
    auto* copy = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy) std::wmemcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The string is freed only when the type says the union holds one; otherwise the bytes of a number
// would be taken for a pointer.
void freeChain(resbuf* rb) {
    while (rb) {
        resbuf* next = rb->rbnext;
        if (xrResbufHoldsString(rb->restype)) std::free(rb->resval.rstring);
        std::free(rb);
        rb = next;
    }
}

// Appends the list to the chain ending at `tail`; false when out of memory.
bool appendList(const XrDbXData::List& list, resbuf**& tail) {
    // Each buffer is linked into the chain before its text is allocated, so when an allocation
    // fails the caller's freeChain still reaches it.
    resbuf* head = newBuffer(1001);
    if (!head) return false;
    *tail = head;
    tail = &head->rbnext;
    if (!(head->resval.rstring = copyText(list.app))) return false;
    for (const XrDbXData::Item& item : list.items) {
        resbuf* rb = newBuffer(item.code);
        if (!rb) return false;
        *tail = rb;
        tail = &rb->rbnext;
        switch (xrdbXDataValueOf(item.code)) {
        case XrDbXDataValue::kText:
            if (!(rb->resval.rstring = copyText(item.text))) return false;
            break;
        case XrDbXDataValue::kPoint: std::memcpy(rb->resval.rpoint, item.values, sizeof item.values); break;
        case XrDbXDataValue::kReal: rb->resval.rreal = item.values[0]; break;
        // The integer came from a short in setXData, so the cast loses nothing.
        case XrDbXDataValue::kShort: rb->resval.rint = static_cast<short>(item.integer); break;
        case XrDbXDataValue::kLong: rb->resval.rlong = item.integer; break;
        case XrDbXDataValue::kNone:
        case XrDbXDataValue::kApplication: break;
        }
    }
    return true;
}

}  // namespace

// Null stands for no data, no list under that name and out of memory alike. A null or empty name
// hands out the lists of all applications, one after the other in a single chain.
resbuf* XrDbObject::xData(const wchar_t* appName) const {
    if (!xdata_) return nullptr;
    const bool all = !appName || !*appName;
    resbuf* chain = nullptr;
    // Points at the link to fill next: first chain itself, later the rbnext of the last buffer.
    // Appending thus needs neither a walk nor a special case for the first buffer.
    resbuf** tail = &chain;
    try {
        for (const auto& list : xdata_->lists)
            if (all || xrdbSameName(list.app, appName))
                if (!appendList(list, tail)) {
                    freeChain(chain);
                    return nullptr;
                }
    } catch (...) {
        freeChain(chain);
        return nullptr;
    }
    return chain;
}

std::vector<std::wstring> XrDbObject::xDataApplications() const {
    std::vector<std::wstring> names;
    if (xdata_)
        for (const auto& list : xdata_->lists) names.push_back(list.app);
    return names;
}

// Replaces the lists of the applications named in the chain and keeps those of the others; a name
// with no values after it removes that application's list. For example 1001 "A", 1070 5, 1001 "B"
// gives A the single value 5 and drops whatever B had.
Xr::ErrorStatus XrDbObject::setXData(const resbuf* xdata) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    XrDbDatabase* db = database();
    if (!db) return Xr::eNotInDatabase;
    // Starting with an application name also guarantees that given has a last list when the first
    // value is appended to it.
    if (!xdata || xdata->restype != 1001) return Xr::eInvalidInput;
    // May be null, and then every name is answered with eRegappIdNotFound.
    const XrDbRegAppTable* apps = regAppsOf(db);
    try {
        // Read the chain into lists first, then merge into a copy: nothing changes on failure.
        std::vector<XrDbXData::List> given;
        for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
            if (rb->restype == 1001) {
                const wchar_t* app = rb->resval.rstring;
                if (!app || !*app) return Xr::eInvalidInput;
                if (!apps || !apps->has(app)) return Xr::eRegappIdNotFound;
                given.push_back({app, {}});
                continue;
            }
            XrDbXData::Item item;
            item.code = rb->restype;
            switch (xrdbXDataValueOf(rb->restype)) {
            case XrDbXDataValue::kNone:
            case XrDbXDataValue::kApplication: return Xr::eInvalidInput;
            case XrDbXDataValue::kText:
                item.text = rb->resval.rstring ? rb->resval.rstring : L"";
                if (item.code == 1002 && item.text != L"{" && item.text != L"}") return Xr::eInvalidInput;
                break;
            case XrDbXDataValue::kPoint: std::memcpy(item.values, rb->resval.rpoint, sizeof item.values); break;
            case XrDbXDataValue::kReal: item.values[0] = rb->resval.rreal; break;
            case XrDbXDataValue::kShort: item.integer = rb->resval.rint; break;
            case XrDbXDataValue::kLong: item.integer = rb->resval.rlong; break;
            }
            // Unused components stay 0, so one test covers points and reals and lets texts and
            // integers through.
            if (!XrGePoint3d(item.values[0], item.values[1], item.values[2]).isFinite()) return Xr::eInvalidInput;
            given.back().items.push_back(std::move(item));
        }
        // The steps that may throw work on this copy; xdata_ changes only in the final step.
        XrDbXData merged;
        if (xdata_) merged = *xdata_;
        for (auto& list : given) {
            // The search includes lists merged earlier in this loop, so when a chain names one
            // application twice the later list replaces the former.
            auto it = merged.lists.begin();
            while (it != merged.lists.end() && !xrdbSameName(it->app, list.app.c_str())) ++it;
            if (list.items.empty()) {
                if (it != merged.lists.end()) merged.lists.erase(it);
            } else if (it != merged.lists.end()) {
                it->items = std::move(list.items);
            } else {
                merged.lists.push_back(std::move(list));
            }
        }
        if (merged.lists.empty()) {
            xdata_.reset();
        } else if (xdata_) {
            *xdata_ = std::move(merged);
        } else {
            // If new throws, reset has not run and the object still has no extended data.
            xdata_.reset(new XrDbXData(std::move(merged)));
        }
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}
