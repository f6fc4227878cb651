#include <algorithm>
#include <string>

#include "XrApDocument.h"

namespace {
// Untitled documents are numbered for the whole session, as a user sees them: Drawing1, Drawing2, ...
int g_untitled = 0;
}

XrApDocManager* xrDocManager() {
    static XrApDocManager manager;
    return &manager;
}

XrApDocument* xrCurDoc() { return xrDocManager()->curDocument(); }

XrApDocument* XrApDocManager::newDocument(const wchar_t* title) {
    try {
        std::wstring name = title && *title ? std::wstring(title) : L"Drawing" + std::to_wstring(g_untitled + 1);
        auto doc = std::make_unique<XrApDocument>(name.c_str());
        docs_.push_back(std::move(doc));
        if (!title || !*title) ++g_untitled;
        current_ = docs_.back().get();
        return current_;
    } catch (...) {
        return nullptr;
    }
}

Xr::ErrorStatus XrApDocManager::closeDocument(XrApDocument* doc) {
    if (!doc) return Xr::eNoDocument;
    auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == doc; });
    if (it == docs_.end()) return Xr::eInvalidInput;
    std::unique_ptr<XrApDocument> closing = std::move(*it);
    docs_.erase(it);
    // The most recently opened of the others takes over, as when a window closes.
    if (current_ == doc) current_ = docs_.empty() ? nullptr : docs_.back().get();
    return Xr::eOk;
}

// Null leaves the session without a current document.
Xr::ErrorStatus XrApDocManager::setCurDocument(XrApDocument* doc) {
    if (doc && std::none_of(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == doc; }))
        return Xr::eInvalidInput;
    current_ = doc;
    return Xr::eOk;
}

XrApDocument* XrApDocManager::document(const XrDbDatabase* db) const {
    if (!db) return nullptr;
    for (const auto& d : docs_)
        if (d->database() == db) return d.get();
    return nullptr;
}

const std::vector<XrApDocument*> XrApDocManager::documents() const {
    std::vector<XrApDocument*> all;
    try {
        for (const auto& d : docs_) all.push_back(d.get());
    } catch (...) {
        all.clear();
    }
    return all;
}
