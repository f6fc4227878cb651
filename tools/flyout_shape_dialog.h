// The dialog in which a user picks the shapes a tool's flyout offers.
#pragma once
#include <windows.h>
#include <unknwn.h>

// `site`: the tool site of the tool the palette edits (answers the tool-site IID). Reads the
// shape package and the selection from the site, shows the dialog and writes the chosen shapes
// back. E_FAIL without a site, catalog manager or package, or when the user cancels;
// E_INVALIDARG when the site's selection is not a one-dimensional string array.
HRESULT run_flyout_shape_dialog(IUnknown* site) noexcept;
