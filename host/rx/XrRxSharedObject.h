// A library the host loads at run time by name and asks for symbols. A bare name is loaded from
// the host's own folder (the folder of the host executable), never searched for on the path or
// in the current folder; a name with a folder is taken as it stands.
#pragma once
#include <windows.h>

#include <string>

#include "xrrx_api.h"

class XRRX_API XrRxSharedObject {
public:
    XrRxSharedObject();
    // Frees the library when this object loaded it.
    ~XrRxSharedObject();
    XrRxSharedObject(const XrRxSharedObject&) = delete;
    XrRxSharedObject& operator=(const XrRxSharedObject&) = delete;

    // Loads `name` (see above) unless a library is held already; `quiet` keeps the loader's
    // error boxes away. True when a library is held afterwards.
    bool tryLoad(const wchar_t* name, bool quiet);
    bool isLoaded() const { return module_ != nullptr; }
    // The symbol's address, or null (also when nothing is loaded).
    void* getSymbol(const char* symbol) const;
    // The full path loaded from (empty when nothing is held).
    const std::wstring& path() const { return path_; }
    void unload();

private:
    HMODULE module_ = nullptr;
    std::wstring path_;
};

// The host's own folder, with a closing separator.
XRRX_API std::wstring xrrxHostFolder();
