// The lamp-intensity pop-up (class IntensityPropertyDialog): one light or lights tool at a time.
#pragma once
#include "property_dialog.h"

class CIntensityPropertyDialog final : public property_dialog<CIntensityPropertyDialog> {
public:
    STDMETHOD(DoModal)(BSTR* valueText, VARIANT objects) noexcept override;
};
