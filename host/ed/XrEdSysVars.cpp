// System variables of the current document.
//
// Host choices: setting a name the document does not know creates the variable (tests add what
// they need); a variable keeps the type it was last set with; "DWGPREFIX" is derived from the
// drawing's file name and cannot be set; "LIGHTINGUNITS" takes only 0, 1 or 2 (a real is judged
// by its value truncated toward zero, as readers of the variable truncate it). "INSUNITS" is the
// drawing's own insertion units (a short; what its database takes, judged the same way), so
// that the drawing file keeps it and every reader sees one value.
#include <windows.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <string>

#include "XrApDocument.h"
#include "XrEdResbuf.h"
#include "ed_boundary.h"
#include "resbuf_values.h"

namespace {

using Store = std::map<std::wstring, resbuf>;

// Case-blind equality; ASCII names (all the host's) are compared here, every other name by
// _wcsicmp. Variables are read on every palette question, so this stays cheap.
bool sameName(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        wchar_t x = *a, y = *b;
        if (x > 0x7F || y > 0x7F) return _wcsicmp(a, b) == 0;
        if (x >= L'a' && x <= L'z') x = static_cast<wchar_t>(x - L'a' + L'A');
        if (y >= L'a' && y <= L'z') y = static_cast<wchar_t>(y - L'a' + L'A');
        if (x != y) return false;
        if (!x) return true;
    }
}
bool sameName(const std::wstring& a, const wchar_t* b) { return sameName(a.c_str(), b); }

// Linear and case-blind, so that entries written straight into the store are found too.
Store::iterator findVariable(Store& store, const wchar_t* name) {
    for (auto it = store.begin(); it != store.end(); ++it)
        if (sameName(it->first, name)) return it;
    return store.end();
}

std::wstring currentFolder() {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring dir(n, L'\0');
    n = GetCurrentDirectoryW(n, dir.data());
    dir.resize(n);
    if (dir.empty() || (dir.back() != L'\\' && dir.back() != L'/')) dir += L'\\';
    return dir;
}

// The drawing's folder with its separator; the current folder for a drawing never saved.
std::wstring drawingFolder(const XrApDocument& doc) {
    const std::wstring& file = doc.database() ? doc.database()->filename() : std::wstring();
    size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? currentFolder() : file.substr(0, slash + 1);
}

bool isNumeric(short type) { return type == RTSHORT || type == RTLONG || type == RTREAL; }

double numericValue(const resbuf& v) {
    switch (v.restype) {
    case RTSHORT: return v.resval.rint;
    case RTLONG: return v.resval.rlong;
    default: return std::trunc(v.resval.rreal);
    }
}

bool acceptsLightingUnits(const resbuf& v) {
    if (!isNumeric(v.restype)) return false;
    double units = numericValue(v);
    return units == 0 || units == 1 || units == 2;
}

struct DerivedVariable {
    const wchar_t* name;
    std::wstring (*value)(const XrApDocument&);
};
const DerivedVariable kDerived[] = {
    {L"DWGPREFIX", drawingFolder},
};

struct CheckedVariable {
    const wchar_t* name;
    bool (*accepts)(const resbuf&);
};
const CheckedVariable kChecked[] = {
    {L"LIGHTINGUNITS", acceptsLightingUnits},
};

// Variables that are a setting of the document's drawing, not of the document's own store.
struct DrawingVariable {
    const wchar_t* name;
    short (*get)(const XrDbDatabase&);
    Xr::ErrorStatus (*set)(XrDbDatabase&, int);
};
const DrawingVariable kDrawing[] = {
    {L"INSUNITS", [](const XrDbDatabase& db) { return static_cast<short>(db.insunits()); },
     [](XrDbDatabase& db, int units) { return db.setInsunits(units); }},
};

const DrawingVariable* drawingVariable(const wchar_t* name) {
    for (const auto& d : kDrawing)
        if (sameName(d.name, name)) return &d;
    return nullptr;
}

int getDrawingVariable(const DrawingVariable& v, const XrApDocument& doc, resbuf* result) {
    if (!doc.database()) return RTERROR;
    result->restype = RTSHORT;
    result->resval.rint = v.get(*doc.database());
    return RTNORM;
}

int setDrawingVariable(const DrawingVariable& v, XrApDocument& doc, const resbuf& value) {
    if (!doc.database() || !isNumeric(value.restype)) return RTERROR;
    const double number = numericValue(value);
    // A real beyond int (or not a number) is refused before it is converted.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) return RTERROR;
    return v.set(*doc.database(), static_cast<int>(number)) == Xr::eOk ? RTNORM : RTERROR;
}

const DerivedVariable* derived(const wchar_t* name) {
    for (const auto& d : kDerived)
        if (sameName(d.name, name)) return &d;
    return nullptr;
}

bool accepted(const wchar_t* name, const resbuf& value) {
    switch (value.restype) {
    case RTSHORT: case RTLONG: case RTREAL: case RTSTR: case RT3DPOINT: break;
    default: return false;
    }
    for (const auto& c : kChecked)
        if (sameName(c.name, name)) return c.accepts(value);
    return true;
}

int getVar(const wchar_t* name, resbuf* result) {
    XrApDocument* doc = xrCurDoc();
    if (!name || !result || !doc) return RTERROR;
    if (const DerivedVariable* d = derived(name)) {
        wchar_t* text = xred::copyString(d->value(*doc).c_str());
        if (!text) return RTERROR;
        result->restype = RTSTR;
        result->resval.rstring = text;
        return RTNORM;
    }
    if (const DrawingVariable* d = drawingVariable(name)) return getDrawingVariable(*d, *doc, result);
    Store& store = doc->variables();
    auto it = findVariable(store, name);
    if (it == store.end()) return RTERROR;
    return xred::copyValue(it->second, *result) ? RTNORM : RTERROR;
}

int setVar(const wchar_t* name, const resbuf* value) {
    XrApDocument* doc = xrCurDoc();
    if (!name || !*name || !value || !doc) return RTERROR;
    if (derived(name)) return RTERROR;
    if (const DrawingVariable* d = drawingVariable(name)) return setDrawingVariable(*d, *doc, *value);
    if (!accepted(name, *value)) return RTERROR;
    resbuf copy{};
    if (!xred::copyValue(*value, copy)) return RTERROR;
    Store& store = doc->variables();
    auto it = findVariable(store, name);
    if (it == store.end()) {
        try {
            store.emplace(name, copy);
        } catch (...) {
            xred::releaseValue(copy);
            throw;
        }
        return RTNORM;
    }
    xred::releaseValue(it->second);
    it->second = copy;
    return RTNORM;
}

}  // namespace

int xredGetVar(const wchar_t* name, resbuf* result) {
    return xred::guarded(int(RTERROR), [&] { return getVar(name, result); });
}

int xredSetVar(const wchar_t* name, const resbuf* value) {
    return xred::guarded(int(RTERROR), [&] { return setVar(name, value); });
}
