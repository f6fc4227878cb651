/*
 * Loads a library when its handle is first asked for and lets it go on rename or destruction;
 * string reads go through the same load.
 */
#include "lib_loader.h"

#include "rx/XrRxResourceInstance.h"

LibLoader::~LibLoader() { LibLoader::free(); }

void LibLoader::setFileName(const wchar_t* fileName) {
    free();
    fileName_ = XrString(fileName);
}

void LibLoader::free() {
    if (module_) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
}

HMODULE LibLoader::load() {
    if (!module_ && !fileName_.isEmpty()) module_ = LoadLibraryW(fileName_.kwszPtr());
    return module_;
}

XrString ResDll::loadString(UINT id) {
    XrString text;
    HMODULE library = load();
    if (!library) {
        text.format(L"Resource dll: \"%s\" could not be loaded.", fileName()->kwszPtr());
        return text;
    }
    // Makes the loaded library the current resource source, since the lookup below passes only an
    // id.
    XrRxResourceInstance current(library);
    text.loadString(id);
    return text;
}
