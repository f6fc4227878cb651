// New objects of the host's colour class. Its class object is fetched once per thread and kept
// until the module unloads: a CoCreateInstance per colour read would repeat the class look-up
// in the registry every time.
#pragma once
#include <windows.h>
#include <objbase.h>

#include "com/com_ptr.h"

namespace color_objects {

// As CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_ALL, iid, out): a new object each call.
HRESULT create(REFIID iid, void** out) noexcept;

// The host's true-colour object offers this interface too; its first operation takes a flag.
struct IColorFlag : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Operation1(BOOL on) = 0;
};
inline constexpr IID IID_IColorFlag = {0xBD1C37B2, 0x9020, 0x43AD, {0x99, 0xD4, 0x25, 0x91, 0x6A, 0x4B, 0xFB, 0x0C}};

// Sets the flag on a colour object that offers it, before the object is handed out.
inline void set_flag(IUnknown* color) noexcept {
    if (auto flag = com::com_ptr<IUnknown>(color).try_query<IColorFlag>(IID_IColorFlag)) flag->Operation1(TRUE);
}

// Gives back every kept class object; a later create fetches it again.
void release_class_objects() noexcept;

}  // namespace color_objects
