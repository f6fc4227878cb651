// Error info of the entity wrappers: a description that script clients see with the failure.
#pragma once
#include <windows.h>

// Reports `text` as error info with GUID `guid` and, as its source, the ProgID registered for
// `wrapperClsid` (empty when the lookup fails); answers `hr`. Nothing is reported when no
// error object can be made.
HRESULT report_wrapper_error(REFGUID guid, REFCLSID wrapperClsid, const wchar_t* text, HRESULT hr) noexcept;
// The same with a text of the module's own string table ("Unknown Error" when missing).
HRESULT report_wrapper_error(REFGUID guid, REFCLSID wrapperClsid, UINT textId, HRESULT hr) noexcept;
