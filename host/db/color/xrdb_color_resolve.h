// The RGB a colour value stands for on an entity.
#pragma once
#include <cstdint>

#include "XrCmColor.h"
#include "db/XrStatus.h"
#include "db/objects/XrDbObjectId.h"
#include "db/xrdb_api.h"

// True colours as they are; index colours 1 to 255 through the index colour table. By layer and
// by block resolve through the entity `entityId`: layers carry no colour in this database and
// there are no block references, so both resolve as index 7 (white), with a null id as well.
// Answers eOk with the channels set, or leaves them untouched and answers eInvalidInput (an
// index outside 1 to 255), eNotApplicable (method none), eWasErased or eKeyNotFound (an entity
// id that no longer names an object).
XRDB_API Xr::ErrorStatus xrcmResolveEffectiveColorToRGB(const XrCmColor& color, XrDbObjectId entityId, std::uint8_t& red,
                                                        std::uint8_t& green, std::uint8_t& blue);
// The RGB of index colour 1 to 255 in the index colour table (index 7 is white); eInvalidInput
// for any other index, the channels untouched.
XRDB_API Xr::ErrorStatus xrcmIndexColorRGB(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
