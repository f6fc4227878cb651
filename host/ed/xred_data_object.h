// A data object that takes what it is given: each format set on it (global memory, aspect
// content, index -1) is kept as a copy of its bytes and handed out as a new global block. The
// host's clipboard and drags of material-library data carry one; a drag from the drawing carries
// a fixed one.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <vector>

#include "xred_api.h"

// A new, empty data object. E_POINTER without `data`.
XRED_API HRESULT xredCreateDataObject(IDataObject** data);
// A data object holding `size` bytes under `format` for good: SetData is refused, EnumFormatEtc
// lists the format and GetDataHere fills a block large enough. E_POINTER without `data` or for
// null bytes with a size.
XRED_API HRESULT xredCreateFixedDataObject(CLIPFORMAT format, const void* bytes, std::size_t size, IDataObject** data);

// Puts `size` bytes under `format` into any data object (SetData with a new global block it
// takes over). E_POINTER for null data or bytes with a size.
XRED_API HRESULT xredSetDataBytes(IDataObject* data, CLIPFORMAT format, const void* bytes, std::size_t size);
// The bytes `data` holds under `format` (global memory); the data object's failure otherwise.
XRED_API HRESULT xredGetDataBytes(IDataObject* data, CLIPFORMAT format, std::vector<unsigned char>& bytes);
