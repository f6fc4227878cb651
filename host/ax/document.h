// The automation object of an open document (IVeloDocument): one per document at a time,
// linked to its drawing through the OLE link manager.
#pragma once
#include <windows.h>

#include "VeloHost.h"

class XrApDocument;

namespace xrax {
HRESULT documentObject(XrApDocument* doc, IVeloDocument** out);
}
