#include "hresult.h"

#include <stdexcept>

namespace com {

HRESULT to_hresult() noexcept {
    try {
        throw;
    } catch (const hr_error& e) {
        return e.code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::out_of_range&) {
        return static_cast<HRESULT>(0x8000000BL);  // E_BOUNDS
    } catch (const std::invalid_argument&) {
        return E_INVALIDARG;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace com
