/*
 * Turns the exception being handled into an HRESULT by rethrowing it and letting the first
 * matching handler choose the code, which goes to the failure trace before it is returned.
 */
#include "hresult.h"

#include <stdexcept>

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

}  // namespace com
