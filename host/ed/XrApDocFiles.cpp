// Documents from drawing files and back.
#include <memory>
#include <string>

#include "XrApDocument.h"

XrApDocument* XrApDocManager::openDocument(const wchar_t* path, Xr::ErrorStatus& status) {
    try {
        auto db = std::make_unique<XrDbDatabase>(false, false);
        status = db->readDwgFile(path);
        // On a failed read the status goes back as it came, db is freed, and docs_ and current_
        // are unchanged.
        if (status != Xr::eOk) return nullptr;
        const std::wstring file(path);
        // Takes the part after the last slash of either kind: dir\a.dwg gives a.dwg.
        const std::size_t slash = file.find_last_of(L"\\/");
        const std::wstring title = slash == std::wstring::npos ? file : file.substr(slash + 1);
        auto doc = std::make_unique<XrApDocument>(title.c_str(), std::move(db));
        docs_.push_back(std::move(doc));
        // docs_ owns the document; current_ and the returned pointer only borrow it.
        current_ = docs_.back().get();
        return current_;
    } catch (...) {
        // Any exception, whatever its type, is reported as out of memory.
        status = Xr::eOutOfMemory;
        return nullptr;
    }
}

Xr::ErrorStatus XrApDocManager::saveDocument(XrApDocument* doc, const wchar_t* path) {
    if (!doc) return Xr::eNoDocument;
    return doc->database()->saveAs(path);
}
