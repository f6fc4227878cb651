// Library loaders: a library file name and its handle, loaded on first use and freed with the
// loader. ResDll reads string resources from its library.
#pragma once
#include <windows.h>

#include "rx/XrString.h"

class LibLoader {
public:
    explicit LibLoader(const wchar_t* fileName = L"") : fileName_(fileName) {}
    virtual ~LibLoader();
    virtual const XrString* fileName() const { return &fileName_; }
    // Frees the library if loaded, then keeps the new name.
    virtual void setFileName(const wchar_t* fileName);
    virtual void free();

    // The library handle; loads it when none is held. An empty name answers null.
    HMODULE load();
    HMODULE handle() const { return module_; }

    LibLoader(const LibLoader&) = delete;
    LibLoader& operator=(const LibLoader&) = delete;

private:
    XrString fileName_;
    HMODULE module_ = nullptr;
};

class ResDll : public LibLoader {
public:
    using LibLoader::LibLoader;
    // String `id` of the library; when the library cannot be loaded, a message saying so.
    XrString loadString(UINT id);
};
