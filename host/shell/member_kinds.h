// What an object's type information says a member is, read before calling it: a property
// called as a method is refused by the shell instead of being sent to the object.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace shell {

// The INVOKE_FUNC / INVOKE_PROPERTYGET / INVOKE_PROPERTYPUT / INVOKE_PROPERTYPUTREF kinds under
// which `obj` declares `member`, over its interface and the ones it inherits; 0 when it cannot
// tell (no type information, or a name it does not list).
unsigned member_kinds(IDispatch* obj, const std::wstring& member);

}  // namespace shell
