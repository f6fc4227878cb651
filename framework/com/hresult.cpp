#include "hresult.h"

#include <oaidl.h>
#include <oleauto.h>

#include <stdexcept>

#include "error_info.h"

namespace com {

HRESULT to_hresult(const std::source_location& where) noexcept {
    try {
        // With no exception in flight this would call std::terminate. std::exception is a base of
        // the four types caught before it, so its handler must stay behind theirs.
        throw;
    } catch (const hr_error& e) {
        record_failure(e.code(), "hr_error", e.where());
        return e.code();
    } catch (const std::bad_alloc&) {
        record_failure(E_OUTOFMEMORY, "bad_alloc", where);
        return E_OUTOFMEMORY;
    } catch (const std::out_of_range&) {
        constexpr HRESULT kBounds = static_cast<HRESULT>(0x8000000BL);  // E_BOUNDS
        record_failure(kBounds, "out_of_range", where);
        return kBounds;
    } catch (const std::invalid_argument&) {
        record_failure(E_INVALIDARG, "invalid_argument", where);
        return E_INVALIDARG;
    } catch (const std::exception&) {
        record_failure(E_UNEXPECTED, "exception", where);
        return E_UNEXPECTED;
    } catch (...) {
        record_failure(E_UNEXPECTED, "unknown", where);
        return E_UNEXPECTED;
    }
}

namespace {

// Guards on this thread's stack; the module's own (each binary has its count).
thread_local unsigned t_guard_depth = 0;

// The hr_error in flight; null for anything else.
const hr_error* thrown_hr_error() noexcept {
    try {
        throw;
    } catch (const hr_error& e) {
        return &e;
    } catch (...) {
        return nullptr;
    }
}

// Whether error info is set; it stays set (reading it takes it from the thread).
bool has_error_info() noexcept {
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info) return false;
    SetErrorInfo(0, info);
    info->Release();
    return true;
}

}  // namespace

// The thread's count is looked up once per call: each lookup is a call of its own in this build.
boundary_call::boundary_call() noexcept : depth_(&t_guard_depth), outermost_((*depth_)++ == 0) {
    if (outermost_) SetErrorInfo(0, nullptr);
}

boundary_call::~boundary_call() { --*depth_; }

HRESULT boundary_call::leave(HRESULT hr, const wchar_t* description, error_origin origin) noexcept {
    if (!FAILED(hr)) {
        if (outermost_) SetErrorInfo(0, nullptr);  // what an inner failure left is no answer of this call
        return hr;
    }
    if (description) return report_error(origin, description, hr);
    if (outermost_ && !has_error_info()) report_error(GUID_NULL, hresult_description(hr).c_str(), hr);
    return hr;
}

HRESULT boundary_call::leave_thrown(const std::source_location& where) noexcept {
    const hr_error* thrown = thrown_hr_error();  // lives while the handler that called us runs
    const HRESULT hr = to_hresult(where);
    return thrown ? leave(hr, thrown->description(), thrown->origin()) : leave(hr);
}

}  // namespace com
