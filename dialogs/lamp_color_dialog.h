// The lamp-colour pop-up (class LampColorPropertyDialog), over any number of lights or tools.
#pragma once
#include "property_dialog.h"

class CLampColorPropertyDialog final : public property_dialog<CLampColorPropertyDialog> {
public:
    STDMETHOD(DoModal)(BSTR* valueText, VARIANT objects) noexcept override;
};
