// The dialog in which the user picks the flyout shapes of a tool from a shape package.
//
// It lists the package's shapes (its tool children, in order) with a check each, and asks the
// scripted user one values question (kind "dialog", name "XrTcUiFilterShapesDialog"); its text
// is "Name=1 Other=0 ... current=Name" (1: checked; "current=" is empty when the current shape
// is none of the package's). A values answer gives one entry per shape in that order: "1"
// checks it, "0" clears it, "" or anything else keeps it as shown; entries past the last shape
// are ignored. Button IDOK takes the shapes as shown; any other button, a cancel or no answer
// cancels.
#pragma once
#include <windows.h>

#include <vector>

#include "xrtcui_api.h"

class XrTcCatalogItem;

// `selected`: the shapes checked at first (items not in the package are ignored). On IDOK,
// `chosen` holds the checked shapes in the package's order; on IDCANCEL it is empty. A null
// package answers IDCANCEL without asking.
XRTCUI_API int XrTcUiFilterShapesDialog(XrTcCatalogItem* package, const std::vector<XrTcCatalogItem*>& selected,
                                        const GUID& currentShape, HWND parent, std::vector<XrTcCatalogItem*>& chosen);
