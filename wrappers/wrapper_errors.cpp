/*
 * Turns a text, given directly or loaded from the module's string table, into one
 * com::report_error call.
 */
#include "wrapper_errors.h"

#include "com/com_module.h"
#include "com/error_info.h"

HRESULT report_wrapper_error(REFGUID guid, REFCLSID wrapperClsid, const wchar_t* text, HRESULT hr) noexcept {
    return com::report_error(com::error_origin{&guid, &wrapperClsid}, text, hr);
}

HRESULT report_wrapper_error(REFGUID guid, REFCLSID wrapperClsid, UINT textId, HRESULT hr) noexcept {
    wchar_t text[1024] = {};
    com::com_module* module = com::com_module::current();
    // Loads at most 1023 characters and a terminator; a result of zero means no text.
    if (!module || LoadStringW(module->instance(), textId, text, 1024) <= 0) wcscpy(text, L"Unknown Error");
    return report_wrapper_error(guid, wrapperClsid, text, hr);
}
