// Extended data in drawing files, a part any object may carry: per application its name and
// values, each a group code and the value that code holds. Read back through setXData, on the
// object in the database once the registered applications are there.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "db/objects/XrDbObject.h"
#include "db/xdata/XrResbuf.h"
#include "xrdb_file_kinds.h"
#include "db/xdata/xrdb_xdata_codes.h"

namespace {

// A chain from xData, freed as it was made (C heap).
struct Chain {
    resbuf* head;
    ~Chain() {
        while (head) {
            resbuf* next = head->rbnext;
            if (xrResbufHoldsString(head->restype)) std::free(head->resval.rstring);
            std::free(head);
            head = next;
        }
    }
};

bool hasXData(const XrDbObject& obj) { return !obj.xDataApplications().empty(); }

void writeXData(const XrDbObject& obj, XrDbFileWriter& out) {
    const std::vector<std::wstring> apps = obj.xDataApplications();
    out.u32(static_cast<std::uint32_t>(apps.size()));
    for (const std::wstring& app : apps) {
        const Chain chain{obj.xData(app.c_str())};
        if (!chain.head) throw std::bad_alloc();  // every list has its name at least
        out.text(app);
        std::uint32_t count = 0;
        for (const resbuf* rb = chain.head->rbnext; rb; rb = rb->rbnext) ++count;
        out.u32(count);
        for (const resbuf* rb = chain.head->rbnext; rb; rb = rb->rbnext) {
            out.u16(static_cast<std::uint16_t>(rb->restype));
            switch (xrdbXDataValueOf(rb->restype)) {
            case XrDbXDataValue::kText: out.text(rb->resval.rstring ? rb->resval.rstring : L""); break;
            case XrDbXDataValue::kPoint:
                for (double v : rb->resval.rpoint) out.f64(v);
                break;
            case XrDbXDataValue::kReal: out.f64(rb->resval.rreal); break;
            case XrDbXDataValue::kShort: out.u16(static_cast<std::uint16_t>(rb->resval.rint)); break;
            case XrDbXDataValue::kLong: out.i32(rb->resval.rlong); break;
            case XrDbXDataValue::kNone:
            case XrDbXDataValue::kApplication: break;
            }
        }
    }
}

// One buffer's value; false for a code extended data does not hold.
bool readValue(XrDbFileReader& in, resbuf& rb, std::wstring& text) {
    std::uint16_t code;
    if (!in.u16(code)) return false;
    rb.restype = static_cast<short>(code);
    switch (xrdbXDataValueOf(static_cast<short>(code))) {
    case XrDbXDataValue::kText: return in.text(text);
    case XrDbXDataValue::kPoint: return in.f64(rb.resval.rpoint[0]) && in.f64(rb.resval.rpoint[1]) && in.f64(rb.resval.rpoint[2]);
    case XrDbXDataValue::kReal: return in.f64(rb.resval.rreal);
    case XrDbXDataValue::kShort: {
        std::uint16_t v;
        return in.u16(v) && (rb.resval.rint = static_cast<short>(v), true);
    }
    case XrDbXDataValue::kLong: return in.i32(reinterpret_cast<std::int32_t&>(rb.resval.rlong));
    case XrDbXDataValue::kNone:
    case XrDbXDataValue::kApplication: return false;  // names a list, holds no value
    }
    return false;
}

bool readXData(XrDbObject& obj, XrDbFileReader& in) {
    std::uint32_t lists;
    if (!in.u32(lists) || lists == 0 || lists > in.left() / 8) return false;
    // The chain in one block, its texts beside it: setXData copies what it keeps.
    std::vector<resbuf> chain;
    std::vector<std::wstring> texts;
    for (std::uint32_t i = 0; i < lists; ++i) {
        std::wstring app;
        std::uint32_t count;
        // An application with no values is one setXData removes: not a list it kept.
        if (!in.text(app) || !in.u32(count) || count == 0 || count > in.left() / 2) return false;
        chain.push_back(resbuf{nullptr, 1001, {}});
        texts.push_back(std::move(app));
        for (std::uint32_t k = 0; k < count; ++k) {
            resbuf rb{nullptr, 0, {}};
            std::wstring text;
            if (!readValue(in, rb, text)) return false;
            chain.push_back(rb);
            texts.push_back(std::move(text));
        }
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (xrResbufHoldsString(chain[i].restype)) chain[i].resval.rstring = texts[i].data();
        chain[i].rbnext = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
    }
    XrDbObjectPointer<XrDbObject> open(obj.objectId(), XrDb::kForWrite, true);
    if (!open) return false;
    if (Xr::ErrorStatus es = open->setXData(chain.data()); es != Xr::eOk) {
        if (es == Xr::eOutOfMemory) throw std::bad_alloc();  // the read fails as out of memory, not as bad data
        return false;
    }
    // An application named twice would have lost a list.
    return open->xDataApplications().size() == lists;
}

}  // namespace

extern const XrDbFilePart xrdbFileXDataPart = {L"xdata", hasXData, writeXData, readXData};
