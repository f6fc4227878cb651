#include "flyout_shape_dialog.h"

HRESULT run_flyout_shape_dialog(IUnknown*) noexcept { return E_FAIL; }
