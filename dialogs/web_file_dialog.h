// The photometric web file pop-up (class WebFilePropertyDialog), over any number of lights or
// tools; the only dialog that changes the palette's value text.
#pragma once
#include "property_dialog.h"

class CWebFilePropertyDialog final : public property_dialog<CWebFilePropertyDialog> {
public:
    STDMETHOD(DoModal)(BSTR* valueText, VARIANT objects) noexcept override;
};
